// What an operator types on the options screen, and the files it saves:
// the lists take no typed text, the number boxes hold numbers (or are
// empty) or nothing is saved, a price cell reads back as it was written,
// and the files of PINs, money and commands are the owner's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/runtime/runtime.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using player::SettingsFile;
using player_testing::PlayerFixture;
using player_testing::default_settings;

player::Form1& started(PlayerFixture& f, const SettingsFile& d = default_settings()) { return f.start_with(d); }

// Key events as the keyboard sends them, to the field that takes them.
void type_into(ui::Control& c, const std::string& text) {
  QWidget* w = c.widget()->focusProxy() ? c.widget()->focusProxy() : c.widget();
  for (char ch : text) {
    QString t(QChar::fromLatin1(ch));
    int key = t.toUpper().at(0).unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

void clear_and_type(ui::TextBox& box, const std::string& text) {
  box.set_Text("");
  type_into(box, text);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < text.size();) {
    size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

mode_t mode_of(const fs::path& p) {
  struct stat s {};
  if (::stat(p.c_str(), &s) != 0) return 0;
  return s.st_mode & 07777;
}

// The umask for the length of a test.
struct Umask {
  explicit Umask(mode_t m) : old(::umask(m)) {}
  ~Umask() { ::umask(old); }
  mode_t old;
};

TEST(OptionLists, NoListOfTheOptionsPagesTakesTypedText) {
  PlayerFixture f;
  auto& w = started(f);
  struct Case {
    std::string name;
    ui::ComboBox* box;
  };
  std::vector<Case> cases = {{"Combo5", &w.Combo5},   {"Combo7", &w.Combo7},   {"Combo8", &w.Combo8},
                             {"Combo10", &w.Combo10}, {"Combo11", &w.Combo11}, {"Combo12", &w.Combo12},
                             {"Combo13", &w.Combo13}, {"Combo14", &w.Combo14}, {"Combo15", &w.Combo15},
                             {"Combo17", &w.Combo17}};
  ui::ControlArray<ui::ComboBox>* prices[] = {&w.Combo2, &w.Combo3, &w.Combo4};
  for (int k = 0; k < 3; ++k)
    for (int m = 0; m < 3; ++m)
      cases.push_back({"Combo" + std::to_string(k + 2) + "(" + std::to_string(m) + ")", &(*prices[k])[m]});
  // The key lists: a typed "CHR 38 - &zz" would save the action with no key.
  for (int i = 0; i < 35; ++i) cases.push_back({"Combo9(" + std::to_string(i) + ")", &w.Combo9[i]});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.box->ListCount(), 0);
    const int chosen = c.box->ListCount() > 1 ? 1 : 0;
    c.box->set_ListIndex(chosen);
    type_into(*c.box, "2x");
    // A key may choose another entry of the list, as in any list; it never
    // leaves a text of its own.
    EXPECT_EQ(c.box->Style(), ui::vbComboDropdownList);
    ASSERT_GE(c.box->ListIndex(), 0);
    EXPECT_EQ(c.box->Text(), c.box->List(c.box->ListIndex()));
  }
}

// The chooser's text names the skin the next start dresses the player in:
// a name that names no skin folder ("defualt", or two names run together)
// is refused at "Save Settings" and by "Load Skin", with nothing saved or
// loaded; a skin that is there is saved.
TEST(SkinChooser, ANameThatNamesNoSkinIsRefusedAndNothingIsSaved) {
  struct Case {
    const char* typed;
    bool refused;
  } cases[] = {{"defualt", true}, {"Blue_800x600Blue", true}, {"../Blue", true}, {"Blue", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PlayerFixture f;
    f.dir.write("skins/Blue/a.cov", "");
    SettingsFile d = default_settings();
    d.skins = {"Blue"};
    d.current_skin = "Blue";
    auto& w = started(f, d);
    w.Combo1[0].set_Text("");
    type_into(w.Combo1[0], c.typed);
    ASSERT_EQ(w.Combo1[0].Text(), c.typed);
    w.nxButtons_H3_Click(1);  // "Load Skin"
    w.nxButtons_H23_Click(0);  // "Save Settings"
    EXPECT_EQ(w.st.current_skin, "Blue");
    if (!c.refused) {
      EXPECT_TRUE(f.message_boxes().empty());
      SettingsFile back;
      ASSERT_EQ(player::parse_settings(f.dir.read("corvane.ini"), back), player::ParseResult::Ok);
      EXPECT_EQ(back.current_skin, std::optional<std::string>("Blue"));
      continue;
    }
    const std::string named = "\"Selected Skin:\" names no skin in the skins folder (\"" + std::string(c.typed) + "\")";
    EXPECT_EQ(f.message_boxes(), (std::vector<std::string>{named + ": no skin was loaded",
                                                          named + ": the settings were not saved"}));
    EXPECT_FALSE(fs::exists(f.dir.path() / "corvane.ini"));
    EXPECT_EQ(w.Combo1[0].Text(), c.typed) << "the box keeps what was typed, to be put right";
  }
}

TEST(PriceCells, APriceTypedWithALetterNeverMakesAPlayFree) {
  PlayerFixture f;
  auto& w = started(f);
  w.Combo3[0].set_ListIndex(1);  // Play Next audio: 2 credits
  type_into(w.Combo3[0], "2x");
  w.nxButtons_H23_Click(0);  // "Save Settings"
  EXPECT_EQ(lines_of(f.dir.read("cost.dat")).at(1), " 1 ");
  f.player.reset();
  auto& again = f.start();
  EXPECT_EQ(again.price_of(1, 0), 2);
}

// A cell is read back as it was written: a cell with no selection (-1)
// stays without one and costs nothing; a damaged file keeps the cells it
// does not reach as they were (after start-up: no selection).
TEST(PriceCells, TheCostFileReadsBackAsWrittenAndADamagedOneKeepsTheRest) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<int> read;  // the cells in file order after the start
    bool damaged;
  } cases[] = {
      {"whole",
       " 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n",
       {0, 1, 2, 3, 4, 5, 6, 7, 8},
       false},
      {"no prices",
       "-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n",
       {-1, -1, -1, -1, -1, -1, -1, -1, -1},
       false},
      {"no price after two",
       " 2 \r\n 3 \r\n-1 \r\n 4 \r\n",
       {2, 3, -1, 4, -1, -1, -1, -1, -1},
       true},
      {"below no price", "-2 \r\n 1 \r\n", {-1, 1, -1, -1, -1, -1, -1, -1, -1}, true},
      {"a letter", " 2 \r\n1x\r\n 4 \r\n", {2, -1, 4, -1, -1, -1, -1, -1, -1}, true},
      {"beyond the lists", " 9 \r\n 1 \r\n", {-1, 1, -1, -1, -1, -1, -1, -1, -1}, true},
      {"19 digits", "9999999999999999999\r\n", {-1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
      {"empty", "", {-1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.dir.write("cost.dat", c.content);
    auto& w = started(f);
    ui::ControlArray<ui::ComboBox>* kinds[] = {&w.Combo2, &w.Combo3, &w.Combo4};
    for (size_t line = 0; line < 9; ++line) {
      const int media = int(line / 3), kind = int(line % 3);
      EXPECT_EQ((*kinds[kind])[media].ListIndex(), c.read[line]) << "line " << line + 1;
      EXPECT_EQ(w.price_of(kind, media), c.read[line] + 1) << "line " << line + 1;
    }
    auto log = f.log_texts();
    // One line naming the lines not taken; each line that reads is the owner's.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                              return l.rfind("cost.dat: line", 0) == 0 &&
                                     (l.find(" not read, so their values come from the prices as they were") !=
                                          std::string::npos ||
                                      l.find(" not read, so its value comes from the prices as they were") !=
                                          std::string::npos);
                            }),
              c.damaged ? 1 : 0)
        << testing::PrintToString(log);
  }
}

// Prices the operator never set do not change by themselves: with no
// cost.dat, "Save Settings" writes nine empty cells, and they stay empty.
TEST(PriceCells, CellsNeverSetStayEmptyAcrossASaveAndAStart) {
  PlayerFixture f;
  auto& w = started(f);
  w.Combo3[1].set_ListIndex(4);  // Play Next video: 5 credits
  w.nxButtons_H23_Click(0);      // "Save Settings"
  EXPECT_EQ(f.dir.read("cost.dat"), "-1 \r\n-1 \r\n-1 \r\n-1 \r\n 4 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
  f.player.reset();
  auto& again = f.start();
  for (int kind = 0; kind < 3; ++kind)
    for (int media = 0; media < 3; ++media)
      EXPECT_EQ(again.price_of(kind, media), kind == 1 && media == 1 ? 5 : 0) << kind << " " << media;
  again.nxButtons_H23_Click(0);
  EXPECT_EQ(f.dir.read("cost.dat"), "-1 \r\n-1 \r\n-1 \r\n-1 \r\n 4 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
}

// A box is named by the caption beside it on its page; every box that
// holds text that is not a number is named, and nothing is saved. A number
// with a sign or a fraction is saved, as the timer reads the number a box
// starts with; an empty box is saved too: it has a meaning of its own.
TEST(NumberBoxes, ATimeOrCountThatIsNotANumberIsRefusedByItsCaptionAndAnyNumberOrAnEmptyOneIsSaved) {
  const char* idle = "Time to wait before switching....";
  const char* wait = "Wait Time Between Tracks:";
  const char* delay = "Attract Delay (seconds):";
  const char* steps = "Attract Steps:";
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;  // caption, text
    std::vector<const char*> refused;
  } cases[] = {
      {{{idle, "50000hpn"}}, {idle}},
      {{{idle, "-5"}}, {}},
      {{{idle, "2.5"}}, {}},
      {{{idle, "+7"}}, {}},
      {{{idle, ""}}, {}},
      {{{idle, "40000"}}, {}},
      {{{wait, "3s"}}, {wait}},
      {{{wait, "1."}}, {}},
      {{{wait, "-.5"}}, {}},
      {{{wait, "2.5"}}, {}},
      {{{wait, ""}}, {}},
      {{{delay, "5O"}}, {delay}},
      {{{delay, "12345678901"}}, {delay}},
      {{{delay, "-1.5"}}, {}},
      {{{delay, "60"}}, {}},
      {{{steps, "33%"}}, {steps}},
      {{{steps, "1.2.3"}}, {steps}},
      {{{steps, "-"}}, {steps}},
      {{{steps, "2.5"}}, {}},
      {{{steps, "-3"}}, {}},
      {{{steps, ""}}, {}},
      {{{idle, "x"}, {wait, "y"}, {steps, "z"}}, {idle, wait, steps}},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (auto [caption, text] : c.typed) trace += std::string(caption) + " \"" + text + "\"; ";
    SCOPED_TRACE(trace);
    PlayerFixture f;
    auto& w = started(f);
    std::map<std::string, std::pair<ui::Label*, ui::TextBox*>> boxes = {
        {idle, {&w.lblText8, &w.Text8[0]}},
        {wait, {&w.lblText16, &w.Text16}},
        {delay, {&w.lblText14[0], &w.Text14[0]}},
        {steps, {&w.lblText14[1], &w.Text14[1]}}};
    for (auto [caption, text] : c.typed) {
      auto [label, box] = boxes.at(caption);
      ASSERT_EQ(label->Caption(), caption);
      // Beside its box, on the same page, just above it.
      ASSERT_EQ(label->container(), box->container());
      EXPECT_NEAR(label->Left(), box->Left(), 1);
      EXPECT_LE(label->Top() + label->Height(), box->Top() + 1);
      clear_and_type(*box, text);
    }
    w.nxButtons_H23_Click(0);  // "Save Settings"
    const char* files[] = {"corvane.ini", "permissions.ini", "cost.dat", "terminal.ini"};
    if (!c.refused.empty()) {
      std::string names;
      for (size_t i = 0; i < c.refused.size(); ++i)
        names += (i == 0 ? "" : i + 1 == c.refused.size() ? " and " : ", ") + std::string("\"") + c.refused[i] + "\"";
      EXPECT_EQ(f.message_boxes(), std::vector<std::string>{"Only use numbers in " + names + ": the settings were not saved"});
      for (const char* name : files) EXPECT_FALSE(fs::exists(f.dir.path() / name)) << name;
      for (auto [caption, text] : c.typed)
        EXPECT_EQ(boxes.at(caption).second->Text(), text) << "the box keeps what was typed, to be put right";
      continue;
    }
    EXPECT_TRUE(f.message_boxes().empty());
    for (const char* name : files) EXPECT_TRUE(fs::exists(f.dir.path() / name)) << name;
    SettingsFile back;
    ASSERT_EQ(player::parse_settings(f.dir.read("corvane.ini"), back), player::ParseResult::Ok);
    EXPECT_TRUE(back.rejected.empty());
    // Saved as the box holds it; the wait as the number its text starts with.
    for (auto [caption, text] : c.typed) {
      if (caption == idle) {
        EXPECT_EQ(back.text8_0, text);
      } else if (caption == delay) {
        EXPECT_EQ(back.text14_0, text);
      } else if (caption == steps) {
        EXPECT_EQ(back.text14_1, text);
      } else {
        EXPECT_EQ(back.text16, platform::val(text));
      }
    }
  }
}

// Under a umask that leaves new files open, and over files that an earlier
// writer left open.
TEST(OwnerOnlyFiles, PinsMoneyAndCommandsAreTheOwnersAloneWheneverThePlayerWritesThem) {
  Umask open_umask(0);
  PlayerFixture f;
  SettingsFile ini = default_settings();
  ini.admin_pin = "1234";  // typed in the clear, as an operator would
  ini.delegate_pin = "5678";
  ini.text11 = "/usr/local/bin/night-shift";
  ini.check13 = 1;  // "Prompt for pin"
  const std::string ini_text = player::write_settings(ini);
  f.dir.write("corvane.ini", ini_text);
  f.dir.write("cost.dat", " 0 \r\n 1 \r\n 2 \r\n 1 \r\n 2 \r\n 3 \r\n 1 \r\n 2 \r\n 3 \r\n");
  f.dir.write("permissions.ini", " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  f.dir.write("password.txt", "");
  // Open to others they would be refused: left readable by all.
  for (const char* name : {"corvane.ini", "cost.dat", "permissions.ini"}) ::chmod((f.dir.path() / name).c_str(), 0644);
  ::chmod((f.dir.path() / "password.txt").c_str(), 0666);

  auto& w = started(f);
  {
    SCOPED_TRACE("the first start that reads a PIN in the clear");
    const auto before = lines_of(ini_text), after = lines_of(f.dir.read("corvane.ini"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      if (i + 1 == 121 || i + 1 == 123) {
        EXPECT_EQ(after[i].rfind("$y$", 0), 0u) << "line " << i + 1;
      } else {
        EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
      }
    }
    EXPECT_EQ(mode_of(f.dir.path() / "corvane.ini"), 0600u);
    EXPECT_TRUE(f.player->state.admin_pin.matches("1234"));
    EXPECT_TRUE(f.player->state.delegate_pin.matches("5678"));
  }

  w.nxButtons_H1_Click(4);  // "Options": the PIN pad
  for (int digit : {9, 9}) w.nxButtons_H8_Click(digit);
  w.nxButtons_H8_Click(0);
  EXPECT_EQ(mode_of(f.dir.path() / "password.txt"), 0600u);
  fs::remove(f.dir.path() / "password.txt");
  w.nxButtons_H1_Click(4);
  for (int digit : {1, 2, 3, 4}) w.nxButtons_H8_Click(digit);
  w.nxButtons_H8_Click(0);
  EXPECT_EQ(mode_of(f.dir.path() / "password.txt"), 0600u) << "made new";
  EXPECT_EQ(lines_of(f.dir.read("password.txt")).size(), 1u);

  ::chmod((f.dir.path() / "corvane.ini").c_str(), 0644);
  w.nxButtons_H23_Click(0);  // "Save Settings"
  // terminal.ini says where paid requests go.
  for (const char* name : {"corvane.ini", "cost.dat", "permissions.ini", "terminal.ini"})
    EXPECT_EQ(mode_of(f.dir.path() / name), 0600u) << name;
  // A file of none of these is still written by no one else, whatever the umask.
  EXPECT_EQ(mode_of(f.dir.path() / "betabrite.ini"), 0644u);
}

}  // namespace
