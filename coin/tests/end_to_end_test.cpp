// coinwatch as the program it is, under X: keys pressed with XTest into
// another window reach its hook, become credits in a stand-in receiver,
// wait while no receiver runs, and a second copy ends at once.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/written_record.h"
#include "platform/runtime/runtime.h"
#include "platform/system/virtual_keys.h"
#include "platform/system/window_messages.h"
#include "coin/tests/child_process.h"
#include "testing/temp_folder.h"
// Last: Xlib defines names such as None and Bool.
#include "testing/x_keys.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kReceiver = "Invisible Window to Receive a String";

using coin_testing::Child;
using coin_testing::wait_until;
using testing_support::XKeys;

struct CoinProgram : ::testing::Test {
  testing_support::TempFolder dir;
  std::string runtime;
  fs::path received;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    char name[] = "/tmp/coine2e-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    runtime = name;
    // The children inherit both: the same program folder and registrations.
    setenv("CORVANE_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("CORVANE_HOME", dir.path().c_str(), 1);
    received = dir.path() / "received.txt";
    // Slot 0 on A worth half a credit, slot 1 on B worth 2, slot 2 on C worth 1.
    dir.write("keycredit.dat", "Admin Pin\r\n0123\r\nKey mappings\r\n " +
                                   std::to_string(platform::vk::KeyA) + " \r\n 66 \r\n 67 \r\n-1 \r\n-1 \r\n");
    dir.write("credits.dat", "0.5\r\n2\r\n1\r\n1\r\n1\r\n");
  }
  void TearDown() override {
    if (!runtime.empty()) fs::remove_all(runtime);
  }

  bool registered(const char* caption, int ms = 5000) {
    return wait_until([&] { return platform::find_window(caption).has_value(); }, ms);
  }
  std::unique_ptr<Child> start_coinwatch() {
    auto c = std::make_unique<Child>(COINWATCH_EXE, std::vector<std::string>{});
    EXPECT_TRUE(registered("Coin Watch"));
    // The hook listens from before the registration; let the server settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return c;
  }
  std::unique_ptr<Child> start_receiver() {
    auto c = std::make_unique<Child>(RECEIVER_EXE, std::vector<std::string>{received.string()});
    EXPECT_TRUE(registered(kReceiver));
    return c;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> lines;
    std::ifstream in(received);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  double credits() {
    double sum = 0;
    for (auto& t : texts()) sum += platform::val(t);
    return sum;
  }
  std::string meter(const char* name) {
    return fs::exists(dir.path() / name) ? dir.read(name) : "";
  }
};

TEST_F(CoinProgram, CoinKeysRaiseTheReceiversCreditsAndTheMeters) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  auto receiver = start_receiver();
  auto coinwatch = start_coinwatch();

  x.tap(XK_a);
  x.tap(XK_a);
  x.tap(XK_b);
  EXPECT_TRUE(wait_until([&] { return credits() == 3; }, 3000)) << credits();
  EXPECT_TRUE(wait_until([&] { return meter("meter 1.TOT") == " 1 \r\n"; }, 1000));
  EXPECT_EQ(meter("meter 0.TOT"), " 2 \r\n");
  EXPECT_EQ(meter("meter 0.CUR"), " 2 \r\n");

  // Ten coins within a few milliseconds: every one counts.
  for (int i = 0; i < 10; ++i) x.tap(XK_c, false);
  x.sync();
  EXPECT_TRUE(wait_until([&] { return credits() == 13; }, 3000)) << credits();
  EXPECT_TRUE(wait_until([&] { return meter("meter 2.TOT") == " 10 \r\n"; }, 1000)) << meter("meter 2.TOT");
  for (auto& t : texts()) {
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], ' ') << t;
  }

  // The player's close ends it and takes its temp files.
  dir.write("coin_temp.dat", "x");
  auto w = platform::find_window("Coin Watch");
  ASSERT_TRUE(w);
  ASSERT_TRUE(platform::post_close(*w));
  EXPECT_EQ(coinwatch->wait_exit(3000), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_temp.dat"));
}

TEST_F(CoinProgram, CoinsWaitForTheReceiverAndArriveSoonAfterItStarts) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  auto coinwatch = start_coinwatch();
  x.tap(XK_b);
  x.tap(XK_a);
  x.tap(XK_b);
  ASSERT_TRUE(wait_until([&] { return meter("meter 1.TOT") == " 2 \r\n"; }, 3000));
  ASSERT_TRUE(wait_until([&] { return meter("meter 0.TOT") == " 1 \r\n"; }, 1000));

  auto started = Clock::now();
  auto receiver = start_receiver();
  // Four whole credits in one send; the half credit stays behind.
  EXPECT_TRUE(wait_until([&] { return credits() == 4; }, 2000)) << credits();
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].rfind(" 4 #", 0), 0u) << texts()[0];
  x.tap(XK_a);
  EXPECT_TRUE(wait_until([&] { return credits() == 5; }, 3000)) << credits();
}

// The count at the start of a meter or of coin_pending.dat; 0 when absent.
int64_t first_count(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  if (!std::getline(in, line)) return 0;
  return static_cast<int64_t>(platform::val(line));
}

std::vector<std::string> temp_files(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) out.push_back(n);
  }
  return out;
}

// With no player to take them, every coin on the meter must be among the
// kept credits however the program is killed in a burst: none lost, none
// counted twice. Each start must first finish what the kill cut short and
// sweep away the temporary files of writes the kill interrupted.
TEST_F(CoinProgram, KilledInABurstItLosesAndDoublesNoCoin) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> kill_after_ms(0, 150);
  int64_t pressed = 0;
  const fs::path total = dir.path() / "meter 2.TOT";
  const fs::path kept = dir.path() / "coin_pending.dat";
  for (int round = 0; round <= 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto coinwatch = start_coinwatch();
    ASSERT_TRUE(coinwatch->running());
    int64_t counted = first_count(total);
    ASSERT_EQ(first_count(kept), counted);
    ASSERT_LE(counted, pressed);
    ASSERT_EQ(temp_files(dir.path()), std::vector<std::string>{});
    if (round == 100) break;
    // Slot 2 (key C) is worth one credit a coin.
    for (int i = 0; i < 300; ++i) x.tap(XK_c, false);
    x.sync();
    pressed += 300;
    std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms(rng)));
    coinwatch->kill_now();
  }
  EXPECT_GT(first_count(total), 0);
}

TEST_F(CoinProgram, ASecondCopyEndsAtOnce) {
  auto first = start_coinwatch();
  Child second(COINWATCH_EXE, {});
  EXPECT_EQ(second.wait_exit(5000), 0);
  EXPECT_TRUE(first->running());
}

// How a test closes the program, as the player does, and reads debug.log.
struct CoinSettingsByHand : CoinProgram {
  void close(std::unique_ptr<Child>& c) {
    auto w = platform::find_window("Coin Watch");
    ASSERT_TRUE(w);
    ASSERT_TRUE(platform::post_close(*w));
    EXPECT_EQ(c->wait_exit(3000), 0);
  }
  int logged(const std::string& text) {
    std::ifstream in(dir.path() / "debug.log");
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
  }
};

// A slot value past what any coin could give in credits.dat: the program
// had kept a last good copy, so a coin of that slot gives what was saved;
// with no copy it gives nothing. Either way that line alone is not taken,
// the file stays as written and debug.log says which line and from where.
TEST_F(CoinSettingsByHand, ACoinOfALineThatDoesNotReadGivesWhatWasSavedOrNothingAndSaysSo) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  {
    // Its first start on good files keeps their last good copies.
    auto first = start_coinwatch();
    close(first);
  }
  ASSERT_EQ(dir.read("credits.dat.last-good"), "0.5\r\n2\r\n1\r\n1\r\n1\r\n");
  const std::string damaged = "0.5\r\n99999999999999999999999\r\n1\r\n1\r\n1\r\n";
  dir.write("credits.dat", damaged);
  auto receiver = start_receiver();
  {
    auto coinwatch = start_coinwatch();
    x.tap(XK_b);
    EXPECT_TRUE(wait_until([&] { return credits() == 2; }, 3000)) << credits();
    close(coinwatch);
  }
  EXPECT_EQ(dir.read("credits.dat"), damaged);
  EXPECT_FALSE(fs::exists(dir.path() / "credits.dat.damaged"));
  EXPECT_EQ(
      logged("credits.dat: line 2 does not read, so its value comes from the settings last saved "
             "(credits.dat.last-good)"),
      1);

  fs::remove(dir.path() / "credits.dat.last-good");
  auto coinwatch = start_coinwatch();
  x.tap(XK_b);
  EXPECT_TRUE(wait_until([&] { return meter("meter 1.TOT") == " 2 \r\n"; }, 3000)) << meter("meter 1.TOT");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(credits(), 2) << "the coin gave none";
  EXPECT_EQ(
      logged("credits.dat: line 2 does not read, so its value comes from a value worth nothing"),
      1);
}

// The owner's hand edits after a save, taken as written: keycredit.dat's
// first line retyped, a PIN of letters, slot 1 moved to key D; credits.dat
// giving slot 1 twelve credits, off the value list, and one line that does
// not read, which alone takes the value saved.
TEST_F(CoinSettingsByHand, HandEditedSettingsCountAsTheOwnerWroteThem) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  {
    auto first = start_coinwatch();
    close(first);
  }
  ASSERT_TRUE(fs::exists(dir.path() / "keycredit.dat.last-good"));
  dir.write("keycredit.dat", "Admin PIN:\r\nabcd\r\nKey mappings\r\n " +
                                 std::to_string(platform::vk::KeyA) +
                                 " \r\n 68 \r\n 67 \r\n-1 \r\n-1 \r\n");
  dir.write("credits.dat", "0.5\r\n12\r\n1x\r\n1\r\n1\r\n");
  auto receiver = start_receiver();
  auto coinwatch = start_coinwatch();
  x.tap(XK_d);
  EXPECT_TRUE(wait_until([&] { return credits() == 12; }, 3000)) << credits();
  x.tap(XK_b);  // no longer a coin key
  x.tap(XK_c);  // "1x" reads as 1, as the owner wrote it
  EXPECT_TRUE(wait_until([&] { return credits() == 13; }, 3000)) << credits();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(credits(), 13);
  EXPECT_EQ(meter("meter 1.TOT"), " 1 \r\n");
  for (const char* f : {"keycredit.dat.damaged", "credits.dat.damaged"})
    EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
  // The PIN is now only a digest, and the keys stay as written.
  const std::string kept = dir.read("keycredit.dat");
  EXPECT_EQ(kept.find("abcd"), std::string::npos);
  EXPECT_NE(kept.find(" 68 "), std::string::npos) << kept;
  EXPECT_EQ(logged("damaged"), 0);
}

// A restore that left every file of the folder open to others' writes
// (copies included): what coinwatch itself last wrote there (the last good
// copies) is taken as it is, anything else is refused, so a coin counts at
// the value last saved and not at the 1000 written into the open
// credits.dat. On a machine where the records of its writes are lost,
// nothing is taken and no coin gives credits: the program says so rather
// than counting what another user could have written.
TEST_F(CoinSettingsByHand, FilesOthersCouldWriteGiveOnlyWhatCoinwatchWrote) {
  XKeys x;
  ASSERT_TRUE(x.usable());
  auto restore_open = [&] {
    {
      auto first = start_coinwatch();
      close(first);
    }
    for (const auto& e : fs::directory_iterator(dir.path())) ::chmod(e.path().c_str(), 0666);
    dir.write("credits.dat", "0.5\r\n1000\r\n1\r\n1\r\n1\r\n");
    ::chmod((dir.path() / "credits.dat").c_str(), 0666);
  };
  restore_open();
  auto receiver = start_receiver();
  {
    auto coinwatch = start_coinwatch();
    x.tap(XK_b);
    EXPECT_TRUE(wait_until([&] { return credits() == 2; }, 3000)) << credits();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(credits(), 2);
    close(coinwatch);
  }
  EXPECT_EQ(
      logged("credits.dat refused (writable by other users): set aside as credits.dat.refused"), 1);
  EXPECT_EQ(logged("credits.dat.last-good was writable by other users but holds what was last "
                   "written to it: taken, and made writable by its owner alone"),
            1);
  EXPECT_EQ(logged("keycredit.dat.last-good was writable by other users but holds what was last "
                   "written to it: taken"),
            1);

  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".refused") != std::string::npos) fs::remove(e.path());
  restore_open();
  for (const auto& e : fs::directory_iterator(dir.path())) platform::forget_written(e.path());
  const double before = credits();
  auto coinwatch = start_coinwatch();
  x.tap(XK_b);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(credits(), before);
  EXPECT_EQ(logged("credits.dat.last-good refused (writable by other users)"), 1);
  EXPECT_EQ(logged("keycredit.dat.last-good refused (writable by other users)"), 1);
}

}  // namespace
