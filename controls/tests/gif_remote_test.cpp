// The animated GIF control reading a web address, against an HTTP server of
// the test's own on the loopback address: the events and what is drawn, the
// answers that load nothing, the cached copy when the server is gone, the
// time-out, and the addresses and sizes that are never read.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/gif/ani_gif.h"
#include "controls/tests/gif_builder.h"
#include "controls/tests/gif_test_support.h"
#include "testing/temp_folder.h"

using controls::ucAniGIF;
using gif_test::Builder;

namespace {

QByteArray bytes_of(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// One image of colour index 1, (40, 7, 254) in the builder's table.
std::vector<uint8_t> one_colour(const std::string& signature, int screen_w, int screen_h, int w,
                                int h) {
  Builder b(signature, screen_w, screen_h, 2);
  b.image(0, 0, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
  return b.done();
}

QByteArray http(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {}) {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: image/gif\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

// Answers a request for a path it was given with that path's response; a
// path it was not given is never answered.
class LoopbackServer {
 public:
  struct Response {
    QByteArray bytes;
    bool close = true;  // false: the connection stays open after the bytes
  };

  LoopbackServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) serve(s);
    });
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void answer(const std::string& path, QByteArray bytes, bool close = true) {
    responses_[path] = {std::move(bytes), close};
  }
  // New connections are refused from now on.
  void go_away() { server_.close(); }
  std::vector<std::string> requested;
  std::vector<std::string> hung_up;  // paths whose reader went before an answer

 private:
  void serve(QTcpSocket* s) {
    auto got = std::make_shared<QByteArray>();
    auto path = std::make_shared<std::string>();
    auto answered = std::make_shared<bool>(false);
    QObject::connect(s, &QTcpSocket::disconnected, s, [this, path, answered] {
      if (!path->empty() && !*answered) hung_up.push_back(*path);
    });
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, got, path, answered] {
      *got += s->readAll();
      if (!got->contains("\r\n\r\n")) return;
      *path = got->left(got->indexOf("\r\n")).split(' ').value(1).toStdString();
      got->clear();
      requested.push_back(*path);
      auto it = responses_.find(*path);
      if (it == responses_.end()) return;
      *answered = true;
      s->write(it->second.bytes);
      if (it->second.close) s->disconnectFromHost();
    });
  }

  QTcpServer server_;
  quint16 port_ = 0;
  std::map<std::string, Response> responses_;
};

// A control whose events are written down as they come.
struct Watched {
  ucAniGIF gif;
  std::vector<std::string> events;
  bool cancel = false;
  Watched() {
    gif.on_remote_load_complete = [this](float w, float h, bool& Cancel) {
      events.push_back("complete " + std::to_string(int(w)) + "x" + std::to_string(int(h)) + ", " +
                       std::to_string(gif.FrameCount()) + " frames");
      Cancel = cancel;
    };
    gif.on_remote_load_failure = [this] { events.push_back("failure"); };
    gif.on_frame_changed = [this](int n) { events.push_back("frame " + std::to_string(n)); };
  }
  bool wait() {
    return QTest::qWaitFor([this] { return !events.empty(); }, 15000);
  }
  // Starts a read of address and waits for its first event.
  bool read(const std::string& address) {
    gif.LoadAnimatedGIF_Remote(address);
    return wait();
  }
};

struct Remote : ::testing::Test {
  testing_support::TempFolder folder;
  LoopbackServer server;
  void SetUp() override { folder.make_program_folder(); }
  // Reads a 6 x 6 GIF at path once, so that the cache keeps it; then the
  // server goes away.
  void read_once_then_go_away(const std::string& path) {
    server.answer(path, http("200 OK", bytes_of(one_colour("GIF89a", 6, 6, 6, 6))));
    Watched first;
    ASSERT_TRUE(first.read(server.url(path)));
    ASSERT_EQ(first.gif.FrameCount(), 1);
    server.go_away();
  }
};

// Good GIFs in either version and any letter case: the size comes first
// (before anything is loaded, the logical screen in the container's units),
// then the picture is loaded, resized by Stretch and drawn.
TEST_F(Remote, GoodGifsRaiseCompleteThenLoadResizeAndDraw) {
  struct Case {
    std::string name, signature;
    int stretch;
    QSize control, screen, image;
    double per_pixel;
    std::string complete;
    int actual_w, actual_h;
    QSize resized;
  } cases[] = {
      {"/fit.gif",
       "GIF89a",
       1,
       {30, 30},
       {12, 6},
       {10, 5},
       15,
       "complete 180x90, 0 frames",
       150,
       75,
       {30, 15}},
      {"/shrink.gif",
       "GIF87a",
       3,
       {20, 20},
       {41, 21},
       {40, 20},
       1.5,
       "complete 61x31, 0 frames",
       60,
       30,
       {20, 10}},
      {"/size.gif",
       "gIF89A",
       4,
       {5, 5},
       {10, 5},
       {10, 5},
       1,
       "complete 10x5, 0 frames",
       10,
       5,
       {10, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(
        c.name, http("200 OK", bytes_of(one_colour(c.signature, c.screen.width(), c.screen.height(),
                                                   c.image.width(), c.image.height()))));
    Watched w;
    w.gif.resize(c.control);
    w.gif.set_Stretch(c.stretch);
    const double per_pixel = c.per_pixel;
    w.gif.units_per_pixel = [per_pixel](bool) { return per_pixel; };
    w.gif.LoadAnimatedGIF_Remote(server.url(c.name));
    EXPECT_TRUE(w.events.empty());  // the call does not wait for the read
    ASSERT_TRUE(w.wait());
    EXPECT_EQ(w.gif.FrameCount(), 1);
    EXPECT_EQ(w.gif.ActualWidth(), c.actual_w);
    EXPECT_EQ(w.gif.ActualHeight(), c.actual_h);
    EXPECT_EQ(w.gif.size(), c.resized);
    const QImage shown = w.gif.render();
    EXPECT_EQ(w.events, (std::vector<std::string>{c.complete, "frame 1"}));
    EXPECT_EQ(shown.pixel(c.resized.width() / 2, c.resized.height() / 2), qRgb(40, 7, 254));
    EXPECT_EQ(shown.pixel(c.resized.width() - 1, c.resized.height() - 1), qRgb(40, 7, 254));
  }
}

TEST_F(Remote, RedirectWithinTheWebIsFollowed) {
  server.answer("/a.gif", http("200 OK", bytes_of(one_colour("GIF89a", 4, 4, 4, 4))));
  server.answer("/moved",
                http("302 Found", {},
                     "Location: " + QByteArray::fromStdString(server.url("/a.gif")) + "\r\n"));
  Watched w;
  ASSERT_TRUE(w.read(server.url("/moved")));
  EXPECT_EQ(w.events, (std::vector<std::string>{"complete 4x4, 0 frames"}));
  EXPECT_EQ(w.gif.FrameCount(), 1);
}

// What loads nothing: an answer that is no GIF to show raises one failure,
// a GIF whose size the host cancels raises only its size; either way
// nothing is loaded and the control keeps its size.
TEST_F(Remote, AnswersThatLoadNothing) {
  const QByteArray good = bytes_of(one_colour("GIF89a", 4, 4, 4, 4));
  const auto on_disk = folder.write("local.gif", good.toStdString());
  QByteArray oversized = good;
  oversized.append(QByteArray(controls::gif::kRemoteReadLimit, '\0'));
  const std::vector<std::string> failure{"failure"};
  struct Case {
    std::string name;
    QByteArray response;
    std::vector<std::string> events;
    bool close = true, cancel = false;
  } cases[] = {
      {"/fourteen", http("200 OK", good.left(14)), failure},
      {"/html", http("200 OK", "<html><body>No picture here</body></html>"), failure},
      {"/version", http("200 OK", "GIF90a" + good.mid(6)), failure},
      {"/missing", http("404 Not Found", good), failure},
      {"/to-file",
       http("302 Found", {},
            "Location: file://" + QByteArray::fromStdString(on_disk.string()) + "\r\n"),
       failure},
      // Longer than the read takes: refused from the announced length.
      {"/announced", "HTTP/1.1 200 OK\r\nContent-Length: 40000000\r\n\r\n" + good, failure, false},
      // No length announced: refused once the bytes pass the limit.
      {"/endless", "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n" + oversized, failure},
      {"/cancelled", http("200 OK", good), {"complete 4x4, 0 frames"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(c.name, c.response, c.close);
    Watched w;
    w.cancel = c.cancel;
    w.gif.remote_timeout_ms = 60000;  // a failure inside the wait is not the time-out
    w.gif.resize(7, 7);
    ASSERT_TRUE(w.read(server.url(c.name)));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.events, c.events);
    EXPECT_EQ(w.gif.FrameCount(), 0);
    EXPECT_EQ(w.gif.size(), QSize(7, 7));
  }
}

// Only http and https addresses are read: anything else fails at once and
// asks no one; an empty address does nothing at all.
TEST_F(Remote, AddressesOtherThanTheWebAreNeverRead) {
  const auto on_disk =
      folder.write("local.gif", bytes_of(one_colour("GIF89a", 4, 4, 4, 4)).toStdString());
  const std::string port = server.url("").substr(std::string("http://127.0.0.1").size());
  const std::vector<std::string> addresses{
      "file://" + on_disk.string(),           on_disk.string(), "ftp://127.0.0.1" + port + "/a.gif",
      "gopher://127.0.0.1" + port + "/a.gif", "http:///a.gif",  "not an address"};
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    Watched w;
    w.gif.LoadAnimatedGIF_Remote(address);
    EXPECT_EQ(w.events, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(w.gif.FrameCount(), 0);
  }
  Watched w;
  w.gif.LoadAnimatedGIF_Remote("");
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.events.empty());
  EXPECT_TRUE(server.requested.empty());
}

// With the server gone the copy read before is loaded; an address never
// read before fails. The copy lies in the cache folder under the cache's
// own names, nowhere that the address names.
TEST_F(Remote, ServerGoneGivesTheCachedCopy) {
  ASSERT_NO_FATAL_FAILURE(read_once_then_go_away("/pictures/spin.gif"));
  Watched again;
  ASSERT_TRUE(again.read(server.url("/pictures/spin.gif")));
  EXPECT_EQ(again.events, (std::vector<std::string>{"complete 6x6, 0 frames"}));
  EXPECT_EQ(again.gif.FrameCount(), 1);
  EXPECT_EQ(again.gif.render().pixel(3, 3), qRgb(40, 7, 254));

  Watched never;
  ASSERT_TRUE(never.read(server.url("/pictures/other.gif")));
  EXPECT_EQ(never.events, (std::vector<std::string>{"failure"}));

  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (!e.is_regular_file() || e.path().filename() == "local.gif") continue;
    ++files;
    const auto relative = std::filesystem::relative(e.path(), folder.path()).string();
    EXPECT_EQ(relative.rfind("gif_cache/", 0), 0u) << relative;
    EXPECT_EQ(relative.find("spin"), std::string::npos) << relative;
    EXPECT_EQ(relative.find("pictures"), std::string::npos) << relative;
  }
  EXPECT_GE(files, 1);
}

// A damaged cached copy is no copy: the read fails and nothing crashes.
TEST_F(Remote, DamagedCachedCopyIsNotTaken) {
  ASSERT_NO_FATAL_FAILURE(read_once_then_go_away("/a.gif"));
  std::vector<std::filesystem::path> cached;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path() / "gif_cache"))
    if (e.is_regular_file()) cached.push_back(e.path());
  ASSERT_FALSE(cached.empty());
  struct Damage {
    std::string name;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> apply;
  } damages[] = {
      {"cut in half",
       [](std::vector<uint8_t> b) {
         b.resize(b.size() / 2);
         return b;
       }},
      {"overwritten",
       [](std::vector<uint8_t> b) {
         std::fill(b.begin(), b.end(), 0xA5);
         return b;
       }},
      {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
  };
  const auto kept = gif_test::read_bytes(cached[0]);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    for (const auto& p : cached) gif_test::write_bytes(p, d.apply(kept));
    Watched w;
    ASSERT_TRUE(w.read(server.url("/a.gif")));
    EXPECT_EQ(w.events, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(w.gif.FrameCount(), 0);
  }
}

// A server that takes the request and never answers: the call returns at
// once, and after the time-out the read fails.
TEST_F(Remote, SilentServerTimesOutIntoFailure) {
  Watched w;
  w.gif.remote_timeout_ms = 300;
  w.gif.LoadAnimatedGIF_Remote(server.url("/silent.gif"));
  EXPECT_TRUE(w.events.empty());
  ASSERT_TRUE(w.wait());
  EXPECT_EQ(w.events, (std::vector<std::string>{"failure"}));
  EXPECT_EQ(server.requested, (std::vector<std::string>{"/silent.gif"}));
}

// A new read replaces one under way, and a control gone before its read
// ends hears nothing of it.
TEST_F(Remote, ANewReadReplacesTheOneUnderWay) {
  server.answer("/a.gif", http("200 OK", bytes_of(one_colour("GIF89a", 4, 4, 4, 4))));
  auto gone = std::make_unique<Watched>();
  gone->gif.LoadAnimatedGIF_Remote(server.url("/a.gif"));
  gone.reset();
  Watched w;
  w.gif.LoadAnimatedGIF_Remote(server.url("/silent.gif"));
  auto asked = [&](const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked(server.requested, "/silent.gif"); }, 15000));
  ASSERT_TRUE(w.read(server.url("/a.gif")));
  // The first read is given up, not left to time out and report.
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked(server.hung_up, "/silent.gif"); }, 15000));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.events, (std::vector<std::string>{"complete 4x4, 0 frames"}));
  EXPECT_EQ(w.gif.FrameCount(), 1);
}

}  // namespace
