// Every screen, the options pages and the Decades screen under each skin the demo ships,
// as the default-skin generator writes them at its three sizes: every shown
// control lies inside what its container shows and inside the window, no
// two shown texts lie over each other, and a one-line caption fits its box.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/files/paths.h"
#include "player/playback/play_history.h"
#include "player/form1.h"
#include "player/tests/player_fixture.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using player::Form1;

struct ShippedSkin {
  const char* name;
  const char* option;  // the generator's size option
};
const ShippedSkin kSkins[] = {{"default", ""}, {"default_800x600", "--size 800x600"},
                              {"default_1280x1024", "--size 1280x1024"}};

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The generator runs once for the whole program: the skins are only read.
const fs::path& generated_skins() {
  static testing_support::TempFolder folder;
  static bool made = false;
  if (!made) {
    made = true;
    for (const auto& s : kSkins) {
      const fs::path out = folder.path() / "generator.out";
      const std::string command = "CORVANE_HOME='" + folder.path().string() + "' QT_QPA_PLATFORM=offscreen '" +
                                  MAKE_DEFAULT_SKIN + "' " + s.option + " --name " + s.name + " > '" + out.string() +
                                  "' 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << contents(out);
    }
  }
  return folder.path();
}

// A player with one shipped skin applied.
struct SkinnedPlayer {
  player_testing::PlayerFixture pf;
  Form1* w = nullptr;
  explicit SkinnedPlayer(const std::string& name) {
    const fs::path d = pf.dir.path() / "skins" / name;
    fs::create_directories(d);
    fs::copy(generated_skins() / "skins" / name, d, fs::copy_options::recursive);
    pf.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
    w = &pf.make();
    w->st.current_skin = name;
    w->load_skin();
  }
};

// Runs `look` on a shown player dressed in each shipped skin in turn.
void under_each_skin(const std::function<void(Form1&)>& look) {
  for (const auto& skin : kSkins) {
    SCOPED_TRACE(skin.name);
    SkinnedPlayer p(skin.name);
    p.w->Show();
    look(*p.w);
    p.w->Hide();
  }
}

QRect on_window(QWidget* widget, QWidget* window) { return {widget->mapTo(window, QPoint(0, 0)), widget->size()}; }

std::string text_of(const ui::Control* c) {
  if (auto* l = dynamic_cast<const ui::Label*>(c)) return l->Caption();
  if (auto* b = dynamic_cast<const ui::CheckBox*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const ui::OptionButton*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const ui::CommandButton*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const player::SkinButton*>(c)) return b->Caption();
  return {};
}

std::string name_of(const ui::Control* c) {
  std::string t = text_of(c);
  return std::string(typeid(*c).name()) + " \"" + t + "\" index " + std::to_string(c->Index());
}

// Shown once `top` is: its own flag and those of the containers between.
bool shown_under(const ui::Control* c, const ui::Container* top) {
  for (;;) {
    if (!c->Visible()) return false;
    const ui::Container* k = c->container();
    if (k == top) return true;
    auto* holder = dynamic_cast<const ui::Control*>(k);
    if (!holder) return true;
    c = holder;
  }
}

// What a container shows of its inside, on the window: its own inside cut by
// every container around it and by the window.
QRect shown_area(const ui::Container* k, QWidget* window) {
  QRect area = window->rect();
  for (;;) {
    QWidget* inside = k->client_widget();
    area &= QRect(inside->mapTo(window, inside->contentsRect().topLeft()), inside->contentsRect().size());
    auto* holder = dynamic_cast<const ui::Control*>(k);
    if (!holder) return area;
    k = holder->container();
  }
}

bool holds_others(const ui::Control* c) { return dynamic_cast<const ui::Container*>(c) != nullptr; }

// Every fault of the shown controls of `top`, as lines for the failure text.
std::vector<std::string> layout_faults(Form1& w, const ui::Container& top) {
  std::vector<std::string> faults;
  QWidget* window = w.window();
  struct Text {
    const ui::Control* c;
    QRect r;
  };
  std::vector<Text> texts;
  for (ui::Control* c : ui::all_controls(top)) {
    if (!shown_under(c, &top)) continue;
    const QRect r = on_window(c->widget(), window);
    if (r.isEmpty()) continue;
    // One pixel of rounding either way.
    const QRect area = shown_area(c->container(), window).adjusted(-1, -1, 1, 1);
    if (!area.contains(r))
      faults.push_back(name_of(c) + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                       std::to_string(r.width()) + "x" + std::to_string(r.height()) + " lies outside " +
                       std::to_string(area.x()) + "," + std::to_string(area.y()) + " " +
                       std::to_string(area.width()) + "x" + std::to_string(area.height()));
    const std::string t = text_of(c);
    if (t.empty() || holds_others(c)) continue;
    texts.push_back({c, r.adjusted(1, 1, -1, -1)});
    if (auto* l = dynamic_cast<const ui::Label*>(c); l && !l->WordWrap()) {
      const int wide = QFontMetrics(c->widget()->font()).horizontalAdvance(QString::fromStdString(t));
      if (wide > r.width() + 2) faults.push_back(name_of(c) + " needs " + std::to_string(wide) + " px, has " +
                                                 std::to_string(r.width()));
    }
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (texts[i].r.intersects(texts[j].r))
        faults.push_back(name_of(texts[i].c) + " overlaps " + name_of(texts[j].c));
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "  " + l + "\n";
  return s;
}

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
    auto faults = layout_faults(w, screen);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    const ui::Control* own[] = {&w.nxButtons_H38[0], &w.nxButtons_H38[1], &w.Label24[6], &w.Image5, &w.Picture11,
                                &w.Label6};
    std::vector<QRect> first;
    for (const auto* c : own) first.push_back(c->widget()->geometry());
    w.load_skin();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(own[i]->widget()->geometry(), first[i]) << name_of(own[i]);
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
      if (w.Label63[i].Visible()) EXPECT_TRUE(apart(w.Label63[i], w.Label54[i])) << "track row " << i;
    for (int i : w.Label16.indexes())
      if (w.Label16[i].Visible()) EXPECT_TRUE(apart(w.Label52, w.Label16[i])) << "PAUSED over label " << i;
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
       fill(w.Label44, "A Queued Artist");
       fill(w.Label46, "A Queued Title");
       fill(w.Label47, "A Queued Album");
       fill(w.Label48, "3:45");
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
       fill(w.Label63, "A Track Title");
       fill(w.Label54, "3:45");
       return only(w, player::tracklist_screen);
     }},
    {"search results", [](Form1& w) -> ui::Container& { return only(w, player::results_screen); }},
    {"genres", [](Form1& w) -> ui::Container& { return only(w, player::genres_screen); }},
    {"search choice", [](Form1& w) -> ui::Container& { return only(w, player::search_type_screen); }},
    {"play options", [](Form1& w) -> ui::Container& { return only(w, player::play_options_screen); }},
    // The second results screen (member 14) is left out: the player never shows it.
    {"artist view", [](Form1& w) -> ui::Container& { return only(w, player::artist_screen); }},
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
      if (auto* panel = dynamic_cast<ui::Control*>(&top))
        EXPECT_TRUE(w.window()->rect().adjusted(-1, -1, 1, 1).contains(on_window(panel->widget(), w.window())));
      if (auto* panel = dynamic_cast<ui::Control*>(&top)) panel->set_Visible(false);
    }
  });
}

}  // namespace
