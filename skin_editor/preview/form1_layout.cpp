// The preview form as designed: every panel, bar, picture, label and
// button at its design place. Places are written in twips, as the form
// was drawn, and every container is then switched to pixels.
#include <string>

#include "preview/form1.h"

namespace restyler {

namespace {

void place(ui::Control& c, float left, float top, float width, float height) { c.Move(left, top, width, height); }

// Places the members of an array row by row, left to right. With 7 columns and steps of 705 from
// 120, 120, member 8 falls into column 1 of row 1, at 825, 825. One column gives a vertical list,
// and dx then has no effect. columns must be at least 1, since it is used as a divisor.
template <class T>
void grid(ui::ControlArray<T>& group, float left, float top, float width, float height, int columns, float dx,
          float dy) {
  for (int i : group.indexes()) {
    // Counted from the lowest index, so that the first member lands exactly on left, top.
    int k = i - group.LBound();
    place(group[i], left + dx * float(k % columns), top + dy * float(k / columns), width, height);
  }
}

void caption_all(Labels& group, const std::string& name) {
  for (int i : group.indexes()) group[i].set_Caption(name);
}

// Unlike the overload for labels, this one adds the member's index to tell the buttons apart:
// "Menu" gives "Menu 0" to "Menu 8" for nxButtons_H1.
void caption_all(Buttons& group, const std::string& name) {
  for (int i : group.indexes()) group[i].set_Caption(name + " " + std::to_string(i));
}

// Overwrites the font size of the whole group, with 8.25 when no size is passed. A member that
// needs a look of its own has to be set after this call.
void style_labels(Labels& group, int back_style, int alignment, float size = 8.25f) {
  for (int i : group.indexes()) {
    group[i].set_BackStyle(back_style);
    group[i].set_Alignment(alignment);
    group[i].set_FontSize(size);
  }
}

// The scale of every picture box (and the form) becomes pixels; children
// keep their place on screen, their numbers are re-expressed.
void to_pixels(ui::Container& c) {
  // Boxes nested in this container are switched before it is, down to the innermost. Labels and
  // buttons need no call of their own, because their places are re-expressed when their container
  // switches.
  for (auto* child : c.children())
    if (auto* box = dynamic_cast<ui::PictureBox*>(child)) to_pixels(*box);
  c.set_ScaleMode(ui::vbPixels);
}

}  // namespace

// Works in a fixed order: sections are placed in twips, to_pixels converts the whole tree once,
// and the handlers are wired last. Within a section, a whole group is placed or styled first and
// the members that differ are corrected afterwards, so moving a group call below its corrections
// would undo them.
void Form1::lay_out() {
  set_Caption("Corvane Skin Creator ALPHA");
  set_BorderStyle(ui::vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  set_StartUpPosition(ui::vbStartUpScreen);
  ui::Font form_font;
  form_font.Size = 13.5f;
  set_font(form_font);
  // At 96 dots an inch a pixel is 15 twips, which makes this 805 by 717 pixels.
  Move(0, 0, 12075, 10755);
  // A 1024 x 768 skin makes the preview larger than a 1024 x 768 screen.
  set_ScrollsToFitScreen(true);

  // ---- screen panels ----
  for (int i = 0; i < screen_count; ++i) {
    // The screen panels are stacked on one spot, as show_section brings up one at a time.
    place(Picture1[i], 2400, 1200, 9735, 7815);
    Picture1[i].set_Visible(i >= 14);
  }
  // These two leave the common spot, so their calls must follow the loop. With a left of -4440 and
  // a width of 6135, just the last 1695 twips of this panel lie to the right of the form's left
  // edge.
  place(Picture1[jump_screen], -4440, 4800, 6135, 4095);
  place(Picture1[pin_screen], -1560, 5880, 3015, 4575);
  Picture1[main_screen].set_BackColor(0x00402020);

  // ---- bars ----
  place(Picture2[0], 120, 1200, 2175, 6255);
  place(Picture2[1], 120, 7800, 2175, 1215);
  place(Picture2[2], 240, 0, 3855, 975);
  place(Picture2[3], 0, 960, 3150, 255);
  place(Picture2[4], -2520, 0, 2895, 615);
  place(Picture2[5], -2520, 600, 2895, 255);
  // Starts at the same corner as the screen panels; drag_element keeps it at the corner of a
  // screen panel that is moved.
  place(Picture2[6], 2400, 1200, 9615, 7815);
  place(Picture2[7], 7920, 120, 975, 855);
  for (int i : {4, 5, 6}) Picture2[i].set_Visible(false);
  // Picture6 lies in the player bar, so this place is measured from the corner of Picture2(1) and
  // not from the form.
  place(Picture6, 120, 840, 1815, 300);
  Picture6.set_BorderStyle(ui::vbBorderNone);
  place(Picture12[0], -600, 480, 2175, 7815);
  Picture12[0].set_BorderStyle(ui::vbBorderNone);
  place(Picture18, 7920, 840, 3975, 300);
  Picture18.set_BorderStyle(ui::vbBorderNone);
  Picture18.set_BackColor(0x00C08040);

  // ---- the form's own labels ----
  place(Label4[0], 9120, 120, 1335, 255);
  place(Label4[1], 10440, 120, 1455, 255);
  place(Label4[2], 9120, 360, 2895, 255);
  place(Label4[3], 9120, 720, 2895, 255);
  place(Label4[4], 8640, 600, 1455, 615);
  caption_all(Label4, "Label4");
  style_labels(Label4, ui::vbTransparent, ui::vbCenter);
  // Member 4 differs from the rest of its group, so its backing and size are set after
  // style_labels, which would otherwise reset them.
  Label4[4].set_BackStyle(ui::vbOpaque);
  Label4[4].set_BackColor(0x00000000);
  Label4[4].set_ForeColor(0x000000FF);
  Label4[4].set_FontName("Digiface");
  Label4[4].set_FontSize(27.75f);
  place(Label27[0], 4560, 120, 2895, 615);
  place(Label27[1], 4560, 720, 2895, 375);
  caption_all(Label27, "Label27");
  style_labels(Label27, ui::vbTransparent, ui::vbCenter, 13.5f);
  place(Label41, 9120, 240, 2895, 495);
  Label41.set_Caption("PAUSED");
  Label41.set_BackStyle(ui::vbTransparent);
  Label41.set_Alignment(ui::vbCenter);
  Label41.set_FontSize(24);

  // ---- menu and player buttons ----
  grid(nxButtons_H1, 120, 120, 1935, 615, 1, 0, 675);
  caption_all(nxButtons_H1, "Menu");
  // Five buttons in one row at steps of 405: the last starts at 1740 and ends at 2115, just inside
  // the bar's width of 2175.
  grid(nxButtons_H2, 120, 120, 375, 375, 5, 405, 0);
  const char* player[] = {"|<", ">", ">|", "-", "+"};
  for (int i = 0; i < 5; ++i) nxButtons_H2[i].set_Caption(player[i]);

  // ---- history ----
  grid(Picture5, 1320, 240, 6975, 735, 1, 0, 720);
  grid(Label11, 720, 480, 495, 375, 1, 0, 720);
  caption_all(Label11, "Label11");
  place(Label12, 5520, 6720, 2775, 255);
  Label12.set_Caption("Label12");
  grid(nxButtons_H24, 120, 6960, 1095, 615, 5, 1215, 0);
  caption_all(nxButtons_H24, "History");

  // ---- Top 20 ----
  grid(Picture11, 4080, 120, 735, 735, 1, 0, 720);
  grid(Label8, 2760, 240, 495, 375, 1, 0, 720);
  caption_all(Label8, "Label8");
  // Three lines of text share the 720 step of the pictures in Picture11, so they stay beside their
  // picture. In row 3 they start at 2280, 2520 and 2760, next to a picture that starts at 2280.
  grid(Label35, 4800, 120, 2655, 255, 1, 0, 720);
  caption_all(Label35, "Label35");
  style_labels(Label35, ui::vbOpaque, ui::vbCenter);
  grid(Label36, 4800, 360, 2655, 255, 1, 0, 720);
  caption_all(Label36, "Label36");
  style_labels(Label36, ui::vbOpaque, ui::vbCenter);
  grid(Label37, 4800, 600, 2655, 255, 1, 0, 720);
  caption_all(Label37, "Label37");
  style_labels(Label37, ui::vbOpaque, ui::vbRightJustify);
  grid(nxButtons_H13, 120, 120, 1455, 615, 1, 0, 735);
  caption_all(nxButtons_H13, "Page");
  place(nxButtons_H19, 120, 7080, 1455, 615);
  grid(nxButtons_H29, 7800, 120, 1815, 615, 1, 0, 735);
  caption_all(nxButtons_H29, "Play");

  // ---- search ----
  grid(Label19, 2400, 1800, 3135, 255, 1, 0, 360);
  caption_all(Label19, "Label19");
  place(Label32, 3240, 2880, 4575, 375);
  Label32.set_Caption("Label32");
  for (int i = 0; i < 26; ++i) nxButtons_H6[i].set_Caption(std::string(1, char('A' + i)));
  nxButtons_H6[26].set_Caption("");
  nxButtons_H6[27].set_Caption("BACKSPACE");
  grid(nxButtons_H6, 240, 3480, 855, 615, 10, 930, 690);
  // The grid has just put member 27 into column 7 of row 2. It is moved one column on and made
  // 1785 wide, which is one button plus one step, so this must come after the grid call.
  place(nxButtons_H6[27], 240 + 930 * 8, 3480 + 690 * 2, 1785, 615);
  const char* search_buttons[] = {"Search By Artist", "Search By Title", "Search By Album", "Clear Search"};
  for (int i = 0; i < 4; ++i) nxButtons_H7[i].set_Caption(search_buttons[i]);
  grid(nxButtons_H7, 240, 5640, 2175, 615, 4, 2295, 0);
  place(nxButtons_H9, 240, 6480, 1455, 615);
  for (int i = 0; i < 10; ++i) nxButtons_H36[i].set_Caption(std::to_string(i));
  grid(nxButtons_H36, 240, 120, 855, 615, 10, 930, 0);
  caption_all(nxButtons_H20, "H20");
  grid(nxButtons_H20, 5640, 1800, 975, 375, 2, 1035, 435);

  // ---- queue ----
  place(Label22[0], 120, 240, 1095, 735);
  place(Label22[1], 120, 1800, 1215, 735);
  Label22[0].set_Caption("Next Song...");
  Label22[1].set_Caption("Followed By...");
  style_labels(Label22, ui::vbTransparent, ui::vbLeftJustify);
  place(Picture10[0], 1320, 240, 1215, 1215);
  // Row 0 is larger and stands apart; the smaller rows count from r - 1, so row 1 starts at 1800
  // and row 4 at 5040.
  for (int r = 1; r < 5; ++r) place(Picture10[r], 1680, 1800 + 1080 * float(r - 1), 855, 855);
  for (auto* group : {&Label23, &Label24, &Label25, &Label26}) {
    const int column = group == &Label23 ? 0 : group == &Label24 ? 1 : 2;
    const float left = group == &Label26 ? 6480 : 2640, width = group == &Label26 ? 1455 : 5295;
    const int line = group == &Label26 ? 2 : column;
    place((*group)[0], left, 240 + 360 * float(line), width, 375);
    for (int r = 1; r < 5; ++r) {
      // Rows 1 to 4 are closer set and use a smaller line step than row 0: Label24(3) gets 1800 +
      // 2160 + 240 = 4200, while Label24(0) gets 240 + 360 = 600. The font size is set for these
      // rows and not for row 0.
      place((*group)[r], left, 1800 + 1080 * float(r - 1) + 240 * float(line), width, 255);
      (*group)[r].set_FontSize(8.25f);
    }
  }
  caption_all(Label23, "Label23");
  caption_all(Label24, "Label24");
  caption_all(Label25, "Label25");
  caption_all(Label26, "Label26");
  // Member k belongs to row k + 1 of the queue, because row 0 has no such label. Its top is 240
  // below that of Picture10(k + 1).
  for (int k = 0; k < 4; ++k) place(Label21[k], 1320, 2040 + 1080 * float(k), 255, 375);
  caption_all(Label21, "Label21");
  style_labels(Label21, ui::vbOpaque, ui::vbCenter);
  place(Label13, 6720, 6360, 2655, 615);
  Label13.set_Caption("Songs In Queue");
  grid(nxButtons_H18, 120, 6960, 1455, 615, 2, 1575, 0);
  caption_all(nxButtons_H18, "Queue");
  grid(nxButtons_H37, 8040, 240, 1455, 495, 1, 0, 735);
  caption_all(nxButtons_H37, "Row");

  // ---- options ----
  place(Picture9, 2160, 120, 7095, 6855);
  place(Label29, 2160, 6960, 4215, 255);
  Label29.set_Caption("Label29");
  Label29.set_BackColor(0x00C0C0C0);
  grid(nxButtons_H30, 120, 120, 1935, 615, 1, 0, 735);
  caption_all(nxButtons_H30, "Option");
  place(nxButtons_H31, 6600, 7080, 975, 495);
  place(nxButtons_H32, 7680, 7080, 975, 495);
  place(nxButtons_H33, 8760, 7080, 855, 495);

  // ---- decades chart ----
  grid(Picture15, 240, 840, 615, 615, 1, 0, 600);
  place(Label42, 840, 120, 7455, 615);
  Label42.set_Caption("Viewing ... Chart");
  Label42.set_Alignment(ui::vbCenter);
  Label42.set_BackStyle(ui::vbTransparent);
  Label42.set_FontSize(18);
  place(Label28[0], 2400, 120, 3615, 375);
  place(Label28[1], 2400, 7200, 3615, 375);
  caption_all(Label28, "Label28");
  style_labels(Label28, ui::vbOpaque, ui::vbCenter);
  grid(Label30, 960, 840, 5055, 255, 1, 0, 600);
  caption_all(Label30, "Label30");
  style_labels(Label30, ui::vbOpaque, ui::vbCenter, 12);
  // Label30 and Label31 form two lines per chart row: both step by 600, with this one 240 lower.
  grid(Label31, 960, 1080, 5055, 255, 1, 0, 600);
  caption_all(Label31, "Label31");
  style_labels(Label31, ui::vbOpaque, ui::vbCenter, 12);
  grid(nxButtons_H16, 6240, 840, 1455, 495, 1, 0, 600);
  caption_all(nxButtons_H16, "Add");
  grid(nxButtons_H17, 7800, 840, 1455, 495, 1, 0, 600);
  caption_all(nxButtons_H17, "Add");
  place(nxButtons_H40, 7920, 7080, 1455, 495);

  // ---- now playing ----
  place(Picture17, 240, 6120, 3135, 1455);
  // Picture3 is declared with no members because they do not share one container. Member 2 goes
  // into Picture17, so its place below is measured from the frame's corner, while the other three
  // are measured from the screen panel's. The members must be added before they are placed.
  for (int i = 0; i < 4; ++i) Picture3.add(i, i == 2 ? static_cast<ui::Container*>(&Picture17) : &Picture1[now_playing_screen]);
  place(Picture3[0], 2640, 240, 4335, 4335);
  place(Picture3[1], 1560, 240, 6495, 3855);
  Picture3[1].set_BackColor(0x00000000);
  place(Picture3[2], 120, 120, 1095, 1095);
  place(Picture3[3], 2640, 4680, 4335, 495);
  // Member 1 overlaps member 0, so it is sent to the back to keep member 0 in view.
  Picture3[1].ZOrder(ui::vbSendToBack);
  // The Label7 members lie inside Picture17 too, so they move along with the frame.
  place(Label7[0], 1200, 120, 1335, 255);
  place(Label7[1], 1200, 480, 2415, 255);
  place(Label7[2], 1200, 840, 2655, 255);
  caption_all(Label7, "Label7");
  style_labels(Label7, ui::vbTransparent, ui::vbCenter);
  grid(Label6, 2040, 5280, 5295, 375, 1, 0, 360);
  caption_all(Label6, "Label6");
  style_labels(Label6, ui::vbTransparent, ui::vbCenter);
  place(nxButtons_H21, 7920, 7080, 1455, 495);

  // ---- album view ----
  for (int k = 0; k < kDesignedSlots; ++k) {
    // The slots step 120 right and 120 down, so that they overlap but can still be told apart:
    // slot 11 has its frame at 1440, 2040 and its cover at 3840, 2040.
    place(Image1[k], 120 + 120 * float(k), 720 + 120 * float(k), 1815, 1575);
    place(Image2[k], 2520 + 120 * float(k), 720 + 120 * float(k), 1575, 1575);
    // With Stretch set, a picture is scaled to the control, so the placed size holds whatever
    // picture is loaded.
    Image1[k].set_Stretch(true);
    Image2[k].set_Stretch(true);
    Image1[k].set_BorderStyle(ui::vbBorderFixedSingle);
    Image2[k].set_BorderStyle(ui::vbBorderFixedSingle);
    place(Label9[k], 0, 0, 1935, 255);
    place(Label10[k], 0, 0, 2055, 255);
  }
  // Most titles stay at 0, 0 from the loop. These three get places of their own, so the lines must
  // follow it.
  place(Label9[0], 4440, 1560, 1935, 255);
  place(Label9[1], 4560, 1680, 1935, 255);
  place(Label10[0], 4440, 2280, 2055, 255);
  caption_all(Label9, "Label9");
  caption_all(Label10, "Label10");
  style_labels(Label9, ui::vbOpaque, ui::vbLeftJustify);
  style_labels(Label10, ui::vbOpaque, ui::vbLeftJustify);
  place(Label5, 2760, 6840, 3375, 255);
  Label5.set_Caption("Label5");
  Label5.set_BackStyle(ui::vbTransparent);
  Label5.set_Alignment(ui::vbCenter);
  place(Picture13[0], 1920, 6720, 5775, 855);
  place(Picture13[1], 8400, 600, 975, 4215);
  for (int i = 0; i < 2; ++i) {
    Picture13[i].set_Visible(false);
    // nxButtons_H5 is declared empty, and member i is created here on its own slider panel. Its
    // caption and place can be set just after that, and the places below are measured from the
    // panel's corner.
    nxButtons_H5.add(i, &Picture13[i]);
    nxButtons_H5[i].set_Caption("Slider");
  }
  place(nxButtons_H5[0], 120, 120, 975, 495);
  place(nxButtons_H5[1], 120, 120, 615, 975);
  place(nxButtons_H3[0], 120, 6720, 1335, 495);
  place(nxButtons_H3[2], 8280, 6720, 1335, 495);
  nxButtons_H3[0].set_Caption("<<");
  nxButtons_H3[1].set_Caption("Page");
  nxButtons_H3[2].set_Caption(">>");
  place(nxButtons_H3[1], 1560, 6720, 1335, 495);
  grid(nxButtons_H4, 120, 120, 1335, 495, 6, 1455, 0);
  const char* tabs[] = {"Audio", "Video", "Karaoke", "Most Played", "Newly Added", "SPIN"};
  for (int i = 0; i < 6; ++i) nxButtons_H4[i].set_Caption(tabs[i]);
  for (int i = 0; i < 27; ++i) {
    // Member 0 needs its own case because 'A' + i - 1 would give '@' for it. Members 1 to 26
    // become A to Z.
    nxButtons_H38[i].set_Caption(i == 0 ? "#" : std::string(1, char('A' + i - 1)));
    place(nxButtons_H38[i], 120 + 345 * float(i), 7320, 330, 375);
    nxButtons_H38[i].set_Visible(false);
  }

  // ---- track listing ----
  place(Picture8, 240, 120, 3855, 3495);
  grid(Picture14, 240, 3720, 975, 975, 4, 1080, 0);
  grid(Label1, 4920, 600, 3615, 375, 1, 0, 360);
  caption_all(Label1, "Label1");
  style_labels(Label1, ui::vbTransparent, ui::vbLeftJustify);
  // Uses the top and the step of Label1, so that the two columns stay level over the 13 rows.
  grid(Label3, 8400, 600, 975, 375, 1, 0, 360);
  caption_all(Label3, "Label3");
  style_labels(Label3, ui::vbTransparent, ui::vbLeftJustify);
  place(Label2[0], 240, 4680, 4455, 615);
  place(Label2[1], 240, 5280, 4455, 375);
  place(Label2[2], 240, 5640, 4455, 375);
  caption_all(Label2, "Label2");
  style_labels(Label2, ui::vbTransparent, ui::vbLeftJustify);
  grid(nxButtons_H8, 4920, 120, 1455, 375, 2, 1575, 0);
  caption_all(nxButtons_H8, "Up");
  grid(nxButtons_H10, 240, 6120, 1455, 495, 2, 1575, 0);
  caption_all(nxButtons_H10, "Add");
  place(nxButtons_H11, 8040, 7080, 1455, 495);
  grid(nxButtons_H12, 4920, 5520, 855, 495, 5, 960, 0);
  caption_all(nxButtons_H12, "Jump");
  grid(nxButtons_H34, 4920, 6240, 1455, 495, 2, 1575, 0);
  caption_all(nxButtons_H34, "Play");

  // ---- search results ----
  const float result_tops[] = {240, 1080, 1920, 2760, 3600, 4440, 5400};
  const float label14_tops[] = {360, 1200, 2040, 2880, 3720, 4560, 5520};
  const float label16_tops[] = {600, 1440, 2280, 3120, 3960, 4800, 5760};
  // The tops come from arrays because the rows are not evenly spaced: the step is 840 up to row 5,
  // but 960 from there to row 6 (4440 to 5400). A grid call would therefore misplace the last row.
  // The three arrays need one entry for each of the seven rows.
  for (int i = 0; i < 7; ++i) {
    place(Label14[i], 600, label14_tops[i], 855, 495);
    place(Label15[i], 2400, result_tops[i], 2175, 255);
    place(Label16[i], 2400, label16_tops[i], 2175, 255);
    place(Label17[i], 6480, label16_tops[i], 1215, 255);
    place(Picture7[i], 1560, result_tops[i], 735, 735);
  }
  caption_all(Label14, "Label14");
  caption_all(Label15, "Label15");
  caption_all(Label16, "Label16");
  caption_all(Label17, "Label17");
  place(Label18, 5040, 6360, 2655, 255);
  Label18.set_Caption("Label18");
  // The step of 840 matches the first five result rows: member 4 starts at 3600, the same top as
  // row 4.
  grid(nxButtons_H26, 7800, 240, 1455, 495, 1, 0, 840);
  caption_all(nxButtons_H26, "Play");
  place(nxButtons_H27, 7920, 7080, 1455, 495);
  grid(nxButtons_H28, 240, 7080, 1455, 495, 2, 1575, 0);
  caption_all(nxButtons_H28, "Page");
  grid(nxButtons_H42, 3600, 6720, 1215, 375, 3, 1335, 0);
  caption_all(nxButtons_H42, "Tab");

  // ---- jump to letter ----
  for (int i = 0; i < 26; ++i) nxButtons_H22[i].set_Caption(std::string(1, char('A' + i)));
  grid(nxButtons_H22, 120, 120, 615, 615, 7, 705, 705);
  nxButtons_H23[0].set_Caption("#");
  nxButtons_H23[1].set_Caption("Back");
  grid(nxButtons_H23, 3720, 3240, 1095, 615, 2, 1155, 0);

  // ---- genre selection ----
  for (int k = 0; k < 28; ++k) place(Label20[k], k < 14 ? 120 : 5040, 240 + 480 * float(k % 14), 4455, 375);
  caption_all(Label20, "Label20");
  // Replaces the common caption on the first entry, so it has to follow caption_all.
  Label20[0].set_Caption("ALL GENRES");
  style_labels(Label20, ui::vbOpaque, ui::vbCenter);
  grid(nxButtons_H35, 120, 7080, 1455, 495, 3, 1575, 0);
  caption_all(nxButtons_H35, "Genre");
  grid(nxButtons_H46, 5040, 7080, 1455, 495, 3, 1575, 0);
  caption_all(nxButtons_H46, "Page");

  // ---- search choice ----
  place(Label39, 2040, 600, 5775, 495);
  Label39.set_Caption("Label39");
  Label39.set_Alignment(ui::vbCenter);
  grid(nxButtons_H25, 2040, 1560, 5775, 855, 1, 0, 1095);
  const char* choices[] = {"Search Albums", "Search Songs", "Jump To Letter"};
  for (int i = 0; i < 3; ++i) nxButtons_H25[i].set_Caption(choices[i]);
  place(nxButtons_H14, 4200, 5040, 1455, 495);

  // ---- play options ----
  place(Picture4, 3120, 600, 3135, 3375);
  place(Label33[0], 2040, 4200, 5055, 375);
  place(Label33[1], 2040, 4680, 5055, 495);
  place(Label33[2], 960, 5400, 7575, 735);
  place(Label33[3], 2400, 0, 4215, 375);
  caption_all(Label33, "Label33");
  style_labels(Label33, ui::vbOpaque, ui::vbCenter);
  // style_labels has just set 8.25 on the whole group, so the larger size of member 1 comes after
  // it.
  Label33[1].set_FontSize(18);
  grid(Label34, 3000, 6360, 3495, 255, 1, 0, 360);
  caption_all(Label34, "Label34");
  style_labels(Label34, ui::vbOpaque, ui::vbCenter, 9.75f);
  grid(nxButtons_H41, 240, 7200, 1695, 495, 5, 1875, 0);
  const char* play[] = {"Play NOW", "Play Next", "Add To Queue", "Add Album", "Cancel"};
  for (int i = 0; i < 5; ++i) nxButtons_H41[i].set_Caption(play[i]);

  // ---- PIN entry ----
  place(Label38, 360, 360, 2175, 375);
  Label38.set_Caption("Label38");
  Label38.set_Alignment(ui::vbCenter);
  // The keys run 1 to 9 and then 0: member 0 shows 1, and member 9 gives (9 + 1) % 10 = 0.
  for (int i = 0; i < 10; ++i) nxButtons_H43[i].set_Caption(std::to_string((i + 1) % 10));
  grid(nxButtons_H43, 360, 960, 615, 615, 3, 735, 735);
  // In the grid, member 9 would start row 3 at the left. It is moved to the middle column, 360 +
  // 735 = 1095, to sit below the 8.
  place(nxButtons_H43[9], 1095, 960 + 735 * 3, 615, 615);

  // ---- decades year, chart and month selection ----
  const float year_tops[] = {480, 1320, 2280, 3120, 3960, 4800};
  const char* decades[] = {"50's", "60's", "70's", "80's", "90's", "00's"};
  for (int i = 0; i < 6; ++i) {
    place(Label40[i], 240, year_tops[i], 735, 375);
    Label40[i].set_Caption(decades[i]);
  }
  // Button i stands for the year 1953 + i in the player, whatever its place.
  for (int i = 0; i < 57; ++i) nxButtons_H44[i].set_Caption(std::to_string(1953 + i));
  // Ten columns make each row start with a year ending in 3: 1953, 1963 and so on. The last
  // button, member 56, shows 2009 and lands in column 6 of row 5, at 6300, 4680.
  grid(nxButtons_H44, 1080, 480, 855, 375, 10, 870, 840);
  place(nxButtons_H45, 7920, 7080, 1455, 495);
  for (int i = 0; i < 6; ++i) {
    // Six charts in two rows of three, with the label 2520 below the top of its picture. Member 4
    // is in column 1 of the second row: left 2760, picture at 3720, label at 6240.
    const float left = 240 + 2520 * float(i % 3);
    place(Picture16[i], left, i < 3 ? 240 : 3720, 2295, 2415);
    place(Label43[i], left, i < 3 ? 2760 : 6240, 2295, 255);
  }
  caption_all(Label43, "Label43");
  style_labels(Label43, ui::vbOpaque, ui::vbCenter, 9.75f);
  place(nxButtons_H15, 7920, 7080, 1455, 495);
  const char* months[] = {"January", "February", "March", "April", "May", "June",
                          "July", "August", "September", "October", "November", "December"};
  for (int i = 0; i < 12; ++i) nxButtons_H48[i].set_Caption(months[i]);
  // The months read across in threes: member 7, August, is in column 1 of row 2, at 3735, 2790.
  grid(nxButtons_H48, 840, 600, 2535, 735, 3, 2895, 1095);
  place(nxButtons_H47, 7920, 7080, 1455, 495);

  // ---- genre bar ----
  grid(nxButtons_H39, 120, 120, 1935, 615, 1, 0, 735);
  caption_all(nxButtons_H39, "Genre");

  // Must follow the last place call, as a number given after the switch would be taken as pixels.
  // At 96 dots an inch a left of 120 twips becomes 8 pixels here.
  to_pixels(*this);
  // Comes last, when the members of Picture3 and nxButtons_H5 that are added above exist and the
  // groups can be made from the finished form.
  wire_handlers();
}

}  // namespace restyler
