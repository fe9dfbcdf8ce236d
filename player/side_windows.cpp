#include "player/side_windows.h"

#include "platform/files/paths.h"

namespace player {

namespace {
const char* kVersion = "Version 3.0.24";
}

frmSplash::frmSplash() {
  set_BorderStyle(ui::vbFixedDialog);
  set_Caption("");
  set_ControlBox(false);
  set_ShowInTaskbar(false);
  set_StartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 7320, 4230);
  lblProductName.Move(300, 300, 6700, 600);
  lblProductName.set_FontSize(24);
  lblProductName.set_FontBold(true);
  lblPlatform.Move(300, 1000, 6700, 400);
  lblPlatform.set_Caption("MP3 Jukebox");
  lblPlatform.set_FontSize(14);
  lblVersion.Move(300, 1450, 6700, 300);
  lblWarning.Move(300, 3400, 6700, 300);
  lblWarning.set_Caption("Warning: This program is used at your own risk.");
  lblMaker.Move(300, 1850, 6700, 500);
  lblMaker.set_FontSize(16);
  lblCompany.Move(300, 2400, 6700, 300);
  lblAuthor.Move(300, 2700, 6700, 300);
  lblArtwork.Move(300, 3000, 6700, 300);
  imgLogo.Move(6000, 1850, 900, 900);
  ProgressBar1.Move(0, 3900, 7200, 220);
}

void frmSplash::Form_Load() {
  lblProductName.set_Caption("Corvane");
  lblVersion.set_Caption(kVersion);
  lblMaker.set_Caption("Corvane");
  lblCompany.set_Caption("A coin-operated jukebox");
  lblAuthor.set_Caption("Built by the Corvane developers");
  lblArtwork.set_Caption("Skin artwork by the skin's own authors");
  // The skin is not known yet: only a splash.bmp lying in the skins folder.
  if (auto p = platform::resolve_existing(platform::program_folder(), "\\skins\\splash.bmp")) {
    QImage pic(QString::fromStdString(p->string()));
    if (!pic.isNull()) set_Picture(pic);
  }
}

Form2::Form2() {
  set_Caption("Form2");
  File2.add(4);
  File2.add(5);
}

Form3::Form3() {
  set_Caption("Form3");
  Picture1.set_Visible(false);
  Picture2.set_Visible(false);
}

Form4::Form4() { set_Caption("Invisible Window to Receive a String"); }

Form5::Form5() { set_Caption("Form5"); }

}  // namespace player
