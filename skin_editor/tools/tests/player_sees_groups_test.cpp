// A group lined up, stacked and recoloured with the Tools window's group
// buttons, saved with the skin and loaded by the player: the player's
// track-list lines stand where the editor put them, in its colour.
#include <gtest/gtest.h>

#include <fstream>

#include "files/skin_files.h"
#include "player/form1.h"
#include "player/skin/skin_binding.h"
#include "player/tests/player_fixture.h"
#include "preview/element_kinds.h"
#include "skin/value_writer.h"
#include "tests/editor_fixture.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// What is compared for one line. Top comes before left, and each initialiser below must keep that
// order, since swapping two floats would still compile. Equality is exact, without a tolerance.
struct Place {
  float top, left;
  int32_t fore;
  bool operator==(const Place&) const = default;
};
// Lets a failed comparison print readable values. The colour appears in decimal, so 0x00E06020
// shows as 14704672.
std::ostream& operator<<(std::ostream& o, const Place& p) { return o << p.top << "," << p.left << " " << p.fore; }

TEST(PlayerSeesGroups, TheTrackListLinesAlignedSpacedAndRecolouredInTheEditor) {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<Place> edited;
  {
    restyler::testing::EditorFixture fx;
    auto& app = fx.start(ui::vbCancel);
    app.form4.Combo3.set_Text("Blue");
    auto& t = app.form6;
    auto& lines = app.form1.Label1;
    for (int i = 0; i <= 12; ++i) lines[i].Move(float(30 + 7 * i), float(50 + 13 * i), 240, 21);
    restyler::store_selection(app.st, *restyler::element_kind(22), 0);
    t.Command8[0].raise_Click();  // Align X
    t.Text6[0].set_Text("5");
    t.Command9[1].raise_Click();  // Space Y
    t.current_colour = 0x00E06020;
    t.Command2[0].raise_Click();  // Copy Colours, fore
    for (int i = 0; i <= 12; ++i) edited.push_back({lines[i].Top(), lines[i].Left(), lines[i].ForeColor()});
    ASSERT_EQ(edited[12], (Place{50 + 26 * 12, 30, 0x00E06020}));

    const fs::path folder = fx.skin_dir("Blue");
    fs::create_directories(folder);
    auto path = skin::skin_file(folder, "tracklist.ini");
    // The path is tested first, so it is not dereferenced when no file name could be found.
    ASSERT_TRUE(path && restyler::skin_file_pair("tracklist.ini")->save(app, *path));
    // Copied out before the editor fixture goes out of scope; the player gets its own folder with
    // the same bytes.
    files = restyler::testing::EditorFixture::files_of(folder);
  }

  player_testing::PlayerFixture f;
  const fs::path d = f.dir.path() / "skins" / "Blue";
  fs::create_directories(d);
  for (const auto& [name, bytes] : files) std::ofstream(d / name, std::ios::binary) << bytes;
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = f.make();
  p.st.current_skin = "Blue";
  p.load_skin();

  for (int i = 0; i <= 12; ++i) {
    player::ControlBinding b(p.Label63[i]);
    EXPECT_EQ((Place{b.Top(), b.Left(), b.ForeColor()}), edited[size_t(i)]) << "line " << i;
  }
}

}  // namespace
