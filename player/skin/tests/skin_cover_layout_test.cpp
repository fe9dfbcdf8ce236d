// The cover layout: slots placed from a "*.cov" file written here, with
// their reflections, frames, "New" marks and labels, and the page label.
#include <gtest/gtest.h>

#include "platform/ui/core.h"
#include "player/tests/player_fixture.h"
#include "player/skin/tests/skin_test_support.h"

namespace {

using player_testing::PlayerFixture;
using namespace skin_testing;
namespace ui = platform::ui;

// Builds the text of a layout file in the order the loader reads it: text-only number, highest
// slot index, then four headed blocks (covers, frames, titles, artists) with four values a slot,
// then the flags. A test changes only the fields it cares about; the defaults describe twelve
// covers with all flags on.
struct Layout {
  int text_only = 0;
  // This is the highest slot index, not a count: 11 writes slots 0 to 11, and the loader then
  // reports twelve covers a page.
  int last = 11;
  std::vector<int> flags = {1, 1, 1};  // transparent labels, reflections, frames; empty for none
  // Cover i sits in a grid; frames, titles and artists around it.
  static float left(int i) { return float(10 + (i % 6) * 120); }
  // Integer division picks the row, six slots to a row: slot 11 is in row 1 and column 5, so its
  // top is 220 and its left 610.
  static float top(int i) { return float(20 + (i / 6) * 200); }
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.whole(text_only).whole(last).text("Album Covers");
    // A slot is written as width, height, left, top. The size comes first here, while the main
    // window's layout file begins a record with the top.
    for (int i = 0; i <= last; ++i) w.single(100).single(80).single(left(i)).single(top(i));
    w.text("Album Frames");
    // Ten larger than the cover and moved back by five, so the frame stands out by five on every
    // side.
    for (int i = 0; i <= last; ++i) w.single(110).single(90).single(left(i) - 5).single(top(i) - 5);
    w.text("Album Title");
    for (int i = 0; i <= last; ++i) w.single(100).single(16).single(left(i)).single(top(i) + 110);
    w.text("Artist Title");
    for (int i = 0; i <= last; ++i) w.single(100).single(16).single(left(i)).single(top(i) + 130);
    // With no flags nothing is written, and the file ends after the last artist record.
    for (int v : flags) w.whole(v);
    return w;
  }
};

// A window with the skin "Blue" and enough loaded slots for a layout of fifty. The fixture is
// declared before the reference because members are initialised in that order and the window comes
// from f.make().
struct Player {
  PlayerFixture f;
  player::Form1& w;
  Player() : w(f.make()) {
    w.st.current_skin = "Blue";
    skin_dir(f);
    // The slots start-up adds to the designed twelve.
    for (int i = 12; i <= 50; ++i) {
      // Indexes 12 to 50 must be loaded here, since the fifty-slot test places slots up to 49 and
      // also looks at label 50.
      w.Picture4.Load(i);
      w.Image1.Load(i);
      w.Image18.Load(i);
      w.Label1.Load(i);
      w.Label2.Load(i);
    }
    // Titles and artists show only while this is ticked, so the tests start with it on.
    w.Check2.set_Value(ui::vbChecked);
  }
  // Saves the layout in the skin's folder, then loads it by its path relative to the skins folder.
  // With the default name a second call overwrites the first file, so successive calls act as one
  // window changing layouts.
  void apply(const Layout& l, const std::string& name = "grid.cov") {
    save(f.dir.path() / "skins" / "Blue", name, l.write());
    w.load_cover_layout("Blue\\" + name);
  }
  std::vector<std::string> corrupt_lines() const {
    std::vector<std::string> out;
    for (const auto& l : f.log_texts())
      if (l.find(" is corrupt") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST(CoverLayout, TwelveSlotsWithReflectionsAndFrames) {
  Player pl;
  auto& w = pl.w;
  pl.apply(Layout{});
  EXPECT_EQ(w.Picture1[player::album_screen].ScaleMode(), ui::vbPixels);
  EXPECT_EQ(w.st.covers_per_page, 12);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const auto& cover = w.Image1[i];
    EXPECT_TRUE(cover.Visible());
    EXPECT_FLOAT_EQ(cover.Left(), Layout::left(i));
    EXPECT_FLOAT_EQ(cover.Top(), Layout::top(i));
    EXPECT_FLOAT_EQ(cover.Width(), 100);
    EXPECT_FLOAT_EQ(cover.Height(), 80);
    const auto& r = w.reflection1[i];
    EXPECT_TRUE(r.Visible());
    EXPECT_FLOAT_EQ(r.Left(), cover.Left());
    // The reflection hangs from the cover's lower edge: slot 0 has top 20 and height 80, so its
    // reflection begins at 100.
    EXPECT_FLOAT_EQ(r.Top(), cover.Top() + 80);
    EXPECT_FLOAT_EQ(r.Width(), 100);
    EXPECT_FLOAT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Opacity(), 20);
    EXPECT_EQ(r.Mirror(), 2);
    EXPECT_TRUE(w.Image18[i].Visible());
    EXPECT_FLOAT_EQ(w.Image18[i].Left(), Layout::left(i) - 5);
    EXPECT_TRUE(w.Label1[i].Visible());
    EXPECT_FLOAT_EQ(w.Label1[i].Top(), Layout::top(i) + 110);
    EXPECT_EQ(w.Label1[i].BackStyle(), ui::vbTransparent);
    EXPECT_TRUE(w.Label2[i].Visible());
    EXPECT_FLOAT_EQ(w.Label2[i].Top(), Layout::top(i) + 130);
    // The "New" mark stands on the title; it shows only with its option.
    EXPECT_FLOAT_EQ(w.Picture4[i].Top(), Layout::top(i) + 110 - w.Picture4[i].Height());
    EXPECT_FLOAT_EQ(w.Picture4[i].Left(), Layout::left(i));
    EXPECT_FALSE(w.Picture4[i].Visible());
  }
  // Slot 12 is loaded by Player but lies past the layout's last index, so it must stay hidden.
  EXPECT_FALSE(w.Image1[12].Visible());
  EXPECT_EQ(w.Label14.Caption(), "Current Page :  1/ 1");
  EXPECT_TRUE(pl.corrupt_lines().empty());
}

TEST(CoverLayout, PageLabelCountsPagesOfTheLayoutsSize) {
  Player pl;
  // These are set before the layout is applied because loading it writes the label. With twelve
  // slots a page, a start of 12 is page 12 / 12 + 1 = 2, and 30 entries need three pages.
  pl.w.st.page_slot = 30;
  pl.w.st.dir_page_start = 12;
  pl.apply(Layout{});
  EXPECT_EQ(pl.w.Label14.Caption(), "Current Page :  2/ 3");
}

TEST(CoverLayout, NewMarksShowWithTheirOptionOutsideTextOnlyLayouts) {
  Player pl;
  pl.w.Check18[0].set_Value(ui::vbChecked);
  pl.apply(Layout{});
  EXPECT_TRUE(pl.w.Picture4[3].Visible());
  Layout text;
  // The option is still ticked for this second layout, so the text-only number alone has to hide
  // the mark.
  text.text_only = 1;
  pl.apply(text);
  EXPECT_FALSE(pl.w.Picture4[3].Visible());
}

TEST(CoverLayout, TextOnlyListPlacesFiftyLabelsAndNoCovers) {
  Player pl;
  auto& w = pl.w;
  pl.apply(Layout{});  // the covers' places before
  Layout l;
  l.text_only = 1;
  // Index 49 gives fifty slots; the last one falls in row 8, which puts its artist label at 20 +
  // 1600 + 130 = 1750.
  l.last = 49;
  l.flags = {0, 1, 0};
  pl.apply(l);
  EXPECT_EQ(w.st.covers_per_page, 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(w.Image1[i].Visible()) << i;
    EXPECT_FALSE(w.Image18[i].Visible()) << i;
    EXPECT_FALSE(w.Picture4[i].Visible()) << i;
    EXPECT_TRUE(w.Label1[i].Visible()) << i;
    EXPECT_TRUE(w.Label2[i].Visible()) << i;
    EXPECT_FLOAT_EQ(w.Label2[i].Top(), Layout::top(i) + 130) << i;
  }
  EXPECT_FALSE(w.Label1[50].Visible());
  // Reflections under the covers' earlier places, shown by the flag.
  EXPECT_TRUE(w.reflection1[11].Visible());
  // Slot 11 had its cover at 220 with height 80, so the reflection is expected at 300 although the
  // cover itself is hidden.
  EXPECT_FLOAT_EQ(w.reflection1[11].Top(), Layout::top(11) + 80);
  EXPECT_EQ(w.Label1[0].BackStyle(), ui::vbOpaque);
}

TEST(CoverLayout, FramesFlagShowsFramesAtTheirOldPlacesInATextOnlyLayout) {
  Player pl;
  pl.apply(Layout{});
  Layout l;
  l.text_only = 1;
  // The third flag decides the frames even in a text-only layout: with 1 they show here, with 0
  // they are hidden in the fifty-label test above.
  l.flags = {1, 1, 1};
  pl.apply(l);
  EXPECT_TRUE(pl.w.Image18[4].Visible());
  EXPECT_FALSE(pl.w.Image1[4].Visible());
}

TEST(CoverLayout, WithoutTheOptionalFlagsReflectionsStayAndTransparencyIsKept) {
  Player pl;
  auto& w = pl.w;
  pl.apply(Layout{});  // transparent labels, both flags 1
  Layout plain;
  // Going down to six slots first means the twelve of the next layout must bring slots 6 to 11
  // back.
  plain.last = 5;
  plain.flags = {0, 0, 0};
  pl.apply(plain);
  EXPECT_EQ(w.Label1[0].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(w.st.cover_reflections_flag, 0);
  Layout older;
  // The flags come all together or not at all. Without them the stored values stay, whereas two of
  // the three count as damage in DamagedLayoutStopsKeepsWhatWasPlacedAndTheSlotCount.
  older.flags.clear();
  pl.apply(older);
  EXPECT_EQ(w.Label1[0].BackStyle(), ui::vbOpaque);  // unchanged
  EXPECT_EQ(w.st.cover_reflections_flag, 0);          // unchanged
  EXPECT_EQ(w.st.cover_frames_flag, 0);
  // The reflections show although the stored flag is still 0: a file without flags does not
  // consult it.
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(w.reflection1[i].Visible()) << i;
}

TEST(CoverLayout, TransparentFlagOtherThanOneMakesLabelsOpaque) {
  Player pl;
  pl.apply(Layout{});
  Layout l;
  l.flags = {2, 1, 1};
  pl.apply(l);
  EXPECT_EQ(pl.w.Label1[0].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(pl.w.Label2[11].BackStyle(), ui::vbOpaque);
}

TEST(CoverLayout, NamesOptionUntickedHidesEveryTitleAndArtist) {
  Player pl;
  // Undoes the tick made by Player's constructor; the covers must not depend on this option.
  pl.w.Check2.set_Value(ui::vbUnchecked);
  pl.apply(Layout{});
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(pl.w.Label1[i].Visible()) << i;
    EXPECT_FALSE(pl.w.Label2[i].Visible()) << i;
    EXPECT_TRUE(pl.w.Image1[i].Visible()) << i;
  }
}

TEST(CoverLayout, SwitchingToSixSlotsHidesTheRestReflectionsIncluded) {
  Player pl;
  pl.apply(Layout{});
  Layout six;
  // Both layouts have the reflections flag on, so slots 6 to 11 lose their reflections because of
  // the slot count and not because of the flag.
  six.last = 5;
  pl.apply(six, "six.cov");
  EXPECT_EQ(pl.w.st.covers_per_page, 6);
  for (int i = 0; i < 12; ++i) {
    bool in = i < 6;
    EXPECT_EQ(pl.w.Image1[i].Visible(), in) << i;
    EXPECT_EQ(pl.w.reflection1[i].Visible(), in) << i;
    EXPECT_EQ(pl.w.Image18[i].Visible(), in) << i;
    EXPECT_EQ(pl.w.Label1[i].Visible(), in) << i;
    EXPECT_EQ(pl.w.Label2[i].Visible(), in) << i;
  }
}

TEST(CoverLayout, MissingFileOnlySwitchesTheScreenToPixels) {
  for (const char* path : {"Blue\\none.cov", "Blue\\", "..\\outside.cov"}) {
    Player pl;
    // This file exists, so the third path would find it if the loader left the skins folder. It
    // holds a single line and would be reported as corrupt if read, which the empty log rules out.
    pl.f.dir.write("outside.cov", "0\r\n");
    pl.w.st.covers_per_page = 7;
    pl.w.Image1[0].set_Visible(true);
    pl.w.load_cover_layout(path);
    EXPECT_EQ(pl.w.Picture1[player::album_screen].ScaleMode(), ui::vbPixels) << path;
    EXPECT_EQ(pl.w.st.covers_per_page, 7) << path;
    EXPECT_TRUE(pl.w.Image1[0].Visible()) << path;
    EXPECT_TRUE(pl.corrupt_lines().empty()) << path;
  }
}

TEST(CoverLayout, DamagedLayoutStopsKeepsWhatWasPlacedAndTheSlotCount) {
  struct Case {
    const char* name;
    std::string contents;
  };
  // Returns the first so many lines with their line ends. Ask for no more lines than the text has:
  // a failed search leaves npos, npos + 1 wraps to 0, and the result is empty.
  auto cut = [](const std::string& s, size_t lines) {
    size_t at = 0;
    for (size_t i = 0; i < lines && at != std::string::npos; ++i) at = s.find('\n', at + 1);
    return s.substr(0, at + 1);
  };
  std::string good = Layout{}.write().contents();
  Layout two_flags;
  two_flags.flags = {1, 1};
  // Index 60 lies past slot 50, the last that Player loads, and "wide" stands where the first
  // cover's height belongs.
  Case cases[] = {
      {"too many slots", "0\r\n60\r\nAlbum Covers\r\n"},
      {"a negative slot count", "0\r\n-1\r\nAlbum Covers\r\n"},
      {"ends inside the covers", cut(good, 3 + 4 * 5 + 2)},
      {"text for a number", "0\r\n11\r\nAlbum Covers\r\n100\r\nwide\r\n"},
      {"two of the three flags", two_flags.write().contents()},
  };
  for (const auto& c : cases) {
    Player pl;
    pl.w.st.covers_per_page = 7;
    pl.f.dir.write("skins/Blue/bad.cov", c.contents);
    pl.w.load_cover_layout("Blue\\bad.cov");
    // The count is stored only after the whole file has been read: in the last case just one flag
    // is missing, and the 7 still stays.
    EXPECT_EQ(pl.w.st.covers_per_page, 7) << c.name;
    EXPECT_EQ(pl.corrupt_lines().size(), 1u) << c.name;
  }
  // What was placed before the fault stays placed.
  Player pl;
  // The cut keeps 3 + 4 * 5 + 2 = 25 lines: three opening lines, five complete covers and the
  // width and height of the sixth. Slot 4 is therefore placed and slot 5 is not.
  pl.f.dir.write("skins/Blue/bad.cov", cut(good, 3 + 4 * 5 + 2));
  pl.w.load_cover_layout("Blue\\bad.cov");
  EXPECT_TRUE(pl.w.Image1[4].Visible());
  EXPECT_FLOAT_EQ(pl.w.Image1[4].Left(), Layout::left(4));
  EXPECT_FALSE(pl.w.Image1[5].Visible());
}

}  // namespace
