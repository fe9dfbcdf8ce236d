// Giving a preview button a picture: the right press, the file dialog, the
// picture-name entry, the copy into the skin, and every press's grab point.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "preview/button_handlers.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using Call = ui::testing::RecordedCall;

// Presses real mouse buttons on preview buttons and checks what a chosen picture changes: the
// button, its entry in the names table, the skin folder and the grab point. PictureTest holds the
// editor, and start() must run before a test touches app. Answers go to the responder before the
// press, because the question and the file dialog are handled inside it. The responder also
// records each call, so a test can prove that a dialog or message did or did not appear.
TEST(PictureName, IsTheLastFolderAndTheFileName) {
  struct Case { const char* path; std::optional<std::string> name; };
  const Case cases[] = {
      {R"(C:\Skins\Night\images\play.bmp)", R"(\images\play.bmp)"},
      {"/srv/skins/Night/images/play.bmp", R"(\images\play.bmp)"},
      {R"(\\server\share\play.bmp)", R"(\share\play.bmp)"},      // the top of a share
      {R"(C:\Skins\\play.bmp)", R"(\\play.bmp)"},                 // two separators side by side
      {R"(C:\play.bmp)", std::nullopt},                           // the root of a drive
      {"/play.bmp", std::nullopt},
      {"play.bmp", std::nullopt},
      {"", std::nullopt},
  };
  // Both kinds of separator are accepted, but the name is written with backslashes, so
  // /srv/skins/Night/images/play.bmp gives \images\play.bmp. Without a folder between root and
  // file there is no name at all, which is different from an empty one.
  for (const Case& c : cases) EXPECT_EQ(picture_name_of(c.path), c.name) << c.path;
}

// A small picture file, its colour telling one from another.
fs::path write_picture(const fs::path& path, QRgb colour = qRgb(200, 40, 40)) {
  // QImage::save does not create folders, so the parent has to exist first.
  fs::create_directories(path.parent_path());
  // The 8 by 6 size is what later checks look for to recognise this picture on a button.
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(colour);
  // An EXPECT, because gtest's ASSERT macros return nothing and cannot stand in a function that
  // returns a path.
  EXPECT_TRUE(img.save(QString::fromStdString(path.string()), "BMP"));
  return path;
}

struct PictureTest : ::testing::Test {
  EditorFixture fx;
  // Null until start() has run.
  Restyler* app = nullptr;
  // An editor on the skin "Night" (named in the File Controls window), or on none.
  void start(bool with_skin = true) {
    if (with_skin) {
      // The settings and the skin folder must be in place before the editor starts and looks for
      // its current skin.
      fx.write_settings({"Night"}, "Night");
      fs::create_directories(fx.skin_dir("Night"));
    }
    app = &fx.start(ui::vbCancel);
    // Drops the calls recorded while starting, so a test counts only what its own presses cause.
    fx.responder->clear();
  }
  void right_press(controls::nxButtons_H& b, QPoint at = {4, 5}) {
    // The position is in the button's own coordinates and is what the test later expects as the
    // grab point. The release leaves no button held for the next press.
    QTest::mousePress(b.widget(), Qt::RightButton, {}, at);
    QTest::mouseRelease(b.widget(), Qt::RightButton, {}, at);
  }
  // Counts one kind of call only, so a question or message is not mistaken for a file dialog. Each
  // match adds 1.
  int count(Call::Kind kind) const {
    int n = 0;
    for (const auto& c : fx.responder->calls()) n += c.kind == kind;
    return n;
  }
};

TEST_F(PictureTest, ARightPressGivesTheButtonThePictureAndItsName) {
  // With no skin loaded, the name comes from the last two parts of the path alone.
  start(false);
  auto& f = app->form1;
  // Gives the selection a known kind, 9, so the later check can tell that the right press left it
  // alone.
  f.nxButtons_H6[0].raise_Click();
  auto& names = app->st.names;
  // A neighbour's entry is filled first, to show that the press writes index 1 and nothing beside
  // it.
  names.image_names_H17[0] = R"(\images\old.bmp)";
  const fs::path file = write_picture(fx.dir.path() / "pictures" / "images" / "play.bmp");
  fx.responder->answer_text(file.string());

  right_press(f.nxButtons_H17[1], {7, 9});

  auto& b = f.nxButtons_H17[1];
  EXPECT_EQ(b.Picture().kind, controls::Picture::Kind::Bitmap);
  EXPECT_EQ(b.Picture().image.size(), QSize(8, 6));
  EXPECT_EQ(b.PictureSize(), 3);
  EXPECT_EQ(names.image_names_H17[1], R"(\images\play.bmp)");
  EXPECT_EQ(names.image_names_H17[0], R"(\images\old.bmp)");
  EXPECT_FLOAT_EQ(*app->st.DragGrabX, 7);
  EXPECT_FLOAT_EQ(*app->st.DragGrabY, 9);
  EXPECT_EQ(app->st.SelectedElementKind, 9) << "the selection stays";
  // One call only: a button with neither picture nor name goes straight to the file dialog,
  // without the question.
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  EXPECT_EQ(fx.responder->calls()[0].kind, Call::FileDialog);
  EXPECT_EQ(fx.responder->calls()[0].text, "Image Files|*.bmp;*.jpg;*.gif");
}

TEST_F(PictureTest, TwoGroupsWriteIntoAnotherGroupsTable) {
  start(false);
  auto& f = app->form1;
  auto& names = app->st.names;
  const fs::path file = write_picture(fx.dir.path() / "pictures" / "top" / "page.bmp");
  fx.responder->answer_text(file.string());
  // This single button uses entry 2 of the H13 table, behind that table's entries 0 and 1, which
  // must stay empty.
  right_press(f.nxButtons_H19);
  fx.responder->answer_text(file.string());
  // The members of this group are stored from entry 26 of the H22 table on: member 1 goes to 26 +
  // 1 = 27 and member 0 to 26. Entry 1 staying empty shows that the bare index is not used.
  right_press(f.nxButtons_H23[1]);
  fx.responder->answer_text(file.string());
  right_press(f.nxButtons_H23[0]);

  EXPECT_EQ(names.image_names_H13[2], R"(\top\page.bmp)");
  EXPECT_EQ(names.image_names_H13[0], "");
  EXPECT_EQ(names.image_names_H13[1], "");
  EXPECT_EQ(names.image_names_H22[27], R"(\top\page.bmp)");
  EXPECT_EQ(names.image_names_H22[26], R"(\top\page.bmp)");
  EXPECT_EQ(names.image_names_H22[1], "");
}

TEST_F(PictureTest, LeftAndMiddlePressesOnlyRecordTheGrabPoint) {
  start();
  auto& b = app->form1.nxButtons_H30[2];
  // The two presses use different points, so a grab point left over from the first would fail the
  // second.
  for (auto [button, x, y] : {std::tuple{Qt::LeftButton, 3, 8}, {Qt::MiddleButton, 11, 2}}) {
    QTest::mousePress(b.widget(), button, {}, QPoint(x, y));
    QTest::mouseRelease(b.widget(), button, {}, QPoint(x, y));
    EXPECT_FLOAT_EQ(*app->st.DragGrabX, float(x));
    EXPECT_FLOAT_EQ(*app->st.DragGrabY, float(y));
  }
  EXPECT_TRUE(fx.responder->calls().empty());
  EXPECT_TRUE(b.Picture().is_nothing());
  EXPECT_EQ(app->st.names.image_names_H30[2], "");
}

TEST_F(PictureTest, CancelInTheFileDialogChangesNothing) {
  start();
  auto& b = app->form1.nxButtons_H37[4];
  auto& entry = app->st.names.image_names_H37[4];
  right_press(b);  // unanswered: the dialog is cancelled
  EXPECT_TRUE(b.Picture().is_nothing());
  EXPECT_EQ(entry, "");

  // The file already lies in the skin, so this step needs no copy and the test is about cancelling
  // only.
  const fs::path file = write_picture(fx.skin_dir("Night") / "images" / "q.bmp");
  fx.responder->answer_text(file.string());
  right_press(b);
  ASSERT_EQ(entry, R"(\images\q.bmp)");
  const QImage shown = b.Picture().image;

  // Restarts the count, so the one file dialog expected below belongs to the Yes answer, and the
  // same count after the last press proves that no second one opened.
  fx.responder->clear();
  // The button now has a picture, so a question comes before the dialog: Yes goes on to the
  // dialog, No removes the picture and Cancel stops there.
  fx.responder->answer(ui::vbYes);  // choose another one...
  fx.responder->answer_cancel();    // ...and then cancel
  // A point other than the default, so the check on 9 can only be met by this press.
  right_press(b, {9, 1});
  EXPECT_EQ(b.Picture().image, shown);
  EXPECT_EQ(b.PictureSize(), 3);
  EXPECT_EQ(entry, R"(\images\q.bmp)");
  EXPECT_FLOAT_EQ(*app->st.DragGrabX, 9) << "a cancelled pick still records the press";
  EXPECT_EQ(count(Call::FileDialog), 1);

  fx.responder->answer(ui::vbCancel);  // the question itself cancelled: no dialog at all
  right_press(b);
  EXPECT_EQ(entry, R"(\images\q.bmp)");
  EXPECT_EQ(count(Call::FileDialog), 1);
}

TEST_F(PictureTest, NoInTheQuestionTakesThePictureAway) {
  start();
  auto& b = app->form1.nxButtons_H24[0];
  auto& entry = app->st.names.image_names_H24[0];
  // A name read from the skin whose file is missing counts as a picture too.
  entry = R"(\images\gone.bmp)";
  fx.responder->answer(ui::vbNo);
  right_press(b);
  EXPECT_EQ(entry, "");
  // Removal leaves a picture of kind Empty on the button.
  EXPECT_EQ(b.Picture().kind, controls::Picture::Kind::Empty);
  EXPECT_EQ(count(Call::FileDialog), 0);
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  // The question must quote the stored name, even though no such file was ever loaded.
  EXPECT_NE(fx.responder->calls()[0].text.find(R"(\images\gone.bmp)"), std::string::npos);
}

TEST_F(PictureTest, AFileThatIsNoPictureGivesOneMessageAndChangesNothing) {
  start();
  auto& b = app->form1.nxButtons_H41[1];
  auto& entry = app->st.names.image_names_H41[1];
  const fs::path good = write_picture(fx.skin_dir("Night") / "images" / "ok.bmp");
  fx.responder->answer_text(good.string());
  right_press(b);
  ASSERT_EQ(entry, R"(\images\ok.bmp)");

  // The content starts with the two letters of a real bitmap, so neither the extension nor the
  // first bytes are enough to pass; the file has to load.
  const fs::path damaged = fx.dir.write("outside/images/bad.bmp", "BM this is not a bitmap");
  // The second path is never written, so a damaged file and a missing one go through the same
  // checks.
  for (const fs::path& chosen : {damaged, fx.dir.path() / "outside" / "images" / "missing.jpg"}) {
    SCOPED_TRACE(chosen);
    // Cleared in each round, so the two expected message boxes are those of one press.
    fx.responder->clear();
    fx.responder->answer(ui::vbYes);
    fx.responder->answer_text(chosen.string());
    right_press(b);
    EXPECT_EQ(entry, R"(\images\ok.bmp)");
    EXPECT_EQ(b.Picture().image.size(), QSize(8, 6));
    EXPECT_EQ(count(Call::MessageBox), 2) << "the question and one message";
    // A file that fails to load must not leave a copy in the skin either.
    EXPECT_FALSE(fs::exists(fx.skin_dir("Night") / "images" / chosen.filename()));
  }
}

TEST_F(PictureTest, APictureFromOutsideIsCopiedIntoTheSkin) {
  start();
  auto& f = app->form1;
  auto& names = app->st.names;
  const fs::path skin_images = fx.skin_dir("Night") / "images";
  const fs::path red = write_picture(fx.dir.path() / "outside" / "images" / "play.bmp", qRgb(255, 0, 0));
  fx.responder->answer_text(red.string());
  right_press(f.nxButtons_H12[0]);
  EXPECT_EQ(names.image_names_H12[0], R"(\images\play.bmp)");
  // The files are compared byte for byte, so the copy is the original file and not a picture saved
  // anew.
  EXPECT_EQ(fx.dir.read("Skins/Night/images/play.bmp"), fx.dir.read("outside/images/play.bmp"));

  // The same file again finds its copy; another file of that name gets a
  // new name and leaves the first one as it was.
  fx.responder->answer_text(red.string());
  right_press(f.nxButtons_H12[1]);
  EXPECT_EQ(names.image_names_H12[1], R"(\images\play.bmp)");
  // Same folder and file name as the red one but other content, which is what forces the new name
  // play 2.bmp.
  const fs::path blue = write_picture(fx.dir.path() / "elsewhere" / "images" / "play.bmp", qRgb(0, 0, 255));
  fx.responder->answer_text(blue.string());
  right_press(f.nxButtons_H12[2]);
  EXPECT_EQ(names.image_names_H12[2], R"(\images\play 2.bmp)");
  // The first copy must survive, since two buttons already name it.
  EXPECT_EQ(fx.dir.read("Skins/Night/images/play.bmp"), fx.dir.read("outside/images/play.bmp"));
  EXPECT_EQ(fx.dir.read("Skins/Night/images/play 2.bmp"), fx.dir.read("elsewhere/images/play.bmp"));
  EXPECT_EQ(f.nxButtons_H12[2].Picture().image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(PictureTest, APictureInsideTheSkinIsNamedByItsPlaceThere) {
  start();
  auto& f = app->form1;
  auto& names = app->st.names;
  const fs::path deep = write_picture(fx.skin_dir("Night") / "images" / "buttons" / "up.bmp");
  // By the last folder alone this would be \Night\back.bmp, and a copy would land in a Night
  // folder inside the skin. The last check rules that out.
  const fs::path top = write_picture(fx.skin_dir("Night") / "back.bmp");
  fx.responder->answer_text(deep.string());
  right_press(f.nxButtons_H10[0]);
  fx.responder->answer_text(top.string());
  right_press(f.nxButtons_H10[1]);
  EXPECT_EQ(names.image_names_H10[0], R"(\images\buttons\up.bmp)");
  EXPECT_EQ(names.image_names_H10[1], R"(\back.bmp)");
  EXPECT_EQ(EditorFixture::files_of(fx.skin_dir("Night") / "buttons").size(), 0u) << "nothing copied";
  EXPECT_FALSE(fs::exists(fx.skin_dir("Night") / "Night"));
}

}  // namespace
}  // namespace restyler
