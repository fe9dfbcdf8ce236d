// The options screen: its pages and tabs, saving, the PIN pad with its
// admin and delegate access, the digit rule of the PIN boxes, and the
// option controls that act the moment their value changes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/dialogs.h"
#include "player/debug_log.h"
#include "player/devices/mixer_helpers.h"
#include "player/devices/visualiser.h"
#include "player/form1.h"
#include "player/options/calendar_days.h"
#include "player/skin/skin_loader.h"
#include "skin/value_writer.h"

namespace player {

using platform::str;

namespace {

// A number as the timer reads the start of these boxes: an optional sign,
// then digits with at most one point ("-5", "2.5", ".5", "7."), within nine
// digits so that it fits the counters that read it.
constexpr platform::NumberForm kNumberBox{.lo = -999'999'999, .hi = 999'999'999, .fraction = true};

// The captions beside the number boxes that hold text that is not a
// number, in page order. An empty box is no fault: it has a meaning (an
// empty idle time is idle at once, an empty wait is no wait).
std::vector<std::string> bad_number_boxes(Form1& w) {
  const std::pair<const ui::TextBox*, const ui::Label*> boxes[] = {
      {&w.Text8[0], &w.lblText8}, {&w.Text16, &w.lblText16}, {&w.Text14[0], &w.lblText14[0]}, {&w.Text14[1], &w.lblText14[1]}};
  std::vector<std::string> bad;
  for (auto [box, caption] : boxes) {
    const std::string t = platform::trim(box->Text());
    if (!t.empty() && !platform::is_number_text(t, kNumberBox)) bad.push_back(caption->Caption());
  }
  return bad;
}

std::string no_such_skin(const std::string& name) {
  return "\"Selected Skin:\" names no skin in the skins folder (\"" + name + "\")";
}

// "A", "B" and "C".
std::string quoted_list(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += "\"" + names[i] + "\"";
  }
  return out;
}

// Every road to another screen shows one of the screens: the pad must not
// stay over it with the digits typed so far.
class PinPadWatch : public QObject {
 public:
  explicit PinPadWatch(Form1& f) : f_(f) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == f_.Picture21.widget()) {
      // However it was closed, what was typed on it is gone.
      if (e->type() == QEvent::HideToParent) f_.close_pin_pad();
    } else if (e->type() == QEvent::ShowToParent && f_.Picture21.Visible()) {
      f_.close_pin_pad();
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  Form1& f_;
};
}  // namespace

void Form1::set_up_options() {
  // The boxes whose targets are shown at design start ticked, so that a
  // settings file that unticks one hides them.
  for (int i = 0; i < 13; ++i) Check17[i].set_Value(1);
  for (int i = 0; i <= 6; ++i) Check22[i].set_Value(1);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 10}) Check26[i].set_Value(1);

  const float px = 15;
  // Page 1: under the second column, the skin chooser's resolution, its
  // preview with the two buttons beside it, and the second monitor's use, so
  // the page stays two columns wide.
  const float preview_left = 262 * px, preview_top = Check24[2].Top() + Check24[2].Height() + 10 * px;
  Label19.add(4);
  Label19[4].set_Caption("Resolution:");
  Label19[4].Move(preview_left, preview_top, 236 * px, 20 * px);
  Image8.set_Stretch(true);
  Image8.Move(preview_left, preview_top + 22 * px, 120 * px, 90 * px);
  nxButtons_H3[0].set_Caption("Update Skin List");
  nxButtons_H3[1].set_Caption("Load Skin");
  nxButtons_H3[0].Move(preview_left + 126 * px, preview_top + 22 * px, 110 * px, 36 * px);
  nxButtons_H3[1].Move(preview_left + 126 * px, preview_top + 64 * px, 110 * px, 36 * px);
  Frame5.Move(preview_left, preview_top + 118 * px, 236 * px, 74 * px);
  Option5[0].Move(8 * px, 24 * px, 220 * px, 20 * px);
  Option5[1].Move(8 * px, 48 * px, 220 * px, 20 * px);
  picbar.set_Visible(false);
  picbar.set_BackColor(0x0000FF);
  picbar.Move(0, 0, 600, 120);

  // Page 2: the arrows between the genre lists and their reset.
  const char* arrows[] = {">", "", "", "<", "Reset GENRE Lists"};
  for (int i = 0; i < 5; ++i) nxButtons_H16[i].set_Caption(arrows[i]);
  nxButtons_H16[1].set_Visible(false);
  nxButtons_H16[2].set_Visible(false);
  float lists_left = List4[0].Left() + List4[0].Width() + 8 * px;
  nxButtons_H16[0].Move(lists_left, List4[0].Top(), 60 * px, 36 * px);
  nxButtons_H16[3].Move(lists_left, List4[1].Top(), 60 * px, 36 * px);
  nxButtons_H16[4].Move(List4[1].Left(), List4[1].Top() + List4[1].Height() + 8 * px, 170 * px, 36 * px);

  // Page 4: the calendar frame, holding the day's controls, and the
  // attract page's own slider (its array lives on page 1).
  Slider2[0].set_Container(&Picture23[4]);
  Frame4.add(11);
  Frame4[11].set_Caption("Calendar Settings For:");
  // Beside the first column: the page's second column is the frame.
  Frame4[11].Move(262 * px, 4 * px, 330 * px, 486 * px);
  Frame4[11].ZOrder(ui::vbSendToBack);
  const float fl = 270 * px, fw = 314 * px, label_w = 140 * px;
  Calendar1.Move(fl, 24 * px, fw, 160 * px);
  Drive1.Move(fl, 190 * px, fw, 22 * px);
  Dir2.Move(fl, 216 * px, fw, 100 * px);
  Combo1.add(1, &Picture23[4]);
  Combo1[1].set_Container(&Picture23[4]);
  const char* captions[] = {"Swap To Holiday Skin:", "LED Sign Path:", "Jingles Path:", "Random Play Database:"};
  ui::Control* fields[] = {&Combo1[1], &Text18[0], &Text18[1], &Text18[2]};
  for (int i = 0; i < 4; ++i) {
    const float top = 324 * px + i * 28 * px;
    lblCalendar[i].set_Caption(captions[i]);
    lblCalendar[i].Move(fl, top + 3 * px, label_w, 20 * px);
    fields[i]->set_Container(&Picture23[4]);
    fields[i]->Move(fl + label_w, top, fw - label_w, 24 * px);
    fields[i]->set_ToolTipText(captions[i]);
  }
  Command1.set_Caption("Save Date Info");
  Command1.Move(fl, 440 * px, 160 * px, 36 * px);

  // Page 7: the sign's "Commit Changes".
  nxButtons_H32.set_Caption("Commit Changes");
  Text10.set_Text("9600,n,8,1");
  Text10.set_ToolTipText("Port settings: speed, parity, data bits, stop bits");
  const float commit_top = Text10.Top() + Text10.Height() + 6 * px;
  nxButtons_H32.Move(Text10.Left(), commit_top, 160 * px, 36 * px);
  {
    float top = commit_top + 44 * px;
    for (ui::Control* c : {static_cast<ui::Control*>(&Check8[1]), static_cast<ui::Control*>(&Check8[2]),
                           static_cast<ui::Control*>(&Check21)}) {
      c->set_Top(top);
      top += 20 * px;
    }
  }

  // The prices are chosen from their lists, never typed: a typed text
  // selects no entry, and a cell without one would cost nothing.
  for (auto* cells : {&Combo2, &Combo3, &Combo4})
    for (int m = 0; m < 3; ++m) (*cells)[m].set_Style(ui::vbComboDropdownList);

  pin_pad_watch_ = std::make_unique<PinPadWatch>(*this);
  for (int i = 0; i < Picture1.Count(); ++i) Picture1[i].widget()->installEventFilter(pin_pad_watch_.get());
  Picture21.widget()->installEventFilter(pin_pad_watch_.get());
  nxButtons_H8.Click = [this](int i) { nxButtons_H8_Click(i); };
  nxButtons_H3.Click = [this](int i) { nxButtons_H3_Click(i); };
  nxButtons_H16.Click = [this](int i) { nxButtons_H16_Click(i); };
  Combo1.Click = [this](int i) { Combo1_Click(i); };
  Calendar1.Click = [this] { Calendar1_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Drive1.Change = [this] { Drive1_Change(); };
  nxButtons_H32.Click = [this] { nxButtons_H32_Click(); };
  Monitor.MouseUp = [this](int i, int b, int s, float x, float y) { Monitor_MouseUp(i, b, s, x, y); };

  // The playback's mixer writes go through the lookup and write helpers.
  set_source_muted = [](int component_type, bool muted) {
    return Nebular1::set_source_muted(uint32_t(component_type), muted);
  };
}

// ---- the PIN pad ------------------------------------------------------------

void Form1::open_pin_pad() {
  st.pin_entry.clear();
  Label53.set_Caption("");
  Text13[0].set_Visible(false);
  Text13[1].set_Visible(false);
  Picture21.set_Visible(true);
  Picture21.ZOrder(ui::vbBringToFront);
}

void Form1::close_pin_pad() {
  if (Picture21.Visible()) Picture21.set_Visible(false);
  st.pin_entry.clear();
  Label53.set_Caption("");
  pin_carry_on_ = nullptr;
}

void Form1::nxButtons_H8_Click(int index) {
  if (index >= 1 && index <= 9) {
    // The digit is the key's index, whatever the skin's caption says.
    st.pin_entry += char('0' + index);
    Label53.set_Caption(std::string(st.pin_entry.size(), '*'));
    return;
  }
  if (index != 0) return;
  // An empty or malformed record never matches, not even an empty entry.
  const bool admin = st.admin_pin.matches(st.pin_entry);
  const bool delegate = !admin && st.delegate_pin.matches(st.pin_entry);
  // A request carries on only when the pad was opened for it, not when it
  // was left open and the pad was later opened for the options screen.
  auto carry_on = st.pin_target_screen == play_options_screen ? std::move(pin_carry_on_) : nullptr;
  pin_carry_on_ = nullptr;
  if (!admin && !delegate) {
    if (!append_pin_log(PinOutcome::incorrect)) debug_log("password.txt could not be written");
    Picture21.set_Visible(false);
    hide_screens();
    Picture1[album_screen].set_Visible(true);
    return;
  }
  if (admin) pin_admin_access();
  else pin_delegate_access();
  if (carry_on) {
    hide_screens();
    carry_on();
  }
}

void Form1::pin_admin_access() {
  if (!append_pin_log(PinOutcome::admin)) debug_log("password.txt could not be written");
  for (int i = 0; i < 10; ++i) Check28[i].set_Enabled(true);
  for (int i = 0; i < 5; ++i) Option1[i].set_Enabled(true);
  Check13.set_Visible(true);
  hide_screens();
  Picture21.set_Visible(false);
  Picture1[st.pin_target_screen].set_Visible(true);
  Picture1[options_screen].ZOrder(ui::vbBringToFront);
  for (int i = 0; i < 8; ++i) {
    nxButtons_H21[i].set_Visible(true);
    Picture23[i].set_Visible(true);
  }
  Picture23[0].ZOrder(ui::vbBringToFront);
  nxButtons_H23[1].set_Visible(true);
  show_kept_file_notices();
}

void Form1::pin_delegate_access() {
  if (!append_pin_log(PinOutcome::delegate)) debug_log("password.txt could not be written");
  // The delegate sees the rights but cannot change them.
  for (int i = 0; i < 10; ++i) Check28[i].set_Enabled(false);
  for (int i = 0; i < 5; ++i) Option1[i].set_Enabled(false);
  Check13.set_Visible(false);
  hide_screens();
  Picture21.set_Visible(false);
  Picture1[st.pin_target_screen].set_Visible(true);
  int first = -1;
  for (int i = 0; i < 8; ++i) {
    bool allowed = ticked(Check28[i]);
    nxButtons_H21[i].set_Visible(allowed);
    Picture23[i].set_Visible(allowed);
    if (allowed && first < 0) first = i;
  }
  // The allowed pages lie on each other: the lowest-numbered one in front.
  if (first >= 0) Picture23[first].ZOrder(ui::vbBringToFront);
  nxButtons_H23[1].set_Visible(ticked(Check28[8]));
  show_kept_file_notices();
}

// ---- pages, saving, the PIN boxes ------------------------------------------

void Form1::nxButtons_H21_Click(int i) {
  if (i < 0 || i > 7) return;
  st.idle_seconds = 0;
  for (int k = 0; k < 8; ++k) Picture23[k].set_Visible(false);
  Picture23[i].set_Visible(true);
  Picture23[i].ZOrder(ui::vbBringToFront);
}

void Form1::nxButtons_H23_Click(int i) {
  if (i == 0) {
    // A time or count that is not a number would be stored as it stands
    // and read back as damage: the operator is told which boxes, and
    // nothing is saved.
    // A skin name that names no skin would start the player without one.
    const std::string chosen = Combo1[0].Text();
    std::vector<std::string> refused;
    if (const auto bad = bad_number_boxes(*this); !bad.empty()) refused.push_back("Only use numbers in " + quoted_list(bad));
    if (!chosen.empty() && !names_a_skin(chosen)) refused.push_back(no_such_skin(chosen));
    if (!refused.empty()) {
      std::string text;
      for (const auto& r : refused) text += (text.empty() ? "" : "; ") + r;
      ui::MsgBox(text + ": the settings were not saved", ui::vbOKOnly);
      return;
    }
    // The skin named in the chooser is the one the settings keep: one that
    // is not in use yet is applied first, as "Load Skin" would.
    if (st.settings_loaded && !chosen.empty() && chosen != st.current_skin) {
      auto folder = skin::skin_folder(skins_root(), chosen);
      if (folder && platform::folder_exists(*folder) && skin_fits_screen(chosen, true)) {
        st.current_skin = chosen;
        apply_skin_and_first_layout();
      }
    }
    {
      platform::UnsavedFiles failed(true);
      save_settings();
      p.hooks.save_random_lists();
      p.hooks.save_keymap();
      save_permissions();
      p.hooks.save_costs();
      p.hooks.save_sign_config();
      save_terminal_config();
      tell_unsaved(failed);
    }
  } else if (i == 1) {
    power_down();
  }
}

void Form1::show_kept_file_notices() {
  // Beside the commands on the row they stand in, wherever a skin puts them.
  const auto& power = nxButtons_H23[1];
  const float left = power.Left() + power.Width() + 8 * 15.0f;
  const float right =
      Label29.Left() > left ? Label29.Left() - 8 * 15.0f : Picture1[options_screen].ScaleWidth();
  kept_file_notices.Move(left, power.Top(), std::max(right - left, 0.0f), power.Height());
  kept_file_notices.Clear();
  for (const auto& n : platform::kept_file_notices()) kept_file_notices.AddItem(n);
  kept_file_notices.set_Visible(kept_file_notices.ListCount() > 0);
  if (kept_file_notices.Visible()) kept_file_notices.ZOrder(ui::vbBringToFront);
}

void Form1::tell_unsaved(const platform::UnsavedFiles& failed) {
  // The money files are tried again first, so the operator who freed space
  // sees them written.
  keep_money_again();
  std::string told = unsaved_money_.told();
  for (const auto& line : platform::split_lines(failed.told()))
    if (told.find(line) == std::string::npos) told += (told.empty() ? "" : "\n") + line;
  if (!told.empty()) ui::MsgBox(told, ui::vbOKOnly);
}

void Form1::Text13_Change(int i) {
  std::string t = Text13[i].Text(), kept;
  for (char c : t)
    if (c >= '1' && c <= '9') kept += c;
  if (kept == t) return;
  ui::MsgBox("Only use numbers 1 - 9", ui::vbOKOnly);
  // Setting the cleaned text is a change too, and it passes the rule.
  Text13[i].set_Text(kept);
}

void Form1::Check13_Click() {
  bool shown = Check13.Value() != ui::vbChecked;
  Text13[0].set_Visible(shown);
  Text13[1].set_Visible(shown);
}

// ---- option control reactions -------------------------------------------

void Form1::Check2_Click() { st.show_album_details = Check2.Value(); }

void Form1::Check4_Click() {
  bool c4 = ticked(Check4), c5 = ticked(Check5);
  Check5.set_Enabled(!c4);
  Text1.set_Enabled(!c4 && !c5);
}

void Form1::Check5_Click() {
  bool c4 = ticked(Check4), c5 = ticked(Check5);
  Check4.set_Enabled(!c5);
  Text1.set_Enabled(!c4 && !c5);
}

void Form1::Check6_Click() {
  if (ticked(Check6)) {
    st.full_screen_active = 1;
    p.services.change_display_mode(st.skin_width, st.skin_height);
    Move(1, 1);
    set_TopMost(true);
    p.services.hide_taskbar();
    if (ticked(Check20) && form3_set_display) form3_set_display();
  } else {
    p.services.restore_display_mode();
    set_TopMost(false);
    CenterOnScreen();
    st.full_screen_active = 0;
    p.services.show_taskbar();
  }
  set_BorderStyle(ticked(Check6) ? ui::vbBSNone : ui::vbSizable);
}

void Form1::Check7_Click() {
  if (ticked(Check7)) {
    // A second coin program ends by itself, so starting it again is harmless.
    p.services.start_program_minimised("\\coinwatch.exe");
  }
  show_credit_display();
}

void Form1::Check9_Click() { st.random_mode = ticked(Check9); }

void Form1::Check12_Click() {
  // With no mouse icon set the custom pointer is none at all.
  set_MousePointer(ticked(Check12) ? ui::vbCustom : ui::vbDefault);
}

void Form1::Check17_Click(int i) {
  // Each box's targets follow its value, so setting a box twice (as a
  // settings load may) leaves them as the box says.
  bool on = ticked(Check17[i]);
  if (i < 8) {
    nxButtons_H1[i].set_Visible(on);
  } else if (i == 8) {
    Picture8.set_Visible(on);
    for (int k : {10, 11, 12}) Check17[k].set_Enabled(on);
  } else if (i == 9) {
    Picture19[0].set_Visible(on);
  } else if (i == 10) {
    Slider3.set_Visible(on);
  } else if (i == 11) {
    nxButtons_H2[3].set_Visible(on);
    nxButtons_H2[4].set_Visible(on);
  } else if (i == 12) {
    for (int k = 0; k < 3; ++k) nxButtons_H2[k].set_Visible(on);
  }
}

void Form1::Check18_Click(int) {
  bool shown = !ticked(Check18[1]);
  for (int i = 0; i < 4; ++i) Image3[i].set_Visible(shown);
  nxButtons_H22[0].set_Visible(shown);
  nxButtons_H22[1].set_Visible(shown);
}

void Form1::Check20_Click() {
  st.monitor_index = platform::fix_to<int>(platform::val(Combo8.Text()));
  if (second_monitor_in_use()) {
    p.form3.Show();
    nxButtons_H24.set_Visible(false);
  } else {
    p.form3.Hide();
    // A monitor the cabinet does not have leaves video, and its button,
    // in the main window: nothing over the patron's screen.
    if (!ticked(Check20)) nxButtons_H24.set_Visible(true);
  }
}

void Form1::Check22_Click(int i) {
  bool on = ticked(Check22[i]);
  if (i <= 5) {
    nxButtons_H27[i].set_Visible(on);
    if (i < 3) nxButtons_H6[i].set_Visible(on);
  } else if (i == 6) {
    nxButtons_H44[1].set_Visible(on);
  } else if (i == 7) {
    st.queue_read_only = on;
  } else if (i == 8) {
    Label16[4].set_Visible(on);
  }
}

void Form1::Check26_Click(int) {
  auto on = [this](int i) { return ticked(Check26[i]); };
  nxButtons_H52[3].set_Visible(on(0));
  nxButtons_H31[2].set_Visible(on(0));
  nxButtons_H31[1].set_Visible(on(1));
  nxButtons_H31[0].set_Visible(on(2));
  nxButtons_H31[5].set_Visible(on(3));
  nxButtons_H31[6].set_Visible(on(4));
  nxButtons_H38[0].set_Visible(on(5));
  nxButtons_H38[1].set_Visible(on(5));
  Label24[6].set_Visible(on(5));
  Image5.set_Visible(on(5));
  Label11[0].set_Visible(on(6));
  Label11[1].set_Visible(on(6));
  Label25.set_Visible(on(8));
  nxButtons_H31[4].set_Visible(on(10));
}

void Form1::Combo7_Click() { st.animation_style = Combo7.ListIndex(); }

void Form1::Combo8_Click() {
  if (!ticked(Check20)) return;
  st.monitor_index = platform::fix_to<int>(platform::val(Combo8.Text()));
  p.form3.Unload();
  if (second_monitor_in_use()) p.form3.Show();
}

void Form1::Combo15_Click() { st.attract_animation_style = Combo15.ListIndex(); }

void Form1::Combo17_Click() {
  int i = Combo17.ListIndex();
  // No entry chosen names no database: nothing changes.
  if (i < 0 || i > 2) return;
  bool* flags[] = {&st.audio_tab, &st.video_tab, &st.karaoke_tab};
  if (!*flags[i]) {
    st.audio_tab = st.video_tab = st.karaoke_tab = st.new_tab = st.genre_tab = false;
    *flags[i] = true;
    p.hooks.read_albums3();
  }
  st.database_index = i;
}

void Form1::Dir2_Change() {
  p.form2.File2[4].set_Pattern("*.bmp;*.jpg");
  p.form2.File2[4].set_Path(Dir2.Path());
}

void Form1::File6_Click() {
  p.hooks.load_cover_layout(st.current_skin + "\\" + File6.FileName());
  st.album_page_start[0] = 1;
  // At start-up the window is not shown yet and the first page follows
  // with the skin and every setting in place: drawing it now is wasted.
  if (!first_page_due_) p.hooks.read_albums3();
  st.page_drawn = false;
}

void Form1::Option2_Click(int) { Check9.set_Enabled(!Option2[1].Value()); }

void Form1::Slider2_Change(int i) {
  if (i == 0) st.attract_animation_speed = Slider2[0].Value();
  else st.cover_animation_speed = Slider2[1].Value();
}

void Form1::nxButtons_H16_Click(int index) {
  auto move_selected = [](ui::ListBox& from, ui::ListBox& to) {
    int sel = from.ListIndex();
    if (sel < 0) return;
    to.AddItem(from.List(sel));
    from.RemoveItem(sel);
  };
  if (index == 0) {
    move_selected(List4[0], List4[1]);
  } else if (index == 3) {
    move_selected(List4[1], List4[0]);
  } else if (index == 4) {
    List4[0].Clear();
    List4[1].Clear();
    auto genres = platform::resolve_existing(platform::program_folder(), "\\genres\\");
    if (!genres || !platform::folder_exists(*genres)) return;
    for (const auto& name : platform::list_folder(*genres, "*.cvr"))
      List4[0].AddItem(platform::left(name, long(name.size()) - 4));
  }
}

void Form1::Monitor_MouseUp(int index, int, int, float, float y) {
  if (!Monitor.exists(index)) return;
  auto& pic = Monitor[index];
  if (pic.Tag().find("'dis'") != std::string::npos) return;
  picbar.set_Container(&pic);
  picbar.set_Width(pic.Width());
  picbar.set_Left(-10);
  picbar.set_Top(y < pic.Height() / 2 ? -10 : pic.Height() - picbar.Height());
  picbar.set_Visible(true);
  picbar.ZOrder(ui::vbBringToFront);
}

// ---- the skin list ----------------------------------------------------------

void Form1::update_skinlist() {
  auto skins = platform::resolve_existing(platform::program_folder(), "\\skins\\");
  std::string chosen = Combo1[0].Text();
  int before = Combo1[0].ListCount();
  Combo1[0].Clear();
  if (skins)
    for (const auto& name : platform::list_folder(*skins, "*", platform::ListKind::Folders)) Combo1[0].AddItem(name);
  Combo1[0].set_Text(chosen);
  int after = Combo1[0].ListCount();
  std::string told;
  if (after < before) told = str((long long)(before - after)) + " Skins Removed...";
  else if (after > before) told = str((long long)(after - before)) + " Skins Added...";
  if (told.empty()) return;
  // At start-up no box may hold the player up; the operator at the options
  // screen is asked to read it.
  if (Picture1[options_screen].Visible()) ui::MsgBox(told, ui::vbOKOnly);
  else ui::Notice(told);
}

namespace {

// The width and height a skin's resolution.ini gives, when it gives both.
std::optional<std::pair<double, double>> skin_design_size(const std::string& name) {
  auto res = platform::resolve_existing(platform::program_folder(), "\\skins\\" + name + "\\resolution.ini");
  auto bytes = res ? platform::read_whole_file(*res) : std::nullopt;
  if (!bytes) return std::nullopt;
  platform::LineReader r(*bytes);
  std::string item;
  double w = 0, h = 0;
  for (int i = 0; i < 3; ++i)
    if (!r.read_item(item)) return std::nullopt;
  if (!r.read_number(w) || !r.read_number(h)) return std::nullopt;
  return std::pair{w, h};
}

std::string size_text(double w, double h) { return platform::number_text((long long)w) + " x " + platform::number_text((long long)h); }

}  // namespace

void Form1::Combo1_Click(int index) {
  if (index != 0) return;
  show_skin_choice(Combo1[0].Text());
}

void Form1::show_skin_choice(const std::string& name) {
  const std::string skin = "\\skins\\" + name;
  if (auto pic = platform::resolve_existing(platform::program_folder(), skin + "\\preview.jpg")) {
    QImage img(QString::fromStdString(pic->string()));
    Image8.set_Picture(img);
  } else {
    Image8.set_Picture(QImage());
  }
  auto size = skin_design_size(name);
  if (!size) return;
  Label19[4].set_Caption("Resolution: " + str(size->first) + " x " + str(size->second));
}

QSize Form1::screen_size() const {
  const QScreen* screen = client_widget()->screen() ? client_widget()->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize();
}

std::optional<std::string> Form1::skin_refusal(const std::string& name) {
  auto size = skin_design_size(name);
  const QSize real = screen_size();
  if (!size || real.isEmpty()) return std::nullopt;
  const auto [w, h] = *size;
  if (w <= real.width() && h <= real.height()) return std::nullopt;
  // In full-screen mode the display takes the skin's size where it has
  // such a mode; a window larger than the screen would hide the options
  // screen's commands.
  if (ticked(Check6) && p.services.change_display_mode && p.services.change_display_mode(int(w), int(h)))
    return std::nullopt;
  return "Skin " + name + " (" + size_text(w, h) + ") refused: the screen is " +
         size_text(real.width(), real.height());
}

bool Form1::skin_fits_screen(const std::string& name, bool tell) {
  auto refusal = skin_refusal(name);
  if (!refusal) return true;
  debug_log(*refusal);
  if (tell) {
    const QSize real = screen_size();
    const auto [w, h] = skin_design_size(name).value_or(std::pair{0.0, 0.0});
    ui::MsgBox("The skin " + name + " is laid out for " + size_text(w, h) + ", larger than this screen's " +
                   size_text(real.width(), real.height()) + ": the skin " + st.current_skin + " is kept.",
               ui::vbOKOnly);
    Combo1[0].set_Text(st.current_skin);
    show_skin_choice(st.current_skin);
  }
  return false;
}

bool Form1::names_a_skin(const std::string& name) const {
  auto folder = skin::skin_folder(skins_root(), name);
  return folder && platform::folder_exists(*folder);
}

// The shipped skin comes in one folder a size: "default" and "default_" with
// the size it is laid out for.
bool Form1::start_on_a_skin_the_screen_holds() {
  // A stored name whose folder was not found is kept aside by the settings
  // loader, the skin in use left as it was.
  const std::string stored = kept_skin_name_ ? kept_skin_name_->read : st.current_skin;
  std::optional<std::string> refusal;
  if (stored.empty()) refusal = "No skin chosen";
  else if (!names_a_skin(stored)) refusal = "Skin " + stored + " not found";
  else refusal = skin_refusal(stored);
  if (!refusal) {
    show_skin_choice(st.current_skin);
    return false;
  }
  const QSize real = screen_size();
  std::string best;
  double best_area = 0;
  for (const std::string& name : platform::list_folder(skins_root(), "default;default_*", platform::ListKind::Folders)) {
    auto size = skin_design_size(name);
    if (!size || size->first > real.width() || size->second > real.height()) continue;
    if (size->first * size->second > best_area) {
      best_area = size->first * size->second;
      best = name;
    }
  }
  if (best.empty()) {
    // Nothing to say when there was no skin to use and none is shipped.
    if (!stored.empty() && names_a_skin(stored))
      debug_log(*refusal + "; no shipped skin fits it, so it is used all the same");
    else if (!stored.empty())
      debug_log(*refusal + "; no shipped skin fits the screen");
    show_skin_choice(st.current_skin);
    return false;
  }
  const auto [w, h] = *skin_design_size(best);
  debug_log(*refusal + "; the skin " + best + " (" + size_text(w, h) + ") is used instead");
  st.current_skin = best;
  // The name stored is saved back while this skin stands in for it: its
  // folder may only be missing for now.
  if (kept_skin_name_) kept_skin_name_->in_use = best;
  Combo1[0].set_Text(best);
  show_skin_choice(best);
  return true;
}

void Form1::nxButtons_H3_Click(int index) {
  st.idle_seconds = 0;
  if (index == 0) {
    update_skinlist();
  } else if (index == 1) {
    if (!st.settings_loaded) return;
    if (!names_a_skin(Combo1[0].Text())) {
      ui::MsgBox(no_such_skin(Combo1[0].Text()) + ": no skin was loaded", ui::vbOKOnly);
      return;
    }
    if (!skin_fits_screen(Combo1[0].Text(), true)) return;
    st.current_skin = Combo1[0].Text();
    apply_skin_and_first_layout();
  }
}

// ---- the pages inside the skin's rectangle ----------------------------------

namespace {

// The size an operator reads the options at, where a page has room for it.
constexpr float kOptionsReadable = 9;

// The area of its box a control's caption takes at `points`, in its
// container's pixels; empty when it has none or it is not a kind that draws
// one line of caption (lists, boxes and pictures keep their sizes).
QRect caption_area(ui::Control* c, float points, bool* fits) {
  *fits = false;
  QWidget* w = c->widget();
  QFont font = w->font();
  font.setPointSizeF(points);
  const QFontMetrics fm(font);
  const QRect box = w->geometry();
  // One pixel of rounding, as a scaled page rounds.
  auto within = [&](int need_w, int need_h) {
    *fits = need_w <= box.width() + 1 && need_h <= box.height() + 1;
  };
  if (auto* l = dynamic_cast<ui::Label*>(c)) {
    auto* q = qobject_cast<QLabel*>(w);
    if (!q || q->text().isEmpty()) return {};
    const int flags = Qt::AlignLeft | Qt::AlignTop | (l->WordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 100000), flags, q->text());
    within(need.width(), std::max(need.height(), fm.ascent() + fm.descent()));
    const int x = l->Alignment() == ui::vbCenter         ? (box.width() - need.width()) / 2
                  : l->Alignment() == ui::vbRightJustify ? box.width() - need.width()
                                                         : 0;
    return QRect(box.x() + std::max(0, x), box.y(), need.width(), need.height());
  }
  if (auto* b = dynamic_cast<controls::nxButtons_H*>(c)) {
    const QString text = QString::fromStdString(b->Caption()).replace("||", "\n");
    if (text.isEmpty()) return {};
    const QRect room = b->caption_rect();
    const int align = b->CaptionAlign() == 0   ? Qt::AlignLeft
                      : b->CaptionAlign() == 1 ? Qt::AlignRight
                                               : Qt::AlignHCenter;
    const QRect need =
        fm.boundingRect(QRect(0, 0, std::max(room.width(), 1), 100000),
                        Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignTop | align, text);
    *fits = need.width() <= room.width() + 1 && need.height() <= room.height() + 1;
    return QRect(box.topLeft() + room.topLeft(), room.size());
  }
  auto* q = qobject_cast<QAbstractButton*>(w);
  if (!q || q->text().isEmpty()) return {};
  const QRect text = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, q->text());
  if (qobject_cast<QPushButton*>(w)) {
    within(text.width() + 8, text.height() + 4);
    return QRect(box.center() - QPoint(text.width() / 2, text.height() / 2), text.size());
  }
  const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
  if (!check && !qobject_cast<QRadioButton*>(w)) return {};
  QStyle* style = w->style();
  const int square = style->pixelMetric(
      check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w);
  const int spacing = style->pixelMetric(
      check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
  within(square + spacing + text.width(), fm.ascent() + fm.descent());
  return QRect(box.x(), box.y(), square + spacing + text.width(), box.height());
}

// Raised toward the readable size, as far as its caption still fits its box
// and reaches over no control beside it that it did not reach over before.
void raise_to_readable(ui::Control* c) {
  const float now = c->FontSize();
  if (now <= 0 || now >= kOptionsReadable || !c->widget()->parentWidget()) return;
  bool fits = false;
  const QRect before = caption_area(c, now, &fits);
  if (before.isEmpty()) return;
  std::vector<QRect> beside;
  for (QObject* o : c->widget()->parentWidget()->children()) {
    auto* sibling = qobject_cast<QWidget*>(o);
    if (sibling && sibling != c->widget() && !sibling->isHidden() && !sibling->isWindow() &&
        !sibling->geometry().intersects(before))
      beside.push_back(sibling->geometry());
  }
  for (float points = kOptionsReadable; points > now; points -= 0.5f) {
    const QRect area = caption_area(c, points, &fits);
    if (!fits) continue;
    bool clear = true;
    for (const QRect& r : beside) clear = clear && !r.intersects(area);
    if (!clear) continue;
    c->set_FontSize(points);
    return;
  }
}

}  // namespace

void Form1::fit_options_pages() {
  if (options_design_.empty())
    for (int i = 0; i < 8; ++i)
      for (ui::Control* c : ui::all_controls(Picture23[i]))
        options_design_.push_back({c, {c->Left(), c->Top(), c->Width(), c->Height(), c->FontSize()}});
  const float margin = 4 * 15;
  for (int i = 0; i < 8; ++i) {
    auto& page = Picture23[i];
    float right = 0, bottom = 0;
    for (const auto& [c, d] : options_design_)
      if (c->container() == &page) {
        right = std::max(right, d.left + d.width);
        bottom = std::max(bottom, d.top + d.height);
      }
    float scale = 1;
    if (right > 0 && bottom > 0)
      scale = std::min({1.0f, (page.ScaleWidth() - margin) / right, (page.ScaleHeight() - margin) / bottom});
    if (scale <= 0) scale = 1;
    // One factor for both ways and for the fonts, so every text still fits
    // the control that holds it.
    for (const auto& [c, d] : options_design_) {
      bool on_page = false;
      for (ui::Container* k = c->container(); k && !on_page;) {
        on_page = k == &page;
        auto* holder = dynamic_cast<ui::Control*>(k);
        k = holder ? holder->container() : nullptr;
      }
      if (!on_page) continue;
      float h = d.height * scale;
      // A check box's square keeps its size whatever the font: the box stays tall enough for it.
      if (dynamic_cast<ui::CheckBox*>(c) || dynamic_cast<ui::OptionButton*>(c)) h = std::max(h, std::min(d.height, 14 * 15.0f));
      c->Move(d.left * scale, d.top * scale, d.width * scale, h);
      if (d.font_size > 0) c->set_FontSize(d.font_size * scale);
    }
    // Shrunk with the page, a caption is drawn larger again where its box
    // leaves room.
    for (const auto& [c, d] : options_design_)
      if (d.font_size > 0 && c->Visible() && page.widget()->isAncestorOf(c->widget()))
        raise_to_readable(c);
  }
}

// ---- the calendar frame -----------------------------------------------------

void Form1::Calendar1_Click() {
  platform::DateTime day = Calendar1.Value();
  Frame4[11].set_Caption("Calendar Settings For: " + platform::short_date_text(day));
  auto file = platform::resolve_existing(platform::program_folder(), calendar_file_name(day));
  auto bytes = file ? platform::read_whole_file(*file) : std::nullopt;
  if (!bytes) {
    for (int i = 0; i < 3; ++i) Text18[i].set_Text("");
    return;
  }
  CalendarDay d = read_calendar_day(*bytes);
  // A folder that is not there is not shown; the rest of the day is.
  if (!Dir2.set_Path(d.attract_folder) && !d.attract_folder.empty())
    debug_log("Calendar attract folder not found: " + d.attract_folder);
  Combo1[1].set_Text(d.holiday_skin);
  Text18[0].set_Text(d.sign_path);
  Text18[1].set_Text(d.jingles_path);
  Text18[2].set_Text(d.database_path);
}

void Form1::Command1_Click() {
  auto folder = platform::resolve("\\CALENDER");
  std::error_code ec;
  if (folder && !platform::folder_exists(*folder)) std::filesystem::create_directories(*folder, ec);
  auto file = platform::resolve(calendar_file_name(Calendar1.Value()));
  CalendarDay d{Dir2.Path(), Combo1[1].Text(), Text18[0].Text(), Text18[1].Text(), Text18[2].Text()};
  if (!file || !platform::write_file_atomic(*file, write_calendar_day(d))) debug_log("Calendar day could not be written");
}

void Form1::Drive1_Change() { Dir2.set_Path(Drive1.Drive()); }

}  // namespace player
