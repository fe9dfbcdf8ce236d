#include "shell/form5.h"

#include "shell/restyler.h"

namespace restyler {

namespace ui = platform::ui;

Form5::Form5(Restyler& a) : app(a) {
  set_Caption("Texture Viewer");
  Move(2130, 7950, 13155, 4935);
  Frame5.Move(0, 0, 13155, 4935);
  Frame5.set_Caption(" Texture Viewer");
  // Thumbnail, its row and column, and the index of the caption under it.
  struct Thumb { ui::Image* image; int row, column, label; const char* caption; };
  const Thumb thumbs[] = {
      {&Image1[0], 1, 0, 0, "Album View"},      {&Image1[1], 1, 1, 1, "History Image"},
      {&Image1[2], 1, 2, 2, "Top20 Image"},     {&Image1[3], 1, 3, 3, "Search Image"},
      {&Image1[4], 1, 4, 4, "Queue Image"},     {&Image1[5], 1, 5, 5, "Options Image"},
      {&Image1[6], 1, 6, 6, "Decades Image"},   {&Image1[7], 1, 7, 7, "Carsouel Image"},
      {&Image1[8], 1, 8, 8, "Now Playing Image"}, {&Image1[9], 2, 0, 10, "NULL"},
      {&Image1[10], 2, 1, 9, "Track Listing"},  {&Image1[11], 2, 2, 11, "Album Backdrop"},
      {&Image1[12], 2, 3, 19, "Search Choice"}, {&Image2, 2, 4, 12, "Album Frame"},
      {&Image3, 2, 5, 13, "Player Image"},      {&Image4, 2, 6, 14, "Logo Image"},
      {&Image6, 2, 7, 15, "Menu Image"},        {&Image7, 2, 8, 16, "Search Results"},
      {&Image5, 3, 0, 17, "Jump To Letter"},    {&Image8, 3, 1, 18, "Genre Selection"},
      {&Image9, 3, 2, 20, "Play Options"},      {&Image10, 3, 3, 21, "Pin Screen"},
      {&Image11, 3, 4, 22, "Decades YEAR"},     {&Image13, 3, 5, 24, "Decades MONTH"},
      {&Image12, 3, 6, 23, "Chart Selection"},
  };
  const float tops[] = {0, 240, 1800, 3240};
  for (const auto& t : thumbs) {
    const float left = 120 + 1440 * float(t.column), top = tops[t.row];
    t.image->Move(left, top, 1335, 1215);
    t.image->set_Stretch(true);
    t.image->set_BorderStyle(ui::vbBorderFixedSingle);
    Label3[t.label].Move(left, top + 1200, 1335, 255);
    Label3[t.label].set_Caption(t.caption);
    Label3[t.label].set_Alignment(ui::vbCenter);
  }
  Command1.Move(10680, 4080, 2295, 615);
  Command1.set_Caption("Grab Player And Menu Image");
}

}  // namespace restyler
