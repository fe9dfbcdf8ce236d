// Start-up, shutdown and the option control reactions of the main window.
#include "player/form1.h"

#include <unistd.h>

#include <QTimer>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/system/key_state.h"
#include "platform/system/window_flags.h"
#include "platform/ui/dialogs.h"
#include "player/label_fit.h"
#include "player/debug_log.h"
#include "player/devices/visualiser.h"
#include "player/settings/option_lists.h"

namespace player {

using platform::str;

Player::Player(PlayerServices s, NeighbourHooks h) : services(std::move(s)), hooks(std::move(h)) {
  // The window and its start-up set its buttons value by value.
  buttons_held.emplace();
  form1 = std::make_unique<Form1>(*this);
  fill_hooks();
  form3.chooser = {&form1->Picture10, &form1->Monitor, &form1->mon_id, &form1->lblNotEnabled};
  form3.main_window_centre = [this] { return form1->top_level()->frameGeometry().center(); };
  history.is_terminal = [this] { return form1->Option2[1].Value(); };
  history.run_script = services.start_command_line;
  history.form_image = [this] { form2.form_image(); };
  form4.credits_added = [this] { form1->credits_arrived(); };
}

bool Player::use_filename_if_no_tag() const {
  return form1 && form1->Check24[0].Value() == ui::vbChecked;
}

void Player::fill_hooks() {
  Form1* f = form1.get();
  auto fill = [](auto& hook, auto routine) {
    if (!hook) hook = routine;
  };
  fill(hooks.load_facts, [f] { f->load_facts(); });
  fill(hooks.genre_scroll_show, [f] { f->genre_scroll_show(); });
  fill(hooks.load_skin, [f] { f->load_skin(); });
  fill(hooks.load_cover_layout, [f](const std::string& s) { f->load_cover_layout(s); });
  fill(hooks.read_albums3, [f] { f->read_albums3(); });
  fill(hooks.show_next, [f] { f->show_next(); });
  fill(hooks.load_queue, [f] { f->load_queue(); });
  fill(hooks.save_queue, [f] { f->save_queue(); });
  fill(hooks.load_keymap, [f] { f->load_keymap(); });
  fill(hooks.save_keymap, [f] { f->save_keymap(); });
  fill(hooks.load_costs, [f] { f->load_costs(); });
  fill(hooks.save_costs, [f] { f->save_costs(); });
  fill(hooks.load_sign_config, [f] { f->load_sign_config(); });
  fill(hooks.save_sign_config, [f] { f->save_sign_config(); });
  fill(hooks.load_history_chart, [f](const std::string& path) { f->load_history_chart(path); });
  fill(hooks.load_random_lists, [f] { f->load_random_lists(); });
  fill(hooks.save_random_lists, [f] { f->save_random_lists(); });
  fill(hooks.update_skinlist, [f] { f->update_skinlist(); });
  fill(hooks.Play_track3, [f](const std::string& path) { f->Play_track3(path); });
  fill(hooks.send_sign_message, [f](const std::string& a, const std::string& b) { f->send_sign_message(a, b); });
  fill(hooks.winamp_running, [] { return cls_Winamp().IsWinampRunning(); });
  fill(hooks.winamp_execute, [](int command) { cls_Winamp().Execute(command); });
}

Form1::Form1(Player& player) : p(player), st(player.state) {
  lay_out();
  wire_events();
  set_up_requests();
  set_up_playback();
  set_up_state_timer();
  set_up_keys();
  set_up_browsing();
  set_up_paging();
  set_up_navigation();
  set_up_charts();
  set_up_search();
  set_up_skin();
  set_up_options();
  fit_names_to_boxes(*this);
}

void Form1::wire_events() {
  Check2.Click = [this] { Check2_Click(); };
  Check4.Click = [this] { Check4_Click(); };
  Check5.Click = [this] { Check5_Click(); };
  Check6.Click = [this] { Check6_Click(); };
  Check7.Click = [this] { Check7_Click(); };
  Check9.Click = [this] { Check9_Click(); };
  Check12.Click = [this] { Check12_Click(); };
  Check13.Click = [this] { Check13_Click(); };
  Check17.Click = [this](int i) { Check17_Click(i); };
  Check18.Click = [this](int i) { Check18_Click(i); };
  Check20.Click = [this] { Check20_Click(); };
  Check22.Click = [this](int i) { Check22_Click(i); };
  Check26.Click = [this](int i) { Check26_Click(i); };
  Combo7.Click = [this] { Combo7_Click(); };
  Combo8.Click = [this] { Combo8_Click(); };
  Combo15.Click = [this] { Combo15_Click(); };
  Combo17.Click = [this] { Combo17_Click(); };
  Dir2.Change = [this] { Dir2_Change(); };
  File6.Click = [this] { File6_Click(); };
  Option2.Click = [this](int i) { Option2_Click(i); };
  Slider2.Change = [this](int i) { Slider2_Change(i); };
  Text13.Change = [this](int i) { Text13_Change(i); };
  nxButtons_H21.Click = [this](int i) { nxButtons_H21_Click(i); };
  nxButtons_H23.Click = [this](int i) { nxButtons_H23_Click(i); };
}

void DisableX(ui::Form& form) {
  // The close command leaves the window's frame and its window menu alike.
  platform::set_close_button(form.top_level(), false);
}

void Form1::hide_screens() {
  for (int i = 0; i <= 13; ++i) Picture1[i].set_Visible(false);
  // The artist view is a screen a patron leaves by any way, not only its
  // own BACK: left shown, it would lie over the screen asked for next.
  Picture1[artist_screen].set_Visible(false);
}

// ---- start-up ------------------------------------------------------------

void Form1::Form_Load() {
  // One player per program folder: a second copy ends before it changes or logs anything.
  if (p.services.another_instance_running()) {
    p.services.end_process(0);
    return;
  }
  // The settings, the skin and the lists set the buttons of windows not yet
  // shown many times over; each is drawn once, as start-up leaves it, when
  // the load ends (also when it ends the program).
  controls::ButtonDrawingHold hold;
  struct EndOfLoad {
    Player& p;
    ~EndOfLoad() { p.buttons_held.reset(); }
  } end_of_load{p};
  // What a killed run's writes left; only the names this program writes.
  platform::remove_stale_temp_files(platform::program_folder(),
                                    {"corvane.ini", "permissions.ini", "terminal.ini", "cost.dat", "queue.dat",
                                     "*.upl", "keyboard.dat", "random.dat", "credits_left.dat",
                                     "paid_requests.dat", "corvane.ini.last-good", "cost.dat.last-good",
                                     "corvane.pin"});
  // A long play history is counted meanwhile; the list takes it in at its
  // own step below.
  p.history.start_counting_user_history();
  // No tick may run while the loaders below set the player up; both timers start last.
  StateTimer.set_Enabled(false);
  Timer1.set_Enabled(false);
  // Painted now: start-up holds the event loop until it ends.
  p.splash.Show();
  p.splash.Refresh();
  ui::do_events();
  // The credits kept from the last run count before any new one arrives
  // and before the credit display is first shown; the receiver window
  // exists from here on, for the coin program the settings may start.
  load_kept_credits(st);
  resume_paid_requests();
  p.form4.Load();
  // On a master, terminals leave their requests as "*.que" files in the
  // program folder, where the poll timer looks for them.
  p.form2.Load();
  p.form2.File2[5].set_Pattern("*.que");
  p.form2.File2[5].set_Path(platform::program_folder().string());
  // One choice per monitor there is (no phantom extra one).
  for (const auto& e : monitor_entries(p.services.monitor_count())) Combo8.AddItem(e);
  // Cover slots 12 to 50, so that 51 match the album page's rows.
  for (int i = 12; i <= 50; ++i) {
    Picture4.Load(i);
    Image1.Load(i);
    Image18.Load(i);
    Label1.Load(i);
    Label2.Load(i);
  }
  // The genre bar stands in for the menu bar only when the Genres button asks for it.
  Picture19[1].set_Visible(false);
  // The settings keep a list's choice as its index, so every option list is
  // filled, in its fixed order, before load_settings selects in it.
  for (const auto& e : database_entries()) Combo17.AddItem(e);
  for (const auto& e : sign_type_entries()) Combo10.AddItem(e);
  for (const auto& e : sign_port_entries()) Combo11.AddItem(e);
  Combo11.set_ListIndex(0);
  Combo10.set_ListIndex(0);
  Text17.set_Text("");
  // The play counts', the song facts' and the hidden list form's columns,
  // in the order their loaders fill them.
  auto& lv1 = p.form2.ListView1;
  for (const char* c : {"Path", "Artist", "Track", "Album", "Played"}) lv1.ColumnHeaders_Add(c);
  // Kept in order of the counts by the history itself (see PlayHistory).
  lv1.set_SortKey(4);
  auto& lv2 = p.form2.ListView2;
  for (const char* c : {"Artist", "Track", "Fact 1", "Fact 2", "Fact 3", "Fact 4", "Fact 5"}) lv2.ColumnHeaders_Add(c);
  lv2.set_SortKey(0);
  lv2.set_Sorted(true);
  p.form5.Load();
  for (const char* c : {"Artist", "Track"}) p.form5.ListView2.ColumnHeaders_Add(c);
  p.hooks.load_facts();
  // The genres random play may choose from, named without their ".cvr".
  if (auto genres = platform::resolve_existing(platform::program_folder(), "\\genres\\");
      genres && platform::folder_exists(*genres)) {
    for (const auto& name : platform::list_folder(*genres, "*"))
      List4[0].AddItem(platform::left(name, long(name.size()) - 4));
  }
  p.hooks.genre_scroll_show();
  debug_log("Genres Check Complete");
  for (const auto& e : jingle_count_entries()) Combo5.AddItem(e);
  for (const auto& e : double_click_entries()) Combo14.AddItem(e);
  Combo14.set_ListIndex(0);
  debug_log("Combo Buttons Set Up");
  for (const auto& e : exit_time_entries()) Combo12.AddItem(e);
  // The Decades screen opens on this month's chart.
  platform::DateTime now = platform::now();
  Label8[0].set_Caption(month_names()[now.month - 1]);
  for (int m = 1; m <= 12; ++m)
    if (month_names()[m - 1] == Label8[0].Caption()) st.chart_month = int16_t(m);
  Label8[1].set_Caption(platform::number_text((long long)now.year));
  st.chart_year = int16_t(now.year);
  debug_log("History Set Up");
  // A key-map list's index is the key code, so a stored code selects its entry.
  {
    auto keys = key_code_entries();
    for (int k = 0; k < 35; ++k)
      for (const auto& e : keys) Combo9[k].AddItem(e);
  }
  debug_log("Keyboard Shortcuts Loaded");
  for (const auto& e : repeat_count_entries()) Combo13.AddItem(e);
  for (int m = 0; m < 3; ++m)
    for (const auto& e : price_entries()) {
      Combo2[m].AddItem(e);
      Combo3[m].AddItem(e);
      Combo4[m].AddItem(e);
    }
  // Anything named relative to the current folder (the shutdown command, a
  // file list given no folder) is then found in the program folder.
  if (chdir(platform::program_folder().c_str()) != 0) {
    // Start-up goes on: every data file is found by its full path anyway.
  }
  debug_log("Set app Path");
  // The options open on their first page; a year still to come has no chart,
  // so its button is hidden.
  Picture23[0].ZOrder(ui::vbBringToFront);
  for (int i = 0; i < 57; ++i) {
    std::string caption = year_button_caption(i, now.year);
    nxButtons_H42[i].set_Caption(caption);
    nxButtons_H42[i].set_Visible(!caption.empty());
  }
  debug_log("Year Buttons Set Up");
  // The screens start clean: no live matches left, both bars behind the
  // screens, the results screen at the top left until the skin places it,
  // the pickers and the pause mark hidden until wanted.
  for (int i = 0; i < 4; ++i) Label28[i].set_Caption("");
  Picture19[0].ZOrder(ui::vbSendToBack);
  Picture8.ZOrder(ui::vbSendToBack);
  Picture1[results_screen].Move(0, 0);
  Picture6[0].set_Visible(false);
  Picture6[1].set_Visible(false);
  Label52.set_Visible(false);
  // The operator's own background for the now-playing card, when there is one.
  if (auto card = platform::resolve_existing(platform::program_folder(), "\\New forum.bmp")) {
    QImage pic(QString::fromStdString(card->string()));
    if (!pic.isNull()) p.form2.Picture1.set_Picture(pic);
  }
  // Covers at their own size until a cover layout scales them; the PIN pad
  // shows only when a PIN is asked for.
  st.cover_scale = 1;
  Picture21.set_Visible(false);
  Label29.set_Caption("Version 3.0.24");
  // Every exit gives back the display mode found here. Until the settings
  // are read, "Load Skin" has no skin list to act on.
  p.services.save_display_mode();
  Picture1[keyboard_screen].set_Visible(false);
  st.settings_loaded = false;
  // Besides the transition lists, the screens take their first state: the album browser shown.
  init_option_lists();
  debug_log("Start UP Complete");
  // A setting loaded raises its box's handler as a click would: credit mode
  // starts the coin program, full screen changes the display. The album
  // page waits for the skin (first_page_due_).
  first_page_due_ = true;
  load_settings();
  debug_log("INI File load Complete");
  // A stored skin larger than the screen would leave the window cut
  // off, as "Load Skin" refuses it: another size of the shipped skin is
  // laid out instead, with its first cover layout.
  const bool skin_replaced = start_on_a_skin_the_screen_holds();
  p.hooks.load_skin();
  if (skin_replaced && File6.ListCount() > 0) p.hooks.load_cover_layout(st.current_skin + "\\" + File6.List(0));
  debug_log("Skin Load Complete");
  // The next-song panel follows the queue, empty until it is loaded below.
  p.hooks.show_next();
  // Nothing to play without a track database: the library builder is run
  // instead and the player ends, before the queue file is read or written.
  if (!platform::program_file_exists("\\Records.rec") && !platform::program_file_exists("\\videos.rec") &&
      !platform::program_file_exists("\\karaoke.rec")) {
    ui::MsgBox("You don't have any databases created, Click OK to run the CONFIG", ui::vbOKOnly);
    p.services.start_program_minimised("\\Setlister.exe");
    first_page_due_ = false;
    end_program();
    return;
  }
  // Each loader keeps what it has for a file that is missing or bad; the log
  // shows how far start-up got.
  p.hooks.load_queue();
  debug_log("QUEUE Load Complete");
  p.hooks.load_keymap();
  debug_log("Key Load Complete");
  load_permissions();
  debug_log("Permissions Load Complete");
  p.hooks.load_costs();
  debug_log("CostLoad Complete");
  p.hooks.load_sign_config();
  debug_log("BETABRITE Settings Load Complete");
  load_terminal_config();
  debug_log("Teminal/Master Load Complete");
  // The Decades screen's chart for the month it opens on.
  {
    auto chart = platform::resolve(history_chart_name(st.chart_year, st.chart_month));
    p.hooks.load_history_chart(chart ? chart->string() : std::string());
  }
  debug_log("History CHART Load Complete");
  set_BorderStyle(Check6.Value() == ui::vbChecked ? ui::vbBSNone : ui::vbSizable);
  p.hooks.load_random_lists();
  debug_log("Random PLAY Load Complete");
  // Skins the operator copied into the folder are listed without a click.
  if (Check27.Value() == ui::vbChecked) p.hooks.update_skinlist();
  // The first album page, drawn once with the skin, the layout and every
  // setting in place.
  first_page_due_ = false;
  st.page_drawn = true;
  p.hooks.read_albums3();
  show_credit_display();
  // The play counts, counted meanwhile since the start of the load.
  p.history.load_user_history();
  // A terminal leaves the start-up sound to its master. Played as a random
  // pick, it passes no queue, costs nothing and takes the random-play volume.
  if (auto sound = platform::resolve_existing(platform::program_folder(), "\\startup.mp3");
      sound && !Option2[1].Value()) {
    st.random_pick = true;
    st.play_now_flag = 1;
    p.hooks.Play_track3(sound->string());
    st.play_now_flag = 0;
  }
  p.splash.Hide();
  // In full screen nothing else may cover the player.
  if (st.full_screen_active == 1) set_TopMost(true);
  StateTimer.set_Enabled(true);
  // The key reader listens from now on: a key pressed as the window shows,
  // before the first tick, still counts.
  platform::key_state_source();
  Timer1.set_Enabled(true);
  // Once shown, the window takes the keyboard: without a window manager
  // nothing else gives it to a new window, and one that starts later
  // adopts it without the keyboard.
  QTimer::singleShot(0, client_widget(), [this] {
    if (Visible()) SetFocus();
  });
  platform::take_keyboard_when_adopted(top_level());
}

void Form1::show_credit_display() {
  if (Check7.Value() == ui::vbChecked) {
    Label11[0].set_Caption("CREDITS: " + str((long long)st.credit_count));
  } else {
    Label11[1].set_Caption("Play NOW");
    Label11[0].set_Caption("FREEPLAY");
  }
}

// ---- shutdown ------------------------------------------------------------

void Form1::Form_Unload(int& cancel) {
  if (!st.exit_flag) cancel = 1;
  // A last try at what the disk refused: this run ends with it.
  else keep_money_again();
  // The coin program is asked to close on every attempt, refused or not.
  p.services.end_task("Coin Watch");
}

void Form1::end_program() {
  p.services.show_taskbar();
  p.services.restore_display_mode();
  st.exit_flag = true;
  Unload();
  p.form2.Unload();
  p.form3.Unload();
  p.services.end_process(0);
}

void Form1::power_down() {
  if (p.hooks.winamp_running()) p.hooks.winamp_execute(40001);
  if (Check34.Value() == ui::vbChecked) p.hooks.send_sign_message("", "");
  p.services.show_taskbar();
  p.services.restore_display_mode();
  if (Check1[0].Value() == ui::vbChecked) p.hooks.save_queue();
  if (Check1[1].Value() == ui::vbChecked) p.hooks.save_random_lists();
  if (!Text11.Text().empty()) p.services.start_command_line(Text11.Text());
  st.exit_flag = true;
  // Each option asks for what its caption names.
  if (Option1[0].Value()) p.services.request_power(PowerRequest::shut_down);
  else if (Option1[1].Value()) p.services.request_power(PowerRequest::restart);
  else if (Option1[2].Value()) p.services.request_power(PowerRequest::log_off);
  else if (Option1[3].Value()) p.services.request_power(PowerRequest::power_off);
  Unload();
  p.form2.Unload();
  p.form3.Unload();
  p.services.end_process(0);
}

}  // namespace player
