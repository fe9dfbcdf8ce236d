// Starting tracks with the scripted media wrapper: the now-playing texts
// and covers, the history file each play goes to, the audio and video
// routing by type, the mixer, the scripts, the LED sign, the player bar and
// the now-playing screen's clicks.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/system/monitors.h"
#include "player/form1.h"
#include "player/playback/play_history.h"
#include "player/playback/playback_rules.h"
#include "player/tests/fake_media.h"
#include "player/playback/tests/playback_media.h"
#include "player/tests/player_fixture.h"

namespace {

namespace fs = std::filesystem;
using playback_testing::copy_media;
using playback_testing::media_file;
using player::kLineInSource;
using player::kMicrophoneSource;

constexpr int vbChecked = 1;

// Real tags, covers, labels and history files in a temporary program folder, with a fake in place
// of the media control that records each file it is told to play. Calls to the mixer, the sign and
// the visualiser end in the vectors below in call order, so a test can compare whole sequences. A
// test sets options on the form's controls, calls Play_track3 and reads back labels, pictures,
// records and the fake.
class Playback : public ::testing::Test {
 protected:
  player_testing::PlayerFixture fx;
  // Both pointers are null until SetUp fills them and are only borrowed; nothing here deletes
  // them.
  player_testing::FakeMedia* fake = nullptr;
  player::Form1* f = nullptr;
  std::vector<std::pair<int, bool>> mixer;
  std::vector<std::pair<std::string, std::string>> sign;
  bool winamp_running = false;
  std::vector<int> winamp_commands;
  std::vector<std::string> visualiser_starts;

  void SetUp() override {
    // The hooks are set before the form is made, while the fake media goes in afterwards because
    // it needs the finished player.
    fx.adjust_hooks = [this](player::NeighbourHooks& h) {
      h.Play_track3 = nullptr;  // the real routine
      h.send_sign_message = [this](const std::string& a, const std::string& b) { sign.emplace_back(a, b); };
      h.winamp_running = [this] { return winamp_running; };
      h.winamp_execute = [this](int c) { winamp_commands.push_back(c); };
    };
    f = &fx.make();
    fake = &player_testing::install_fake_media(*fx.player);
    f->set_source_muted = [this](int source, bool muted) {
      mixer.emplace_back(source, muted);
      return true;
    };
    f->start_visualiser = [this](const std::string& program, const std::string& argument) {
      visualiser_starts.push_back(program + " " + argument);
      return true;
    };
    f->st.current_skin = "Plain";
    make_picture("skins/Plain/images/ImageNotFound.jpg", Qt::gray);
    // Slider3 holds the volume for requested tracks and Slider1 the one for random picks. They
    // differ so that the volume the fake records, -500 or -1500, tells which slider was read.
    f->Slider3.set_Value(-500);
    f->Slider1.set_Value(-1500);
    // The order counts, since tests choose a sign by its index: 0 gets artist and title joined in
    // one text, 1 gets them as two.
    for (const char* type : {"Betabrite", "Chinese BigBoard", "Name Badge"}) f->Combo10.AddItem(type);
  }

  fs::path folder(const std::string& name) {
    fs::path p = fx.dir.path() / "music" / name;
    fs::create_directories(p);
    return p;
  }
  // A generated file copied in under a new name; skips the test without it.
  std::string place(const fs::path& source, const fs::path& target) {
    if (!copy_media(source, target)) return {};
    return target.string();
  }
  fs::path make_picture(const std::string& relative, Qt::GlobalColor colour) {
    fs::path p = fx.dir.path() / relative;
    fs::create_directories(p.parent_path());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(p.string()));
    return p;
  }
  // Reads a history file back as records, with the blanks that pad the fixed-length texts trimmed
  // off; date and time stay as stored. A missing file gives an empty list, so a test can ask about
  // a history that was not written.
  std::vector<player::HistoryRecord> history(const char* name) {
    std::vector<player::HistoryRecord> out;
    if (!fs::exists(fx.dir.path() / name)) return out;
    std::string bytes = fx.dir.read(name);
    // The bound admits whole records only, so an incomplete one at the end is left out instead of
    // being decoded from too few bytes.
    for (size_t at = 0; at + player::kHistoryRecordLength <= bytes.size(); at += player::kHistoryRecordLength) {
      auto r = player::decode_history(std::string_view(bytes).substr(at, player::kHistoryRecordLength));
      out.push_back({platform::trim(r.artist), platform::trim(r.title), platform::trim(r.album),
                     platform::trim(r.path), r.play_date, r.play_time});
    }
    return out;
  }
  bool shown(const platform::ui::Control& c) { return c.Visible(); }
  // A JPEG keeps a plain colour only nearly.
  static bool looks(const QImage& image, Qt::GlobalColor colour) {
    if (image.isNull()) return false;
    // Only the middle pixel is compared, each channel to within 23. That is enough for pictures of
    // one plain colour: red and Qt's gray, for instance, are 95 apart in the red channel alone.
    QColor got = image.pixelColor(image.width() / 2, image.height() / 2), want(colour);
    return std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
           std::abs(got.blue() - want.blue()) < 24;
  }
  void tick(platform::ui::CheckBox& c) { c.set_Value(vbChecked); }
};

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper function it
// would leave only the helper, and the test would go on with an empty path.
#define NEED(path) \
  if ((path).empty()) GTEST_SKIP() << "media tools missing"

// ---- the file that plays, its tags and texts ------------------------------

TEST_F(Playback, Mp3ShowsItsTagsCoverAndPlayTimeAndIsLoggedToTheUserHistory) {
  fs::path album = folder("Best Of");
  std::string mp3 = place(media_file("song.mp3"), album / "01 Rock.mp3");
  NEED(mp3);
  fs::path cover = make_picture("music/Best Of/cover.JPG", Qt::red);  // named "Cover.jpg", any case
  // Switched off first, so finding it enabled at the end shows that the start itself turned it on.
  f->StateTimer.set_Enabled(false);
  f->Play_track3(mp3);

  ASSERT_EQ(fake->played.size(), 1u);
  EXPECT_EQ(fake->played[0].path, mp3);
  EXPECT_FALSE(fake->played[0].stretch);
  EXPECT_FALSE(fake->played[0].full_screen);
  EXPECT_EQ(fake->played[0].volume, -500) << "the volume goes in with the file";
  // The names as tagged, "&" shown as it stands; the history keeps them as
  // the tag reader left them.
  EXPECT_EQ(f->Label24[0].Caption(), "Simon & Garfunkel");
  EXPECT_EQ(f->Label16[2].Caption(), "Simon & Garfunkel");
  EXPECT_EQ(f->Label24[1].Caption(), "Rock & Roll");
  EXPECT_EQ(f->Label16[3].Caption(), "Rock & Roll");
  // With mnemonics on, a label would swallow a single "&" and underline the character after it, so
  // the plain "&" in the caption needs them off.
  for (auto* l : {&f->Label24[0], &f->Label24[1], &f->Label16[2], &f->Label16[3]})
    EXPECT_FALSE(l->UseMnemonic());
  EXPECT_EQ(f->Label16[0].Caption(), "0:04");
  EXPECT_EQ(f->st.now_playing_cover, cover.string());
  EXPECT_TRUE(looks(f->Image4.Picture(), Qt::red));
  EXPECT_TRUE(looks(f->Image13.Picture(), Qt::red));
  EXPECT_TRUE(looks(fx.player->form2.Image1.Picture(), Qt::red)) << "the card's cover";
  EXPECT_EQ(f->st.now_playing_folder, album.string() + "/");
  EXPECT_TRUE(f->StateTimer.Enabled());

  auto user = history("User_history.dat");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].path, mp3);
  // The tag reader hands over each "&" doubled. The history and the sign take that form, while the
  // labels get it halved, so one tag reads "Simon & Garfunkel" on the screen and "Simon &&
  // Garfunkel" in the record.
  EXPECT_EQ(user[0].artist, "Simon && Garfunkel");
  EXPECT_EQ(user[0].album, "Best Of");
  EXPECT_TRUE(history("Random_history.dat").empty());
  EXPECT_EQ(fx.player->form2.ListView1.ListItems(1).SubItems(4), "01");
  // Audio: no video box, no full-size button.
  EXPECT_FALSE(shown(f->Video));
  EXPECT_FALSE(shown(f->nxButtons_H24));
}

TEST_F(Playback, Mp3WithOnlyId3v1KeepsItsTexts) {
  std::string mp3 = place(media_file("old.mp3"), folder("Old") / "old.mp3");
  NEED(mp3);
  f->Play_track3(mp3);
  EXPECT_EQ(f->Label24[0].Caption(), "Old Artist");
  EXPECT_EQ(f->Label24[1].Caption(), "Old Title");
  EXPECT_EQ(history("User_history.dat").at(0).album, "Old Album");
}

TEST_F(Playback, RandomPickPlaysAtTheRandomVolumeOnlyWithItsOptionAndGoesToTheRandomHistory) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(mp3);
  // The flag alone decides which history file a play goes to, but the random volume needs the flag
  // and Check35 together. Hence the first random pick still plays at -500 and is nevertheless
  // counted in the random history.
  f->st.random_pick = true;
  f->Play_track3(mp3);
  EXPECT_EQ(fake->played.back().volume, -500) << "\"Use This Volume For Random\" off";
  tick(f->Check35);
  f->Play_track3(mp3);
  EXPECT_EQ(fake->played.back().volume, -1500);
  f->st.random_pick = false;
  f->Play_track3(mp3);
  EXPECT_EQ(fake->played.back().volume, -500) << "a user's request";

  // Two of the three plays had the flag set, one with Check35 off and one with it on.
  EXPECT_EQ(history("Random_history.dat").size(), 2u);
  EXPECT_EQ(history("User_history.dat").size(), 1u);
}

TEST_F(Playback, PlayTimeFallsBackToTheMediaDurationRoundedToTheNearestSecond) {
  std::string wav = place(media_file("tone.wav"), folder("W") / "tone.wav");
  NEED(wav);
  // 61.6 rounds to 62 s and shows as 1:02, while 61.4 goes down to 61 s and 1:01; cutting the
  // fraction off would give 1:01 for both. A length of 0 shows as "0:00" and not as an empty
  // label.
  struct { double duration; const char* shown; } cases[] = {{61.6, "1:02"}, {61.4, "1:01"}, {0, "0:00"}};
  for (const auto& c : cases) {
    fake->next_duration = c.duration;
    f->Play_track3(wav);
    EXPECT_EQ(f->Label16[0].Caption(), c.shown) << c.duration;
  }
  // No tag and no side file: the "No Tag" texts.
  EXPECT_EQ(f->Label24[0].Caption(), "No Tag");
}

// A track's times are its own from its first moment: while the next one
// opens neither the last one's elapsed time nor its length shows, and a
// length the graph tells only once the file runs is written in by the
// state timer as soon as it can.
TEST_F(Playback, ATrackShowsItsOwnLengthAndNoElapsedTimeFromItsFirstMoment) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  std::string wav = place(media_file("tone.wav"), folder("W") / "tone.wav");
  NEED(mp3);
  NEED(wav);
  // Leaves a track of 40 s standing at 30 s, so that either time would be noticed if it were
  // carried over to the next track. The timer routine is called directly, which saves waiting for
  // a tick.
  fake->next_duration = 40;
  f->Play_track3(wav);
  fake->position = 30;
  f->StateTimer_Timer();
  ASSERT_EQ(f->Label16[0].Caption(), "0:40");
  ASSERT_EQ(f->Label16[1].Caption(), "0:30");

  std::vector<std::string> while_opening;
  // A timer of 0 ms fires at the next turn of the event loop, and that comes inside Play_track3
  // when it yields. The labels are thus read in the middle of the start, which no check after the
  // call could do.
  QTimer::singleShot(0, [&] {
    while_opening = {f->Label16[0].Caption(), f->Label16[1].Caption()};
  });
  f->Play_track3(mp3);
  EXPECT_EQ(while_opening, (std::vector<std::string>{"0:04", "0:00"}))
      << "at the start's first yield";
  EXPECT_EQ(f->Label16[0].Caption(), "0:04");
  EXPECT_EQ(f->Label16[1].Caption(), "0:00");

  // No play time in the tag and a graph that cannot tell the length yet.
  fake->next_duration = 0;
  fake->length_known = false;
  f->Play_track3(wav);
  EXPECT_EQ(f->Label16[0].Caption(), "0:00");
  EXPECT_EQ(f->Label16[1].Caption(), "0:00");
  fake->position = 1;
  f->StateTimer_Timer();
  EXPECT_EQ(f->Label16[0].Caption(), "0:00") << "still unknown";
  // The length and its known flag change together between two timer calls. The next call must then
  // fill in the total, 0:30, along with the elapsed 0:02, although the start itself is long over.
  fake->duration = 30;
  fake->length_known = true;
  fake->position = 2;
  f->StateTimer_Timer();
  EXPECT_EQ(f->Label16[0].Caption(), "0:30");
  EXPECT_EQ(f->Label16[1].Caption(), "0:02");
}

TEST_F(Playback, M4aTakesItsTextsAndItsOwnPlayTime) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  std::string m4a = place(media_file("song.m4a"), folder("A") / "b.m4a");
  NEED(mp3);
  NEED(m4a);
  f->Play_track3(mp3);
  ASSERT_EQ(f->Label16[0].Caption(), "0:04");
  // The tag reader's time, not the previous track's nor the graph's.
  fake->next_duration = 9.5;
  f->Play_track3(m4a);
  EXPECT_EQ(f->Label24[0].Caption(), "M4A Artist");
  EXPECT_EQ(f->Label24[1].Caption(), "M4A Title");
  EXPECT_EQ(f->Label16[0].Caption(), "0:02");
  // The queue's rows read it the same way.
  f->List1.AddItem(m4a);
  // List2 gets a row as well, so the two lists stay equally long, one row in each for the queued
  // track.
  f->List2.AddItem("");
  f->Update_queue2();
  EXPECT_EQ(f->Label48[0].Caption(), " (0:02)");
}

// What a video leaves behind when an audio track follows it: nothing of the
// box, its button or an enlarged size; the cover it hid comes back. A
// track without facts shows none of the last track's.
TEST_F(Playback, AVideoTakesItsBoxAndButtonAwayWithIt) {
  std::string video = place(media_file("clip.mpg"), folder("V") / "clip.mpg");
  std::string mp3 = place(media_file("song.mp3"), folder("V") / "a.mp3");
  NEED(video);
  NEED(mp3);
  const float width = f->Video.Width();
  auto& facts = fx.player->form2.ListView2;
  // The list holds one fact, but for another artist and song. The picture therefore has to go
  // because nothing matches this track, not because there are no facts at all.
  facts.ListItems_Add("Someone Else").set_SubItems(1, "Other Song");
  f->Picture11.set_Visible(true);  // the last track's fact still up
  f->Play_track3(video);
  EXPECT_TRUE(shown(f->Video));
  EXPECT_FALSE(shown(f->Image4)) << "the cover is under the video";
  EXPECT_FALSE(shown(f->Picture11)) << "no fact of this track";
  // Enlarged before the audio track starts, so the last check can tell hiding the box from
  // resetting its size: it must come out hidden and still as wide as the screen.
  f->nxButtons_H24.raise_Click();
  ASSERT_GT(f->Video.Width(), width);
  f->Play_track3(mp3);
  EXPECT_FALSE(shown(f->Video));
  EXPECT_FALSE(shown(f->nxButtons_H24));
  EXPECT_TRUE(shown(f->Image4));
  EXPECT_EQ(f->Video.Width(), f->Picture1[player::now_playing_screen].Width())
      << "hidden, still enlarged for the next video";
}

TEST_F(Playback, WmaShowsItsHeaderTexts) {
  std::string wma = place(media_file("song.wma"), folder("W") / "song.wma");
  NEED(wma);
  // The graph's 9.5 s would show as 0:10, so 0:02 can only have come from the file's own header.
  fake->next_duration = 9.5;
  f->Play_track3(wma);
  EXPECT_EQ(f->Label24[0].Caption(), "WMA Artist");
  EXPECT_EQ(f->Label24[1].Caption(), "WMA Title");
  EXPECT_EQ(f->Label16[0].Caption(), "0:02") << "the tag reader's play time";
  EXPECT_FALSE(shown(f->Video)) << "WMA is audio";

  // A damaged WMA still starts (and the state timer moves on from it).
  fs::path damaged = folder("W") / "damaged.wma";
  // The text has no header to read tags from, yet the path must still reach the media control:
  // unreadable tags do not stop a start.
  std::ofstream(damaged) << "not a header";
  f->Play_track3(damaged.string());
  EXPECT_EQ(fake->played.back().path, damaged.string());
}

TEST_F(Playback, ASideFilesPathPlaysTheVideoWithTheSideFilesTexts) {
  fs::path album = folder("Videos");
  std::string video = place(media_file("clip.mpg"), album / "clip.mpg");
  NEED(video);
  fx.dir.write("music/Videos/clip.mpg.tag", playback_testing::side_file("Tag Artist", "Tag Title", "Tag Album", "3:21"));
  // The ".tag" path serves only to find the texts. What reaches the media control and the history
  // is the name with the ending removed, and the file's real 8 s give way to the 3:21 of the side
  // file.
  f->Play_track3(video + ".tag");
  ASSERT_EQ(fake->played.size(), 1u);
  EXPECT_EQ(fake->played[0].path, video);
  EXPECT_EQ(f->Label24[0].Caption(), "Tag Artist");
  EXPECT_EQ(f->Label16[0].Caption(), "3:21");
  EXPECT_EQ(history("User_history.dat").at(0).path, video) << "logged without \".tag\"";
  EXPECT_TRUE(shown(f->Video));
  EXPECT_TRUE(shown(f->nxButtons_H24));
}

TEST_F(Playback, Mp3WithACdgTwinShowsTheMp3sTagAndPlaysTheTwinAsVideo) {
  fs::path album = folder("Karaoke");
  std::string mp3 = place(media_file("song.mp3"), album / "sing.mp3");
  NEED(mp3);
  fx.dir.write("music/Karaoke/sing.cdg", std::string(96, '\0'));  // any case of the twin's name
  fx.dir.write("unmute.txt", "amixer set Capture cap\r\n");
  // Check34 turns the sign on and Check8[2] the microphone switching. Check8[1], for the line-in,
  // stays off, which is why the mixer list below holds one entry only.
  tick(f->Check34);
  tick(f->Check8[2]);
  f->Combo10.set_ListIndex(0);
  f->Play_track3(mp3);

  ASSERT_EQ(fake->played.size(), 1u);
  // From here on the twin counts as the track: its ending picks the video branch and its path goes
  // into the history. Only the texts still come from the MP3.
  EXPECT_EQ(fake->played[0].path, (album / "sing.cdg").string());
  EXPECT_EQ(f->Label24[0].Caption(), "Simon & Garfunkel");
  ASSERT_EQ(sign.size(), 1u);
  EXPECT_EQ(sign[0].first, "Simon && Garfunkel - Rock && Roll");
  EXPECT_EQ(history("User_history.dat").at(0).path, (album / "sing.cdg").string());
  // The video branch: the box shows, the microphone opens, unmute.txt runs.
  EXPECT_TRUE(shown(f->Video));
  EXPECT_EQ(mixer, (std::vector<std::pair<int, bool>>{{kMicrophoneSource, false}}));
  EXPECT_EQ(fx.rec.command_lines, (std::vector<std::string>{"amixer set Capture cap"}));
}

TEST_F(Playback, APathWithNoFileStartsNothingAndChangesNothing) {
  f->Label24[0].set_Caption("Before");
  f->StateTimer.set_Enabled(true);
  // Both a missing file and an empty path must be turned away before anything is touched. The
  // caption set above, the running timer and the absent history file each catch a start that gives
  // up too late.
  f->Play_track3((fx.dir.path() / "gone.mp3").string());
  f->Play_track3("");
  EXPECT_TRUE(fake->played.empty());
  EXPECT_EQ(f->Label24[0].Caption(), "Before");
  EXPECT_TRUE(f->StateTimer.Enabled());
  EXPECT_FALSE(fs::exists(fx.dir.path() / "User_history.dat"));
}

TEST_F(Playback, PlayClearsAHeldPause) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(mp3);
  f->st.playback_paused = true;
  f->Label52.set_Visible(true);
  f->Play_track3(mp3);
  EXPECT_FALSE(f->st.playback_paused);
  EXPECT_FALSE(shown(f->Label52));
}

// ---- the LED sign ----------------------------------------------------------

TEST_F(Playback, SignTextsByType) {
  // Type 0 has a single line, so artist and title are joined with " - " and the second text stays
  // empty. Types 1 and 2 take the two apart.
  struct { int type; std::pair<std::string, std::string> texts; } cases[] = {
      {0, {"Ann - Song", ""}}, {1, {"Ann", "Song"}}, {2, {"Ann", "Song"}}};
  for (const auto& c : cases) EXPECT_EQ(player::sign_texts(c.type, "Ann", "Song"), c.texts) << c.type;

  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(mp3);
  f->Play_track3(mp3);
  EXPECT_TRUE(sign.empty()) << "\"Enable LED Sign\" off";
  tick(f->Check34);
  f->Combo10.set_ListIndex(1);
  f->Play_track3(mp3);
  EXPECT_EQ(sign, (std::vector<std::pair<std::string, std::string>>{{"Simon && Garfunkel", "Rock && Roll"}}));
}

// ---- routing by type ---------------------------------------------------------

TEST_F(Playback, AudioAndVideoBranchesByTheLastThreeCharacters) {
  // Only mp3, wma and wav in any letter case are audio here. An M4A goes down the video branch,
  // and the tests below rely on that when one closes the visualiser and shows the video box.
  struct { std::string name; bool audio; } cases[] = {{"a.MP3", true}, {"a.wma", true}, {"a.Wav", true},
                                                     {"a.m4a", false}, {"a.m4p", false}, {"a.aac", false},
                                                     {"a.cdg", false}, {"a.mpg", false}, {"a.avi", false}};
  for (const auto& c : cases) EXPECT_EQ(player::is_audio_type(c.name), c.audio) << c.name;
}

TEST_F(Playback, VideoClosesTheVisualiserAndAudioStartsItWhenItsProgramExists) {
  std::string m4a = place(media_file("song.m4a"), folder("A") / "b.m4a");
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(m4a);
  NEED(mp3);
  winamp_running = true;
  f->Play_track3(m4a);
  EXPECT_EQ(winamp_commands, std::vector<int>{40001});
  EXPECT_TRUE(shown(f->Video));
  EXPECT_TRUE(shown(f->nxButtons_H24));

  tick(f->Check21);
  // The option is ticked but no program stands at the path, so nothing may be started. The empty
  // file written next is enough to change that, since only its presence counts.
  f->Play_track3(mp3);
  EXPECT_TRUE(visualiser_starts.empty()) << "the program is not there";
  f->visualiser_path = fx.dir.write("winamp.exe", "").string();
  f->Play_track3(mp3);
  EXPECT_EQ(visualiser_starts, std::vector<std::string>{f->visualiser_path + " linein://"});
  EXPECT_FALSE(shown(f->Video));
  // The single command dates from the M4A. Both MP3s started while the visualiser was still
  // reported as running and added none.
  EXPECT_EQ(winamp_commands.size(), 1u) << "audio closes nothing";
}

TEST_F(Playback, SecondMonitorTakesVideoAndAudioHidesItUnlessVideosOnly) {
  std::string video = place(media_file("clip.mpg"), folder("V") / "clip.mpg");
  std::string mp3 = place(media_file("song.mp3"), folder("V") / "a.mp3");
  NEED(video);
  NEED(mp3);
  // A second monitor beside the main window's, chosen as the list gives it.
  const platform::MonitorInfo main{
      .geometry = {0, 0, 1024, 768}, .work_area = {0, 0, 1024, 768}, .primary = true},
      second{.geometry = {1024, 0, 1024, 768}, .work_area = {1024, 0, 1024, 768}};
  auto previous = platform::set_monitor_source(
      std::make_unique<platform::FakeMonitors>(std::vector<platform::MonitorInfo>{main, second}));
  // The monitor source is shared by the whole process. A destructor puts the old one back on every
  // way out of the test, so later tests do not find two made-up monitors.
  struct Restore {
    std::unique_ptr<platform::MonitorSource>& source;
    ~Restore() { platform::set_monitor_source(std::move(source)); }
  } restore{previous};
  for (const char* entry : {" 1", " 2"}) f->Combo8.AddItem(entry);
  // Index 1 is the entry " 2", the monitor that begins at x = 1024; Check20 then sends video there
  // instead of to the box in the main window.
  f->Combo8.set_ListIndex(1);
  tick(f->Check20);
  auto& form3 = fx.player->form3;
  f->Play_track3(video);
  EXPECT_TRUE(form3.Visible());
  EXPECT_FALSE(shown(f->Video));
  EXPECT_FALSE(shown(f->nxButtons_H24));

  // Neither "All" nor "Videos Only" chosen (the state at start): audio hides it.
  f->Play_track3(mp3);
  EXPECT_FALSE(form3.Visible());

  // The video is played again because the audio track before it hid the window. Without that,
  // "keeps its state" would be tested on a window already gone.
  f->Play_track3(video);
  f->Option5[0].set_Value(true);  // "Videos Only"
  f->Play_track3(mp3);
  EXPECT_TRUE(form3.Visible()) << "keeps its state";
  f->Option5[1].set_Value(true);  // "All"
  f->Play_track3(mp3);
  EXPECT_FALSE(form3.Visible());
}

TEST_F(Playback, MicrophoneFollowsTheTypeAndLineInStaysMutedWhilePlaying) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  std::string video = place(media_file("clip.mpg"), folder("A") / "clip.mpg");
  NEED(mp3);
  NEED(video);
  // The second line is there to show that only the first one is run. The line ends are CR LF, and
  // the recorded commands must come without them.
  fx.dir.write("mute.txt", "mute-mic\r\nsecond line\r\n");
  fx.dir.write("unmute.txt", "unmute-mic\r\n");
  f->Play_track3(mp3);
  EXPECT_TRUE(mixer.empty()) << "both options off";
  EXPECT_TRUE(fx.rec.command_lines.empty());

  tick(f->Check8[1]);
  tick(f->Check8[2]);
  f->Play_track3(mp3);
  f->Play_track3(video);
  // Each play sets the line-in first and the microphone second. The line-in is muted for both
  // types, while the microphone is muted for the MP3 and opened for the video.
  EXPECT_EQ(mixer, (std::vector<std::pair<int, bool>>{{kLineInSource, true},
                                                      {kMicrophoneSource, true},
                                                      {kLineInSource, true},
                                                      {kMicrophoneSource, false}}));
  EXPECT_EQ(fx.rec.command_lines, (std::vector<std::string>{"mute-mic", "unmute-mic"}));
}

// ---- the cover -----------------------------------------------------------------

TEST_F(Playback, CoverByTheCoverOptions) {
  fs::path album = folder("Cov");
  std::string mp3 = place(media_file("song.mp3"), album / "a.mp3");
  NEED(mp3);
  const std::string not_found = (fx.dir.path() / "skins/Plain/images/ImageNotFound.jpg").string();
  // The named cover is missing: the skin's picture.
  f->Play_track3(mp3);
  EXPECT_EQ(f->st.now_playing_cover, not_found);

  make_picture("music/Cov/b.jpg", Qt::blue);
  make_picture("music/Cov/A.JPG", Qt::green);
  fs::path named = make_picture("music/Cov/front.jpg", Qt::red);
  f->Text1.set_Text("Front.jpg");
  f->Play_track3(mp3);
  EXPECT_EQ(f->st.now_playing_cover, named.string());
  // A name that would leave the folder is not followed.
  make_picture("outside.jpg", Qt::yellow);
  // Two folders up from music/Cov is the program folder, where outside.jpg was just made. The
  // skin's picture is thus chosen because the name is refused, not because there is nothing to
  // find.
  f->Text1.set_Text("..\\..\\outside.jpg");
  f->Play_track3(mp3);
  EXPECT_EQ(f->st.now_playing_cover, not_found);

  // "Display 1st image found": the first JPEG by name, whatever the case.
  tick(f->Check5);
  // The folder now holds A.JPG, b.jpg and front.jpg. A.JPG comes first by name and its capital
  // ending must still count as a JPEG; its green tells it from the blue and red ones. The refused
  // name in Text1 no longer matters once Check5 is ticked.
  f->Play_track3(mp3);
  EXPECT_EQ(f->st.now_playing_cover, (album / "A.JPG").string());
  EXPECT_TRUE(looks(f->Image4.Picture(), Qt::green));

  fs::path bare = folder("Bare");
  // Needs no NEED of its own, since the same source was copied once already. Check5 is still
  // ticked, so this covers the search for a first image in a folder that has none.
  std::string mp3b = place(media_file("song.mp3"), bare / "a.mp3");
  f->Play_track3(mp3b);
  EXPECT_EQ(f->st.now_playing_cover, not_found);
}

// ---- clear_playing_info ----------------------------------------------------------

TEST_F(Playback, ClearPlayingInfoPutsTheDisplayBackToIdle) {
  std::string video = place(media_file("clip.mpg"), folder("V") / "clip.mpg");
  NEED(video);
  f->Play_track3(video);
  // The elapsed time and the second window are set by hand, because the fake play leaves the one
  // at 0:00 and does not open the other. Clearing then has something to undo in both.
  f->Label16[1].set_Caption("1:23");
  fx.player->form3.Show();
  mixer.clear();
  f->clear_playing_info();
  for (auto* l : {&f->Label24[0], &f->Label24[1], &f->Label16[2], &f->Label16[3]})
    EXPECT_EQ(l->Caption(), "No Song Playing");
  EXPECT_EQ(f->Label16[0].Caption(), "0:00");
  EXPECT_EQ(f->Label16[1].Caption(), "0:00");
  EXPECT_TRUE(looks(f->Image4.Picture(), Qt::gray));
  EXPECT_TRUE(looks(f->Image13.Picture(), Qt::gray));
  EXPECT_FALSE(shown(f->Video));
  EXPECT_FALSE(shown(f->nxButtons_H24));
  EXPECT_FALSE(fx.player->form3.Visible());
  EXPECT_TRUE(mixer.empty()) << "line-in unmuted only with \"Mute LINE IN on Play\"";
  EXPECT_TRUE(sign.empty());
  EXPECT_EQ(fake->stops + fake->releases, 0) << "the media is left alone";

  // The second call meets an idle display and differs only in the options and the running
  // visualiser. Each of the three effects, unmuting the line-in, sending two empty texts to the
  // sign and closing the visualiser, therefore hangs on its own condition.
  tick(f->Check8[1]);
  tick(f->Check34);
  winamp_running = true;
  f->clear_playing_info();
  EXPECT_EQ(mixer, (std::vector<std::pair<int, bool>>{{kLineInSource, false}}));
  EXPECT_EQ(sign, (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  EXPECT_EQ(winamp_commands, std::vector<int>{40001});
}

// ---- mute_mic_script -----------------------------------------------------------------

TEST_F(Playback, MuteMicScriptRunsTheFirstLineOnlyWhenThereIsOne) {
  // Style 1 stands for mute.txt and style 0 for unmute.txt; 2 has no file and does nothing, even
  // with a script present.
  f->mute_mic_script(1);
  EXPECT_TRUE(fx.rec.command_lines.empty()) << "no mute.txt";
  fx.dir.write("MUTE.TXT", "\r\nlater\r\n");
  f->mute_mic_script(1);
  // "later" on the second line is not tried in its place: an empty first line means that there is
  // no command.
  EXPECT_TRUE(fx.rec.command_lines.empty()) << "an empty first line";
  fx.dir.write("unmute.txt", "echo on\r\n");
  f->mute_mic_script(2);
  EXPECT_TRUE(fx.rec.command_lines.empty()) << "no script for other styles";
  f->mute_mic_script(0);
  EXPECT_EQ(fx.rec.command_lines, std::vector<std::string>{"echo on"});
  // Unlike the after-play script, a terminal runs its microphone scripts too.
  f->Option2[1].set_Value(true);
  f->mute_mic_script(0);
  EXPECT_EQ(fx.rec.command_lines, (std::vector<std::string>{"echo on", "echo on"}));
}

TEST_F(Playback, AfterPlayScriptRunsOnlyWhenThereAndNotOnATerminal) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(mp3);
  f->Play_track3(mp3);
  EXPECT_TRUE(fx.rec.command_lines.empty());
  fx.dir.write("test.bat", "echo played\n");
  f->Play_track3(mp3);
  // The text of the file judged is what runs, not its name looked up again.
  EXPECT_EQ(fx.rec.command_lines, std::vector<std::string>{"echo played\n"});
  // Option2[1] makes this player a terminal. The count stays at the 1 of the play before, although
  // test.bat is still there.
  f->Option2[1].set_Value(true);
  f->Play_track3(mp3);
  EXPECT_EQ(fx.rec.command_lines.size(), 1u);
}

// Another track's tags read while the start yields (its play options being
// opened, say) do not reach the history entry of the track that started.
TEST_F(Playback, TheHistoryHoldsTheTextsOfTheTrackThatStarted) {
  std::string mp3 = place(media_file("song.mp3"), folder("Best Of") / "01 Rock.mp3");
  std::string other = place(media_file("old.mp3"), folder("Old") / "old.mp3");
  NEED(mp3);
  NEED(other);
  bool read = false;
  QTimer::singleShot(0, [&] {
    read = true;
    // This second read replaces what the readers last returned. The texts expected below are those
    // of song.mp3, so the start must have taken its own copy of them before it yielded.
    fx.player->tag_readers.read_by_type(other);
  });
  f->Play_track3(mp3);
  // Without this check the test would also pass if the start did not yield at all and the second
  // read took place too late to disturb anything.
  ASSERT_TRUE(read);
  auto user = history("User_history.dat");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].path, mp3);
  EXPECT_EQ(user[0].artist, "Simon && Garfunkel");
  EXPECT_EQ(user[0].title, "Rock && Roll");
  EXPECT_EQ(user[0].album, "Best Of");
  EXPECT_EQ(fx.player->form2.ListView1.ListItems(1).SubItems(1), "Simon && Garfunkel") << "the play count's row";
}

// ---- starts asked for during a start ---------------------------------------------------

TEST_F(Playback, AStartAskedForDuringAYieldRunsAfterTheOneUnderWay) {
  std::string first = place(media_file("song.mp3"), folder("A") / "first.mp3");
  std::string second = place(media_file("tone.wav"), folder("B") / "second.wav");
  NEED(first);
  NEED(second);
  // A play-now click handled while the first start yields.
  bool asked = false;
  QTimer::singleShot(0, [&] {
    asked = true;
    // The flag is set only around the call and is off again before the waiting start runs. The
    // request must therefore carry the flag's value from the moment it was made, or the second
    // track would land in the user history.
    f->st.random_pick = true;
    f->Play_track3(second);
    f->st.random_pick = false;
  });
  f->Play_track3(first);
  ASSERT_TRUE(asked);
  // The inner call may not start its track at once: the first would then be finished over the
  // second, and the labels and folder would end on the wrong one.
  ASSERT_EQ(fake->played.size(), 2u);
  EXPECT_EQ(fake->played[0].path, first);
  EXPECT_EQ(fake->played[1].path, second);
  EXPECT_EQ(f->Label24[1].Caption(), "No Tag") << "the screen shows the later track";
  EXPECT_EQ(f->st.now_playing_folder, (fx.dir.path() / "music/B/").string());
  EXPECT_EQ(history("User_history.dat").size(), 1u);
  EXPECT_EQ(history("Random_history.dat").at(0).path, second) << "its own random flag";
  EXPECT_TRUE(f->StateTimer.Enabled());
}

// ---- the player bar ---------------------------------------------------------------------

TEST_F(Playback, PauseResumeRestartAndStop) {
  std::string mp3 = place(media_file("song.mp3"), folder("A") / "a.mp3");
  NEED(mp3);
  f->Play_track3(mp3);
  f->st.idle_seconds = 40;
  // In this row 0 restarts, 1 pauses and resumes, 2 stops, and 3 and 4 turn the volume down and
  // up.
  f->nxButtons_H2[1].raise_Click();  // pause
  EXPECT_EQ(f->st.idle_seconds, 0);
  EXPECT_TRUE(f->st.playback_paused);
  EXPECT_TRUE(shown(f->Label52));
  EXPECT_EQ(fake->pauses, 1);

  // Counted from here and not from zero, so the checks hold whatever stops or resumes the start
  // itself made.
  int stops = fake->stops, resumes = fake->resumes;
  f->nxButtons_H2[0].raise_Click();  // restart: nothing while paused
  f->nxButtons_H2[2].raise_Click();  // stop: nothing while paused
  EXPECT_EQ(fake->stops, stops);
  EXPECT_EQ(fake->resumes, resumes);

  f->nxButtons_H2[1].raise_Click();  // resume
  EXPECT_FALSE(f->st.playback_paused);
  EXPECT_FALSE(shown(f->Label52));
  EXPECT_EQ(fake->resumes, resumes + 1);
  EXPECT_TRUE(fake->playing);

  // A restart is one stop, which rewinds, followed by one resume. The total is 2 above the saved
  // count because the resume after the pause was the first.
  f->nxButtons_H2[0].raise_Click();  // restart: stop and rewind, then run
  EXPECT_EQ(fake->stops, stops + 1);
  EXPECT_EQ(fake->resumes, resumes + 2);
  f->nxButtons_H2[2].raise_Click();
  EXPECT_FALSE(fake->playing);

  // Pause with nothing playing does nothing.
  f->nxButtons_H2[1].raise_Click();
  // The stop before left nothing playing. A pause taken here would set the flag and show its label
  // with no track to resume.
  EXPECT_FALSE(f->st.playback_paused);
  EXPECT_FALSE(shown(f->Label52));
}

TEST_F(Playback, VolumeButtonsStepBy30WithinTheSlidersRange) {
  // A step that would leave the range is dropped, not shortened: -3990 - 30 = -4020 lies below
  // -4000, so the slider stays at -3990, and -20 + 30 = 10 lies above 0, so it stays at -20. From
  // the lower end, -4000 + 30 gives -3970.
  struct { int start, index, after; } cases[] = {
      {-500, 3, -530}, {-500, 4, -470}, {-3990, 3, -3990}, {0, 4, 0}, {-20, 4, -20}, {-4000, 4, -3970}};
  for (const auto& c : cases) {
    f->Slider3.set_Value(c.start);
    // Emptied after the slider is set, so whatever that itself applied is not counted. One entry
    // must follow each click, also when the slider did not move.
    fake->volumes.clear();
    f->nxButtons_H2[c.index].raise_Click();
    EXPECT_EQ(f->Slider3.Value(), c.after) << c.start << " " << c.index;
    EXPECT_EQ(fake->volumes, std::vector<int32_t>{c.after}) << "the value is applied again";
  }
  f->st.idle_seconds = 9;
  f->Slider3.user_move(-1234);
  EXPECT_EQ(fake->volumes.back(), -1234);
  EXPECT_EQ(f->st.idle_seconds, 0);
}

TEST_F(Playback, FullSizeButtonEnlargesTheVideoBoxAndGivesItsPlaceBack) {
  auto& screen = f->Picture1[player::now_playing_screen];
  const float left = f->Video.Left(), top = f->Video.Top(), width = f->Video.Width(), height = f->Video.Height();
  f->nxButtons_H24.raise_Click();
  EXPECT_EQ(f->Video.Left(), 0);
  EXPECT_EQ(f->Video.Top(), 0);
  EXPECT_EQ(f->Video.Width(), screen.Width());
  EXPECT_EQ(f->Video.Height(), screen.Height());
  EXPECT_EQ(f->nxButtons_H24.Caption(), "BACK");
  // Each click has the picture fitted to the box again, since a new box size alone would leave it
  // at the old one. The way back counts as the second.
  EXPECT_EQ(fake->fits, 1);
  f->nxButtons_H24.raise_Click();
  EXPECT_EQ(f->Video.Left(), left);
  EXPECT_EQ(f->Video.Top(), top);
  EXPECT_EQ(f->Video.Width(), width);
  EXPECT_EQ(f->Video.Height(), height);
  EXPECT_EQ(f->nxButtons_H24.Caption(), "FULLSCREEN");
  EXPECT_EQ(fake->fits, 2);
}

// A skin whose video box is already as wide as the screen: the first click
// has no place to give back, so it enlarges the box as any other; the
// second gives the skin's places back, the button's too. A box the skin
// puts there afterwards is not sent back to the place of an earlier click.
TEST_F(Playback, FullSizeButtonOnABoxAsWideAsTheScreenKeepsTheSkinsPlaces) {
  auto& screen = f->Picture1[player::now_playing_screen];
  auto& button = f->nxButtons_H24;
  // Two rounds at different heights: had the place from the first round been kept, the second
  // would put the box back at 600 instead of 900. The button stands 3300 below the top of the box,
  // so it has to return to 3900 and then to 4200.
  for (float top : {600.0f, 900.0f}) {
    SCOPED_TRACE(top);
    f->Video.Move(0, top, screen.Width(), 3000);
    button.Move(4500, top + 3300);
    button.raise_Click();
    EXPECT_EQ(button.Caption(), "BACK");
    EXPECT_EQ(f->Video.Top(), 0);
    EXPECT_EQ(f->Video.Height(), screen.Height());
    EXPECT_EQ(button.Left(), screen.Width() - button.Width()) << "at the top right corner, not at 0, 0";
    EXPECT_EQ(button.Top(), 0);
    button.raise_Click();
    EXPECT_EQ(button.Caption(), "FULLSCREEN");
    EXPECT_EQ(f->Video.Left(), 0);
    EXPECT_EQ(f->Video.Top(), top);
    EXPECT_EQ(f->Video.Width(), screen.Width());
    EXPECT_EQ(f->Video.Height(), 3000);
    EXPECT_EQ(button.Left(), 4500);
    EXPECT_EQ(button.Top(), top + 3300);
  }
  // Two rounds of two clicks each, with one fit for every click.
  EXPECT_EQ(fake->fits, 4);
}

// Whatever plays between two videos (audio, an M4A's cover, karaoke, or
// nothing at all), an enlarged video box stays enlarged until the
// full-size button is clicked again.
TEST_F(Playback, AnEnlargedVideoBoxStaysEnlargedAcrossTracksUntilClickedAgain) {
  fs::path album = folder("Mixed");
  std::string video = place(media_file("clip.mpg"), album / "clip.mpg");
  std::string mp3 = place(media_file("song.mp3"), album / "song.mp3");
  std::string m4a = place(media_file("song.m4a"), album / "song.m4a");
  NEED(video);
  NEED(mp3);
  NEED(m4a);
  std::string sing = place(media_file("song.mp3"), album / "sing.mp3");
  fx.dir.write("music/Mixed/sing.cdg", std::string(96, '\0'));
  auto& screen = f->Picture1[player::now_playing_screen];
  const float width = f->Video.Width(), height = f->Video.Height();
  struct Between {
    const char* name;
    std::function<void()> play;
  } cases[] = {
      {"an MP3", [&] { f->Play_track3(mp3); }},
      {"an M4A without a picture",
       [&] {
         // The fake reports no picture for this play only. The flag is put back at once because
         // the video after it and the later cases need one.
         fake->video = false;
         f->Play_track3(m4a);
         fake->video = true;
       }},
      {"nothing", [&] { f->clear_playing_info(); }},
      {"karaoke", [&] { f->Play_track3(sing); }},
  };
  // Each round begins with the box at its normal size, which the BACK click at the end of the
  // round before has restored. Without that click the next FULLSCREEN click would shrink the box
  // instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f->Play_track3(video);
    ASSERT_TRUE(shown(f->Video));
    f->nxButtons_H24.raise_Click();  // FULLSCREEN
    ASSERT_EQ(f->nxButtons_H24.Caption(), "BACK");
    c.play();
    f->Play_track3(video);
    EXPECT_TRUE(shown(f->Video));
    EXPECT_EQ(f->Video.Width(), screen.Width());
    EXPECT_EQ(f->Video.Height(), screen.Height());
    EXPECT_EQ(f->nxButtons_H24.Caption(), "BACK");
    f->nxButtons_H24.raise_Click();  // BACK
    EXPECT_EQ(f->Video.Width(), width);
    EXPECT_EQ(f->Video.Height(), height);
    EXPECT_EQ(f->nxButtons_H24.Caption(), "FULLSCREEN");
  }
}

TEST_F(Playback, RatingButtonsMoveTheRatingWithinThreeAndShowItsPicture) {
  for (int r = -3; r <= 3; ++r) EXPECT_FALSE(player::rating_picture(r).empty());
  EXPECT_TRUE(player::rating_picture(4).empty());
  // Qt writes no GIF: a PNG under the name, read by its content.
  fs::path up = make_picture("images/1thumbup.png", Qt::green);
  fs::rename(up, fx.dir.path() / "images/1thumbup.gif");
  f->st.idle_seconds = 5;
  f->nxButtons_H38[0].raise_Click();
  EXPECT_EQ(f->st.track_rating, 1);
  EXPECT_TRUE(looks(f->Image5.Picture(), Qt::green));
  EXPECT_EQ(f->st.idle_seconds, 5) << "rating keeps the idle count";
  // From 1 the second and third clicks reach 3 and the other three change nothing. Nine clicks
  // down then need six to get from 3 to -3, and the last three are again without effect.
  for (int i = 0; i < 5; ++i) f->nxButtons_H38[0].raise_Click();
  EXPECT_EQ(f->st.track_rating, 3);
  for (int i = 0; i < 9; ++i) f->nxButtons_H38[1].raise_Click();
  EXPECT_EQ(f->st.track_rating, -3);
}

// ---- the small clicks -----------------------------------------------------------------------

TEST_F(Playback, NowPlayingClicksLeadToTheAlbumsAndTheLabelsOutsideToNowPlaying) {
  auto& screens = f->Picture1;
  std::vector<std::pair<const char*, std::function<void()>>> to_albums = {
      {"Image17", [&] { f->Image17.raise_Click(); }},
      {"Label20", [&] { f->Label20[1].raise_Click(); }},
      {"Label24", [&] { f->Label24[0].raise_Click(); }},
      {"ucAniGIF1", [&] { f->ucAniGIF1[0].raise_Click(); }}};
  for (auto& [name, click] : to_albums) {
    // Every round starts from the now-playing screen alone and an idle count of 30. The album
    // screen left over from the click before could otherwise pass for the result of this one.
    f->hide_screens();
    screens[player::now_playing_screen].set_Visible(true);
    f->st.idle_seconds = 30;
    click();
    EXPECT_TRUE(screens[player::album_screen].Visible()) << name;
    EXPECT_FALSE(screens[player::now_playing_screen].Visible()) << name;
    EXPECT_EQ(f->st.idle_seconds, 0) << name;
  }
  // The last round left the album screen up, so this click has a screen to leave. The idle count
  // is set to 30 again because that round reset it.
  f->st.idle_seconds = 30;
  f->Label16[3].raise_Click();
  EXPECT_TRUE(screens[player::now_playing_screen].Visible());
  EXPECT_FALSE(screens[player::album_screen].Visible());
  EXPECT_EQ(f->st.idle_seconds, 30) << "the outside labels keep the idle count";
}

TEST_F(Playback, CoverClickListsTheNowPlayingAlbum) {
  fs::path album = folder("Listed");
  std::string mp3 = place(media_file("song.mp3"), album / "a.mp3");
  NEED(mp3);
  f->Play_track3(mp3);
  // As if a later page of another list had been open. The cover click must go back to 0, or the
  // album's list would begin in the middle.
  f->st.track_page_start = 26;
  f->st.idle_seconds = 8;
  f->Image4.raise_Click();
  EXPECT_TRUE(f->Picture1[player::tracklist_screen].Visible());
  EXPECT_FALSE(f->Picture1[player::now_playing_screen].Visible());
  EXPECT_EQ(f->st.idle_seconds, 0);
  EXPECT_EQ(f->st.track_page_start, 0);
}

// ---- the file that plays for a path ----------------------------------------------------------

TEST(PlaybackRules, MediaToPlayAndFolder) {
  testing_support::TempFolder dir;
  dir.write("k/song.mp3", "x");
  dir.write("k/song.CDG", "x");
  dir.write("k/solo.mp3", "x");
  dir.write("v/clip.avi", "x");
  const std::string k = (dir.path() / "k").string(), v = (dir.path() / "v").string();
  // A path is replaced only when its twin exists, so solo.mp3 comes back unchanged. For song.MP3
  // the twin is found although the disk has song.mp3 and song.CDG, and the answer carries the
  // spelling on the disk.
  struct { std::string in, out; } cases[] = {
      {k + "/song.mp3", k + "/song.CDG"},
      {k + "/song.MP3", k + "/song.CDG"},   // the path as given, the twin as on disk
      {k + "/solo.mp3", k + "/solo.mp3"},
      {v + "/clip.avi.tag", v + "/clip.avi"},
      {v + "/clip.avi.TAG", v + "/clip.avi"},
      {v + "/clip.avi", v + "/clip.avi"},
  };
  for (const auto& c : cases) EXPECT_EQ(player::media_to_play(c.in), c.out) << c.in;
  // Everything up to and including the last separator is kept, be it a slash or a backslash, so a
  // file name can be appended directly. A bare name has no folder and gives an empty text.
  EXPECT_EQ(player::folder_with_separator("/m/a/b.mp3"), "/m/a/");
  EXPECT_EQ(player::folder_with_separator("C:\\m\\b.mp3"), "C:\\m\\");
  EXPECT_EQ(player::folder_with_separator("b.mp3"), "");
}

}  // namespace
