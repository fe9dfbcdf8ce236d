/*
 * Lays out the File Controls window and turns its controls into changes on the preview, app.form1,
 * or into loading and saving of skin and cover files. Handlers act at once on the preview's
 * controls. The number of cover slots is shared through app.st.cover_count, which holds the index
 * of the last slot in use: show_cover_slots writes it, and File1_Click reads it after loading a
 * layout to bring Combo4 into step. Combo4 is zero-based in the same way, so its entry "12" stands
 * for slots 0 to 11.
 */
#include "shell/form4.h"

#include <cmath>

#include "controls/window/twips.h"
#include "files/cover_layout.h"
#include "files/skin_files.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "shell/caption_fit.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"

namespace restyler {

namespace ui = platform::ui;

Form4::Form4(Restyler& a) : app(a) {
  set_Caption("File Controls/Settings");
  set_BorderStyle(ui::vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  // Sized only: the window manager places it, as it places any new window.
  set_Width(3270);
  set_Height(8985);

  Frame2.Move(0, 0, 3255, 1335);
  Frame2.set_Caption("File Options");
  Label4_0.Move(120, 240, 975, 255);
  Label4_0.set_Caption("Loaded Skin:");
  Combo3.Move(1200, 240, 1935, 315);
  Command4.Move(120, 720, 3015, 495);
  Command4.set_Caption("Save Skin");

  Frame4.Move(0, 1320, 3255, 4455);
  Frame4.set_Caption("Covers File");
  File1.Move(120, 240, 3015, 1065);
  File1.set_Pattern("*.cov");
  Check1.Move(120, 1440, 2895, 255);
  Check1.set_Caption("Text only list of albums");
  Check3.Move(120, 1800, 2775, 255);
  Check3.set_Caption("Transparent Artist/Album Labels");
  Check4.Move(120, 2160, 2775, 255);
  Check4.set_Caption("Enable Cover Reflections");
  Check5.Move(120, 2520, 2775, 255);
  Check5.set_Caption("Use Album Frame Image");
  Label4_2.Move(120, 3120, 855, 255);
  Label4_2.set_Caption("N.o Covers");
  Combo4.Move(1200, 3120, 975, 315);
  Label4_1.Move(120, 3480, 735, 255);
  Label4_1.set_Caption("Filename:");
  Text2.Move(1200, 3480, 1935, 285);
  Command1.Move(120, 3840, 3015, 495);
  Command1.set_Caption("Save Cover File");

  Frame3.Move(0, 5760, 3255, 735);
  Frame3.set_Caption("Skin Resolution");
  Label2[0].Move(480, 360, 255, 255);
  Label2[0].set_Caption("X:");
  Text1[0].Move(720, 360, 735, 285);
  Text1[0].set_Text("800");
  Label2[1].Move(1920, 360, 255, 255);
  Label2[1].set_Caption("Y:");
  Text1[1].Move(2160, 360, 735, 285);
  Text1[1].set_Text("600");

  Frame1.Move(0, 6480, 3255, 2415);
  Frame1.set_Caption("Skin Properties");
  Label1[0].Move(120, 360, 1935, 255);
  Label1[0].set_Caption("Number of tracks shown:");
  Combo1.Move(2040, 360, 1095, 315);
  Label1[1].Move(120, 840, 1335, 255);
  Label1[1].set_Caption("Navigation Style:");
  Combo2.Move(1440, 840, 1695, 315);
  Label1[2].Move(120, 1320, 1335, 255);
  Label1[2].set_Caption("Genre Style:");
  Combo5.Move(1440, 1320, 1695, 315);
  Check2.Move(120, 1920, 3015, 255);
  Check2.set_Caption("Use Buttons for volume");

  // Handlers are attached after the boxes are filled, so putting in 800 and 600 does not run
  // Text1_Change on the preview.
  Combo3.Click = [this] { Combo3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Check1.Click = [this] { Check1_Click(); };
  Combo4.Click = [this] { Combo4_Click(); };
  Combo4.Change = [this] { Combo4_Change(); };
  Command1.Click = [this] { Command1_Click(); };
  File1.Click = [this] { File1_Click(); };
  Text1.Change = [this](int i) { Text1_Change(i); };
  Combo1.Click = [this] { Combo1_Click(); };
  Combo2.Click = [this] { Combo2_Click(); };
  Check2.Click = [this] { Check2_Click(); };
  // Runs after all captions and places are set, since it measures them.
  fit_captions(*this);
}

// A non-zero cancel refuses the unload, so closing the window does not take it away.
void Form4::Form_Unload(int& cancel) { cancel = 1; }

void Form4::point_cover_list(const std::string& skin_name) {
  // A folder that is not there leaves the list as it was.
  if (auto folder = skin_folder_of(skin_name)) File1.set_Path(folder->string());
}

void Form4::Combo3_Click() {
  // The skin is loaded first, then the cover list follows to the folder of the skin named in
  // Combo3.
  load_skin(app, ReadingSequence::choice);
  point_cover_list(Combo3.Text());
}

void Form4::Command4_Click() { save_skin(app); }

void Form4::Check1_Click() {
  // Cleared first so that the entries are replaced, not added to. Entry k sits at list index k -
  // 1, which is the index of the last slot it shows.
  Combo4.Clear();
  const int entries = Check1.Value() == ui::vbChecked ? 50 : 13;
  for (int k = 1; k <= entries; ++k) Combo4.AddItem(std::to_string(k));
}

// Shows slots 0 to last and hides the rest. With last at -1, when nothing is selected in Combo4,
// every slot is hidden and cover_count becomes -1.
void Form4::show_cover_slots(int last, bool frames_and_covers) {
  auto& f = app.form1;
  for (int i = 0; i < kCoverSlots; ++i) {
    const bool in_use = i <= last;
    // Label9 answers for all four groups, so Label10, Image1 and Image2 must have a member
    // wherever Label9 has one.
    if (!f.Label9.exists(i)) continue;
    f.Label10[i].set_Visible(in_use);
    f.Label9[i].set_Visible(in_use);
    f.Image1[i].set_Visible(in_use && frames_and_covers);
    f.Image2[i].set_Visible(in_use && frames_and_covers);
  }
  app.st.cover_count = last;
}

// In a text-only list the two labels of a slot show without its images.
void Form4::Combo4_Click() { show_cover_slots(Combo4.ListIndex(), Check1.Value() != ui::vbChecked); }

void Form4::Combo4_Change() { show_cover_slots(Combo4.ListIndex(), true); }

void Form4::Command1_Click() {
  std::string name = Text2.Text();
  // The layout is one file of the skin's folder, and always a ".cov".
  if (!platform::relative_components(name) || platform::relative_components(name)->size() != 1) {
    ui::MsgBox("A cover file name is one file name of the skin's folder.", ui::vbExclamation, "Save Cover File");
    File1.Refresh();
    return;
  }
  // The comparison ignores case, so "Mine.COV" stays as typed, while "mine" becomes "mine.cov" and
  // "mine.txt" becomes "mine.txt.cov".
  if (platform::lcase(platform::extension_of(name)) != "cov") name += ".cov";
  auto path = platform::resolve(File1.Path(), name);
  // Stays true for a new file, and also when the path cannot be resolved, so that case reaches the
  // failure message below. Only a refused overwrite ends without saving and without a message.
  bool write = true;
  if (path && platform::file_exists(*path))
    write = ui::MsgBox("Do You want to overwrite this cover file?", ui::vbOKCancel, "Save Cover File") == ui::vbOK;
  if (write && (!path || !save_cover_file(app, *path)))
    ui::MsgBox("The cover file " + name + " could not be saved.", ui::vbExclamation, "Save Cover File");
  // Reads the folder again so that a newly saved layout appears in the list.
  File1.Refresh();
}

void Form4::File1_Click() {
  const std::string name = File1.FileName();
  if (name.empty()) return;
  if (auto path = platform::resolve(File1.Path(), name)) load_cover_file(app, *path);
  const int n = app.st.cover_count;
  // A count outside Combo4's present entries leaves the selection alone; with 13 entries, only 0
  // to 12 can be selected.
  if (n >= 0 && n < Combo4.ListCount()) {
    // When the list already stands at n there may be no change to raise a click, so the handler is
    // called directly and the newly loaded slots still get shown or hidden.
    if (Combo4.ListIndex() == n) Combo4_Click();
    else Combo4.set_ListIndex(n);
  }
  // Puts the loaded name in the box, so that Save Cover File offers to overwrite the same file.
  Text2.set_Text(name);
}

void Form4::Text1_Change(int index) {
  double v = platform::val(Text1[index].Text());
  // A box being retyped (empty, or not yet a size) leaves the preview as it is.
  if (!std::isfinite(v) || v < 1 || v > 8192) return;
  // Converted only after the range check, so the value is known to fit a whole number. At 15 twips
  // a pixel, 800 becomes 12000.
  const int32_t pixels = platform::clng(v);
  // The second argument is the axis: 0 for X, which sets the width, and 1 for Y, which sets the
  // height.
  const auto twips = float(controls::pixels_to_twips(pixels, index == 0 ? 0 : 1));
  if (index == 0) app.form1.set_Width(twips);
  else app.form1.set_Height(twips);
}

void Form4::Combo1_Click() {
  const double n = platform::val(Combo1.Text());
  // Rows are numbered from 0, so "10" shows rows 0 to 9 and hides 10 to 12. A text without a
  // number counts as 0 and hides all thirteen.
  for (int i = 0; i <= 12; ++i) {
    app.form1.Label1[i].set_Visible(i < n);
    app.form1.Label3[i].set_Visible(i < n);
  }
}

void Form4::Combo2_Click() {
  const int style = Combo2.ListIndex();
  // No selection gives -1; returning here keeps the current navigation controls, where going on
  // would hide all four sets.
  if (style < 0 || style > 3) return;
  auto& f = app.form1;
  // Each line tests a different style number, so exactly one of the four sets is left visible.
  f.nxButtons_H3[1].set_Visible(style == 0);
  f.Picture13[0].set_Visible(style == 1);
  f.Picture13[1].set_Visible(style == 2);
  for (int i = 0; i <= 26; ++i) f.nxButtons_H38[i].set_Visible(style == 3);
}

void Form4::Check2_Click() {
  // The volume buttons and Picture6 are alternatives: one is shown exactly when the other is
  // hidden.
  const bool buttons = Check2.Value() == ui::vbChecked;
  app.form1.nxButtons_H2[3].set_Visible(buttons);
  app.form1.nxButtons_H2[4].set_Visible(buttons);
  app.form1.Picture6.set_Visible(!buttons);
}

}  // namespace restyler
