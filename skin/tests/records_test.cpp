// The button, label and box records on recording fake controls: the exact
// order of the property sets of every variant, guarded values, where a
// broken record stops, and records written and read back.
#include <gtest/gtest.h>

#include "skin/records.h"
#include "skin/tests/fake_controls.h"
#include "testing/temp_folder.h"

namespace {

using namespace skin;
using skin_test::FakeBox;
using skin_test::FakeButton;
using skin_test::FakeLabel;
using skin_test::Log;

// Ends each string with CRLF, the last one too. So lines({""}) is one empty line while an empty
// string holds no line at all, and the tests rely on that difference between an empty value and a
// missing one.
std::string lines(std::initializer_list<const char*> ls) {
  std::string s;
  for (auto* l : ls) (s += l) += "\r\n";
  return s;
}

// Style values and geometry of one button record; the picture line varies.
const std::string kStyle = lines({"Play", " 7 ", " 1 ", "-2147483633 ", " 255 ", " 16711680 ", " 2 "});
// Four different numbers, so the log shows which line went to which property. Read place first, 10
// is Top; read size first, the same lines give Height=10, Width=20, Top=30, Left=40.
const std::string kGeometry = lines({" 10 ", " 20 ", " 30 ", " 40 "});
// Only five of kStyle's seven lines show here. Each case lists the caption and shape itself, since
// some variants skip the caption and the shape 7 is mostly set last, long after its line was read.
const Log kStyleLog = {"ButtonStyle=1", "BackColor=-2147483633", "ForeColor=255", "GradientColor=16711680",
                       "GradientMode=2"};

Log concat(std::initializer_list<Log> parts) {
  Log out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// gtest builds a new fixture for each test, so each has its own folder. Only play.bmp is put
// there; gone.bmp stands for a picture that is missing.
class ButtonRecords : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("Blue/images/play.bmp", "BM"); }
  std::filesystem::path folder() const { return dir.path() / "Blue"; }
  testing_support::TempFolder dir;
};

// ButtonShape drops to 0 before the style values and gets the record's 7 only after geometry and
// picture. The kept-shape variants never log the 0, and the short record sets 7 up front.
TEST_F(ButtonRecords, EachVariantSetsItsPropertiesInOrder) {
  ButtonForm caption_line;
  caption_line.caption_line = true;
  ButtonForm size_first;
  size_first.order = Geometry::size_first;
  ButtonForm kept_caption;
  kept_caption.kept_caption = true;
  ButtonForm kept_shape;  // the decades buttons keep their shape while sized
  kept_shape.kept_shape = true;
  ButtonForm resize;
  resize.resize = true;
  ButtonForm decades;  // caption line, size first, kept shape and resize together
  decades.caption_line = true;
  decades.order = Geometry::size_first;
  decades.kept_shape = true;
  decades.resize = true;
  ButtonForm no_picture_line;
  no_picture_line.picture_line = false;
  ButtonForm size_only;  // an older layout that keeps the button's place
  size_only.order = Geometry::size_only;

  const Log place = {"Top=10", "Left=20", "Height=30", "Width=40"};
  // The usual ending of a full record. Where a resize variant does not find its picture, Height
  // and Width are set again between ButtonShape=7 and Refresh, so those cases spell out their
  // ending instead of using tail.
  const Log tail = {"ButtonShape=7", "Refresh", "PictureSize=3"};
  // picture_name is what the caller's string should hold afterwards: the line's text whether or
  // not the file was found, "" for an empty picture line, and "untouched" for a form without such
  // a line.
  struct Case {
    const char* what;
    ButtonForm form;
    std::string content;
    Log expected;
    std::string picture_name;
  } cases[] = {
      {"plain, picture found", {}, kStyle + kGeometry + lines({"\\images\\play.bmp"}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place, {"Picture=play.bmp"}, tail}),
       "\\images\\play.bmp"},
      {"caption line dropped", caption_line, lines({"Menu Button Stop"}) + kStyle + kGeometry + lines({""}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place, {"Picture=none"}, tail}), ""},
      {"size first", size_first, kStyle + kGeometry + lines({""}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog,
               {"Height=10", "Width=20", "Top=30", "Left=40", "Picture=none"}, tail}),
       ""},
      {"size only, place kept", size_only, kStyle + lines({" 10 ", " 20 ", ""}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, {"Height=10", "Width=20", "Picture=none"}, tail}), ""},
      {"kept caption", kept_caption, kStyle + kGeometry + lines({""}),
       concat({{"ButtonShape=0"}, kStyleLog, place, {"Picture=none"}, tail}), ""},
      {"kept shape", kept_shape, kStyle + kGeometry + lines({"\\images\\play.bmp"}),
       concat({{"Caption=Play"}, kStyleLog, place, {"Picture=play.bmp"}, tail}), "\\images\\play.bmp"},
      {"resize, picture missing", resize, kStyle + kGeometry + lines({"\\images\\gone.bmp"}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place,
               {"Picture=none", "ButtonShape=7", "Height=30", "Width=40", "Refresh", "PictureSize=3"}}),
       "\\images\\gone.bmp"},
      {"resize, picture found", resize, kStyle + kGeometry + lines({"\\images\\play.bmp"}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place, {"Picture=play.bmp"}, tail}),
       "\\images\\play.bmp"},
      {"no leading backslash finds no file", {}, kStyle + kGeometry + lines({"images\\play.bmp"}),
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place, {"Picture=none"}, tail}), "images\\play.bmp"},
      {"decades: kept shape, resized without its picture", decades,
       lines({"Add queue Button (0)"}) + kStyle + kGeometry + lines({"\\images\\gone.bmp"}),
       concat({{"Caption=Play"}, kStyleLog,
               {"Height=10", "Width=20", "Top=30", "Left=40", "Picture=none", "ButtonShape=7", "Height=10", "Width=20",
                "Refresh", "PictureSize=3"}}),
       "\\images\\gone.bmp"},
      {"decades: kept shape with its picture", decades,
       lines({"BACK Button (4)"}) + kStyle + kGeometry + lines({"\\images\\play.bmp"}),
       concat({{"Caption=Play"}, kStyleLog,
               {"Height=10", "Width=20", "Top=30", "Left=40", "Picture=play.bmp"}, tail}),
       "\\images\\play.bmp"},
      {"no picture line", no_picture_line, kStyle + kGeometry,
       concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, place, tail}), "untouched"},
      {"short record", short_button_form, lines({"Tab Button Play"}) + kStyle,
       concat({{"Caption=Play", "ButtonShape=7"}, kStyleLog}), "untouched"},
  };
  for (const auto& c : cases) {
    FakeButton b;
    ItemReader in(c.content);
    // A value no record contains, so a name that was never written can be told from one set to an
    // empty string.
    std::string name = "untouched";
    EXPECT_TRUE(apply_button_record(in, b, c.form, folder(), &name)) << c.what << ": " << in.fault();
    EXPECT_EQ(b.log, c.expected) << c.what;
    EXPECT_EQ(name, c.picture_name) << c.what;
    // Running out of lines would already fail the call; this catches a form that takes too few. A
    // size-only record takes 7 + 2 + 1 = 10 lines, the decades record 1 + 7 + 4 + 1 = 13.
    EXPECT_TRUE(in.at_end()) << c.what << ": the record took all its lines and no more";
  }
}

// An empty picture line is a value in itself and removes the picture, whereas a record that ends
// before that line leaves the picture in place. The null pointer shows that a caller may do
// without the name.
TEST_F(ButtonRecords, EmptyPictureLineClearsAnEarlierPicture) {
  FakeButton b;
  b.picture = "old.bmp";
  ItemReader in(kStyle + kGeometry + lines({""}));
  ASSERT_TRUE(apply_button_record(in, b, {}, folder(), nullptr));
  EXPECT_EQ(b.picture, "");
}

TEST_F(ButtonRecords, CommaInCaptionStopsTheReaderWithTheShapeKept) {
  FakeButton b;
  b.shape = 8;
  // "Play, Now" splits: "Now" stands where the shape is wanted.
  ItemReader in(lines({"Play, Now", " 7 ", " 1 "}) + kGeometry);
  EXPECT_FALSE(apply_button_record(in, b, {}, folder(), nullptr));
  // The shape is read before the button's own is set to 0, so a fault on that line leaves no
  // ButtonShape entry and nothing to put back.
  EXPECT_EQ(b.log, (Log{"Caption=Play"}));
  EXPECT_EQ(b.shape, 8);
  EXPECT_FALSE(in.ok());
}

TEST_F(ButtonRecords, RecordEndingEarlyKeepsWhatItSetAndTheOldShape) {
  FakeButton b;
  b.shape = 7;
  b.picture = "old.bmp";
  ItemReader in(kStyle + lines({" 10 ", " 20 "}));
  EXPECT_FALSE(apply_button_record(in, b, {}, folder(), nullptr));
  // The lines run out where Height is wanted. ButtonShape=7 still ends the log: the 0 set at the
  // start is undone on failure too, or a broken record would leave the button at shape 0.
  EXPECT_EQ(b.log, concat({{"Caption=Play", "ButtonShape=0"}, kStyleLog, {"Top=10", "Left=20", "ButtonShape=7"}}));
  EXPECT_EQ(b.picture, "old.bmp") << "a record that broke off leaves the picture alone";
}

TEST_F(ButtonRecords, WrittenRecordReadsBackIntoAnotherButton) {
  FakeButton a;
  a.caption = "Play, Now";  // quoted on writing, so it reads back whole
  a.shape = 8;
  a.style = 3;
  // The cast keeps the bits and gives a negative number: 0x8000000F is 15 above the lowest
  // int32_t, -2147483648, hence the -2147483633 in the file.
  a.back = static_cast<int32_t>(0x8000000Fu);
  a.fore = 16777215;
  a.gradient = 255;
  a.mode = 1;
  // 157.5 and 0.5 are exact in binary, so the checks below can ask for equal floats after a trip
  // through decimal text.
  a.top = 157.5f, a.left = 0.5f, a.height = 120, a.width = 64;
  ButtonForm form;
  form.caption_line = true;
  form.order = Geometry::size_first;
  ValueWriter w;
  write_button_record(w, a, form, "Menu Button ", "\\images\\play.bmp");
  ASSERT_FALSE(w.refused());
  // Both texts with a comma are quoted, the first being the prefix joined to the caption. Size
  // first puts 120 and 64 before 157.5 and .5, and a negative number has its sign where others
  // have a blank.
  EXPECT_EQ(w.contents(), lines({"\"Menu Button Play, Now\"", "\"Play, Now\"", " 8 ", " 3 ", "-2147483633 ",
                                 " 16777215 ", " 255 ", " 1 ", " 120 ", " 64 ", " 157.5 ", " .5 ",
                                 "\\images\\play.bmp"}));

  FakeButton b;
  // The reader must be given the form the record was written with, since nothing in the lines
  // tells the layout: with the place first, 120 would become Top.
  ItemReader in(w.contents());
  std::string name;
  ASSERT_TRUE(apply_button_record(in, b, form, folder(), &name)) << in.fault();
  EXPECT_EQ(b.caption, a.caption);
  EXPECT_EQ(b.shape, a.shape);
  EXPECT_EQ(b.style, a.style);
  EXPECT_EQ(b.back, a.back);
  EXPECT_EQ(b.fore, a.fore);
  EXPECT_EQ(b.gradient, a.gradient);
  EXPECT_EQ(b.mode, a.mode);
  EXPECT_EQ(b.top, a.top);
  EXPECT_EQ(b.left, a.left);
  EXPECT_EQ(b.height, a.height);
  EXPECT_EQ(b.width, a.width);
  EXPECT_EQ(name, "\\images\\play.bmp");
  EXPECT_EQ(b.picture, "play.bmp");
  EXPECT_TRUE(in.at_end());
}

TEST_F(ButtonRecords, ShortRecordWritesCaptionLineCaptionAndStyleOnly) {
  FakeButton a;
  a.caption = "";
  a.shape = 2;
  ValueWriter w;
  write_button_record(w, a, short_button_form, "Tab Button ", "ignored");
  // Eight lines: the prefix with an empty caption, the caption itself as an empty line, then the
  // shape and five style values. The picture name passed in does not appear.
  EXPECT_EQ(w.contents(), lines({"Tab Button ", "", " 2 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}));
}

const std::string kBox = lines({" 255 ", "-2147483633 ", " 10 ", " 20 ", " 30 ", " 40 "});
const Log kBoxLog = {"BackColor=255", "ForeColor=-2147483633", "Top=10", "Left=20", "Height=30", "Width=40"};

// A guard drops a value but still consumes its line. With guard_all, Top -1 and Height -5 leave no
// log entry while Width -.5 is set, so being negative is not enough to be dropped. guard_place
// covers Top and Left alone, and there Height=-1 and Width=-1 go through.
TEST(LabelRecords, VariantsAndGuardedValues) {
  struct Case {
    const char* what;
    BoxForm form;
    std::string content;
    Log expected;
  } cases[] = {
      {"plain", {}, kBox + lines({"Tahoma", " 9.75 "}), concat({kBoxLog, {"FontName=Tahoma", "FontSize=9.75"}})},
      {"caption line", {true, guard_none}, lines({"Current Position Label"}) + kBox + lines({"Tahoma", "10 pt"}),
       concat({kBoxLog, {"FontName=Tahoma", "FontSize=10"}})},
      {"guarded -1 keeps Top", {false, guard_all},
       lines({" 1 ", " 2 ", "-1 ", " 20 ", "-5 ", " -.5 ", "Arial", " 8 "}),
       {"BackColor=1", "ForeColor=2", "Left=20", "Width=-0.5", "FontName=Arial", "FontSize=8"}},
      {"guarded place only", {false, guard_place}, lines({" 1 ", " 2 ", "-1 ", "-1 ", "-1 ", "-1 ", "Arial", ""}),
       {"BackColor=1", "ForeColor=2", "Height=-1", "Width=-1", "FontName=Arial", "FontSize=0"}},
      {"unguarded -1 is set", {}, lines({" 1 ", " 2 ", "-1 ", " 0 ", " 0 ", " 0 ", "Arial", " 8 "}),
       {"BackColor=1", "ForeColor=2", "Top=-1", "Left=0", "Height=0", "Width=0", "FontName=Arial", "FontSize=8"}},
      {"font size line keeps its comma", {}, kBox + lines({"Arial", "8,5"}),
       concat({kBoxLog, {"FontName=Arial", "FontSize=8"}})},
  };
  for (const auto& c : cases) {
    FakeLabel l;
    l.top = 99;
    ItemReader in(c.content);
    EXPECT_TRUE(apply_label_record(in, l, c.form)) << c.what << ": " << in.fault();
    EXPECT_EQ(l.log, c.expected) << c.what;
    // Had "8,5" been split at its comma, a 5 would be left over here. The font size is taken as a
    // whole line and its leading number used: 8, or 10 from "10 pt", and 0 from an empty line.
    EXPECT_TRUE(in.at_end()) << c.what;
  }
}

TEST(LabelRecords, StopsAtTheFaultKeepingEarlierValues) {
  FakeLabel l;
  ItemReader in(lines({" 1 ", "red", " 3 "}));
  EXPECT_FALSE(apply_label_record(in, l));
  EXPECT_EQ(l.log, (Log{"BackColor=1"}));

  FakeLabel cut;
  // A missing last line is a fault, unlike the empty one that gives FontSize=0 in the table above.
  ItemReader ends(kBox + lines({"Tahoma"}));
  EXPECT_FALSE(apply_label_record(ends, cut));
  EXPECT_EQ(cut.log, concat({kBoxLog, {"FontName=Tahoma"}}));
  EXPECT_EQ(cut.size, 8) << "the missing font size line leaves the size as it was";
}

TEST(LabelRecords, WrittenLabelReadsBack) {
  FakeLabel a;
  a.back = static_cast<int32_t>(0x8000000Fu);
  a.fore = 16711680;
  a.top = 12.25f, a.left = 0.5f, a.height = 17, a.width = 200;
  a.font = "Times New Roman";
  a.size = 9.75f;
  ValueWriter w;
  write_label_record(w, a, true, "Current Position Label");
  EXPECT_EQ(w.contents(), lines({"Current Position Label", "-2147483633 ", " 16711680 ", " 12.25 ", " .5 ", " 17 ",
                                 " 200 ", "Times New Roman", " 9.75 "}));
  FakeLabel b;
  ItemReader in(w.contents());
  ASSERT_TRUE(apply_label_record(in, b, {true, guard_none}));
  EXPECT_EQ(b.back, a.back);
  EXPECT_EQ(b.fore, a.fore);
  EXPECT_EQ(b.top, a.top);
  EXPECT_EQ(b.left, a.left);
  EXPECT_EQ(b.font, a.font);
  EXPECT_EQ(b.size, a.size);
}

TEST(BoxRecords, OrderGuardsAndGeometryGroups) {
  FakeBox p;
  ItemReader in(lines({"Slider Config"}) + kBox);
  ASSERT_TRUE(apply_box_record(in, p, {true, guard_none}));
  EXPECT_EQ(p.log, kBoxLog);

  FakeBox g;
  ItemReader guarded(lines({" 5 ", " 6 ", "-1 ", "-1 ", " 7 ", " 8 "}));
  ASSERT_TRUE(apply_box_record(guarded, g, {false, guard_place}));
  EXPECT_EQ(g.log, (Log{"BackColor=5", "ForeColor=6", "Height=7", "Width=8"}));

  // A label stored without its font uses the box shape.
  FakeLabel l;
  // Six values are taken, so the seventh line stays for whoever reads next.
  ItemReader label_in(kBox + lines({"not read"}));
  ASSERT_TRUE(apply_box_record(label_in, l));
  EXPECT_EQ(l.log, kBoxLog);
  EXPECT_FALSE(label_in.at_end());

  FakeBox geo;
  ItemReader geo_in(lines({" 1 ", " 2 ", " 3 ", " 4 "}));
  ASSERT_TRUE(apply_geometry(geo_in, geo));
  EXPECT_EQ(geo.log, (Log{"Top=1", "Left=2", "Height=3", "Width=4"}));
  // One writer holds two records back to back with nothing between them. p was read past a "Slider
  // Config" line but is written without one, so the text ends in plain kBox.
  ValueWriter w;
  write_geometry(w, geo);
  write_box_record(w, p);
  EXPECT_EQ(w.contents(), lines({" 1 ", " 2 ", " 3 ", " 4 "}) + kBox);
}

// Reading the line and finding the file are separate results: the name is stored and the call
// succeeds even when no file comes back. It returns false in the last check, where there is no
// line; the empty line in the table still counts as one.
TEST(BackgroundLine, NameIsKeptAndOnlyAnExistingFileIsReturned) {
  testing_support::TempFolder dir;
  dir.write("Blue/Backs/Main.JPG", "jpg");
  struct Case {
    const char* line;
    bool found;
  } cases[] = {{"\\backs\\main.jpg", true}, {"", false}, {"\\backs\\gone.jpg", false}, {"\\..\\Blue\\x", false}};
  for (const auto& c : cases) {
    ItemReader in(lines({c.line}));
    std::string name;
    std::optional<std::filesystem::path> file;
    ASSERT_TRUE(read_background_line(in, dir.path() / "Blue", name, file));
    EXPECT_EQ(name, c.line);
    EXPECT_EQ(file.has_value(), c.found) << c.line;
  }
  ItemReader none("");
  std::string name;
  std::optional<std::filesystem::path> file;
  EXPECT_FALSE(read_background_line(none, dir.path(), name, file));
}

}  // namespace
