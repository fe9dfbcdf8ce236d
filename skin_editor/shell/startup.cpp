// Start-up of the editor (the preview form's load), the skin list read
// from the player's settings file, and the skin chooser.
#include <QCoreApplication>

#include "files/cover_layout.h"
#include "files/skin_files.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "shell/caption_fit.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "shell/window_places.h"
#include "skin/item_reader.h"

namespace restyler {

namespace ui = platform::ui;

Restyler::Restyler() : form1(*this), form2(*this), form3(*this), form4(*this), form5(*this), form6(*this) {
  end_program = [] { QCoreApplication::exit(0); };
  // A click on the preview, which may fill the screen, must not bury the
  // windows that edit it. They are raised in the order named: the Texture
  // Viewer, which a smaller screen cannot hold beside the others, first,
  // under them; the Tools window last, on top.
  for (ui::Form* f : {static_cast<ui::Form*>(&form5), static_cast<ui::Form*>(&form2),
                      static_cast<ui::Form*>(&form4), static_cast<ui::Form*>(&form6)})
    f->set_Owner(&form1);
}

Form1::Form1(Restyler& a) : app(a) { lay_out(); }

void Form1::Form_Unload(int&) {
  if (app.end_program) app.end_program();
}

namespace {

std::string number_entry(int n) { return platform::str((long long)n); }  // " 7"

bool same_name(const std::string& a, const std::string& b) { return platform::lcase(a) == platform::lcase(b); }

// What a killed save left beside the files it was replacing: only the
// editor writes into the skin folders, and in the program folder only its
// button settings are its own.
void remove_interrupted_saves() {
  namespace fs = std::filesystem;
  platform::remove_stale_temp_files(platform::program_folder(), {"BUTTONS.INI"});
  std::vector<std::string> skin_files = saving_order();
  skin_files.push_back("*.cov");
  const std::vector<std::string> pictures = {"*.bmp", "*.jpg", "*.jpeg", "*.gif", "*.png", "*.ico"};
  std::vector<std::string> in_skin = skin_files;
  in_skin.insert(in_skin.end(), pictures.begin(), pictures.end());
  std::error_code ec;
  for (fs::directory_iterator skin(skins_root(), ec), end; !ec && skin != end; skin.increment(ec)) {
    if (!skin->is_directory(ec)) continue;
    platform::remove_stale_temp_files(skin->path(), in_skin);
    // Pictures chosen for a skin are copied into it, into folders of its own.
    std::error_code sub_ec;
    for (fs::recursive_directory_iterator it(skin->path(), fs::directory_options::none, sub_ec), stop;
         !sub_ec && it != stop; it.increment(sub_ec))
      if (it->is_directory(sub_ec) && !it->is_symlink(sub_ec)) platform::remove_stale_temp_files(it->path(), pictures);
  }
}

}  // namespace

void Form1::Form_Load() {
  remove_interrupted_saves();
  auto& st = app.st;
  auto& tools = app.form6;
  auto& files = app.form4;

  for (int i = kDesignedSlots; i < kCoverSlots; ++i) {
    Label9.Load(i);
    Label10.Load(i);
    Image1.Load(i);
    Image2.Load(i);
  }
  st.cover_scale = 1;
  Label7[1].set_Caption("Now Playing ");

  tools.Load();
  for (auto s : {"Left Align", "Right Align", "Center Align"}) tools.Combo5.AddItem(s);
  tools.Combo5.set_Text("Center Align");
  for (auto s : {"Main Screen", "History Screen", "Top20 Screen", "Search Screen", "Queue Screen",
                 "Options Screen", "Decades Screen", "Carsouel Screen", "Now Playing Screen", "Album View",
                 "Track Listing Screen", "Search Results Screen", "Jump to letter", "Genre Selection Screen",
                 "Search Choice Screen", "Play Options Screen", "Pin Entry Screen", "Decades Year Selection",
                 "Decades CHART Selection", "Decades Month Selection", "Genre Selection Bar"})
    tools.Combo6.AddItem(s);
  tools.Combo6.set_Text("Main Screen");

  read_skin_list(app);
  files.point_cover_list(files.Combo3.Text());

  // One cover count list of 13 entries, as "Text only" unticked gives it.
  for (int k = 1; k <= 13; ++k) files.Combo4.AddItem(number_entry(k));
  for (int k = 1; k <= 13; ++k) files.Combo1.AddItem(number_entry(k));

  if (files.File1.ListCount() > 0)
    if (auto path = platform::resolve(files.File1.Path(), files.File1.List(0))) load_cover_file(app, *path);
  // A count beyond the list keeps the layout as read.
  if (st.cover_count >= 0 && st.cover_count < files.Combo4.ListCount()) {
    if (files.Combo4.ListIndex() == st.cover_count) files.Combo4_Click();
    else files.Combo4.set_ListIndex(st.cover_count);
  }

  for (auto s : {"Buttons", "Vertical Slider", "Horizontal Slider", "Buttons On Album Screen"}) files.Combo2.AddItem(s);
  files.Combo2.set_ListIndex(0);
  for (auto s : {"Genre Screen", "Genre Bar"}) files.Combo5.AddItem(s);
  files.Combo5.set_ListIndex(0);

  for (int n = 0; n <= 8; ++n) {
    tools.Combo1.AddItem("Style " + number_entry(n));
    if (n < 8) tools.Combo2.AddItem("Style " + number_entry(n));
  }
  for (int n = 0; n <= 4; ++n) tools.Combo4.AddItem("Style " + number_entry(n));

  const int answer = ui::MsgBox("Do you want to Load Current Skin ? (Cancel Starts Blank)", ui::vbOKCancel,
                                "Load Current Skin");
  tools.Combo1.set_Text(tools.Combo1.List(0));
  tools.Combo2.set_Text(tools.Combo2.List(0));

  if (answer == ui::vbOK) {
    load_skin(app, ReadingSequence::startup);
    show_section(main_screen);
    place_windows(app);
    app.form2.Show();
    files.Show();
    app.form5.Show();
    tools.Show();
    Show();
    keep_windows_placed(app);
  } else {
    app.form3.Show();
  }
}

void read_skin_list(Restyler& app) {
  auto& combo = app.form4.Combo3;
  auto file = platform::resolve(platform::program_folder(), "corvane.ini");
  if (!file || !platform::file_exists(*file)) file = platform::resolve(platform::program_folder(), "corvane.def");
  std::optional<skin::ItemReader> in;
  if (file) in = skin::ItemReader::open(*file);
  if (!in) {
    combo.set_Text("");
    return;
  }
  // Each read stops at the end of the file: nothing is listed twice and
  // the current skin keeps what was read last.
  std::string value, last_name;
  in->skip(10);
  // The count as the player reads it, rounded half to even.
  std::optional<long long> count;
  if (in->text(value)) count = platform::whole_number(value, {.lo = 0, .hi = 10000, .fraction = true});
  const int names = int(count.value_or(0));
  for (int k = 0; k < names && in->text(value); ++k) {
    last_name = value;
    bool listed = false;
    for (int i = 0; i < combo.ListCount(); ++i) listed = listed || same_name(combo.List(i), value);
    if (listed) continue;
    combo.AddItem(value);
    app.form3.Load();
    app.form3.List1.AddItem(value);
  }
  std::string current = last_name;
  if (in->skip(6) && in->text(value)) current = value;
  combo.set_Text(current);
}

void hide_all_screens(Restyler& app) {
  for (int i = 0; i < screen_count; ++i) app.form1.Picture1[i].set_Visible(false);
}

Form3::Form3(Restyler& a) : app(a) {
  set_Caption("Re Styler");
  // Sized only: the window manager places it, as it places any new window.
  set_Width(4755);
  set_Height(4395);
  List1.Move(240, 120, 4215, 2790);
  Text1.Move(240, 3120, 4215, 285);
  Text1.set_Text("Text1");
  Command1.Move(240, 3600, 4215, 615);
  Command1.set_Caption("New Skin");
  List1.Click = [this] { List1_Click(); };
  fit_captions(*this);
}

void Form3::Form_Load() { app.form1.Hide(); }

void Form3::List1_Click() {
  const std::string name = List1.Text();
  if (List1.ListIndex() < 0) return;
  app.form4.Combo3.set_Text(name);
  load_skin(app, ReadingSequence::choice);
  app.form4.point_cover_list(name);
  app.form1.show_section(main_screen);
  place_windows(app);
  app.form1.Show();
  app.form2.Show();
  app.form4.Show();
  app.form5.Show();
  app.form6.Show();
  keep_windows_placed(app);
  Hide();
}

}  // namespace restyler
