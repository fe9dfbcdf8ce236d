/*
 * Builds the main window, its splash and its search results window, hands the settings of the
 * controls to the objects that do the work, and shows what they report back. Loading the window
 * selects the first library type, which makes the builder list that library. The build handlers
 * first copy the controls into the builder's options, then start it; while it works it calls back
 * into the window to refill the lists, move the progress bar and turn the event loop. Since the
 * loop turns during long work, a handler can start while another is still running, so some of them
 * test a flag or a running state before they touch the library.
 */
#include "library_builder/setlister_window.h"

#include "library_builder/unattended.h"
#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"
#include "tags/conversions.h"

namespace setlister {

namespace {

// Used on the splash, as the title of message boxes and as the tag library's application title.
// The main window's own caption is a different text, set in the Form1 constructor.
constexpr const char* kTitle = "Setlister";
constexpr int kMajor = 1, kMinor = 0, kRevision = 0;
// Rows filled into a list view between two turns of the event loop.
constexpr size_t kRowsPerTurn = 1000;

ui::Font arial(float size, bool bold) {
  ui::Font f;
  f.Name = "Arial";
  f.Size = size;
  f.Bold = bold;
  return f;
}

}  // namespace

// ------------------------------------------------------------------ splash

frmSplash::frmSplash() {
  set_BorderStyle(ui::vbFixedDialog);
  set_ControlBox(false);
  set_ShowInTaskbar(false);
  set_StartUpPosition(ui::vbStartUpScreen);
  set_KeyPreview(true);
  // Sizes are in twips, 1440 to the inch: 7380 x 4245 is 5.125 inches by a little under 3.
  Move(0, 0, 7380, 4245);
  struct L {
    ui::Label& label;
    const char* caption;
    float size;
    bool bold;
    float top;
  } labels[] = {
      {lblCompanyProduct, "Tallwick Vovovidudida", 18, true, 240},
      {lblProductName, "", 32.25f, true, 720},
      {lblPlatform, "MP3 Jukebox", 15.75f, true, 1680},
      {lblVersion, "", 12, true, 2220},
      {lblWarning, "Warning: This program is used at your own risk.", 8.25f, false, 3240},
      {lblCompany, "Company: Tallwick Vovovidudida", 8.25f, false, 3600},
  };
  for (auto& l : labels) {
    // Style 0 is transparent, which matters because the label boxes can overlap: the 32.25-point
    // one starts at 720 and is 1087.5 high, so it reaches 1807.5, past the top of the next at
    // 1680.
    l.label.set_BackStyle(0);
    l.label.set_font(arial(l.size, l.bold));
    l.label.set_Caption(l.caption);
    // A point is 20 twips, so size * 30 is one and a half times the type size, plus 120 to spare:
    // 18 points give a height of 660.
    l.label.Move(2400, l.top, 4800, l.size * 30 + 120);
  }
  imgLogo.set_Stretch(true);
  imgLogo.Move(240, 720, 1935, 1935);
}

// Fills the two captions the constructor left empty. The constants above give "Version 1.0.0".
void frmSplash::Form_Load() {
  lblVersion.set_Caption("Version " + std::to_string(kMajor) + "." + std::to_string(kMinor) + "." +
                         std::to_string(kRevision));
  lblProductName.set_Caption(kTitle);
}

void frmSplash::Form_KeyPress(int& key_ascii) {
  (void)key_ascii;
  // The splash is hidden, not unloaded, so Form1 can still hide it again at the end of its own
  // loading; Form1::Form_Unload is what unloads it.
  Hide();
}

// ------------------------------------------------------------------ window

Form1::Form1(CommandLine line) : line_(std::move(line)) {
  set_Caption("Corvane Config");
  set_BorderStyle(ui::vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  // The array is declared empty and gets the elements 1 and 2, so that an element's index is the
  // operation code Option1_Click stores (1 move, 2 copy). They must exist before layout() places
  // them.
  Option1.add(1);
  Option1.add(2);
  layout();

  // The handlers have to be connected before Form_Load runs, because loading counts on them:
  // selecting the first entry of Combo8 there lists the library only through this one.
  Combo8.Click = [this] { Combo8_Click(); };
  Command7.Click = [this](int i) { Command7_Click(i); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command8.Click = [this] { Command8_Click(); };
  Drive1.Change = [this] { Drive1_Change(); };
  Command1.Click = [this] { Command1_Click(); };
  ListView1.ColumnClick = [this](int c) { ListView1_ColumnClick(c); };
  ListView2.ColumnClick = [this](int c) { ListView2_ColumnClick(c); };
  ListView1.ItemClick = [this](ui::ListItem& item) { ListView1_ItemClick(item); };
  Text12.Change = [this] { Text12_Change(); };
  Command10.Click = [this] { Command10_Click(); };
  Command11.Click = [this] { Command11_Click(); };
  Command17.Click = [this] { Command17_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  Command13.Click = [this] { Command13_Click(); };
  Command18.Click = [this] { Command18_Click(); };
  Command14.Click = [this] { Command14_Click(); };
  Command16.Click = [this](int i) { Command16_Click(i); };
  Option1.Click = [this](int i) { Option1_Click(i); };
  Command15.Click = [this] { Command15_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  // The importer gets a function and not a set of values, so the boxes are read at the moment it
  // asks. The first four boxes of Check8 become shell flags; the fifth is passed on separately as
  // the prompt setting.
  importer.settings = [this] {
    ImportSettings s;
    s.operation = import_operation;
    s.flags = shell_flags(Check8[0].Value(), Check8[1].Value(), Check8[2].Value(), Check8[3].Value());
    s.log = Check7.Value() == ui::vbChecked;
    s.prompt = Check8[4].Value() == ui::vbChecked;
    return s;
  };
  // The tag library's questions about damaged headers as this window's boxes.
  tags::set_application_title(kTitle);
  // The handler captures nothing of the window, and the button pressed goes back to the tag
  // library as its result. A procedure error offers Abort, Retry and Ignore; the other kinds have
  // just an OK button.
  tags::set_report_handler([](const tags::Report& r) {
    int style = r.kind == tags::BoxKind::ProcedureError ? ui::vbAbortRetryIgnore
                : r.kind == tags::BoxKind::Critical     ? ui::vbCritical
                                                        : ui::vbOKOnly;
    return ui::MsgBox(r.text, style, r.title);
  });
}

Form1::~Form1() {
  // The handler is set for the tag library as a whole, not for one window, so it is taken out when
  // the window goes.
  tags::set_report_handler(nullptr);
  // The controls are members and are destroyed after this body. The builder lets go of its view
  // first, so that it cannot call into a window that is partly gone.
  builder.set_view(nullptr);
}

// Positions are relative to a control's container, so what lies on a page is measured from that
// page's corner and not from the window's.
void Form1::layout() {
  // The client area, 11,820 x 8,940 twips; the working controls lie below it.
  Move(0, 0, 11820, 8940);
  const char* pages[] = {"Creation Tools", "Edit Tools", "Import Tools"};
  // A smaller type keeps the page captions whole on their narrow buttons.
  ui::Font page_font;
  page_font.Size = 7.5f;
  for (int i = 0; i < 3; ++i) {
    Command7[i].set_font(page_font);
    Command7[i].set_Caption(pages[i]);
    Command7[i].Move(120 + 1200.0f * i, 120, 1095, 495);
    // The three pages fill the same rectangle. Which one is seen depends on visibility and
    // stacking order, handled in Form_Load and Command7_Click.
    Picture1[i].Move(120, 1320, 3495, 7095);
  }
  Label1.set_Caption("Selected Library:");
  Label1.Move(120, 720, 3495, 240);
  Combo8.Move(120, 960, 3495, 315);

  // Creation Tools, top to bottom.
  Drive1.Move(120, 120, 3255, 315);
  Dir11.Move(120, 480, 3255, 2115);
  Check18.set_Caption("Name Swap \"The Who\" \"Who, The\"");
  Check9.set_Caption("Use Album Name On Compilations");
  Check4.set_Caption("Generate GENRE Libraries");
  Check10.set_Caption("Generate ARTIST Libraries");
  Check2.set_Caption("Generate HTML Catalogue");
  Check1.set_Caption("Generate GENRE Shortcuts");
  // The running top goes 2700 for the first box, 4200 for Check1, then 4560, 4980, 5700 and 6420.
  // Text7 ends at 7005, just inside the page height of 7095, so a further row needs space taken
  // from somewhere else.
  float top = 2700;
  for (ui::CheckBox* c : {&Check18, &Check9, &Check4, &Check10, &Check2}) {
    c->Move(120, top, 3255, 255);
    top += 300;
  }
  Check1.Move(120, top, 3255, 255);
  top += 360;
  Label5.set_Caption("Cover Name:");
  Label5.Move(120, top, 1095, 255);
  Text5.Move(1320, top, 2055, 285);
  top += 420;
  Command4.set_Caption("Generate Library");
  Command4.Move(120, top, 1575, 615);
  Command5.set_Caption("Add To Library");
  Command5.Move(1800, top, 1575, 615);
  top += 720;
  Command8.set_Caption("Update Library");
  Command8.Move(120, top, 3255, 615);
  top += 720;
  Check3.set_Caption("Run when completed:");
  Check3.Move(120, top, 3255, 255);
  Text7.Move(120, top + 300, 3255, 285);

  // Edit Tools. The two boxes of "Change Letter" hold folders, so each
  // has a row of its own.
  Combo1[0].Move(120, 120, 3255, 315);
  Label8.set_Caption("To");
  Label8.Move(120, 520, 375, 255);
  Combo1[1].Move(480, 480, 2895, 315);
  Command9.set_Caption("Change Letter");
  Command9.Move(120, 900, 3255, 495);
  Command12[0].set_Caption("Sort By Artist");
  Command12[0].Move(120, 1500, 1575, 495);
  Command12[1].set_Caption("Sort By Album Title");
  Command12[1].Move(1800, 1500, 1575, 495);
  Text9.Move(120, 2100, 3255, 285);
  Command13.set_Caption("Dump My List to CSV File");
  Command13.Move(120, 2460, 3255, 495);
  Command18.set_Caption("Dump My List to CMP File");
  Command18.Move(120, 3000, 3255, 495);
  File3.set_Pattern("*.cmp");
  File3.Move(120, 3600, 3255, 1935);
  Command14.set_Caption("Compare selected LIST to library");
  Command14.Move(120, 5640, 3255, 495);

  // Import Tools.
  Label7.set_Caption("Import From:");
  Label7.Move(120, 120, 3255, 255);
  Text10.Move(120, 420, 3255, 285);
  Command16[0].set_Caption("Select Source");
  Command16[0].Move(120, 780, 3255, 375);
  Label10.set_Caption("Destination:");
  Label10.Move(120, 1260, 3255, 255);
  Text11.Move(120, 1560, 3255, 285);
  Command16[1].set_Caption("Select Destination");
  Command16[1].Move(120, 1920, 3255, 375);
  Command15.set_Caption("Import Files");
  Command15.Move(120, 2400, 3255, 495);
  Check5.set_Caption("Ignore Untagged Albums");
  Check6.set_Caption("Update Database When Completed");
  Check7.set_Caption("Generate Log Files");
  // Three boxes from 3000 and five more below them, 300 apart, bring the top to 5400, where the
  // two option buttons follow.
  top = 3000;
  for (ui::CheckBox* c : {&Check5, &Check6, &Check7}) {
    c->Move(120, top, 3255, 255);
    top += 300;
  }
  // Their captions are long for the page: a smaller type keeps them whole.
  ui::Font small;
  small.Size = 7;
  for (int i = 0; i < 5; ++i) {
    Check8[i].set_font(small);
    Check8[i].Move(60, top, 3375, 255);
    top += 300;
  }
  Option1[1].Move(120, top, 3255, 255);
  Option1[2].Move(120, top + 300, 3255, 255);

  // Right-hand panel.
  Picture20.Move(3720, 120, 8055, 8415);
  Text4.Move(120, 120, 1215, 285);
  Frame10.set_Caption("ID3v2 ");
  Frame10.Move(120, 480, 7815, 3855);
  // Covers exactly the area of Frame10. Command10_Click shows this panel in place of the frame,
  // and end_edit changes them back.
  Picture3.Move(120, 480, 7815, 3855);
  const char* labels[] = {"Track:",    "Title:",    "Artist:",      "Album:",      "Year:",
                          "Genre:",    "Time:",     "Comments:",    "Composer:",   "Orig Artist:",
                          "Copyright:", "URL:",     "Encoded By:"};
  // Paired with the labels above by position, so an entry added to one array needs its partner at
  // the same place in the other, and the count of 13 has to follow.
  ui::TextBox* boxes[] = {&txtTrack,    &txtTitle, &txtArtist,     &txtAlbum,     &txtYear,
                          &txtGenre,    &mp3time,  &txtComments,   &txtComposer,  &txtOrigArtist,
                          &txtCopyright, &txtURL,  &txtEncodedBy};
  for (int i = 0; i < 13; ++i) {
    // The first seven fields go in the left column and the other six in the right. Index 9 gives
    // row 240 + 270 * 2 = 780 and column 3960.
    float row = 240 + 270.0f * (i < 7 ? i : i - 7);
    float col = i < 7 ? 120 : 3960;
    lll[i].set_Caption(labels[i]);
    lll[i].Move(col, row, 1095, 255);
    boxes[i]->Move(col + 1140, row, 2535, 255);
  }
  txtComments.set_MultiLine(true);
  txtComments.Move(3960 + 1140, 240, 2535, 795);
  Label9[0].set_Caption("Artist:");
  Label9[0].Move(240, 270, 975, 255);
  Label9[1].set_Caption("Album:");
  Label9[1].Move(240, 690, 975, 255);
  Text8[0].Move(1320, 240, 4095, 285);
  Text8[1].Move(1320, 660, 4095, 285);
  Command11.set_Caption("Save");
  Command11.Move(1320, 1080, 1095, 375);
  Command17.set_Caption("Cancel");
  Command17.Move(2520, 1080, 1095, 375);
  Frame1.set_Caption("Loaded Albums");
  Frame1.Move(120, 4440, 7815, 3855);
  ListView2.Move(120, 240, 7575, 1935);
  ListView1.Move(120, 240, 7575, 2295);
  Text12.Move(120, 2640, 3255, 285);
  Label2.set_Caption("Number Of Tracks:");
  Label2.Move(120, 3000, 2000, 255);
  Label3.set_Caption("Added On:");
  Label3.Move(2200, 3000, 1800, 255);
  Label6.set_Caption("Path:");
  Label6.Move(4100, 3000, 3000, 255);
  Command10.set_Caption("Edit Album");
  Command10.Move(3480, 2640, 1095, 375);
  Command6.set_Caption("Remove Album");
  Command6.Move(4680, 2640, 1335, 375);

  ProgressBar1.Move(120, 8520, 11655, 375);
  Picture2.Move(4800, 4920, 6135, 615);
  Label4.set_Caption("WORKING...");
  Label4.set_font(arial(24, true));
  Label4.set_Alignment(ui::vbCenter);
  Label4.Move(0, 60, 6135, 495);

  // Hidden working controls below the client area.
  Text1.Move(120, 9300, 1095, 285);
  Command3.set_Caption("Generate TAGS");
  Command3.Move(1320, 9300, 1095, 375);
  Command1.set_Caption("save");
  Command1.Move(2520, 9300, 1095, 375);
  Command2.set_Caption("Search");
  Command2.Move(3720, 9300, 1095, 375);

  // Design-time states.
  Check4.set_Value(ui::vbChecked);
  // Both boxes stay greyed, since enable_form passes them over too. The command line can still
  // tick them, because read_options looks at a box's value and not at whether it is enabled.
  Check2.set_Enabled(false);
  Check1.set_Enabled(false);
  Text5.set_Text("cover.jpg");
  Text9.set_Text("My_File");
  // This box shows the library type and is also where read_options takes it from, so it is closed
  // to typing.
  Text4.set_Enabled(false);
  Check5.set_Value(ui::vbChecked);
  Check5.set_Enabled(false);
  Check6.set_Enabled(false);
  for (auto* lv : {&ListView1, &ListView2}) lv->set_View(ui::lvwReport);
}

void Form1::Form_Load() {
  // The import copies by default, so a source folder stays where it was.
  Option1[2].set_Value(true);
  Option1[1].set_Caption("Move Source Folder to Destination");
  Option1[2].set_Caption("Copy Source Folder to Destination");
  const char* check8[] = {"Don't show operation (no copy dialog)", "Don't show filenames for multiple deletes",
                          "Don't prompt for confirmation", "Rename file if target name already exists",
                          "Prompt me before perfoming Copy/Move"};
  for (int i = 0; i < 5; ++i) Check8[i].set_Caption(check8[i]);
  // The splash covers the listing of the audio library below.
  splash_.Show();
  // Creation Tools is the page seen at start.
  Picture1[1].set_Visible(false);
  Picture2.set_Visible(false);
  Picture3.set_Visible(false);
  // Hiding page 1 is not enough: page 2 is not hidden here and fills the same rectangle, so page 0
  // has to be raised above it.
  Picture1[0].ZOrder(ui::vbBringToFront);
  // The writers read both lists in their sort order (artist; the track's
  // path), kept from the start; the track list lies under the album list.
  for (const char* c : {"Artist", "Album", "Path", "Added Date", "Genre"}) ListView1.ColumnHeaders_Add(c);
  for (const char* c : {"Artist", "Album", "Track", "Path", "Added Date", "Song Rating", "Genre"})
    ListView2.ColumnHeaders_Add(c);
  // Sort keys count from 0, with the row's own text as column 0, so 3 is "Path" in the track list.
  ListView1.set_SortKey(0);
  ListView2.set_SortKey(3);
  ListView1.ZOrder(ui::vbBringToFront);
  // The type change reads the library by the type's index; the comparison
  // files lie in the program folder.
  Combo8.AddItem("Audio");
  Combo8.AddItem("Video");
  Combo8.AddItem("Karaoke");
  File3.set_Path(platform::program_folder().string());
  // With an error code passed in, a working folder that cannot be read gives an empty path instead
  // of an exception.
  std::error_code ec;
  Dir11.set_Path(std::filesystem::current_path(ec).string());
  // Selecting the audio library runs the type change, which lists its albums.
  Combo8.set_ListIndex(0);
  // The program run after a build, unless "/LAUNCH" names another.
  Text7.set_Text(default_launch_program());
  // Drive letters of the letter-change tool.
  for (int k = 0; k < 2; ++k) {
    for (char d = 'A'; d <= 'Z'; ++d) Combo1[k].AddItem(std::string(1, d) + ":");
    Combo1[k].set_Text("A:");
  }
  // Centres the window. On a screen 28,800 twips wide the left edge is (28800 - 11820) / 2 = 8490.
  Move((ui::screen_width() - Width()) / 2, (ui::screen_height() - Height()) / 2);
  splash_.Hide();
  // The command line comes last, so its options win over the defaults above.
  builder.command_line_mode = line_.command_line_mode;
  builder.command_args = line_.command_args;
  // An option on the line can tick a box but not clear one. Where it is left out, the state set by
  // layout() stays.
  if (line_.name_swap) Check18.set_Value(ui::vbChecked);
  if (line_.launch) Check3.set_Value(ui::vbChecked);
  if (line_.launch_program) Text7.set_Text(*line_.launch_program);
  if (line_.genre_shortcuts) Check1.set_Value(ui::vbChecked);
  if (line_.html) Check2.set_Value(ui::vbChecked);
  // Replaces the working folder set above, and so becomes the root that read_options hands to the
  // builder.
  if (line_.drive) Dir11.set_Path(*line_.drive);
}

// Needs the window shown first, because Form_Load is what puts the command line's options into the
// controls that read_options reads here.
int Form1::run_command_line_build() {
  // Painting and one turn of the event loop bring the window onto the screen before the build
  // takes over the thread.
  Refresh();
  ui::do_events();
  // Has to come before read_options, which copies this box into builder.type.
  Text4.set_Text(line_.type);
  read_options();
  BuildResult r;
  if (line_.build == BuildKind::New) {
    show_busy(true);
    r = builder.Generate_DB();
  } else {
    r = builder.Update_DB();  // it shows the busy panel itself
  }
  after_build(r);
  // main returns this value without starting its event loop, so it becomes the status of the
  // process, whatever on_end asked for during an unload.
  return r == BuildResult::Finished || r == BuildResult::Launched ? 0 : 1;
}

void Form1::Form_Unload(int& cancel) {
  (void)cancel;
  // The splash was merely hidden after loading. Leaving cancel untouched lets the unload go ahead.
  splash_.Unload();
  // Empty until main sets it, hence the test.
  if (on_end) on_end();
}

// Brings the builder's type and library, the three flags and Text4 into line before load_db2 reads
// the list. The index follows the order in which Form_Load added the entries. With nothing
// selected the default branch takes the busy panel down and leaves the rest as it was.
void Form1::type_change() {
  show_busy(true);
  switch (Combo8.ListIndex()) {
    case 0: builder.type = "records"; break;
    case 1: builder.type = "videos"; break;
    case 2: builder.type = "karaoke"; break;
    default: show_busy(false); return;
  }
  records_selected = Combo8.ListIndex() == 0;
  videos_selected = Combo8.ListIndex() == 1;
  karaoke_selected = Combo8.ListIndex() == 2;
  builder.library = videos_selected ? Library::Videos : karaoke_selected ? Library::Karaoke : Library::Records;
  Text4.set_Text(builder.type);
  builder.load_db2();
  show_busy(false);
}

void Form1::Combo8_Click() { type_change(); }

void Form1::Command7_Click(int index) {
  for (int i = 0; i < 3; ++i) Picture1[i].set_Visible(false);
  Picture1[index].set_Visible(true);
  Picture1[index].ZOrder(ui::vbBringToFront);
  // Going back to the first page also restores Text4, which an import leaves reading "Import".
  // Without this the next build's read_options would take that text as the library type.
  if (index == 0) type_change();
}

// Copies one way, from the controls to the builder. It runs right before a build or an import, so
// a change made in a control until then still counts.
void Form1::read_options() {
  builder.type = Text4.Text();
  builder.options.root = Dir11.Path();
  builder.options.name_swap = Check18.Value() == ui::vbChecked;
  builder.options.album_name_on_compilations = Check9.Value() == ui::vbChecked;
  builder.options.genre_libraries = Check4.Value() == ui::vbChecked;
  builder.options.artist_libraries = Check10.Value() == ui::vbChecked;
  builder.options.html = Check2.Value() == ui::vbChecked;
  builder.options.genre_shortcuts = Check1.Value() == ui::vbChecked;
  builder.options.run_when_completed = Check3.Value() == ui::vbChecked;
  builder.options.launch_program = Text7.Text();
}

void Form1::after_build(BuildResult r) {
  show_tags();
  if (r == BuildResult::Launched) {
    // Set before Unload, so it already holds while the unload runs. main tests it before exec(),
    // because an exit() requested before the event loop starts has no effect.
    ended = true;
    Unload();
  }
}

void Form1::Command4_Click() {
  ListView1.set_Visible(false);
  ListView2.set_Visible(false);
  read_options();
  BuildResult r = builder.Generate_DB();
  // The track list stays hidden; its place is under the album list in any case.
  ListView1.set_Visible(true);
  after_build(r);
}

void Form1::Command5_Click() {
  read_options();
  after_build(builder.add_DB());
}

void Form1::Command8_Click() {
  read_options();
  after_build(builder.Update_DB());
}

void Form1::Drive1_Change() {
  // A drive that cannot be read leaves the folder list where it was.
  Dir11.set_Path(Drive1.Drive());
}

void Form1::Command1_Click() {
  auto p = platform::resolve(platform::program_folder(), "Records.rec");
  if (p) platform::RecordFile::open_update(*p, records::kTrackRecordLength);
}

// One list serves both disable_form and enable_form, so a control added here is switched off and
// on again with the others unless enable_form names it as an exception.
std::vector<ui::Control*> Form1::work_controls() {
  return {&Command4,    &Command5,    &Command7[0], &Command7[1], &Command7[2], &Command8, &Command18,
          &Check18,     &Check10,     &Check1,      &Check2,      &Check3,      &Check4,   &Check9,
          &Combo8,      &Text5,       &Text7,       &Label5,      &ListView1,   &Command6, &Dir11,
          &Drive1,      &Command10,   &Command9,    &Command12[0], &Command12[1], &Command13, &Command14,
          &Text9,       &File3,       &Combo1[0],   &Combo1[1]};
}

void Form1::disable_form() {
  show_busy(true);
  for (auto* c : work_controls()) c->set_Enabled(false);
}

// Three controls are passed over: Check1 and Check2 stay greyed as layout() left them, and
// Command10 waits for a click on an album row.
void Form1::enable_form() {
  show_busy(false);
  for (auto* c : work_controls())
    if (c != &Check1 && c != &Check2 && c != &Command10) c->set_Enabled(true);
}

// A plain switch without a count of callers: the first call with false takes the panel down, even
// if an outer step turned it on and is still working.
void Form1::show_busy(bool on) {
  Picture2.set_Visible(on);
  if (on) Picture2.ZOrder(ui::vbBringToFront);
}

void Form1::message(const std::string& text) { ui::MsgBox(text, ui::vbOKOnly, kTitle); }

void Form1::show_tags() {
  const TagBoxes& t = builder.tags;
  std::pair<ui::TextBox*, const std::string*> boxes[] = {
      {&txtTrack, &t.txtTrack},         {&txtTitle, &t.txtTitle},       {&txtArtist, &t.txtArtist},
      {&txtAlbum, &t.txtAlbum},         {&txtYear, &t.txtYear},         {&txtGenre, &t.txtGenre},
      {&txtComments, &t.txtComments},   {&txtComposer, &t.txtComposer}, {&txtOrigArtist, &t.txtOrigArtist},
      {&txtCopyright, &t.txtCopyright}, {&txtURL, &t.txtURL},           {&txtEncodedBy, &t.txtEncodedBy},
      {&mp3time, &t.mp3time}};
  for (auto& [box, text] : boxes) box->set_Text(*text);
}

// The builder changes its own strings, not the boxes. Copying them before the loop turns means the
// repaint shows the latest tags.
void Form1::do_events() {
  show_tags();
  ui::do_events();
}

void Form1::set_progress(int64_t max, int64_t value) {
  // The maximum goes first, so that a value above the previous maximum is within range when it is
  // set.
  ProgressBar1.set_Max(static_cast<float>(max));
  ProgressBar1.set_Value(static_cast<float>(value));
}

// Rows go in from the last to the first, each at the top: the list view
// finds a row it updates by searching from its top, so a row added there is
// found at once and a large library fills in time linear in its rows.
template <class Row, class Fill>
static void fill_list(ui::ListView& view, const std::vector<Row>& rows, Fill fill) {
  // With sorting on, the view would move the rows as they come in. Off, it keeps the order of the
  // builder's rows.
  view.set_Sorted(false);
  view.ListItems_Clear();
  size_t done = 0;
  // For the rows A, B, C this adds C, then B above it, then A above both, so the view ends up as
  // A, B, C.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    fill(view.ListItems_Add(1, it->artist), *it);
    // 2,500 rows turn the loop twice, after row 1,000 and row 2,000, which keeps the window alive
    // during a long fill.
    if (++done % kRowsPerTurn == 0) ui::do_events();
  }
}

void Form1::track_list_changed() {
  // The column numbers have to match the headers added in Form_Load. Column 0, the artist, is
  // already set by fill_list when it adds the row.
  fill_list(ListView2, builder.track_list.rows(), [](ui::ListItem& item, const TrackRow& r) {
    item.set_SubItems(1, r.album);
    item.set_SubItems(2, r.track);
    item.set_SubItems(3, r.path);
    item.set_SubItems(4, r.added_date);
    item.set_SubItems(5, r.rating);
    item.set_SubItems(6, r.genre);
  });
}

void Form1::album_list_changed() {
  fill_list(ListView1, builder.album_list.rows(), [](ui::ListItem& item, const AlbumRow& r) {
    // The record number travels with the row, so selected_record finds the right album however the
    // list is sorted.
    item.set_Tag(std::to_string(r.record));
    item.set_SubItems(1, r.album);
    item.set_SubItems(2, r.path);
    item.set_SubItems(3, r.added_date);
    item.set_SubItems(4, r.genre);
  });
  ListView1.set_SortKey(builder.album_list.sort_key());
}

void Form1::albums_loaded(int64_t n) { Frame1.set_Caption("( " + std::to_string(n) + " ) Loaded Albums"); }

bool Form1::confirm(const std::string& text, const std::string& title) {
  // Whatever answer is not Yes counts as a refusal.
  return ui::MsgBox(text, ui::vbYesNo + ui::vbExclamation, title) == ui::vbYes;
}

// ------------------------------------------------- album list and editing

void Form1::ListView1_ColumnClick(int column) { builder.sort_album_list(column - 1); }

// The click counts columns from 1 and the sort keys from 0: a click on "Path", column 4, sorts by
// key 3.
void Form1::ListView2_ColumnClick(int column) { builder.sort_track_list(column - 1); }

void Form1::ListView1_ItemClick(ui::ListItem& item) {
  (void)item;
  // Both buttons act on the selected row, so they open up with a click on one. end_edit closes
  // them again.
  Command10.set_Enabled(true);
  Command6.set_Enabled(true);
}

int64_t Form1::selected_record() {
  ui::ListItem* item = ListView1.SelectedItem();
  // Reads back the number album_list_changed stored in the tag. The callers take 0 to mean that
  // there is nothing to work on.
  return item ? static_cast<int64_t>(platform::val(item->Tag())) : 0;
}

// The first row whose album, path or added date begins with the typed
// text is selected and scrolled into view.
void Form1::Text12_Change() {
  std::string text = Text12.Text();
  if (text.empty()) return;
  ui::ListItem* best = nullptr;
  // Each column gives its own first match and the topmost row wins: with a hit on row 40 by album
  // and on row 12 by path, row 12 is taken.
  for (int column : {1, 2, 3}) {
    ui::ListItem* found = ListView1.FindItem(text, true, column);
    if (found && (!best || found->Index() < best->Index())) best = found;
  }
  if (!best) return;
  // Earlier selections are cleared first, so the match ends up as the one selected row. Rows count
  // from 1. When nothing matches, the code does not get this far and the old selection stays.
  for (int i = 1; i <= ListView1.ListItems_Count(); ++i) ListView1.ListItems(i).set_Selected(false);
  best->set_Selected(true);
  best->EnsureVisible();
}

void Form1::Command10_Click() {
  int64_t record = selected_record();
  if (record == 0) return;
  Picture3.set_Visible(true);
  Picture3.ZOrder(ui::vbBringToFront);
  Frame10.set_Visible(false);
  // The list is locked while the panel is open, and the record number is kept in edit_record_, so
  // Save writes to the album that was opened.
  ListView1.set_Enabled(false);
  edit_record_ = record;
  auto held = builder.read_album(record);
  if (!held) return;
  // The whole record is kept, although just the artist and album can be edited, because save_album
  // is given it along with the new texts.
  held_ = *held;
  Text8[0].set_Text(held_.artist);
  Text8[1].set_Text(held_.album);
}

// Shared by Save and Cancel. Both buttons go off, so the next edit or removal starts with a new
// click on a row.
void Form1::end_edit() {
  ListView1.set_Enabled(true);
  Picture3.set_Visible(false);
  Command10.set_Enabled(false);
  Command6.set_Enabled(false);
  Frame10.set_Visible(true);
}

void Form1::Command11_Click() {
  if (changing_letter_) return;
  builder.save_album(edit_record_, held_, Text8[0].Text(), Text8[1].Text());
  end_edit();
  // Lists the library again after the save, so that the row shows the new names.
  builder.load_db2();
}

void Form1::Command17_Click() { end_edit(); }

void Form1::Command6_Click() {
  if (changing_letter_) return;
  int64_t record = selected_record();
  if (record == 0) return;
  builder.remove_album(record);
  Command6.set_Enabled(false);
}

void Form1::Command9_Click() {
  if (changing_letter_) return;
  ui::Control* own[] = {&Command7[0], &Command7[1], &Command9, &Combo1[0], &Combo1[1]};
  for (auto* c : own) c->set_Enabled(false);
  show_busy(true);
  // Few controls are greyed here, and the Import page can still be opened, so the flag is what
  // stops the handlers for saving, removing, exporting, comparing and importing if one is clicked
  // meanwhile.
  changing_letter_ = true;
  builder.type = Text4.Text();
  builder.change_prefix(Combo1[0].Text(), Combo1[1].Text());
  changing_letter_ = false;
  // The list shows the paths as they now stand.
  builder.load_db2();
  for (auto* c : own) c->set_Enabled(true);
  show_busy(false);
}

// ------------------------------------------------ exports and comparison

void Form1::Command13_Click() {
  if (changing_letter_) return;
  if (exports.dump_csv(Text9.Text(), Combo8.Text())) File3.Refresh();
}

void Form1::Command18_Click() {
  if (changing_letter_) return;
  // File3 lists the *.cmp files of the program folder. Reading it again after a successful dump
  // lets a new file there be picked for Command14_Click.
  if (exports.dump_cmp(Text9.Text(), Combo8.Text())) File3.Refresh();
}

void Form1::Command14_Click() {
  if (changing_letter_) return;
  exports.compare(Text9.Text(), Combo8.Text(), File3.FileName());
}

// ------------------------------------------------------------------ import

void Form1::Command16_Click(int index) {
  // Element 0 picks the source and the other the destination. An empty answer, as when the dialog
  // is cancelled, keeps the earlier choice.
  if (index == 0) {
    std::string folder = ui::browse_folder("Select the SOURCE to move or copy:");
    if (!folder.empty()) Text10.set_Text(folder);
  } else {
    std::string folder = ui::browse_folder("Select the folder DESTINATION:");
    if (folder.empty()) return;
    // The import uses this string and not the box, so text typed into Text11 has no effect. The
    // source is different: Command15_Click reads it straight from Text10.
    import_destination = folder;
    Text11.set_Text(folder);
  }
}

void Form1::Option1_Click(int index) { import_operation = index; }

void Form1::Command15_Click() {
  // A second click during a running import is dropped here.
  if (changing_letter_ || importer.running()) return;
  // Read before Text4 is overwritten below, because builder.type is taken from that box.
  read_options();
  std::string source = Text10.Text();
  // A destination of nothing but blanks counts as none. The two boxes are then left alone, but the
  // importer is still called with it.
  bool refused = platform::trim(import_destination).empty();
  if (!refused) {
    // The type box and the source box show what the import uses.
    Text4.set_Text("Import");
    // Changes just the box: "/music" is shown as "/music/", while the import below gets the text
    // as it was read. A slash already there is not doubled.
    if (source.empty() || source.back() != '/') Text10.set_Text(source + "/");
  }
  importer.import(source, import_destination);
  show_tags();
}

// ---------------------------------------------------------------- searches

void Form1::run_search(const std::string& folder) {
  set_MousePointer(ui::vbHourglass);
  search.search(folder);
  set_MousePointer(ui::vbDefault);
  ui::Beep();
  // The results window is a member used again for each search, so a new result replaces the
  // previous one.
  search_results.show_results(folder, search.results);
}

void Form1::Command2_Click() {
  // While a search is running the same command cancels it and starts no other; search_drives and
  // folder_info do likewise.
  if (search.cancel_if_searching()) return;
  // Falls back to the working folder when the builder has no scan folder. A slash is added at the
  // end if there is none, so the message and the results show the same form.
  std::string folder = builder.scan_folder.empty() ? std::filesystem::current_path().string()
                                                   : builder.scan_folder.string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  ui::MsgBox(folder, ui::vbOKOnly, kTitle);
  run_search(folder);
}

void Form1::search_drives() {
  if (search.cancel_if_searching()) return;
  std::string answer = ui::InputBox("Choose Path Or Drive ..", kTitle, "/");
  if (answer.empty()) return;  // the box cancelled
  run_search(answer);
}

void Form1::folder_info() {
  if (search.cancel_if_searching()) return;
  std::string answer = ui::InputBox("Enter a valid explicit path:", "Folder Info", "/");
  // An answer that is no path ends without a message, an invalid one is shown in a box, and just a
  // finished count goes on to the report below.
  switch (search.folder_info(answer)) {
    case FolderSearch::InfoResult::NotAPath: return;
    case FolderSearch::InfoResult::Invalid: ui::MsgBox(answer, ui::vbInformation, "Path is invalid"); return;
    case FolderSearch::InfoResult::Counted: break;
  }
  ui::MsgBox(search.info_text(), ui::vbOKOnly, "Folder Info for: " + answer);
}

frmSearchResults::frmSearchResults() {
  set_Caption("Search Results");
  set_BorderStyle(ui::vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  Move(0, 0, 9000, 6600);
  lblCount.Move(120, 120, 8760, 255);
  List1.Move(120, 480, 8760, 5955);
}

void frmSearchResults::show_results(const std::string& folder, const std::vector<std::string>& paths) {
  List1.Clear();
  for (const auto& p : paths) List1.AddItem(p);
  lblCount.set_Caption(std::to_string(paths.size()) + " MP3 files found under " + folder);
  Show();
  // The window may still be open behind the main one from an earlier search, so it is raised as
  // well as shown.
  ZOrder(ui::vbBringToFront);
}

}  // namespace setlister
