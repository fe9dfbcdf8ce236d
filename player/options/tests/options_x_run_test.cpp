// The options screen under X with real mouse clicks: the PIN typed on the
// pad opens it, each page is shown and saved as a picture, and an option
// changed and saved is still there when the player starts again.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

#include "player/browsing/tests/end_to_end_support.h"
#include "player/settings/settings_file.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"

namespace {

namespace fs = std::filesystem;
using player_testing::click;

fs::path shots(const fs::path& fallback) {
  const char* d = std::getenv("CORVANE_SHOTS");
  fs::path p = d && *d ? fs::path(d) : fallback;
  fs::create_directories(p);
  return p;
}

TEST(OptionsUnderX, PinOpensTheOptionsAndASavedOptionOutlivesARestart) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  player_testing::PlayerFixture fx;
  fs::path home = fx.dir.path();
  const fs::path out = shots(home);
  for (const char* s : {"Blue", "Red"}) fx.dir.write(std::string("skins/") + s + "/a.cov", "");
  player::SettingsFile s = player_testing::default_settings();
  s.admin_pin = "1234";
  s.delegate_pin = "5678";
  s.check13 = 1;  // "Prompt for pin"
  s.skins = {"Blue", "Red"};
  s.current_skin = "Blue";
  fx.dir.write("corvane.def", player::write_settings(s));
  fx.dir.write("Records.rec", "");
  {
    player::Form1& f = fx.start();
    f.Show();
    QWidget* window = f.client_widget()->window();

    click(f.nxButtons_H1[4]);
    ASSERT_TRUE(f.Picture21.Visible());
    for (int k : {1, 2, 3}) click(f.nxButtons_H8[k]);
    EXPECT_EQ(f.Label53.Caption(), "***");
    browsing_testing::screenshot(window, out / "options-0-pin-pad.png");
    click(f.nxButtons_H8[4]);
    click(f.nxButtons_H8[0]);
    ASSERT_FALSE(f.Picture21.Visible());
    ASSERT_TRUE(f.Picture1[player::options_screen].Visible());

    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      click(f.nxButtons_H21[i]);
      EXPECT_TRUE(f.Picture23[i].Visible());
      browsing_testing::screenshot(window, out / ("options-page-" + std::to_string(i) + ".png"));
    }
    click(f.nxButtons_H21[2]);
    ASSERT_EQ(f.Check9.Value(), 0);
    click(f.Check9);  // "Enable Random Play"
    EXPECT_EQ(f.Check9.Value(), 1);
    click(f.nxButtons_H23[0]);  // "Save Settings"
    f.st.exit_flag = true;
  }
  fx.player.reset();
  player::Form1& again = fx.start();
  EXPECT_EQ(again.Check9.Value(), 1);
  EXPECT_TRUE(fx.player->state.random_mode);
  EXPECT_TRUE(fx.player->state.admin_pin.matches("1234"));
  again.st.exit_flag = true;
}

}  // namespace
