// The window on a real X screen: browsed to a folder, a tag typed and
// saved. Pictures of each step go to the test's folder (and to
// TAGGER_SHOTS when that names a folder), and are checked not to be blank.
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <set>

#include "tagger_fixture.h"
#include "testing/display.h"

namespace tagger_test {
namespace {

using namespace platform::ui;

void shoot(QWidget* w, const fs::path& file) {
  for (int i = 0; i < 5; ++i) do_events();
  QImage shot = w->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
  if (const char* dir = std::getenv("TAGGER_SHOTS"); dir && fs::is_directory(dir))
    shot.save(QString::fromStdString((fs::path(dir) / file.filename()).string()));
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height() && colours.size() < 3; y += 5)
    for (int x = 0; x < shot.width() && colours.size() < 3; x += 5) colours.insert(shot.pixel(x, y));
  EXPECT_GE(colours.size(), 3u) << file << " is blank";
}

TEST_F(TaggerTest, OnScreenBrowsedTypedAndSaved) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  auto& f = open();
  for (const char* n : {"Some Band - First Song.avi", "Some Band - Second Song.wmv", "Other - Third.wav"})
    media(std::string("Greatest Hits/") + n);
  f.Show();
  QWidget* window = f.client_widget()->window();
  browse(media_ / "Greatest Hits");
  shoot(window, home_.path() / "1-browsed.png");

  pick("Some Band - First Song.avi");
  f.Command1.raise_Click();
  f.Text4.user_edit("Greatest Hits");
  f.Text7.user_edit("1999");
  f.Text8.user_edit("Pop");
  f.Text9.user_edit("Note");
  f.Text10.user_edit("Recorded live");
  shoot(window, home_.path() / "2-typed.png");
  f.Command3.raise_Click();
  const auto t = side_file(media_ / "Greatest Hits" / "Some Band - First Song.avi");
  EXPECT_EQ(t.artist, "Some Band");
  EXPECT_EQ(t.title, "First Song");
  EXPECT_EQ(t.album, "Greatest Hits");
  EXPECT_EQ(t.year, "1999");
  EXPECT_EQ(t.comment_text, "Recorded live");
  shoot(window, home_.path() / "3-saved.png");
  ASSERT_TRUE(f.Unload());
}

}  // namespace
}  // namespace tagger_test
