#pragma once
// Setlister's main window "Corvane Config" and its splash. The window's
// controls are the options of one run; the builds themselves live in
// Builder, which the window drives and which reports back through the
// BuilderView this window implements.
#include "library_builder/album_import.h"
#include "library_builder/builder.h"
#include "library_builder/command_line.h"
#include "library_builder/folder_search.h"
#include "library_builder/list_exports.h"
#include "platform/ui/ui.h"

namespace setlister {

namespace ui = platform::ui;

class frmSplash : public ui::Form {
 public:
  frmSplash();
  void Form_Load() override;
  void Form_KeyPress(int& key_ascii) override;
  ui::Label lblCompanyProduct{this}, lblProductName{this}, lblPlatform{this}, lblVersion{this},
      lblWarning{this}, lblCompany{this};
  ui::Image imgLogo{this};
};

// Where the "Search" shows the files it found.
class frmSearchResults : public ui::Form {
 public:
  frmSearchResults();
  void show_results(const std::string& folder, const std::vector<std::string>& paths);
  ui::Label lblCount{this};
  ui::ListBox List1{this};
};

class Form1 : public ui::Form, public BuilderView {
 public:
  explicit Form1(CommandLine line = {});
  ~Form1() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  // The build that "/NEW" or "/UPDATE" asked for, run in the shown window
  // with both lists in view; the exit status of the run (0 when it
  // finished or started the program to run after it).
  int run_command_line_build();

  // ---- page buttons and library type
  ui::ControlArray<ui::CommandButton> Command7{this, 3};
  ui::Label Label1{this};
  ui::ComboBox Combo8{this};
  ui::ControlArray<ui::PictureBox> Picture1{this, 3};

  // ---- Creation Tools (Picture1(0))
  ui::DriveListBox Drive1{&Picture1[0]};
  ui::DirListBox Dir11{&Picture1[0]};
  ui::CheckBox Check18{&Picture1[0]}, Check9{&Picture1[0]}, Check4{&Picture1[0]}, Check10{&Picture1[0]},
      Check2{&Picture1[0]}, Check1{&Picture1[0]};
  ui::Label Label5{&Picture1[0]};
  ui::TextBox Text5{&Picture1[0]};
  ui::CommandButton Command4{&Picture1[0]}, Command5{&Picture1[0]}, Command8{&Picture1[0]};
  ui::CheckBox Check3{&Picture1[0]};
  ui::TextBox Text7{&Picture1[0]};

  // ---- Edit Tools (Picture1(1))
  ui::ControlArray<ui::ComboBox> Combo1{&Picture1[1], 2};
  ui::Label Label8{&Picture1[1]};
  ui::CommandButton Command9{&Picture1[1]};
  ui::ControlArray<ui::CommandButton> Command12{&Picture1[1], 2};
  ui::TextBox Text9{&Picture1[1]};
  ui::CommandButton Command13{&Picture1[1]}, Command18{&Picture1[1]};
  ui::FileListBox File3{&Picture1[1]};
  ui::CommandButton Command14{&Picture1[1]};

  // ---- Import Tools (Picture1(2))
  ui::Label Label7{&Picture1[2]}, Label10{&Picture1[2]};
  ui::TextBox Text10{&Picture1[2]}, Text11{&Picture1[2]};
  ui::ControlArray<ui::CommandButton> Command16{&Picture1[2], 2};
  ui::CommandButton Command15{&Picture1[2]};
  ui::CheckBox Check5{&Picture1[2]}, Check6{&Picture1[2]}, Check7{&Picture1[2]};
  ui::ControlArray<ui::CheckBox> Check8{&Picture1[2], 5};
  ui::ControlArray<ui::OptionButton> Option1{&Picture1[2], 0};

  // ---- right-hand panel
  ui::PictureBox Picture20{this};
  ui::TextBox Text4{&Picture20};
  ui::Frame Frame10{&Picture20};
  ui::TextBox txtTrack{&Frame10}, txtTitle{&Frame10}, txtArtist{&Frame10}, txtAlbum{&Frame10}, txtYear{&Frame10},
      txtGenre{&Frame10}, mp3time{&Frame10}, txtComments{&Frame10}, txtComposer{&Frame10},
      txtOrigArtist{&Frame10}, txtCopyright{&Frame10}, txtURL{&Frame10}, txtEncodedBy{&Frame10};
  ui::ControlArray<ui::Label> lll{&Frame10, 13};
  ui::PictureBox Picture3{&Picture20};
  ui::ControlArray<ui::Label> Label9{&Picture3, 2};  // "Artist:", "Album:"
  ui::ControlArray<ui::TextBox> Text8{&Picture3, 2};
  ui::CommandButton Command11{&Picture3}, Command17{&Picture3};
  ui::Frame Frame1{&Picture20};
  ui::ListView ListView1{&Frame1}, ListView2{&Frame1};
  ui::TextBox Text12{&Frame1};
  ui::Label Label2{&Frame1}, Label3{&Frame1}, Label6{&Frame1};
  ui::CommandButton Command10{&Frame1}, Command6{&Frame1};

  ui::ProgressBar ProgressBar1{this};
  ui::PictureBox Picture2{this};
  ui::Label Label4{&Picture2};

  // ---- below the client area, never seen
  ui::TextBox Text1{this};
  ui::CommandButton Command3{this}, Command1{this}, Command2{this};

  // ---- handlers
  void Combo8_Click();
  void Command7_Click(int index);
  void Command4_Click();
  void Command5_Click();
  void Command8_Click();
  void Drive1_Change();
  void Command1_Click();
  // Album list and editing tools.
  void ListView1_ColumnClick(int column);
  void ListView2_ColumnClick(int column);
  void ListView1_ItemClick(ui::ListItem& item);
  void Text12_Change();
  void Command10_Click();
  void Command11_Click();
  void Command17_Click();
  void Command6_Click();
  void Command9_Click();
  // Exports and comparison.
  void Command13_Click();
  void Command18_Click();
  void Command14_Click();
  // Import.
  void Command16_Click(int index);
  void Option1_Click(int index);
  void Command15_Click();
  // Searches ("Search" below the client area; the other two have no button).
  void Command2_Click();
  void search_drives();
  void folder_info();
  // Unloading the window ends the program; nothing in the window calls these.
  void close_form() { Unload(); }
  void close_splash() { splash_.Unload(); }

  // ---- BuilderView
  void message(const std::string& text) override;
  void do_events() override;
  void set_progress(int64_t max, int64_t value) override;
  void disable_form() override;
  void enable_form() override;
  void show_busy(bool on) override;
  void track_list_changed() override;
  void album_list_changed() override;
  void albums_loaded(int64_t n) override;
  bool confirm(const std::string& text, const std::string& title) override;

  Builder builder{this};
  ListExports exports{builder};
  AlbumImport importer{builder};
  FolderSearch search{this};
  frmSearchResults search_results;
  // The import's operation code (1 move, 2 copy) and its destination, which
  // only "Select Destination" sets.
  int import_operation = FO_COPY;
  std::string import_destination;
  bool records_selected = true, videos_selected = false, karaoke_selected = false;
  // Set when a build started the "Run when completed:" program.
  bool ended = false;
  // Called when the program is to end (a build launched the player, or
  // the window unloads); the program's main quits its event loop here.
  std::function<void()> on_end;

 private:
  void layout();
  void type_change();
  void read_options();
  void after_build(BuildResult r);
  void show_tags();
  std::vector<ui::Control*> work_controls();
  // The record of the selected album row, 0 for none.
  int64_t selected_record();
  void end_edit();
  void run_search(const std::string& folder);
  // While "Change Letter" rewrites the library's files no other tool that
  // opens them may start.
  bool changing_letter_ = false;
  int64_t edit_record_ = 0;
  records::AlbumRecord held_;
  CommandLine line_;
  frmSplash splash_;
};

}  // namespace setlister

namespace builder_lib {
using MainWindow = setlister::Form1;
}
