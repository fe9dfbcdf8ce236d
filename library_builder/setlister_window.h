#pragma once
// Setlister's main window "Corvane Config" and its splash. The window's
// controls are the options of one run; the builds themselves live in
// Builder, which the window drives and which reports back through the
// BuilderView this window implements.
#include "library_builder/builder.h"
#include "library_builder/command_line.h"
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

class Form1 : public ui::Form, public BuilderView {
 public:
  explicit Form1(CommandLine line = {});
  ~Form1() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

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

  Builder builder{this};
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
  CommandLine line_;
  frmSplash splash_;
};

}  // namespace setlister

namespace builder_lib {
using MainWindow = setlister::Form1;
}
