#include "platform/system/window_messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wire format. Request: op, caption (u32 length + bytes), payload (u32
// length + bytes). A text request is answered Ready or Refused; after Ready
// the sender commits with one byte, and only a committed text is applied,
// so a sender that gave up never has its text applied behind its back. The
// receiver acknowledges the applied text; the sender waits for that (within
// its time) only to keep its later requests behind it.
constexpr char kOpText = 'T';
constexpr char kOpClose = 'X';
constexpr char kReady = 'R';
constexpr char kRefused = 'N';
constexpr char kCommit = 'C';
constexpr char kAck = 'A';
constexpr uint32_t kMaxCaption = 4096;
constexpr uint32_t kMaxPayload = 1 << 20;


std::string hex16(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A folder of ours that no other user can write. A private one (ours to
// make) is also hidden from them, narrowed again if someone widened it; a
// folder named by the environment is used only as it stands.
bool ensure_folder(const fs::path& p, bool private_folder) {
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if (!private_folder) return (st.st_mode & 022) == 0;
  if ((st.st_mode & 077) && ::chmod(p.c_str(), 0700) != 0) return false;
  return true;
}

std::optional<fs::path> socket_path(std::string_view caption) {
  auto folder = runtime_folder();
  if (!folder) return std::nullopt;
  fs::path p = *folder / ("w-" + hex16(platform::fnv1a(caption)) + ".sock");
  if (p.string().size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return p;
}

sockaddr_un address_of(const fs::path& p) {
  sockaddr_un a {};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
  return a;
}

bool same_user_peer(int fd) {
  ucred cred {};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void adopt(int fd) {
    reset();
    fd_ = fd;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

enum class Connect { Ok, Stale, Absent, Failed };

// Connects to a receiver's socket. A socket nobody listens on is a program
// that died: its entry is removed, unless a new receiver replaced it meanwhile.
Connect connect_to(const fs::path& path, Clock::time_point deadline, Fd& out) {
  struct stat before {};
  if (::lstat(path.c_str(), &before) != 0) return Connect::Absent;
  if (!S_ISSOCK(before.st_mode) || before.st_uid != ::geteuid()) return Connect::Failed;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Connect::Failed;
  Fd sock(fd);
  sockaddr_un addr = address_of(path);
  for (;;) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
    if (errno == EINTR) continue;
    if (errno == EAGAIN && remaining_ms(deadline) > 0) {  // backlog full: alive but busy
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    if (errno == ECONNREFUSED) {
      struct stat now {};
      if (::lstat(path.c_str(), &now) == 0 && now.st_ino == before.st_ino && now.st_dev == before.st_dev)
        ::unlink(path.c_str());
      return Connect::Stale;
    }
    return errno == ENOENT ? Connect::Absent : Connect::Failed;
  }
  if (!same_user_peer(fd)) return Connect::Failed;
  out.adopt(sock.release());
  return Connect::Ok;
}

bool write_all(int fd, std::string_view data, Clock::time_point deadline) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      int left = remaining_ms(deadline);
      if (left == 0) return false;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, left);
      continue;
    }
    return false;
  }
  return true;
}

// One byte of answer, or nothing by the deadline.
std::optional<char> read_byte(int fd, Clock::time_point deadline) {
  for (;;) {
    char c;
    ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 1) return c;
    if (n == 0) return std::nullopt;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return std::nullopt;
    int left = remaining_ms(deadline);
    if (left == 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left) == 0) return std::nullopt;
  }
}

// After a commit: the acknowledgement, the receiver gone without one, or
// still no answer at the deadline.
enum class Ack { received, gone, late };
constexpr auto kCommittedWait = std::chrono::milliseconds(5000);

Ack await_ack(int fd, Clock::time_point deadline) {
  for (;;) {
    char c;
    ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 1) return c == kAck ? Ack::received : Ack::gone;
    if (n == 0) return Ack::gone;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Ack::gone;
    int left = remaining_ms(deadline);
    if (left == 0) return Ack::late;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left) == 0) return Ack::late;
  }
}

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t get_u32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

std::string request(char op, std::string_view caption, std::string_view payload) {
  std::string r;
  r.reserve(9 + caption.size() + payload.size());
  r.push_back(op);
  put_u32(r, static_cast<uint32_t>(caption.size()));
  r.append(caption);
  put_u32(r, static_cast<uint32_t>(payload.size()));
  r.append(payload);
  return r;
}

class Registration;
std::map<std::string, Registration*>& local_windows() {
  static std::map<std::string, Registration*> windows;
  return windows;
}

// A listening socket under one caption's name.
struct Listener {
  int fd = -1;
  fs::path path;
  dev_t dev = 0;
  ino_t ino = 0;
};

std::atomic<unsigned> temp_counter{0};

// Binds a socket under a temporary name, then links it to the caption's name,
// which fails when a live receiver holds it; a dead one's entry is replaced.
std::optional<Listener> listen_as(std::string_view caption) {
  auto path = socket_path(caption);
  if (!path) return std::nullopt;
  fs::path temp = path->parent_path() /
                  ("t-" + std::to_string(::getpid()) + "-" + std::to_string(temp_counter++) + ".sock");
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  Fd sock(fd);
  ::unlink(temp.c_str());
  sockaddr_un addr = address_of(temp);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return std::nullopt;
  ::chmod(temp.c_str(), 0600);
  if (::listen(fd, 16) != 0) {
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  bool linked = false;
  for (int attempt = 0; attempt < 2 && !linked; ++attempt) {
    if (::link(temp.c_str(), path->c_str()) == 0) {
      linked = true;
      break;
    }
    if (errno != EEXIST) break;
    Fd probe;
    if (connect_to(*path, Clock::now() + std::chrono::milliseconds(50), probe) != Connect::Stale) break;
  }
  ::unlink(temp.c_str());
  if (!linked) return std::nullopt;
  struct stat st {};
  ::lstat(path->c_str(), &st);
  Listener l;
  l.fd = fd;
  l.path = *path;
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  sock.release();
  return l;
}

void close_listener(Listener& l) {
  if (l.fd < 0) return;
  struct stat st {};
  if (::lstat(l.path.c_str(), &st) == 0 && st.st_ino == l.ino && st.st_dev == l.dev) ::unlink(l.path.c_str());
  ::close(l.fd);
  l.fd = -1;
}

class Registration final : public RegisteredWindow {
 public:
  Registration(std::string caption, WindowHandlers handlers, Listener listener)
      : caption_(std::move(caption)), handlers_(std::move(handlers)), listener_(std::move(listener)) {
    watch_listener();
    local_windows()[caption_] = this;
  }

  ~Registration() override {
    local_windows().erase(caption_);
    for (auto& [fd, conn] : conns_) drop(*conn);
    conns_.clear();
    delete notifier_;
    close_listener(listener_);
  }

  const std::string& caption() const override { return caption_; }

  bool set_caption(std::string_view caption) override {
    if (caption == caption_) return true;
    if (local_windows().count(std::string(caption))) return false;
    auto next = listen_as(caption);
    if (!next) return false;
    delete notifier_;
    notifier_ = nullptr;
    close_listener(listener_);
    local_windows().erase(caption_);
    caption_ = std::string(caption);
    listener_ = *next;
    local_windows()[caption_] = this;
    watch_listener();
    return true;
  }

  bool has_text_box() const { return static_cast<bool>(handlers_.on_set_text); }

  // Same process: the handler runs at once, nested, as a message sent to a
  // window of one's own thread does.
  bool set_text_now(const std::string& text) {
    auto handler = handlers_.on_set_text;
    if (!handler) return false;
    handler(text);
    return true;
  }

  void queue_close() {
    QMetaObject::invokeMethod(
        &context_, [this] {
          auto handler = handlers_.on_close;
          if (handler) handler();
        },
        Qt::QueuedConnection);
  }

 private:
  enum class State { Request, AwaitCommit };
  struct Conn {
    int fd = -1;
    State state = State::Request;
    std::string buffer;
    std::string text;
    QSocketNotifier* notifier = nullptr;
  };

  void watch_listener() {
    notifier_ = new QSocketNotifier(listener_.fd, QSocketNotifier::Read, &context_);
    QObject::connect(notifier_, &QSocketNotifier::activated, &context_, [this] { accept_all(); });
  }

  void accept_all() {
    for (;;) {
      int fd = ::accept4(listener_.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (!same_user_peer(fd)) {
        ::close(fd);
        continue;
      }
      auto conn = std::make_unique<Conn>();
      conn->fd = fd;
      conn->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &context_);
      QObject::connect(conn->notifier, &QSocketNotifier::activated, &context_, [this, fd] { readable(fd); });
      conns_[fd] = std::move(conn);
      readable(fd);  // the request may already be waiting
    }
  }

  void drop(Conn& c) {
    if (c.notifier) {
      c.notifier->setEnabled(false);
      c.notifier->deleteLater();
      c.notifier = nullptr;
    }
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
  }

  void finish(int fd) {
    auto it = conns_.find(fd);
    if (it == conns_.end()) return;
    drop(*it->second);
    conns_.erase(it);
  }

  void readable(int fd) {
    auto it = conns_.find(fd);
    if (it == conns_.end()) return;
    Conn& c = *it->second;
    char buf[4096];
    bool ended = false;
    for (;;) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n > 0) {
        c.buffer.append(buf, static_cast<size_t>(n));
        if (c.buffer.size() > kMaxCaption + kMaxPayload + 16) return finish(fd);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) break;
      ended = true;  // the sender closed (after writing all it had) or failed
      break;
    }
    if (c.state == State::Request) {
      if (handle_request(fd, c)) return;  // the connection is finished
    } else if (!c.buffer.empty()) {
      return apply_committed(fd, c);
    }
    // A request not complete, or not committed, when the stream ends is dropped.
    if (ended) finish(fd);
  }

  // True when the connection was finished here.
  bool handle_request(int fd, Conn& c) {
    const std::string& b = c.buffer;
    if (b.size() < 5) return false;
    uint32_t caption_len = get_u32(b, 1);
    if (caption_len > kMaxCaption) return finish(fd), true;
    if (b.size() < 5 + caption_len + 4) return false;
    uint32_t payload_len = get_u32(b, 5 + caption_len);
    if (payload_len > kMaxPayload) return finish(fd), true;
    size_t total = 5 + caption_len + 4 + payload_len;
    if (b.size() < total) return false;
    char op = b[0];
    std::string caption = b.substr(5, caption_len);
    std::string payload = b.substr(9 + caption_len, payload_len);
    std::string rest = b.substr(total);
    if (caption != caption_) {  // another caption with the same hashed name
      ::send(fd, &kRefused, 1, MSG_NOSIGNAL);
      return finish(fd), true;
    }
    if (op == kOpClose) {
      finish(fd);
      queue_close();
      return true;
    }
    if (op != kOpText || !has_text_box()) {
      ::send(fd, &kRefused, 1, MSG_NOSIGNAL);
      return finish(fd), true;
    }
    if (::send(fd, &kReady, 1, MSG_NOSIGNAL) != 1) return finish(fd), true;
    c.state = State::AwaitCommit;
    c.text = std::move(payload);
    c.buffer = std::move(rest);
    if (c.buffer.empty()) return false;
    apply_committed(fd, c);
    return true;
  }

  // Runs the handler at once, then acknowledges, so that whatever the sender
  // sends next (a close) comes after it. The connection leaves conns_ first:
  // the handler may even destroy this registration.
  void apply_committed(int fd, Conn& c) {
    bool commit = c.buffer[0] == kCommit;
    std::string text = std::move(c.text);
    auto handler = handlers_.on_set_text;
    if (c.notifier) {
      c.notifier->setEnabled(false);
      c.notifier->deleteLater();
      c.notifier = nullptr;
    }
    c.fd = -1;
    conns_.erase(fd);
    if (commit && handler) handler(text);
    if (commit) ::send(fd, &kAck, 1, MSG_NOSIGNAL);
    ::close(fd);
  }

  std::string caption_;
  WindowHandlers handlers_;
  Listener listener_;
  QObject context_;
  QSocketNotifier* notifier_ = nullptr;
  std::map<int, std::unique_ptr<Conn>> conns_;
};

Registration* local(std::string_view caption) {
  auto& windows = local_windows();
  auto it = windows.find(std::string(caption));
  return it == windows.end() ? nullptr : it->second;
}

}  // namespace

namespace {

std::string& runtime_warning() {
  static std::string text;
  return text;
}

// A shared base of ours alone: made now, or already ours, a real folder and
// closed to everyone else. One that another user made first, or that is
// open to others, is not used (nor changed).
bool base_is_ours(const fs::path& p) {
  if (::mkdir(p.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<fs::path> runtime_folder_in(const fs::path& shared_tmp) {
  fs::path base;
  if (const char* dir = std::getenv("CORVANE_RUNTIME_DIR"); dir && *dir) {
    base = dir;
    if (!ensure_folder(base, false)) return std::nullopt;
  } else {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) base = fs::path(xdg) / "corvane";
    else base = shared_tmp / ("corvane-" + std::to_string(::geteuid()));
    if (!base_is_ours(base)) {
      // Every program of this folder derives the same private folder, so
      // they still find each other.
      fs::path own = program_folder() / (".runtime-" + std::to_string(::geteuid()));
      std::string text = base.string() + " is not a private folder of this user; using " + own.string();
      if (runtime_warning() != text) {
        runtime_warning() = text;
        std::fprintf(stderr, "%s\n", text.c_str());
      }
      if (!ensure_folder(own, true)) return std::nullopt;
      return own;
    }
  }
  std::error_code ec;
  fs::path home = fs::weakly_canonical(program_folder(), ec);
  if (ec) home = program_folder();
  fs::path folder = base / hex16(platform::fnv1a(home.string()));
  if (!ensure_folder(folder, true)) return std::nullopt;
  return folder;
}

std::optional<fs::path> runtime_folder() { return runtime_folder_in("/tmp"); }

std::string runtime_folder_warning() { return runtime_warning(); }

std::unique_ptr<RegisteredWindow> register_window(std::string_view caption, WindowHandlers handlers) {
  if (!QCoreApplication::instance()) {
    std::fprintf(stderr, "register_window: no application object\n");
    return nullptr;
  }
  if (local(caption)) return nullptr;
  auto listener = listen_as(caption);
  if (!listener) {
    std::fprintf(stderr, "register_window: cannot register \"%.*s\"\n", static_cast<int>(caption.size()),
                 caption.data());
    return nullptr;
  }
  return std::make_unique<Registration>(std::string(caption), std::move(handlers), *listener);
}

std::optional<WindowRef> find_window(std::string_view caption) {
  if (local(caption)) return WindowRef{std::string(caption), false};
  auto path = socket_path(caption);
  if (!path) return std::nullopt;
  Fd fd;
  if (connect_to(*path, Clock::now() + std::chrono::milliseconds(100), fd) != Connect::Ok) return std::nullopt;
  return WindowRef{std::string(caption), false};
}

std::optional<WindowRef> first_child_text_box(const WindowRef& window) {
  if (auto* w = local(window.caption); w && !w->has_text_box()) return std::nullopt;
  return WindowRef{window.caption, true};
}

bool send_text(const WindowRef& text_box, std::string_view text, int timeout_ms) {
  if (!text_box.text_box) return false;
  if (auto* w = local(text_box.caption)) return w->set_text_now(std::string(text));
  auto path = socket_path(text_box.caption);
  if (!path) return false;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  Fd fd;
  if (connect_to(*path, deadline, fd) != Connect::Ok) return false;
  if (!write_all(fd.get(), request(kOpText, text_box.caption, text), deadline)) return false;
  auto answer = read_byte(fd.get(), deadline);
  if (!answer || *answer != kReady) return false;
  if (::send(fd.get(), &kCommit, 1, MSG_NOSIGNAL) != 1) return false;
  // Committed: the receiver applies it when its loop next runs. A receiver
  // that ends without acknowledging never applied it (a busy one killed, as
  // a player in its start-up may be), and saying "taken" then would lose the
  // text; so the answer is awaited, longer than the offer was, and only a
  // receiver still busy at the end is trusted to apply it later.
  return await_ack(fd.get(), std::max(deadline, Clock::now() + kCommittedWait)) != Ack::gone;
}

bool post_close(const WindowRef& window) {
  if (auto* w = local(window.caption)) {
    w->queue_close();
    return true;
  }
  auto path = socket_path(window.caption);
  if (!path) return false;
  auto deadline = Clock::now() + std::chrono::milliseconds(100);
  Fd fd;
  if (connect_to(*path, deadline, fd) != Connect::Ok) return false;
  return write_all(fd.get(), request(kOpClose, window.caption, {}), deadline);
}

}  // namespace platform
