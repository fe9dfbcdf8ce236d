// The song facts on screen over a track's length, the mixer's lookup and
// write, and the outside visualiser found and closed on the X display.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/system/mixer.h"
#include "player/devices/mixer_helpers.h"
#include "player/devices/visualiser.h"
#include "player/timers/tests/state_timer_support.h"
#include "testing/own_x_server.h"

// Last: Xlib's macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using player_testing::TimerPlayer;

struct Facts {
  TimerPlayer t;
  Facts(double duration, std::vector<std::string> row_facts, std::string row_artist = "Band") {
    auto& w = t.start();
    auto& lv = t.f.player->form2.ListView2;
    auto& other = lv.ListItems_Add(row_artist);
    other.set_SubItems(1, "Another Song");
    other.set_SubItems(2, "wrong row");
    auto& row = lv.ListItems_Add(row_artist);
    row.set_SubItems(1, "Song");
    for (size_t i = 0; i < 5; ++i) row.set_SubItems(int(2 + i), i < row_facts.size() ? row_facts[i] : "");
    t.f.player->form2.txtArtist.set_Text("band");
    t.f.player->form2.txtTitle.set_Text("song");
    t.media->next_duration = duration;
    t.media->play_media("/m/song.mp3", false, false);
    w.show_artist_fact();
  }
  std::string shown() const { return t.w->Picture11.Visible() ? t.w->Label6.Caption() : "-"; }
  // The ticks at which a fact went up.
  std::vector<std::pair<int, std::string>> run(int ticks) {
    std::vector<std::pair<int, std::string>> ups;
    std::string last = shown();
    for (int i = 1; i <= ticks; ++i) {
      t.tick();
      std::string now = shown();
      if (now != last && now != "-") ups.emplace_back(i, now);
      last = now;
    }
    return ups;
  }
};

TEST(SongFacts, A180SecondTrackChangesFactEvery36Seconds) {
  Facts f(180, {"f1", "f2", "f3", "f4", "f5"});
  EXPECT_EQ(f.shown(), "f1");
  auto ups = f.run(200);
  EXPECT_EQ(ups, (std::vector<std::pair<int, std::string>>{{36, "f2"}, {72, "f3"}, {108, "f4"}, {144, "f5"}}));
  EXPECT_FALSE(f.t.f.player->state.facts_cycling);
}

TEST(SongFacts, ArtistIsAPrefixAndTheTitleMustMatch) {
  Facts f(180, {"guest fact"}, "BAND feat. Guest");
  EXPECT_EQ(f.shown(), "guest fact");
  EXPECT_EQ(f.t.f.player->state.fact_row, 2);
}

TEST(SongFacts, OnlyTheFactsThereAreShown) {
  Facts f(100, {"one", "", "three"});
  auto ups = f.run(120);
  EXPECT_EQ(ups, (std::vector<std::pair<int, std::string>>{{40, "three"}}));
}

TEST(SongFacts, ATrackOfNoLengthKeepsItsFirstFactAlone) {
  Facts f(0, {"f1", "f2"});
  // Still playing: a stream whose length the graph cannot tell, not one that
  // ended at once (when nothing plays the facts end).
  f.t.media->length_known = false;
  auto ups = f.run(40);
  EXPECT_TRUE(ups.empty());
  // Shown for its 13 seconds, then hidden; the cycle waits for a length.
  EXPECT_EQ(f.shown(), "-");
  EXPECT_TRUE(f.t.f.player->state.facts_cycling);
}

TEST(SongFacts, NoArtistOrNoRowHidesThePanels) {
  Facts f(180, {"f1"});
  f.t.f.player->form2.txtArtist.set_Text("");
  f.t.w->show_artist_fact();
  EXPECT_FALSE(f.t.w->Picture11.Visible());
  EXPECT_FALSE(f.t.f.player->state.facts_cycling);
  f.t.f.player->form2.txtArtist.set_Text("Nobody");
  f.t.w->Picture11.set_Visible(true);
  f.t.w->show_artist_fact();
  f.t.tick();
  EXPECT_FALSE(f.t.w->Picture11.Visible());
}

class MixerInstalled {
 public:
  platform::RecordingMixer* rec;
  MixerInstalled() {
    auto m = std::make_unique<platform::RecordingMixer>();
    rec = m.get();
    previous_ = platform::set_mixer(std::move(m));
  }
  ~MixerInstalled() { platform::set_mixer(std::move(previous_)); }

 private:
  std::unique_ptr<platform::Mixer> previous_;
};

TEST(MixerHelpers, LookupThenWriteAndAFailedLookupWritesNothing) {
  namespace N = player::Nebular1;
  MixerInstalled m;
  N::MixerControl line;
  ASSERT_TRUE(N::get_mixer_control(0, N::kLineInComponent, N::kMuteControl, line));
  EXPECT_EQ(line.size, 148u);
  EXPECT_TRUE(N::mute_mixer_control(0, line));
  EXPECT_TRUE(N::set_mixer_control_value(0, line, 0));
  N::MixerControl mic;
  ASSERT_TRUE(N::get_mixer_control(0, N::kMicrophoneComponent, N::kMuteControl, mic));
  EXPECT_TRUE(N::mute_mixer_control(0, mic));
  using S = platform::MixerSource;
  EXPECT_EQ(m.rec->calls, (std::vector<std::pair<S, bool>>{{S::line_in, true}, {S::line_in, false}, {S::microphone, true}}));

  m.rec->calls.clear();
  N::MixerControl none;
  EXPECT_FALSE(N::get_mixer_control(0, 0x1004, N::kMuteControl, none));  // no such source
  EXPECT_FALSE(N::get_mixer_control(0, N::kLineInComponent, 0x50030001, none));  // no such control
  EXPECT_FALSE(N::get_mixer_control(1, N::kLineInComponent, N::kMuteControl, none));
  EXPECT_EQ(none.control_id, 0u);  // left as it was
  EXPECT_FALSE(N::mute_mixer_control(0, none));
  EXPECT_FALSE(N::set_mixer_control_value(0, none, 0));
  EXPECT_TRUE(m.rec->calls.empty());

  m.rec->accept = false;  // the card refuses
  EXPECT_FALSE(N::set_source_muted(N::kLineInComponent, true));
}

TEST(MixerHelpers, PlaybackMutesThroughTheHelpers) {
  MixerInstalled m;
  TimerPlayer t;
  auto& w = t.start();
  EXPECT_TRUE(w.set_source_muted(0x1002, true));
  EXPECT_TRUE(w.set_source_muted(0x1003, false));
  EXPECT_FALSE(w.set_source_muted(0x1234, true));
  using S = platform::MixerSource;
  EXPECT_EQ(m.rec->calls, (std::vector<std::pair<S, bool>>{{S::line_in, true}, {S::microphone, false}}));
}

// A top-level X window of the visualiser's class, answering the close.
struct FakeVisualiser {
  Display* d = nullptr;
  Window w = 0;
  Atom wm_delete = 0;
  explicit FakeVisualiser(const char* cls) {
    // A server just started on a loaded machine may refuse a connection
    // for a moment: it is asked again until it answers.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(d = XOpenDisplay(nullptr)) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!d) return;
    w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
    XClassHint hint{const_cast<char*>("visualiser"), const_cast<char*>(cls)};
    XSetClassHint(d, w, &hint);
    wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &wm_delete, 1);
    XMapWindow(d, w);
    XSync(d, False);
  }
  ~FakeVisualiser() {
    if (d) {
      if (w) XDestroyWindow(d, w);
      XCloseDisplay(d);
    }
  }
  bool close_asked(int wait_ms) {
    for (int i = 0; i < wait_ms / 10; ++i) {
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage && Atom(ev.xclient.data.l[0]) == wm_delete) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

// An X server of the test's own, so that no other window of a shared one
// (another test's, or a visualiser running there) answers to the class.
struct PrivateDisplay {
  testing_support::OwnXServer server{"320x240x24"};
  std::string saved;
  bool had = false;
  PrivateDisplay() {
    if (name().empty()) return;
    had = std::getenv("DISPLAY") != nullptr;
    if (had) saved = std::getenv("DISPLAY");
    setenv("DISPLAY", name().c_str(), 1);
  }
  ~PrivateDisplay() {
    if (name().empty()) return;
    if (had) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
  }
  // empty when no server started
  const std::string& name() const { return server.name(); }
};

TEST(Visualiser, FoundByItsWindowClassAndClosedPolitely) {
  PrivateDisplay own;
  if (own.name().empty()) GTEST_SKIP() << "no Xvfb to start";
  player::cls_Winamp winamp;
  EXPECT_FALSE(winamp.IsWinampRunning());
  winamp.Execute(40001);  // not running: goes nowhere
  FakeVisualiser v("Winamp v1.x");
  ASSERT_NE(v.d, nullptr);
  EXPECT_TRUE(winamp.IsWinampRunning());
  winamp.Execute(40045);  // no other command means anything here
  EXPECT_FALSE(v.close_asked(100));
  winamp.Execute(40001);
  EXPECT_TRUE(v.close_asked(2000));
}

TEST(Visualiser, WithoutADisplayItIsNotRunning) {
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  player::cls_Winamp winamp;
  EXPECT_FALSE(winamp.IsWinampRunning());
  winamp.Execute(40001);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
