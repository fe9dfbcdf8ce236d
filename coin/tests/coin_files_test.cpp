// The coin program's files: meter names and counts, keycredit.dat and
// credits.dat as written and as an operator may leave them, coin values.
#include "coin/coin_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "testing/temp_folder.h"

namespace {

using testing_support::TempFolder;

struct CoinFileFolder : ::testing::Test {
  TempFolder dir;
  void SetUp() override { dir.make_program_folder(); }
};

TEST(CoinFiles, MeterNamesAndCaptionsCarryTheNumberWithItsBlank) {
  EXPECT_EQ(coin::total_meter_name(2), "\\meter 2.TOT");
  EXPECT_EQ(coin::current_meter_name(0), "\\meter 0.CUR");
  EXPECT_EQ(coin::meter_caption(0, 12), "Coin  0 Total: 12");
  EXPECT_EQ(coin::meter_caption(4, 0), "Coin  4 Total: 0");
}

TEST_F(CoinFileFolder, MeterFileHoldsOneNumberLine) {
  EXPECT_FALSE(coin::read_meter(coin::total_meter_name(2)));
  ASSERT_TRUE(coin::write_meter(coin::total_meter_name(2), 3000000000LL));
  EXPECT_EQ(dir.read("meter 2.TOT"), " 3000000000 \r\n");
  EXPECT_EQ(coin::read_meter(coin::total_meter_name(2)), 3000000000LL);
}

// Each file that holds money, coin values, counts or the PIN digest is the
// owner's alone after every write: made fresh under umask 000, or replacing
// one that was open to everyone.
TEST_F(CoinFileFolder, EveryFileIsTheOwnersAloneWhateverTheUmaskAndItsEarlierMode) {
  const mode_t old_mask = ::umask(0);
  struct Case {
    const char* file;
    std::function<bool()> write;
  } cases[] = {
      {"meter 3.TOT", [] { return coin::write_meter(coin::total_meter_name(3), 9); }},
      {"meter 3.CUR", [] { return coin::write_meter(coin::current_meter_name(3), 2); }},
      {"coin_pending.dat", [] { return coin::write_pending({.credits = 7, .fraction = 500000}); }},
      {"coin_journal.dat", [] { return coin::write_coin_step({1, 5, 3, {.credits = 7}}); }},
      {"keycredit.dat", [] { return coin::save_keycredit({"$y$abc", {65, 66, -1, 67, 130}}); }},
      {"credits.dat", [] { return coin::save_credits({"1", "2", "0.5", "", ""}); }},
  };
  for (mode_t before : {mode_t(0), mode_t(0644), mode_t(0666)}) {
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + " before: " + std::to_string(before));
      std::filesystem::remove(dir.path() / c.file);
      if (before) {
        dir.write(c.file, "x\r\n");
        ASSERT_EQ(::chmod((dir.path() / c.file).c_str(), before), 0);
      }
      ASSERT_TRUE(c.write());
      struct stat st {};
      ASSERT_EQ(::stat((dir.path() / c.file).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
  }
  // A damaged file set aside still holds counts.
  dir.write("coin_pending.dat", "x\r\n");
  ASSERT_EQ(::chmod((dir.path() / "coin_pending.dat").c_str(), 0644), 0);
  bool damaged = false;
  coin::read_pending(&damaged);
  EXPECT_TRUE(damaged);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "coin_pending.dat.damaged").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ::umask(old_mask);
}

TEST_F(CoinFileFolder, WaitingFileKeepsTheBatchInFlight) {
  coin::Pending p{7, 500000, "0123456789abcdef", 12, 5};
  ASSERT_TRUE(coin::write_pending(p));
  EXPECT_EQ(dir.read("coin_pending.dat"), " 7 \r\n 500000 \r\n0123456789abcdef\r\n 12 \r\n 5 \r\n");
  bool damaged = true;
  EXPECT_EQ(coin::read_pending(&damaged), p);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(coin::batch_text(p), " 5 #0123456789abcdef-12");

  // From before batches were numbered: no series, nothing in flight.
  dir.write("coin_pending.dat", " 3 \r\n 0 \r\n");
  EXPECT_EQ(coin::read_pending(&damaged), (coin::Pending{.credits = 3}));
  EXPECT_FALSE(damaged);

  // Damaged past its first line: what that line owes is kept, the batches
  // begin anew, and the file as it was is set aside.
  for (const char* bad : {" 3 \r\n 0 \r\nxyz\r\n 1 \r\n 0 \r\n",                // not a series
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n",                     // no number
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n 0 \r\n 0 \r\n",     // batch 0
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n 1 \r\n 4 \r\n",    // more in flight than owed
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n 1 \r\n 0 \r\njunk\r\n"}) {  // more than it holds
    SCOPED_TRACE(bad);
    std::filesystem::remove(dir.path() / "coin_pending.dat.damaged");
    dir.write("coin_pending.dat", bad);
    EXPECT_EQ(coin::read_pending(&damaged), (coin::Pending{.credits = 3}));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(dir.read("coin_pending.dat.damaged"), bad);
    EXPECT_EQ(dir.read("coin_pending.dat"), " 3 \r\n 0 \r\n");
  }
  auto a = coin::new_series(), b = coin::new_series();
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}

// A damaged meter is set aside where the operator sees what it held; it
// counts on from its first line when that is a count, else from 0.
TEST_F(CoinFileFolder, DamagedMeterFilesAreSetAsideKeepingAGoodFirstLine) {
  const std::string huge_tail = " 42 \r\n" + std::string(200000, '7');
  struct Case {
    std::string content;
    int64_t count;
    bool damaged;
  } cases[] = {
      {" 42 \r\n", 42, false}, {"7\n", 7, false},     {"", 0, true},
      {"abc\r\n", 0, true},    {"-3\r\n", 0, true},   {"5x\r\n", 0, true},
      {"99999999999999999999\r\n", 0, true},          {" 42 \r\nrandom\x01\xff\r\n", 42, true},
      {huge_tail, 42, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 40));
    std::filesystem::remove(dir.path() / "meter 1.CUR.damaged");
    dir.write("meter 1.CUR", c.content);
    EXPECT_EQ(coin::read_meter(coin::current_meter_name(1)), c.count);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "meter 1.CUR.damaged"), c.damaged);
    if (!c.damaged) continue;
    EXPECT_EQ(dir.read("meter 1.CUR.damaged"), c.content);
    // What it counts from is what the next start reads.
    if (c.count) EXPECT_EQ(dir.read("meter 1.CUR"), " 42 \r\n");
    else EXPECT_FALSE(std::filesystem::exists(dir.path() / "meter 1.CUR"));
  }
}

TEST_F(CoinFileFolder, KeycreditRoundTrip) {
  EXPECT_FALSE(coin::load_keycredit());
  coin::KeyCredit k;
  k.pin_line = "$y$abc";
  k.keys = {65, -1, 130, 0, 66};
  ASSERT_TRUE(coin::save_keycredit(k));
  EXPECT_EQ(dir.read("keycredit.dat"),
            "Admin Pin\r\n$y$abc\r\nKey mappings\r\n 65 \r\n-1 \r\n 130 \r\n 0 \r\n 66 \r\n");
  auto back = coin::load_keycredit();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pin_line, "$y$abc");
  EXPECT_EQ(back->keys, k.keys);
}

TEST_F(CoinFileFolder, AClearPinKeepsItsLeadingZeros) {
  dir.write("keycredit.dat", "Admin Pin\r\n 0042 \r\nKey mappings\r\n 7 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
  auto k = coin::load_keycredit();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->pin_line, "0042");  // a PIN is a text
  EXPECT_EQ(k->keys, (std::array<int, 5>{7, -1, -1, -1, -1}));
}

// Damaged coin settings are never taken: each is set aside as it was; the
// last good copy kept at its last save is used and put in its place, and
// without one nothing is known (no key counts, no coin gives credits).
TEST_F(CoinFileFolder, DamagedCoinSettingsGiveWayToTheLastGoodCopy) {
  const coin::KeyCredit saved_keys{"$y$j9T$abc", {65, 66, -1, 67, 130}};
  const coin::CoinValues saved_values{"0.5", "1", "2", "3", "8"};
  struct Case {
    const char* file;
    std::string content;  // empty with folder: a folder in its place
    bool folder = false;
    bool whole = false;  // damage only against a copy: without one it is taken
  } cases[] = {
      {"keycredit.dat", "Admin Pin\r\n$y$j9T$abc\r\nKey mappings\r\n 200 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n"},
      {"keycredit.dat", "Admin Pin\r\n$y$j9T$abc\r\nKey mappings\r\n 65 \r\n"},  // cut short
      {"keycredit.dat", "Admin Pin\r\n$y$j9T$abc\r\nKey mappings\r\n 9999999999999999999 \r\n 66 \r\n-1 \r\n 67 \r\n 130 \r\n"},
      {"keycredit.dat", "Admin Pin\r\n$y$j9T$abc\r\nKey mappings\r\n 99999999999999999999 \r\n 66 \r\n-1 \r\n 67 \r\n 130 \r\n"},
      {"keycredit.dat", "\x8f\x01 random \xfe bytes\r\n\x00\x07"},
      {"keycredit.dat", ""},
      {"keycredit.dat", "", true},
      // Whole, but not what was saved: a key moved to another slot.
      {"keycredit.dat", "Admin Pin\r\n$y$j9T$abc\r\nKey mappings\r\n 65 \r\n 65 \r\n-1 \r\n 67 \r\n 130 \r\n", false,
       true},
      {"credits.dat", "0.5\r\n9999999999999999999\r\n2\r\n3\r\n8\r\n"},
      {"credits.dat", "0.5\r\n99999999999999999999\r\n2\r\n3\r\n8\r\n"},
      {"credits.dat", "0.5\r\n9\r\n2\r\n3\r\n8\r\n"},  // more than a coin may give
      {"credits.dat", "0.5\r\n1\r\n"},
      {"credits.dat", "\x8f\x01 random \xfe bytes\r\n\x00\x07"},
      {"credits.dat", ""},
      {"credits.dat", "", true},
      {"credits.dat", "0.5\r\n3\r\n2\r\n3\r\n8\r\n", false, true},  // whole, not what was saved
  };
  for (bool with_copy : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + (with_copy ? " with" : " without") + " a copy: " + c.content.substr(0, 30));
      for (const char* f : {"keycredit.dat", "keycredit.dat.last-good", "keycredit.dat.damaged", "credits.dat",
                            "credits.dat.last-good", "credits.dat.damaged"})
        std::filesystem::remove_all(dir.path() / f);
      if (with_copy) {
        ASSERT_TRUE(coin::save_keycredit(saved_keys));
        ASSERT_TRUE(coin::save_credits(saved_values));
      }
      if (c.folder) {
        std::filesystem::remove(dir.path() / c.file);
        std::filesystem::create_directory(dir.path() / c.file);
      } else {
        dir.write(c.file, c.content);
      }
      const bool keys = std::string(c.file) == "keycredit.dat";
      if (c.whole && !with_copy) {
        EXPECT_TRUE(keys ? coin::load_keycredit().has_value() : coin::load_credits().has_value());
        EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(c.file) + ".damaged")));
        continue;
      }
      if (keys) {
        auto k = coin::load_keycredit();
        EXPECT_EQ(k.has_value(), with_copy);
        if (with_copy) {
          EXPECT_EQ(*k, saved_keys);
        }
      } else {
        auto v = coin::load_credits();
        EXPECT_EQ(v.has_value(), with_copy);
        if (with_copy) {
          EXPECT_EQ(*v, saved_values);
        }
      }
      const auto aside = dir.path() / (std::string(c.file) + ".damaged");
      ASSERT_TRUE(std::filesystem::exists(aside));
      if (!c.folder) {
        EXPECT_EQ(dir.read(std::string(c.file) + ".damaged"), c.content);
      }
      if (with_copy)
        EXPECT_EQ(dir.read(c.file), keys ? coin::keycredit_text(saved_keys) : coin::credits_text(saved_values));
      else
        EXPECT_FALSE(std::filesystem::exists(dir.path() / c.file));
    }
  }
}

// An operator's own changes are kept: a PIN written into keycredit.dat in
// the clear, and whatever admin mode saves (which keeps its last good copy).
TEST_F(CoinFileFolder, TheOperatorsChangesAreTaken) {
  ASSERT_TRUE(coin::save_keycredit({"$y$j9T$abc", {65, 66, -1, 67, 130}}));
  EXPECT_EQ(dir.read("keycredit.dat.last-good"), dir.read("keycredit.dat"));
  dir.write("keycredit.dat", "Admin Pin\r\n4321\r\nKey mappings\r\n 65 \r\n 66 \r\n-1 \r\n 67 \r\n 130 \r\n");
  auto k = coin::load_keycredit();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->pin_line, "4321");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "keycredit.dat.damaged"));
  ASSERT_TRUE(coin::save_credits({"1", "2", "0.5", "", "Combo10"}));
  ASSERT_TRUE(coin::save_credits({"1", "2", "2.5", "", "Combo10"}));
  auto v = coin::load_credits();
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[2], "2.5");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "credits.dat.damaged"));
  // A value no coin may have is not saved at all.
  EXPECT_FALSE(coin::save_credits({"1", "20", "2.5", "", ""}));
  EXPECT_EQ((*coin::load_credits())[1], "2");
}

TEST_F(CoinFileFolder, CreditsRoundTripKeepsTypedValues) {
  EXPECT_FALSE(coin::load_credits());
  ASSERT_TRUE(coin::save_credits({"0.5", "1", "2.25", "abc", "8"}));
  EXPECT_EQ(dir.read("credits.dat"), "0.5\r\n1\r\n2.25\r\nabc\r\n8\r\n");
  auto v = coin::load_credits();
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[2], "2.25");
  EXPECT_EQ((*v)[3], "abc");
}

TEST(CoinFiles, CoinValueIsTheNumberAtTheStartExactly) {
  struct Case { const char* text; int64_t units; } cases[] = {
      {"0.5", 500000}, {"1", 1000000}, {" 3", 3000000}, {"8 credits", 8000000},
      {"1.25x", 1250000}, {".5", 500000}, {"0.3333333", 333333}, {"", 0},
      {"abc", 0}, {"Combo10", 0}, {"-2", 0}, {".", 0},
  };
  for (auto& c : cases) EXPECT_EQ(coin::coin_value_units(c.text), c.units) << c.text;
}

TEST(CoinFiles, CreditTextIsABlankAndDigits) {
  EXPECT_EQ(coin::credit_text(5), " 5");
  EXPECT_EQ(coin::credit_text(32767), " 32767");
}

}  // namespace
