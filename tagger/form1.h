#pragma once
// The tag editor's one window: a media browser on the left, the tag of the
// current file on the right, and the side-file buttons below.
//
// The current file is whatever the path box Text1 holds; the fields are
// the only copy of its tag until save_tag writes the ".tag" side file.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/ui.h"

namespace tagger {

class Form1 : public platform::ui::Form {
 public:
  Form1();

  // ---- the media list ----
  platform::ui::Frame Frame2{this};
  platform::ui::DriveListBox Drive1{&Frame2};
  platform::ui::DirListBox Dir1{&Frame2};
  platform::ui::FileListBox File1{&Frame2};

  // ---- the tag ----
  platform::ui::Frame Frame1{this};
  platform::ui::TextBox Text1{&Frame1};  // the current file's path
  platform::ui::ControlArray<platform::ui::Label> Label2{&Frame1, 9};
  platform::ui::TextBox Text2{&Frame1};   // artist
  platform::ui::TextBox Text3{&Frame1};   // song title
  platform::ui::TextBox Text4{&Frame1};   // album
  platform::ui::TextBox Text5{&Frame1};   // band
  platform::ui::TextBox Text6{&Frame1};   // track
  platform::ui::TextBox Text7{&Frame1};   // year
  platform::ui::TextBox Text8{&Frame1};   // genre
  platform::ui::TextBox Text9{&Frame1};   // comment title
  platform::ui::TextBox Text10{&Frame1};  // comment text
  platform::ui::TextBox Text11{&Frame1};  // length, m:ss
  platform::ui::CommandButton Command1{&Frame1};
  platform::ui::CommandButton Command4{&Frame1};
  platform::ui::ControlArray<platform::ui::CommandButton> Command5{&Frame1, 2};
  platform::ui::ControlArray<platform::ui::OptionButton> Option1{&Frame1, 3};
  platform::ui::CheckBox Check4{&Frame1};  // the track from the artist's first characters
  platform::ui::CheckBox Check3{&Frame1};  // cut the name at "["
  platform::ui::CheckBox Check2{&Frame1};  // measure the length

  // ---- below the frames ----
  platform::ui::CheckBox Check1{this};  // save the outgoing file on a change
  platform::ui::Label Label3{this};     // "n of N" while a loop runs
  platform::ui::CommandButton Command3{this};
  platform::ui::CommandButton Command2{this};

  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int unload_mode) override;
  void Form_Unload(int& cancel) override;

  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click(int index);

  // The side-file routines over the fields. save_tag is false only when a
  // write was tried and failed (the operator has then been told).
  bool save_tag();
  void load_tag();
  void clear_tag();
  void get_tag();
  void open_ini();
  void save_ini();

  // The selected file's path as the list gives it ("" when none is selected).
  std::string listed_path() const;
  // Makes path the current file: the outgoing tag saved first when asked
  // (false when that failed: nothing changes), then the fields emptied and
  // filled from the new file's side file.
  bool take_in(const std::string& path, bool save_outgoing);

  // Measures a file's length in seconds (nullopt when it cannot); tests and
  // benchmarks may put another measure here.
  std::function<std::optional<double>(const std::string& path)> measure_length;

  bool busy() const { return busy_; }

 private:
  void lay_out();
  // Runs body with the window closed to input and the progress line shown.
  void run_loop(const std::function<void()>& body);
  void show_progress(int done, int total);
  bool auto_save() const { return Check1.Value() == platform::ui::vbChecked; }

  bool busy_ = false;
  bool restoring_drive_ = false;
};

}  // namespace tagger
