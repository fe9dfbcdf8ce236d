/*
 * Builds a player whose services and hooks are lambdas that note each call in rec, or give a fixed
 * answer, so a test can check what the player asked for. The constructor prepares the folder and
 * the scripted responder, make() wires the lambdas and creates the player, and start() makes one
 * if there is none and then runs its load event. start_with() writes the settings and an empty
 * track database before that. Afterwards the log and message box readers turn what the run left
 * behind into plain lists to compare.
 */
#include "player/tests/player_fixture.h"

#include <sstream>

namespace player_testing {

// Returned by value, so a test can change single fields of its copy before writing it to
// corvane.def.
player::SettingsFile default_settings() {
  player::SettingsFile s;
  s.check8_0 = 0;
  s.text1 = "Cover.jpg";
  s.check4 = 0;
  s.check5 = 0;
  s.check7 = 0;
  s.text14_0 = "50";
  s.text14_1 = "33";
  s.current_skin = "";
  s.show_album_details = 1;
  s.file6_index = 0;
  s.check9 = 0;
  s.slider1 = -1000;
  s.slider3 = -500;
  s.check10 = 0;
  s.check1_0 = 1;
  s.check12 = 0;
  s.check13 = 0;
  s.check6 = 0;
  s.check14 = 0;
  s.animation_style = 0;
  for (auto& c : s.check17) c = 1;
  s.check8_1 = 0;
  s.check20 = 0;
  s.combo8_index = 0;
  s.check21 = 0;
  s.text16 = 2;
  s.check24_0 = 1;
  s.check24_1 = 1;
  for (auto& c : s.check22_tabs) c = 1;
  for (auto& c : s.check26) c = 1;
  // The loop must come before the next line: it clears the whole array, and then entry 0 alone is
  // set.
  for (auto& c : s.check23) c = 0;
  s.check23[0] = 1;
  s.check18_0 = 0;
  s.check18_1 = 0;
  s.check27 = 0;
  s.text11 = "";
  s.admin_pin = "";
  s.delegate_pin = "";
  s.check15_1 = 0;
  s.text8_0 = "50000";
  s.check24_2 = 0;
  s.check31 = 0;
  s.combo12_index = 0;
  s.check32 = 0;
  s.check29 = 0;
  s.check33 = 0;
  s.combo13_index = 0;
  s.check15_0 = 0;
  s.combo14_index = 0;
  s.slider2_1 = 10;
  s.slider2_0 = 10;
  s.combo15_index = 0;
  s.option3_0 = true;
  s.option3_1 = false;
  s.check19 = 0;
  s.attract_folder = "C:\\Attract\\";
  s.check36 = 0;
  s.combo5_index = 0;
  s.text15 = "";
  // Of the five options only the last is chosen.
  s.option1 = {false, false, false, false, true};
  s.check35 = 0;
  s.combo17_index = 0;
  s.check22_7 = 0;
  s.check22_8 = 0;
  s.check22_9 = 0;
  s.check8_2 = 0;
  s.check22_6 = 1;
  return s;
}

PlayerFixture::PlayerFixture() {
  dir.make_program_folder();
  responder = &platform::ui::testing::install_scripted_responder();
}

// The player goes first, while rec, which its lambdas reach through a raw pointer, still exists.
PlayerFixture::~PlayerFixture() { player.reset(); }

player::Form1& PlayerFixture::make() {
  player::PlayerServices s;
  Recorded* r = &rec;
  s.start_program_minimised = [r](const std::string& n) { r->started.push_back(n); return true; };
  s.start_command_line = [r](const std::string& c) { r->command_lines.push_back(c); return true; };
  // Fetched once here, but rec.real_end_task is read at each call, so a test can switch to the
  // real routine after the player is made.
  auto real_end_task = player::default_services().end_task;
  s.end_task = [r, real_end_task](const std::string& c) {
    r->end_tasks.push_back(c);
    return r->real_end_task ? real_end_task(c) : true;
  };
  s.request_power = [r](player::PowerRequest p) { r->power.push_back(p); return true; };
  s.show_taskbar = [r] { r->calls.push_back("show_taskbar"); };
  s.hide_taskbar = [r] { r->calls.push_back("hide_taskbar"); };
  s.save_display_mode = [r] { r->calls.push_back("save_display_mode"); };
  s.restore_display_mode = [r] { r->calls.push_back("restore_display_mode"); return true; };
  s.change_display_mode = [r](int, int) { r->calls.push_back("change_display_mode"); return true; };
  s.monitor_count = [] { return 2; };
  s.another_instance_running = [r] { return r->another_instance; };
  // Only counts and returns, so the code after the call in the player still runs, unlike after a
  // real exit.
  s.end_process = [r](int) { r->exits++; };
  s.start_script = [r](const std::string& n) { r->command_lines.push_back("script " + n); return true; };
  player::NeighbourHooks h;
  // Hook names go into the same list as the taskbar and display calls, so their order relative to
  // each other can be checked.
  auto note = [r](const char* name) { return [r, name] { r->calls.push_back(name); }; };
  h.load_skin = note("load_skin");
  h.load_queue = note("load_queue");
  h.save_queue = note("save_queue");
  h.save_random_lists = note("save_random_lists");
  h.read_albums3 = note("read_albums3");
  h.Play_track3 = [r](const std::string& path) { r->played.push_back(path); };
  if (adjust_hooks) adjust_hooks(h);
  // On a second make() the new player is built before the old one is destroyed.
  player = std::make_unique<player::Player>(std::move(s), std::move(h));
  return *player->form1;
}

player::Form1& PlayerFixture::start() {
  // A player from an earlier make() is kept, so a test can work on it before the load event.
  if (!player) make();
  player->form1->Load();
  return *player->form1;
}

player::Form1& PlayerFixture::start_with(const player::SettingsFile& defaults) {
  dir.write("corvane.def", player::write_settings(defaults));
  dir.write("Records.rec", "");
  return start();
}

std::vector<std::string> PlayerFixture::log_texts() const {
  std::vector<std::string> out;
  std::istringstream in(dir.read("debug.log"));
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at the line feed only, so the carriage return of a CRLF ending is removed
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "MM-DD-YYYY HH:MM:SS " is 20 characters.
    out.push_back(line.size() > 20 ? line.substr(20) : line);
  }
  return out;
}

long PlayerFixture::set_aside_lines(const std::string& file, const std::string& aside) const {
  // Each true condition adds 1; rfind from position 0 means the line must begin with the file name
  // and a space.
  long n = 0;
  for (const auto& l : log_texts())
    n += l.rfind(file + " ", 0) == 0 && l.find("set aside as " + aside) != std::string::npos;
  return n;
}

std::vector<std::string> PlayerFixture::message_boxes() const {
  std::vector<std::string> out;
  for (const auto& c : responder->calls())
    if (c.kind == platform::ui::testing::RecordedCall::MessageBox) out.push_back(c.text);
  return out;
}

}  // namespace player_testing
