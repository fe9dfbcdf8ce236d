#pragma once
// The layout checks over the shipped skins, shared by the layout test and
// the test of the real window under X: the skins as the default-skin
// generator writes them, a player dressed in one, and every fault of the
// shown controls of a screen (a control outside what its container shows,
// a text cut, a control over part of a text or under part of one, two
// pictures that touch).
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
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/core.h"
#include "platform/files/paths.h"
#include "player/playback/play_history.h"
#include "player/playback/tag_readers.h"
#include "player/form1.h"
#include "player/tests/player_fixture.h"
#include "testing/long_names.h"
#include "testing/temp_folder.h"

namespace layout_check {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using player::Form1;

struct ShippedSkin {
  const char* name;
  const char* option;  // the generator's size option
};
inline const ShippedSkin kSkins[] = {{"default", ""},
                              {"default_800x600", "--size 800x600"},
                              {"default_1280x1024", "--size 1280x1024"},
                              {"holiday", "--holiday"}};

inline std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The generator runs once for the whole program: the skins are only read.
inline const fs::path& generated_skins() {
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
inline void under_each_skin(const std::function<void(Form1&)>& look) {
  for (const auto& skin : kSkins) {
    SCOPED_TRACE(skin.name);
    SkinnedPlayer p(skin.name);
    p.w->Show();
    look(*p.w);
    p.w->Hide();
  }
}

inline QRect on_window(QWidget* widget, QWidget* window) { return {widget->mapTo(window, QPoint(0, 0)), widget->size()}; }

inline std::string text_of(const ui::Control* c) {
  if (auto* l = dynamic_cast<const ui::Label*>(c)) return l->Caption();
  if (auto* b = dynamic_cast<const ui::CheckBox*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const ui::OptionButton*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const ui::CommandButton*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<const player::SkinButton*>(c)) return b->Caption();
  return {};
}

inline std::string name_of(const ui::Control* c) {
  std::string t = text_of(c);
  return std::string(typeid(*c).name()) + " \"" + t + "\" index " + std::to_string(c->Index());
}

// Shown once `top` is: its own flag and those of the containers between.
inline bool shown_under(const ui::Control* c, const ui::Container* top) {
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
inline QRect shown_area(const ui::Container* k, QWidget* window) {
  QRect area = window->rect();
  for (;;) {
    QWidget* inside = k->client_widget();
    area &= QRect(inside->mapTo(window, inside->contentsRect().topLeft()), inside->contentsRect().size());
    auto* holder = dynamic_cast<const ui::Control*>(k);
    if (!holder) return area;
    k = holder->container();
  }
}

inline bool holds_others(const ui::Control* c) { return dynamic_cast<const ui::Container*>(c) != nullptr; }

inline std::string at(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Where a control's text is drawn, on the window, and whether all of it is:
// measured with the font the control draws it in.
struct DrawnText {
  QRect r;            // the text's own area (empty: no text)
  std::string short_of;  // what of it is cut off, or empty
};

inline DrawnText drawn_text(const ui::Control* c, QWidget* window) {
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
inline bool drawn_over(QWidget* a, QWidget* b) {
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

inline bool holds(const ui::Control* outer, const ui::Control* inner) {
  for (const ui::Container* k = inner->container(); k;) {
    auto* holder = dynamic_cast<const ui::Control*>(k);
    if (!holder) return false;
    if (holder == outer) return true;
    k = holder->container();
  }
  return false;
}

// A picture of the screen's own: covers, their frames, animations.
inline bool is_picture(const ui::Control* c) {
  return text_of(c).empty() && !dynamic_cast<const ui::Container*>(c) &&
         (dynamic_cast<const ui::Image*>(c) || dynamic_cast<const ui::PictureBox*>(c) ||
          dynamic_cast<const player::AniGifBox*>(c));
}

// Every fault of the shown controls of `top`, as lines for the failure text.
inline std::vector<std::string> layout_faults(Form1& w, const ui::Container& top) {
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

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "  " + l + "\n";
  return s;
}

// ---- now playing as a patron meets it ----

// Names as long as tags hold them.
inline const char* const kLongArtist = "The Extraordinarily Long Named Orchestra And Choir";
inline const char* const kLongTitle = "A Song Whose Title Goes On And On (Extended Remix)";
inline const char* const kLongNextArtist = "Another Band With A Very Long Name Indeed";
inline const char* const kLongNextTitle = "The Next Song Has A Long Title As Well (Live)";
inline const char* const kLongFact = "A fact about the song that runs long enough to wrap onto a second line of the strip";

// A file of the program folder, made empty when it is not there.
inline std::string program_file(const std::string& name) {
  const fs::path p = platform::program_folder() / name;
  if (!fs::exists(p)) std::ofstream(p, std::ios::binary);
  return p.string();
}

// One song in the queue: the next-song panel shows it.
inline void queue_a_song(Form1& w) {
  w.List1.AddItem(program_file("next.mp3"));
  w.List2.AddItem("");
  w.show_next();
}

inline void long_names(Form1& w) {
  w.Label24[0].set_Caption(kLongArtist);
  w.Label24[1].set_Caption(kLongTitle);
  w.Label20[0].set_Caption(kLongNextArtist);
  w.Label20[1].set_Caption(kLongNextTitle);
}

// Now playing shown alone, as its own click opens it.
inline ui::Container& open_now_playing(Form1& w) {
  w.hide_screens();
  w.Picture1[player::artist_screen].set_Visible(false);
  auto& screen = w.Picture1[player::now_playing_screen];
  screen.set_Visible(true);
  w.Picture1_Resize(player::now_playing_screen);
  return screen;
}

struct NowPlayingState {
  const char* name;
  std::function<void(Form1&)> reach;
};

inline const NowPlayingState kNowPlayingStates[] = {
    {"a song playing with its fact, one queued",
     [](Form1& w) {
       w.Play_track3(program_file("song.mp3"));
       queue_a_song(w);
       long_names(w);
       // As a fact found for the song shows.
       w.Label6.set_Caption(kLongFact);
       w.Picture11.set_Visible(true);
     }},
    {"a video playing, one queued",
     [](Form1& w) {
       w.Play_track3(program_file("clip.avi"));
       queue_a_song(w);
       long_names(w);
     }},
    {"nothing queued",
     [](Form1& w) {
       w.Play_track3(program_file("song.mp3"));
       long_names(w);
     }},
};

// Every fault of now playing: those of any screen, and the next song's
// cover and texts, which lie on the screen, each inside their panel.
inline std::vector<std::string> now_playing_faults(Form1& w) {
  std::vector<std::string> faults = layout_faults(w, w.Picture1[player::now_playing_screen]);
  QWidget* window = w.window();
  if (!w.Picture18.Visible()) return faults;
  const QRect panel = on_window(w.Picture18.widget(), window).adjusted(-1, -1, 1, 1);
  for (const ui::Control* c : {static_cast<const ui::Control*>(&w.Image17), static_cast<const ui::Control*>(&w.Label20[0]),
                               static_cast<const ui::Control*>(&w.Label20[1])}) {
    if (!c->Visible()) continue;
    const DrawnText text = drawn_text(c, window);
    const QRect r = text.r.isEmpty() ? on_window(c->widget(), window) : text.r;
    if (!panel.contains(r)) faults.push_back(name_of(c) + " at " + at(r) + " lies outside the next song's panel at " + at(panel));
  }
  return faults;
}

// A fact found for the song that plays, shown as a track's start shows it.
inline void show_a_fact(Form1& w, player::Player& p) {
  auto& row = p.form2.ListView2.ListItems_Add("Band");
  row.set_SubItems(1, "Song");
  row.set_SubItems(2, kLongFact);
  p.form2.txtArtist.set_Text("Band");
  p.form2.txtTitle.set_Text("Song");
  w.show_artist_fact();
}

// Now playing opened in `state`, from an empty queue, and its faults.
inline std::vector<std::string> now_playing_faults_in(Form1& w, const NowPlayingState& state) {
  w.List1.Clear();
  w.List2.Clear();
  state.reach(w);
  open_now_playing(w);
  for (int i = 0; i < 5; ++i) platform::ui::do_events();
  return now_playing_faults(w);
}

// The texts the now-playing screen draws: every label shown on it, the
// screen shown.
inline std::vector<std::string> drawn_now_playing_texts(Form1& w) {
  std::vector<std::string> texts;
  const auto& screen = w.Picture1[player::now_playing_screen];
  for (ui::Control* c : ui::all_controls(screen))
    if (dynamic_cast<ui::Label*>(c) && shown_under(c, &screen)) texts.push_back(text_of(c));
  return texts;
}

// ---- every screen over a library of long names ----

// The size every label of the player is drawn at by its skin, before a
// screen fills it: a name may be drawn smaller, but not below the reading
// floor (nor below the skin's own size, where that is smaller).
using SkinSizes = std::map<const ui::Label*, double>;
inline SkinSizes skin_sizes(Form1& w) {
  SkinSizes sizes;
  for (ui::Control* c : ui::all_controls(w))
    if (auto* l = dynamic_cast<ui::Label*>(c)) sizes[l] = l->FontSize();
  return sizes;
}

// The size read at arm's length: 9 points at 800 x 600, in step with a
// larger screen (the unskinned layout is 1024 x 768).
inline double reading_floor(const Form1& w) {
  const double width = w.st.skin_width > 0 ? w.st.skin_width : 1024, height = w.st.skin_height > 0 ? w.st.skin_height : 768;
  return 9 * std::min(width / 800, height / 600);
}

// Every text of `top` drawn smaller than the floor allows.
inline std::vector<std::string> unreadable_texts(Form1& w, const ui::Container& top, const SkinSizes& sizes) {
  std::vector<std::string> faults;
  const double floor = reading_floor(w);
  for (ui::Control* c : ui::all_controls(top)) {
    auto* l = dynamic_cast<ui::Label*>(c);
    if (!l || l->Caption().empty() || !shown_under(c, &top)) continue;
    auto skin = sizes.find(l);
    if (skin == sizes.end()) continue;
    const double drawn = l->widget()->font().pointSizeF(), least = std::min(skin->second, floor);
    if (drawn < least - 0.01)
      faults.push_back(name_of(c) + " is drawn at " + std::to_string(drawn) + " points, below " +
                       std::to_string(least));
  }
  return faults;
}

// The tracks of the library's album with an "&" in its name and its
// artist's, in database order.
inline std::vector<testing_support::LongNameTrack> tracks_named_with_ampersand(
    const testing_support::LongNameLibrary& lib) {
  std::vector<testing_support::LongNameTrack> found;
  for (const auto& t : lib.tracks)
    if (t.album.find('&') != std::string::npos && t.artist.find('&') != std::string::npos)
      found.push_back(t);
  return found;
}

// A play logged as the player logs one: the artist and title as the MP3
// tag reader leaves them, "&" doubled.
inline std::string logged_play(const testing_support::LongNameTrack& t, const std::string& time) {
  return player::encode_history({player::double_ampersands(t.artist),
                                 player::double_ampersands(t.title), t.album, t.path, "12/28/2024",
                                 time});
}

// Plays of the library's tracks in the patrons' history, the first ones
// most often: the history's first page and the Top 20 hold long names, the
// page before them short ones.
inline void write_long_name_history(const testing_support::LongNameLibrary& lib) {
  std::string bytes;
  for (int k = 0; k < 9; ++k)
    bytes += player::encode_history({"ABBA", "SOS", "Arrival", lib.tracks[0].path, "1/2/2024", "9:05:0" + std::to_string(k) + " AM"});
  const auto named = tracks_named_with_ampersand(lib);
  for (size_t k = 0; k < 12; ++k)
    bytes += logged_play(k % 5 == 4 && !named.empty() ? named[0] : lib.tracks[k % 5],
                         "10:45:0" + std::to_string(k % 10) + " PM");
  std::ofstream(platform::program_folder() / "User_history.dat", std::ios::binary) << bytes;
}

inline void type_on_keyboard(Form1& w, const std::string& letters) {
  for (char c : letters) w.nxButtons_H50_Click(c == ' ' ? 26 : c - 'A');
}

// One screen as a patron reaches it over the long names, through the
// handlers a click reaches; it gives the container to check.
struct LongNameScreen {
  const char* name;
  std::function<ui::Container&(Form1&, const testing_support::LongNameLibrary&)> reach;
  // What else the screen must show, if anything.
  std::function<void(Form1&)> also = {};
};

inline std::string drawn_caption(const ui::Label& l) { return static_cast<QLabel*>(l.widget())->text().toStdString(); }

// The names of `screen` as their tags hold them: some label shown on it
// draws `part`, an "&" in it (on one line or across two), and none draws
// "&&".
inline void expect_drawn_as_tagged(const ui::Container& screen, const std::string& part) {
  bool found = false;
  for (ui::Control* c : ui::all_controls(screen)) {
    auto* l = dynamic_cast<ui::Label*>(c);
    if (!l || !shown_under(c, &screen)) continue;
    std::string drawn = drawn_caption(*l);
    std::replace(drawn.begin(), drawn.end(), '\n', ' ');
    EXPECT_EQ(drawn.find("&&"), std::string::npos) << name_of(c) << ": " << drawn;
    found = found || drawn.find(part) != std::string::npos;
  }
  EXPECT_TRUE(found) << "no label draws \"" << part << "\"";
}

inline ui::Container& alone(Form1& w, int screen) {
  w.hide_screens();
  w.Picture1[player::artist_screen].set_Visible(false);
  w.Picture1[screen].set_Visible(true);
  w.Picture1[screen].ZOrder(ui::vbBringToFront);
  return w.Picture1[screen];
}

inline const LongNameScreen kLongNameScreens[] = {
    {"albums",
     [](Form1& w, const auto&) -> ui::Container& {
       auto& screen = alone(w, player::album_screen);
       w.Check2.set_Value(ui::vbChecked);  // "Show Album/Arist Names"
       w.st.album_page_start[0] = 1;
       w.read_albums3();
       return screen;
     }},
    {"the biggest album's track list",
     [](Form1& w, const auto&) -> ui::Container& {
       alone(w, player::album_screen);
       w.album_slot_Click(0);
       return w.Picture1[player::tracklist_screen];
     }},
    {"a compilation's track list",
     [](Form1& w, const auto& lib) -> ui::Container& {
       w.st.track_page_start = 0;
       w.track_List2(lib.compilation);
       return alone(w, player::tracklist_screen);
     }},
    {"the play options of a chosen track",
     [](Form1& w, const auto& lib) -> ui::Container& {
       w.st.track_page_start = 0;
       w.track_List2(lib.biggest_album);
       alone(w, player::tracklist_screen);
       w.Label63_Click(0);
       return w.Picture1[player::play_options_screen];
     }},
    {"the queue of fifteen",
     [](Form1& w, const auto& lib) -> ui::Container& {
       // The next song and the first that follows it have an "&" in their
       // artist and album.
       for (const auto& t : tracks_named_with_ampersand(lib)) w.add_queue4(t.path);
       for (size_t k = 0; w.List1.ListCount() < 15 && k < lib.tracks.size(); ++k)
         w.add_queue4(lib.tracks[k].path);
       w.nxButtons_H1_Click(3);
       return w.Picture1[player::queue_screen];
     },
     [](Form1& w) {
       expect_drawn_as_tagged(w.Picture1[player::queue_screen], "Washington &");
       expect_drawn_as_tagged(w.Picture1[player::queue_screen], "Carnegie Hall &");
     }},
    {"now playing, the top bar and the next song",
     [](Form1& w, const auto& lib) -> ui::Container& {
       w.Play_track3(lib.tracks[20].path);
       if (w.List1.ListCount() == 0) w.add_queue4(lib.tracks[21].path);
       w.show_next();
       open_now_playing(w);
       for (int i = 0; i < 5; ++i) platform::ui::do_events();
       return w;
     }},
    {"history",
     [](Form1& w, const auto&) -> ui::Container& {
       w.nxButtons_H1_Click(0);
       return w.Picture1[player::history_screen];
     },
     [](Form1& w) {
       expect_drawn_as_tagged(w.Picture1[player::history_screen], "Washington &");
       expect_drawn_as_tagged(w.Picture1[player::history_screen], "Carnegie Hall &");
     }},
    {"top 20",
     [](Form1& w, const auto&) -> ui::Container& {
       w.nxButtons_H1_Click(1);
       return w.Picture1[player::top20_screen];
     },
     [](Form1& w) { expect_drawn_as_tagged(w.Picture1[player::top20_screen], "Washington &"); }},
    {"the live album matches",
     [](Form1& w, const auto&) -> ui::Container& {
       w.nxButtons_H1_Click(2);
       w.nxButtons_H35_Click(1);  // ARTIST
       type_on_keyboard(w, "LI");
       return w.Picture1[player::keyboard_screen];
     },
     // The names as the index holds them, its "&" too.
     [](Form1& w) {
       EXPECT_EQ(drawn_caption(w.Label28[0]).rfind("Little Jimmy Washington & The Midnight Ramblers Revue - ", 0), 0u)
           << drawn_caption(w.Label28[0]);
     }},
    {"search results",
     [](Form1& w, const auto&) -> ui::Container& {
       w.nxButtons_H1_Click(2);
       w.nxButtons_H35_Click(0);  // TRACK
       type_on_keyboard(w, "E");
       w.nxButtons_H41_Click(0);
       return w.Picture1[player::results_screen];
     }},
    {"artist view",
     [](Form1& w, const auto&) -> ui::Container& {
       alone(w, player::album_screen);
       w.ArtistView.Click();
       return w.Picture1[player::artist_screen];
     },
     // Whatever size the album page's names take, the artists are drawn at
     // a size read at arm's length.
     [](Form1& w) {
       for (int r : w.Label58.indexes()) {
         if (w.Label58[r].Caption().empty()) continue;
         EXPECT_GE(w.Label58[r].widget()->font().pointSizeF(), reading_floor(w) - 0.01)
             << "artist row " << r;
       }
       expect_drawn_as_tagged(w.Picture1[player::artist_screen], "Washington &");
     }},
};

// Every fault of each screen over the long names: a text cut, covered or
// over a neighbour, a control outside its screen, a name drawn below the
// reading floor, and whether the screen was reached with its names.
inline void expect_long_names_fit(Form1& w, const testing_support::LongNameLibrary& lib) {
  const SkinSizes sizes = skin_sizes(w);
  // The history and the Top 20 as start-up reads them.
  write_long_name_history(lib);
  w.p.history.load_user_history();
  for (const auto& screen : kLongNameScreens) {
    SCOPED_TRACE(screen.name);
    ui::Container& top = screen.reach(w, lib);
    if (auto* panel = dynamic_cast<ui::Control*>(&top)) {
      ASSERT_TRUE(panel->Visible()) << "the screen is not shown";
    }
    // Reached with the library's names: one of its artists shows.
    bool named = false;
    for (ui::Control* c : ui::all_controls(top))
      for (const auto& artist : lib.artists)
        named = named || (shown_under(c, &top) && text_of(c).find(artist.substr(0, 12)) != std::string::npos);
    EXPECT_TRUE(named) << "no name of the library is shown";
    auto faults = layout_faults(w, top);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    auto small = unreadable_texts(w, top, sizes);
    EXPECT_TRUE(small.empty()) << joined(small);
    if (screen.also) screen.also(w);
    if (&top == static_cast<ui::Container*>(&w)) {
      auto next = now_playing_faults(w);
      EXPECT_TRUE(next.empty()) << joined(next);
    }
  }
  // The history's rows are laid out alike at every showing, whatever the
  // page shown between.
  w.nxButtons_H1_Click(0);
  auto places = [&] {
    std::vector<QRect> r;
    for (int i : w.Picture15.indexes())
      for (ui::Control* c : ui::all_controls(w.Picture15[i])) r.push_back(c->widget()->geometry());
    return r;
  };
  const auto first = places();
  w.nxButtons_H17_Click(2);  // the older page, of short names
  w.nxButtons_H17_Click(3);
  EXPECT_EQ(places(), first) << "the history's rows moved between two showings of one page";
}

}  // namespace layout_check
