#pragma once
// The player's other windows: the splash, the hidden tag/list window Form2,
// the second-monitor window Form3, the credit receiver Form4 and the hidden
// list window Form5. Form3, Form4 and Form5 carry only the controls that
// start-up and shutdown touch; their own parts add the rest.
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/common_controls.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "player/player_state.h"

namespace platform {
class RegisteredWindow;
}

namespace player {

namespace ui = platform::ui;
class cJpeg;

class frmSplash : public ui::Form {
 public:
  frmSplash();
  void Form_Load() override;

  ui::Label lblProductName{this};
  ui::Label lblPlatform{this};
  ui::Label lblVersion{this};
  ui::Label lblWarning{this};
  // The maker's details: name, company, authorship and artwork credit.
  ui::Label lblMaker{this};
  ui::Label lblCompany{this};
  ui::Label lblAuthor{this};
  ui::Label lblArtwork{this};
  ui::Image imgLogo{this};
  ui::ProgressBar ProgressBar1{this};
};

// Hidden: the tag boxes every tag reader fills, the media and picture
// lists, the play-count and song-fact list views and the now-playing card.
class Form2 : public ui::Form {
 public:
  Form2();

  ui::TextBox txtTrack{this}, txtTitle{this}, txtArtist{this}, txtAlbum{this}, txtYear{this},
      txtGenre{this}, txtComments{this}, txtComposer{this}, txtOrigArtist{this},
      txtCopyright{this}, txtURL{this}, txtEncodedBy{this}, txtmp3time{this};
  ui::FileListBox File1{this};
  ui::ControlArray<ui::FileListBox> File2{this, 0};  // 4 attract pictures, 5 request inbox
  ui::ListView ListView1{this};  // play counts
  ui::ListView ListView2{this};  // song facts
  ui::PictureBox Picture1{this}; // the now-playing card
  ui::Image Image1{&Picture1};
  ui::Label Label1{&Picture1}, Label2{&Picture1}, Label3{&Picture1};

  // The now-playing card (player/card/): the canvas it is drawn into, the
  // encoder of the last card, and the routine that writes "\forum.bmp" and
  // "\forum.jpg" after each logged play.
  ui::PictureBox Picture2{this};
  std::shared_ptr<cJpeg> card_jpeg;
  void lay_out_card();
  void form_image();
};

// The second-monitor window: borderless over the work area of monitor
// `monitor_index`, with the video surface, a one-line message panel
// (Picture1/Label1) and the artist-fact panel (Picture2/Label2). Each load
// places it (SetDisplay) and rebuilds the options screen's monitor chooser.
class Form3 : public ui::Form {
 public:
  // state gives monitor_index; without it the window stays at its design place.
  explicit Form3(PlayerState* state = nullptr);
  void Form_Load() override;
  void Form_Resize() override;
  void Picture2_Resize();

  // Whether monitor_index names a monitor the cabinet has (with a size)
  // other than the one the main window stands on: the window never covers
  // the patron's screen.
  bool has_monitor() const;
  // The middle of the main window on the desktop; unset, no monitor is
  // taken for the main window's.
  std::function<QPoint()> main_window_centre;
  // Covers the work area of monitor monitor_index. A number that names no
  // monitor is refused: false, nothing moves.
  bool SetDisplay();
  // One box per real monitor in the chooser's holder, numbered from 1,
  // spread evenly; a monitor without a size is marked "'dis'" in its tag.
  void BuildMonitorChooser();
  // Unloads every box and label the last build loaded; the templates stay.
  void ClearMonitorChooser();

  // The options screen's chooser: the holder and three control arrays whose
  // member 0 is a hidden template inside the holder. Unset: nothing is built.
  struct MonitorChooser {
    ui::PictureBox* Picture10 = nullptr;
    ui::ControlArray<ui::PictureBox>* Monitor = nullptr;
    ui::ControlArray<ui::Label>* mon_id = nullptr;
    ui::ControlArray<ui::Label>* lblNotEnabled = nullptr;
  };
  MonitorChooser chooser;

  // Gives the chooser's hidden templates their design place and captions.
  static void lay_out_chooser_templates(const MonitorChooser& c);
  // "Second Monitor ID:": adds " 1" .. " n" for the n monitors there are.
  static void fill_monitor_list(ui::ComboBox& combo);

  PlayerState* state;
  ui::Image Image14{this};
  ui::PictureBox Video{this};
  ui::PictureBox Picture1{this};
  ui::Label Label1{&Picture1};
  ui::PictureBox Picture2{this};
  ui::PictureBox Picture3{&Picture2};
  ui::Label Label2{&Picture2};
};

// The hidden credit receiver; the coin program finds it by its caption.
class Form4 : public ui::Form {
 public:
  explicit Form4(PlayerState& state);
  ~Form4() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Text1_Change();

  ui::TextBox Text1{this};
  // Run after credits were added: the main window's credit display.
  std::function<void()> credits_added;

 private:
  PlayerState& st;
  std::unique_ptr<platform::RegisteredWindow> registration_;
  bool clearing_ = false;
};

// The kept credits: "\credits_left.dat" in the program folder holds the
// credits not yet spent, so that an exit or a crash loses none.
inline constexpr const char* kCreditsFile = "\\credits_left.dat";
// Reads the kept credits into credit_count; a missing file leaves it as it
// is, a damaged one too (and logs one line).
void load_kept_credits(PlayerState& st);
// Sets credit_count, held within the 16-bit range, and keeps it on disk;
// what is above the range waits in credits_waiting (its second line) and
// comes in as the count falls. Every change of the count goes through here.
void set_credit_count(PlayerState& st, long long value);
// Writes the kept credits as they stand (the retry of a write the disk
// refused); false when it could not.
bool keep_credits(const PlayerState& st);

// The hidden database and list window.
class Form5 : public ui::Form {
 public:
  Form5();
  ui::ListView ListView2{this};
  ui::FileListBox File1{this};
  // One track list per library type: 0 audio, 1 video, 2 karaoke.
  ui::ControlArray<ui::ListView> ListView1{this, 3};
  ui::CommandButton Command1{this};
  void Form_Load() override;
  void Command1_Click();
  // A row of the title search: path, artist, title, album.
  struct TitleHit {
    std::string path, artist, title, album;
  };
  // The rows of ListView1(list) whose title holds text, without regard to
  // case, in list order, at most 100.
  std::vector<TitleHit> find_titles(int list, const std::string& text);
  // The search's screen: its text, and where the hits go. Empty: nothing.
  std::function<std::string()> search_text;
  std::function<int()> search_list;
  std::function<void(const std::vector<TitleHit>& hits, const std::string& text)> show_search_results;
};

}  // namespace player
