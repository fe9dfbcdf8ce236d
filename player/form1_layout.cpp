// The main window's controls: captions and a plain layout that works at
// 1024 x 768 without a skin (a skin moves things where it says).
#include <algorithm>

#include "player/form1.h"

namespace player {

namespace {

// A twip is 1/1440 inch, so at 96 DPI one pixel is 1440 / 96 = 15 twips. Move takes twips, so
// pixel sizes here are multiplied by kPx; bare numbers such as 270 or 300 are already twips.
constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr float kWidth = 1024 * kPx, kHeight = 768 * kPx;
constexpr float kMenuH = 48 * kPx, kBarH = 56 * kPx;
// The screens fill what the two bars leave: 768 - 48 - 56 = 664 pixels, or 9960 twips. Change a
// bar's height and the screens and kButtonRow follow, but the rows placed by plain pixel numbers
// do not.
constexpr float kScreenTop = kMenuH, kScreenH = kHeight - kMenuH - kBarH;
// A screen's bottom row of buttons, clear of the player's time and status
// labels just above the player bar.
constexpr float kButtonRow = kScreenH - 76 * kPx;
// A frame's first control, below the frame's caption.
constexpr float kFrameTop = 22 * kPx;

// Places controls top to bottom in columns inside one container.
class Flow {
 public:
  // Positions are relative to the container that holds the controls, so each page starts a new
  // Flow near 0, 0. The default row of 300 twips is 20 pixels. There is a bottom limit but no
  // right limit, so the caller must check that the columns it fills fit the container's width.
  Flow(float left, float top, float bottom, float column_width, float row_height = 300)
      : x_(left), y_(top), top_(top), bottom_(bottom), w_(column_width), h_(row_height) {}
  // Places one control at the current spot and moves down by its row. A height or width of 0 means
  // the default. Returning the same control lets a caller place it and set its caption in one
  // expression.
  template <class C>
  C& put(C& c, float height = 0, float width = 0) {
    float h = height > 0 ? height : h_;
    // Wraps before placing a control that would cross the bottom; one that ends exactly on it
    // still fits. The second test keeps a control taller than the whole column at the top of the
    // current column, where wrapping could not help and would leave an empty column behind.
    if (y_ + h > bottom_ && y_ > top_) column();
    // The control is drawn 30 twips shorter than its row and, by default, 120 narrower than its
    // column; these are the gaps between neighbours. A default row thus gives a control 270 high.
    // An explicit width is used as it is and does not move the next column, so a wide control
    // needs free space to its right.
    c.Move(x_, y_, width > 0 ? width : w_ - 120, h - 30);
    y_ += h;
    return c;
  }
  // Starts the next column even when the current one has room, which callers use to group related
  // controls. Later controls cannot return to the column left behind.
  void column() {
    x_ += w_;
    y_ = top_;
  }
  void gap(float h = 150) { y_ += h; }

 private:
  // x_ is the left edge of the current column and y_ the top of the next free row; top_ and
  // bottom_ bound each column. All are in twips.
  float x_, y_, top_, bottom_, w_, h_;
};

void set_caption(ui::CheckBox& c, const char* t) { c.set_Caption(t); }

// The controls no skin file dresses are drawn dark and plain, so they sit on
// any skin's screens without a light box in the middle of them.
constexpr int32_t kPlainFace = ui::RGB(44, 48, 66), kPlainShade = ui::RGB(20, 22, 32), kPlainText = ui::RGB(236, 238, 246);

// Sets the colours on the button itself, so a later change to the same properties replaces them.
// The text is light because both ends of the gradient are dark.
void dress_plain(SkinButton& b) {
  b.set_BackColor(kPlainFace);
  b.set_GradientColor(kPlainShade);
  b.set_GradientMode(2);
  b.set_ForeColor(kPlainText);
}

// A transparent label shows what lies behind it, so this overload sets a text colour and no back
// colour. The label is readable only over something dark.
void dress_plain(ui::Label& l) {
  l.set_BackStyle(ui::vbTransparent);
  l.set_ForeColor(kPlainText);
}

}  // namespace

// Gives the controls their captions, positions and starting visibility. Array elements that do not
// exist yet are created with add before their first use, so those calls must stay ahead of the
// lines that index them. Elements indexed without an add here must exist before this runs.
void Form1::lay_out() {
  set_Caption("Corvane Player");
  set_StartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, kWidth, kHeight);
  set_BackColor(ui::RGB(16, 16, 24));

  // The menu bar on top, the player bar at the bottom, the screens between.
  Picture19[0].Move(0, 0, kWidth, kMenuH);
  Picture19[1].Move(0, kScreenTop, kWidth, 40 * kPx);
  const char* menu[] = {"History", "Top 20", "Search", "Queue", "Options", "Decades", "Carousel", "Random OFF"};
  // The last button ends at 8 + 7 * 104 + 100 = 836 pixels, just left of the two labels that start
  // at 850. A ninth button, or a wider step, would run into them.
  for (int i = 0; i < 8; ++i) {
    nxButtons_H1[i].set_Caption(menu[i]);
    nxButtons_H1[i].Move(8 * kPx + i * 104 * kPx, 6 * kPx, 100 * kPx, 36 * kPx);
  }
  Label11[0].Move(850 * kPx, 4 * kPx, 170 * kPx, 20 * kPx);
  Label11[1].Move(850 * kPx, 24 * kPx, 170 * kPx, 20 * kPx);
  Label25.Move(850 * kPx, kHeight - 30 * kPx, 170 * kPx, 20 * kPx);
  Label52.set_Caption("PAUSED");
  Label52.Move(440 * kPx, kScreenTop + 8 * kPx, 140 * kPx, 24 * kPx);
  for (int i = 0; i < 5; ++i) Label16[i].Move(8 * kPx + i * 60 * kPx, kHeight - kBarH - 24 * kPx, 56 * kPx, 20 * kPx);

  // All sixteen screens share one rectangle, so showing a screen means making it visible and
  // hiding the one before. Start with two visible and one covers the other.
  for (int i = 0; i < 16; ++i) {
    Picture1[i].Move(0, kScreenTop, kWidth, kScreenH);
    Picture1[i].set_Visible(i == album_screen);  // one screen at a time
  }
  Picture8.Move(0, kHeight - kBarH, kWidth, kBarH);
  const char* player_buttons[] = {"Pause", "Play", "Stop", "Vol -", "Vol +"};
  // These offsets are measured inside the player bar, not the window: 10 + 36 = 46 pixels fits its
  // height of 56.
  for (int i = 0; i < 5; ++i) {
    nxButtons_H2[i].set_Caption(player_buttons[i]);
    nxButtons_H2[i].Move(8 * kPx + i * 84 * kPx, 10 * kPx, 80 * kPx, 36 * kPx);
  }
  Slider3.set_Min(-4000);
  Slider3.set_Max(0);
  Slider3.Move(440 * kPx, 14 * kPx, 300 * kPx, 28 * kPx);

  // The keypad panel is centred across the window: 352 + 320 + 352 = 1024 pixels.
  Picture21.Move(352 * kPx, 160 * kPx, 320 * kPx, 360 * kPx);
  Label53.Move(10 * kPx, 10 * kPx, 300 * kPx, 40 * kPx);
  for (int i = 0; i < 10; ++i) {
    // pos counts cells from the left in rows of three, so pos % 3 is the column and pos / 3 the
    // row. Button 5 gets pos 4, the middle of the second row, at x 110 and y 132 pixels. Button 0
    // gets pos 10, the middle of the fourth row, at y 276; it ends at 344, inside the 360-pixel
    // panel.
    int pos = i == 0 ? 10 : i - 1;  // 1..9 in three rows, 0 under them
    nxButtons_H8[i].set_Caption(i == 0 ? "ENTER" : std::to_string(i));
    nxButtons_H8[i].Move(10 * kPx + (pos % 3) * 100 * kPx, 60 * kPx + (pos / 3) * 72 * kPx, 96 * kPx, 68 * kPx);
  }
  Picture5.Move(0, 0, kWidth, kHeight);
  // This picture covers the entire window, bars included, so it has to start hidden or nothing
  // else could be seen.
  Picture5.set_Visible(false);
  Picture12[0].Move(0, kHeight - kBarH - 40 * kPx, kWidth, 40 * kPx);
  Picture12[1].Move(0, kHeight - kBarH - 80 * kPx, kWidth, 40 * kPx);
  Picture2[0].Move(312 * kPx, 300 * kPx, 400 * kPx, 90 * kPx);
  // The search panel starts hidden; its label and progress bar are laid out now, so showing the
  // panel needs no further placement.
  Picture2[0].set_Visible(false);
  Label23.set_Caption("Searching");
  Label23.Move(10 * kPx, 10 * kPx, 380 * kPx, 24 * kPx);
  ProgressBar1[0].Move(10 * kPx, 44 * kPx, 380 * kPx, 30 * kPx);

  // Album browser: tabs, then the twelve designed cover slots in a 4 x 3 grid.
  const char* tabs[] = {"Audio", "Video", "Karaoke", "Most Played", "Newly Added", "SPIN on THIS"};
  for (int i = 0; i < 6; ++i) {
    nxButtons_H27[i].set_Caption(tabs[i]);
    nxButtons_H27[i].Move(8 * kPx + i * 120 * kPx, 48 * kPx, 116 * kPx, 30 * kPx);
  }
  for (int i = 0; i < 12; ++i) {
    // The integer division i / 4 picks the row and i % 4 the column. Slot 7 is column 3 of row 1:
    // x = 24 + 3 * 248 = 768 and y = 90 + 184 = 274 pixels. Its right edge at 1004 stays inside
    // the 1024-pixel width.
    float x = 24 * kPx + (i % 4) * 248 * kPx, y = 90 * kPx + (i / 4) * 184 * kPx;
    Picture4[i].Move(x, y, 236 * kPx, 176 * kPx);
    Image18[i].Move(x, y, 236 * kPx, 136 * kPx);
    Image1[i].Move(x + 4 * kPx, y + 4 * kPx, 128 * kPx, 128 * kPx);
    // The two text lines fill the slot below the 136-pixel picture: 138 to 156 and 156 to 174,
    // within the slot's height of 176. Enlarging the cover means moving both.
    Label1[i].Move(x, y + 138 * kPx, 236 * kPx, 18 * kPx);
    Label2[i].Move(x, y + 156 * kPx, 236 * kPx, 18 * kPx);
  }

  // Track list rows and buttons.
  const char* track_buttons[] = {"Add To Queue", "Play Next", "Play It Now", "Back", "Download", "Add Album", "Add To Carousel"};
  for (int i = 0; i < 7; ++i) {
    nxButtons_H31[i].set_Caption(track_buttons[i]);
    nxButtons_H31[i].Move(8 * kPx + i * 140 * kPx, kButtonRow, 136 * kPx, 36 * kPx);
  }
  // A selected row is opaque: its back colour must differ from the screen's.
  const int32_t selected_row = ui::RGB(255, 214, 110);
  // Each row is a pair with the same index, the wide label at the left and the narrow one at the
  // right, so both need the same top and height. Row 12 ends at 10 + 480 + 36 = 526 pixels, above
  // the button row at 588.
  for (int i = 0; i < 13; ++i) {
    Label63[i].Move(300 * kPx, 10 * kPx + i * 40 * kPx, 600 * kPx, 36 * kPx);
    Label54[i].Move(910 * kPx, 10 * kPx + i * 40 * kPx, 100 * kPx, 36 * kPx);
    Label63[i].set_BackColor(selected_row);
    Label54[i].set_BackColor(selected_row);
  }
  // These rows get just their selection colour here; this routine gives them no position.
  for (int r = 0; r < 5; ++r) Label44[r].set_BackColor(selected_row);
  // A two by two block: index 3 lands at x 150 and y 410 pixels and ends at 510, which leaves 20
  // pixels above the << and >> buttons.
  for (int i = 0; i < 4; ++i) Image3[i].Move(10 * kPx + (i % 2) * 140 * kPx, 300 * kPx + (i / 2) * 110 * kPx, 130 * kPx, 100 * kPx);
  nxButtons_H22[0].Move(10 * kPx, 530 * kPx, 130 * kPx, 30 * kPx);
  nxButtons_H22[1].Move(150 * kPx, 530 * kPx, 130 * kPx, 30 * kPx);
  nxButtons_H22[0].set_Caption("<<");
  nxButtons_H22[1].set_Caption(">>");

  // Reuses the first three entries of tabs, so reordering that array changes the captions of these
  // buttons too.
  for (int i = 0; i < 3; ++i) {
    nxButtons_H6[i].set_Caption(tabs[i]);
    nxButtons_H6[i].Move(8 * kPx + i * 120 * kPx, 8 * kPx, 116 * kPx, 30 * kPx);
  }
  nxButtons_H44[0].set_Caption("Back");
  nxButtons_H44[1].set_Caption("Add All To Queue");
  nxButtons_H44[0].Move(8 * kPx, kButtonRow, 160 * kPx, 36 * kPx);
  nxButtons_H44[1].Move(176 * kPx, kButtonRow, 160 * kPx, 36 * kPx);
  for (int i = 0; i < 4; ++i) Label28[i].Move(20 * kPx, 20 * kPx + i * 26 * kPx, 600 * kPx, 24 * kPx);
  const char* queue_buttons[] = {"Up", "Down", "Remove", "Play It Now", "Back", "Burn CD", "Clear"};
  for (int i = 0; i < 7; ++i) {
    nxButtons_H52[i].set_Caption(queue_buttons[i]);
    nxButtons_H52[i].Move(8 * kPx + i * 140 * kPx, kButtonRow, 136 * kPx, 36 * kPx);
  }

  // The decades screen and its pickers are laid out with their rows (charts).

  // Now playing.
  Image17.Move(780 * kPx, 20 * kPx, 200 * kPx, 200 * kPx);
  Label20[0].Move(780 * kPx, 226 * kPx, 220 * kPx, 20 * kPx);
  Label20[1].Move(780 * kPx, 248 * kPx, 220 * kPx, 20 * kPx);
  // A long name wraps onto the next line of its box rather than being cut.
  for (auto* l : {&Label20[0], &Label20[1], &Label24[0], &Label24[1]}) l->set_WordWrap(true);
  // The next song's names as their tags hold them, "&" and all.
  for (auto* l : {&Label20[0], &Label20[1]}) l->set_UseMnemonic(false);
  nxButtons_H24.set_Caption("Full Screen");
  nxButtons_H24.Move(780 * kPx, 280 * kPx, 200 * kPx, 36 * kPx);
  nxButtons_H38[0].set_Caption("Thumbs Up");
  nxButtons_H38[1].set_Caption("Thumbs Down");
  // Element 6 must be created before its caption is set, and before place_now_playing_controls and
  // dress_plain below.
  Label24.add(6);
  Label24[6].set_Caption("Current Rating:");
  // The fact strip: a thin marker at its left, the fact beside it.
  Picture13.Move(0, 0, 6 * kPx, 60 * kPx);
  Picture13.set_BorderStyle(ui::vbBorderNone);
  Picture13.set_BackColor(ui::RGB(255, 196, 64));
  // This routine sets no position of its own for the two thumbs buttons, Label24[6], Label6 or
  // Picture11, so changing their places starts in this call and not in the lines around it.
  place_now_playing_controls();
  Label6.set_WordWrap(true);
  Picture11.set_BackColor(kPlainShade);
  Picture11.set_BorderStyle(ui::vbBorderNone);
  for (int i = 0; i < 2; ++i) dress_plain(nxButtons_H38[i]);
  dress_plain(Label24[6]);
  dress_plain(Label6);
  dress_plain(nxButtons_H33);
  // Uses the array's own count, so the loop follows the number of labels; it relies on their
  // indexes running from 0 without a gap.
  for (int i = 0; i < Label56.Count(); ++i) dress_plain(Label56[i]);
  // The clock takes its text colour from the skin and shows the skin behind it.
  Label25.set_BackStyle(ui::vbTransparent);
  Label25.set_Alignment(ui::vbCenter);
  Label6.ZOrder(ui::vbBringToFront);  // the fact reads over its panel, not under it

  const char* play_options[] = {"Play It Now", "Play Next", "Add To Queue", "Cancel", "Download"};
  for (int i = 0; i < 5; ++i) {
    // The caption order fixes what each index stands for, so a caption must not be moved without
    // the code that handles that index.
    nxButtons_H14[i].set_Caption(play_options[i]);
    nxButtons_H14[i].Move(312 * kPx, 120 * kPx + i * 60 * kPx, 400 * kPx, 52 * kPx);
  }

  // ---- options screen: eight tab buttons, eight pages, save and power ----
  const char* page_names[] = {"General Settings", "Appearence Settings", "Random Play Settings",
                              "Button Settings",  "Attract Mode",        "Key Shortcuts",
                              "Coin Settings",    "LED SIGN"};
  // A page starts 4 pixels below the tab buttons, which end at 40, and stops 8 pixels above
  // kButtonRow: 588 - 8 - 44 = 536 pixels high. The save and power buttons start 2 pixels above
  // kButtonRow, so 6 pixels stay free between them and the page.
  const float page_top = 44 * kPx, page_h = kButtonRow - 8 * kPx - page_top;
  for (int i = 0; i < 8; ++i) {
    nxButtons_H21[i].set_Caption(page_names[i]);
    nxButtons_H21[i].Move(4 * kPx + i * 127 * kPx, 4 * kPx, 123 * kPx, 36 * kPx);
    Picture23[i].Move(0, page_top, kWidth, page_h);
    // The pages overlap completely, like the main screens, so just the first starts visible.
    Picture23[i].set_Visible(i == 0);
  }
  nxButtons_H23[0].set_Caption("Save Settings");
  nxButtons_H23[1].set_Caption("Power OFF");
  nxButtons_H23[0].Move(8 * kPx, kButtonRow - 2 * kPx, 160 * kPx, 40 * kPx);
  nxButtons_H23[1].Move(176 * kPx, kButtonRow - 2 * kPx, 160 * kPx, 40 * kPx);
  Label29.Move(800 * kPx, kButtonRow + 4 * kPx, 210 * kPx, 24 * kPx);

  // Shared by most of the pages below. bottom is 526 pixels, or 7890 twips; starting at 150, a
  // column holds 25 default rows, since 150 + 25 * 300 = 7650 and one more would reach 7950.
  const float col = 252 * kPx, bottom = page_h - 10 * kPx;
  // Page 0.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    set_caption(f.put(Check8[0]), "Shuffle Queue Each Play");
    set_caption(f.put(Check10), "Allow duplicates in queue");
    set_caption(f.put(Check1[0]), "Save Queue On Shutdown");
    set_caption(f.put(Check1[1]), "Save Carousel On Shutdown");
    set_caption(f.put(Check12), "Hide Mouse");
    set_caption(f.put(Check13), "Prompt for pin");
    f.put(Text13[0]);
    f.put(Text13[1]);
    for (int i = 0; i < 2; ++i) {
      // Masks what is typed in both pin boxes. Their purpose is told by the tooltip alone, as they
      // have no label of their own.
      Text13[i].set_PasswordChar("*");
      Text13[i].set_ToolTipText(i == 0 ? "Admin Pin" : "Delegate Pin");
    }
    set_caption(f.put(Check6), "Full Screen Mode...");
    set_caption(f.put(Check27), "Update Skins On Load");
    lblText11.set_Caption("Run Command On Shutdown:");
    f.put(lblText11);
    f.put(Text11);
    set_caption(f.put(Check15[0]), "Enable Double Click...");
    f.put(Combo14);
    set_caption(f.put(Check15[1]), "Auto Back On Selection...");
    lblText8.set_Caption("Time to wait before switching....");
    f.put(lblText8);
    f.put(Text8[0]);
    Text8[0].set_Text("50000");
    f.put(Text8[1]);
    set_caption(f.put(Check32), "Exit Program at:");
    f.put(Combo12);
    set_caption(f.put(Check29), "Disable Keymapping");
    f.put(Combo17);
    Combo17.set_ToolTipText("Database to use on startup...");
    f.column();
    Frame1.set_Caption("Power Down Options");
    // The height is five option rows, the space for the frame's caption and 330 twips of margin:
    // 1500 + 330 + 330 = 2160. Adding an option means raising the 5 here and in the loop.
    f.put(Frame1, 5 * 300 + kFrameTop + 330);
    const char* power[] = {"Shutdown", "Reboot", "Log Off", "Power Down ATX", "Exit To Windows"};
    for (int i = 0; i < 5; ++i) {
      Option1[i].set_Caption(power[i]);
      // These coordinates are relative to the frame, so Flow, which works in page coordinates, is
      // not used for them.
      Option1[i].Move(120, kFrameTop + i * 300, col - 400, 270);
    }
    // Starts with Exit To Windows chosen, the one option that leaves the machine running and the
    // user logged on.
    Option1[4].set_Value(true);
    Frame28.set_Caption("Option Screen Settings");
    // Ten rows need 3000 + 330 + 330 = 3660 twips. The frame is 1.4 columns wide for the longer
    // captions, so nothing may be placed in the column to its right at this height.
    f.put(Frame28, 10 * 300 + kFrameTop + 330, col * 1.4f);
    const char* perms[] = {"Enable General Settings", "Enable Appearence Settings",
                           "EnableRandom Play Settings", "Enable Button Settings",
                           "Enable Attract Mode Settings", "Enable Key Shortcuts Settings",
                           "Enable Coin Settings", "Enable LED Sign Settings",
                           "Enable POWER OFF BUTTON", "Require PIN To Shutdown"};
    for (int i = 0; i < 10; ++i) {
      Check28[i].set_Caption(perms[i]);
      Check28[i].Move(120, kFrameTop + i * 300, col * 1.4f - 300, 270);
    }
  }
  // Page 1.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    f.put(Combo1[0]);
    Combo1[0].set_ToolTipText("Selected Skin:");
    File6.set_Pattern("*.cov");
    f.put(File6, 1500);
    f.put(Text1);
    Text1.set_Text("Cover.jpg");
    set_caption(f.put(Check4), "Use folder name...");
    set_caption(f.put(Check5), "Display 1st image found");
    set_caption(f.put(Check2), "Show Album/Arist Names");
    set_caption(f.put(Check14), "Use Animated Covers");
    f.put(Combo7);
    // Element 1 is created here and element 0 on page 4, where the range of both is set. Moving
    // page 4 ahead of this page would make that loop touch an element that does not exist yet.
    Slider2.add(1);
    f.put(Slider2[1]);
    set_caption(f.put(Check20), "Use second monitor");
    f.put(Combo8);
    Combo8.set_ToolTipText("Second Monitor ID:");
    f.put(Picture10, 1245, col - 120);
    // Of the four controls handed over, just Picture10 has been given a place by the flow; its
    // height of 1245 twips less the 30-twip gap is 1215.
    Form3::lay_out_chooser_templates({&Picture10, &Monitor, &mon_id, &lblNotEnabled});
    set_caption(f.put(Check18[0]), "Show New On Recent Albums");
    set_caption(f.put(Check18[1]), "Hide QUICKJUMP Covers");
    f.column();
    const char* menu17[] = {"History", "Top 20", "Search", "Queue", "Options", "Decades", "Carousel View",
                            "Genres", "Display Player Controls", "Display Menu Bar", "Volume Slider",
                            "Volume Buttons", "Player Buttons"};
    for (int i = 0; i < 13; ++i) set_caption(f.put(Check17[i]), menu17[i]);
    set_caption(f.put(Check24[0]), "Use Filename If No Tag Found");
    set_caption(f.put(Check24[1]), "Display Track Numbers");
    set_caption(f.put(Check24[2]), "Show Track First Compilations");
  }
  // Page 2.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    set_caption(f.put(Check9), "Enable Random Play");
    // The same range as Slider3, so a position on this slider matches the same position on the
    // player bar's volume slider.
    Slider1.set_Min(-4000);
    Slider1.set_Max(0);
    f.put(Slider1);
    set_caption(f.put(Check35), "Use This Volume For Random");
    lblText16.set_Caption("Wait Time Between Tracks:");
    f.put(lblText16);
    f.put(Text16);
    const char* cats[] = {"Audio", "Video", "Karaoke", "Use Selected Genres"};
    for (int i = 0; i < 4; ++i) set_caption(f.put(Check23[i]), cats[i]);
    set_caption(f.put(Check33), "Do Not Repeat song for:");
    f.put(Combo13);
    set_caption(f.put(Check36), "Enable Jingles");
    f.put(Combo5);
    f.put(Text15);
    Text15.set_Text("C:\\Program Files\\Corvane Alpha\\Jingles\\");
    f.column();
    // The two lists stack in one column: they take 150 to 3150 and 3150 to 6150, below the limit
    // of 7890. Raising both heights past 3870 would push the second into the next column.
    f.put(List4[0], 3000);
    f.put(List4[1], 3000);
  }
  // Page 3.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    const char* c26[] = {"Play It Now", "Play Next", "Add To Queue", "Add Entire Album",
                         "Add Album To Carousel", "Show Ratings Thumbs", "Show Credits Display",
                         "Show Now Playing", "ShowTime And Date", "BurnCD", "Download Track"};
    for (int i = 0; i < 11; ++i) set_caption(f.put(Check26[i]), c26[i]);
    f.column();
    const char* c22[] = {"Audio", "Video", "Karaoke", "Most Played", "Newly Added", "SPIN on THIS",
                         "Add All To Queue", "Set Queue Read Only", "Show Entry Digits", "Show Album Digits"};
    for (int i = 0; i < 10; ++i) set_caption(f.put(Check22[i]), c22[i]);
    // The longest caption of the page takes more than a column.
    set_caption(f.put(Check31, 0, 320 * kPx), "Hide Add Carousel / Album on track select");
  }
  // Page 4.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    set_caption(f.put(Check19), "Attract Mode Enabled");
    lblText14[0].set_Caption("Attract Delay (seconds):");
    lblText14[1].set_Caption("Attract Steps:");
    f.put(lblText14[0]);
    f.put(Text14[0]);
    Text14[0].set_Text("50");
    f.put(lblText14[1]);
    f.put(Text14[1]);
    Text14[1].set_Text("33");
    f.put(Combo15);
    Slider2.add(0);
    f.put(Slider2[0]);
    // Runs after both sliders exist, the one from page 1 and the one added just above, and gives
    // them the same 0 to 100 range.
    for (int i : {0, 1}) {
      Slider2[i].set_Min(0);
      Slider2[i].set_Max(100);
    }
    // The frame is drawn 970 twips high. Its second option ends at 330 + 300 + 270 = 900, so a
    // third would need a taller frame.
    f.put(Frame3, 1000);
    Option3[0].set_Caption("Random Picture");
    Option3[1].set_Caption("Alphabetical Order");
    for (int i = 0; i < 2; ++i) Option3[i].Move(120, kFrameTop + i * 300, col - 400, 270);
    f.column();
    f.put(Dir2, 4000);
  }
  // Page 5: 35 key combos in five columns.
  {
    // The bottom is set so that seven rows of 450 fit exactly: the seventh ends at 150 + 3150 =
    // 3300, which is not past the limit, and the eighth wraps. Combo9[7] therefore heads the
    // second column. Five columns of 200 pixels from x 10 end at 1010, inside the page.
    Flow f(10 * kPx, 10 * kPx, 7 * 450 + 10 * kPx, 200 * kPx, 450);
    for (int i = 0; i < 35; ++i) f.put(Combo9[i]);
  }
  // Page 6: the price table, a row a request kind, a column a media kind.
  {
    set_caption(Check7, "Enable Credit mode");
    Check7.Move(10 * kPx, 10 * kPx, col - 8 * kPx, 20 * kPx);
    const char* rows[] = {"Add To Queue (Normal)", "Play Next", "Play Now"};
    const char* columns[] = {"Audio", "Video", "Karaoke"};
    // Each array is one row of the table and its index is the column, so the order here must match
    // rows and the index order must match columns. Pointers are used so that the loop works on the
    // form's own arrays.
    ui::ControlArray<ui::ComboBox>* cells[] = {&Combo2, &Combo3, &Combo4};
    const float left = 10 * kPx, caption_w = 180 * kPx, cell_w = 90 * kPx, top = 44 * kPx, row_h = 32 * kPx;
    for (int m = 0; m < 3; ++m) {
      // lblPrices holds both sets of captions: 0 to 2 are the row names, 3 to 5 the column
      // headings.
      lblPrices[3 + m].set_Caption(columns[m]);
      lblPrices[3 + m].set_Alignment(ui::vbCenter);
      lblPrices[3 + m].Move(left + caption_w + m * cell_w, top, cell_w - 8 * kPx, 20 * kPx);
    }
    for (int r = 0; r < 3; ++r) {
      const float y = top + 24 * kPx + r * row_h;
      lblPrices[r].set_Caption(rows[r]);
      lblPrices[r].Move(left, y + 3 * kPx, caption_w - 8 * kPx, 20 * kPx);
      // For Play Next and Karaoke, r = 1 and m = 2, so this places Combo3[2] at x = 10 + 180 + 180
      // = 370 and y = 44 + 24 + 32 = 100 pixels.
      for (int m = 0; m < 3; ++m) (*cells[r])[m].Move(left + caption_w + m * cell_w, y, cell_w - 8 * kPx, 24 * kPx);
    }
  }
  // Page 7.
  {
    Flow f(10 * kPx, 10 * kPx, bottom, col);
    set_caption(f.put(Check34), "Enable LED Sign");
    f.put(Combo10);
    f.put(Combo11);
    f.put(Text10);
    // Check8[0] sits on page 0, so these two elements are added with page 7's picture named as
    // their container. They must exist before the flow places them.
    Check8.add(1, &Picture23[7]);
    Check8.add(2, &Picture23[7]);
    set_caption(f.put(Check8[1]), "Mute LINE IN on Play");
    set_caption(f.put(Check8[2]), "Enable MIC on Videos");
    set_caption(f.put(Check21), "Use WINAMP visualizations for AUDIO");
    // As with Check8, element 0 is on another page, here page 1, so this one names its own
    // container.
    Combo1.add(1, &Picture23[7]);
    f.put(Combo1[1]);
    Combo1[1].set_ToolTipText("Swap To Holiday Skin:");
    f.column();
    Frame2.set_Caption("Networked Settings");
    f.put(Frame2, 1500);
    Text17.Move(120, kFrameTop, col - 400, 270);
    Option2[0].set_Caption("Master");
    Option2[1].set_Caption("Terminal");
    // The options follow the text box inside the frame, at 660 and 960 twips; the last ends at
    // 1230, within the frame's drawn height of 1470.
    for (int i = 0; i < 2; ++i) Option2[i].Move(120, kFrameTop + 330 + i * 300, col - 400, 270);
  }

  // Intervals are in milliseconds: Timer1 is set to fire up to a hundred times a second, so its
  // handler must stay short, and StateTimer once a second.
  Timer1.set_Interval(10);
  StateTimer.set_Interval(1000);
}

}  // namespace player
