#include "tagger/form1.h"

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/media/media_length.h"
#include "platform/runtime/runtime.h"
#include "records/tag_side_file.h"
#include "tagger/name_fields.h"
#include "tagger/settings_file.h"

namespace tagger {

using namespace platform::ui;

namespace {

constexpr const char* kMediaPattern = "*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.mp3";
// A file whose length cannot be read within this is left without one.
constexpr int kLengthTimeoutMs = 5000;

}  // namespace

Form1::Form1() {
  // Our own neutral caption.
  set_Caption("Stampwell Tagger");
  set_BorderStyle(vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  lay_out();

  measure_length = [](const std::string& path) { return platform::media_length(path, kLengthTimeoutMs); };

  Drive1.Change = [this] { Drive1_Change(); };
  Dir1.Change = [this] { Dir1_Change(); };
  File1.Click = [this] { File1_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this](int index) { Command5_Click(index); };

  // The lists start at the process's current folder, with no file selected.
  File1.set_Pattern(kMediaPattern);
  File1.set_Path(Dir1.Path());
  restoring_drive_ = true;
  Drive1.set_Drive(Dir1.Path());
  restoring_drive_ = false;
}

void Form1::lay_out() {
  // Twips; the inside of the window is 11,355 by 7,770.
  set_Width(11355);
  set_Height(7770);

  Frame2.set_Caption("Media List");
  Frame2.Move(120, 60, 3195, 6960);
  Drive1.Move(120, 300, 2955, 315);
  Dir1.Move(120, 720, 2955, 2895);
  File1.Move(120, 3720, 2955, 3120);

  Frame1.set_Caption("Tag Information");
  Frame1.Move(3435, 60, 7800, 6960);
  Text1.Move(120, 300, 7560, 315);

  struct Row {
    int label;
    const char* caption;
    TextBox* field;
  };
  const Row rows[] = {
      {0, "Artist:", &Text2},     {1, "Song Title:", &Text3}, {2, "CD Title/Album Name:", &Text4},
      {3, "Band/Orcestra:", &Text5}, {5, "Track N.o:", &Text6}, {4, "Year:", &Text7},
      {6, "Genre:", &Text8},      {7, "Comment Title:", &Text9}, {8, "Comment Text:", &Text10},
  };
  float top = 780;
  for (const auto& r : rows) {
    Label2[r.label].set_Caption(r.caption);
    Label2[r.label].Move(120, top + 45, 2040, 255);
    r.field->Move(2220, top, 5460, 315);
    top += 390;
  }
  // Drawn taller than one row, yet one line like the others.
  Text10.set_Height(900);

  const float buttons_top = 5280;
  Command1.set_Caption("Populate From Filename");
  Command4.set_Caption("Populate ALL From Filename");
  Command5[0].set_Caption("Copy CD Name to ALL");
  Command5[1].set_Caption("Copy GENRE to ALL");
  CommandButton* buttons[] = {&Command1, &Command4, &Command5[0], &Command5[1]};
  for (int i = 0; i < 4; ++i) buttons[i]->Move(120, buttons_top + i * 405.0f, 2520, 375);

  Text11.Move(2760, buttons_top, 1095, 315);
  const char* patterns[] = {"\\Artist - Title.*", "\\Album\\Artist - Title.*", "\\Artist\\Album\\Title.*"};
  CheckBox* checks[] = {&Check4, &Check3, &Check2};
  const char* check_captions[] = {"First 2 Chr's Tack N.O", "Trim [*] Off Filename", "Calculate Track Legnth"};
  for (int i = 0; i < 3; ++i) {
    const float row_top = buttons_top + 420 + i * 390.0f;
    Option1[i].set_Caption(patterns[i]);
    Option1[i].Move(2760, row_top, 2340, 315);
    checks[i]->set_Caption(check_captions[i]);
    checks[i]->Move(5160, row_top, 2520, 315);
  }
  Option1[0].set_Value(true);

  Check1.set_Caption("Auto Save on Change File");
  Check1.Move(120, 7200, 2760, 375);
  Check1.set_Value(vbChecked);
  Label3.Move(3000, 7260, 4500, 255);
  Label3.set_Visible(false);
  Command3.set_Caption("Save Tag");
  Command3.Move(8460, 7140, 1335, 495);
  Command2.set_Caption("Clear");
  Command2.Move(9900, 7140, 1335, 495);
}

// ---- opening and closing ---------------------------------------------------

void Form1::Form_Load() {
  // What a killed save left: its settings here, its side files in each
  // folder it lists.
  platform::remove_stale_temp_files(platform::program_folder(), {"stampwell.ini"});
  open_ini();
  clear_tag();
}

void Form1::Form_QueryUnload(int& cancel, int) {
  // A loop over the list finishes before the window may go.
  if (busy_) cancel = 1;
}

void Form1::Form_Unload(int& cancel) {
  // With auto-save on, closing is a change of file too: the shown tag is kept.
  if (auto_save() && !save_tag()) {
    cancel = 1;
    return;
  }
  save_ini();
}

void Form1::open_ini() {
  const auto s = read_tagger_settings(tagger_settings_path());
  if (!s) return;
  // In file order: selecting one clears the others, unselecting the
  // selected one leaves none.
  for (int i = 0; i < 3; ++i)
    if (s->patterns[size_t(i)]) Option1[i].set_Value(*s->patterns[size_t(i)]);
  if (s->auto_save) Check1.set_Value(*s->auto_save);
  if (s->measure_length) Check2.set_Value(*s->measure_length);
  if (s->trim_bracket) Check3.set_Value(*s->trim_bracket);
}

void Form1::save_ini() {
  TaggerSettings s;
  for (int i = 0; i < 3; ++i) s.patterns[size_t(i)] = Option1[i].Value();
  s.auto_save = Check1.Value();
  s.measure_length = Check2.Value();
  s.trim_bracket = Check3.Value();
  const auto path = tagger_settings_path();
  if (!write_tagger_settings(path, s))
    MsgBox("The settings could not be written to " + path.string() + ".", vbExclamation, "Stampwell Tagger");
}

// ---- browsing ----------------------------------------------------------------

void Form1::Drive1_Change() {
  if (restoring_drive_) return;
  if (!Dir1.set_Path(Drive1.Drive())) {
    // A drive that cannot be shown: back to the one the folder list shows.
    restoring_drive_ = true;
    Drive1.set_Drive(Dir1.Path());
    restoring_drive_ = false;
  }
}

void Form1::Dir1_Change() {
  platform::remove_stale_temp_files(Dir1.Path(), {"*.tag"});
  File1.set_Path(Dir1.Path());
}

std::string Form1::listed_path() const {
  if (File1.ListIndex() < 0) return {};
  return File1.Path() + "/" + File1.FileName();
}

void Form1::File1_Click() {
  if (busy_) return;  // a loop takes its files in itself
  const std::string path = listed_path();
  if (path.empty() || Text1.Text() == path) return;
  take_in(path, auto_save());
}

bool Form1::take_in(const std::string& path, bool save_outgoing) {
  if (save_outgoing && !save_tag()) return false;
  clear_tag();
  Text1.set_Text(path);
  load_tag();
  return true;
}

// ---- the side file -------------------------------------------------------------

bool Form1::save_tag() {
  const std::string path = Text1.Text();
  if (path.size() <= 4) return true;
  records::SideFileTag t;
  t.artist = Text2.Text();
  t.title = Text3.Text();
  t.album = Text4.Text();
  t.band = Text5.Text();
  t.track = Text6.Text();
  t.year = Text7.Text();
  t.genre = Text8.Text();
  t.comment_title = Text9.Text();
  t.comment_text = Text10.Text();
  t.duration = Text11.Text();
  const std::string side = records::side_file_name(path);
  if (records::write_side_file(side, t)) return true;
  MsgBox("The tag could not be written to " + side + ". It stays on screen.", vbExclamation, "Save Tag");
  return false;
}

void Form1::load_tag() {
  const std::string path = Text1.Text();
  if (path.size() <= 4) return;
  const auto t = records::read_side_file(records::side_file_name(path));
  if (!t) return;
  Text11.set_Text(t->duration);
  Text2.set_Text(t->artist);
  Text3.set_Text(t->title);
  Text4.set_Text(t->album);
  Text5.set_Text(t->band);
  Text6.set_Text(t->track);
  Text7.set_Text(t->year);
  Text8.set_Text(t->genre);
  Text9.set_Text(t->comment_title);
  Text10.set_Text(t->comment_text);
}

void Form1::clear_tag() {
  for (TextBox* t : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11})
    t->set_Text("");
}

// ---- the buttons ---------------------------------------------------------------

void Form1::Command3_Click() { save_tag(); }

void Form1::Command2_Click() {
  if (MsgBox("This will clear all the fields", vbOKCancel, "Are You Sure") == vbOK) clear_tag();
}

void Form1::get_tag() {
  const std::string path = listed_path();
  if (path.empty()) return;
  if (Text1.Text() != path && !take_in(path, auto_save())) return;

  if (Check2.Value() == vbChecked) {
    const auto seconds = measure_length ? measure_length(path) : std::nullopt;
    Text11.set_Text(seconds ? records::duration_text(platform::clng(*seconds)) : std::string());
  }

  NameRules rules;
  rules.pattern = kNoPattern;
  for (int i : {1, 0, 2})
    if (Option1[i].Value()) rules.pattern = i;
  rules.trim_bracket = Check3.Value() == vbChecked;
  rules.track_number = Check4.Value() == vbChecked;
  NameFields f{Text2.Text(), Text3.Text(), Text4.Text(), Text6.Text()};
  apply_name_rules(path, rules, f);
  Text2.set_Text(f.artist);
  Text3.set_Text(f.title);
  Text4.set_Text(f.album);
  Text6.set_Text(f.track);
}

void Form1::Command1_Click() {
  if (busy_) return;
  get_tag();
}

void Form1::Command4_Click() {
  if (busy_) return;
  const int total = File1.ListCount();
  if (total == 0) return;
  run_loop([&] {
    for (int i = 0; i < total; ++i) {
      show_progress(i + 1, total);
      File1.set_ListIndex(i);
      const std::string path = listed_path();
      // The file current before the run is kept as auto-save says; with it
      // each listed file is then written once, with what its name gives.
      // Without it nothing is written: the last file's fields stay on screen.
      if (Text1.Text() != path && !take_in(path, i == 0 && auto_save())) return;
      get_tag();
      if (auto_save() && !save_tag()) return;
    }
  });
}

void Form1::Command5_Click(int index) {
  if (busy_) return;
  const int start = File1.ListIndex();
  if (start < 0) return;
  const std::string value = (index == 0 ? Text4 : Text8).Text();
  TextBox& target = index == 0 ? Text4 : Text8;
  const int total = File1.ListCount();
  run_loop([&] {
    for (int i = start; i < total; ++i) {
      show_progress(i - start + 1, total - start);
      File1.set_ListIndex(i);
      const std::string path = listed_path();
      // The selected file keeps the fields on screen when it is current;
      // with auto-save every file is written once, with the value. Without
      // it nothing is written and only the last file shows the value.
      if (Text1.Text() != path && !take_in(path, i == start && auto_save())) return;
      target.set_Text(value);
      if (auto_save() && !save_tag()) return;
    }
  });
}

void Form1::run_loop(const std::function<void()>& body) {
  busy_ = true;
  set_Enabled(false);
  Label3.set_Visible(true);
  {
    // Each side file is still written whole and renamed into place; the
    // disk is synced once for the loop rather than once a file.
    platform::SyncBatch batch;
    body();
    if (!batch.finish())
      MsgBox("The tags of " + Dir1.Path() + " could not be synced to disk.", vbExclamation, "Save Tag");
  }
  Label3.set_Caption("");
  Label3.set_Visible(false);
  set_Enabled(true);
  busy_ = false;
}

void Form1::show_progress(int done, int total) {
  Label3.set_Caption(std::to_string(done) + " of " + std::to_string(total));
  do_events();
}

}  // namespace tagger
