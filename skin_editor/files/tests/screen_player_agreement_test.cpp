// search.ini written by the editor and read by the player's keyboard
// screen: each key, button, the typed text and the album matches get the
// values the editor's controls had. The editor's search screen has two
// search buttons the player lacks; their records are read past.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <map>

#include "files/record_bindings.h"
#include "files/screen_files.h"
#include "player/form1.h"
#include "player/skin/skin_binding.h"
#include "player/tests/player_fixture.h"
#include "tests/editor_fixture.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

std::string num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// What a record carries, the same on both sides.
std::string button_look(controls::nxButtons_H& b) {
  // The width of the loaded picture stands in for the image name: 11 for key0.bmp and 12 for
  // key1.bmp. It shows that the picture was really loaded and not just named.
  skin::ButtonBinding r(b);
  return b.Caption() + "|" + num(b.ButtonShape()) + "|" + num(b.ButtonStyle()) + "|" + num(b.BackColor()) + "|" +
         num(b.ForeColor()) + "|" + num(b.GradientColor()) + "|" + num(b.GradientMode()) + "|" + num(r.Top()) + "," +
         num(r.Left()) + "," + num(r.Height()) + "," + num(r.Width()) + "|" + num(b.Picture().image.width());
}
std::string control_look(ui::Control& c, bool font) {
  skin::ControlBinding r(c);
  std::string s = num(c.BackColor()) + "|" + num(c.ForeColor()) + "|" + num(r.Top()) + "," + num(r.Left()) + "," +
                  num(r.Height()) + "," + num(r.Width());
  return font ? s + "|" + c.FontName() + "|" + num(c.FontSize()) : s;
}

void dress(controls::nxButtons_H& b, std::string& name, int k) {
  // Number 26 is one of the 28 keys of nxButtons_H6, so one key goes through the file with an
  // empty caption.
  b.set_Caption(k == 26 ? "" : "K" + num(k));
  b.set_ButtonShape(k % 7);
  b.set_ButtonStyle(k % 8);
  b.set_BackColor(0x010203 * k);
  // Every third number gets the negative system colour, the others a plain one that grows with k.
  b.set_ForeColor(k % 3 ? 0x203040 + k : int32_t(0x8000000F));
  b.set_GradientColor(0x00FF0000 + k);
  b.set_GradientMode(k % 5);
  skin::ButtonBinding r(b);
  r.set_Top(float(3 * k) + .5f);
  r.set_Left(float(5 * k));
  r.set_Height(20 + float(k % 4));
  r.set_Width(30 + float(k));
  // The numbers divisible by three get a picture, key0.bmp if even and key1.bmp if odd: 6 takes
  // the first, 3 the second. The rest have an empty name.
  name = k % 3 == 0 ? "\\images\\key" + num(k % 2) + ".bmp" : "";
}
void dress(ui::Control& c, int k) {
  skin::ControlBinding r(c);
  r.set_Top(float(k));
  r.set_Left(float(2 * k) + .5f);
  r.set_Height(15 + float(k));
  r.set_Width(200 - float(k));
  c.set_BackColor(0x000100 * k);
  c.set_ForeColor(0x123456 + k);
  c.set_FontName(k % 2 ? "Arial" : "Courier New");
  // Repeats every four numbers: k = 5 gives 9.25 and k = 7 gives 11.25.
  c.set_FontSize(8.25f + float(k % 4));
}

void picture(const fs::path& file, int w) {
  fs::create_directories(file.parent_path());
  QImage img(w, 5, QImage::Format_RGB32);
  img.fill(0xff805030);
  // A failed assertion leaves only this helper; the calling test records the failure and goes on.
  ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP")) << file;
}

TEST(ScreenPlayerAgreement, SearchIniFromTheEditorDressesThePlayersKeyboardScreenAlike) {
  std::map<std::string, std::string> want;
  // The file's content is carried out of the block, because the editor and its fixture are gone
  // before the player starts.
  std::string bytes;
  {
    restyler::testing::EditorFixture fx;
    const fs::path d = fx.start_on_skin("Blue");
    auto& app = *fx.app;
    auto& f = app.form1;
    auto& n = app.st.names;
    // The pictures must be there before the load further down, since button_look compares the
    // width of what was loaded.
    picture(d / "images" / "key0.bmp", 11);
    picture(d / "images" / "key1.bmp", 12);
    // The groups are numbered 0 to 27, 40 to 49, 60 to 63 and 70, so no two buttons are dressed
    // alike and a record given to the wrong button shows.
    for (int i = 0; i < 28; ++i) dress(f.nxButtons_H6[i], n.image_names_H6[size_t(i)], i);
    for (int i = 0; i < 10; ++i) dress(f.nxButtons_H36[i], n.image_names_H36[size_t(i)], 40 + i);
    for (int i = 0; i < 4; ++i) dress(f.nxButtons_H7[i], n.image_names_H7[size_t(i)], 60 + i);
    dress(f.nxButtons_H9, n.image_names_H9, 70);
    dress(f.Label32, 3);
    for (int i = 0; i < 4; ++i) dress(f.Label19[i], 5 + i);
    ASSERT_TRUE(restyler::save_search_ini(app, d / "search.ini"));
    // The editor's own controls as they read the file back.
    ASSERT_TRUE(restyler::load_search_ini(app, d / "search.ini"));
    for (int i = 0; i < 28; ++i) want["key " + num(i)] = button_look(f.nxButtons_H6[i]);
    // The player has one group of 38 keys, so the editor's second group continues it at 28.
    for (int i = 0; i < 10; ++i) want["key " + num(28 + i)] = button_look(f.nxButtons_H36[i]);
    want["search"] = button_look(f.nxButtons_H7[0]);
    // Members 1 and 2 of this group are not compared. If the player skipped too few or too many of
    // their lines, this button and the ones after it would get wrong values.
    want["clear"] = button_look(f.nxButtons_H7[3]);
    want["back"] = button_look(f.nxButtons_H9);
    // The record of this control has no font, so the font is left out of the comparison on both
    // sides.
    want["typed text"] = control_look(f.Label32, false);
    for (int i = 0; i < 4; ++i) want["match " + num(i)] = control_look(f.Label19[i], true);
    std::ifstream in(d / "search.ini", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }

  player_testing::PlayerFixture pf;
  const fs::path d = pf.dir.path() / "skins" / "Blue";
  fs::create_directories(d);
  // Binary mode keeps each CR LF exactly as the editor wrote it.
  std::ofstream(d / "search.ini", std::ios::binary) << bytes;
  picture(d / "images" / "key0.bmp", 11);
  picture(d / "images" / "key1.bmp", 12);
  pf.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = pf.make();
  // Has to be set before load_skin and to match the folder filled above.
  p.st.current_skin = "Blue";
  p.load_skin();

  std::map<std::string, std::string> got;
  for (int i = 0; i < 38; ++i) got["key " + num(i)] = button_look(p.nxButtons_H50[i]);
  got["search"] = button_look(p.nxButtons_H41[0]);
  got["clear"] = button_look(p.nxButtons_H41[1]);
  got["back"] = button_look(p.nxButtons_H18[2]);
  got["typed text"] = control_look(p.Label31, false);
  for (int i = 0; i < 4; ++i) got["match " + num(i)] = control_look(p.Label28[i], true);
  // Goes through want, so a name absent from got yields an empty text and fails instead of being
  // passed over.
  for (const auto& [what, look] : want) EXPECT_EQ(got[what], look) << what;
  // Equal values are not enough: the player must also have read the file without logging that
  // something is corrupt.
  for (const auto& l : pf.log_texts()) EXPECT_EQ(l.find(" is corrupt"), std::string::npos) << l;
}

}  // namespace
