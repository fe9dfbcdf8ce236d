// Every screen, the options pages and the Decades screen under each skin the demo ships,
// as the default-skin generator writes them at its three sizes and as the
// holiday skin: every shown control lies inside what its container shows
// and inside the window, every text is read whole in its box with the font
// it is drawn in (a button's caption in its button, a check box's square
// and caption in its box), no control lies over part of a text or under
// part of one, and no two covers or pictures overlap or touch.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include "player/label_fit.h"
#include "player/tests/layout_check.h"

namespace {

using namespace layout_check;

TEST(ShippedSkinLayout, EveryOptionsPageFitsTheRectangleTheSkinGivesIt) {
  under_each_skin([](Form1& w) {
    w.hide_screens();
    w.Picture1[player::options_screen].set_Visible(true);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("page " + std::to_string(i));
      w.nxButtons_H21_Click(i);
      auto faults = layout_faults(w, w.Picture23[i]);
      EXPECT_TRUE(faults.empty()) << joined(faults);
      // The page itself within the options screen and the window.
      const QRect page = on_window(w.Picture23[i].widget(), w.window());
      EXPECT_TRUE(shown_area(&w.Picture1[player::options_screen], w.window()).adjusted(-1, -1, 1, 1).contains(page));
    }
  });
}

// An operator reads the options pages at 9 points: a caption shrunk with
// its page below that is one its box cannot hold at 9 points without being
// cut or running over a neighbour ("Shuffle Queue Each Play" was drawn at 6
// points at 800 x 600 in a box with room for 9).
TEST(ShippedSkinLayout, EveryOptionsCaptionIsReadAtNinePointsWhereItsBoxHoldsIt) {
  under_each_skin([](Form1& w) {
    w.hide_screens();
    w.Picture1[player::options_screen].set_Visible(true);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("page " + std::to_string(i));
      w.nxButtons_H21_Click(i);
      auto& page = w.Picture23[i];
      ASSERT_TRUE(layout_faults(w, page).empty());
      for (ui::Control* c : ui::all_controls(page)) {
        if (!shown_under(c, &page) || holds_others(c) || !dynamic_cast<const QWidget*>(c->widget()))
          continue;
        if (drawn_text(c, w.window()).r.isEmpty()) continue;
        QWidget* q = c->widget();
        const QFont drawn = q->font();
        if (drawn.pointSizeF() >= 9 - 0.01) continue;
        QFont readable = drawn;
        readable.setPointSizeF(9);
        q->setFont(readable);
        const bool fits = layout_faults(w, page).empty();
        q->setFont(drawn);
        EXPECT_FALSE(fits) << name_of(c) << " \"" << text_of(c) << "\" is drawn at "
                           << drawn.pointSizeF() << " points, and its box holds it at 9";
      }
    }
  });
}

// Each list of each options page opened as an operator opens it: it lies
// inside the window, and its entries are read whole.
TEST(ShippedSkinLayout, EveryListOfTheOptionsPagesOpensInsideTheWindow) {
  under_each_skin([](Form1& w) {
    w.hide_screens();
    w.Picture1[player::options_screen].set_Visible(true);
    QWidget* window = w.window();
    const QRect screen(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("page " + std::to_string(i));
      w.nxButtons_H21_Click(i);
      for (ui::Control* c : ui::all_controls(w.Picture23[i])) {
        auto* list = qobject_cast<QComboBox*>(c->widget());
        if (!list || list->count() == 0 || !shown_under(c, &w.Picture23[i])) continue;
        list->showPopup();
        for (int k = 0; k < 3; ++k) platform::ui::do_events();
        QWidget* popup = list->view()->window();
        const QRect r(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        EXPECT_TRUE(screen.adjusted(-1, -1, 1, 1).contains(r)) << name_of(c) << " opens at " << at(r) << ", window at " << at(screen);
        const QFontMetrics fm(list->view()->font());
        int widest = 0;
        for (int k = 0; k < list->count(); ++k) widest = std::max(widest, fm.horizontalAdvance(list->itemText(k)));
        EXPECT_LE(widest, list->view()->viewport()->width()) << name_of(c) << ": its widest entry is cut";
        list->hidePopup();
      }
    }
  });
}

TEST(ShippedSkinLayout, DecadesRowsButtonsAndPickersLieInsideTheirPanels) {
  under_each_skin([](Form1& w) {
    w.hide_screens();
    auto& screen = w.Picture1[player::decades_screen];
    screen.set_Visible(true);
    // A chart with every row found shows both buttons on each.
    for (int i = 0; i < 10; ++i) {
      w.Label9[i].set_Caption(" " + std::to_string(i + 1) + ". A Chart Artist");
      w.Label30[i].set_Caption("A Chart Title");
      w.nxButtons_H30[i].set_Visible(true);
      w.nxButtons_H39[i].set_Visible(true);
    }
    for (int k = 0; k < 2; ++k) w.Picture6[k].set_Visible(false);
    auto faults = layout_faults(w, screen);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    // The rows' buttons wear the skin's look, as the steps beside them do.
    const auto& step = w.nxButtons_H9[0];
    for (int i = 0; i < 10; ++i)
      for (const player::SkinButton* b : {&w.nxButtons_H30[i], &w.nxButtons_H39[i]}) {
        EXPECT_EQ(b->BackColor(), step.BackColor()) << name_of(b);
        EXPECT_EQ(b->GradientColor(), step.GradientColor()) << name_of(b);
        EXPECT_EQ(b->GradientMode(), step.GradientMode()) << name_of(b);
        EXPECT_EQ(b->ForeColor(), step.ForeColor()) << name_of(b);
        EXPECT_EQ(b->ButtonStyle(), step.ButtonStyle()) << name_of(b);
        EXPECT_EQ(b->FontName(), step.FontName()) << name_of(b);
      }
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k == 0 ? "month picker" : "year picker");
      w.Picture6[k].set_Visible(true);
      w.Picture6[k].ZOrder(ui::vbBringToFront);
      faults = layout_faults(w, w.Picture6[k]);
      EXPECT_TRUE(faults.empty()) << joined(faults);
      // The panel may cover the screen's border too, but no more.
      const QRect panel = on_window(w.Picture6[k].widget(), w.window());
      const QRect drawn = on_window(screen.widget(), w.window()) & w.window()->rect();
      EXPECT_TRUE(drawn.adjusted(-1, -1, 1, 1).contains(panel));
      w.Picture6[k].set_Visible(false);
    }
  });
}

// The rating row and the fact strip are the player's own, placed on no skin
// file: with a fact showing they fit the screen beside the skin's texts, and
// a second load of the same skin leaves them where the first put them.
TEST(ShippedSkinLayout, NowPlayingRatingRowAndFactStripFitTheScreenOnEveryLoad) {
  under_each_skin([](Form1& w) {
    w.hide_screens();
    auto& screen = w.Picture1[player::now_playing_screen];
    screen.set_Visible(true);
    w.Label24[0].set_Caption("An Artist Playing Now");
    w.Label24[1].set_Caption("A Title Playing Now");
    w.Picture11.set_Visible(true);
    w.Label6.set_Visible(true);
    w.Label6.set_Caption("A fact about the song that runs long enough to wrap onto a second line of the strip");
    // As the screen's resizing does once it shows.
    w.Picture1_Resize(player::now_playing_screen);
    auto faults = layout_faults(w, screen);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    // The shipped skins draw a rim of two pixels round each screen: the
    // strip stays inside it.
    const QRect inside = on_window(screen.widget(), w.window()).adjusted(2, 2, -2, -2);
    EXPECT_TRUE(inside.contains(on_window(w.Picture11.widget(), w.window())))
        << "fact strip at " << at(on_window(w.Picture11.widget(), w.window())) << ", screen's inside " << at(inside);
    const ui::Control* own[] = {&w.nxButtons_H38[0], &w.nxButtons_H38[1], &w.Label24[6], &w.Image5, &w.Picture11,
                                &w.Label6};
    std::vector<QRect> first;
    for (const auto* c : own) first.push_back(c->widget()->geometry());
    w.load_skin();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(own[i]->widget()->geometry(), first[i]) << name_of(own[i]);
  });
}

// Now playing as a bar shows it most of the day: a song or a video
// playing, one queued, the names as long as tags hold them. Every element
// keeps a place of its own, the next song's inside its panel.
TEST(ShippedSkinLayout, NowPlayingWithASongQueuedGivesEveryElementAPlaceOfItsOwn) {
  under_each_skin([](Form1& w) {
    for (const auto& state : kNowPlayingStates) {
      SCOPED_TRACE(state.name);
      auto faults = now_playing_faults_in(w, state);
      EXPECT_TRUE(faults.empty()) << joined(faults);
    }
  });
}

// A fact belongs to the song it was shown for: once a song without one
// starts, or nothing plays any more, its text is drawn no more.
TEST(ShippedSkinLayout, TheLastFactIsNotLeftDrawnOnNowPlaying) {
  const std::pair<const char*, std::function<void(Form1&, player::Player&)>> next[] = {
      {"a video starts", [](Form1& w, player::Player&) { w.Play_track3(program_file("clip.avi")); }},
      {"a song without a fact starts",
       [](Form1& w, player::Player& p) {
         p.form2.txtArtist.set_Text("Someone Else");
         p.form2.txtTitle.set_Text("Another Song");
         w.show_artist_fact();
       }},
      {"nothing plays", [](Form1& w, player::Player&) { w.clear_playing_info(); }},
  };
  for (const auto& [name, then] : next) {
    SCOPED_TRACE(name);
    SkinnedPlayer s("default");
    Form1& w = *s.w;
    player::Player& p = *s.pf.player;
    w.Show();
    open_now_playing(w);
    show_a_fact(w, p);
    const auto shown = drawn_now_playing_texts(w);
    ASSERT_NE(std::find(shown.begin(), shown.end(), kLongFact), shown.end()) << "the fact never showed";
    then(w, p);
    for (const auto& text : drawn_now_playing_texts(w)) EXPECT_NE(text, kLongFact);
  }
}

// A screen a patron opens from the menu after the artist view shows alone,
// as it does after the view's own BACK: the view is not left under it.
TEST(ShippedSkinLayout, AScreenOpenedAfterTheArtistViewShowsAlone) {
  const std::pair<const char*, int> asked[] = {{"Search", player::search_type_screen},
                                               {"Genres", player::genres_screen}};
  under_each_skin([&](Form1& w) {
    for (const auto& [name, screen] : asked) {
      SCOPED_TRACE(name);
      w.ArtistView.Click();
      ASSERT_TRUE(w.Picture1[player::artist_screen].Visible());
      w.nxButtons_H1_Click(8);  // "Albums"
      w.nxButtons_H1_Click(screen == player::search_type_screen ? 2 : 7);
      std::vector<int> shown;
      for (int i = 0; i < 16; ++i)
        if (w.Picture1[i].Visible()) shown.push_back(i);
      EXPECT_EQ(shown, std::vector<int>{screen});
      auto faults = layout_faults(w, w);
      EXPECT_TRUE(faults.empty()) << joined(faults);
      w.Picture1[screen].set_Visible(false);
    }
  });
}

// The window as a whole: the bars, the band above the screens and the
// pause mark, over the screens a patron sees most.
TEST(ShippedSkinLayout, ThePauseMarkAndTheBarsClearTheScreensAndTheirTexts) {
  under_each_skin([](Form1& w) {
    // Start-up applies the skin's first cover layout before the screen shows.
    w.load_cover_layout(w.st.current_skin + "\\" + w.File6.List(0));
    for (int screen : {player::album_screen, player::now_playing_screen}) {
      SCOPED_TRACE(screen == player::album_screen ? "albums" : "now playing");
      w.hide_screens();
      w.Picture1[screen].set_Visible(true);
      w.Label52.set_Visible(true);
      w.Label52.ZOrder(ui::vbBringToFront);
      auto faults = layout_faults(w, w);
      EXPECT_TRUE(faults.empty()) << joined(faults);
      // The backdrop's band above the screens ends in a line of two pixels
      // four pixels above the album screen: the mark lies on one side of it.
      const int line = on_window(w.Picture1[player::album_screen].widget(), w.window()).top() - 6;
      const QRect mark = on_window(w.Label52.widget(), w.window());
      EXPECT_TRUE(mark.bottom() < line || mark.top() > line + 2) << "PAUSED at " << at(mark) << ", line at " << line;
    }
    w.Label52.set_Visible(false);
  });
}

TEST(ShippedSkinLayout, TrackTitlesClearTheirTimesAndPausedClearsTheWindowsTexts) {
  under_each_skin([](Form1& w) {
    QWidget* window = w.window();
    // One pixel of rounding.
    auto apart = [&](ui::Control& a, ui::Control& b) {
      return !on_window(a.widget(), window).adjusted(1, 1, -1, -1).intersects(on_window(b.widget(), window));
    };
    for (int i = 0; i < 13; ++i)
      if (w.Label63[i].Visible()) {
        EXPECT_TRUE(apart(w.Label63[i], w.Label54[i])) << "track row " << i;
      }
    for (int i : w.Label16.indexes())
      if (w.Label16[i].Visible()) {
        EXPECT_TRUE(apart(w.Label52, w.Label16[i])) << "PAUSED over label " << i;
      }
  });
}

// A long name is fitted to its row (drawn smaller or ended in "..."), but
// only while it shows: the next page's short names are drawn whole at the
// skin's size again.
TEST(ShippedSkinLayout, ALongResultNameIsFittedToItsRowOnlyWhileItShows) {
  SkinnedPlayer s("default");
  Form1& w = *s.w;
  w.Show();
  const float skin_size = w.Label26[0].FontSize();
  auto show = [&](const std::string& artist, const std::string& title) {
    w.st.result_paths[0] = {program_file("found.mp3"), artist, title, "An Album", ""};
    w.st.result_count = 1;
    w.st.results_page_start = 0;
    w.search_show();
  };
  auto drawn = [](const ui::Label& l) { return static_cast<QLabel*>(l.widget())->text().toStdString(); };
  auto drawn_size = [](const ui::Label& l) { return float(l.widget()->font().pointSizeF()); };
  const std::string artist = "An Artist With A Very Long Name Indeed, And His Orchestra";
  const std::string title = "A Title Found That Runs On And On (Live at the Hall, 1971)";
  // Rows narrower than the names, as a skin may give them.
  for (ui::Label* l : {&w.Label21[0], &w.Label26[0]}) l->set_Width(l->Width() / 3);
  show(artist, title);
  for (const ui::Label* l : {&w.Label21[0], &w.Label26[0]}) {
    EXPECT_TRUE(drawn_size(*l) < skin_size || drawn(*l).ends_with("...")) << drawn(*l);
    EXPECT_LE(QFontMetrics(l->widget()->font()).horizontalAdvance(QString::fromStdString(drawn(*l))), l->widget()->width());
  }
  EXPECT_EQ(w.Label21[0].Caption(), artist);
  show("Band", "Song");
  EXPECT_EQ(drawn(w.Label21[0]), "Band");
  EXPECT_EQ(drawn(w.Label26[0]), "Song");
  EXPECT_EQ(drawn_size(w.Label21[0]), skin_size);
  EXPECT_EQ(drawn_size(w.Label26[0]), skin_size);
}

// Every screen a patron reads names on, over a library of long names.
TEST(ShippedSkinLayout, LongNamesFitEveryScreenTheyShowOn) {
  under_each_skin([](Form1& w) {
    std::string why;
    const auto lib = testing_support::write_long_name_library(platform::program_folder(), why);
    ASSERT_EQ(why, "");
    // Start-up applies the skin's first cover layout before the screen shows.
    w.load_cover_layout(w.st.current_skin + "\\" + w.File6.List(0));
    expect_long_names_fit(w, lib);
  });
}

// A screen as a patron meets it: shown alone, with the rows its state fills.
struct ScreenCase {
  const char* name;
  std::function<ui::Container&(Form1&)> show;
  // Known open faults: the shipped skins under which this screen does not
  // fit yet, left out of the check until they are mended.
  std::vector<std::string> open_under = {};
};

ui::Container& only(Form1& w, int screen) {
  w.hide_screens();
  w.Picture1[screen].set_Visible(true);
  return w.Picture1[screen];
}

// Nine plays with long names, as the history file holds them.
void write_history(int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    const std::string s = std::to_string(k);
    bytes += player::encode_history({"An Artist With A Long Name " + s, "A Title That Goes On " + s,
                                     "An Album " + s, (platform::program_folder() / "music" / s / "t.mp3").string(),
                                     "12/28/2024", "10:45:0" + s + " PM"});
  }
  std::ofstream(platform::program_folder() / "User_history.dat", std::ios::binary) << bytes;
}

void fill(ui::ControlArray<ui::Label>& labels, const std::string& text) {
  for (int i : labels.indexes()) labels[i].set_Caption(text);
}

const ScreenCase kScreens[] = {
    {"history",
     [](Form1& w) -> ui::Container& {
       write_history(9);
       w.st.history_top_record = 0;
       w.history_show2();
       return only(w, player::history_screen);
     }},
    {"top 20",
     [](Form1& w) -> ui::Container& {
       for (int i = 0; i < 10; ++i) w.Label43[i].set_Caption(std::to_string(i + 1));
       fill(w.Label40, "A Chart Artist");
       fill(w.Label41, "A Chart Title");
       fill(w.Label42, "Played 12 Time(s)");
       return only(w, player::top20_screen);
     }},
    {"search keyboard", [](Form1& w) -> ui::Container& { return only(w, player::keyboard_screen); }},
    {"queue",
     [](Form1& w) -> ui::Container& {
       // Five entries drawn, then their texts as long tags give them.
       for (int i = 0; i < 5; ++i) {
         w.List1.AddItem(program_file("queued" + std::to_string(i) + ".mp3"));
         w.List2.AddItem("");
       }
       w.Update_queue2();
       fill(w.Label44, std::string("Artist : ") + kLongArtist);
       fill(w.Label46, std::string("Track : ") + kLongTitle);
       fill(w.Label47, "Album : An Album Whose Name Is Long Too");
       fill(w.Label48, " (12:45)");
       return only(w, player::queue_screen);
     }},
    {"options", [](Form1& w) -> ui::Container& { return only(w, player::options_screen); }},
    {"decades", [](Form1& w) -> ui::Container& { return only(w, player::decades_screen); }},
    {"carousel", [](Form1& w) -> ui::Container& { return only(w, player::carousel_screen); }},
    {"now playing", [](Form1& w) -> ui::Container& { return only(w, player::now_playing_screen); }},
    {"albums",
     [](Form1& w) -> ui::Container& {
       // Start-up applies the skin's first cover layout before the screen shows.
       w.load_cover_layout(w.st.current_skin + "\\" + w.File6.List(0));
       fill(w.Label1, "An Album");
       fill(w.Label2, "An Artist");
       return only(w, player::album_screen);
     }},
    {"track list",
     [](Form1& w) -> ui::Container& {
       w.load_cover_layout(w.st.current_skin + "\\" + w.File6.List(0));
       // The album with the most tracks: every row filled with a title as
       // long as tags give, fitted as the page fits it, and the rows after
       // them a page on.
       fill(w.Label63, "A Track Title That Goes On For Some Way");
       fill(w.Label54, "12:45");
       for (int i = 0; i < 2; ++i) w.nxButtons_H20[i].set_Visible(true);
       return only(w, player::tracklist_screen);
     }},
    {"search results",
     [](Form1& w) -> ui::Container& {
       // A search that found more songs than a page holds, with names as
       // long as the history's.
       for (size_t k = 0; k < 9; ++k) {
         const std::string n = std::to_string(k + 1);
         w.st.result_paths[k] = {program_file("found" + n + ".mp3"), "An Artist With A Long Name " + n,
                                 "A Title Found That Runs On " + n, "An Album", ""};
       }
       w.st.result_count = 9;
       w.st.results_page_start = 0;
       w.Label50.set_Caption("9 Songs Found, Matching (FOUND)");
       player::fit_label_to_caption(w.Picture1[player::results_screen], w.Label50);
       w.search_show();
       return only(w, player::results_screen);
     }},
    {"genres", [](Form1& w) -> ui::Container& { return only(w, player::genres_screen); }},
    {"search choice", [](Form1& w) -> ui::Container& { return only(w, player::search_type_screen); }},
    {"play options", [](Form1& w) -> ui::Container& { return only(w, player::play_options_screen); }},
    // The second results screen (member 14) is left out: the player never shows it.
    {"artist view",
     [](Form1& w) -> ui::Container& {
       fill(w.Label58, "An Artist With A Long Name");
       return only(w, player::artist_screen);
     }},
    {"PIN pad",
     [](Form1& w) -> ui::Container& {
       w.hide_screens();
       w.open_pin_pad();
       return w.Picture21;
     }},
    {"jump letters",
     [](Form1& w) -> ui::Container& {
       w.hide_screens();
       w.Picture12[0].set_Visible(true);
       w.Picture12[0].ZOrder(ui::vbBringToFront);
       return w.Picture12[0];
     }},
};

TEST(ShippedSkinLayout, EveryScreenFitsTheWindowAndItsControlsFitTheScreen) {
  under_each_skin([](Form1& w) {
    for (const auto& screen : kScreens) {
      SCOPED_TRACE(screen.name);
      const auto& open = screen.open_under;
      if (std::find(open.begin(), open.end(), w.st.current_skin) != open.end()) continue;
      ui::Container& top = screen.show(w);
      auto faults = layout_faults(w, top);
      EXPECT_TRUE(faults.empty()) << joined(faults);
      if (auto* panel = dynamic_cast<ui::Control*>(&top)) {
        EXPECT_TRUE(w.window()->rect().adjusted(-1, -1, 1, 1).contains(on_window(panel->widget(), w.window())));
      }
      if (auto* panel = dynamic_cast<ui::Control*>(&top)) panel->set_Visible(false);
    }
  });
}

}  // namespace
