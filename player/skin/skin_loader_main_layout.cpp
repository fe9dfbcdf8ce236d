// The main window's layout from the skin: main.ini places the bars, the
// screens and the shared labels; resolution.ini sizes the window to the
// skin's design and, in full-screen mode, switches the display to it.
#include <cmath>

#include "controls/window/twips.h"
#include "player/form1.h"
#include "player/skin/skin_loader.h"
#include "skin/records.h"

namespace player {

void Form1::load_main_ini() {
  if (auto folder = current_skin_folder()) {
    read_skin_values(*folder, "main.ini", [&](skin::ItemReader& in, std::string&) {
      auto place = [&](ui::Control& c) {
        ControlBinding b(c);
        return skin::apply_geometry(in, b);
      };
      auto label = [&](ui::Control& c) {
        ControlBinding b(c);
        return skin::apply_label_record(in, b);
      };
      if (!place(Picture19[0]) || !place(Picture8) || !place(ucAniGIF1[0]) || !place(Label25)) return false;
      if (!in.skip(12) || !place(Image13) || !in.skip(4)) return false;
      for (int i = 0; i <= 10; ++i) {
        if (!place(Picture1[i])) return false;
        if (i == decades_screen) {
          // Each picker fills the decades screen until its own file places it.
          ControlBinding screen(Picture1[i]);
          for (int k = 0; k < 2; ++k) {
            ControlBinding picker(Picture6[k]);
            picker.set_Top(0);
            picker.set_Left(0);
            picker.set_Height(screen.Height());
            picker.set_Width(screen.Width());
          }
        }
      }
      if (!in.skip(4) || !place(Picture1[genres_screen])) return false;
      for (int i = 0; i < 5; ++i)
        if (!label(Label16[i])) return false;
      if (!label(Label11[1]) || !label(Label11[0])) return false;
      // Older skins end before the pause sign's record.
      if (!in.at_end() && !label(Label52)) return false;
      return true;
    });
  }

  // Whether or not the file was there: the attract picture covers the
  // now-playing screen and both "Searching" boxes sit in their screens' middle.
  const auto& now_playing = Picture1[now_playing_screen];
  Picture5.Move(now_playing.Left(), now_playing.Top(), now_playing.Width(), now_playing.Height());
  {
    ControlBinding results(Picture1[results_screen]), box(Picture2[0]);
    box.set_Top(results.Height() / 2 + results.Top() - box.Height() / 2);
    box.set_Left(results.Width() / 2 + results.Left() - box.Width() / 2);
  }
  {
    ControlBinding decades(Picture1[decades_screen]), box(Picture2[1]);
    box.set_Top(decades.Height() / 2 - box.Height() / 2);
    box.set_Left(decades.Width() / 2 - box.Width() / 2);
  }
}

void Form1::load_resolution_ini() {
  auto folder = current_skin_folder();
  if (!folder) return;
  bool complete = false;
  // No display mode is narrower than a pixel or wider than 8192 (8K is
  // 7680 x 4320); a size outside that is damage, and the window's own
  // picture would take gigabytes.
  auto screen_size = [](skin::ItemReader& in, int16_t& v, std::string& why) {
    if (!in.int16(v)) return false;
    if (v >= 1 && v <= 8192) return true;
    why = "line " + std::to_string(in.line()) + ": a screen size of " + std::to_string(v);
    return false;
  };
  bool found = read_skin_values(*folder, "resolution.ini", [&](skin::ItemReader& in, std::string& why) {
    const bool windowed = Check6.Value() != ui::vbChecked;
    int16_t w, h;
    if (!in.skip(3) || !screen_size(in, w, why)) return false;
    st.skin_width = w;
    set_Width(float(controls::pixels_to_twips(w + (windowed ? 4 : 0), 0)));
    if (!screen_size(in, h, why)) return false;
    st.skin_height = h;
    set_Height(float(controls::pixels_to_twips(h + (windowed ? 20 : 0), 1)));
    complete = true;
    return true;
  });
  // A size read only in part switches no display.
  if (!found || !complete) return;
  if (Check6.Value() == ui::vbChecked) {
    st.full_screen_active = 1;
    if (p.services.change_display_mode) p.services.change_display_mode(st.skin_width, st.skin_height);
    Move(1, 1);
    set_TopMost(true);
    if (p.services.hide_taskbar) p.services.hide_taskbar();
  }
  if (form3_set_display) form3_set_display();
}

}  // namespace player
