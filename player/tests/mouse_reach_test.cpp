// The patron's and the operator's mouse on the unskinned main window at
// 1024 x 768: a press goes to whatever lies on top at that point, as on a
// real screen, so a control under another never gets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "player/browsing/tests/browsing_fixtures.h"
#include "player/tests/player_fixture.h"

namespace {

namespace ui = platform::ui;
using namespace browsing_testing;
using player::Form1;

// The widget that a press at the control's centre reaches.
QWidget* widget_on_top(const ui::Control& c) {
  QWidget* w = c.widget();
  QWidget* top = w->window();
  QPoint centre = w->mapTo(top, w->rect().center());
  QWidget* hit = top->childAt(centre);
  return hit ? hit : top;
}

QWidget* widget_at(const ui::Control& c, QPoint local) {
  QWidget* w = c.widget();
  QWidget* top = w->window();
  QWidget* hit = top->childAt(w->mapTo(top, local));
  return hit ? hit : top;
}

// The centre and the four corners, a little inside: a button half under
// another is found too.
bool on_top(const ui::Control& c) {
  QWidget* w = c.widget();
  QRect r = w->rect().adjusted(3, 3, -3, -3);
  for (QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
    QWidget* hit = widget_at(c, p);
    if (hit != w && !w->isAncestorOf(hit)) return false;
  }
  return true;
}

// A left click at the control's centre, delivered to what lies on top there.
void mouse_click(const ui::Control& c) {
  QWidget* top = c.widget()->window();
  QPoint centre = c.widget()->mapTo(top, c.widget()->rect().center());
  QWidget* hit = widget_on_top(c);
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, centre));
}

std::string what_is_on_top(const ui::Control& c) {
  QWidget* hit = widget_at(c, c.widget()->rect().adjusted(3, 3, -3, -3).bottomLeft());
  return hit->metaObject()->className() + std::string(" ") + hit->objectName().toStdString() + " at " +
         std::to_string(hit->mapTo(hit->window(), QPoint(0, 0)).x()) + "," +
         std::to_string(hit->mapTo(hit->window(), QPoint(0, 0)).y());
}

class MouseReach : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock(&clock_);
    fx_.dir.write("corvane.def", player::write_settings(player_testing::default_settings()));
    fx_.dir.write("Records.rec", "");
    fx_.start();
    f().window()->show();
    f().st.covers_per_page = 12;
    f().Text1.set_Text("Cover.jpg");
    f().Check2.set_Value(ui::vbChecked);      // names under the covers
    f().Check18[0].set_Value(ui::vbChecked);  // new-album badges
  }
  void TearDown() override {
    fx_.player.reset();
    platform::set_clock(nullptr);
  }
  Form1& f() { return fx_.form(); }
  bool shown(int screen) { return f().Picture1[screen].Visible(); }
  void show_only(int screen) {
    f().hide_screens();
    f().Picture1[screen].set_Visible(true);
  }
  std::string folder(int n) const { return (fx_.dir.path() / ("music/album" + std::to_string(n))).string() + "/"; }
  // Albums with a track and a cover each; the first added today.
  void albums(int n) {
    std::vector<records::AlbumRecord> a;
    for (int i = 1; i <= n; ++i) {
      fx_.dir.write("music/album" + std::to_string(i) + "/01.mp3",
                    mp3_bytes("Song " + std::to_string(i), "Artist", "Album"));
      write_jpeg(folder(i) + "Cover.jpg", Qt::blue);
      a.push_back(album(folder(i), "Artist " + std::to_string(i), "Album " + std::to_string(i),
                        i == 1 ? "2026-12-15" : "2020-01-01"));
    }
    write_index(fx_.dir, "records.cvr", a);
    f().st.album_page_start[0] = 1;
    f().st.page_drawn = false;
    f().read_albums3();
  }

  platform::FixedClock clock_{platform::DateTime{2026, 12, 15}};
  player_testing::PlayerFixture fx_;
};

TEST_F(MouseReach, EveryPartOfAnAlbumSlotOpensItsAlbum) {
  albums(3);
  ASSERT_TRUE(f().Picture4[0].Visible()) << "the new-album badge";
  struct Case {
    const char* what;
    const ui::Control* control;
    int album;
  } cases[] = {
      {"cover", &f().Image1[1], 2},    {"title", &f().Label1[1], 2},  {"artist", &f().Label2[2], 3},
      {"badge", &f().Picture4[0], 1},  {"cover under the badge", &f().Image1[0], 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    show_only(player::album_screen);
    EXPECT_TRUE(on_top(*c.control)) << what_is_on_top(*c.control);
    mouse_click(*c.control);
    EXPECT_TRUE(shown(player::tracklist_screen));
    std::string want = folder(c.album);
    want.pop_back();
    EXPECT_EQ(f().st.track_folder, want);
  }
}

TEST_F(MouseReach, QueueCoversOpenTheirAlbum) {
  albums(2);
  f().add_queue4(folder(2) + "01.mp3");
  show_only(player::queue_screen);
  f().Update_queue2();
  ASSERT_TRUE(f().Image19[0].Visible());
  mouse_click(f().Image19[0]);
  EXPECT_TRUE(shown(player::tracklist_screen));
  EXPECT_FALSE(shown(player::queue_screen));
}

// What must be pressed is on top of each screen, and selected rows show.
TEST_F(MouseReach, NothingToPressLiesUnderAnotherControl) {
  albums(2);
  f().Check10.set_Value(ui::vbChecked);  // duplicates allowed
  for (int i = 0; i < 6; ++i) f().add_queue4(folder(1) + "01.mp3");
  struct Screen {
    int screen;
    std::vector<const ui::Control*> controls;
  };
  std::vector<Screen> screens = {
      {player::queue_screen, {}},
      {player::now_playing_screen, {&f().nxButtons_H38[0], &f().nxButtons_H38[1]}},
      {player::options_screen, {&f().nxButtons_H23[0], &f().nxButtons_H23[1]}},
      {player::tracklist_screen, {}},
  };
  for (int i = 0; i < 7; ++i) screens[0].controls.push_back(&f().nxButtons_H52[i]);
  for (int i = 0; i < 2; ++i) screens[0].controls.push_back(&f().nxButtons_H43[i]);
  for (int i = 0; i < 8; ++i) screens[2].controls.push_back(&f().nxButtons_H21[i]);
  for (int i = 0; i < 7; ++i) screens[3].controls.push_back(&f().nxButtons_H31[i]);
  for (int i = 0; i < 2; ++i) screens[3].controls.push_back(&f().nxButtons_H20[i]);
  // The ways back of the options screen and the track list.
  screens[2].controls.push_back(&f().nxButtons_H18[1]);
  screens[3].controls.push_back(&f().nxButtons_H18[3]);
  for (const auto& s : screens) {
    show_only(s.screen);
    if (s.screen == player::queue_screen) f().Update_queue2();
    if (s.screen == player::tracklist_screen) f().track_List2(folder(1));
    // For a look at the screens: CORVANE_SHOT_DIR names a folder for them.
    if (const char* shots = std::getenv("CORVANE_SHOT_DIR"))
      f().window()->grab().save(QString::fromStdString(std::string(shots) + "/screen" + std::to_string(s.screen) + ".png"));
    for (const auto* c : s.controls) {
      if (!c->widget()->isVisible()) continue;
      EXPECT_TRUE(on_top(*c)) << "screen " << s.screen << ": " << what_is_on_top(*c);
    }
  }
}

}  // namespace

namespace {

// The colour at the right end of a row label, where its text does not reach.
QRgb row_colour(const ui::Control& row) {
  QWidget* w = row.widget();
  QWidget* panel = w->parentWidget();
  QImage shot = panel->grab().toImage();
  QPoint at = w->mapTo(panel, QPoint(w->width() - 3, w->height() / 2));
  return shot.pixel(at);
}

TEST_F(MouseReach, ASelectedRowShowsSelected) {
  albums(1);
  for (int i = 2; i <= 4; ++i)
    fx_.dir.write("music/album1/0" + std::to_string(i) + ".mp3", mp3_bytes("Song", "Artist", "Album"));
  show_only(player::tracklist_screen);
  f().track_List2(folder(1));
  // The row's right-hand part selects it (its title opens the play options).
  mouse_click(f().Label54[1]);
  ASSERT_EQ(f().st.highlighted_row, 1);
  EXPECT_NE(row_colour(f().Label63[1]), row_colour(f().Label63[2])) << "track list";

  f().Check10.set_Value(ui::vbChecked);
  for (int i = 0; i < 4; ++i) f().add_queue4(folder(1) + "01.mp3");
  show_only(player::queue_screen);
  f().Update_queue2();
  mouse_click(f().Label44[1]);
  ASSERT_EQ(f().st.selected_queue_entry, 1);
  EXPECT_NE(row_colour(f().Label44[1]), row_colour(f().Label44[2])) << "queue";
}

}  // namespace
