#pragma once
// The player's main window: the sixteen screens of the screen map, the bars
// and panels around them, and the option controls of the options screen,
// which are the player's settings store.
#include <string>

#include "platform/ui/common_controls.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "player/player_services.h"
#include "player/play_history.h"
#include "player/player_state.h"
#include "player/settings_file.h"
#include "player/side_windows.h"
#include "player/standins/neighbour_hooks.h"
#include "player/standins/skin_controls.h"
#include "player/media_wrapper/active_movie_control.h"
#include "player/tag_readers.h"

namespace player {

namespace ui = platform::ui;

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
  Form3 form3;
  Form4 form4{state};
  Form5 form5;
  PlayHistory history{form2};
  // The one media wrapper of the player; tests put a fake in its place.
  std::unique_ptr<ActiveMovieControl> media = std::make_unique<ActiveMovieControl>();
  TagReaders tag_readers{form2};
  std::unique_ptr<Form1> form1;

 private:
  void fill_hooks();
};

class Form1 : public ui::Form {
 public:
  explicit Form1(Player& player);

  // ---- start-up, shutdown and the shared routines ----
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void power_down();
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

  Player& p;
  PlayerState& st;

  // ---- screens, bars and panels ----
  ui::ControlArray<ui::PictureBox> Picture1{this, 16};
  ui::ControlArray<ui::PictureBox> Picture19{this, 2};   // 0 menu bar, 1 genre bar
  ui::PictureBox Picture8{this};                         // player-button bar
  SkinSlider Slider3{&Picture8};
  ui::ControlArray<SkinButton> nxButtons_H2{&Picture8, 5};
  ui::PictureBox Picture21{this};                        // PIN pad
  ui::Label Label53{&Picture21};
  ui::ControlArray<SkinButton> nxButtons_H8{&Picture21, 10};
  ui::PictureBox Picture5{this};                         // attract picture
  ui::ControlArray<ui::PictureBox> Picture12{this, 2};   // alphabet bars
  ui::ControlArray<ui::PictureBox> Picture2{this, 1};    // "Searching" panel
  ui::Label Label23{&Picture2[0]};
  ui::ControlArray<ui::ProgressBar> ProgressBar1{&Picture2[0], 1};
  ui::ControlArray<SkinButton> nxButtons_H1{&Picture19[0], 8};   // menu buttons
  ui::ControlArray<SkinButton> nxButtons_H34{&Picture19[1], 1};  // genre buttons
  ui::ControlArray<ui::Label> Label11{this, 2};          // credit display
  ui::Label Label25{this};                               // clock
  ui::Label Label52{this};                               // "PAUSED"
  ui::ControlArray<ui::Label> Label16{this, 5};          // keypad entry digits

  // album browser (8)
  ui::ControlArray<SkinButton> nxButtons_H27{&Picture1[album_screen], 6};
  ui::ControlArray<ui::PictureBox> Picture4{&Picture1[album_screen], 12};
  ui::ControlArray<ui::Image> Image1{&Picture1[album_screen], 12};
  ui::ControlArray<ui::Image> Image18{&Picture1[album_screen], 12};
  ui::ControlArray<ui::Label> Label1{&Picture1[album_screen], 12};
  ui::ControlArray<ui::Label> Label2{&Picture1[album_screen], 12};
  // track list (9)
  ui::ControlArray<SkinButton> nxButtons_H31{&Picture1[tracklist_screen], 7};
  ui::ControlArray<ui::Image> Image3{&Picture1[tracklist_screen], 4};
  ui::ControlArray<SkinButton> nxButtons_H22{&Picture1[tracklist_screen], 2};
  ui::ControlArray<ui::Label> Label63{&Picture1[tracklist_screen], 13};
  ui::ControlArray<ui::Label> Label54{&Picture1[tracklist_screen], 13};
  // search results (10)
  ui::ControlArray<SkinButton> nxButtons_H6{&Picture1[results_screen], 3};
  ui::ControlArray<SkinButton> nxButtons_H44{&Picture1[results_screen], 2};
  // keyboard (2)
  ui::ControlArray<ui::Label> Label28{&Picture1[keyboard_screen], 4};
  // queue (3)
  ui::ControlArray<SkinButton> nxButtons_H52{&Picture1[queue_screen], 7};
  // decades (5)
  ui::ControlArray<ui::Label> Label8{&Picture1[decades_screen], 2};
  ui::ControlArray<SkinButton> nxButtons_H42{&Picture1[decades_screen], 57};
  ui::ControlArray<ui::PictureBox> Picture6{&Picture1[decades_screen], 2};
  // now playing (7)
  ui::Image Image17{&Picture1[now_playing_screen]};
  ui::ControlArray<ui::Label> Label20{&Picture1[now_playing_screen], 2};
  SkinButton nxButtons_H24{&Picture1[now_playing_screen]};
  ui::ControlArray<SkinButton> nxButtons_H38{&Picture1[now_playing_screen], 2};
  ui::ControlArray<ui::Label> Label24{&Picture1[now_playing_screen], 0};
  ui::Image Image5{&Picture1[now_playing_screen]};
  ui::Label Label6{&Picture1[now_playing_screen]};
  ui::PictureBox Picture11{&Picture1[now_playing_screen]};
  // play options (13)
  ui::ControlArray<SkinButton> nxButtons_H14{&Picture1[play_options_screen], 5};

  // ---- options screen (4) ----
  ui::ControlArray<ui::PictureBox> Picture23{&Picture1[options_screen], 8};
  ui::ControlArray<SkinButton> nxButtons_H21{&Picture1[options_screen], 8};
  ui::ControlArray<SkinButton> nxButtons_H23{&Picture1[options_screen], 2};
  ui::Label Label29{&Picture1[options_screen]};

  // page 0, general
  ui::ControlArray<ui::CheckBox> Check8{&Picture23[0], 1};
  ui::CheckBox Check10{&Picture23[0]};
  ui::ControlArray<ui::CheckBox> Check1{&Picture23[0], 2};
  ui::CheckBox Check12{&Picture23[0]};
  ui::CheckBox Check13{&Picture23[0]};
  ui::ControlArray<ui::TextBox> Text13{&Picture23[0], 2};
  ui::CheckBox Check6{&Picture23[0]};
  ui::CheckBox Check27{&Picture23[0]};
  ui::Label lblText11{&Picture23[0]};
  ui::TextBox Text11{&Picture23[0]};
  ui::ControlArray<ui::CheckBox> Check15{&Picture23[0], 2};
  ui::ComboBox Combo14{&Picture23[0], ui::vbComboDropdownList};
  ui::ControlArray<ui::TextBox> Text8{&Picture23[0], 2};
  ui::CheckBox Check32{&Picture23[0]};
  ui::ComboBox Combo12{&Picture23[0], ui::vbComboDropdownList};
  ui::CheckBox Check29{&Picture23[0]};
  ui::ComboBox Combo17{&Picture23[0], ui::vbComboDropdownList};
  ui::Frame Frame1{&Picture23[0]};  // "Power Down Options"
  ui::ControlArray<ui::OptionButton> Option1{&Frame1, 5};
  ui::Frame Frame28{&Picture23[0]};  // "Option Screen Settings"
  ui::ControlArray<ui::CheckBox> Check28{&Frame28, 10};

  // page 1, appearance
  ui::ControlArray<ui::ComboBox> Combo1{&Picture23[1], 1};  // 0 skin, 1 holiday skin (page 7)
  ui::FileListBox File6{&Picture23[1]};
  ui::TextBox Text1{&Picture23[1]};
  ui::CheckBox Check4{&Picture23[1]};
  ui::CheckBox Check5{&Picture23[1]};
  ui::CheckBox Check2{&Picture23[1]};
  ui::CheckBox Check14{&Picture23[1]};
  ui::ComboBox Combo7{&Picture23[1], ui::vbComboDropdownList};
  ui::ControlArray<SkinSlider> Slider2{&Picture23[1], 0};  // 1 here, 0 on page 4
  ui::CheckBox Check20{&Picture23[1]};
  ui::ComboBox Combo8{&Picture23[1], ui::vbComboDropdownList};
  ui::ControlArray<ui::CheckBox> Check18{&Picture23[1], 2};
  ui::ControlArray<ui::CheckBox> Check17{&Picture23[1], 13};
  ui::ControlArray<ui::CheckBox> Check24{&Picture23[1], 3};

  // page 2, random play
  ui::CheckBox Check9{&Picture23[2]};
  SkinSlider Slider1{&Picture23[2]};
  ui::CheckBox Check35{&Picture23[2]};
  ui::Label lblText16{&Picture23[2]};
  ui::TextBox Text16{&Picture23[2]};
  ui::ControlArray<ui::CheckBox> Check23{&Picture23[2], 4};
  ui::CheckBox Check33{&Picture23[2]};
  ui::ComboBox Combo13{&Picture23[2], ui::vbComboDropdownList};
  ui::ControlArray<ui::ListBox> List4{&Picture23[2], 2};
  ui::CheckBox Check36{&Picture23[2]};
  ui::ComboBox Combo5{&Picture23[2], ui::vbComboDropdownList};
  ui::TextBox Text15{&Picture23[2]};

  // page 3, buttons
  ui::ControlArray<ui::CheckBox> Check26{&Picture23[3], 11};
  ui::ControlArray<ui::CheckBox> Check22{&Picture23[3], 10};
  ui::CheckBox Check31{&Picture23[3]};

  // page 4, attract mode
  ui::CheckBox Check19{&Picture23[4]};
  ui::ControlArray<ui::TextBox> Text14{&Picture23[4], 2};
  ui::ComboBox Combo15{&Picture23[4], ui::vbComboDropdownList};
  ui::Frame Frame3{&Picture23[4]};
  ui::ControlArray<ui::OptionButton> Option3{&Frame3, 2};
  ui::DirListBox Dir2{&Picture23[4]};

  // page 5, key shortcuts
  ui::ControlArray<ui::ComboBox> Combo9{&Picture23[5], 35};

  // page 6, coin
  ui::CheckBox Check7{&Picture23[6]};
  ui::ControlArray<ui::ComboBox> Combo2{&Picture23[6], 3};
  ui::ControlArray<ui::ComboBox> Combo3{&Picture23[6], 3};
  ui::ControlArray<ui::ComboBox> Combo4{&Picture23[6], 3};

  // page 7, LED sign, side devices and the network
  ui::CheckBox Check34{&Picture23[7]};
  ui::ComboBox Combo10{&Picture23[7], ui::vbComboDropdownList};
  ui::ComboBox Combo11{&Picture23[7], ui::vbComboDropdownList};
  ui::TextBox Text10{&Picture23[7]};
  ui::CheckBox Check21{&Picture23[7]};
  ui::Frame Frame2{&Picture23[7]};  // "Networked Settings"
  ui::TextBox Text17{&Frame2};
  ui::ControlArray<ui::OptionButton> Option2{&Frame2, 2};

  // ---- timers ----
  ui::Timer Timer1{this};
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
  void Update_queue2();
  void show_next();
  ui::ListBox List1{this};  // queued media paths; entry 0 plays next
  ui::ListBox List2{this};  // the cover picture of each entry
  // ==== end area: requests ====

  // ==== area: playback and now playing ====
  void set_up_playback();
  void Play_track3(const std::string& path);
  void clear_playing_info();
  void mute_mic_script(int style);
  // ==== end area: playback ====

  // ==== area: state timer, random play, song facts ====
  void set_up_state_timer();
  void StateTimer_Timer();
  void Random_Play();
  void load_random_lists();
  void save_random_lists();
  void load_facts();
  // ==== end area: state timer ====

  // ==== area: poll timer and key map ====
  void set_up_keys();
  void Timer1_Timer();
  void load_keymap();
  void save_keymap();
  // ==== end area: keys ====

  // ==== area: album page, library tabs, track list, quick-jump covers ====
  void set_up_browsing();
  void read_albums3();
  void spin_on_this();
  void track_List2(const std::string& folder);
  // ==== end area: browsing ====

  // ==== area: skin loader, cover layout, main layout ====
  void set_up_skin();
  void load_skin();
  void load_cover_layout(const std::string& skin_relative_path);
  // ==== end area: skin ====

 private:
  void lay_out();
  void wire_events();
  // One settings file into the controls; false when it does not fit the layout.
  enum class LoadOutcome { Loaded, Missing, LayoutError };
  LoadOutcome load_settings_from(const std::string& name, bool is_defaults);
  void apply_settings(const SettingsFile& s, bool is_defaults);
  void reject(int line);
  void end_program();
};

}  // namespace player
