// A small window of every kind of control, drawn on a real X display and
// written as a PNG (CORVANE_SCREENSHOT_DIR, else the temporary folder).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/ui.h"

using namespace platform::ui;

namespace {

// The constructor lays out and fills each control, then the test shows the form, lets events run,
// checks the rendered pixels and saves the picture. Containers are declared before the controls
// placed in them, because members are constructed in declaration order and destroyed in reverse.
struct SampleWindow : Form {
  Label Label1{this};
  TextBox Text1{this};
  CheckBox Check1{this};
  Frame Frame1{this};
  OptionButton Option1{&Frame1}, Option2{&Frame1};
  ComboBox Combo1{this, vbComboDropdownList};
  ListBox List1{this};
  CommandButton Command1{this};
  PictureBox Picture1{this};
  Image Image1{&Picture1};
  ProgressBar ProgressBar1{this};
  CommonSlider Slider1{this};
  ListView ListView1{this};

  SampleWindow() {
    set_Caption("Sample");
    set_BorderStyle(vbFixedSingle);
    // At 15 twips a pixel, 7200 / 15 = 480 and 5400 / 15 = 360; the test asserts this size, so
    // change both together.
    Move(0, 0, 7200, 5400);  // 480 x 360 pixels
    Label1.Move(120, 120, 3000, 300);
    Label1.set_Caption("Simon && Garfunkel");
    Label1.set_FontSize(10.5f);
    Label1.set_FontBold(true);
    Text1.Move(120, 480, 3000, 330);
    // The space ends the hex escape; a hex digit straight after E9 would be read as part of it.
    Text1.set_Text("Caf\xE9 del Mar");  // Windows-1252
    Check1.Move(120, 900, 3000, 300);
    Check1.set_Caption("&Free play");
    Check1.set_Value(vbChecked);
    Frame1.Move(120, 1260, 3000, 1020);
    Frame1.set_Caption("Library");
    Option1.Move(120, 300, 2700, 300);
    Option1.set_Caption("Audio");
    Option2.Move(120, 630, 2700, 300);
    Option2.set_Caption("Video");
    Option2.set_Value(true);
    Combo1.Move(120, 2400, 3000, 330);
    for (auto s : {"Default", "Neon"}) Combo1.AddItem(s);
    Combo1.set_ListIndex(1);
    List1.Move(120, 2850, 3000, 1050);
    for (auto s : {"Track one", "Track two", "Track three"}) List1.AddItem(s);
    List1.set_ListIndex(1);
    Command1.Move(120, 4050, 1500, 450);
    Command1.set_Caption("&Play");

    Picture1.Move(3360, 120, 3600, 1800);
    // From here Picture1's contents are placed in pixels, while its own Move above was in the
    // form's twips: 3600 x 1800 is 240 x 120 pixels, so Image1, ending at 234 x 114, fits.
    Picture1.set_ScaleMode(vbPixels);
    Picture1.set_BackColor(RGB(0, 0, 64));
    Picture1.set_ForeColor(vbYellow);
    Picture1.set_FontSize(12);
    Picture1.set_CurrentX(8);
    Picture1.set_CurrentY(8);
    Picture1.Print("Now playing");
    Picture1.set_CurrentX(8);
    Picture1.Print("Artist - Title");
    QImage cover(32, 32, QImage::Format_RGB32);
    cover.fill(Qt::red);
    {
      // The inner scope ends the painter before the image is handed on.
      QPainter g(&cover);
      g.fillRect(8, 8, 16, 16, Qt::white);
    }
    Image1.set_Stretch(true);
    Image1.Move(170, 50, 64, 64);
    Image1.set_Picture(cover);

    ProgressBar1.Move(3360, 2040, 3600, 255);
    ProgressBar1.set_Max(10);
    ProgressBar1.set_Value(4);
    Slider1.Move(3360, 2400, 3600, 450);
    Slider1.set_Max(10);
    Slider1.set_Value(7);
    ListView1.Move(3360, 3000, 3600, 1500);
    ListView1.ColumnHeaders_Add("Artist", 1500);
    ListView1.ColumnHeaders_Add("Played", 1200);
    ListView1.set_Sorted(true);
    // The first pair spells out its type so the list's element type can be deduced; the bare
    // braces convert to it.
    for (auto [a, n] : {std::pair{"Zappa", "03"}, {"Abba", "12"}, {"Madonna", "07"}})
      ListView1.ListItems_Add(a).set_SubItems(1, n);
  }
};

TEST(Screenshot, SampleWindowOnX) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
  SampleWindow w;
  w.Show();
  for (int i = 0; i < 5; ++i) do_events();
  QImage img = render_to_image(w);
  ASSERT_EQ(img.size(), QSize(480, 360));
  // The picture box's background and its printed text survive the repaints.
  QImage panel = render_to_image(w.Picture1);
  // This point lies left of Image1, which starts at x = 170, and below the printed lines, so only
  // background shows.
  EXPECT_EQ(panel.pixelColor(100, 110).rgb(), QColor(0, 0, 64).rgb());
  // The scan stops at 160 x 50, short of Image1, whose white square would also pass the red and
  // green thresholds.
  int yellow = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 160; ++x)
      if (QColor(panel.pixel(x, y)).red() > 200 && QColor(panel.pixel(x, y)).green() > 200) ++yellow;
  EXPECT_GT(yellow, 20);
  // A failed EXPECT above does not stop the test, so the picture is still written for inspection.
  const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR");
  std::filesystem::path out = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
                              "ui_sample_window.png";
  EXPECT_TRUE(SavePicture(img, out.string()));
  w.Hide();
}

}  // namespace
