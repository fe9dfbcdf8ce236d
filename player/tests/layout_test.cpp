// Every screen, the options pages and the Decades screen under each skin the demo ships,
// as the default-skin generator writes them at its three sizes and as the
// holiday skin: every shown control lies inside what its container shows
// and inside the window, every text is read whole in its box with the font
// it is drawn in (a button's caption in its button, a check box's square
// and caption in its box), no control lies over part of a text or under
// part of one, and no two covers or pictures overlap or touch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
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
const ShippedSkin kSkins[] = {{"default", ""},
                              {"default_800x600", "--size 800x600"},
                              {"default_1280x1024", "--size 1280x1024"},
                              {"holiday", "--holiday"}};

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

std::string at(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Where a control's text is drawn, on the window, and whether all of it is:
// measured with the font the control draws it in.
struct DrawnText {
  QRect r;            // the text's own area (empty: no text)
  std::string short_of;  // what of it is cut off, or empty
};

DrawnText drawn_text(const ui::Control* c, QWidget* window) {
  DrawnText d;
  QWidget* w = c->widget();
  const QRect box = on_window(w, window);
  const QFontMetrics fm(w->font());
  auto cut = [&](int need_w, int need_h, int have_w, int have_h) {
    // One pixel of rounding.
    if (need_w > have_w + 1)
      d.short_of = "needs " + std::to_string(need_w) + " px across, has " + std::to_string(have_w);
    else if (need_h > have_h + 1)
      d.short_of = "needs " + std::to_string(need_h) + " px down, has " + std::to_string(have_h);
  };
  if (auto* l = dynamic_cast<const ui::Label*>(c)) {
    auto* q = qobject_cast<QLabel*>(w);
    if (!q || q->text().isEmpty()) return d;
    const int align = l->Alignment() == ui::vbCenter ? Qt::AlignHCenter
                      : l->Alignment() == ui::vbRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    const int flags = align | Qt::AlignTop | (l->WordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 100000), flags, q->text());
    const int x = align == Qt::AlignHCenter ? (box.width() - need.width()) / 2
                  : align == Qt::AlignRight ? box.width() - need.width() : 0;
    d.r = QRect(box.x() + std::max(0, x), box.y(), std::min(need.width(), box.width()),
                std::min(need.height(), box.height()));
    cut(need.width(), std::max(need.height(), fm.ascent() + fm.descent()), box.width(), box.height());
  } else if (auto* b = dynamic_cast<const player::SkinButton*>(c)) {
    const QString text = QString::fromStdString(b->Caption()).replace("||", "\n");
    if (text.isEmpty()) return d;
    const QRect room = const_cast<player::SkinButton*>(b)->caption_rect();
    const int align = b->CaptionAlign() == 0 ? Qt::AlignLeft : b->CaptionAlign() == 1 ? Qt::AlignRight
                                                                                        : Qt::AlignHCenter;
    const QRect need = fm.boundingRect(QRect(0, 0, std::max(room.width(), 1), 100000),
                                       Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignTop | align, text);
    d.r = QRect(box.topLeft() + room.topLeft(), room.size());
    cut(need.width(), need.height(), room.width(), room.height());
  } else if (auto* q = qobject_cast<QAbstractButton*>(w); q && !q->text().isEmpty()) {
    if (qobject_cast<QPushButton*>(w)) {
      const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, q->text());
      d.r = QRect(box.center() - QPoint(need.width() / 2, need.height() / 2), need.size()) & box;
      cut(need.width() + 8, need.height() + 4, box.width(), box.height());
    } else {
      // A check box or an option button: its square or circle, then the caption.
      const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
      QStyle* style = w->style();
      const int square = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, w);
      const int square_h = style->pixelMetric(check ? QStyle::PM_IndicatorHeight
                                                    : QStyle::PM_ExclusiveIndicatorHeight, nullptr, w);
      const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                   : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
      const QRect text = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, q->text());
      const int need_w = square + spacing + text.width();
      d.r = QRect(box.x() + square + spacing, box.y(), std::min(need_w, box.width()) - square - spacing, box.height());
      cut(need_w, fm.ascent() + fm.descent(), box.width(), box.height());
      // The square is drawn whole or not at all: no pixel of slack.
      if (square_h > box.height())
        d.short_of = "needs " + std::to_string(square_h) + " px down for its square, has " + std::to_string(box.height());
    }
  }
  return d;
}

// Whether `a` is drawn over `b`: the later of their branches under the
// nearest widget holding both.
bool drawn_over(QWidget* a, QWidget* b) {
  std::vector<QWidget*> up;
  for (QWidget* x = b; x; x = x->parentWidget()) up.push_back(x);
  QWidget* below_a = a;
  for (QWidget* x = a; x; below_a = x, x = x->parentWidget()) {
    auto hit = std::find(up.begin(), up.end(), x);
    if (hit == up.end()) continue;
    if (hit == up.begin() || x == a) return false;  // one holds the other
    QWidget* below_b = *(hit - 1);
    const QObjectList& kids = x->children();
    return kids.indexOf(below_a) > kids.indexOf(below_b);
  }
  return false;
}

bool holds(const ui::Control* outer, const ui::Control* inner) {
  for (const ui::Container* k = inner->container(); k;) {
    auto* holder = dynamic_cast<const ui::Control*>(k);
    if (!holder) return false;
    if (holder == outer) return true;
    k = holder->container();
  }
  return false;
}

// A picture of the screen's own: covers, their frames, animations.
bool is_picture(const ui::Control* c) {
  return text_of(c).empty() && !dynamic_cast<const ui::Container*>(c) &&
         (dynamic_cast<const ui::Image*>(c) || dynamic_cast<const ui::PictureBox*>(c) ||
          dynamic_cast<const player::AniGifBox*>(c));
}

// Every fault of the shown controls of `top`, as lines for the failure text.
std::vector<std::string> layout_faults(Form1& w, const ui::Container& top) {
  std::vector<std::string> faults;
  QWidget* window = w.window();
  struct Shown {
    const ui::Control* c;
    QRect r;
    DrawnText text;
  };
  std::vector<Shown> shown;
  for (ui::Control* c : ui::all_controls(top)) {
    if (!shown_under(c, &top)) continue;
    const QRect r = on_window(c->widget(), window);
    if (r.isEmpty()) continue;
    // One pixel of rounding either way.
    const QRect area = shown_area(c->container(), window).adjusted(-1, -1, 1, 1);
    if (!area.contains(r)) faults.push_back(name_of(c) + " at " + at(r) + " lies outside " + at(area));
    Shown s{c, r, holds_others(c) ? DrawnText{} : drawn_text(c, window)};
    if (!s.text.short_of.empty()) faults.push_back(name_of(c) + " is cut: it " + s.text.short_of);
    shown.push_back(s);
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = 0; j < shown.size(); ++j) {
      if (i == j) continue;
      const Shown &a = shown[i], &b = shown[j];
      if (holds(a.c, b.c) || holds(b.c, a.c)) continue;
      // Two texts where they are drawn: one pixel of rounding.
      if (i < j && !a.text.r.isEmpty() && !b.text.r.isEmpty() &&
          a.text.r.adjusted(1, 1, -1, -1).intersects(b.text.r.adjusted(1, 1, -1, -1))) {
        faults.push_back(name_of(a.c) + " overlaps " + name_of(b.c));
        continue;
      }
      // Another control on part of a text, or over it: only a panel wholly
      // behind a text may lie under it. A label drawn opaque covers with
      // its whole box.
      auto* label = dynamic_cast<const ui::Label*>(a.c);
      const bool opaque = label && label->BackStyle() == ui::vbOpaque;
      // Two pixels of rounding: a scaled skin rounds twice.
      if (!b.text.r.isEmpty() && (a.text.r.isEmpty() || opaque) && a.r.intersects(b.text.r.adjusted(2, 2, -2, -2)) &&
          (drawn_over(a.c->widget(), b.c->widget()) || (!opaque && !a.r.contains(b.text.r))))
        faults.push_back(name_of(a.c) + " at " + at(a.r) + " covers the text of " + name_of(b.c) + " at " +
                         at(b.text.r));
      // Two pictures side by side keep a gap; a frame holds its cover whole.
      if (i < j && is_picture(a.c) && is_picture(b.c) && a.r.adjusted(-1, -1, 1, 1).intersects(b.r) &&
          !a.r.adjusted(-1, -1, 1, 1).contains(b.r) && !b.r.adjusted(-1, -1, 1, 1).contains(a.r))
        faults.push_back(name_of(a.c) + " at " + at(a.r) + " touches " + name_of(b.c) + " at " + at(b.r));
    }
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
