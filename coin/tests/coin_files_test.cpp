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
      {"keycredit.dat", [] { return coin::write_keycredit({"$y$abc", {65, 66, -1, 67, 130}}); }},
      {"credits.dat", [] { return coin::write_credits({"1", "2", "0.5", "", ""}); }},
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
  ASSERT_EQ(::chmod((dir.path() / "coin_pending.dat").c_str(), 0666), 0);
  ASSERT_TRUE(coin::set_aside("\\coin_pending.dat"));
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

  for (const char* bad : {" 3 \r\n 0 \r\nxyz\r\n 1 \r\n 0 \r\n",                // not a series
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n",                     // no number
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n 0 \r\n 0 \r\n",     // batch 0
                          " 3 \r\n 0 \r\n0123456789abcdef\r\n 1 \r\n 4 \r\n"}) {  // more in flight than owed
    SCOPED_TRACE(bad);
    dir.write("coin_pending.dat", bad);
    EXPECT_EQ(coin::read_pending(&damaged), coin::Pending{});
    EXPECT_TRUE(damaged);
  }
  auto a = coin::new_series(), b = coin::new_series();
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}

TEST_F(CoinFileFolder, DamagedMeterFilesReadAsZero) {
  struct Case { const char* content; int64_t count; } cases[] = {
      {"", 0}, {"abc\r\n", 0}, {"-3\r\n", 0}, {" 42 \r\n", 42}, {"7\n", 7}, {"5x\r\n", 0},
  };
  for (auto& c : cases) {
    dir.write("meter 1.CUR", c.content);
    EXPECT_EQ(coin::read_meter(coin::current_meter_name(1)), c.count) << c.content;
  }
}

TEST_F(CoinFileFolder, KeycreditRoundTrip) {
  EXPECT_FALSE(coin::read_keycredit());
  coin::KeyCredit k;
  k.pin_line = "$y$abc";
  k.keys = {65, -1, 130, 0, 66};
  ASSERT_TRUE(coin::write_keycredit(k));
  EXPECT_EQ(dir.read("keycredit.dat"),
            "Admin Pin\r\n$y$abc\r\nKey mappings\r\n 65 \r\n-1 \r\n 130 \r\n 0 \r\n 66 \r\n");
  auto back = coin::read_keycredit();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pin_line, "$y$abc");
  EXPECT_EQ(back->keys, k.keys);
}

TEST_F(CoinFileFolder, KeycreditWithFewItemsOrBadCodesLeavesSlotsUnmapped) {
  dir.write("keycredit.dat", "Admin Pin\r\n 0042 \r\nKey mappings\r\n 200 \r\n-5\r\nx\r\n 7 \r\n");
  auto k = coin::read_keycredit();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->pin_line, "0042");  // leading zeros kept: a PIN is a text
  EXPECT_EQ(k->keys, (std::array<int, 5>{-1, -1, -1, 7, -1}));

  dir.write("keycredit.dat", "Admin Pin\r\n");
  k = coin::read_keycredit();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->pin_line, "");
  EXPECT_EQ(k->keys, (std::array<int, 5>{-1, -1, -1, -1, -1}));
}

TEST_F(CoinFileFolder, CreditsRoundTripKeepsTypedValues) {
  EXPECT_FALSE(coin::read_credits());
  ASSERT_TRUE(coin::write_credits({"0.5", "1", "2.25", "abc", "8"}));
  EXPECT_EQ(dir.read("credits.dat"), "0.5\r\n1\r\n2.25\r\nabc\r\n8\r\n");
  auto v = coin::read_credits();
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[2], "2.25");
  EXPECT_EQ((*v)[3], "abc");

  dir.write("credits.dat", "3\r\n");
  v = coin::read_credits();
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0], "3");
  EXPECT_FALSE((*v)[1]);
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
