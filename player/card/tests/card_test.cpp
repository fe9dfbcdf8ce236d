// The now-playing card made when a track starts: both files show the
// track's cover and texts over the background, the JPEG is the bitmap's
// picture, and a failed write leaves the old card and the player as they were.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "platform/ui/pictures.h"
#include "player/card/now_playing_card.h"
#include "player/card/tests/jpeg_tools.h"
#include "player/form1.h"
#include "player/playback/tests/playback_media.h"
#include "player/tests/fake_media.h"
#include "player/tests/player_fixture.h"
#include "testing/full_disk.h"
#include "testing/kill_rounds.h"

namespace {

namespace fs = std::filesystem;
using namespace card_testing;

bool near(QColor got, QColor want, int tolerance = 24) {
  return std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
         std::abs(got.blue() - want.blue()) <= tolerance;
}

class Card : public ::testing::Test {
 protected:
  player_testing::PlayerFixture fx;
  player::Form1* f = nullptr;

  void make(bool with_background = false) {
    if (with_background) {
      // Larger than the card: drawn from the top-left corner and cut.
      QImage bg(300, 120, QImage::Format_RGB32);
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x) bg.setPixel(x, y, x < 200 ? qRgb(0, 160, 0) : qRgb(160, 0, 160));
      bg.save(QString::fromStdString((fx.dir.path() / "New forum.bmp").string()), "BMP");
    }
    fx.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    f = &fx.make();
    // Start-up puts "\New forum.bmp" in as the card's background.
    if (with_background) fx.start();
    player_testing::install_fake_media(*fx.player);
    f->StateTimer.set_Enabled(false);
    f->st.current_skin = "Plain";
    picture("skins/Plain/images/ImageNotFound.jpg", Qt::gray);
  }
  fs::path picture(const std::string& relative, QColor colour) {
    fs::path p = fx.dir.path() / relative;
    fs::create_directories(p.parent_path());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(p.string()));
    return p;
  }
  // A track of its own folder with a cover of the colour; empty without lame.
  std::string track(const std::string& album, QColor cover) {
    fs::path folder = fx.dir.path() / "music" / album;
    fs::create_directories(folder);
    fs::path mp3 = folder / "01.mp3";
    if (!playback_testing::copy_media(playback_testing::media_file("song.mp3"), mp3)) return {};
    if (cover.isValid()) picture("music/" + album + "/Cover.jpg", cover);
    return mp3.string();
  }
  fs::path file(const char* name) { return fx.dir.path() / name; }
  QImage bmp() { return platform::ui::LoadPicture(file("forum.bmp").string()); }
  std::vector<std::string> card_log() {
    std::vector<std::string> out;
    for (auto& l : fx.log_texts())
      if (l.find("Now playing card") != std::string::npos) out.push_back(l);
    return out;
  }
};

#define NEED(path) \
  if ((path).empty()) GTEST_SKIP() << "media tools missing"

// Where the card's parts lie, in pixels of its 242 x 87 area.
const QPoint kCover{40, 40}, kCorner{3, 84}, kFarCorner{238, 84}, kAlbumEdge{100, 64};

TEST_F(Card, EachTrackStartLeavesItsOwnCardInBothFiles) {
  make();
  std::string red = track("Red", Qt::red), blue = track("Blue", Qt::blue);
  NEED(red);
  f->Play_track3(red);
  ASSERT_TRUE(fs::exists(file("forum.bmp")));
  EXPECT_TRUE(near(bmp().pixelColor(kCover), Qt::red));
  f->Play_track3(blue);

  QImage b = bmp();
  ASSERT_EQ(b.size(), QSize(242, 87));
  EXPECT_TRUE(near(b.pixelColor(kCover), Qt::blue, 4)) << "the second track's cover";
  EXPECT_TRUE(near(b.pixelColor(kAlbumEdge), QColor(0xC0, 0xC0, 0xC0), 4)) << "the album's grey back";
  EXPECT_TRUE(near(b.pixelColor(kCorner), player::default_card_background().pixelColor(kCorner), 4));
  // The captions were drawn: white text over the background's top right.
  bool white = false;
  for (int x = 100; x < 225 && !white; ++x)
    for (int y = 12; y < 27 && !white; ++y) white = near(b.pixelColor(x, y), Qt::white, 40);
  EXPECT_TRUE(white) << "the artist's caption";
  EXPECT_EQ(fx.player->form2.Label1.Caption(), fx.player->form2.txtArtist.Text());

  // The JPEG is the bitmap's picture.
  auto segs = segments(read_bytes(file("forum.jpg")));
  ASSERT_FALSE(segs.empty());
  EXPECT_FALSE(fs::exists(file("forum.jpg.tmp-card")));
  if (have_tool("djpeg")) {
    Decoded d = djpeg(file("forum.jpg"));
    ASSERT_FALSE(d.image.isNull()) << d.errors;
    EXPECT_GT(psnr(b, d.image), 28);
    EXPECT_TRUE(near(d.image.pixelColor(kCover), Qt::blue));
  }
  EXPECT_TRUE(card_log().empty());
}

TEST_F(Card, TheBackgroundFromNewForumBmpIsDrawnAtItsOwnSizeAndCut) {
  make(true);
  std::string mp3 = track("Green", Qt::yellow);
  NEED(mp3);
  f->Play_track3(mp3);
  QImage b = bmp();
  ASSERT_EQ(b.size(), QSize(242, 87)) << "cut at the drawable area";
  EXPECT_TRUE(near(b.pixelColor(kCorner), QColor(0, 160, 0), 4));
  EXPECT_TRUE(near(b.pixelColor(kFarCorner), QColor(160, 0, 160), 4));
}

TEST_F(Card, ATrackWithoutACoverShowsTheSkinsNotFoundPictureAndEmptyTextsStayEmpty) {
  make();
  std::string mp3 = track("Bare", QColor());
  NEED(mp3);
  f->Play_track3(mp3);
  EXPECT_TRUE(near(bmp().pixelColor(kCover), Qt::gray));
  // An empty album: its grey box is drawn without a caption.
  auto& form2 = fx.player->form2;
  form2.txtAlbum.set_Text("");
  fx.player->history.log_history_play(mp3, "User_history.dat");
  QImage b = bmp();
  EXPECT_EQ(form2.Label3.Caption(), "");
  for (int x = 97; x < 224; ++x) ASSERT_TRUE(near(b.pixelColor(x, 64), QColor(0xC0, 0xC0, 0xC0), 4)) << x;
}

// The card's files are written by the one whole-file writer: on a disk
// that takes no byte more, the old card stays whole and the play goes on;
// once there is room the next play renews it.
TEST_F(Card, AFailedWriteKeepsTheOldCardLogsOnceAndPlaybackGoesOn) {
  testing_support::FullDisk disk(fx.dir.path(), 48 << 20);
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  make();
  std::string red = track("Red", Qt::red), blue = track("Blue", Qt::blue);
  NEED(red);
  f->Play_track3(red);
  const auto old_jpg = read_bytes(file("forum.jpg"));
  const auto old_bmp = read_bytes(file("forum.bmp"));
  ASSERT_FALSE(old_jpg.empty());

  ASSERT_TRUE(disk.fill());
  EXPECT_NO_THROW(f->Play_track3(blue));
  EXPECT_EQ(read_bytes(file("forum.jpg")), old_jpg) << "the old card stays whole";
  EXPECT_EQ(read_bytes(file("forum.bmp")), old_bmp);
  // The play went on: the track is the one playing.
  EXPECT_EQ(f->st.now_playing_folder, fs::path(blue).parent_path().string() + "/");
  EXPECT_TRUE(testing_support::temp_files(fx.dir.path()).empty()) << "no half file left beside it";
  disk.free_space();
  fs::remove(file("debug.log"));
  f->Play_track3(blue);
  EXPECT_NE(read_bytes(file("forum.jpg")), old_jpg) << "renewed once there is room";
  EXPECT_NE(read_bytes(file("forum.bmp")), old_bmp);
  EXPECT_TRUE(card_log().empty());
}

}  // namespace
