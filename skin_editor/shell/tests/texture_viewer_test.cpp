// The Texture Viewer: each thumbnail's pick (where the picture shows and
// where its name goes), pictures taken into the skin's folder, Cancel and
// files that are no pictures, and the grab of the two bar pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <functional>

#include "files/record_bindings.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using Call = ui::testing::RecordedCall;

// Picks pictures through the Texture Viewer's thumbnails and checks three places for each: what
// the viewer and the preview show, which name the state keeps, and which file arrives in the
// skin's folder. The rows table ties every picking thumbnail to its caption, its name and its
// preview pictures, and one test walks it. Scripted answers stand in for the file dialog, so an
// answer must be given before the Click that asks for it. The last two tests cover the grab, which
// cuts the bar pictures out of the preview's backdrop.
std::string bytes_of(const fs::path& p) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TextureViewer : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  fs::path skin;
  void SetUp() override {
    // start_on_skin leaves the editor in fx.app; app is a plain pointer to it and owns nothing.
    skin = fx.start_on_skin("Blue");
    app = fx.app.get();
  }
  Form5& v() { return app->form5; }
  // Every name the viewer can set, to see that a pick sets only its own.
  std::vector<std::string> names() {
    // The names are copied, so a list taken before a pick can be compared with one taken after. A
    // name missing from this list could change unnoticed.
    std::vector<std::string> out(app->st.skin_image_table.begin(), app->st.skin_image_table.end());
    auto& b = app->st.backgrounds;
    for (auto* s : {&b.background_search_res, &b.background_jumptoletter, &b.background_genre,
                    &b.background_search_choice, &b.background_play_options, &b.background_pin_screen,
                    &b.background_decades_year, &b.background_decades_selector, &b.background_decades_month})
      out.push_back(*s);
    return out;
  }
};

struct Row {
  const char* caption;
  std::function<ui::Image&(Form5&)> thumbnail;
  // Gives a reference into the running editor's state, looked up at the time of the call, so the
  // table can be built without an editor.
  std::function<std::string&(Restyler&)> name;
  // The preview pictures it also shows on (widths read back).
  std::function<std::vector<int>(Restyler&)> shown;
  // Set where the file dialog must offer *.gif too; in the table that is the logo alone.
  bool gif = false;
};

std::vector<Row> rows() {
  auto panel = [](int i) { return [i](Restyler& a) { return std::vector<int>{a.form1.Picture1[i].Picture().width()}; }; };
  // For pictures with no preview picture to check: the empty list makes the width loop run zero
  // times.
  auto nowhere = [](Restyler&) { return std::vector<int>{}; };
  // The return type is spelled out because a lambda would otherwise deduce a plain std::string and
  // hand back a copy instead of the state's own entry.
  auto entry = [](int i) { return [i](Restyler& a) -> std::string& { return a.st.skin_image_table[size_t(i)]; }; };
  std::vector<Row> r = {
      {"Album View", [](Form5& v) -> ui::Image& { return v.Image1[0]; }, entry(0),
       [](Restyler& a) { return std::vector<int>{a.form1.Picture().width(), a.form1.Picture1[0].Picture().width()}; }},
  };
  // Compared letter for letter with the viewer's labels, so the odd spellings must stay as they
  // are. Index 0 is empty because Image1[0] has its own row above.
  const char* captions[] = {"", "History Image", "Top20 Image", "Search Image", "Queue Image", "Options Image",
                            "Decades Image", "Carsouel Image", "Now Playing Image", "NULL", "Track Listing"};
  // For these ten, one index serves thumbnail, name entry and preview panel alike; from 11 on they
  // part ways.
  for (int i = 1; i <= 10; ++i)
    r.push_back({captions[i], [i](Form5& v) -> ui::Image& { return v.Image1[i]; }, entry(i), panel(i)});
  r.push_back({"Album Backdrop", [](Form5& v) -> ui::Image& { return v.Image1[11]; }, entry(11), nowhere});
  // This name is kept among the backgrounds, not in the table, which is why entry 12 falls to
  // Image2 and the entries after it no longer match the Image1 indexes.
  r.push_back({"Search Choice", [](Form5& v) -> ui::Image& { return v.Image1[12]; },
               [](Restyler& a) -> std::string& { return a.st.backgrounds.background_search_choice; }, panel(14)});
  r.push_back({"Album Frame", [](Form5& v) -> ui::Image& { return v.Image2; }, entry(12), nowhere});
  r.push_back({"Player Image", [](Form5& v) -> ui::Image& { return v.Image3; }, entry(13),
               [](Restyler& a) { return std::vector<int>{a.form1.Picture2[1].Picture().width()}; }});
  r.push_back({"Logo Image", [](Form5& v) -> ui::Image& { return v.Image4; }, entry(14),
               [](Restyler& a) { return std::vector<int>{a.form1.Picture2[2].Picture().width()}; }, true});
  // Pointers to members let one loop build the rows for these eight screens. The panel numbers
  // follow neither the image numbers nor the order of the rows.
  struct Screen {
    const char* caption;
    ui::Image Form5::*image;
    std::string ScreenBackgroundNames::*name;
    int panel;
  } screens[] = {
      {"Search Results", &Form5::Image7, &ScreenBackgroundNames::background_search_res, 11},
      {"Jump To Letter", &Form5::Image5, &ScreenBackgroundNames::background_jumptoletter, 12},
      {"Genre Selection", &Form5::Image8, &ScreenBackgroundNames::background_genre, 13},
      {"Play Options", &Form5::Image9, &ScreenBackgroundNames::background_play_options, 15},
      {"Pin Screen", &Form5::Image10, &ScreenBackgroundNames::background_pin_screen, 16},
      {"Decades YEAR", &Form5::Image11, &ScreenBackgroundNames::background_decades_year, 17},
      {"Decades MONTH", &Form5::Image13, &ScreenBackgroundNames::background_decades_month, 19},
      {"Chart Selection", &Form5::Image12, &ScreenBackgroundNames::background_decades_selector, 18},
  };
  // The member pointers are copied into the lambdas, since the local array is gone by the time the
  // returned rows are used.
  for (const auto& s : screens)
    r.push_back({s.caption, [m = s.image](Form5& v) -> ui::Image& { return v.*m; },
                 [m = s.name](Restyler& a) -> std::string& { return a.st.backgrounds.*m; }, panel(s.panel)});
  return r;
}

TEST_F(TextureViewer, EachThumbnailShowsThePictureWhereItBelongsAndKeepsItsNameAlone) {
  const auto table = rows();
  ASSERT_EQ(table.size(), 24u);
  // The width is the picture's mark: each row gets one of its own, 20 to 43, so a picture left
  // over from an earlier row cannot pass for the new one.
  int w = 20;
  for (const auto& row : table) {
    SCOPED_TRACE(row.caption);
    const fs::path chosen = fx.dir.path() / "Art" / "Neon" / ("p" + std::to_string(w) + ".bmp");
    ASSERT_TRUE(testing::write_picture(chosen, w));
    auto before = names();
    fx.responder->clear();
    fx.responder->answer_text(chosen.string());

    auto& thumb = row.thumbnail(v());
    // A thumbnail without a handler ends the test here, with its caption in the trace, instead of
    // being called.
    ASSERT_TRUE(thumb.Click);
    thumb.Click();

    ASSERT_EQ(fx.responder->calls().size(), 1u);
    EXPECT_EQ(fx.responder->calls()[0].kind, Call::FileDialog);
    EXPECT_EQ(fx.responder->calls()[0].text,
              row.gif ? "Image Files|*.bmp;*.jpg;*.gif" : "Image Files|*.bmp;*.jpg");
    EXPECT_EQ(thumb.Picture().width(), w);
    for (int shown : row.shown(*app)) EXPECT_EQ(shown, w);
    // The name keeps the last folder and the file name, with backslashes: Art/Neon/p20.bmp becomes
    // \Neon\p20.bmp.
    const std::string name = "\\Neon\\p" + std::to_string(w) + ".bmp";
    EXPECT_EQ(row.name(*app), name);
    // Only its own name changed.
    auto after = names();
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_EQ(changed, 1);
    // The picture came into the skin under that name.
    EXPECT_EQ(bytes_of(skin / "Neon" / chosen.filename()), bytes_of(chosen));
    ++w;
  }
  // The captions under the thumbnails, the swapped pair included.
  for (const auto& row : table) {
    auto& thumb = row.thumbnail(v());
    // Without this flag a caption that no label carries would skip both position checks and pass.
    bool found = false;
    for (int i : v().Label3.indexes())
      if (v().Label3[i].Caption() == row.caption) {
        found = true;
        EXPECT_EQ(v().Label3[i].Left(), thumb.Left()) << row.caption;
        EXPECT_EQ(v().Label3[i].Top(), thumb.Top() + 1200) << row.caption;
      }
    EXPECT_TRUE(found) << row.caption;
  }
}

TEST_F(TextureViewer, CancelAfterAnEarlierChoiceChangesNothingAndTheMenuThumbnailPicksNothing) {
  const fs::path chosen = fx.dir.path() / "Art" / "Neon" / "back.bmp";
  ASSERT_TRUE(testing::write_picture(chosen, 33));
  fx.responder->answer_text(chosen.string());
  // A real pick comes first, so that there is an earlier choice which a cancelled dialog could
  // wrongly use again.
  v().Image1[1].Click();
  const auto names_before = names();
  const int thumb = v().Image1[1].Picture().width(), panel = app->form1.Picture1[1].Picture().width();

  // One thumbnail that already has a picture, one that has none, and the logo, whose dialog has
  // its own filter.
  for (ui::Image* image : {&v().Image1[1], &v().Image1[2], &v().Image4}) {
    fx.responder->answer_cancel();
    image->Click();
  }
  EXPECT_EQ(names(), names_before);
  EXPECT_EQ(v().Image1[1].Picture().width(), thumb);
  EXPECT_EQ(app->form1.Picture1[1].Picture().width(), panel);
  EXPECT_TRUE(v().Image1[2].Picture().isNull());
  EXPECT_FALSE(bool(v().Image6.Click));
}

TEST_F(TextureViewer, APictureTakesItsPlaceInTheSkinWithoutReplacingOneThatIsThere) {
  ASSERT_TRUE(testing::write_picture(skin / "images" / "back.bmp", 40, 3, 0xff000000));
  const std::string skin_picture = bytes_of(skin / "images" / "back.bmp");
  struct Case {
    const char* what;
    fs::path chosen;
    uint32_t colour;
    std::string name;
    fs::path lands;
  } cases[] = {
      {"already the skin's", skin / "images" / "back.bmp", 0xff000000, "\\images\\back.bmp", skin / "images" / "back.bmp"},
      {"the same picture elsewhere", fx.dir.path() / "Art" / "images" / "back.bmp", 0xff000000, "\\images\\back.bmp",
       skin / "images" / "back.bmp"},
      {"another picture of the skin's name", fx.dir.path() / "New" / "IMAGES" / "back.bmp", 0xffff0000,
       "\\IMAGES\\back 2.bmp", skin / "images" / "back 2.bmp"},
  };
  for (const auto& c : cases) {
    // The first case picks the skin's own file, which is already there.
    if (c.chosen != skin / "images" / "back.bmp") {
      ASSERT_TRUE(testing::write_picture(c.chosen, 40, 3, c.colour));
    }
    fx.responder->answer_text(c.chosen.string());
    v().Image1[3].Click();
    EXPECT_EQ(app->st.skin_image_table[3], c.name) << c.what;
    EXPECT_EQ(bytes_of(c.lands), bytes_of(c.chosen)) << c.what;
  }
  EXPECT_EQ(bytes_of(skin / "images" / "back.bmp"), skin_picture);
}

TEST_F(TextureViewer, AFileThatIsNoPictureIsToldAndChangesNothing) {
  // The extension passes the dialog's filter, so it is the content that gets the file refused.
  fx.dir.write("Art/notes.bmp", "not a picture");
  fx.responder->answer_text((fx.dir.path() / "Art" / "notes.bmp").string());
  const auto before = names();
  v().Image1[5].Click();
  EXPECT_EQ(names(), before);
  // The file dialog, then the message.
  ASSERT_EQ(fx.responder->calls().size(), 2u);
  EXPECT_EQ(fx.responder->calls()[1].kind, Call::MessageBox);
  EXPECT_EQ(fx.responder->calls()[1].title, "Texture Viewer");
  EXPECT_FALSE(fs::exists(skin / "Art" / "notes.bmp"));
}

// A backdrop whose every pixel tells where it lies.
QImage backdrop(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // Red and green repeat every 256 pixels and blue steps with each such block: pixel (300, 510)
  // gets red 44, green 254 and blue 40 + 80 = 120. A grab that is one pixel off therefore differs
  // in red or green.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 40 + (y / 256) * 80));
  return img;
}

TEST_F(TextureViewer, GrabWritesTheBackdropUnderEachBarPixelForPixel) {
  auto& f = app->form1;
  const QImage back = backdrop(900, 700);
  f.set_Picture(back);
  // Set through ControlRecord, whose positions are pixels on the backdrop; the comparison below
  // reads them back the same way.
  ControlRecord(f.Picture2[1]).set_Left(300);  // somewhere away from the menu bar
  ControlRecord(f.Picture2[1]).set_Top(510);
  fx.dir.write("Skins/Blue/images/menu.bmp", "an older picture");

  v().Command1.Click();

  // The older menu.bmp is replaced without a question.
  EXPECT_TRUE(fx.responder->calls().empty());
  const fs::path files[] = {skin / "images" / "menu.bmp", skin / "images" / "Player.bmp"};
  ui::PictureBox* bars[] = {&f.Picture2[0], &f.Picture2[1]};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(files[k].filename().string());
    QImage got(QString::fromStdString(files[k].string()));
    ASSERT_FALSE(got.isNull());
    ControlRecord bar(*bars[k]);
    // The sizes are asserted before the loop, which uses them to find its place in the backdrop.
    ASSERT_EQ(got.width(), int(bar.Width()));
    ASSERT_EQ(got.height(), int(bar.Height()));
    const int left = int(bar.Left()), top = int(bar.Top());
    // Wrong pixels are counted and reported once, not one failure each. The mask drops the alpha
    // byte, so colours alone are compared.
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) wrong += (got.pixel(x, y) & 0xffffff) != (back.pixel(left + x, top + y) & 0xffffff);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bars[k]->Picture().size(), got.size());
    EXPECT_EQ(bars[k]->BorderStyle(), ui::vbBorderFixedSingle);
  }
  // The older menu picture was replaced under its own spelling.
  EXPECT_FALSE(fs::exists(skin / "images" / "Menu.bmp"));
  EXPECT_EQ(app->st.skin_image_table[13], "\\images\\Player.bmp");
  // Nothing is left beside them.
  int entries = 0;
  for (auto& e : fs::directory_iterator(skin / "images")) entries += bool(e.is_regular_file());
  // menu.bmp and Player.bmp; a temporary file left by the writing would be a third.
  EXPECT_EQ(entries, 2);
}

TEST_F(TextureViewer, GrabWithoutABackdropOrAFolderForTheSkinWritesNothing) {
  // A name of its own, so that the last checks can see that neither refused grab replaced it.
  app->st.skin_image_table[13] = "\\images\\mine.bmp";
  v().Command1.Click();
  // The first click had a valid skin but no backdrop; the second gets a backdrop but a name that
  // leads out of Skins. Each refusal thus has a single cause and gives one message.
  app->form4.Combo3.set_Text("../Elsewhere");
  app->form1.set_Picture(backdrop(900, 700));
  v().Command1.Click();
  ASSERT_EQ(fx.responder->calls().size(), 2u);
  for (const auto& c : fx.responder->calls()) EXPECT_EQ(c.title, "Grab Player And Menu Image");
  EXPECT_FALSE(fs::exists(skin / "images" / "Menu.bmp"));
  EXPECT_FALSE(fs::exists(fx.dir.path() / "Elsewhere"));
  EXPECT_EQ(app->st.skin_image_table[13], "\\images\\mine.bmp");
  EXPECT_EQ(app->form1.Picture2[0].BorderStyle(), ui::vbBorderFixedSingle);
}

}  // namespace
}  // namespace restyler
