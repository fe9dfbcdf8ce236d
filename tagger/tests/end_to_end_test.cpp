// A tag typed into the tag editor for a video reaches the player: the real
// Setlister builds the video library from the side file, and the player's
// track list shows the title and the length the editor wrote.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "platform/files/paths.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"
#include "tagger/form1.h"
#include "testing/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::ui;

// Three stages share files under one home folder: the editor writes the side file, Setlister
// builds videos.rec and videos.cvr from it, and the player lists the result. A failure in an early
// stage stops the test, since the later ones would have nothing to read.
TEST(TaggerEndToEnd, AVideosSideFileIsBuiltIntoTheLibraryAndListedByThePlayer) {
  // The final 0 leaves a sink already set in the environment as it is.
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  player_testing::PlayerFixture fx;
  const fs::path home = fx.dir.path(), album = home / "videos" / "Live At Home";
  fs::create_directories(album);
  const fs::path clip = album / "Some_Band_-_First_Song.mpg";
  // The clip lasts three seconds, which is where the "0:03" below comes from. The path is quoted
  // for the shell because its folder name holds blanks.
  const std::string make = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:d=3 "
                           "-f lavfi -i sine=f=440:d=3 -c:v mpeg1video -c:a mp2 -f mpeg '" + clip.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);

  {
    // The operator fills the tag from the name, adds the rest and saves.
    tagger::Form1 editor;
    editor.Load();
    // The length is measured only on request, so this must be on before the populate click.
    editor.Check2.set_Value(vbChecked);
    ASSERT_TRUE(editor.Dir1.set_Path(album.string()));
    ASSERT_EQ(editor.File1.ListCount(), 1);
    editor.File1.set_ListIndex(0);
    editor.Command1.raise_Click();
    // The dash rule does not trim the artist, so the field keeps the blank before the "-"; it is
    // gone in the library's record below.
    EXPECT_EQ(editor.Text2.Text(), "Some Band ");
    EXPECT_EQ(editor.Text3.Text(), "First Song");
    EXPECT_EQ(editor.Text11.Text(), "0:03");
    editor.Text4.set_Text("Live At Home");
    editor.Text8.set_Text("Rock");
    editor.Command3.raise_Click();
    ASSERT_TRUE(fs::exists(clip.string() + ".tag"));
    ASSERT_TRUE(editor.Unload());
  }

  // The editor is out of scope by now, so the side file on disk is all that carries the tag over.
  ASSERT_EQ(testing_support::run_program(SETLISTER_EXE, home, {"/DRIVE", (home / "videos").string(), "/NEW", "videos"}), 0);
  const auto tracks_file = platform::resolve_existing(home, "\\videos.rec");
  ASSERT_TRUE(tracks_file);
  const auto tracks = records::read_tracks(*tracks_file);
  // Stops the test before tracks[0] is read from an empty list.
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].artist, "Some Band");
  EXPECT_EQ(tracks[0].title, "First Song");
  EXPECT_EQ(tracks[0].album, "Live At Home");
  EXPECT_EQ(tracks[0].path, clip.string());

  // Set before start(), which is where the fixture's player comes from.
  fx.adjust_hooks = [](player::NeighbourHooks& h) { h.read_albums3 = nullptr; };
  player::Form1& f = fx.start();
  // The tab and page sizes are put in place before read_albums3 fills the covers.
  f.st.audio_tab = false;
  f.st.video_tab = true;
  f.st.covers_per_page = 12;
  f.st.tracks_per_page = 13;
  f.read_albums3();
  ASSERT_TRUE(f.Image1[0].Visible());
  const auto albums = records::read_albums(*platform::resolve_existing(home, "\\videos.cvr"));
  ASSERT_EQ(albums.size(), 1u);
  EXPECT_EQ(albums[0].artist, "Some Band");
  EXPECT_EQ(albums[0].album, "Live At Home");
  f.Image1[0].Click();
  ASSERT_TRUE(f.Picture1[player::tracklist_screen].Visible());
  // A search, not an equality, so the caption may hold more than the title.
  EXPECT_NE(f.Label63[0].Caption().find("First Song"), std::string::npos) << f.Label63[0].Caption();
  EXPECT_EQ(f.Label54[0].Caption(), "(0:03)");
  f.st.exit_flag = true;
}

}  // namespace
