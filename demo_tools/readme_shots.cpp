// readme_shots: the README's pictures of the player, taken from a demo
// folder made by scripts/make-demo. Run by scripts/take-screenshots under
// a virtual X server:
//   readme_shots <demo folder> <output folder> [--every]
// With "--every" it takes every screen and options page instead, under the
// demo's current skin, for looking over a skin rather than for the README.
// Each screen is reached as a patron or operator would reach it, by
// clicking its buttons; a step that does not reach its screen stops the
// run, so that a picture never shows the wrong screen.
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"

namespace {

namespace fs = std::filesystem;
using namespace player;

[[noreturn]] void stop(const std::string& what) {
  std::cerr << "readme_shots: " << what << "\n";
  std::exit(1);
}

void need(bool ok, const std::string& what) {
  if (!ok) stop(what);
}

void click(platform::ui::Control& c, QPoint at = {5, 5}) {
  QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier, at);
  for (int i = 0; i < 3; ++i) platform::ui::do_events();
}

void save(QWidget* window, const fs::path& file) {
  for (int i = 0; i < 5; ++i) platform::ui::do_events();
  QImage shot = window->grab().toImage();
  need(!shot.isNull() && shot.save(QString::fromStdString(file.string())), "could not save " + file.string());
  std::cout << file.string() << " " << shot.width() << "x" << shot.height() << "\n";
}

// The first track of the demo library, to have a song playing.
std::string first_track(const fs::path& home) {
  auto db = platform::resolve_existing(home, "\\Records.rec");
  if (!db) return {};
  const std::vector<records::TrackRecord> tracks = records::read_tracks(*db);
  return tracks.empty() ? std::string() : tracks.front().path;
}

// Every screen and options page, each as it shows with the demo's data.
void every_screen(Form1& f, QWidget* window, const fs::path& home, const fs::path& out) {
  auto only = [&](int screen) {
    f.hide_screens();
    f.Picture1[artist_screen].set_Visible(false);  // hide_screens leaves the artist view alone
    f.Picture21.set_Visible(false);
    f.Picture1[screen].set_Visible(true);
    f.Picture1[screen].ZOrder(platform::ui::vbBringToFront);
  };
  save(window, out / "albums.png");
  click(f.Image1[0], {20, 20});
  save(window, out / "track-list.png");
  const std::string song = first_track(home);
  need(!song.empty(), "the demo library has no track");
  f.st.play_now_flag = 1;
  f.add_queue4(song);
  f.st.play_now_flag = 0;
  f.Image13_Click();
  // A fact long enough to fill the strip, and the pause mark.
  f.Label6.set_Caption("A fact about the song that runs long enough to wrap onto a second line of the strip");
  f.Picture11.set_Visible(true);
  f.Label52.set_Visible(true);
  f.Label52.ZOrder(platform::ui::vbBringToFront);
  save(window, out / "now-playing.png");
  f.Picture11.set_Visible(false);
  const std::pair<int, const char*> menu[] = {{0, "history"}, {1, "top20"}, {3, "queue"}, {5, "decades"},
                                              {7, "genres"}};
  for (const auto& [i, name] : menu) {
    f.nxButtons_H1_Click(i);
    save(window, out / (std::string(name) + ".png"));
  }
  f.Label52.set_Visible(false);
  f.nxButtons_H1_Click(5);
  for (int k = 0; k < 2; ++k) {
    f.Picture6[k].set_Visible(true);
    f.Picture6[k].ZOrder(platform::ui::vbBringToFront);
    save(window, out / (k == 0 ? "decades-month.png" : "decades-year.png"));
    f.Picture6[k].set_Visible(false);
  }
  const std::pair<int, const char*> screens[] = {
      {keyboard_screen, "search-keyboard"}, {results_screen, "search-results"}, {search_type_screen, "search-choice"},
      {play_options_screen, "play-options"}, {artist_screen, "artist-view"},   {carousel_screen, "carousel"}};
  for (const auto& [i, name] : screens) {
    only(i);
    save(window, out / (std::string(name) + ".png"));
  }
  only(album_screen);
  f.Picture12[0].set_Visible(true);
  f.Picture12[0].ZOrder(platform::ui::vbBringToFront);
  save(window, out / "jump-letters.png");
  f.Picture12[0].set_Visible(false);
  only(album_screen);
  f.hide_screens();
  f.open_pin_pad();
  save(window, out / "pin-pad.png");
  f.Picture21.set_Visible(false);
  only(options_screen);
  for (int i = 0; i < 8; ++i) {
    f.nxButtons_H21_Click(i);
    save(window, out / ("options-" + std::to_string(i) + ".png"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool every = argc == 4 && std::string(argv[3]) == "--every";
  if (argc != 3 && !every) stop("usage: readme_shots <demo folder> <output folder> [--every]");
  const fs::path home = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  fs::create_directories(out);
  platform::ui::testing::ensure_application();
  platform::ui::set_modal_loops_enabled(false);
  platform::ui::testing::install_scripted_responder();

  player_testing::PlayerFixture fx;
  platform::set_program_folder(home);
  // The demo's own skin and real playback; coinwatch and power requests
  // are only recorded.
  fx.adjust_hooks = [](NeighbourHooks& h) {
    h.Play_track3 = nullptr;
    h.read_albums3 = nullptr;
    h.load_skin = nullptr;
    h.load_queue = nullptr;
  };
  Form1& f = fx.start();
  f.Show();
  QWidget* window = f.client_widget()->window();
  need(f.Picture1[album_screen].Visible(), "the album screen is not shown at start");
  if (every) {
    every_screen(f, window, home, out);
    f.st.exit_flag = true;
    return 0;
  }
  save(window, out / "album-screen.png");

  click(f.Image1[0], {20, 20});
  need(f.Picture1[tracklist_screen].Visible(), "a cover opened no track list");
  save(window, out / "track-list.png");
  click(f.nxButtons_H18[3]);

  // A song playing, and the now-playing screen from the player panel's cover.
  const std::string song = first_track(home);
  need(!song.empty(), "the demo library has no track");
  f.st.play_now_flag = 1;
  f.add_queue4(song);
  f.st.play_now_flag = 0;
  f.Image13_Click();
  need(f.Picture1[now_playing_screen].Visible(), "the now-playing screen is not shown");
  save(window, out / "now-playing.png");
  f.Label24_Click(0);

  // Search by title: the keyboard, then the results.
  click(f.nxButtons_H1[2]);
  need(f.Picture1[search_type_screen].Visible(), "Search opened no search choice");
  click(f.nxButtons_H35[0]);
  need(f.Picture1[keyboard_screen].Visible(), "no search keyboard");
  for (char c : std::string("SIGNAL")) click(f.nxButtons_H50[c - 'A']);
  click(f.nxButtons_H41[0]);
  need(f.Picture1[results_screen].Visible(), "no search results");
  save(window, out / "search.png");
  click(f.nxButtons_H18[6]);

  // Options: the PIN pad, the admin PIN, the General Settings page.
  click(f.nxButtons_H1[4]);
  need(f.Picture21.Visible(), "Options opened no PIN pad");
  for (int digit : {1, 2, 3, 4}) click(f.nxButtons_H8[digit]);
  save(window, out / "pin-pad.png");
  click(f.nxButtons_H8[0]);
  need(f.Picture1[options_screen].Visible(), "the admin PIN opened no options screen");
  click(f.nxButtons_H21[0]);
  save(window, out / "options.png");
  click(f.nxButtons_H18[1]);

  // The Decades chart: March 1985 from the year and month pickers.
  click(f.nxButtons_H1[5]);
  need(f.Picture1[decades_screen].Visible(), "Decades opened no chart");
  click(f.Label8[1]);
  click(f.nxButtons_H42[1985 - 1953]);
  click(f.Label8[0]);
  click(f.nxButtons_H29[2]);
  need(platform::trim(f.Label8[0].Caption()) == "MARCH", "March 1985 was not picked");
  save(window, out / "decades.png");

  f.st.exit_flag = true;
  return 0;
}
