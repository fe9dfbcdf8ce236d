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
#include "player/skin/skin_readers.h"
#include "skin/value_writer.h"

namespace player {

namespace fs = std::filesystem;
namespace sr = skin_readers;

namespace {

// A skinned button whose picture file cannot be read as a picture keeps
// the picture it shows; a missing file still clears it.
//
// Every property set redraws the whole button, a dozen times a record;
// drawing is put off while the reader sets values, and when the reading
// ends the button is drawn once, its outline rebuilt for the shape, size
// and picture it ended with.
class PlayerButton : public ButtonBinding, public sr::Shown {
 public:
  explicit PlayerButton(controls::nxButtons_H& b) : ButtonBinding(b), button_(b) {}
  PlayerButton(const PlayerButton&) = delete;
  PlayerButton& operator=(const PlayerButton&) = delete;
  ~PlayerButton() override {
    if (!touched_) return;
    button_.DelayDrawing(false);
    if (shape_set_) button_.set_ButtonShape(button_.ButtonShape());
  }

  void set_Top(float v) override { put_off([&] { ButtonBinding::set_Top(v); }); }
  void set_Left(float v) override { put_off([&] { ButtonBinding::set_Left(v); }); }
  void set_Height(float v) override { put_off([&] { ButtonBinding::set_Height(v); }); }
  void set_Width(float v) override { put_off([&] { ButtonBinding::set_Width(v); }); }
  void set_Caption(const std::string& t) override { put_off([&] { ButtonBinding::set_Caption(t); }); }
  void set_ButtonShape(int32_t v) override {
    shape_set_ = true;
    put_off([&] { ButtonBinding::set_ButtonShape(v); });
  }
  void set_ButtonStyle(int32_t v) override { put_off([&] { ButtonBinding::set_ButtonStyle(v); }); }
  void set_BackColor(int32_t c) override { put_off([&] { ButtonBinding::set_BackColor(c); }); }
  void set_ForeColor(int32_t c) override { put_off([&] { ButtonBinding::set_ForeColor(c); }); }
  void set_GradientColor(int32_t c) override { put_off([&] { ButtonBinding::set_GradientColor(c); }); }
  void set_GradientMode(int32_t v) override { put_off([&] { ButtonBinding::set_GradientMode(v); }); }
  void set_PictureSize(int32_t v) override { put_off([&] { ButtonBinding::set_PictureSize(v); }); }
  // Drawn when the reading ends.
  void Refresh() override { put_off([] {}); }
  void set_Picture(const std::optional<fs::path>& file) override {
    put_off([&] {
      if (!file) return ButtonBinding::set_Picture(file);
      auto pic = controls::Picture::from_file(file->string());
      if (!pic.is_nothing()) button_.set_Picture(pic);
    });
  }
  bool Visible() const override { return button_.Visible(); }
  void set_Visible(bool v) override { button_.set_Visible(v); }

 private:
  // Some setters of the control draw at once and end a delay (ForeColor,
  // a shape taken from the picture): the delay is taken up again after each.
  template <class F>
  void put_off(F set) {
    touched_ = true;
    button_.DelayDrawing(true);
    set();
    button_.DelayDrawing(true);
  }
  controls::nxButtons_H& button_;
  bool touched_ = false, shape_set_ = false;
};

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
  InPanel(ui::Control& c, ui::Control& panel) : ControlBinding(c), panel_(panel) {}
  float Top() const override { return ControlBinding::Top() - panel_.Top(); }
  float Left() const override { return ControlBinding::Left() - panel_.Left(); }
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
  std::deque<PlayerButton> buttons;
  std::deque<ControlBinding> controls;
  std::deque<ShownControl> shown;
  PlayerButton* button(SkinButton& b) { return &buttons.emplace_back(b); }
  ControlBinding* control(ui::Control& c) { return &controls.emplace_back(c); }
  ShownControl* show(ui::Control& c) { return &shown.emplace_back(c); }
  template <class A>
  std::vector<skin::SkinButton*> button_range(A& array, int from, int to) {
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

bool ticked(const ui::CheckBox& c) { return c.Value() == ui::vbChecked; }

}  // namespace

void Form1::read_screen_skin(const char* file, const std::function<bool(skin_readers::Reading&)>& read) {
  auto folder = current_skin_folder();
  if (!folder) return;
  std::vector<std::string> refused;
  read_skin_values(*folder, file, [&](skin::ItemReader& in, std::string&) {
    in.set_val_numbers(true);
    sr::Reading r(in, *folder);
    const bool ok = read(r);
    refused = r.refused;
    return ok;
  });
  for (const auto& name : refused)
    debug_log(platform::ucase(file) + ": the picture name \"" + name + "\" is refused");
}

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
    for (int i = 0; i < 2; ++i) {
      t.panels.push_back(b.control(Picture9[i]));
      t.thumbs.push_back(b.button(nxButtons_H5[3 + i]));
    }
    t.panel_placed = [this](int i) {
      // The panel shows the part of the album screen's backdrop it covers.
      auto& panel = Picture9[i];
      panel.set_BorderStyle(ui::vbBorderNone);
      panel.Cls();
      const QImage& backdrop = Picture1[album_screen].Picture();
      if (backdrop.isNull()) return;
      ControlBinding px(panel);
      panel.PaintPicture(backdrop, 0, 0, -1, -1, px.Left(), px.Top(), px.Width(), px.Height());
    };
    return sr::read_nav_ini(r, t);
  });
}

void Form1::load_tab_ini() {
  read_screen_skin("tab.ini", [&](sr::Reading& r) {
    Binder b;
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
    return sr::read_font_ini(r, [this](int32_t colour) {
      auto colour_all = [&](auto& labels) { each_member(labels, [&](ui::Label& l) { l.set_ForeColor(colour); }); };
      for (auto* rows : {&Label44, &Label46, &Label47, &Label48, &Label45}) colour_all(*rows);
      Label25.set_ForeColor(colour);
      colour_all(Label63);
      colour_all(Label54);
      for (auto* c : ui::all_controls(p.splash))
        if (auto* l = dynamic_cast<ui::Label*>(c)) l->set_ForeColor(colour);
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
    t.search = b.button(nxButtons_H41[0]);
    t.clear = b.button(nxButtons_H41[1]);
    t.back = b.button(nxButtons_H18[2]);
    t.typed_text = b.control(Label31);
    t.matches = b.label_range(Label28, 0, 3);
    return sr::read_search_ini(r, t);
  });
}

void Form1::load_now_playing_ini() {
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
      QImage pic = ui::LoadPicture(file.string());
      if (!pic.isNull()) Picture18.set_Picture(pic);
    };
    return sr::read_now_playing_ini(r, t);
  });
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
    for (int i : {5, 6, 0, 1, 2, 3, 4}) t.buttons.push_back(b.button(nxButtons_H31[i]));
    t.buttons.push_back(b.button(nxButtons_H18[3]));
    t.cover = b.control(Image15);
    t.headings = b.label_range(Label4, 0, 2);
    for (int i = 0; i < 4; ++i) t.jump_covers.push_back(b.control(Image3[i]));
    t.titles = b.label_range(Label63, 0, 12);
    t.times = b.label_range(Label54, 0, 12);
    t.jump_buttons = b.button_range(nxButtons_H22, 0, 1);
    return sr::read_tracklist_ini(r, t);
  });
}

}  // namespace player
