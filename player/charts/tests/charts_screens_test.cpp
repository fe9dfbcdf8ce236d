// The history, Top 20 and decades screens on a generated program folder:
// what each row shows, how the pages move, and what a click opens or plays.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <set>

#include "platform/runtime/runtime.h"
#include "platform/runtime/clock.h"
#include "player/charts/chart_files.h"
#include "player/tests/mouse.h"
#include "player/label_fit.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"

namespace {

using namespace player_testing;
using namespace player;
namespace fs = std::filesystem;

// A small JPEG of one colour.
void write_jpeg(const fs::path& p, Qt::GlobalColor colour) {
  // The parent folders are made here, so a test can put a cover into an album folder that does not
  // exist yet.
  fs::create_directories(p.parent_path());
  // JPEG is lossy, so the tests look at the middle pixel (8, 8) and ask for a channel above 200
  // rather than an exact colour.
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(colour);
  ASSERT_TRUE(img.save(QString::fromStdString(p.string()), "JPG"));
}

// Shared ground for the screen tests: a form on a temporary program folder with a skin and cover
// options of known state. Tests write their data files first and then open the screen, since the
// rows are filled when it is drawn.
class Charts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The only picture this skin has is green, so a green cover in a row means that no cover was
    // found for its folder.
    write_jpeg(fx_.dir.path() / "skins/Plain/images/ImageNotFound.jpg", Qt::green);
    fx_.make();
    st().current_skin = "Plain";
    for (int i = 0; i < 11; ++i) f().Check26[i].set_Value(0);
    f().Check4.set_Value(0);
    f().Check5.set_Value(0);
    f().Text1.set_Text("Cover.jpg");
  }
  Form1& f() { return fx_.form(); }
  PlayerState& st() { return f().st; }
  std::string path(const std::string& rel) const { return (fx_.dir.path() / rel).string(); }
  // Returns the indexes of all visible screens, so comparing with a set of one also proves that
  // the other screens are hidden.
  std::set<int> shown() {
    std::set<int> s;
    for (int i = 0; i < 16; ++i)
      if (f().Picture1[i].Visible()) s.insert(i);
    return s;
  }
  // History records k = 1..n: "Artist k", "Title k", a file of its own folder.
  void write_history(int n, const std::string& name = "User_history.dat", size_t extra_bytes = 0) {
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
      std::string s = std::to_string(k);
      // The time is "10:0" followed by the record number, so record 20 reads "10:020 PM". It is no
      // real time, but it tells the records apart.
      bytes += encode_history({"Artist " + s, "Title " + s, "Album " + s, path("music/" + s + "/t.mp3"),
                               "1/" + s + "/2024", "10:0" + s + " PM"});
    }
    // Trailing blanks that do not fill a record stand for a file whose last record is cut short.
    bytes += std::string(extra_bytes, ' ');
    fx_.dir.write(name, bytes);
  }
  // The record numbers the history rows show, by the title's number; 0 for an empty row.
  std::vector<int> history_rows() {
    std::vector<int> out;
    for (int r = 0; r < 9; ++r) {
      const std::string t = f().Label34[r].Caption();
      // The 13 characters of "Track: Title " are cut off and the rest read as a number: "Track:
      // Title 20" gives 20.
      out.push_back(t.empty() ? 0
                              : platform::fix_to<int>(
                                    platform::val(t.substr(std::string("Track: Title ").size()))));
    }
    return out;
  }
  std::vector<std::string> history_numbers() {
    std::vector<std::string> out;
    // Kept as text, because the captions carry the leading blank that platform::str gives a
    // number, as in " 0".
    for (int r = 0; r < 9; ++r) out.push_back(f().Label22[r].Caption());
    return out;
  }
  PlayerFixture fx_;
};

// ---------------------------------------------------------------- history

// A skin that gives the play time and date narrow labels at the row's
// right end: the texts take the room beside them, left of the row's end and
// right of the artist, track and album texts.
TEST_F(Charts, APlayTimeOrDateWiderThanItsLabelIsShownWhole) {
  write_history(1);
  auto& row = f().Picture15[0];
  const float right = row.ScaleWidth();
  // The labels are made 600 units wide, starting 900 units before the row's end. This must come
  // before the screen is opened, because history_show2 is what lays the row out again.
  for (auto* l : {&f().Label3[0], &f().Label35[0]}) l->Move(right - 60 * 15, l->Top(), 40 * 15);
  f().nxButtons_H1_Click(0);
  float left_texts_end = 0;
  // The end of the left texts is measured from the captions as drawn, not from the label widths,
  // which may reach further than the text.
  for (auto* l : {&f().Label33[0], &f().Label34[0], &f().Label37[0]})
    left_texts_end = std::max(left_texts_end, l->Left() + player::caption_width(row, *l));
  for (auto* l : {&f().Label3[0], &f().Label35[0]}) {
    SCOPED_TRACE(l->Caption());
    EXPECT_GE(l->Width(), player::caption_width(row, *l));
    EXPECT_LE(l->Left() + l->Width(), right);
    EXPECT_GE(l->Left(), left_texts_end);
  }
}

// The first row goes from record 20 to 11 to 2. One more page back would pass record 1, so the top
// becomes 0, which history_show2 turns into the newest record, 20.
TEST_F(Charts, HistoryOfTwentyPagesOlderAndBackToTheNewest) {
  write_history(20);
  f().nxButtons_H1_Click(0);
  EXPECT_EQ(shown(), std::set<int>{history_screen});
  EXPECT_EQ(history_rows(), (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12}));
  // The number counts back from the newest play, not from the start of the file: row r shows 20 -
  // top + r. With the top at 11, row 8 shows 20 - 11 + 8 = 17.
  EXPECT_EQ(history_numbers(), (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}));
  EXPECT_EQ(f().Label38.Caption(), "Total Song(s) in History  20");
  EXPECT_EQ(f().Label33[0].Caption(), "Artist: Artist 20");
  EXPECT_EQ(f().Label37[0].Caption(), "Album: Album 20");
  EXPECT_EQ(f().Label3[0].Caption(), "Played At: 10:020 PM");
  EXPECT_EQ(f().Label35[0].Caption(), "Played on: 1/20/2024");

  f().nxButtons_H17_Click(2);
  EXPECT_EQ(history_rows(), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(history_numbers()[0], " 9");
  EXPECT_EQ(history_numbers()[8], " 17");
  f().nxButtons_H17_Click(2);
  EXPECT_EQ(history_rows(), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Rows past the oldest record must lose both caption and picture, or they would keep those of
  // the page before.
  EXPECT_EQ(history_numbers()[2], "");
  EXPECT_TRUE(f().Image6[2].Picture().isNull());
  f().nxButtons_H17_Click(2);
  EXPECT_EQ(history_rows()[0], 20);
}

TEST_F(Charts, HistoryStepsAndTheNewestPageBounds) {
  write_history(17);
  f().nxButtons_H1_Click(0);
  f().nxButtons_H17_Click(2);
  // The top is 17 - 9 = 8, so the ninth row asks for record 0, which read_history refuses.
  EXPECT_EQ(history_rows(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  struct Step {
    int button;
    // The steps build on each other from 8: 9, 8, 7, 16, then 25 is past the end and becomes 17,
    // as does 18, and the last page back gives 8. Moving one step changes those after it.
    int first_row;
  } steps[] = {{1, 9}, {0, 8}, {0, 7}, {3, 16}, {3, 17}, {1, 17}, {2, 8}};
  for (auto s : steps) {
    f().nxButtons_H17_Click(s.button);
    EXPECT_EQ(history_rows()[0], s.first_row) << "button " << s.button;
  }
  // From the page whose first row is record 1, one older is the newest.
  st().history_top_record = 1;
  // Here 1 - 1 gives 0, the value that history_show2 reads as "start at the newest".
  f().nxButtons_H17_Click(0);
  EXPECT_EQ(history_rows()[0], 17);
  st().idle_seconds = 9;
  f().nxButtons_H17_Click(1);
  EXPECT_EQ(st().idle_seconds, 0);
}

TEST_F(Charts, HistoryWithoutWholeRecordsIsEmpty) {
  struct Case {
    const char* name;
    int records;
    size_t extra;
  } cases[] = {{"no file", -1, 0}, {"one byte short of a record", 0, 1069}, {"a part record after two", 2, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file of the case before, so that the case without a file really has none.
    std::filesystem::remove(fx_.dir.path() / "User_history.dat");
    if (c.records >= 0) write_history(c.records, "User_history.dat", c.extra);
    f().nxButtons_H1_Click(0);
    const int n = std::max(c.records, 0);
    EXPECT_EQ(f().Label38.Caption(), "Total Song(s) in History  " + std::to_string(n));
    // Record k is titled with its own number, so the first row shows n itself: 2 for two whole
    // records, 0 for none.
    EXPECT_EQ(history_rows()[0], n);
    EXPECT_EQ(history_rows()[n == 0 ? 0 : n], 0);
    // A row that shows no entry opens nothing.
    f().history_row_Click(n);
    f().Image6_Click(n);
    // Row n is the first empty one. With two records it asks for record 2 - 2 = 0, which
    // history_play and history_open_album both turn down before any screen changes.
    EXPECT_EQ(shown(), std::set<int>{history_screen});
  }
}

TEST_F(Charts, HistoryKeyKeepsThePageTheMenuStartsAtTheNewest) {
  write_history(20);
  f().nxButtons_H1_Click(0);
  f().nxButtons_H17_Click(2);
  f().nxButtons_H18_Click(0);
  EXPECT_EQ(shown(), std::set<int>{album_screen});
  // What the History key does: draw without touching the first record.
  f().history_show2();
  // The top was left at 11 by the page step, and leaving the screen did not reset it; only the
  // menu button below starts again at 20.
  EXPECT_EQ(history_rows()[0], 11);
  f().nxButtons_H1_Click(0);
  EXPECT_EQ(history_rows()[0], 20);
}

TEST_F(Charts, HistoryRowOpensThePlayOptionsAndComesBack) {
  write_history(20);
  // Row 4 of the first page is record 20 - 4 = 16, so this is the one file that the click needs.
  fx_.dir.write("music/16/t.mp3", "ID3");
  f().nxButtons_H1_Click(0);
  click(f().Label34[4]);
  EXPECT_EQ(st().play_options_path, path("music/16/t.mp3"));
  EXPECT_EQ(shown(), std::set<int>{play_options_screen});
  EXPECT_EQ(st().return_screen, history_screen);
  f().nxButtons_H14_Click(3);  // the play options' cancel
  // The cancel goes to st.return_screen, which history_play set before it opened the play options.
  EXPECT_EQ(shown(), std::set<int>{history_screen});
}

TEST_F(Charts, HistoryCoverOpensTheAlbumAndFollowsTheCoverOptions) {
  write_history(2);
  // The two pictures are written in the reverse of their name order, so taking the first one
  // created would give red and fail.
  write_jpeg(fx_.dir.path() / "music/2/b.jpg", Qt::red);
  write_jpeg(fx_.dir.path() / "music/2/A.JPG", Qt::blue);
  fx_.dir.write("music/2/t.mp3", "ID3");
  f().nxButtons_H1_Click(0);
  // Both options off and no "Cover.jpg": the skin's not-found picture.
  EXPECT_GT(QColor(f().Image6[0].Picture().pixel(8, 8)).green(), 200);
  // The cover is chosen while the row is drawn, so the new option shows only after the next
  // history_show2.
  f().Check5.set_Value(1);
  f().history_show2();
  EXPECT_GT(QColor(f().Image6[0].Picture().pixel(8, 8)).blue(), 200) << "A.JPG comes before b.jpg";
  f().Image6_Click(0);
  EXPECT_EQ(shown(), std::set<int>{tracklist_screen});
  // st.track_folder has no slash at its end, while the expected path has one.
  EXPECT_EQ(st().track_folder + "/", path("music/2/"));
}

TEST_F(Charts, RandomPlaysNeverShowInTheHistory) {
  // The records have the same layout as the patrons' plays and differ only in the file name, so
  // the total of 0 shows that this file is not read.
  write_history(3, "Random_history.dat");
  f().nxButtons_H1_Click(0);
  EXPECT_EQ(f().Label38.Caption(), "Total Song(s) in History  0");
  EXPECT_EQ(history_rows()[0], 0);
}

// ---------------------------------------------------------------- Top 20

class Top20 : public Charts {
 protected:
  // A chart of n entries, entry k played n - k + 1 times.
  void chart(int n) {
    // Fills the very list that Top20_show3 reads, in falling order of plays, so no history file or
    // sorting is involved.
    auto& lv = fx_.player->form2.ListView1;
    lv.ListItems_Clear();
    for (int k = 1; k <= n; ++k) {
      auto& item = lv.ListItems_Add(path("music/" + std::to_string(k) + "/t.mp3"));
      item.set_SubItems(1, "Artist " + std::to_string(k));
      item.set_SubItems(2, "Title " + std::to_string(k));
      item.set_SubItems(3, "Album");
      // The count goes through play_count_text, as the screen prints the stored text unchanged: 9
      // plays are stored as "09".
      item.set_SubItems(4, play_count_text(n - k + 1));
    }
  }
  // The positions the rows show; 0 for a hidden row.
  std::vector<int> ranks() {
    std::vector<int> out;
    for (int i = 0; i < 10; ++i)
      out.push_back(f().Label43[i].Visible()
                        ? platform::fix_to<int>(platform::val(f().Label43[i].Caption()))
                        : 0);
    return out;
  }
};

TEST_F(Top20, PagesTenAtATimeThroughTheWholeChart) {
  struct Case {
    int entries;
    std::vector<int> firsts_on_next;  // first rank after each "next" press
    int hidden_on_last;
  } cases[] = {{23, {11, 21, 21}, 7}, {20, {11, 11}, 0}, {17, {11, 11}, 3}, {10, {1}, 0}, {0, {0}, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    chart(c.entries);
    f().nxButtons_H1_Click(1);
    EXPECT_EQ(ranks()[0], c.entries ? 1 : 0);
    for (int first : c.firsts_on_next) {
      f().nxButtons_H7_Click(0);
      EXPECT_EQ(ranks()[0], first);
    }
    int hidden = 0;
    for (int r : ranks()) hidden += r == 0;
    EXPECT_EQ(hidden, c.hidden_on_last);
    // Two presses are enough to get from 21 back to 1; the third shows that the first page holds.
    for (int i = 0; i < 3; ++i) f().nxButtons_H7_Click(1);
    EXPECT_EQ(ranks()[0], c.entries ? 1 : 0);
  }
}

TEST_F(Top20, RowsShowRankCountAndTexts) {
  chart(12);
  f().nxButtons_H1_Click(1);
  EXPECT_EQ(f().Label43[0].Caption(), " 1");
  EXPECT_EQ(f().Label40[0].Caption(), "Artist 1");
  EXPECT_EQ(f().Label41[0].Caption(), "Title 1");
  EXPECT_EQ(f().Label42[0].Caption(), "Played 12 Time(s)");
  // Row 3 is entry 4 of 12, which was given 12 - 4 + 1 = 9 plays.
  EXPECT_EQ(f().Label42[3].Caption(), "Played 09 Time(s)");
  EXPECT_FALSE(f().Image7[0].Picture().isNull()) << "the not-found picture";
  // An entry with an empty path is hidden.
  fx_.player->form2.ListView1.ListItems(2).set_Text("");
  f().Top20_show3();
  // The hidden entry leaves a gap: the rows below keep their positions and do not move up.
  EXPECT_FALSE(f().Label40[1].Visible());
  EXPECT_TRUE(f().Label40[2].Visible());
}

TEST_F(Top20, OrdersByPlayCountFromTheHistory) {
  // Nine plays of a, eleven of b, a hundred of c, in mixed order.
  std::string bytes;
  auto play = [&](const char* name) {
    bytes += encode_history({std::string("Artist ") + name, std::string("Title ") + name, "Album",
                             path(std::string("music/") + name + "/t.mp3"), "1/1/2024", "10:00 PM"});
  };
  for (int i = 0; i < 100; ++i) {
    // The three files take turns until a stops after 9 plays and b after 11, so neither the order
    // in the file nor the last play gives the expected ranking.
    if (i < 9) play("a");
    if (i < 11) play("b");
    play("c");
  }
  fx_.dir.write("User_history.dat", bytes);
  // The file was written after the fixture had made the form, so the counts have to be loaded by
  // hand before the screen is opened.
  fx_.player->history.load_user_history();
  f().nxButtons_H1_Click(1);
  EXPECT_EQ(ranks(), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f().Label41[0].Caption(), "Title c");
  // Counts of two and three digits stand in the same chart: 100 must rank above 11, and 11 above
  // "09".
  EXPECT_EQ(f().Label42[0].Caption(), "Played 100 Time(s)");
  EXPECT_EQ(f().Label41[1].Caption(), "Title b");
  EXPECT_EQ(f().Label42[2].Caption(), "Played 09 Time(s)");
}

TEST_F(Top20, ARowOpensThePlayOptionsAndStaysHighlighted) {
  chart(23);
  // Page two starts at 11, so its row 2 is entry 13. Its file must exist, or the click would only
  // highlight the row.
  fx_.dir.write("music/13/t.mp3", "ID3");
  fx_.dir.write("music/1/t.mp3", "ID3");
  f().nxButtons_H1_Click(1);
  f().nxButtons_H7_Click(0);
  click(f().Label41[2]);
  EXPECT_EQ(st().top20_selected_path, path("music/13/t.mp3"));
  EXPECT_EQ(st().play_options_path, path("music/13/t.mp3"));
  EXPECT_EQ(st().return_screen, top20_screen);
  f().nxButtons_H14_Click(3);
  EXPECT_EQ(shown(), std::set<int>{top20_screen});
  // Returning from the play options does not redraw the page, which is why the highlight is still
  // there; the page change below redraws it and clears the highlight.
  EXPECT_EQ(f().Label41[2].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(f().Label40[1].BackStyle(), ui::vbTransparent);
  f().nxButtons_H7_Click(1);
  EXPECT_EQ(f().Label41[2].BackStyle(), ui::vbTransparent);

  // A file that is gone only highlights; its cover still opens its folder.
  st().play_options_path.clear();
  // Row 4 of page one is entry 5, for which no file was written.
  click(f().Label40[4]);
  EXPECT_EQ(st().play_options_path, "");
  EXPECT_EQ(f().Label40[4].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(shown(), std::set<int>{top20_screen});
  // The rank is no button: nothing opens and no box is shown.
  click(f().Label43[4]);
  EXPECT_TRUE(fx_.message_boxes().empty());
  f().Image7_Click(0);
  EXPECT_EQ(shown(), std::set<int>{tracklist_screen});
  EXPECT_EQ(st().track_folder + "/", path("music/1/"));
}

TEST_F(Top20, ActionButtonsQueueTheSelectedEntry) {
  chart(3);
  fx_.dir.write("music/2/t.mp3", "ID3");
  f().nxButtons_H1_Click(1);
  // Selecting the row stores its path, without which nxButtons_H28_Click returns at once.
  f().top20_row_Click(1);
  f().nxButtons_H28_Click(0);
  ASSERT_EQ(f().List1.ListCount(), 1);
  EXPECT_EQ(f().List1.List(0), path("music/2/t.mp3"));
  f().nxButtons_H28_Click(2);
  // Play now goes to the recorded plays and leaves the flag at 0; a flag left at 1 would affect
  // the next request.
  EXPECT_EQ(fx_.rec.played, std::vector<std::string>{path("music/2/t.mp3")});
  EXPECT_EQ(st().play_now_flag, 0);
  for (int b = 0; b < 3; ++b) EXPECT_FALSE(f().nxButtons_H28[b].Visible());
}

// A play re-sorts the chart under a page already drawn: the rows still
// request and open what they show until the page is drawn again.
TEST_F(Top20, RowsKeepTheirTracksUntilThePageIsDrawnAgain) {
  chart(3);
  for (int k = 1; k <= 3; ++k) fx_.dir.write("music/" + std::to_string(k) + "/t.mp3", "ID3");
  f().nxButtons_H1_Click(1);
  ASSERT_EQ(f().Label41[0].Caption(), "Title 1");
  // Entry 3 starts with one play and entry 1 with three, so five more plays take it to six and to
  // the top of the chart.
  for (int i = 0; i < 5; ++i) fx_.player->history.bump_play_count(path("music/3/t.mp3"));
  ASSERT_EQ(fx_.player->form2.ListView1.ListItems(1).Text(), path("music/3/t.mp3")) << "the chart moved";
  click(f().Label41[0]);
  // The click follows the path stored when the page was drawn, so the song the patron sees is the
  // one offered, although position 1 now holds another.
  EXPECT_EQ(st().play_options_path, path("music/1/t.mp3"));
  f().nxButtons_H14_Click(4);
  f().Image7_Click(1);
  EXPECT_EQ(st().track_folder + "/", path("music/2/"));
  // Opening the screen again draws it from the re-sorted chart, and the stored paths change
  // together with the captions.
  f().nxButtons_H1_Click(1);
  EXPECT_EQ(f().Label41[0].Caption(), "Title 3");
  click(f().Label41[0]);
  EXPECT_EQ(st().play_options_path, path("music/3/t.mp3"));
}

// ---------------------------------------------------------------- decades

class Decades : public Charts {
 protected:
  // Runs after the common set-up, which switches all of Check26 off, so the two boxes needed here
  // are switched on again at the end.
  void SetUp() override {
    Charts::SetUp();
    // The shipped month of March 1985 and a library holding five of its songs.
    std::ifstream in(std::string(SHIPPED_CHARTS) + "/1985/03.txt", std::ios::binary);
    fx_.dir.write("history/1985/03.txt", std::string(std::istreambuf_iterator<char>(in), {}));
    std::vector<records::TrackRecord> tracks = {
        {path("music/echo/01.mp3"), "Echo Parade", "Shine On Tonight", "Neon Avenue", 0, "2020-01-01"},
        {path("music/echo/02.mp3"), "Echo Parade", "Summer Arcade", "Neon Avenue", 0, "2020-01-01"},
        {path("music/dune/02.mp3"), "Dune Harvest", "County Fair", "Golden Acre", 0, "2020-01-01"},
        {path("music/dune/01.mp3"), "DUNE HARVEST", "tractor song", "Golden Acre", 0, "2020-01-01"},
        {path("music/echo/04.mp3"), "Echo Parade", "Mirror Ball", "Neon Avenue", 0, "2020-01-01"},
        {path("music/iron/02.mp3"), "Iron Meadow", "Encore (Live)", "Live", 0, "2020-01-01"},
    };
    // The library paths are absolute, while the folder helper is given names relative to the
    // program folder.
    for (const auto& t : tracks) fx_.dir.write(fs::relative(t.path, fx_.dir.path()).string(), "ID3");
    std::string bytes;
    for (const auto& t : tracks) bytes += records::encode_track(t);
    fx_.dir.write("Records.rec", bytes);
    // Only this album gets a cover of its own; the others have none.
    write_jpeg(fx_.dir.path() / "music/echo/Cover.jpg", Qt::red);
    f().Check26[0].set_Value(1);
    f().Check26[2].set_Value(1);
    st().chart_year = 1985;
    // February, so that picking March is seen to change the month.
    st().chart_month = 2;
  }
  // The month buttons count from 0, so button 2 is month 3.
  void pick_march() { f().nxButtons_H29_Click(2); }
};

TEST_F(Decades, AMonthPickLoadsItsChartAndMatchesTheLibrary) {
  st().idle_seconds = 7;
  f().Label8_Click(0);
  EXPECT_TRUE(f().Picture6[0].Visible());
  pick_march();
  EXPECT_FALSE(f().Picture6[0].Visible());
  EXPECT_EQ(f().Label8[0].Caption(), "MARCH");
  EXPECT_EQ(st().idle_seconds, 7) << "a month pick keeps the idle count";
  EXPECT_EQ(st().chart_month, 3);
  EXPECT_TRUE(f().Picture1[decades_screen].Visible());
  EXPECT_FALSE(f().Picture2[0].Visible());
  EXPECT_EQ(f().Label9[0].Caption(), "( 1) Echo Parade");
  EXPECT_EQ(f().Label30[0].Caption(), "Shine On Tonight");
  // The rank is the number with its leading blank inside the brackets, which gives "( 10)" with no
  // padding to a common width.
  EXPECT_EQ(f().Label9[9].Caption(), "( 10) Echo Parade");
  // Found: 1, 2, 4 (lower case in the chart), 5 (a longer title), 8 (padded
  // in the chart, upper case in the library), 10.
  const std::vector<std::string> expect = {path("music/echo/01.mp3"), path("music/dune/02.mp3"), "",
                                           path("music/echo/02.mp3"), path("music/iron/02.mp3"), "", "",
                                           path("music/dune/01.mp3"), "", path("music/echo/04.mp3")};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(st().chart_paths[i], expect[i]);
    // A song the library lacks loses both of its buttons, but its row and picture stay, since the
    // chart is shown in full either way.
    EXPECT_EQ(f().nxButtons_H30[i].Visible(), !expect[i].empty());
    EXPECT_EQ(f().nxButtons_H39[i].Visible(), !expect[i].empty());
    EXPECT_TRUE(f().Image16[i].Visible());
  }
  EXPECT_GT(QColor(f().Image16[0].Picture().pixel(8, 8)).red(), 200) << "the song folder's Cover.jpg";
}

TEST_F(Decades, APrecomputedChartWinsAndIsUsedAsItStands) {
  std::string pre;
  // No library record has the path "/elsewhere/s.mp3", so seeing it in a row shows that no
  // matching took place. Entry 3 has an empty path and must end up without buttons.
  for (int i = 1; i <= 10; ++i)
    pre += "\"Smith & Jones\",\"Pre " + std::to_string(i) + "\",x.gif," + (i == 3 ? "" : "/elsewhere/s.mp3") + "\r\n";
  fx_.dir.write("history/1985/03.PRE", pre);
  pick_march();
  // The ampersand is doubled in the caption because a label takes a single one as a shortcut mark.
  EXPECT_EQ(f().Label9[0].Caption(), "( 1) Smith && Jones");
  EXPECT_EQ(f().Label30[1].Caption(), "Pre 2");
  EXPECT_EQ(st().chart_paths[0], "/elsewhere/s.mp3");
  EXPECT_TRUE(f().nxButtons_H30[0].Visible());
  EXPECT_FALSE(f().nxButtons_H30[2].Visible());
  // A damaged precomputed file leaves the plain chart to be matched.
  fx_.dir.write("history/1985/03.PRE", "\"only\",\"one\",x.gif,/a.mp3\r\n");
  // One entry is not the ten that a chart needs, so the file is passed over and the rows come from
  // 03.txt and the library.
  pick_march();
  EXPECT_EQ(f().Label30[1].Caption(), "County Fair");
  EXPECT_EQ(st().chart_paths[0], path("music/echo/01.mp3"));
}

TEST_F(Decades, AMissingOrDamagedChartReadsNotFound) {
  // The empty string stands for no file at all; the other text is a chart of one entry, too short
  // to count.
  for (const char* damage : {"", "\"Echo Parade\",\"Shine On Tonight\",1.gif\r\n"}) {
    f().nxButtons_H1_Click(5);
    // March is loaded first, so the rows hold real songs and paths that the failed load of April
    // must replace.
    pick_march();
    // Only March is shipped into this folder, but an earlier round may have left a file for April.
    fs::remove(fx_.dir.path() / "history/1985/04.txt");
    if (*damage) fx_.dir.write("history/1985/04.txt", damage);
    f().nxButtons_H9_Click(1);
    EXPECT_EQ(st().chart_month, 4);
    EXPECT_EQ(f().Label8[0].Caption(), "APRIL");
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(f().Label9[i].Caption(), "CHART NOT FOUND");
      EXPECT_EQ(f().Label30[i].Caption(), "CHART NOT FOUND");
      EXPECT_FALSE(f().nxButtons_H30[i].Visible());
      EXPECT_EQ(st().chart_paths[i], "");
    }
    EXPECT_TRUE(f().Picture1[decades_screen].Visible());
    // The rows play nothing and open nothing; the steps still work.
    f().nxButtons_H30_Click(0);
    f().nxButtons_H39_Click(0);
    f().Image16_Click(0);
    EXPECT_TRUE(fx_.rec.played.empty());
    EXPECT_EQ(f().List1.ListCount(), 0);
    EXPECT_EQ(shown(), std::set<int>{decades_screen});
    // The step back to March shows that a failed load does not block the next one.
    f().nxButtons_H9_Click(0);
    EXPECT_EQ(f().Label9[0].Caption(), "( 1) Echo Parade");
  }
}

TEST_F(Decades, ChartPicturesComeOnlyFromTheSharedImagesFolder) {
  // The length is given because the data holds zero bytes, at the first of which a plain character
  // pointer would end the string.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                        43);
  fx_.dir.write("history/images/one.gif", gif);
  fx_.dir.write("secret.gif", gif);
  // The second name climbs from history/images two folders up to the very secret.gif written
  // above, a readable picture. That it shows no frame is therefore due to its name and not to a
  // bad file.
  std::string chart = "A,One,one.gif\r\nB,Two,..\\..\\secret.gif\r\nC,Three,/etc/secret.gif\r\n";
  // Fills the chart up to ten entries, without which it would read as not found and no picture
  // would be tried.
  for (int i = 4; i <= 10; ++i) chart += "X,Y,missing.gif\r\n";
  fx_.dir.write("history/1985/03.txt", chart);
  pick_march();
  EXPECT_EQ(f().ucAniGIF2[0].gif().FrameCount(), 1);
  EXPECT_EQ(f().ucAniGIF2[1].gif().FrameCount(), 0);
  EXPECT_EQ(f().ucAniGIF2[2].gif().FrameCount(), 0);
  // A picture that is missing costs the row nothing but the picture; the title still appears.
  EXPECT_EQ(f().Label30[3].Caption(), "Y");
}

TEST_F(Decades, MonthAndYearSteps) {
  const int this_year = platform::now().year;
  struct Case {
    int month, year, button, want_month, want_year;
  } cases[] = {
      {1, 1990, 0, 12, 1990}, {12, 1990, 1, 1, 1990},           {5, 1953, 2, 5, 1953},
      {5, 1954, 2, 5, 1953},  {5, this_year, 3, 5, this_year}, {5, 2009, 3, 5, 2010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    st().chart_month = int16_t(c.month);
    st().chart_year = int16_t(c.year);
    st().idle_seconds = 5;
    // Most of these months have no chart file, but a reload would still write its not-found text
    // over this marker.
    f().Label9[0].set_Caption("stale");
    f().nxButtons_H9_Click(c.button);
    EXPECT_EQ(st().chart_month, c.want_month);
    EXPECT_EQ(st().chart_year, c.want_year);
    EXPECT_EQ(f().Label8[1].Caption(), " " + std::to_string(c.want_year));
    EXPECT_EQ(st().idle_seconds, 0);
    EXPECT_NE(f().Label9[0].Caption(), "stale") << "the chart is loaded again";
  }
}

TEST_F(Decades, TheYearPicker) {
  f().Label8_Click(1);
  EXPECT_TRUE(f().Picture6[1].Visible());
  st().idle_seconds = 5;
  st().chart_month = 3;
  f().nxButtons_H42[32].set_Caption("skin caption");  // a picker button stands for its index
  // Button 0 is 1953, so 32 gives 1953 + 32 = 1985 whatever the caption says. The 57 buttons
  // counted below reach from 1953 to 2009.
  f().nxButtons_H42_Click(32);
  EXPECT_FALSE(f().Picture6[1].Visible());
  EXPECT_EQ(st().chart_year, 1985);
  EXPECT_EQ(st().chart_month, 3);
  EXPECT_EQ(f().Label8[1].Caption(), " 1985");
  EXPECT_EQ(st().idle_seconds, 0);
  EXPECT_EQ(f().Label30[0].Caption(), "Shine On Tonight");
  EXPECT_EQ(f().nxButtons_H42.Count(), 57);
  // The menu closes the month picker, not the year picker.
  f().Label8_Click(0);
  f().Label8_Click(1);
  f().nxButtons_H1_Click(5);
  EXPECT_FALSE(f().Picture6[0].Visible());
  EXPECT_TRUE(f().Picture6[1].Visible());
}

TEST_F(Decades, PlayNowAddToQueueAndTheDuplicateRule) {
  pick_march();
  f().nxButtons_H39_Click(0);
  f().nxButtons_H39_Click(0);
  EXPECT_EQ(f().List1.ListCount(), 1) << "duplicates off: queued once";
  // A queued path that holds the row's path, in any case, counts as queued.
  f().List1.Clear();
  // Upper case and a longer ending make the queued text differ from the row's path, so a plain
  // comparison for equality would miss it.
  f().List1.AddItem(player::charts::upper_text(path("music/dune/02.mp3")) + ".tag");
  f().nxButtons_H39_Click(1);
  EXPECT_EQ(f().List1.ListCount(), 1);
  f().Check10.set_Value(1);
  f().nxButtons_H39_Click(1);
  f().nxButtons_H39_Click(1);
  // One entry was already queued, and two presses with duplicates allowed make three.
  EXPECT_EQ(f().List1.ListCount(), 3) << "duplicates on: queued each time";
  // Play now never asks the queue.
  f().nxButtons_H30_Click(1);
  // The same song is in the queue by now, and still it is played at once.
  EXPECT_EQ(fx_.rec.played, std::vector<std::string>{path("music/dune/02.mp3")});
  EXPECT_EQ(st().play_now_flag, 0);
}

TEST_F(Decades, ASearchInBetweenNeverChangesWhatARowPlays) {
  pick_march();
  // The search results are given another song for row 0 and none for row 3. A row that read them
  // instead of st.chart_paths would play the wrong song or do nothing.
  st().result_paths[0][0] = path("music/iron/02.mp3");
  st().result_paths[3][0] = "";
  f().nxButtons_H30_Click(0);
  f().nxButtons_H39_Click(3);
  EXPECT_EQ(fx_.rec.played, std::vector<std::string>{path("music/echo/01.mp3")});
  ASSERT_EQ(f().List1.ListCount(), 1);
  EXPECT_EQ(f().List1.List(0), path("music/echo/02.mp3"));
}

TEST_F(Decades, TheCoverOpensTheSongsAlbum) {
  pick_march();
  // Row 7 was matched to "tractor song", which lies in the dune folder.
  f().Image16_Click(7);
  EXPECT_EQ(shown(), std::set<int>{tracklist_screen});
  EXPECT_EQ(st().track_page_start, 0);
  EXPECT_EQ(st().track_folder + "/", path("music/dune/"));
  f().nxButtons_H1_Click(5);
  f().Image16_Click(2);  // not in the library
  EXPECT_EQ(shown(), std::set<int>{decades_screen});
}

// The chart is matched against the library of the tab it is opened from,
// at each showing: the start-up's audio match is not what the Video tab
// shows, and back on the Audio tab the video match is not kept.
TEST_F(Decades, EachShowingMatchesTheTabItIsOpenedFrom) {
  // The video library knows only the first song of the chart, so row 1 has a different path on
  // each tab and row 2 has one on the audio tab alone.
  fx_.dir.write("Videos.rec", records::encode_track({path("videos/echo/shine.mpg"), "Echo Parade", "Shine On Tonight",
                                                      "Neon Avenue", 0, "2020-01-01"}));
  st().chart_month = 3;
  // Matches against the audio library before any screen is opened, so a result kept from here
  // would show up in the first video step.
  f().load_history_chart(f().chart_path_now());
  ASSERT_EQ(st().chart_paths[0], path("music/echo/01.mp3"));
  struct Step {
    int tab;
    std::string first_row;  // what row 1 plays
  } steps[] = {{1, path("videos/echo/shine.mpg")}, {1, path("videos/echo/shine.mpg")}, {0, path("music/echo/01.mp3")}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.tab);
    f().hide_screens();
    // The tab is changed from the album screen, so each round goes back there first.
    f().Picture1[album_screen].set_Visible(true);
    f().nxButtons_H27_Click(s.tab);
    f().nxButtons_H1_Click(5);  // "Decades"
    EXPECT_EQ(shown(), std::set<int>{decades_screen});
    EXPECT_EQ(st().chart_paths[0], s.first_row);
    EXPECT_EQ(f().nxButtons_H30[1].Visible(), s.tab == 0) << "row 2 is in the audio library only";
  }
}

TEST_F(Decades, StartUpLoadsTheMonthWithoutShowingTheScreen) {
  f().hide_screens();
  f().load_history_chart(path("history/1985/03.txt"));
  EXPECT_FALSE(f().Picture1[decades_screen].Visible());
  EXPECT_FALSE(f().Picture2[1].Visible());
  EXPECT_EQ(st().chart_paths[0], path("music/echo/01.mp3"));
  // There is no chart for May, and a failed load must keep the screen hidden just as a good one
  // does.
  f().load_history_chart(path("history/1985/05.txt"));
  EXPECT_FALSE(f().Picture1[decades_screen].Visible());
  EXPECT_EQ(f().Label9[0].Caption(), "CHART NOT FOUND");
}

// Uses a fixture of its own instead of Decades, because the files and the clock have to be in
// place before the player starts.
TEST(ChartsStartUp, TheMonthOfTheSystemDateIsLoadedWithoutShowingTheScreen) {
  PlayerFixture fx;
  fx.dir.write("corvane.def", write_settings(default_settings()));
  fx.dir.write("Records.rec", records::encode_track({(fx.dir.path() / "m/x.mp3").string(), "Echo Parade",
                                                      "Mirror Ball", "A", 0, "2020-01-01"}));
  std::ifstream in(std::string(SHIPPED_CHARTS) + "/1985/03.txt", std::ios::binary);
  // The folder and the extension are written in another letter case than in the tests above, and
  // the chart must still be found.
  fx.dir.write("History/1985/03.TXT", std::string(std::istreambuf_iterator<char>(in), {}));
  platform::FixedClock clock({1985, 3, 9, 10, 0, 0});
  // The clock has to be set before the start, which picks the chart by the date: March 1985 here.
  // It is a local object, so it is taken out again once the start is done.
  platform::set_clock(&clock);
  auto& w = fx.start();
  platform::set_clock(nullptr);
  EXPECT_EQ(w.Label9[9].Caption(), "( 10) Echo Parade");
  // "Mirror Ball" is the tenth song of the chart and the only one this library holds.
  EXPECT_EQ(w.st.chart_paths[9], (fx.dir.path() / "m/x.mp3").string());
  EXPECT_FALSE(w.Picture1[decades_screen].Visible());
  EXPECT_FALSE(w.Picture2[1].Visible());
  auto log = fx.log_texts();
  EXPECT_NE(std::find(log.begin(), log.end(), "History CHART Load Complete"), log.end());
}

}  // namespace
