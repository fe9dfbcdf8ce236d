#pragma once
// The player's other windows: the splash, the hidden tag/list window Form2,
// the second-monitor window Form3, the credit receiver Form4 and the hidden
// list window Form5. Form3, Form4 and Form5 carry only the controls that
// start-up and shutdown touch; their own parts add the rest.
#include "platform/ui/common_controls.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace player {

namespace ui = platform::ui;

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
};

// The second-monitor window.
class Form3 : public ui::Form {
 public:
  Form3();
  ui::PictureBox Video{this};
  ui::PictureBox Picture1{this};
  ui::Label Label1{&Picture1};
  ui::PictureBox Picture2{this};
  ui::Label Label2{&Picture2};
};

// The hidden credit receiver; the coin program finds it by its caption.
class Form4 : public ui::Form {
 public:
  Form4();
  ui::TextBox Text1{this};
};

// The hidden database and list window.
class Form5 : public ui::Form {
 public:
  Form5();
  ui::ListView ListView2{this};
  ui::FileListBox File1{this};
};

}  // namespace player
