#pragma once
// The player's main window: the sixteen screens of the screen map, the bars
// and panels around them, and the option controls of the options screen,
// which are the player's settings store.
#include <QSize>
#include <optional>
#include <string>

#include "controls/button/button.h"
#include "platform/files/unsaved_files.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "player/browsing/browsing_pages.h"
#include "player/player_services.h"
#include "player/playback/play_history.h"
#include "player/player_state.h"
#include "player/settings/settings_file.h"
#include "player/side_windows.h"
#include "player/neighbour_hooks.h"
#include "player/skin/skin_controls.h"
#include "player/playback/media_wrapper/active_movie_control.h"
#include "player/playback/tag_readers.h"
#include "player/skin/skin_binding.h"
#include "player/devices/led_sign.h"

namespace player {

namespace ui = platform::ui;

// A check box's tick (its greyed state is no tick), as every area reads one.
inline bool ticked(const ui::CheckBox& c) { return c.Value() == ui::vbChecked; }

// The screens of Picture1, by index.
enum Screen {
  history_screen = 0, top20_screen = 1, keyboard_screen = 2, queue_screen = 3,
  options_screen = 4, decades_screen = 5, carousel_screen = 6, now_playing_screen = 7,
  album_screen = 8, tracklist_screen = 9, results_screen = 10, genres_screen = 11,
  search_type_screen = 12, play_options_screen = 13, result_list_screen = 14,
  artist_screen = 15
};

class Form1;

// Every window of one player process and what they share.
struct Player {
  // Hooks left empty run the main window's own routines.
  Player(PlayerServices services, NeighbourHooks hooks = {});
  PlayerState state;
  PlayerServices services;
  NeighbourHooks hooks;
  frmSplash splash;
  Form2 form2;
  Form3 form3{&state};
  Form4 form4{state};
  Form5 form5;
  PlayHistory history{form2};
  // The one media wrapper of the player; tests put a fake in its place.
  std::unique_ptr<ActiveMovieControl> media = std::make_unique<ActiveMovieControl>();
  // "Use Filename If No Tag Found" is asked at each read.
  TagReaders tag_readers{form2, [this] { return use_filename_if_no_tag(); }};
  // From the main window's making to the end of its start-up, its buttons
  // are drawn once, as start-up leaves them (see Form1::Form_Load).
  std::optional<controls::ButtonDrawingHold> buttons_held;
  std::unique_ptr<Form1> form1;

 private:
  void fill_hooks();
  bool use_filename_if_no_tag() const;
};

// Takes the close command off a window (its frame's close button and the
// window menu's Close); the player itself calls it on no window.
void DisableX(ui::Form& form);

class Form1 : public ui::Form {
 public:
  explicit Form1(Player& player);

  // ---- start-up, shutdown and the shared routines ----
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void power_down();
  // Ends the player as the timed exit does: the queue kept when the
  // settings ask for it, the coin program closed. A stop asked by the
  // system (SIGTERM, SIGINT) ends it this way too.
  void timed_exit();
  void hide_screens();

  // ---- the settings store ----
  void init_option_lists();
  void load_settings();
  void save_settings();
  void load_permissions();
  void save_permissions();
  void load_terminal_config();
  void save_terminal_config();
  // The values the settings writer would store now.
  SettingsFile collect_settings();
  void show_credit_display();

  // ---- option control reactions ----
  void Check2_Click();
  void Check4_Click();
  void Check5_Click();
  void Check6_Click();
  void Check7_Click();
  void Check9_Click();
  void Check12_Click();
  void Check13_Click();
  void Check17_Click(int index);
  void Check18_Click(int index);
  void Check20_Click();
  void Check22_Click(int index);
  void Check26_Click(int index);
  void Combo7_Click();
  void Combo8_Click();
  void Combo15_Click();
  void Combo17_Click();
  void Dir2_Change();
  void File6_Click();
  void Option2_Click(int index);
  void Slider2_Change(int index);
  void Text13_Change(int index);
  void nxButtons_H21_Click(int index);
  void nxButtons_H23_Click(int index);
  void show_kept_file_notices();

  Player& p;
  PlayerState& st;

  // ---- screens, bars and panels ----
  // The sixteen screens by Screen; skin.ini pictures 0-12, main.ini places 0-11
  ui::ControlArray<ui::PictureBox> Picture1{this, 16};
  // 0 the menu bar (main.ini, menu.ini, images\menu.bmp), 1 the genre bar (genre_bar.ini)
  ui::ControlArray<ui::PictureBox> Picture19{this, 2};
  // The player bar: placed by main.ini, pictured by skin.ini, then images\player.bmp
  ui::PictureBox Picture8{this};
  // Player bar: the volume; player.ini, images\slider_back.bmp and slider_button.bmp
  SkinSlider Slider3{&Picture8};
  // Player bar: "Pause", "Play", "Stop", "Vol -", "Vol +"; player.ini
  ui::ControlArray<SkinButton> nxButtons_H2{&Picture8, 5};
  // The PIN pad over the screens; pin_screen.ini (else the history screen's middle)
  ui::PictureBox Picture21{this};
  // PIN pad: a "*" for each digit typed; pin_screen.ini
  ui::Label Label53{&Picture21};
  // PIN pad: 0 "ENTER", 1-9 the digits; pin_screen.ini
  ui::ControlArray<SkinButton> nxButtons_H8{&Picture21, 10};
  // The attract picture from the attract folder (Dir2), over the now-playing screen
  ui::PictureBox Picture5{this};
  // 0 the jump-to-letter panel (jumptoletter.ini); 1 only laid out, nothing in it
  ui::ControlArray<ui::PictureBox> Picture12{this, 2};
  // The "Searching" box: 0 results screen, 1 decades screen; centred, no skin file
  ui::ControlArray<ui::PictureBox> Picture2{this, 1};
  // "Searching" box: its caption "Searching"
  ui::Label Label23{&Picture2[0]};
  // "Searching" box: how far the search or the chart load under way has come
  ui::ControlArray<ui::ProgressBar> ProgressBar1{&Picture2[0], 1};
  // Menu bar: "History" .. "Carousel", 7 "Random OFF"; menu.ini
  ui::ControlArray<SkinButton> nxButtons_H1{&Picture19[0], 8};
  // Genre bar: the genre buttons; genre_bar.ini
  ui::ControlArray<SkinButton> nxButtons_H34{&Picture19[1], 1};
  // Menu bar: the credits ("CREDITS: n" or "FREEPLAY", "Play NOW"); main.ini
  ui::ControlArray<ui::Label> Label11{this, 2};
  // The clock, "ShowTime And Date"; main.ini places it, font.ini colours it
  ui::Label Label25{this};
  // "PAUSED" while paused; main.ini (skins that end before it keep it unskinned)
  ui::Label Label52{this};
  // Playing track: 0 length, 1 time played, 2 artist, 3 title; 4 "Show Entry Digits"; main.ini
  ui::ControlArray<ui::Label> Label16{this, 5};

  // album browser (8)
  // Album screen: the library tabs "Audio" .. "SPIN on THIS"; nav.ini, tab.ini, spin.ini
  ui::ControlArray<SkinButton> nxButtons_H27{&Picture1[album_screen], 6};
  // Album screen: each cover slot's frame; the cover layout (.cov) places it
  ui::ControlArray<ui::PictureBox> Picture4{&Picture1[album_screen], 12};
  // Album screen: each slot's cover picture; the cover layout (.cov) places it
  ui::ControlArray<ui::Image> Image1{&Picture1[album_screen], 12};
  // Album screen: the picture over each slot (skin.ini's fifteenth); the .cov places it
  ui::ControlArray<ui::Image> Image18{&Picture1[album_screen], 12};
  // Album screen: each slot's album title; label.ini styles, the .cov places it
  ui::ControlArray<ui::Label> Label1{&Picture1[album_screen], 12};
  // Album screen: each slot's artist; label.ini styles, the .cov places it
  ui::ControlArray<ui::Label> Label2{&Picture1[album_screen], 12};
  // track list (9)
  // Track list: 0 album, 1 artist, 2 year; tracklist.ini
  ui::ControlArray<ui::Label> Label4{&Picture1[tracklist_screen], 3};
  // Track list: the album's cover; tracklist.ini
  ui::Image Image15{&Picture1[tracklist_screen]};
  // Track list: "Up", "Down" through the rows; tracklist.ini
  ui::ControlArray<SkinButton> nxButtons_H20{&Picture1[tracklist_screen], 2};
  // Track list: "Add To Queue" .. "Add To Carousel" for the row picked; tracklist.ini
  ui::ControlArray<SkinButton> nxButtons_H31{&Picture1[tracklist_screen], 7};
  // Track list: the four quick-jump covers of the artist's albums; tracklist.ini
  ui::ControlArray<ui::Image> Image3{&Picture1[tracklist_screen], 4};
  // Track list: "<<", ">>" through the quick-jump covers; tracklist.ini
  ui::ControlArray<SkinButton> nxButtons_H22{&Picture1[tracklist_screen], 2};
  // Track list: each row's title; tracklist.ini, skin.ini's row count, font.ini
  ui::ControlArray<ui::Label> Label63{&Picture1[tracklist_screen], 13};
  // Track list: each row's play time; tracklist.ini, skin.ini's row count, font.ini
  ui::ControlArray<ui::Label> Label54{&Picture1[tracklist_screen], 13};
  // search results (10)
  // Results screen: the tabs "Audio", "Video", "Karaoke"; tab.ini, search_tab.ini
  ui::ControlArray<SkinButton> nxButtons_H6{&Picture1[results_screen], 3};
  // Results screen: "New Search", "Add ALL To Queue", 2-4 hidden play buttons; search_res.ini
  ui::ControlArray<SkinButton> nxButtons_H44{&Picture1[results_screen], 2};
  // keyboard (2)
  // Keyboard screen: the albums the typed text matches so far; search.ini
  ui::ControlArray<ui::Label> Label28{&Picture1[keyboard_screen], 4};
  // queue (3)
  // Queue screen: "Up", "Down", "Remove", "Play It Now", "Back", "Burn CD", "Clear"; queue.ini
  ui::ControlArray<SkinButton> nxButtons_H52{&Picture1[queue_screen], 7};
  // Queue screen: scroll up, down; queue.ini
  ui::ControlArray<SkinButton> nxButtons_H43{&Picture1[queue_screen], 2};
  // Queue screen: the numbers of rows 1..4; queue.ini
  ui::ControlArray<ui::Label> Label13{&Picture1[queue_screen], 4};
  // Queue screen: each row's artist, opaque when selected; queue.ini, font.ini
  ui::ControlArray<ui::Label> Label44{&Picture1[queue_screen], 5};
  // Queue screen: 0-1 headings, 2 the count left; queue.ini, font.ini
  ui::ControlArray<ui::Label> Label45{&Picture1[queue_screen], 3};
  // Queue screen: each row's title; queue.ini, font.ini
  ui::ControlArray<ui::Label> Label46{&Picture1[queue_screen], 5};
  // Queue screen: each row's album; queue.ini, font.ini
  ui::ControlArray<ui::Label> Label47{&Picture1[queue_screen], 5};
  // Queue screen: each row's play time; queue.ini, font.ini
  ui::ControlArray<ui::Label> Label48{&Picture1[queue_screen], 5};
  // Queue screen: each row's cover; queue.ini
  ui::ControlArray<ui::Image> Image19{&Picture1[queue_screen], 5};
  // decades (5)
  // Decades screen: 0 the chart's month, 1 its year, each opening its picker; decades2.ini
  ui::ControlArray<ui::Label> Label8{&Picture1[decades_screen], 2};
  // Decades screen: 0 the month picker (decades_month.ini), 1 the year picker (decades_year.ini)
  ui::ControlArray<ui::PictureBox> Picture6{&Picture1[decades_screen], 2};
  // now playing (7)
  // Now-playing screen: the next song's cover in Picture18; now_playing.ini
  ui::Image Image17{&Picture1[now_playing_screen]};
  // Now-playing screen: 0 the next song's artist, 1 its title, in Picture18; now_playing.ini
  ui::ControlArray<ui::Label> Label20{&Picture1[now_playing_screen], 2};
  // Now-playing screen: "Full Screen" for the video; now_playing.ini
  SkinButton nxButtons_H24{&Picture1[now_playing_screen]};
  // Now-playing screen: "Thumbs Up", "Thumbs Down"; no skin file places them
  ui::ControlArray<SkinButton> nxButtons_H38{&Picture1[now_playing_screen], 2};
  // Now-playing screen: 0 artist, 1 title (now_playing.ini); 6 "Current Rating:" unskinned
  ui::ControlArray<ui::Label> Label24{&Picture1[now_playing_screen], 2};
  // Now-playing screen: the track's rating picture; no skin file places it
  ui::Image Image5{&Picture1[now_playing_screen]};
  // Now-playing screen: the strip of the artist facts; no skin file places it
  ui::PictureBox Picture11{&Picture1[now_playing_screen]};
  // Fact strip: the fact shown, hidden with its strip
  ui::Label Label6{&Picture11};
  // Now-playing screen: the playing track's cover; now_playing.ini
  ui::Image Image4{&Picture1[now_playing_screen]};
  // Now-playing screen: the box the video plays in; now_playing.ini
  ui::PictureBox Video{&Picture1[now_playing_screen]};
  // play options (13)
  // Play options: "Play It Now" .. "Download"; play_options.ini
  ui::ControlArray<SkinButton> nxButtons_H14{&Picture1[play_options_screen], 5};
  // Play options: the track's cover; play_options.ini
  ui::Image Image2{&Picture1[play_options_screen]};
  // Play options: artist, title, message, count; play_options.ini
  ui::ControlArray<ui::Label> Label39{&Picture1[play_options_screen], 4};
  // Play options: the prices now, next, add; play_options.ini
  ui::ControlArray<ui::Label> Label57{&Picture1[play_options_screen], 3};

  // ---- options screen (4) ----
  // Options screen: the eight pages, one a tab; options.ini places them
  ui::ControlArray<ui::PictureBox> Picture23{&Picture1[options_screen], 8};
  // Options screen: the page tabs "General Settings" .. "LED SIGN"; options.ini
  ui::ControlArray<SkinButton> nxButtons_H21{&Picture1[options_screen], 8};
  // Options screen: "Save Settings", "Power OFF"; options.ini
  ui::ControlArray<SkinButton> nxButtons_H23{&Picture1[options_screen], 2};
  // Options screen: the version line; options.ini
  ui::Label Label29{&Picture1[options_screen]};
  // What was said this run of kept files not taken as they stood: which
  // file, which lines, where their values came from, how to take one back.
  ui::ListBox kept_file_notices{&Picture1[options_screen]};

  // page 0, general
  // 0 "Shuffle Queue Each Play"; page 7: 1 "Mute LINE IN on Play", 2 "Enable MIC on Videos"
  ui::ControlArray<ui::CheckBox> Check8{&Picture23[0], 1};
  // "Allow duplicates in queue"
  ui::CheckBox Check10{&Picture23[0]};
  // 0 "Save Queue On Shutdown", 1 "Save Carousel On Shutdown"
  ui::ControlArray<ui::CheckBox> Check1{&Picture23[0], 2};
  // "Hide Mouse"
  ui::CheckBox Check12{&Picture23[0]};
  // "Prompt for pin"
  ui::CheckBox Check13{&Picture23[0]};
  // The PINs as typed, masked: 0 "Admin Pin", 1 "Delegate Pin"
  ui::ControlArray<ui::TextBox> Text13{&Picture23[0], 2};
  // "Full Screen Mode..."
  ui::CheckBox Check6{&Picture23[0]};
  // "Update Skins On Load"
  ui::CheckBox Check27{&Picture23[0]};
  // "Run Command On Shutdown:"
  ui::Label lblText11{&Picture23[0]};
  // The command started at a timed exit
  ui::TextBox Text11{&Picture23[0]};
  // 0 "Enable Double Click...", 1 "Auto Back On Selection..."
  ui::ControlArray<ui::CheckBox> Check15{&Picture23[0], 2};
  // What a double click does: "Play Now", "Play Next" or "Add To Queue"
  ui::ComboBox Combo14{&Picture23[0], ui::vbComboDropdownList};
  // "Time to wait before switching...."
  ui::Label lblText8{&Picture23[0]};
  // 0 the idle seconds before the now-playing screen (design "50000"); 1 only laid out
  ui::ControlArray<ui::TextBox> Text8{&Picture23[0], 2};
  // "Exit Program at:"
  ui::CheckBox Check32{&Picture23[0]};
  // The exit time, 00:00 to 23:30 by half hours
  ui::ComboBox Combo12{&Picture23[0], ui::vbComboDropdownList};
  // "Disable Keymapping"
  ui::CheckBox Check29{&Picture23[0]};
  // The database used at start-up ("Database to use on startup...")
  ui::ComboBox Combo17{&Picture23[0], ui::vbComboDropdownList};
  // "Power Down Options"
  ui::Frame Frame1{&Picture23[0]};
  // "Shutdown", "Reboot", "Log Off", "Power Down ATX", "Exit To Windows"
  ui::ControlArray<ui::OptionButton> Option1{&Frame1, 5};
  // "Option Screen Settings"
  ui::Frame Frame28{&Picture23[0]};
  // What a delegate may open: "Enable General Settings" .. "Require PIN To Shutdown"
  ui::ControlArray<ui::CheckBox> Check28{&Frame28, 10};

  // page 1, appearance
  // 0 the selected skin (page 1), 1 "Swap To Holiday Skin:" (page 7)
  ui::ControlArray<ui::ComboBox> Combo1{&Picture23[1], 1};
  // The skin's cover layouts (*.cov)
  ui::FileListBox File6{&Picture23[1]};
  // The cover picture's file name (design "Cover.jpg")
  ui::TextBox Text1{&Picture23[1]};
  // "Use folder name..."
  ui::CheckBox Check4{&Picture23[1]};
  // "Display 1st image found"
  ui::CheckBox Check5{&Picture23[1]};
  // "Show Album/Arist Names"
  ui::CheckBox Check2{&Picture23[1]};
  // "Use Animated Covers"
  ui::CheckBox Check14{&Picture23[1]};
  // The cover animation style
  ui::ComboBox Combo7{&Picture23[1], ui::vbComboDropdownList};
  // Animation amounts: 1 the covers' (page 1), 0 the attract show's (page 4)
  ui::ControlArray<SkinSlider> Slider2{&Picture23[1], 0};
  // "Use second monitor"
  ui::CheckBox Check20{&Picture23[1]};
  // "Second Monitor ID:", one entry a monitor
  ui::ComboBox Combo8{&Picture23[1], ui::vbComboDropdownList};
  // The monitor chooser the second-monitor window builds: one box per
  // monitor, member 0 of each array being the hidden template.
  ui::PictureBox Picture10{&Picture23[1]};
  ui::ControlArray<ui::PictureBox> Monitor{&Picture10};
  ui::ControlArray<ui::Label> mon_id{&Picture10};
  ui::ControlArray<ui::Label> lblNotEnabled{&Picture10};
  // 0 "Show New On Recent Albums", 1 "Hide QUICKJUMP Covers"
  ui::ControlArray<ui::CheckBox> Check18{&Picture23[1], 2};
  // What the screens show: "History" .. "Player Buttons"
  ui::ControlArray<ui::CheckBox> Check17{&Picture23[1], 13};
  // 0 "Use Filename If No Tag Found", 1 "Display Track Numbers", 2 "Show Track First Compilations"
  ui::ControlArray<ui::CheckBox> Check24{&Picture23[1], 3};

  // page 2, random play
  // "Enable Random Play"
  ui::CheckBox Check9{&Picture23[2]};
  // The random-play volume, -4000 to 0
  SkinSlider Slider1{&Picture23[2]};
  // "Use This Volume For Random"
  ui::CheckBox Check35{&Picture23[2]};
  // "Wait Time Between Tracks:"
  ui::Label lblText16{&Picture23[2]};
  // The seconds of silence before a random track
  ui::TextBox Text16{&Picture23[2]};
  // What random play picks: "Audio", "Video", "Karaoke", "Use Selected Genres"
  ui::ControlArray<ui::CheckBox> Check23{&Picture23[2], 4};
  // "Do Not Repeat song for:"
  ui::CheckBox Check33{&Picture23[2]};
  // The songs (" 1 Songs" .. " 11 Songs") before a random song may come again
  ui::ComboBox Combo13{&Picture23[2], ui::vbComboDropdownList};
  // The genres: 0 those not chosen, 1 those "Use Selected Genres" plays from
  ui::ControlArray<ui::ListBox> List4{&Picture23[2], 2};
  // "Enable Jingles"
  ui::CheckBox Check36{&Picture23[2]};
  // The songs between jingles ("Song Count:")
  ui::ComboBox Combo5{&Picture23[2], ui::vbComboDropdownList};
  // The jingle folder
  ui::TextBox Text15{&Picture23[2]};

  // page 3, buttons
  // Buttons shown: "Play It Now" .. "Download Track"
  ui::ControlArray<ui::CheckBox> Check26{&Picture23[3], 11};
  // Tabs and buttons shown: "Audio" .. "Show Album Digits"
  ui::ControlArray<ui::CheckBox> Check22{&Picture23[3], 10};
  // "Hide Add Carousel / Album on track select"
  ui::CheckBox Check31{&Picture23[3]};

  // page 4, attract mode
  // "Attract Mode Enabled"
  ui::CheckBox Check19{&Picture23[4]};
  // "Attract Delay (seconds):", "Attract Steps:"
  ui::ControlArray<ui::Label> lblText14{&Picture23[4], 2};
  // 0 the seconds between attract views while a track plays, 1 the steps of a transition
  ui::ControlArray<ui::TextBox> Text14{&Picture23[4], 2};
  // The attract transition's style
  ui::ComboBox Combo15{&Picture23[4], ui::vbComboDropdownList};
  // The order of the attract pictures
  ui::Frame Frame3{&Picture23[4]};
  // "Random Picture", "Alphabetical Order"
  ui::ControlArray<ui::OptionButton> Option3{&Frame3, 2};
  // The attract pictures' folder ("Attract Mode Path:")
  ui::DirListBox Dir2{&Picture23[4]};

  // page 5, key shortcuts
  // The key of each of the 35 key-map actions, by key code
  ui::ControlArray<ui::ComboBox> Combo9{&Picture23[5], 35};

  // page 6, coin
  // "Enable Credit mode"
  ui::CheckBox Check7{&Picture23[6]};
  // Credits for "Add To Queue (Normal)": Audio, Video, Karaoke
  ui::ControlArray<ui::ComboBox> Combo2{&Picture23[6], 3};
  // Credits for "Play Next": Audio, Video, Karaoke
  ui::ControlArray<ui::ComboBox> Combo3{&Picture23[6], 3};
  // Credits for "Play Now": Audio, Video, Karaoke
  ui::ControlArray<ui::ComboBox> Combo4{&Picture23[6], 3};
  // The price table's captions: rows 0 to 2 (request kinds), columns 3 to 5
  // (media kinds).
  ui::ControlArray<ui::Label> lblPrices{&Picture23[6], 6};

  // page 7, LED sign, side devices and the network
  // "Enable LED Sign"
  ui::CheckBox Check34{&Picture23[7]};
  // The sign type
  ui::ComboBox Combo10{&Picture23[7], ui::vbComboDropdownList};
  // The sign's serial port
  ui::ComboBox Combo11{&Picture23[7], ui::vbComboDropdownList};
  // The sign port's settings
  ui::TextBox Text10{&Picture23[7]};
  // "Use WINAMP visualizations for AUDIO"
  ui::CheckBox Check21{&Picture23[7]};
  // "Networked Settings"
  ui::Frame Frame2{&Picture23[7]};
  // The master's shared folder a terminal posts its requests to
  ui::TextBox Text17{&Frame2};
  // "Master", "Terminal"
  ui::ControlArray<ui::OptionButton> Option2{&Frame2, 2};

  // ---- timers ----
  // The key poll, every 10 ms
  ui::Timer Timer1{this};
  // The state tick, once a second
  ui::Timer StateTimer{this};

  // Each area of the window below keeps its controls, state and handlers in
  // its own section and its code in its own form1_<area>.cpp; set_up_<area>
  // runs at the end of the constructor to lay out and wire that area.

  // ==== area: prices, the play queue, play options, queue screen ====
  void set_up_requests();
  void add_queue4(const std::string& path);
  void remove_queue();
  void CLear_queue();
  void shuffle_queue();
  void save_queue();
  void load_queue();
  void export_queue_upl(const std::string& name);
  void load_costs();
  void save_costs();
  void show_play_options(const std::string& path);
  // Copies the track into "\DOWNLOAD", named by its own tag reader, never
  // over another copy; the track list reads M4P files as M4A.
  void download_track(const std::string& path, bool m4p_as_m4a = false);
  void Update_queue2();
  // The queue screen as its menu button and key open it: from the top, no
  // entry selected, the rows drawn at once.
  void open_queue_screen();
  void show_next();
  // The head of the queue taken (entry: its item data in List1): when it
  // was paid for and its file has gone, its price is given back with one
  // log line and true returned; when it was paid for and is there, it is
  // marked as starting. One loaded from queue.dat leaves that file too.
  bool drop_missing_entry(const std::string& path, long entry = 0);
  // At start-up, right after the kept credits are read and before any
  // credit can arrive: the paid requests of the last run, each change of
  // the credits that a stop cut short settled.
  void resume_paid_requests();
  enum class StartResult { played, not_found, unplayable };
  // A start is over: a paid one no longer owed once it played; one that
  // played nothing (its file gone or unplayable) is logged, a paid one
  // with its price given back.
  void settle_started(const std::string& path, StartResult result);
  // The one check of a track's file before it is charged, queued or
  // started: the path as the queue holds it, blanks around it trimmed.
  static bool track_file_there(const std::string& path);
  // Requests several tracks in turn through request_one, asking the ADULT
  // PIN at most once for all of them.
  void request_batch(const std::vector<std::string>& paths,
                     const std::function<void(const std::string&)>& request_one);
  // Credits the coin program handed over: the display, and the play
  // options screen when it is open.
  void credits_arrived();
  // The queue screen, when it is open, redrawn for the queue as it now is.
  void follow_queue_on_screen();
  ui::ListBox List1{this};  // queued media paths; entry 0 plays next
  ui::ListBox List2{this};  // the cover picture of each entry
  void nxButtons_H14_Click(int index);
  void Image2_Click();
  void Label39_Click(int index);
  void nxButtons_H52_Click(int index);
  void nxButtons_H43_Click(int index);
  void queue_row_Click(int row);  // Label44/46/47/48
  void Image19_Click(int index);
  void nxButtons_H8_Click(int index);  // the PIN pad, as far as requests need it
  // The price of a request kind for a media kind, from the price cells.
  int price_of(int kind, int media);
  std::string placeholder_cover();
 private:
  bool adult_pin_needed(const std::string& path);
  void ask_adult_pin(const std::string& path, std::function<void()> request);
  void show_insert_coins(int media);
  // The credit part of the play options: the prices and insert-coins text,
  // or the play buttons the options allow.
  void offer_play_buttons(const std::string& path);
  void leave_play_options();
  void follow_selected_entry();
  void select_entry(int e);
  // Writes st.paid_entries to "\paid_requests.dat".
  void keep_paid_requests();
  // Writes again the money files whose last write failed: the credits
  // first, then the paid requests.
  void keep_money_again();
  // After "Save Settings": one box naming each file that could not be
  // saved and why, the money files still waiting for room included.
  void tell_unsaved(const platform::UnsavedFiles& failed);
  long long credits_held() const;
  // The plays logged in "\User_history.dat", and whether one of the
  // entry's track was logged after its mark.
  long long plays_logged() const;
  bool played_since(const requests::PaidEntry& e) const;
  // Gives back the price of paid entry i and forgets it, with one log line
  // (the reason, then the credits and the path) when log is true; the
  // credits given back.
  int refund_paid(size_t i, const std::string& reason, bool log = true);
  // The lists and the queue screen's rows emptied, the paid entries kept.
  void empty_queue_lists();
  // queue.dat rewritten to hold only the entries loaded from it that are
  // still queued, so that a crash brings back none that has left.
  void keep_rest_of_saved_queue();
  void set_queue_button(int index, bool shown);
  // A skin named in the settings that could not be loaded, and the skin
  // kept in use instead.
  struct KeptSkinName { std::string read, in_use; };
  std::optional<KeptSkinName> kept_skin_name_;
  // The money files (credits_left.dat, paid_requests.dat) whose last write
  // failed: each is written again from what is held in memory at every
  // state tick and at exit until a write succeeds.
  platform::UnsavedFiles unsaved_money_;
  // From the settings load to the first album page of start-up: the page a
  // cover layout chosen meanwhile would draw is drawn there, once.
  bool first_page_due_ = false;
  std::function<void()> pin_carry_on_;
  // Set while a batch the PIN was given for goes on.
  bool adult_batch_allowed_ = false;
 public:
  // Now-playing screen: the next-song panel; now_playing.ini places and pictures it
  ui::PictureBox Picture18{&Picture1[now_playing_screen]};
  ui::Label lblNextSong{&Picture18};  // "Next Song:"

  // ==== end area: requests ====

  // ==== area: playback and now playing ====
  void set_up_playback();
  void Play_track3(const std::string& path);
  void clear_playing_info();
  // The video box and its full-size button leave with the video, the cover comes back.
  void leave_video_box();
  // The box and its button back where the FULLSCREEN click found them.
  void restore_video_box();
  // Whether the second-monitor window takes video: its option is on and the
  // monitor it names is there. A monitor the cabinet does not have leaves
  // video in the main window's box, as with the option off.
  bool second_monitor_in_use() const;
  // The same for a video about to show; says once in the log that a missing
  // monitor sends it to the main window.
  bool video_to_second_monitor();
  // The pause button and key: resumes when paused, pauses only while playing.
  // The player bar pauses only what plays; the mapped key pauses anyway,
  // holding back the next track.
  void toggle_pause(bool even_when_idle = false);
  void mute_mic_script(int style);
  void nxButtons_H2_Click(int index);
  void Slider3_Change();
  void nxButtons_H24_Click();
  void nxButtons_H38_Click(int index);
  void Image17_Click();
  void Label20_Click(int index);
  void Label24_Click(int index);
  void ucAniGIF1_Click(int index);
  void Label16_Click(int index);
  void Image4_Click();
  // The rating picture of track_rating in Image5.
  void show_rating();
  // The skin's "ImageNotFound.jpg" ("" when the skin folder is refused).
  std::string image_not_found() const;
  // The cover a track of this folder shows, by the cover options.
  std::string cover_for_folder(const std::string& folder) const;
  // Page 1: "Use Second Monitor For:"
  ui::Frame Frame5{&Picture23[1]};
  // 0 "Videos Only", 1 "All"; neither at start
  ui::ControlArray<ui::OptionButton> Option5{&Frame5, 2};
  // The outside visualisation program for audio, started with "linein://".
  std::string visualiser_path = "C:\\Program Files\\Winamp\\winamp.exe";
  std::function<bool(const std::string& program, const std::string& argument)> start_visualiser;
  // Switches a mixer source's mute control (device 0); tests record it.
  std::function<bool(int component_type, bool muted)> set_source_muted;
  // Play_track3's work for one track, once no other start is under way.
  StartResult play_one_track(const std::string& path);
  // Closes the open file while the video box it draws into still exists
  // (the window's controls go before the player's media wrapper).
  struct MediaRelease {
    Player& player;
    ~MediaRelease();
  } media_release_{p};
  // ==== end area: playback ====

  // ==== area: state timer, random play, song facts ====
  void set_up_state_timer();
  void StateTimer_Timer();
  void Random_Play();
  void load_random_lists();
  void save_random_lists();
  void load_facts();
  // Puts up the first fact of the playing track (the tag boxes' artist and
  // title) and starts its cycle; playback calls it as a track starts.
  void show_artist_fact();
  void end_song_facts();  // both fact panels hidden, the cycle stopped
  // Fills Form5's three track lists from the track databases.
  void load_database();
  // "LED Sign Path:", "Jingles Path:", "Random Play Database:" of the
  // calendar page, filled from the day's calendar file.
  // Calendar page: "LED Sign Path:", "Jingles Path:", "Random Play Database:"
  ui::ControlArray<ui::TextBox> Text18{&Picture23[7], 3};
  // Where a jingle is requested (as a play-now random pick); empty asks
  // the queue, add_queue4.
  std::function<void(const std::string& path)> jingle_request;
  // The steps of one tick, in the order the tick runs them.
  void apply_calendar();
  void step_second_screen_message();
  void step_artist_facts();
  void step_idle_and_attract();
  void show_clock();
  bool step_timed_exit();  // true when the player is ending
  void step_end_of_track();
  void step_what_plays_next();
  void send_now_playing_to_sign();
  void play_jingle();
  // One random pick for the chosen mode; "" when nothing can be played.
  std::string draw_genre_pick();
  std::string draw_type_pick();
  // True while a tick runs: the routines it calls may yield, and one may
  // start the timer again before the tick is over.
  bool in_state_tick = false;
  // ==== end area: state timer ====

  // ==== area: poll timer and key map ====
  void set_up_keys();
  void Timer1_Timer();
  void load_keymap();
  void save_keymap();
  // Page 5: the key-map actions' captions
  ui::ControlArray<ui::Label> Label5{&Picture23[5], 35};
  // The key code of a key-map action now (-1 for none).
  int mapped_key(int action) const;
  // True once per press: the key is down and was seen up since it last acted.
  // A key typed into a text box is taken as held and acts as no shortcut.
  bool key_pressed(int code);
  bool typing_into_box_ = false;
  void take_terminal_request();
  void poll_keys();
  void poll_tracklist_keys();
  void poll_album_keys();
  // False once the player is ending.
  bool poll_screen_keys();
  void step_album_page(int direction);
  void show_options_or_pin();
  // Refused request files that could not be moved aside: not read again.
  std::vector<std::string> requests_left_alone;
  // Where the keys and the request intake hand a request (the flags set);
  // empty: add_queue4. Tests record here.
  std::function<void(const std::string& path)> keys_queue;
  // ==== end area: keys ====

  // ==== area: album page, library tabs, track list, quick-jump covers ====
  void set_up_browsing();
  void read_albums3();
  void spin_on_this();
  void track_List2(const std::string& folder);
  void quick_jump(const std::string& artist);
  void nxButtons_H27_Click(int index);
  // The cover, title, artist and badge of a slot all open its album.
  void album_slot_Click(int index);
  void Label54_Click(int index);
  void Label63_Click(int index);
  void Label63_DblClick(int index);
  void nxButtons_H20_Click(int index);
  void nxButtons_H31_Click(int index);
  void nxButtons_H22_Click(int index);
  void Image3_Click(int index);
  // The picture a cover slot shows for an album folder (the not-found
  // picture when there is none); empty when even that is missing.
  std::string cover_picture_for(const std::string& folder);
  // The file of a track-list row; empty for a row past the album's end.
  std::string track_row_path(int row) const;
  // Where the track list hands its requests and play-options choices; the
  // main window's own routines unless a test listens in between.
  std::function<void(const std::string&)> request_track;
  std::function<void(const std::string&)> open_play_options;
  // The shown indexes' artists, kept between quick-jump fills.
  browsing::ArtistKeys quick_jump_keys;
  // ==== end area: browsing ====

  // ==== area: album paging, letter slider, artist view, genres ====
  void set_up_paging();
  // No skin file dresses the artist view or our own button that opens it:
  // after a skin load the view takes the album screen's place and picture,
  // its buttons and the opener the third album tab's look, and the opener
  // stands one gap to that tab's right, where the skin leaves it room.
  void dress_artist_view();
  // Rows and buttons for a view sx by sy times its designed size.
  void lay_out_artists(float sx, float sy);
  void set_up_artists();
  void set_up_genres();
  void nxButtons_H5_Click(int index);
  void nxButtons_H5_MouseDown(int index, int button, int shift, float x, float y);
  void nxButtons_H5_MouseMove(int index, int button, int shift, float x, float y);
  void nxButtons_H5_MouseUp(int index, int button, int shift, float x, float y);
  void Picture9_MouseDown(int index, int button, int shift, float x, float y);
  void Picture9_MouseUp(int index, int button, int shift, float x, float y);
  void nxButtons_H11_Click(int index);
  void nxButtons_H12_Click(int index);
  void nxButtons_H36_Click(int index);
  // The page holding the shown tab's first album whose artist begins with c.
  void letter_jump(char c);
  void jump_to_start();
  // The skin's navigation style: 0 the "Jump To Letter" button, 1 the
  // vertical slider, 2 the horizontal slider, 3 the letter bar.
  void apply_navigation_style(int style);
  void read_artists();
  void nxButtons_H15_Click(int index);
  void artist_cover_Click(int row, int index);  // Image9/10/11/12/14
  void show_genres();
  void genre_scroll_show();
  void Label12_Click(int index);
  void nxButtons_H25_Click(int index);
  void nxButtons_H34_Click(int index);
  // album screen: "Back", "Jump To Letter", "Forward"; the thumbs 3 and 4
  // sit in the vertical and horizontal tracks Picture9(0) and Picture9(1)
  // Album screen: 0 the vertical, 1 the horizontal slider track; nav.ini
  ui::ControlArray<ui::PictureBox> Picture9{&Picture1[album_screen], 2};
  // Album screen: "Back", "Jump To Letter", "Forward", 3-4 the sliders' thumbs; nav.ini
  ui::ControlArray<SkinButton> nxButtons_H5{&Picture1[album_screen], 3};
  // Album screen: the letter bar; jumptoletter2.ini
  ui::ControlArray<SkinButton> nxButtons_H36{&Picture1[album_screen], 27};
  SkinButton ArtistView{&Picture1[album_screen]};                             // opens the artist view
  // jump-to-letter panel Picture12(0)
  // Jump-to-letter panel: the letters A-Z; jumptoletter.ini
  ui::ControlArray<SkinButton> nxButtons_H11{&Picture12[0], 26};
  // Jump-to-letter panel: "Jump To Start", "Done"; jumptoletter.ini
  ui::ControlArray<SkinButton> nxButtons_H12{&Picture12[0], 2};
  // artist view (15)
  // Artist view: each row's artist; no skin file, the album screen's look
  ui::ControlArray<ui::Label> Label58{&Picture1[artist_screen], 5};
  // Artist view: the covers of row 0; no skin file
  ui::ControlArray<ui::Image> Image9{&Picture1[artist_screen], 5};
  // Artist view: the covers of row 1; no skin file
  ui::ControlArray<ui::Image> Image10{&Picture1[artist_screen], 5};
  // Artist view: the covers of row 2; no skin file
  ui::ControlArray<ui::Image> Image11{&Picture1[artist_screen], 5};
  // Artist view: the covers of row 3; no skin file
  ui::ControlArray<ui::Image> Image12{&Picture1[artist_screen], 5};
  // Artist view: the covers of row 4; no skin file
  ui::ControlArray<ui::Image> Image14{&Picture1[artist_screen], 5};
  // Artist view: "UP", "DOWN", dressed as the third album tab; no skin file
  ui::ControlArray<SkinButton> nxButtons_H15{&Picture1[artist_screen], 2};
  SkinButton ArtistBack{&Picture1[artist_screen]};
  // Artist view: five buttons with no action; genre.ini dresses the first three
  ui::ControlArray<SkinButton> nxButtons_H13{&Picture1[artist_screen], 5};
  // genres screen (11); the genre bar's buttons are nxButtons_H34
  // Genres screen: the genres of the page; genre.ini
  ui::ControlArray<ui::Label> Label12{&Picture1[genres_screen], 28};
  // Genres screen: 0 ">" next page, 1 "<" previous page; genre.ini
  ui::ControlArray<SkinButton> nxButtons_H25{&Picture1[genres_screen], 2};
  // ==== end area: paging ====

  // ==== area: screen navigation ====
  void set_up_navigation();
  void nxButtons_H1_Click(int index);
  void nxButtons_H18_Click(int index);
  void Picture1_Click(int index);
  void Picture1_Resize(int index);
  void Picture5_Click();
  void Image13_Click();
  void nxButtons_H33_Click();
  void List3_Click();
  void Image23_Click(int index);
  void Carousel_show();
  // The "BACK" button of each screen that has one (no member 5); each screen's .ini
  ui::ControlArray<SkinButton> nxButtons_H18{&Picture1[history_screen], 1};
  // Top 20 (1)
  // Top 20: "Add To Queue", "Play NEXT", "Play NOW"; top20.ini
  ui::ControlArray<SkinButton> nxButtons_H28{&Picture1[top20_screen], 3};
  // carousel (6)
  // Carousel: "Remove Album"; no skin file, drawn plain
  SkinButton nxButtons_H33{&Picture1[carousel_screen]};
  // Carousel: the panel of its list
  ui::PictureBox Picture3{&Picture1[carousel_screen]};
  // Carousel: the albums it holds
  ui::ListBox List3{&Picture3};
  // Carousel: the eight covers; no skin file
  ui::ControlArray<ui::Image> Image23{&Picture1[carousel_screen], 8};
  // Carousel: the eight captions; no skin file, drawn plain
  ui::ControlArray<ui::Label> Label56{&Picture1[carousel_screen], 8};
  // After a skin: the rating buttons, rating and fact strip, which no skin
  // file places, fitted into the now-playing screen clear of what it places.
  void place_now_playing_controls();  // where they stand unskinned
  void fit_fact_to_strip();
  void fit_now_playing_screen();
  // Fact strip: the marker at the fact's left
  ui::PictureBox Picture13{&Picture11};
  // ==== end area: navigation ====

  // ==== area: history, Top 20, historic charts, decades ====
  void set_up_charts();
  // After a skin: the chart rows' two buttons beside their rows and the
  // month and year pickers with their buttons inside the screen.
  void fit_decades_screen();
  // After a skin: the carousel's slots and buttons scaled into its screen.
  void place_carousel(float scale);
  void fit_carousel_screen();
  // history (0)
  void history_show2();
  void history_play(long record);
  void history_row_Click(int row);  // Picture15, Label3/33/34/35/36/37
  void Image6_Click(int row);
  void nxButtons_H17_Click(int index);
  // History: each row's frame; history.ini
  ui::ControlArray<ui::PictureBox> Picture15{&Picture1[history_screen], 0};
  // History: each row's cover; fitted to the row's frame
  ui::ControlArray<ui::Image> Image6{&Picture1[history_screen], 0};
  // History: each row's artist; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label33{&Picture1[history_screen], 0};
  // History: each row's title; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label34{&Picture1[history_screen], 0};
  // History: each row's album; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label37{&Picture1[history_screen], 0};
  // History: each row's play time; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label3{&Picture1[history_screen], 0};
  // History: each row's play date; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label35{&Picture1[history_screen], 0};
  // History: each row's play count; history.ini colours it with its frame
  ui::ControlArray<ui::Label> Label36{&Picture1[history_screen], 0};
  // History: the entry numbers; history.ini, font.ini
  ui::ControlArray<ui::Label> Label22{&Picture1[history_screen], 9};
  // History: "Scroll Down", "Scroll Up", "Page Down", "Page Up"; history.ini
  ui::ControlArray<SkinButton> nxButtons_H17{&Picture1[history_screen], 4};
  // History: the total line; history.ini, font.ini
  ui::Label Label38{&Picture1[history_screen]};
  // Top 20 (1)
  void Top20_show3();
  void top20_row_Click(int row);  // Label40/41/42
  void Image7_Click(int row);
  void nxButtons_H7_Click(int index);
  void nxButtons_H28_Click(int index);
  // Top 20: each row's cover; top20.ini
  ui::ControlArray<ui::Image> Image7{&Picture1[top20_screen], 10};
  // Top 20: each row's rank; top20.ini, font.ini
  ui::ControlArray<ui::Label> Label43{&Picture1[top20_screen], 10};
  // Top 20: each row's artist; top20.ini
  ui::ControlArray<ui::Label> Label40{&Picture1[top20_screen], 10};
  // Top 20: each row's title; top20.ini
  ui::ControlArray<ui::Label> Label41{&Picture1[top20_screen], 10};
  // Top 20: each row's count, "Played 01 Time(s)"; top20.ini
  ui::ControlArray<ui::Label> Label42{&Picture1[top20_screen], 10};
  // Top 20: "Next 10", "Previous 10"; top20.ini
  ui::ControlArray<SkinButton> nxButtons_H7{&Picture1[top20_screen], 2};
  // decades (5): the month's chart and the two pickers
  void load_history_chart2(const std::string& chart_path);
  // The start-up form: it never shows or hides the screen itself.
  void load_history_chart(const std::string& chart_path);
  void Label8_Click(int index);
  void nxButtons_H29_Click(int index);
  void nxButtons_H42_Click(int index);
  void nxButtons_H9_Click(int index);
  void nxButtons_H30_Click(int index);
  void nxButtons_H39_Click(int index);
  void Image16_Click(int index);
  // The full path of the chart of chart_month and chart_year.
  std::string chart_path_now() const;
  // Each showing of the screen: the chart is matched again when it was
  // matched against another tab's library than the one shown now.
  void match_chart_to_shown_tab();
  // Decades chart: each row's "( 1) artist"; decades2.ini
  ui::ControlArray<ui::Label> Label9{&Picture1[decades_screen], 10};
  // Decades chart: each row's title; decades2.ini
  ui::ControlArray<ui::Label> Label30{&Picture1[decades_screen], 10};
  // Decades chart: each row's chart picture; decades2.ini
  ui::ControlArray<AniGifBox> ucAniGIF2{&Picture1[decades_screen], 10};
  // Decades chart: each row's cover; decades2.ini
  ui::ControlArray<ui::Image> Image16{&Picture1[decades_screen], 10};
  // Decades chart: each row's "Play NOW"; placed beside its row
  ui::ControlArray<SkinButton> nxButtons_H30{&Picture1[decades_screen], 10};
  // Decades chart: each row's "Add Queue"; placed beside its row
  ui::ControlArray<SkinButton> nxButtons_H39{&Picture1[decades_screen], 10};
  // Decades screen: "Previous", "Next" of the month, then of the year; decades2.ini
  ui::ControlArray<SkinButton> nxButtons_H9{&Picture1[decades_screen], 4};
  // Month picker: the twelve months; decades_month.ini
  ui::ControlArray<SkinButton> nxButtons_H29{&Picture6[0], 12};
  // Year picker: the 57 years; decades_year.ini
  ui::ControlArray<SkinButton> nxButtons_H42{&Picture6[1], 57};
  // Year picker: the decades "50's" .. "00's"; decades_year.ini, font.ini
  ui::ControlArray<ui::Label> Label18{&Picture6[1], 6};
  ui::ControlArray<ui::Label> lblChartSearching{&Picture1[decades_screen], 0};  // on Picture2(1)
 private:
  enum class ChartLoad { on_screen, at_start_up };
  void load_chart(const std::string& chart_path, ChartLoad how);
  void lay_out_chart_row(int row);
  void history_open_album(long record);
 public:
  // ==== end area: charts ====

  // ==== area: search keyboard, live album matches, song search ====
  void set_up_search();
  void nxButtons_H35_Click(int index);
  void nxButtons_H50_Click(int index);
  void Label31_Change();
  void Label28_Click(int index);
  void nxButtons_H41_Click(int index);
  void search(int mode);
  void search_show();
  void search_clear();
  void result_row_Click(int index);  // Label21/26/49
  void Image20_Click(int index);
  void nxButtons_H26_Click(int index);
  void nxButtons_H6_Click(int index);
  void nxButtons_H44_Click(int index);
  void nxButtons_H4_Click(int index);
  // search type chooser (12)
  // Search type chooser: "TRACK", "ARTIST", "ALBUM"; search_choice.ini
  ui::ControlArray<SkinButton> nxButtons_H35{&Picture1[search_type_screen], 3};
  // keyboard (2): the keys, the typed text, "Search" and "Clear Seach"
  // Keyboard screen: the 38 keys; search.ini
  ui::ControlArray<SkinButton> nxButtons_H50{&Picture1[keyboard_screen], 38};
  // Keyboard screen: the text typed; search.ini, back.ini
  ui::Label Label31{&Picture1[keyboard_screen]};
  // Keyboard screen: "Search", "Clear Seach"; search.ini
  ui::ControlArray<SkinButton> nxButtons_H41{&Picture1[keyboard_screen], 2};
  // results (10): artist, title, number, fourth label and cover of each row
  // Results screen: each row's artist; search_res.ini
  ui::ControlArray<ui::Label> Label21{&Picture1[results_screen], 7};
  // Results screen: each row's title; search_res.ini
  ui::ControlArray<ui::Label> Label26{&Picture1[results_screen], 7};
  // Results screen: each row's number; search_res.ini
  ui::ControlArray<ui::Label> Label51{&Picture1[results_screen], 7};
  // Results screen: each row's fourth line, hidden unskinned; search_res.ini
  ui::ControlArray<ui::Label> Label49{&Picture1[results_screen], 7};
  // Results screen: each row's cover; search_res.ini
  ui::ControlArray<ui::Image> Image20{&Picture1[results_screen], 7};
  // Results screen: the count of results; search_res.ini
  ui::Label Label50{&Picture1[results_screen]};
  // Results screen: "UP", "DOWN" through the rows; search_res.ini
  ui::ControlArray<SkinButton> nxButtons_H26{&Picture1[results_screen], 2};
  // ==== end area: search ====

  // ==== area: skin loader, cover layout, main layout ====
  void set_up_skin();
  void load_skin();
  void load_cover_layout(const std::string& skin_relative_path);
  // What the apply-skin button and the daily skin swap run: load_skin, then
  // the skin's first cover layout, the audio tab from its first album and
  // the album page drawn again.
  void apply_skin_and_first_layout();
  // The folder of current_skin under the skins folder; nullopt when the
  // name is refused (not one plain folder name).
  std::optional<std::filesystem::path> current_skin_folder() const;
  // The two readers of the window's own layout (main.ini, resolution.ini).
  void load_main_ini();
  void load_resolution_ini();
  // The readers of the bars', the shared styles' and the screens' skins.
  void load_menu_ini();
  void load_player_ini();
  void load_nav_ini();
  void load_tab_ini();
  void load_font_ini();
  void load_back_ini();
  void load_search_ini();
  void load_now_playing_ini();
  void load_tracklist_ini();
  void load_label_ini();
  void load_options_ini();
  void load_pin_screen_ini();
  void load_play_options_ini();
  void load_spin_ini();
  void load_search_choice_ini();
  void load_search_res_ini();
  void load_search_tab_ini();
  void load_jumptoletter_ini();
  void load_jumptoletter2_ini();
  void load_top20_ini();
  void load_history_ini();
  void load_decades2_ini();
  void load_decades_year_ini();
  void load_decades_month_ini();
  void load_queue_ini();
  void load_genre_ini();
  void load_genre_bar_ini();
  // Runs one of those readers over its file of the current skin and logs
  // the picture names it refused; false when the file is not there.
  bool read_screen_skin(const char* file, const std::function<bool(skin_readers::Reading&)>& read);
  // The logo animation on the window (0); the now-playing one (1) is added
  // on its screen by the now-playing reader.
  // 0 the logo (skin.ini, main.ini); 1 the now-playing one (images\now playing.gif)
  ui::ControlArray<AniGifBox> ucAniGIF1{this, 1};
  // Player bar: the playing track's cover; main.ini
  ui::Image Image13{this};
  // Album screen: each slot's reflection of its cover under it, hidden at start
  ui::ControlArray<ReflectionImage> reflection1{&Picture1[album_screen], 12};
  // Album screen: the page, "Current Page : 1"; nav.ini
  ui::Label Label14{&Picture1[album_screen]};
  // Second results screen: one list button a list file; no skin file
  ui::ControlArray<SkinButton> nxButtons_H4{&Picture1[result_list_screen], 4};
  // Places the second-monitor window again after the display may have
  // changed; empty until the second-monitor window offers it.
  std::function<void()> form3_set_display;
  // ==== end area: skin ====

  // ==== area: options screen, PIN pad, calendar days, skin list, side devices ====
  void set_up_options();
  // The three steps every opener of the PIN pad takes.
  void open_pin_pad();
  // Hides the pad and forgets what was typed on it; any screen shown while
  // it is open does so.
  void close_pin_pad();
  std::unique_ptr<QObject> pin_pad_watch_;
  void pin_admin_access();
  void pin_delegate_access();
  void update_skinlist();
  void Combo1_Click(int index);
  void nxButtons_H3_Click(int index);   // 0 "Update Skin List", 1 "Load Skin"
  // False (logged, and told when `tell`) for a skin laid out for more than
  // the screen shows where the display cannot take its size.
  bool skin_fits_screen(const std::string& name, bool tell);
  // Null when the screen takes the skin, else the log line that refuses it.
  std::optional<std::string> skin_refusal(const std::string& name);
  QSize screen_size() const;
  // Start-up: a stored skin that names no skin, or that the screen cannot
  // take, gives way to the shipped skin of the largest size it holds; true
  // when it did. The chooser then shows the preview and resolution of the
  // skin started on.
  bool start_on_a_skin_the_screen_holds();
  // A skin folder of that name is under the skins folder.
  bool names_a_skin(const std::string& name) const;
  // The chooser's preview and "Resolution" line for that skin.
  void show_skin_choice(const std::string& name);
  void nxButtons_H16_Click(int index);  // the random-play genre lists
  void Calendar1_Click();
  void Command1_Click();                // "Save Date Info"
  void Drive1_Change();
  void Monitor_MouseUp(int index, int button, int shift, float x, float y);
  void load_sign_config();
  void save_sign_config();
  void send_sign_message(const std::string& text1, const std::string& text2);
  void nxButtons_H32_Click();           // "Commit Changes"
  // Shrinks each options page's controls, fonts with them, to the page the
  // skin gives, from their unskinned places each time.
  void fit_options_pages();
  struct DesignPlace {
    float left, top, width, height, font_size;
  };
  std::vector<std::pair<ui::Control*, DesignPlace>> options_design_;
  // Page 4: the calendar's frames; 11 "Calendar Settings For:"
  ui::ControlArray<ui::Frame> Frame4{&Picture23[4], 0};
  // Page 4: the day whose calendar settings are shown
  ui::Calendar Calendar1{&Picture23[4]};
  // Page 4: the drive of the calendar's folders
  ui::DriveListBox Drive1{&Picture23[4]};
  // Page 4: "Save Date Info"
  ui::CommandButton Command1{&Picture23[4]};
  ui::ControlArray<ui::Label> lblCalendar{&Picture23[4], 4};
  // Page 1: 0 "Update Skin List", 1 "Load Skin"
  ui::ControlArray<SkinButton> nxButtons_H3{&Picture23[1], 2};
  // Page 1: the chosen skin's preview
  ui::Image Image8{&Picture23[1]};
  // Page 1: 4 "Resolution:" of the skin chosen
  ui::ControlArray<ui::Label> Label19{&Picture23[1], 0};
  // Page 2: the arrows between the genre lists and "Reset GENRE Lists"
  ui::ControlArray<SkinButton> nxButtons_H16{&Picture23[2], 5};
  // Page 7: "Commit Changes"
  SkinButton nxButtons_H32{&Picture23[7]};
  // The bar the monitor chooser moves into the picked monitor's picture.
  ui::PictureBox picbar{&Picture10};
  // The LED sign's serial port, open only for the length of one message.
  SignPort MSComm1;
  // ==== end area: options ====

 private:
  void lay_out();
  void wire_events();
  // One settings file into the controls; false when it does not fit the layout.
  enum class LoadOutcome { Loaded, Missing, LayoutError };
  LoadOutcome load_settings_text(const std::string& bytes, bool is_defaults);
  void apply_settings(const SettingsFile& s, bool is_defaults);
  void reject(int line);
  void end_program();
};

}  // namespace player
