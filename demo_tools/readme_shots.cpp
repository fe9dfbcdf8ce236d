// readme_shots: the README's pictures of the player, taken from a demo
// folder made by scripts/make-demo. Run by scripts/take-screenshots under
// a virtual X server:
//   readme_shots <demo folder> <output folder> [--every [--long-names]]
// With "--every" it takes every screen and options page instead, under the
// demo's current skin, for looking over a skin rather than for the README;
// "--long-names" first puts a library of long names (testing/long_names.h)
// in place of the demo's music.
// Each screen is reached as a patron or operator would reach it, by
// clicking its buttons; a step that does not reach its screen stops the
// run, so that a picture never shows the wrong screen.
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"
#include "testing/long_names.h"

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

// The whole screen, for what opens in a window of its own over the player
// (an open list).
void save_screen(const fs::path& file) {
  for (int i = 0; i < 5; ++i) platform::ui::do_events();
  QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  need(!shot.isNull() && shot.save(QString::fromStdString(file.string())), "could not save " + file.string());
  std::cout << file.string() << " " << shot.width() << "x" << shot.height() << "\n";
}

// Coins for what a step plays or queues: every run on the demo folder
// spends some.
void coins(Form1& f) {
  f.st.credit_count = std::max<int16_t>(f.st.credit_count, 10);
  f.show_credit_display();
}

// Track n of one of the demo's databases, to have songs to play and queue;
// empty when it has fewer.
std::string demo_track(const fs::path& home, size_t n, const char* database = "\\Records.rec") {
  auto db = platform::resolve_existing(home, database);
  if (!db) return {};
  const std::vector<records::TrackRecord> tracks = records::read_tracks(*db);
  return n < tracks.size() ? tracks[n].path : std::string();
}

// A song playing at once and another queued after it, as now playing
// shows most of the day.
void play_and_queue(Form1& f, const std::string& playing, const std::string& next) {
  need(!playing.empty() && !next.empty(), "the demo library has too few tracks");
  coins(f);
  f.st.play_now_flag = 1;
  f.add_queue4(playing);
  f.st.play_now_flag = 0;
  f.add_queue4(next);
  need(f.Picture18.Visible(), "a queued song shows no next-song panel");
}

// The folder of the demo's album with the most tracks, as a cover click
// gives it to the track list.
std::string biggest_album(const fs::path& home) {
  auto db = platform::resolve_existing(home, "\\Records.rec");
  need(db.has_value(), "the demo library has no database");
  std::map<std::string, int> tracks;
  for (const auto& t : records::read_tracks(*db)) {
    const size_t cut = t.path.find_last_of("\\/");
    if (cut != std::string::npos) ++tracks[t.path.substr(0, cut + 1)];
  }
  need(!tracks.empty(), "the demo library has no album");
  return std::max_element(tracks.begin(), tracks.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A search by title typed on the search keyboard, as a patron searches.
void search_for(Form1& f, const std::string& text) {
  click(f.nxButtons_H1[2]);
  need(f.Picture1[search_type_screen].Visible(), "Search opened no search choice");
  click(f.nxButtons_H35[0]);
  need(f.Picture1[keyboard_screen].Visible(), "no search keyboard");
  for (char c : text) click(f.nxButtons_H50[c - 'A']);
  click(f.nxButtons_H41[0]);
  need(f.Picture1[results_screen].Visible(), "no search results");
}

// Every screen and options page, each as a patron or operator meets it with
// the demo's data: now playing with a song queued and with a video, the
// queue with five entries and long names, search with results, the biggest
// album's tracks, the artist view, Top 20 and history filled, the PIN pad,
// each options page with each of its lists open. With a library of long
// names (`long_names`) its own names show everywhere instead, the queue
// holds fifteen entries, and the compilation's track list is taken too.
void every_screen(Form1& f, QWidget* window, const fs::path& home, const fs::path& out,
                  const testing_support::LongNameLibrary* long_names) {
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
  only(tracklist_screen);
  f.st.track_page_start = 0;
  f.track_List2(long_names ? long_names->biggest_album : biggest_album(home));
  save(window, out / "track-list-biggest-album.png");
  if (long_names) {
    f.st.track_page_start = 0;
    f.track_List2(long_names->compilation);
    save(window, out / "track-list-compilation.png");
  }
  // A title chosen from the list: its play options.
  coins(f);
  click(f.Label63[0]);
  need(f.Picture1[play_options_screen].Visible(), "a track row opened no play options");
  save(window, out / "play-options-track.png");
  click(f.nxButtons_H14[4]);
  play_and_queue(f, demo_track(home, 0), demo_track(home, 1));
  f.Image13_Click();
  need(f.Picture1[now_playing_screen].Visible(), "the now-playing screen is not shown");
  // A fact long enough to fill the strip, and the pause mark.
  f.Label6.set_Caption("A fact about the song that runs long enough to wrap onto a second line of the strip");
  f.Picture11.set_Visible(true);
  f.Label52.set_Visible(true);
  f.Label52.ZOrder(platform::ui::vbBringToFront);
  save(window, out / "now-playing.png");
  // Names as long as tags hold them, the playing song's and the next one's.
  if (!long_names) {
    f.Label24[0].set_Caption("The Extraordinarily Long Named Orchestra And Choir");
    f.Label24[1].set_Caption("A Song Whose Title Goes On And On (Extended Remix)");
    f.Label20[0].set_Caption("Another Band With A Very Long Name Indeed");
    f.Label20[1].set_Caption("The Next Song Has A Long Title As Well (Live)");
    save(window, out / "now-playing-long.png");
  }
  f.Label52.set_Visible(false);
  // A video playing, a song queued after it.
  const std::string video = demo_track(home, 0, "\\videos.rec");
  need(!video.empty(), "the demo library has no video");
  f.Play_track3(video);
  need(f.Video.Visible(), "a video shows no video box");
  save(window, out / "now-playing-video.png");
  f.Play_track3(demo_track(home, 2));
  f.Label52.set_Visible(true);
  f.Picture11.set_Visible(false);
  // The queue with five entries, their names as long as tags hold them.
  coins(f);
  const int queued = long_names ? 15 : 5;
  for (size_t i = 3; f.List1.ListCount() < queued; ++i) {
    if (long_names) coins(f);
    const std::string track = demo_track(home, i);
    need(!track.empty(), "the demo library has too few tracks to queue");
    f.add_queue4(track);
  }
  f.nxButtons_H1_Click(3);
  need(f.Picture1[queue_screen].Visible(), "Queue opened no queue");
  for (int r = 0; r < 5 && !long_names; ++r) {
    f.Label44[r].set_Caption("Artist : The Extraordinarily Long Named Orchestra And Choir");
    f.Label46[r].set_Caption("Track : A Song Whose Title Goes On And On (Extended Remix)");
    f.Label47[r].set_Caption("Album : An Album Whose Name Is Long Too");
  }
  save(window, out / "queue.png");
  // A page of the history played from the long names.
  for (size_t i = 5; long_names && i < 14; ++i) f.Play_track3(demo_track(home, i));
  const std::pair<int, const char*> menu[] = {{0, "history"}, {1, "top20"}, {5, "decades"}, {7, "genres"}};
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
      {keyboard_screen, "search-keyboard"}, {search_type_screen, "search-choice"},
      {play_options_screen, "play-options"}, {carousel_screen, "carousel"}};
  for (const auto& [i, name] : screens) {
    only(i);
    save(window, out / (std::string(name) + ".png"));
  }
  // The albums whose artist begins with a letter, as it is typed.
  click(f.nxButtons_H1[2]);
  need(f.Picture1[search_type_screen].Visible(), "Search opened no search choice");
  click(f.nxButtons_H35[1]);
  need(f.Picture1[keyboard_screen].Visible(), "no search keyboard");
  for (char c : std::string(long_names ? "LI" : "A")) click(f.nxButtons_H50[c - 'A']);
  save(window, out / "search-keyboard-matches.png");
  click(f.nxButtons_H18[2]);
  // A letter most titles hold: more results than a page shows.
  search_for(f, "E");
  save(window, out / "search-results.png");
  only(album_screen);
  f.ArtistView.Click();
  need(f.Picture1[artist_screen].Visible(), "the artist tab opened no artist view");
  save(window, out / "artist-view.png");
  f.ArtistBack.Click();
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
    const std::string page = "options-" + std::to_string(i);
    save(window, out / (page + ".png"));
    // Each of the page's lists open, over the page.
    int n = 0;
    for (platform::ui::Control* c : platform::ui::all_controls(f.Picture23[i])) {
      auto* list = qobject_cast<QComboBox*>(c->widget());
      if (!list || !list->isVisible() || list->count() == 0) continue;
      list->showPopup();
      save_screen(out / (page + "-list-" + std::to_string(++n) + ".png"));
      list->hidePopup();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool every = argc >= 4 && std::string(argv[3]) == "--every";
  const bool long_names = every && argc == 5 && std::string(argv[4]) == "--long-names";
  if (argc != 3 && !(every && (argc == 4 || long_names)))
    stop("usage: readme_shots <demo folder> <output folder> [--every [--long-names]]");
  const fs::path home = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  fs::create_directories(out);
  platform::ui::testing::ensure_scripted_application();

  // The library of long names in place of the demo's music, before the
  // player reads it.
  testing_support::LongNameLibrary library;
  if (long_names) {
    std::string why;
    library = testing_support::write_long_name_library(home, why);
    need(why.empty(), why);
  }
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
    every_screen(f, window, home, out, long_names ? &library : nullptr);
    f.st.exit_flag = true;
    return 0;
  }
  save(window, out / "album-screen.png");

  click(f.Image1[0], {20, 20});
  need(f.Picture1[tracklist_screen].Visible(), "a cover opened no track list");
  save(window, out / "track-list.png");
  click(f.nxButtons_H18[3]);

  // A song playing and one queued, and the now-playing screen from the
  // player panel's cover.
  play_and_queue(f, demo_track(home, 0), demo_track(home, 1));
  f.Image13_Click();
  need(f.Picture1[now_playing_screen].Visible(), "the now-playing screen is not shown");
  save(window, out / "now-playing.png");
  f.Label24_Click(0);

  // Search by title: the keyboard, then the results.
  search_for(f, "SIGNAL");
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
