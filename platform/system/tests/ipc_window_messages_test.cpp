/*
 * Tests messages sent to windows found by caption: one side registers a window, the other looks it
 * up, asks for its text box, and sends text or a close request. The other side is often a helper
 * process whose log is compared with what the sender was told. The last tests check which runtime
 * folder is accepted and how its permissions are kept. The tests share one runtime folder and
 * reuse captions, and some count its entries, so a window left registered by one test would
 * disturb the next.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ipc_support.h"
#include "platform/system/single_instance.h"
#include "platform/system/window_messages.h"
#include "testing/temp_folder.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ipc_test::read_file;
using ipc_test::scratch;
using ipc_test::spin_until;
using ipc_test::start_helper;
using ipc_test::wait_finished;

const std::string kCredit = "Invisible Window to Receive a String";

bool found(const std::string& caption) { return platform::find_window(caption).has_value(); }

// Counts the folder entries whose names start with "w-"; rfind with position 0 can match only at
// the start. The folder is used unchecked, so call this only while runtime_folder() gives one.
int socket_entries() {
  auto folder = platform::runtime_folder();
  int n = 0;
  for (auto& e : fs::directory_iterator(*folder))
    if (e.path().filename().string().rfind("w-", 0) == 0) ++n;
  return n;
}

TEST(IpcWindowMessages, AnotherProgramReceivesTextOnceThenClosesOnRequest) {
  fs::path log = scratch() / "receive.log";
  fs::remove(log);
  QProcess helper;
  start_helper(helper, {"receive", QString::fromStdString(kCredit), QString::fromStdString(log.string())});
  // start_helper waits only for the process to start; the window is registered some time later, so
  // its caption is polled for.
  ASSERT_TRUE(spin_until([] { return found(kCredit); }));

  auto window = platform::find_window(kCredit);
  ASSERT_TRUE(window);
  auto box = platform::first_child_text_box(*window);
  ASSERT_TRUE(box);
  EXPECT_TRUE(platform::send_text(*box, " 5", 100));
  EXPECT_TRUE(platform::send_text(*box, " 12", 100));
  EXPECT_TRUE(platform::post_close(*window));

  ASSERT_TRUE(wait_finished(helper));
  EXPECT_EQ(helper.exitCode(), 0);
  // The whole log is compared, so a text applied twice, a changed order or a close ahead of the
  // texts would fail here.
  EXPECT_EQ(read_file(log), "text: 5\ntext: 12\nclose\n");
  EXPECT_FALSE(found(kCredit)) << "a closed window unregisters";
}

TEST(IpcWindowMessages, ReceiverThatDoesNotAnswerTimesOutAndNeverTakesTheTextLater) {
  fs::path log = scratch() / "hang.log";
  fs::remove(log);
  QProcess helper;
  start_helper(helper, {"hang", QString::fromStdString(kCredit), QString::fromStdString(log.string()), "700"});
  // Found although it runs no event loop, as a busy window is found.
  ASSERT_TRUE(spin_until([] { return found(kCredit); }));

  auto box = platform::first_child_text_box(*platform::find_window(kCredit));
  ASSERT_TRUE(box);
  auto start = std::chrono::steady_clock::now();
  bool sent = platform::send_text(*box, " 7", 100);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(sent);
  // The lower bound shows that the send used up its 100 ms instead of failing at once, with 5 ms
  // of slack for timing. The upper bound leaves room for a slow machine but still rules out a send
  // that ignores its limit.
  EXPECT_GE(took, 95ms);
  EXPECT_LT(took, 600ms);

  ASSERT_TRUE(wait_finished(helper));
  EXPECT_EQ(helper.exitCode(), 0);
  // Applying it after the sender gave up would count these credits twice
  // once the sender tries again with its whole count.
  EXPECT_EQ(read_file(log), "");
}

// A send that says "taken" must mean the text is applied: a busy receiver
// killed between its offer and applying the text (a player killed in its
// start-up) has not taken it, and coins counted as handed over would be lost.
TEST(IpcWindowMessages, ASendIsTakenExactlyWhenTheReceiverAppliedIt) {
  // The kill comes 20 to 400 ms after the sender thread starts, within the send's 1000 ms limit,
  // to hit different stages of the exchange. Either outcome is accepted for each delay, as long as
  // both sides agree on it.
  for (int kill_after_ms : {20, 60, 120, 180, 260, 400}) {
    SCOPED_TRACE(kill_after_ms);
    fs::path log = scratch() / ("sleepy" + std::to_string(kill_after_ms) + ".log");
    fs::remove(log);
    QProcess helper;
    start_helper(helper, {"sleepy", QString::fromStdString(kCredit), QString::fromStdString(log.string())});
    ASSERT_TRUE(spin_until([] { return found(kCredit); }));
    auto box = platform::first_child_text_box(*platform::find_window(kCredit));
    ASSERT_TRUE(box);
    bool sent = false;
    // send_text blocks, so it runs on its own thread while this one does the killing. The flag is
    // read only after join(), so it needs no lock.
    std::thread sender([&] { sent = platform::send_text(*box, " 3", 1000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms));
    helper.kill();
    sender.join();
    ASSERT_TRUE(wait_finished(helper));
    // Compares two truths rather than expecting one: true needs exactly one applied text in the
    // log, and false needs a log without it.
    EXPECT_EQ(sent, read_file(log) == "text: 3\n") << read_file(log);
  }
}

TEST(IpcWindowMessages, SenderWithOnlyAProcessEventsLoopReachesThisProgram) {
  std::vector<std::string> texts;
  // The callback holds texts by reference, so texts is declared first and outlives the
  // registration.
  auto reg = platform::register_window(kCredit, {
      .on_set_text = [&](const std::string& t) { texts.push_back(t); return true; },
      .on_close = {}});
  ASSERT_TRUE(reg);
  QProcess sender;
  start_helper(sender, {"send", QString::fromStdString(kCredit), " 5"});
  // This wait is also the receiver's event loop: wait_finished calls processEvents between its
  // short waits, which lets the sender's request be handled here.
  ASSERT_TRUE(wait_finished(sender));
  EXPECT_EQ(sender.exitCode(), 0);
  // The result is ignored on purpose, since the comparison below fails on a timeout too and shows
  // what arrived.
  spin_until([&] { return !texts.empty(); }, 1s);
  EXPECT_EQ(texts, std::vector<std::string>{" 5"});
}

TEST(IpcWindowMessages, WindowOfAProgramThatDiedIsIgnoredAndItsEntryRemoved) {
  fs::path log = scratch() / "killed.log";
  QProcess helper;
  start_helper(helper, {"receive", "Coin Watch", QString::fromStdString(log.string())});
  ASSERT_TRUE(spin_until([] { return found("Coin Watch"); }));
  ASSERT_EQ(socket_entries(), 1);
  helper.kill();
  ASSERT_TRUE(wait_finished(helper));
  EXPECT_EQ(socket_entries(), 1) << "a killed program leaves its entry behind";

  // The failed lookup itself removes the dead program's entry, so the count is 1 just before this
  // line and 0 just after it.
  EXPECT_FALSE(found("Coin Watch"));
  EXPECT_EQ(socket_entries(), 0);
  // Built by hand, because find_window no longer gives a reference for this caption.
  auto stale_ref = platform::WindowRef{"Coin Watch", false};
  EXPECT_FALSE(platform::post_close(stale_ref));

  // The caption is free again for a new program.
  auto reg = platform::register_window("Coin Watch", {});
  EXPECT_TRUE(reg);
}

TEST(IpcWindowMessages, WindowWithoutTextBoxRefusesText) {
  QProcess helper;
  start_helper(helper, {"notext", "No Box"});
  ASSERT_TRUE(spin_until([] { return found("No Box"); }));
  auto start = std::chrono::steady_clock::now();
  // The reference is written out with true to name a text box directly, as first_child_text_box
  // would give none. A timeout would take the full 2000 ms, so an answer within 1500 ms has to be
  // a refusal.
  EXPECT_FALSE(platform::send_text({"No Box", true}, " 1", 2000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms) << "refused, not timed out";
  EXPECT_TRUE(platform::post_close({"No Box", false}));
  ASSERT_TRUE(wait_finished(helper));

  // The same rule inside one process: a window registered without on_set_text offers no text box.
  auto local = platform::register_window("Local No Box", {});
  ASSERT_TRUE(local);
  EXPECT_FALSE(platform::first_child_text_box(*platform::find_window("Local No Box")));
}

TEST(IpcWindowMessages, WindowsOfThisProgram) {
  int closes = 0;
  std::vector<std::string> texts;
  auto reg = platform::register_window("Coin Watch", {
      .on_set_text = [&](const std::string& t) { texts.push_back(t); return true; },
      .on_close = [&] { ++closes; }});
  ASSERT_TRUE(reg);
  EXPECT_FALSE(platform::register_window("Coin Watch", {})) << "a live caption is taken";

  // A text sent to one's own window is set at once, nested.
  auto box = platform::first_child_text_box(*platform::find_window("Coin Watch"));
  ASSERT_TRUE(box);
  // No event loop runs between this call and the check of texts, so the text must have been
  // delivered before send_text returned.
  EXPECT_TRUE(platform::send_text(*box, " 3", 100));
  EXPECT_EQ(texts, std::vector<std::string>{" 3"});

  // A close request is posted: it runs from the event loop, not inside the call.
  EXPECT_TRUE(platform::post_close(*platform::find_window("Coin Watch")));
  EXPECT_EQ(closes, 0);
  // Runs the event loop that delivers the posted close; until then the count has to stay at 0.
  spin_until([&] { return closes > 0; }, 1s);
  EXPECT_EQ(closes, 1);

  // A new caption: found only under it, as "Coin Watch" is not found in admin mode.
  ASSERT_TRUE(reg->set_caption("Coin Watch (ADMIN MODE)"));
  EXPECT_FALSE(found("Coin Watch"));
  EXPECT_TRUE(found("Coin Watch (ADMIN MODE)"));
  // One entry after the change means the new caption replaced the old entry instead of adding a
  // second.
  EXPECT_EQ(socket_entries(), 1);
  // Destroying the registration is what unregisters the window and removes its entry.
  reg.reset();
  EXPECT_FALSE(found("Coin Watch (ADMIN MODE)"));
  EXPECT_EQ(socket_entries(), 0);
}

TEST(IpcWindowMessages, RuntimeFolderIsPrivate) {
  auto folder = platform::runtime_folder();
  ASSERT_TRUE(folder);
  auto perms = fs::status(*folder).permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // Widened by someone: narrowed again before use.
  fs::permissions(*folder, fs::perms::group_all | fs::perms::others_all, fs::perm_options::add);
  // The folder has to be checked again on each call; a result remembered from the first call would
  // leave the widened permissions in place.
  folder = platform::runtime_folder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(fs::status(*folder).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(IpcWindowMessages, RuntimeFolderOthersCouldTamperWithIsNotUsed) {
  // Kept so that the last lines can restore the variable, which the other tests in this process
  // depend on.
  std::string own = ipc_test::runtime_base().string();
  testing_support::TempFolder other;
  ::setenv("CORVANE_RUNTIME_DIR", other.path().c_str(), 1);
  // Every lookup has to come back empty, without falling back to some other folder.
  auto refused = [] {
    EXPECT_FALSE(platform::runtime_folder());
    EXPECT_FALSE(platform::register_window("Coin Watch", {}));
    EXPECT_FALSE(platform::find_window("Coin Watch"));
    // The jukebox still starts: no copy is seen running.
    EXPECT_TRUE(platform::SingleInstance("corvane").is_first());
  };
  {
    SCOPED_TRACE("writable by everyone");
    fs::permissions(other.path(), fs::perms::all);
    refused();
    EXPECT_EQ(fs::status(other.path()).permissions(), fs::perms::all) << "a named folder is not changed";
  }
  // Only root can give a folder to another user. Its mode is first narrowed to the owner alone, so
  // that ownership is the only reason left for refusing it.
  if (::geteuid() == 0) {
    SCOPED_TRACE("owned by another user");
    fs::permissions(other.path(), fs::perms::owner_all);
    ASSERT_EQ(::chown(other.path().c_str(), 65534, 65534), 0);
    refused();
  }
  ::setenv("CORVANE_RUNTIME_DIR", own.c_str(), 1);
  EXPECT_TRUE(platform::runtime_folder());
}

// Without a runtime folder named by the environment, the fixed name under
// the shared temporary folder is used only when it is this user's alone;
// otherwise both programs of one program folder meet in a private folder
// inside it, and the user is told.
TEST(IpcWindowMessages, SharedTmpFolderAnotherUserCanTakeIsLeftAlone) {
  std::string own = ipc_test::runtime_base().string();
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once, because the pointer from getenv may no longer be valid after the environment
  // changes.
  std::string saved_xdg = xdg ? xdg : "";
  ::unsetenv("CORVANE_RUNTIME_DIR");
  ::unsetenv("XDG_RUNTIME_DIR");
  testing_support::TempFolder home, tmp;
  home.make_program_folder();
  // Both names end in the effective user id: for user 1000 they are corvane-1000 and
  // .runtime-1000.
  const fs::path shared = tmp.path() / ("corvane-" + std::to_string(::geteuid()));
  const fs::path stand_in = home.path() / (".runtime-" + std::to_string(::geteuid()));

  auto folder = platform::runtime_folder_in(tmp.path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->parent_path(), shared) << "free: made and used";
  EXPECT_EQ(platform::runtime_folder_warning(), "");
  fs::remove_all(shared);

  struct Case { const char* name; fs::perms mode; bool other_owner; };
  const Case cases[] = {
      {"ours but open to everyone", fs::perms::all, false},
      {"ours but readable by the group", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, false},
      {"another user's, private", fs::perms::owner_all, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.other_owner && ::geteuid() != 0) continue;
    fs::create_directory(shared);
    // Set explicitly, since the mode of a newly created folder depends on the umask.
    fs::permissions(shared, c.mode);
    if (c.other_owner) {
      ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
    }
    auto first = platform::runtime_folder_in(tmp.path());
    auto second = platform::runtime_folder_in(tmp.path());
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, stand_in);
    EXPECT_EQ(second, first) << "derived the same way each time";
    EXPECT_EQ(fs::status(*first).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(shared).permissions(), c.mode) << "the taken folder is not changed";
    EXPECT_NE(platform::runtime_folder_warning().find(shared.string() + " is not a private folder"), std::string::npos)
        << platform::runtime_folder_warning();
    // Each case needs a new folder, as create_directory would keep an existing one with its old
    // owner.
    fs::remove_all(shared);
  }
  if (!saved_xdg.empty()) ::setenv("XDG_RUNTIME_DIR", saved_xdg.c_str(), 1);
  ::setenv("CORVANE_RUNTIME_DIR", own.c_str(), 1);
}

}  // namespace
