// readme_shots: the README's pictures of the player, taken from a demo
// folder made by scripts/make-demo. Run by scripts/take-screenshots under
// a virtual X server:
//   readme_shots <demo folder> <output folder>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) stop("usage: readme_shots <demo folder> <output folder>");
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
