#include <QRect>
#include <string>

#include "controls/window/system_helpers.h"
#include "platform/runtime/runtime.h"
#include "player/label_fit.h"
#include "player/settings/option_lists.h"
#include "player/side_windows.h"

namespace player {

namespace {
constexpr int32_t kChooserBoxColour = 0xE0E0E0;
constexpr const char* kDisabledMark = "'dis'";

// Puts a label inside a chooser box, centred, and shows it.
void centre_in(ui::Label& label, ui::PictureBox& box) {
  label.set_Container(&box);
  label.set_Top(box.Height() / 2 - label.Height() / 2);
  label.set_Left(box.Width() / 2 - label.Width() / 2);
  label.set_Visible(true);
}
}  // namespace

Form3::Form3(PlayerState* player_state) : state(player_state) {
  set_Caption("Form3");
  set_BorderStyle(ui::vbBSNone);
  set_ShowInTaskbar(false);
  set_BackColor(ui::vbBlack);
  Move(0, 0, 13080, 7755);

  Image14.Move(0, 0, 9855, 6015);
  Image14.set_Stretch(true);

  Video.Move(120, 120, 9615, 5775);
  Video.set_BackColor(ui::vbBlack);
  Video.set_ScaleMode(ui::vbPixels);

  Picture1.Move(0, 6120, 9855, 1095);
  Picture1.set_Visible(false);
  Label1.Move(0, 0, 9855, 975);
  Label1.set_Alignment(ui::vbCenter);
  Label1.set_BackStyle(ui::vbTransparent);
  Label1.set_font({.Name = "MS Sans Serif", .Size = 24});

  Picture2.Move(0, 5520, 12735, 1575);
  Picture2.set_Visible(false);
  Picture3.Move(0, 0, 2295, 1575);
  Picture3.set_BorderStyle(ui::vbBorderNone);
  Label2.Move(2400, 120, 10095, 1335);
  Label2.set_BackStyle(ui::vbTransparent);
  Label2.set_font({.Name = "MS Sans Serif", .Size = 18, .Bold = true});
  Picture2.Resize = [this] { Picture2_Resize(); };
  // The message and the fact are read across the room: fitted to their
  // panels by the player's one rule, at the size the monitor allows, the
  // names in them shown with their "&".
  auto floor = [this] {
    return reading_floor_points(int(Width() / ui::twips_per_pixel_x()),
                                int(Height() / ui::twips_per_pixel_y()));
  };
  for (ui::Label* l : {&Label1, &Label2}) {
    l->set_UseMnemonic(false);
    fit_to_box(*l, floor);
  }
}

void Form3::Form_Load() {
  SetDisplay();
  BuildMonitorChooser();
}

void Form3::Form_Resize() {
  Picture1.set_Top(Height() - Picture1.Height());
  Picture1.set_Width(Width());
  Label1.set_Width(Picture1.Width());
  Picture2.set_Top(Height() - Picture2.Height());
  Picture2.set_Width(Width());
  Label2.set_Left(Picture3.Left() + Picture3.Width());
  // Qt reports a hidden widget's new size only when it is shown; the
  // label must follow at once.
  Picture2_Resize();
}

void Form3::Picture2_Resize() {
  if (Picture2.Width() > Picture3.Width()) Label2.set_Width(Picture2.Width() - Picture3.Width());
}

bool Form3::has_monitor() const {
  // Not yet handed the player's state: there is no choice to follow.
  if (!state) return false;
  const controls::clsScreens screens;
  const int n = state->monitor_index;
  if (n < 1 || n > screens.Count(false) || !screens.Enabled(int16_t(n))) return false;
  if (!main_window_centre) return true;
  const auto s = int16_t(n);
  return !QRect(screens.Left(s), screens.Top(s), screens.Width(s), screens.Height(s))
              .contains(main_window_centre());
}

bool Form3::SetDisplay() {
  // A number that names no monitor would shrink the window to nothing at
  // the desktop's origin: keep it where it is. The player, which then
  // plays video in its own window, says so in the log.
  if (!has_monitor()) return false;
  const controls::clsScreens screens;
  auto s = int16_t(state->monitor_index);
  const float tx = float(ui::twips_per_pixel_x()), ty = float(ui::twips_per_pixel_y());
  const float work_width = float(screens.WorkWidth(s)) * tx;
  const float work_height = float(screens.WorkHeight(s)) * ty;
  set_Width(work_width);
  set_Left(float(screens.WorkLeft(s)) * tx);
  set_Height(work_height);
  Image14.set_Height(work_height);
  Image14.set_Width(work_width);
  if (work_height > 100 && work_width > 100) {
    Video.set_Height(work_height - 100);
    Video.set_Width(work_width - 100);
  }
  set_Top(float(screens.WorkTop(s)) * ty);
  Form_Resize();
  return true;
}

void Form3::ClearMonitorChooser() {
  auto unload_from_top = [](auto* array) {
    if (!array) return;
    for (int k = array->UBound(); k >= 1; --k)
      if (array->exists(k)) array->Unload(k);
  };
  // The labels live inside the boxes, so they go first.
  unload_from_top(chooser.lblNotEnabled);
  unload_from_top(chooser.mon_id);
  unload_from_top(chooser.Monitor);
}

void Form3::BuildMonitorChooser() {
  if (!chooser.Picture10 || !chooser.Monitor || !chooser.mon_id || !chooser.lblNotEnabled) return;
  if (!chooser.Monitor->exists(0) || !chooser.mon_id->exists(0) || !chooser.lblNotEnabled->exists(0)) return;
  ClearMonitorChooser();
  auto& Monitor = *chooser.Monitor;
  const controls::clsScreens screens;
  const int count = screens.Count(false);
  for (int i = 1; i <= count; ++i) {
    ui::PictureBox& box = Monitor.Load(i);
    box.set_Tag(std::to_string(i));
    if (!screens.Enabled(int16_t(i))) {
      box.set_Tag(box.Tag() + kDisabledMark);
      centre_in(chooser.lblNotEnabled->Load(chooser.lblNotEnabled->UBound() + 1), box);
    }
    ui::Label& number = chooser.mon_id->Load(chooser.mon_id->UBound() + 1);
    centre_in(number, box);
    number.set_Caption(platform::str((long long)i));
    box.set_BackColor(kChooserBoxColour);
    box.set_Left(Monitor[i - 1].Left() + box.Width() + 50);
    box.set_Top(chooser.Picture10->Height() / 2 - box.Height() / 2);
  }
  const int m = Monitor.UBound();
  if (m < 1) return;
  // Halves round to even, as everywhere in the player.
  double span = platform::clng(platform::clng(Monitor[m].Left() + Monitor[m].Width()) - Monitor[1].Left());
  double pitch = platform::clng(span / m);
  for (int i = 1; i <= m; ++i) {
    Monitor[i].set_Left(float(i * pitch - Monitor[i].Width() / 2));
    Monitor[i].set_Visible(true);
  }
}

void Form3::lay_out_chooser_templates(const MonitorChooser& c) {
  auto& box = (*c.Monitor)[0];
  box.Move(120, c.Picture10->Height() + 85, 1095, 975);
  box.set_Visible(false);
  auto& number = (*c.mon_id)[0];
  number.Move(0, 0, 600, 555);
  number.set_Caption("1");
  number.set_Alignment(ui::vbCenter);
  number.set_Visible(false);
  auto& not_enabled = (*c.lblNotEnabled)[0];
  not_enabled.Move(0, 0, 1095, 255);
  not_enabled.set_Caption("Not Enabled");
  not_enabled.set_Visible(false);
}

void Form3::fill_monitor_list(ui::ComboBox& combo) {
  for (const auto& e : monitor_entries(controls::clsScreens().Count(false))) combo.AddItem(e);
}

}  // namespace player
