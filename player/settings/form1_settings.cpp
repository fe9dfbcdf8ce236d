// The option controls as the settings store: corvane.ini / corvane.def,
// permissions.ini and terminal.ini moved into and out of them.
#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/dialogs.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/settings/kept_settings.h"
#include "player/settings/option_lists.h"
#include "player/settings/small_files.h"
#include "player/skin/skin_loader.h"

namespace player {

namespace {

bool write_program_file(const std::string& name, const std::string& bytes,
                        platform::NewFileAccess access = platform::NewFileAccess::shared) {
  auto path = platform::resolve(name);
  if (!path) return false;
  return platform::write_file_atomic(*path, bytes, access);
}

// At most the lines the file's layout can use, each cut to kLongestSettingsLine;
// one that is not the player's own is refused (and, where the player
// writes it anew, set aside).
std::optional<std::string> read_program_file(const std::string& name, size_t layout_lines, bool program_writes = true) {
  auto path = platform::resolve_existing(platform::program_folder(), name);
  if (!path) return std::nullopt;
  auto kept = platform::read_kept_file(*path, {layout_lines, kLongestSettingsLine, program_writes});
  if (!kept.taken()) return std::nullopt;
  if (kept.cut) debug_log(name.substr(1) + " holds more than its layout uses: the rest was not read");
  return kept.text;
}

// A PIN an operator typed into the file in the clear is put out of sight
// at once: its line is replaced by the digest, the rest of the file is kept
// byte for byte.
void replace_clear_pins(PlayerState& st, const std::string& text, int skin_count) {
  if (!st.admin_pin.holds_clear() && !st.delegate_pin.holds_clear()) return;
  std::string out = text;
  if (st.admin_pin.holds_clear()) out = replace_line(out, skin_count + kAdminPinLine, st.admin_pin.stored());
  if (st.delegate_pin.holds_clear()) out = replace_line(out, skin_count + kDelegatePinLine, st.delegate_pin.stored());
  if (write_program_file("\\corvane.ini", out, platform::NewFileAccess::owner_only)) settings_written(out);
  else debug_log("corvane.ini could not be written");
}

}  // namespace

void Form1::init_option_lists() {
  hide_screens();
  st.audio_tab = true;
  Picture1[album_screen].set_Visible(true);
  Combo7.Clear();
  for (const auto& e : transition_entries()) Combo7.AddItem(e);
  Combo15.Clear();
  for (const auto& e : attract_transition_entries()) Combo15.AddItem(e);
  Combo7.set_ListIndex(st.animation_style >= 0 && st.animation_style < Combo7.ListCount() ? st.animation_style : -1);
  Picture12[0].set_Visible(false);
  Picture12[1].set_Visible(false);
  Image17.set_Visible(false);
  Label20[0].set_Caption("");
  Label20[1].set_Caption("");
  Picture1[tracklist_screen].set_Visible(false);
}

void Form1::reject(int line) {
  debug_log("Settings value on line " + platform::number_text((long long)line) + " not used");
}

Form1::LoadOutcome Form1::load_settings_text(const std::string& bytes, bool is_defaults) {
  SettingsFile s;
  if (parse_settings(bytes, s) != ParseResult::Ok) return LoadOutcome::LayoutError;
  for (int line : s.rejected) reject(line);
  apply_settings(s, is_defaults);
  if (!is_defaults) {
    replace_clear_pins(st, bytes, int(s.skins.size()));
    keep_pin_file({st.admin_pin.stored(), st.delegate_pin.stored(), Check7.Value() == ui::vbChecked,
                   Check13.Value() == ui::vbChecked});
  }
  return LoadOutcome::Loaded;
}

void Form1::load_settings() {
  const SettingsChoice choice = choose_settings();
  if (choice.source != SettingsSource::defaults) {
    load_settings_text(choice.text, false);
  } else {
    // The defaults are tried once; a damaged defaults file gives no second message.
    auto defaults = read_program_file("\\corvane.def", kSettingsLines, false);
    if (defaults && load_settings_text(*defaults, true) == LoadOutcome::LayoutError)
      debug_log("corvane.def does not fit the settings layout");
    // Defaults in place of a lost file keep the cabinet as it was: the PIN
    // it held still asked for, plays still sold.
    if (choice.pins) {
      st.admin_pin.load_line(choice.pins->admin);
      st.delegate_pin.load_line(choice.pins->delegate);
      const bool pins = !choice.pins->admin.empty() || !choice.pins->delegate.empty();
      if (choice.pins->require_pin.value_or(pins)) Check13.set_Value(ui::vbChecked);
      if (choice.pins->credit_mode.value_or(false)) Check7.set_Value(ui::vbChecked);
    }
    if (choice.closed) {
      Check7.set_Value(ui::vbChecked);
      Check13.set_Value(ui::vbChecked);
    }
  }
  // An unattended start goes on: the message is logged and shown without waiting.
  if (choice.older_version) {
    debug_log("INI File was not the correct version, loading the defaults...");
    ui::Notice("INI File was not the correct version, loading the defaults...");
  } else if (!choice.told.empty()) {
    ui::Notice(choice.told);
  }
  show_kept_file_notices();
}

void Form1::apply_settings(const SettingsFile& s, bool is_defaults) {
  // Offsets of the tail lines from N, for the rejection log.
  const int N = int(s.skins.size());
  auto check = [](ui::CheckBox& box, const Maybe<int>& v) {
    if (v) box.set_Value(*v);
  };
  auto combo = [this, N](ui::ComboBox& box, const Maybe<int>& v, int line) {
    if (!v) return;
    if (*v < -1 || *v >= box.ListCount()) return reject(line + N);
    box.set_ListIndex(*v);
  };
  auto text = [](ui::TextBox& box, const Maybe<std::string>& v) {
    if (v) box.set_Text(*v);
  };
  auto slider = [this, N](SkinSlider& sl, const Maybe<int>& v, int line) {
    if (!v) return;
    if (*v < sl.Min() || *v > sl.Max()) return reject(line + N);
    sl.set_Value(*v);
  };

  // The skin lists are emptied first, so a reload never lists a skin twice.
  check(Check8[0], s.check8_0);
  Combo1[0].Clear();
  Combo1[1].Clear();
  for (const auto& name : s.skins) {
    Combo1[0].AddItem(name);
    Combo1[1].AddItem(name);
  }
  // Credit mode's handler starts the coin program, so it runs before the skin
  // loads. From here on "Load Skin" may act on the skin list.
  check(Check7, s.check7);
  text(Text14[0], s.text14_0);
  text(Text14[1], s.text14_1);
  st.settings_loaded = true;
  // A skin whose folder has gone keeps the skin in use.
  if (s.current_skin) {
    bool usable = s.current_skin->empty();
    if (!usable)
      if (auto folder = platform::resolve_existing(skins_root(), *s.current_skin))
        usable = platform::folder_exists(*folder);
    kept_skin_name_.reset();
    if (usable) {
      st.current_skin = *s.current_skin;
    } else {
      reject(N + 18);
      // Saved back as it was read while this skin stays in use: its folder
      // may only be missing for now.
      kept_skin_name_ = {*s.current_skin, st.current_skin};
    }
  }
  Combo1[0].set_Text(st.current_skin);
  // Check2 shows it with the held values at the end.
  if (s.show_album_details) st.show_album_details = *s.show_album_details;
  // The cover layouts of the skin; a stored index of -1 or below, or one
  // beyond the list, selects the first.
  if (auto folder = platform::resolve_existing(skins_root(), st.current_skin)) {
    File6.set_Path(folder->string());
    File6.Refresh();
  }
  {
    int index = s.file6_index.value_or(0);
    if (index < 0) index = 0;
    if (index >= File6.ListCount()) {
      if (s.file6_index && *s.file6_index > 0) reject(N + 22);
      index = 0;
    }
    if (File6.ListCount() > 0) File6.set_ListIndex(index);
  }
  // Combo7's handler takes its index (-1 for none); the stored style is put
  // back, so that a style outside the list survives a save.
  if (s.animation_style) {
    st.animation_style = *s.animation_style;
    Combo7.set_ListIndex(st.animation_style >= 0 && st.animation_style < Combo7.ListCount() ? st.animation_style : -1);
    st.animation_style = *s.animation_style;
  }
  // Ticks 0 to 7 are the menu buttons; 8 to 12 the bars, the volume controls
  // and the player buttons.
  for (int i = 0; i < 8; ++i) {
    if (!s.check17[i]) continue;
    Check17[i].set_Value(*s.check17[i]);
    nxButtons_H1[i].set_Visible(*s.check17[i] == 1);
  }
  for (int i = 8; i < 13; ++i) check(Check17[i], s.check17[i]);
  Picture8.set_Visible(Check17[8].Value() == 1);
  Picture19[0].set_Visible(Check17[9].Value() != 0);
  Slider3.set_Visible(Check17[10].Value() != 0);
  nxButtons_H2[3].set_Visible(Check17[11].Value() != 0);
  nxButtons_H2[4].set_Visible(Check17[11].Value() != 0);
  for (int k = 0; k < 3; ++k) nxButtons_H2[k].set_Visible(Check17[12].Value() != 0);
  check(Check8[1], s.check8_1);
  if (s.text16) Text16.set_Text(platform::number_text(*s.text16));
  // The reader only hides tabs.
  for (int i = 0; i < 6; ++i) {
    if (!s.check22_tabs[i]) continue;
    Check22[i].set_Value(*s.check22_tabs[i]);
    if (*s.check22_tabs[i] == 0) {
      nxButtons_H27[i].set_Visible(false);
      if (i < 3) nxButtons_H6[i].set_Visible(false);
    }
  }
  for (int i = 0; i < 11; ++i) check(Check26[i], s.check26[i]);
  for (int i = 0; i < 4; ++i) check(Check23[i], s.check23[i]);
  check(Check18[0], s.check18_0);
  check(Check18[1], s.check18_1);
  check(Check27, s.check27);
  text(Text11, s.text11);
  if (s.admin_pin) st.admin_pin.load_line(*s.admin_pin);
  if (s.delegate_pin) st.delegate_pin.load_line(*s.delegate_pin);
  check(Check15[1], s.check15_1);
  text(Text8[0], s.text8_0);
  check(Check24[2], s.check24_2);
  check(Check31, s.check31);
  combo(Combo12, s.combo12_index, 134);
  check(Check32, s.check32);
  check(Check29, s.check29);
  check(Check33, s.check33);
  combo(Combo13, s.combo13_index, 140);
  check(Check15[0], s.check15_0);
  combo(Combo14, s.combo14_index, 143);
  // A speed the slider refuses is not taken either.
  slider(Slider2[1], s.slider2_1, 145);
  if (s.slider2_1 && Slider2[1].Value() == *s.slider2_1) st.cover_animation_speed = *s.slider2_1;
  slider(Slider2[0], s.slider2_0, 147);
  if (s.slider2_0 && Slider2[0].Value() == *s.slider2_0) st.attract_animation_speed = *s.slider2_0;
  combo(Combo15, s.combo15_index, 149);
  if (s.option3_0) Option3[0].set_Value(*s.option3_0);
  if (s.option3_1) Option3[1].set_Value(*s.option3_1);
  check(Check19, s.check19);
  // The defaults always show the program folder's pictures.
  if (is_defaults) {
    Dir2.set_Path(platform::program_folder().string());
  } else if (s.attract_folder) {
    if (platform::folder_exists(*s.attract_folder)) Dir2.set_Path(*s.attract_folder);
    else reject(N + 155);
  }
  check(Check36, s.check36);
  combo(Combo5, s.combo5_index, 159);
  text(Text15, s.text15);
  for (int i = 0; i < 5; ++i)
    if (s.option1[i]) Option1[i].set_Value(*s.option1[i]);
  check(Check35, s.check35);
  combo(Combo17, s.combo17_index, 172);
  check(Check22[7], s.check22_7);
  check(Check22[8], s.check22_8);
  check(Check22[9], s.check22_9);
  check(Check8[2], s.check8_2);
  // Only in files that go on past the microphone value.
  check(Check22[6], s.check22_6);
  // The held values, last and in this order: their handlers (full screen,
  // the second monitor, random play) act with every other setting in place.
  check(Check24[0], s.check24_0);
  check(Check24[1], s.check24_1);
  check(Check21, s.check21);
  check(Check1[0], s.check1_0);
  check(Check6, s.check6);
  check(Check20, s.check20);
  if (s.combo8_index) {
    combo(Combo8, s.combo8_index, 69);
    // The monitor the file names, also one this cabinet's list lacks: the
    // log then names the operator's choice.
    st.monitor_index = *s.combo8_index + 1;
  }
  check(Check9, s.check9);
  check(Check10, s.check10);
  check(Check12, s.check12);
  check(Check14, s.check14);
  check(Check13, s.check13);
  slider(Slider1, s.slider1, 30);
  // The main volume ignores a position outside its range.
  if (s.slider3) Slider3.set_Value(*s.slider3);
  if (s.check9 && *s.check9 == 1) {
    st.random_mode = true;
    nxButtons_H1[7].set_Caption("Random ON");
  }
  text(Text1, s.text1);
  Check2.set_Value(st.show_album_details >= 0 && st.show_album_details <= 2 ? st.show_album_details : 0);
  check(Check4, s.check4);
  check(Check5, s.check5);
}

SettingsFile Form1::collect_settings() {
  SettingsFile s;
  s.check8_0 = Check8[0].Value();
  s.text1 = Text1.Text();
  s.check4 = Check4.Value();
  s.check5 = Check5.Value();
  for (int i = 0; i < Combo1[0].ListCount(); ++i) s.skins.push_back(Combo1[0].List(i));
  s.check7 = Check7.Value();
  s.text14_0 = Text14[0].Text();
  s.text14_1 = Text14[1].Text();
  s.current_skin = kept_skin_name_ && kept_skin_name_->in_use == st.current_skin ? kept_skin_name_->read
                                                                                : st.current_skin;
  s.show_album_details = st.show_album_details;
  s.file6_index = File6.ListIndex();
  s.check9 = Check9.Value();
  s.slider1 = Slider1.Value();
  s.slider3 = Slider3.Value();
  s.check10 = Check10.Value();
  s.check1_0 = Check1[0].Value();
  s.check12 = Check12.Value();
  s.check13 = Check13.Value();
  s.check6 = Check6.Value();
  s.check14 = Check14.Value();
  s.animation_style = st.animation_style;
  for (int i = 0; i < 13; ++i) s.check17[i] = Check17[i].Value();
  s.check8_1 = Check8[1].Value();
  s.check20 = Check20.Value();
  s.combo8_index = Combo8.ListIndex();
  s.check21 = Check21.Value();
  s.text16 = platform::val(Text16.Text());
  s.check24_0 = Check24[0].Value();
  s.check24_1 = Check24[1].Value();
  for (int i = 0; i < 6; ++i) s.check22_tabs[i] = Check22[i].Value();
  for (int i = 0; i < 11; ++i) s.check26[i] = Check26[i].Value();
  for (int i = 0; i < 4; ++i) s.check23[i] = Check23[i].Value();
  s.check18_0 = Check18[0].Value();
  s.check18_1 = Check18[1].Value();
  s.check27 = Check27.Value();
  s.text11 = Text11.Text();
  s.admin_pin = st.admin_pin.stored();
  s.delegate_pin = st.delegate_pin.stored();
  s.check15_1 = Check15[1].Value();
  s.text8_0 = Text8[0].Text();
  s.check24_2 = Check24[2].Value();
  s.check31 = Check31.Value();
  s.combo12_index = Combo12.ListIndex();
  s.check32 = Check32.Value();
  s.check29 = Check29.Value();
  s.check33 = Check33.Value();
  s.combo13_index = Combo13.ListIndex();
  s.check15_0 = Check15[0].Value();
  s.combo14_index = Combo14.ListIndex();
  s.slider2_1 = Slider2[1].Value();
  s.slider2_0 = Slider2[0].Value();
  s.combo15_index = Combo15.ListIndex();
  s.option3_0 = Option3[0].Value();
  s.option3_1 = Option3[1].Value();
  s.check19 = Check19.Value();
  s.attract_folder = Dir2.Path();
  s.check36 = Check36.Value();
  s.combo5_index = Combo5.ListIndex();
  s.text15 = Text15.Text();
  for (int i = 0; i < 5; ++i) s.option1[i] = Option1[i].Value();
  s.check35 = Check35.Value();
  s.combo17_index = Combo17.ListIndex();
  s.check22_7 = Check22[7].Value();
  s.check22_8 = Check22[8].Value();
  s.check22_9 = Check22[9].Value();
  s.check8_2 = Check8[2].Value();
  s.check22_6 = Check22[6].Value();
  return s;
}

void Form1::save_settings() {
  // A PIN typed into its field replaces the record; the field is then
  // emptied so the digits do not stay on screen.
  for (int i = 0; i < 2; ++i) {
    std::string typed = Text13[i].Text();
    if (typed.empty()) continue;
    (i == 0 ? st.admin_pin : st.delegate_pin).replace_with(typed);
    Text13[i].set_Text("");
  }
  // It holds the PIN digests and the shutdown command the player runs.
  const std::string text = write_settings(collect_settings());
  if (write_program_file("\\corvane.ini", text, platform::NewFileAccess::owner_only)) settings_written(text);
  else debug_log("corvane.ini could not be written");
}

void Form1::load_permissions() {
  auto bytes = read_program_file("\\permissions.ini", 10);
  if (!bytes) return;
  PermissionsRead r = parse_permissions(*bytes);
  for (int i = 0; i < 10; ++i)
    if (r.flags[i]) Check28[i].set_Value(*r.flags[i]);
  if (r.corrupt) {
    debug_log("Permissions INI is corrupt");
    ui::Notice("Permissions INI is corrupt");
  }
}

void Form1::save_permissions() {
  std::array<int, 10> ticks;
  for (int i = 0; i < 10; ++i) ticks[i] = Check28[i].Value();
  // Owner-only, as the settings file is: it says what the delegate PIN opens.
  if (!write_program_file("\\permissions.ini", write_permissions(ticks), platform::NewFileAccess::owner_only))
    debug_log("permissions.ini could not be written");
}

void Form1::load_terminal_config() {
  auto bytes = read_program_file("\\terminal.ini", 16);
  if (!bytes) return;
  TerminalRead r = parse_terminal(*bytes);
  if (r.shared_folder) Text17.set_Text(*r.shared_folder);
  // True into one of the group clears the other: both true ends with Terminal.
  if (r.master) Option2[0].set_Value(*r.master);
  if (r.terminal) Option2[1].set_Value(*r.terminal);
}

void Form1::save_terminal_config() {
  // It decides where paid requests go: the owner's alone.
  if (!write_program_file("\\terminal.ini", write_terminal(Text17.Text(), Option2[0].Value(), Option2[1].Value()),
                          platform::NewFileAccess::owner_only))
    debug_log("terminal.ini could not be written");
}

}  // namespace player
