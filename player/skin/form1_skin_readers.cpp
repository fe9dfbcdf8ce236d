// The main window's controls handed to the per-file skin readers: menu and
// player bars, the shared text styles, the album browser's navigation, the
// search keyboard, the now-playing screen and the track list.
#include <deque>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/skin/skin_loader.h"
#include "player/skin/skin_pictures.h"
#include "player/skin/skin_readers.h"
#include "skin/value_writer.h"

namespace player {

namespace fs = std::filesystem;
namespace sr = skin_readers;

namespace {

// A skinned button whose picture file cannot be read as a picture keeps
// the picture it shows; a missing file still clears it.
//
// Every property set would redraw the whole button, a dozen times a
// record: drawing is put off while the reader sets values, and when the
// reading ends the button is drawn once, its outline rebuilt for the
// shape, size and picture it ended with.
class PlayerButton : public ButtonBinding, public sr::Shown {
 public:
  explicit PlayerButton(controls::nxButtons_H& b) : ButtonBinding(b), button_(b) {}
  // A copy would release the delay in its own destructor while the original is still setting
  // values.
  PlayerButton(const PlayerButton&) = delete;
  PlayerButton& operator=(const PlayerButton&) = delete;
  // Runs when the Binder of a reading goes. The touched_ test keeps a button that got no value
  // from having a delay ended that was not begun here.
  ~PlayerButton() override {
    if (touched_) button_.DelayDrawing(false);
  }

  // Each property setter wraps the base's own in put_off; one added without it could draw the
  // button in the middle of a record.
  void set_Top(float v) override { put_off([&] { ButtonBinding::set_Top(v); }); }
  void set_Left(float v) override { put_off([&] { ButtonBinding::set_Left(v); }); }
  void set_Height(float v) override { put_off([&] { ButtonBinding::set_Height(v); }); }
  void set_Width(float v) override { put_off([&] { ButtonBinding::set_Width(v); }); }
  void set_Caption(const std::string& t) override { put_off([&] { ButtonBinding::set_Caption(t); }); }
  void set_ButtonShape(int32_t v) override { put_off([&] { ButtonBinding::set_ButtonShape(v); }); }
  void set_ButtonStyle(int32_t v) override { put_off([&] { ButtonBinding::set_ButtonStyle(v); }); }
  void set_BackColor(int32_t c) override { put_off([&] { ButtonBinding::set_BackColor(c); }); }
  void set_ForeColor(int32_t c) override { put_off([&] { ButtonBinding::set_ForeColor(c); }); }
  void set_GradientColor(int32_t c) override { put_off([&] { ButtonBinding::set_GradientColor(c); }); }
  void set_GradientMode(int32_t v) override { put_off([&] { ButtonBinding::set_GradientMode(v); }); }
  void set_PictureSize(int32_t v) override { put_off([&] { ButtonBinding::set_PictureSize(v); }); }
  // Drawn when the reading ends.
  void Refresh() override { put_off([] {}); }
  void hold_drawing(bool) override {}  // already put off until the reading ends
  // The delay starts before the file is decoded, and a picture that comes back as nothing is
  // dropped, so the button is still drawn at the end, with its old picture.
  void set_Picture(const std::optional<fs::path>& file) override {
    put_off([&] {
      if (!file) return ButtonBinding::set_Picture(file);
      auto pic = skin_pictures::button_picture(file->string());
      if (!pic.is_nothing()) button_.set_Picture(pic);
    });
  }
  // Visibility goes straight to the button and leaves touched_ alone, so showing or hiding takes
  // no part in the delay.
  bool Visible() const override { return button_.Visible(); }
  void set_Visible(bool v) override { button_.set_Visible(v); }

 private:
  // Mouse events end a delay: it is taken up again before each value.
  template <class F>
  void put_off(F set) {
    touched_ = true;
    button_.DelayDrawing(true);
    set();
  }
  controls::nxButtons_H& button_;
  bool touched_ = false;
};

// The plain show and hide side of a control, used for targets such as Slider3. It has no drawing
// delay, even when the control is a button.
class ShownControl : public sr::Shown {
 public:
  explicit ShownControl(ui::Control& c) : c_(c) {}
  bool Visible() const override { return c_.Visible(); }
  void set_Visible(bool v) override { c_.set_Visible(v); }

 private:
  ui::Control& c_;
};

// A control that the skin places inside a panel it does not lie in: its
// place is read and written relative to that panel.
class InPanel : public ControlBinding {
 public:
  // The panel is wrapped in a binding too, so that both places are in the same units when they are
  // added or subtracted.
  InPanel(ui::Control& c, ui::Control& panel) : ControlBinding(c), panel_(panel) {}
  // A control at 120 with its panel at 100 reads as 20, and writing 20 puts it back at 120.
  float Top() const override { return ControlBinding::Top() - panel_.Top(); }
  float Left() const override { return ControlBinding::Left() - panel_.Left(); }
  // Uses the panel's place at the moment of the call; a panel moved later does not take the
  // control along, which load_now_playing_ini makes up for.
  void set_Top(float v) override { ControlBinding::set_Top(v + panel_.Top()); }
  void set_Left(float v) override { ControlBinding::set_Left(v + panel_.Left()); }

 private:
  ControlBinding panel_;
};

// Every member of a control array, whatever its indexes (members loaded at
// run time included).
template <class A, class F>
void each_member(A& array, F f) {
  for (int i : array.indexes()) f(array[i]);
}

// Gives one style to a whole control array. It holds the array, not a list of labels, so each call
// reaches the members present at that time.
class LabelGroup : public sr::LabelStyle {
 public:
  explicit LabelGroup(ui::ControlArray<ui::Label>& labels) : labels_(labels) {}
  void set_Alignment(int32_t a) override {
    each_member(labels_, [&](ui::Label& l) { l.set_Alignment(a); });
  }
  void set_BackColor(int32_t c) override {
    each_member(labels_, [&](ui::Label& l) { l.set_BackColor(c); });
  }
  void set_ForeColor(int32_t c) override {
    each_member(labels_, [&](ui::Label& l) { l.set_ForeColor(c); });
  }

 private:
  ui::ControlArray<ui::Label>& labels_;
};

// The bindings of one reading; a deque keeps each in its place.
struct Binder {
  // The targets hold plain pointers into these deques, so the Binder must outlive the reader's
  // call. Growth at the end leaves earlier elements where they are, and PlayerButton could not be
  // moved in any case. When the Binder goes, the touched buttons are drawn.
  std::deque<PlayerButton> buttons;
  std::deque<ControlBinding> controls;
  std::deque<ShownControl> shown;
  std::deque<sr::NoButton> no_buttons;
  std::deque<sr::NoLabel> no_labels;
  // The plain SkinButton is the window's control, skin::SkinButton the interface the readers write
  // through. Each call adds a new binding, even for a control already bound.
  PlayerButton* button(SkinButton& b) { return &buttons.emplace_back(b); }
  ControlBinding* control(ui::Control& c) { return &controls.emplace_back(c); }
  ShownControl* show(ui::Control& c) { return &shown.emplace_back(c); }
  // Records for controls the window does not have are read into these.
  std::vector<skin::SkinButton*> no_button(int n) {
    std::vector<skin::SkinButton*> out;
    for (int i = 0; i < n; ++i) out.push_back(&no_buttons.emplace_back());
    return out;
  }
  std::vector<skin::SkinLabel*> no_label(int n) {
    std::vector<skin::SkinLabel*> out;
    for (int i = 0; i < n; ++i) out.push_back(&no_labels.emplace_back());
    return out;
  }
  // Members from..to, each present one bound and each missing one read
  // past, so the file's later values keep their places.
  template <class A>
  std::vector<skin::SkinButton*> buttons_of(A& array, int from, int to) {
    // Both ends count, and the list has to - from + 1 entries whatever the array holds: 0 to 7
    // gives eight, with a missing member 3 filled by a NoButton at position 3.
    std::vector<skin::SkinButton*> out;
    for (int i = from; i <= to; ++i)
      out.push_back(array.exists(i) ? static_cast<skin::SkinButton*>(button(array[i])) : no_button(1)[0]);
    return out;
  }
  template <class A>
  std::vector<skin::SkinLabel*> labels_of(A& array, int from, int to) {
    std::vector<skin::SkinLabel*> out;
    for (int i = from; i <= to; ++i)
      out.push_back(array.exists(i) ? static_cast<skin::SkinLabel*>(control(array[i])) : no_label(1)[0]);
    return out;
  }
  template <class A>
  std::vector<skin::SkinPlaced*> placed_of(A& array, int from, int to) {
    // Goes through labels_of, as a label binding also serves as a placed one; a missing member
    // becomes a NoLabel.
    std::vector<skin::SkinPlaced*> out;
    for (auto* l : labels_of(array, from, to)) out.push_back(l);
    return out;
  }
  template <class A>
  std::vector<skin::SkinButton*> button_range(A& array, int from, int to) {
    // Unlike buttons_of this stops at the array's Count and adds no fillers, so the list can come
    // out short: 0 to 8 on an array of five gives five entries. It counts on indexes that run from
    // 0 without gaps.
    std::vector<skin::SkinButton*> out;
    for (int i = from; i <= to && i < array.Count(); ++i) out.push_back(button(array[i]));
    return out;
  }
  template <class A>
  std::vector<skin::SkinLabel*> label_range(A& array, int from, int to) {
    std::vector<skin::SkinLabel*> out;
    for (int i = from; i <= to && i < array.Count(); ++i) out.push_back(control(array[i]));
    return out;
  }
};

// A background picture for a panel: taken only when it reads as a picture.
std::function<void(const fs::path&)> background_of(ui::PictureBox& panel) {
  return [&panel](const fs::path& file) {
    QImage pic = skin_pictures::picture(file.string());
    if (!pic.isNull()) panel.set_Picture(pic);
  };
}

}  // namespace

// Shared by the screen loaders: opens the named file in the current skin's folder, runs the given
// reader on it and logs the picture names it refused. The result is false without a folder and
// otherwise that of read_skin_values; load_pin_screen_ini acts on it.
bool Form1::read_screen_skin(const char* file, const std::function<bool(skin_readers::Reading&)>& read) {
  auto folder = current_skin_folder();
  if (!folder) return false;
  // Kept outside the callback, because the Reading that gathers the names ends with it.
  std::vector<std::string> refused;
  const bool found = read_skin_values(*folder, file, [&](skin::ItemReader& in, std::string&) {
    in.set_val_numbers(true);
    sr::Reading r(in, *folder);
    const bool ok = read(r);
    // Copied whether or not the reading succeeded, so names refused before a break are logged too.
    refused = r.refused;
    return ok;
  });
  for (const auto& name : refused)
    debug_log(platform::ucase(file) + ": the picture name \"" + name + "\" is refused");
  return found;
}

// The pattern of the loaders that use a Binder: it is local to the callback and makes the
// bindings, a targets struct sorts them by role, and the reader writes values through them. The
// Binder is declared first and so outlives the targets, and its end draws the buttons.
void Form1::load_menu_ini() {
  read_screen_skin("menu.ini", [&](sr::Reading& r) {
    Binder b;
    sr::MenuTargets t;
    t.bar = b.control(Picture19[0]);
    t.buttons = b.button_range(nxButtons_H1, 0, 8);
    return sr::read_menu_ini(r, t);
  });
}

void Form1::load_player_ini() {
  read_screen_skin("player.ini", [&](sr::Reading& r) {
    Binder b;
    sr::PlayerBarTargets t;
    t.buttons = b.button_range(nxButtons_H2, 0, 4);
    // Buttons 3 and 4 are bound twice, above for their properties and here for being shown or
    // hidden.
    t.volume_down = b.show(nxButtons_H2[3]);
    t.volume_up = b.show(nxButtons_H2[4]);
    t.slider = b.show(Slider3);
    t.slider_place = b.control(Slider3);
    t.slider_ticked = ticked(Check17[10]);
    t.buttons_ticked = ticked(Check17[11]);
    return sr::read_player_ini(r, t);
  });
}

void Form1::load_nav_ini() {
  read_screen_skin("nav.ini", [&](sr::Reading& r) {
    Binder b;
    sr::NavTargets t;
    t.style = [this](int s) { apply_navigation_style(s); };
    t.hide_letters = [this] {
      each_member(nxButtons_H36, [](SkinButton& b) { b.set_Visible(false); });
    };
    t.nav = b.button_range(nxButtons_H5, 0, 2);
    t.page_label = b.control(Label14);
    t.tabs = b.button_range(nxButtons_H27, 0, 4);
    // Members 0 to 2 went into nav above; 3 and 4 are the thumbs of panels 0 and 1.
    for (int i = 0; i < 2; ++i) {
      t.panels.push_back(b.control(Picture9[i]));
      t.thumbs.push_back(b.button(nxButtons_H5[3 + i]));
    }
    t.panel_placed = [this](int i) {
      // The panel shows the part of the album screen's backdrop it covers.
      auto& panel = Picture9[i];
      panel.set_BorderStyle(ui::vbBorderNone);
      panel.Cls();
      // load_skin sets this picture from skin.ini before it runs the per-file readers, so the
      // panel samples the new backdrop.
      const QImage& backdrop = Picture1[album_screen].Picture();
      if (backdrop.isNull()) return;
      ControlBinding px(panel);
      // A panel at 40, 60 and 30 by 400 in size takes that same rectangle of the backdrop and
      // paints it from its own corner, so that it continues the picture behind it.
      panel.PaintPicture(backdrop, 0, 0, -1, -1, px.Left(), px.Top(), px.Width(), px.Height());
    };
    return sr::read_nav_ini(r, t);
  });
}

void Form1::load_tab_ini() {
  read_screen_skin("tab.ini", [&](sr::Reading& r) {
    Binder b;
    // One list per tab, holding the nxButtons_H27 member and, where there is one, the nxButtons_H6
    // member of the same index. Member 5 of nxButtons_H27 is left to load_spin_ini.
    std::vector<std::vector<skin::SkinButton*>> tabs(5);
    for (int i = 0; i < 5; ++i) {
      tabs[size_t(i)].push_back(b.button(nxButtons_H27[i]));
      if (i < nxButtons_H6.Count()) tabs[size_t(i)].push_back(b.button(nxButtons_H6[i]));
    }
    return sr::read_tab_ini(r, tabs);
  });
}

void Form1::load_font_ini() {
  read_screen_skin("font.ini", [&](sr::Reading& r) {
    // The reader hands over one colour; it goes to label arrays, single labels and every label of
    // the splash form. Other loaders bind some of the same labels, so the order in the reader
    // table decides whose colour stays.
    return sr::read_font_ini(r, [this](int32_t colour) {
      auto colour_all = [&](auto& labels) { each_member(labels, [&](ui::Label& l) { l.set_ForeColor(colour); }); };
      for (auto* rows : {&Label44, &Label46, &Label47, &Label48, &Label45}) colour_all(*rows);
      Label25.set_ForeColor(colour);
      colour_all(Label22);
      Label38.set_ForeColor(colour);
      colour_all(Label43);
      colour_all(Label63);
      colour_all(Label54);
      for (auto* c : ui::all_controls(p.splash))
        if (auto* l = dynamic_cast<ui::Label*>(c)) l->set_ForeColor(colour);
      colour_all(Label18);
    });
  });
}

void Form1::load_back_ini() {
  read_screen_skin("back.ini", [&](sr::Reading& r) {
    ControlBinding typed(Label31);
    return sr::read_back_ini(r, typed);
  });
}

void Form1::load_label_ini() {
  read_screen_skin("label.ini", [&](sr::Reading& r) {
    LabelGroup artists(Label2), titles(Label1);
    return sr::read_label_ini(r, artists, titles);
  });
}

void Form1::load_search_ini() {
  read_screen_skin("search.ini", [&](sr::Reading& r) {
    Binder b;
    sr::SearchTargets t;
    t.keys = b.button_range(nxButtons_H50, 0, 37);
    // Bound by direct index, without the exists test of buttons_of, so these members must be
    // loaded before the skin is read.
    t.search = b.button(nxButtons_H41[0]);
    t.clear = b.button(nxButtons_H41[1]);
    t.back = b.button(nxButtons_H18[2]);
    t.typed_text = b.control(Label31);
    t.matches = b.label_range(Label28, 0, 3);
    return sr::read_search_ini(r, t);
  });
}

void Form1::load_now_playing_ini() {
  // The count test keeps a second skin load from adding member 1 again. It has to exist before it
  // is bound below.
  if (ucAniGIF1.Count() < 2) ucAniGIF1.add(1, &Picture1[now_playing_screen]);
  // The next song's cover and texts lie on the screen, over the panel, but
  // the skin places them in it: they move with it.
  const float panel_left = Picture18.Left(), panel_top = Picture18.Top();
  read_screen_skin("now_playing.ini", [&](sr::Reading& r) {
    Binder b;
    std::deque<InPanel> in_panel;
    sr::NowPlayingTargets t;
    t.boxes = {b.control(Image4), b.control(Video), &in_panel.emplace_back(Image17, Picture18),
               b.control(ucAniGIF1[1])};
    t.labels = {b.control(lblNextSong), &in_panel.emplace_back(Label20[0], Picture18),
                &in_panel.emplace_back(Label20[1], Picture18), b.control(Label24[0]), b.control(Label24[1])};
    t.full_screen = b.button(nxButtons_H24);
    t.panel = b.control(Picture18);
    t.panel_border_off = [this] { Picture18.set_BorderStyle(ui::vbBorderNone); };
    t.panel_picture = [this](const fs::path& file) {
      QImage pic = skin_pictures::picture(file.string());
      if (!pic.isNull()) Picture18.set_Picture(pic);
    };
    return sr::read_now_playing_ini(r, t);
  });
  // With the panel at 100, a relative place of 10 is written as 110. If the panel then goes to
  // 130, dx is 30 and the control ends at 140, still 10 inside the panel.
  const float dx = Picture18.Left() - panel_left, dy = Picture18.Top() - panel_top;
  if (dx != 0 || dy != 0)
    for (ui::Control* c : {static_cast<ui::Control*>(&Image17), static_cast<ui::Control*>(&Label20[0]),
                           static_cast<ui::Control*>(&Label20[1])})
      c->Move(c->Left() + dx, c->Top() + dy);

  // The skin's animation, whether or not the file was there.
  if (auto folder = current_skin_folder())
    if (auto gif = skin::picture_file(*folder, "\\images\\now playing.gif"))
      ucAniGIF1[1].LoadAnimatedGIF_File(gif->string());
}

void Form1::load_tracklist_ini() {
  read_screen_skin("tracklist.ini", [&](sr::Reading& r) {
    Binder b;
    sr::TrackListTargets t;
    t.buttons = b.button_range(nxButtons_H20, 0, 1);
    // The members go in as 5, 6, then 0 to 4, so a place in the list is not an index: with both
    // nxButtons_H20 members present, position 2 is nxButtons_H31[5].
    for (int i : {5, 6, 0, 1, 2, 3, 4}) t.buttons.push_back(b.button(nxButtons_H31[i]));
    t.buttons.push_back(b.button(nxButtons_H18[3]));
    t.cover = b.control(Image15);
    t.headings = b.label_range(Label4, 0, 2);
    for (int i = 0; i < 4; ++i) t.jump_covers.push_back(b.control(Image3[i]));
    // Thirteen rows, matching kTrackRows in load_skin, which shows as many of them as skin.ini
    // asks for.
    t.titles = b.label_range(Label63, 0, 12);
    t.times = b.label_range(Label54, 0, 12);
    t.jump_buttons = b.button_range(nxButtons_H22, 0, 1);
    return sr::read_tracklist_ini(r, t);
  });
}

// ---- the operator's screens ----

void Form1::load_options_ini() {
  read_screen_skin("options.ini", [&](sr::Reading& r) {
    Binder b;
    sr::OptionsTargets t;
    t.tabs = b.buttons_of(nxButtons_H21, 0, 7);
    t.commands = b.buttons_of(nxButtons_H23, 0, 1);
    // A range of one taken through buttons_of: the first entry is there even when member 1 is not,
    // since a NoButton takes its place. Other screens pick their BACK from nxButtons_H18 in the
    // same way.
    t.back = b.buttons_of(nxButtons_H18, 1, 1)[0];
    for (auto* l : b.labels_of(Picture23, 0, 7)) t.pages.push_back(l);
    t.version = b.control(Label29);
    // Must be set before the reader runs. It decodes with the same function as
    // PlayerButton::set_Picture, so both agree on what counts as a picture.
    r.loads_as_picture = [](const fs::path& f) { return !skin_pictures::button_picture(f.string()).is_nothing(); };
    return sr::read_options_ini(r, t);
  });
}

void Form1::load_pin_screen_ini() {
  const bool found = read_screen_skin("pin_screen.ini", [&](sr::Reading& r) {
    Binder b;
    sr::PinPadTargets t;
    t.background = background_of(Picture21);
    t.pad = b.control(Picture21);
    t.display = b.control(Label53);
    t.keys = b.buttons_of(nxButtons_H8, 0, 9);
    return sr::read_pin_screen_ini(r, t);
  });
  if (found) return;
  // Without its file the pad sits in the middle of the history screen.
  const auto& history = Picture1[history_screen];
  // Centres the pad at its present size: a history screen at 0 and 1024 wide with a pad 300 wide
  // gives 512 + 0 - 150 = 362.
  Picture21.set_Left(history.Width() / 2 + history.Left() - Picture21.Width() / 2);
  Picture21.set_Top(history.Height() / 2 + history.Top() - Picture21.Height() / 2);
}

// ---- play options and the spin tab ----

void Form1::load_play_options_ini() {
  read_screen_skin("play_options.ini", [&](sr::Reading& r) {
    Binder b;
    sr::PlayOptionsTargets t;
    t.cover = b.control(Image2);
    t.lines = b.labels_of(Label39, 0, 3);
    t.buttons = b.buttons_of(nxButtons_H14, 0, 4);
    t.prices = b.labels_of(Label57, 0, 2);
    t.background = background_of(Picture1[play_options_screen]);
    t.screen = b.control(Picture1[play_options_screen]);
    return sr::read_play_options_ini(r, t);
  });
}

void Form1::load_spin_ini() {
  read_screen_skin("spin.ini", [&](sr::Reading& r) {
    Binder b;
    // Can be dereferenced without a test, as buttons_of never leaves an entry null.
    return sr::read_spin_ini(r, *b.buttons_of(nxButtons_H27, 5, 5)[0]);
  });
}

// ---- the search screens ----

void Form1::load_search_choice_ini() {
  read_screen_skin("search_choice.ini", [&](sr::Reading& r) {
    Binder b;
    sr::SearchChoiceTargets t;
    t.background = background_of(Picture1[search_type_screen]);
    t.screen = b.control(Picture1[search_type_screen]);
    t.types = b.buttons_of(nxButtons_H35, 0, 2);
    return sr::read_search_choice_ini(r, t);
  });
}

void Form1::load_search_res_ini() {
  read_screen_skin("search_res.ini", [&](sr::Reading& r) {
    Binder b;
    sr::SearchResultsTargets t;
    t.background = background_of(Picture1[results_screen]);
    // Each column has seven entries, 0 to 6, so the same position in each list means the same row,
    // even when a label is missing.
    t.numbers = b.labels_of(Label51, 0, 6);
    t.artists = b.labels_of(Label21, 0, 6);
    t.titles = b.labels_of(Label26, 0, 6);
    t.fourth = b.labels_of(Label49, 0, 6);
    t.count = b.control(Label50);
    t.actions = b.buttons_of(nxButtons_H44, 0, 4);
    t.paging = b.buttons_of(nxButtons_H26, 0, 1);
    t.back = b.buttons_of(nxButtons_H18, 6, 6)[0];
    t.covers = b.placed_of(Image20, 0, 6);
    return sr::read_search_res_ini(r, t);
  });
}

void Form1::load_search_tab_ini() {
  read_screen_skin("search_tab.ini", [&](sr::Reading& r) {
    Binder b;
    // tab.ini reaches the same nxButtons_H6 members, so the later of the two files in the reader
    // table has the last word.
    return sr::read_search_tab_ini(r, b.buttons_of(nxButtons_H6, 0, 2));
  });
}

// ---- jump to letter ----

void Form1::load_jumptoletter_ini() {
  read_screen_skin("jumptoletter.ini", [&](sr::Reading& r) {
    Binder b;
    sr::AlphabetBarTargets t;
    t.background = background_of(Picture12[0]);
    t.bar = b.control(Picture12[0]);
    t.letters = b.buttons_of(nxButtons_H11, 0, 25);
    t.others = b.buttons_of(nxButtons_H12, 0, 1);
    return sr::read_jumptoletter_ini(r, t);
  });
}

void Form1::load_jumptoletter2_ini() {
  read_screen_skin("jumptoletter2.ini", [&](sr::Reading& r) {
    Binder b;
    // Twenty-seven buttons, one more than the letters of jumptoletter.ini. The hide_letters
    // callback of load_nav_ini hides this same array.
    return sr::read_jumptoletter2_ini(r, b.buttons_of(nxButtons_H36, 0, 26));
  });
}

// ---- Top 20, history and the Decades screen ----

void Form1::load_top20_ini() {
  read_screen_skin("top20.ini", [&](sr::Reading& r) {
    Binder b;
    sr::Top20Targets t;
    t.pages = b.buttons_of(nxButtons_H7, 0, 1);
    t.covers = b.placed_of(Image7, 0, 9);
    t.positions = b.labels_of(Label43, 0, 9);
    t.back = b.buttons_of(nxButtons_H18, 7, 7)[0];
    t.queue = b.buttons_of(nxButtons_H28, 0, 2);
    t.artists = b.labels_of(Label40, 0, 9);
    t.titles = b.labels_of(Label41, 0, 9);
    t.counts = b.labels_of(Label42, 0, 9);
    return sr::read_top20_ini(r, t);
  });
}

void Form1::load_history_ini() {
  read_screen_skin("history.ini", [&](sr::Reading& r) {
    Binder b;
    sr::HistoryTargets t;
    t.paging = b.buttons_of(nxButtons_H17, 0, 3);
    t.back = b.buttons_of(nxButtons_H18, 0, 0)[0];
    for (auto* l : b.labels_of(Picture15, 0, 8)) t.frames.push_back(l);
    // The frame's fore colour goes to its texts in this order.
    for (int i = 0; i < 9; ++i) {
      // An entry is made for each frame even if it has no texts, so frame_texts and frames share
      // their positions. Missing texts are left out, not filled.
      auto& texts = t.frame_texts.emplace_back();
      for (auto* a : {&Label3, &Label33, &Label34, &Label35, &Label37, &Label36})
        if (a->exists(i)) texts.push_back(b.control((*a)[i]));
    }
    t.numbers = b.labels_of(Label22, 0, 8);
    t.total = b.control(Label38);
    return sr::read_history_ini(r, t);
  });
}

void Form1::load_decades2_ini() {
  read_screen_skin("decades2.ini", [&](sr::Reading& r) {
    Binder b;
    sr::DecadesChartTargets t;
    // read_decades2_ini reads one record per entry, so the list lengths fix how much of the file
    // each part takes: 4 buttons, 10 rows, 2 captions, 10 covers, 10 titles and the BACK.
    t.steps = b.buttons_of(nxButtons_H9, 0, 3);
    t.rows = b.labels_of(Label9, 0, 9);
    t.captions = b.labels_of(Label8, 0, 1);
    t.covers = b.placed_of(Image16, 0, 9);
    // These take nothing from the file: the reader sets each in the lower left corner of the cover
    // at the same position.
    t.chart_pictures = b.placed_of(ucAniGIF2, 0, 9);
    t.titles = b.labels_of(Label30, 0, 9);
    t.back = b.buttons_of(nxButtons_H18, 8, 8)[0];
    return sr::read_decades2_ini(r, t);
  });
}

void Form1::load_decades_year_ini() {
  read_screen_skin("decades_year.ini", [&](sr::Reading& r) {
    Binder b;
    sr::YearPickerTargets t;
    t.background = background_of(Picture6[1]);
    t.years = b.buttons_of(nxButtons_H42, 0, 56);
    t.decades = b.labels_of(Label18, 0, 5);
    // The reader sets this panel's height and width; with a file that ends after the decade
    // labels, neither the panel's size nor the BACK is touched.
    t.panel = b.control(Picture6[1]);
    t.back = b.buttons_of(nxButtons_H18, 12, 12)[0];
    return sr::read_decades_year_ini(r, t);
  });
}

void Form1::load_decades_month_ini() {
  read_screen_skin("decades_month.ini", [&](sr::Reading& r) {
    Binder b;
    sr::MonthPickerTargets t;
    t.background = background_of(Picture6[0]);
    t.months = b.buttons_of(nxButtons_H29, 0, 11);
    // Here the panel gets its place as well as its size, unlike the year picker's.
    t.panel = b.control(Picture6[0]);
    t.back = b.buttons_of(nxButtons_H18, 11, 11)[0];
    return sr::read_decades_month_ini(r, t);
  });
}

// ---- the queue screen ----

void Form1::load_queue_ini() {
  read_screen_skin("queue.ini", [&](sr::Reading& r) {
    Binder b;
    sr::QueueTargets t;
    t.scroll = b.buttons_of(nxButtons_H43, 0, 1);
    t.actions = b.buttons_of(nxButtons_H52, 0, 6);
    t.back = b.buttons_of(nxButtons_H18, 4, 4)[0];
    // Label45 is split: member 2 is the count, members 0 and 1 the captions below.
    t.count = b.labels_of(Label45, 2, 2)[0];
    t.covers = b.placed_of(Image19, 0, 4);
    // Four numbers for five rows, so position 4 of the other row lists has no number.
    t.numbers = b.labels_of(Label13, 0, 3);
    t.captions = b.labels_of(Label45, 0, 1);
    t.artists = b.labels_of(Label44, 0, 4);
    t.titles = b.labels_of(Label46, 0, 4);
    t.albums = b.labels_of(Label47, 0, 4);
    t.times = b.labels_of(Label48, 0, 4);
    return sr::read_queue_ini(r, t);
  });
}

// ---- genres ----

void Form1::load_genre_ini() {
  read_screen_skin("genre.ini", [&](sr::Reading& r) {
    Binder b;
    sr::GenreScreenTargets t;
    t.background = background_of(Picture1[genres_screen]);
    t.genres = b.labels_of(Label12, 0, 27);
    // nxButtons_H25 holds both page buttons, 0 for the next page and 1 for the previous one.
    t.next_page = b.buttons_of(nxButtons_H25, 0, 0)[0];
    t.back = b.buttons_of(nxButtons_H18, 10, 10)[0];
    t.artist_buttons = b.buttons_of(nxButtons_H13, 0, 2);
    t.previous_page = b.buttons_of(nxButtons_H25, 1, 1)[0];
    return sr::read_genre_ini(r, t);
  });
}

void Form1::load_genre_bar_ini() {
  // The bar's own picture, whether or not the file is there.
  if (auto folder = current_skin_folder())
    if (auto file = skin::picture_file(*folder, "\\images\\genrebar.bmp")) background_of(Picture19[1])(*file);
  read_screen_skin("genre_bar.ini", [&](sr::Reading& r) {
    Binder b;
    sr::GenreBarTargets t;
    // The mode is kept in the window's state, since the targets end with the callback.
    t.mode = [this](int m) { st.genre_bar_mode = m; };
    t.bar = b.control(Picture19[1]);
    t.buttons = b.buttons_of(nxButtons_H34, 0, 9);
    return sr::read_genre_bar_ini(r, t);
  });
}

}  // namespace player
