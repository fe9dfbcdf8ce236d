/*
 * Builds the Button Settings window and writes its check boxes to BUTTONS.INI. The constructor
 * captions and places the boxes from three tables, and the button's click runs
 * save_button_settings, which reads the boxes back through app.form2. The box index links the two:
 * it selects the caption on screen and the line in the file.
 */
#include "shell/form2.h"

#include "platform/files/paths.h"
#include "shell/caption_fit.h"
#include "shell/restyler.h"
#include "skin/value_writer.h"

namespace restyler {

namespace ui = platform::ui;

Form2::Form2(Restyler& a) : app(a) {
  set_Caption("Button Settings");
  set_BorderStyle(ui::vbFixedSingle);
  // Sized only: the window manager places it, as it places any new window.
  set_Width(11850);
  set_Height(4530);
  Frame2.Move(120, 120, 4815, 3495);
  Frame2.set_Caption("Play Button Options");
  Frame1.Move(5040, 120, 4815, 3495);
  Frame1.set_Caption("Menu Bar Items");
  Frame3.Move(9960, 120, 1815, 3495);
  Frame3.set_Caption("Tabs");
  // The position in each table is the box index, and the file carries no names beside its values.
  // Reordering captions would therefore change what a saved line means. The doubled "&" draws as
  // one.
  const char* play[] = {"Play It NOW", "Play Next", "Add to Queue", "Add Album", "Add To Carousel",
                        "Show Ratings Thumbs", "Show Credits Display", "Show Now Playing",
                        "Show Time && Date", "Burn CD", "Download Track"};
  const char* menu[] = {"History", "Top 20", "Search", "Queue", "Options", "Decades", "Carousel",
                        "Genres", "Show Player Controls", "Show Menu Bar", "Volume Slider",
                        "Volume Buttons", "Player Buttons"};
  const char* tabs[] = {"Audio Tab", "Video Tab", "Karaoke Tab", "Most Played", "Newly Added", "SPIN on THIS"};
  for (int i = 0; i < 11; ++i) {
    Check1[i].set_Caption(play[i]);
    Check1[i].Move(120, 240 + 285 * float(i), 4575, 255);
  }
  for (int i = 0; i < 13; ++i) {
    Check2[i].set_Caption(menu[i]);
    // The thirteenth box starts at 240 + 240 * 12 = 3120 and ends at 3360, inside the frame's
    // height of 3495.
    Check2[i].Move(120, 240 + 240 * float(i), 4575, 240);
  }
  for (int i = 0; i < 6; ++i) {
    Check3[i].set_Caption(tabs[i]);
    Check3[i].Move(120, 240 + 360 * float(i), 1575, 255);
  }
  Command1.Move(9600, 3720, 2175, 735);
  Command1.set_Caption("Save BUTTONS.INI");
  Command1.Click = [this] { Command1_Click(); };
  // Comes last because it measures the final captions and sizes.
  fit_captions(*this);
}

void Form2::Command1_Click() {
  if (!save_button_settings(app)) ui::MsgBox("BUTTONS.INI could not be saved.", ui::vbExclamation, "Button Settings");
}

bool save_button_settings(Restyler& app) {
  skin::ValueWriter out;
  // Check1 has eleven boxes but only the first nine are written. With 13 from Check2 and 6 from
  // Check3 that makes 28 values, in this fixed order.
  for (int i = 0; i <= 8; ++i) out.whole(app.form2.Check1[i].Value());
  for (int i = 0; i <= 12; ++i) out.whole(app.form2.Check2[i].Value());
  for (int i = 0; i <= 5; ++i) out.whole(app.form2.Check3[i].Value());
  auto path = platform::resolve(platform::program_folder(), "BUTTONS.INI");
  // A path that cannot be resolved gives false before anything is saved, and Command1_Click then
  // tells the user.
  return path && out.save(*path);
}

}  // namespace restyler
