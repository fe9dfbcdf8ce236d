// A cabinet moved to a smaller screen: an 800 x 600 X server of the test's
// own, with openbox and without a window manager, and the settings naming
// the 1024 x 768 shipped skin. The player starts on the shipped skin of
// the largest size the screen holds, its window inside the screen, says so
// in one log line, and the options screen shows that skin; a refused "Load
// Skin" leaves the "Resolution" line on the skin kept. A stored name that
// names no skin falls back the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <filesystem>
#include <string>

#include "platform/ui/core.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/run_events_until.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/shipped_skin.h"
#include "testing/temp_folder.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>

#include "testing/ui_tests_on_own_x_server.h"
#include "testing/desktop_test.h"

namespace {

namespace fs = std::filesystem;
using namespace player;
using platform::ui::testing::run_events_until;

// The shipped skin at its three sizes, as the generator writes it; made
// once for the whole program.
const fs::path& generated_skins() {
  static testing_support::TempFolder folder;
  static bool made = false;
  if (!made) {
    made = true;
    for (const char* size : {"", "800x600", "1280x1024"})
      EXPECT_EQ(testing_support::write_shipped_skin(MAKE_DEFAULT_SKIN, folder.path(),
                                                    *size ? std::string("default_") + size : "default",
                                                    *size ? std::string("--size ") + size : ""),
                "");
  }
  return folder.path();
}

using Case = testing_support::DesktopCase;

class MovedCabinet : public testing_support::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (ended()) return;
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
  }
  void TearDown() override {
    fx.player.reset();
    DesktopTest::TearDown();
  }

  // Where the window stands on the screen, its window manager's frame
  // included.
  QRect on_screen(QWidget* window) {
    const Window top = testing_support::top_of(d, Window(window->winId()));
    XWindowAttributes a{};
    if (!top || !XGetWindowAttributes(d, top, &a)) return {};
    return {a.x, a.y, a.width, a.height};
  }

  // The shipped skins in the program folder and the settings naming
  // `stored`, full screen as a cabinet runs; started and shown.
  Form1& start_with_skin(player_testing::PlayerFixture& p, const std::string& stored) {
    fs::create_directories(p.dir.path() / "skins");
    for (const char* name : {"default", "default_800x600", "default_1280x1024"})
      fs::copy(generated_skins() / "skins" / name, p.dir.path() / "skins" / name, fs::copy_options::recursive);
    SettingsFile s = player_testing::default_settings();
    s.check6 = 1;
    s.check13 = 0;
    s.skins = {"default", "default_1280x1024", "default_800x600"};
    s.current_skin = stored;
    p.dir.write("corvane.ini", write_settings(s));
    p.dir.write("Records.rec", "");
    // The skins, the cover layouts and the album page as the player has them.
    p.adjust_hooks = [](NeighbourHooks& h) {
      h.load_skin = nullptr;
      h.read_albums3 = nullptr;
    };
    p.make();
    // An X server that has no other display mode.
    p.player->services.change_display_mode = [](int, int) { return false; };
    Form1& w = p.start();
    w.Show();
    return w;
  }

  player_testing::PlayerFixture fx;
};

TEST_P(MovedCabinet, StartsOnTheShippedSkinTheScreenHolds) {
  Form1& w = start_with_skin(fx, "default");
  QWidget* window = w.top_level();
  ASSERT_TRUE(run_events_until([&] { return window->isVisible() && !on_screen(window).isEmpty(); }));
  // Placed, and framed where a window manager runs.
  run_events_until([&] { return on_screen(window).size() != QSize(1024, 768); }, 2000);

  EXPECT_EQ(w.st.current_skin, "default_800x600");
  const QRect screen(0, 0, 800, 600);
  EXPECT_TRUE(screen.contains(on_screen(window)))
      << on_screen(window).x() << "," << on_screen(window).y() << " " << on_screen(window).width() << " x "
      << on_screen(window).height();
  int lines = 0;
  for (const std::string& line : fx.log_texts())
    if (line.find("default ") != std::string::npos && line.find("default_800x600") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << ::testing::PrintToString(fx.log_texts());

  // The options screen names the skin in use, and its commands are on the
  // screen.
  w.show_options_or_pin();
  w.nxButtons_H21_Click(1);
  EXPECT_EQ(w.Combo1[0].Text(), "default_800x600");
  EXPECT_EQ(w.Label19[4].Caption(), "Resolution:  800 x  600");
  for (ui::Control* c : {static_cast<ui::Control*>(&w.nxButtons_H23[0]), static_cast<ui::Control*>(&w.nxButtons_H3[1])}) {
    ASSERT_TRUE(run_events_until([&] { return c->widget()->isVisible(); }));
    const QRect at(c->widget()->mapToGlobal(QPoint(0, 0)), c->widget()->size());
    EXPECT_TRUE(screen.contains(at)) << at.x() << "," << at.y();
  }

  // A larger skin picked and refused: the line shows the size of the skin
  // kept, not of the one refused.
  for (int i = 0; i < w.Combo1[0].ListCount(); ++i)
    if (w.Combo1[0].List(i) == "default_1280x1024") w.Combo1[0].set_ListIndex(i);
  ASSERT_EQ(w.Label19[4].Caption(), "Resolution:  1280 x  1024");
  w.nxButtons_H3_Click(1);
  EXPECT_EQ(fx.message_boxes().size(), 1u);
  EXPECT_EQ(w.st.current_skin, "default_800x600");
  EXPECT_EQ(w.Combo1[0].Text(), "default_800x600");
  EXPECT_EQ(w.Label19[4].Caption(), "Resolution:  800 x  600");
}

// A stored name that names no skin (typed wrong, two names run together)
// falls back as a too-large one does, with one line saying so; a stored
// skin the screen holds is kept, and the chooser shows its resolution from
// the start, before the skin list is used.
TEST_P(MovedCabinet, AStoredNameThatNamesNoSkinFallsBackAndTheChooserShowsTheSkinStartedOn) {
  struct Case {
    const char* stored;
    bool falls_back;
  } cases[] = {{"defualt", true}, {"default_800x600default_1", true}, {"default_800x600", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    player_testing::PlayerFixture p;
    Form1& w = start_with_skin(p, c.stored);
    QWidget* window = w.top_level();
    ASSERT_TRUE(run_events_until([&] { return window->isVisible() && !on_screen(window).isEmpty(); }));
    run_events_until([&] { return on_screen(window).size() != QSize(1024, 768); }, 2000);
    EXPECT_EQ(w.st.current_skin, "default_800x600");
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(on_screen(window)))
        << on_screen(window).x() << "," << on_screen(window).y() << " " << on_screen(window).width() << " x "
        << on_screen(window).height();
    int lines = 0;
    for (const std::string& line : p.log_texts())
      if (line.find(std::string(c.stored) + " ") != std::string::npos && line.find("default_800x600 (") != std::string::npos)
        ++lines;
    EXPECT_EQ(lines, c.falls_back ? 1 : 0) << ::testing::PrintToString(p.log_texts());
    EXPECT_EQ(w.Combo1[0].Text(), "default_800x600");
    EXPECT_EQ(w.Label19[4].Caption(), "Resolution:  800 x  600");
    // Saved while it stands in, the name stored is kept: its folder may
    // only be missing for now.
    w.save_settings();
    SettingsFile back;
    ASSERT_EQ(parse_settings(p.dir.read("corvane.ini"), back), ParseResult::Ok);
    EXPECT_EQ(back.current_skin, std::optional<std::string>(c.stored));
    p.player.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, MovedCabinet,
                         ::testing::Values(Case{"without_window_manager", false}, Case{"openbox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) { testing_support::run_ui_tests_on_own_x_server(argc, argv, "800x600x24"); }
