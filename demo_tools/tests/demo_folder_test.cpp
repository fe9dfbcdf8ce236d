// A fresh demo folder as scripts/make-demo leaves it, opened by the player
// as a newcomer would: its start-up logs no damage, every genre index holds
// that genre's albums whatever their format, "New Songs" lists albums, and
// an M4A or WMA album's track list shows its year.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/browsing/tests/end_to_end_support.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"

namespace {

namespace fs = std::filesystem;
using namespace player_testing;

struct DemoAlbum {
  std::string artist, album, genre, year, format;
};

// The album list make-demo builds its music from.
std::vector<DemoAlbum> demo_albums() {
  std::vector<DemoAlbum> out;
  std::ifstream in(DEMO_ALBUMS);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t k; (k = line.find('|', start)) != std::string::npos; start = k + 1) f.push_back(line.substr(start, k - start));
    f.push_back(line.substr(start));
    if (f.size() == 6) out.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return out;
}

std::set<std::string> albums_in(const fs::path& home, const std::string& index) {
  std::set<std::string> out;
  auto p = platform::resolve_existing(home, index);
  if (!p) return out;
  for (const auto& a : records::read_albums(*p)) out.insert(platform::trim(a.album));
  return out;
}

// Lines a start-up writes only when a file it reads is damaged or does not
// fit: a demo folder must start without any of them.
bool is_damage(const std::string& line) {
  static const char* kDamage[] = {"not used", "corrupt", "not the correct version", "does not fit",
                                  "holds more than", "could not", "cannot", "missing", "damaged", "error"};
  std::string lower;
  for (char c : line) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* d : kDamage)
    if (lower.find(d) != std::string::npos) return true;
  return false;
}

TEST(DemoFolder, StartsCleanWithEveryGenreAndNewSongsFilled) {
  for (const char* tool : {"sox", "lame", "ffmpeg", "convert"})
    if (!browsing_testing::have(tool)) GTEST_SKIP() << "needs " << tool;
  PlayerFixture fx;
  const fs::path home = fx.dir.path();
  ASSERT_TRUE(browsing_testing::make_demo(home, MAKE_DEMO, BUILD_DIR, SETLISTER_EXE));

  const std::vector<DemoAlbum> albums = demo_albums();
  ASSERT_GE(albums.size(), 20u);
  {
    SCOPED_TRACE("genre indexes");
    std::map<std::string, std::set<std::string>> by_genre;
    int other_formats = 0;
    for (const auto& a : albums) {
      if (a.format == "mp3") continue;
      ++other_formats;
      by_genre[a.genre].insert(a.album);
    }
    ASSERT_GT(other_formats, 0) << "the demo has M4A and WMA albums";
    for (const auto& [genre, wanted] : by_genre) {
      const std::set<std::string> listed = albums_in(home, "\\genres\\" + genre + ".cvr");
      for (const auto& album : wanted) EXPECT_TRUE(listed.count(album)) << album << " is not in " << genre;
    }
    const std::set<std::string> none = albums_in(home, "\\genres\\No-Genre.cvr");
    for (const auto& a : albums) EXPECT_FALSE(none.count(a.album)) << a.album << " is in No-Genre";
  }

  player::Form1& f = fx.start();
  {
    SCOPED_TRACE("start-up log");
    std::vector<std::string> log = fx.log_texts();
    EXPECT_FALSE(log.empty());
    for (const auto& line : log) EXPECT_FALSE(is_damage(line)) << line;
    EXPECT_TRUE(fx.message_boxes().empty());
  }
  {
    SCOPED_TRACE("skin list");
    // A newcomer sees every shipped skin without "Update Skin List".
    std::set<std::string> folders, listed;
    for (const auto& e : fs::directory_iterator(home / "skins"))
      if (e.is_directory()) folders.insert(e.path().filename().string());
    for (int i = 0; i < f.Combo1[0].ListCount(); ++i) listed.insert(f.Combo1[0].List(i));
    EXPECT_EQ(folders.size(), 4u);
    EXPECT_EQ(listed, folders);
    EXPECT_EQ(f.Combo1[0].ListCount(), int(folders.size()));
  }
  {
    SCOPED_TRACE("New Songs tab");
    f.nxButtons_H27_Click(4);
    ASSERT_TRUE(f.st.new_tab);
    EXPECT_EQ(albums_in(home, "\\new.cvr").size(), albums_in(home, "\\Records.cvr").size())
        << "every demo album was added today";
    EXPECT_FALSE(platform::trim(f.Label1[0].Caption()).empty());
    EXPECT_TRUE(f.Image1[0].Visible());
    // The first cover's album is one of the new ones.
    EXPECT_TRUE(albums_in(home, "\\new.cvr").count(platform::trim(f.Label1[0].Caption()))) << f.Label1[0].Caption();
  }
  {
    SCOPED_TRACE("release years");
    f.nxButtons_H27_Click(0);
    auto index = platform::resolve_existing(home, "\\Records.cvr");
    ASSERT_TRUE(index);
    const std::vector<records::AlbumRecord> listed = records::read_albums(*index);
    for (const auto& a : albums) {
      if (a.format == "mp3") continue;
      SCOPED_TRACE(a.album);
      std::string folder;
      for (const auto& r : listed)
        if (platform::trim(r.album) == a.album) folder = platform::trim(r.folder_path);
      ASSERT_FALSE(folder.empty());
      f.track_List2(folder);
      EXPECT_EQ(f.Label4[2].Caption(), "Released : " + a.year);
    }
  }
  f.st.exit_flag = true;
}

// The settings and coin files as make-demo writes them, under a umask that
// would leave them open to everyone (none is), beside a file of an older demo folder
// that was left open. The music, skins and pictures are there already, so
// only the small files are made.
TEST(DemoFolder, FilesOfPinsMoneyAndCommandsAreTheOwnersAlone) {
  PlayerFixture fx;
  const fs::path home = fx.dir.path();
  fx.dir.write("Records.rec", "");
  for (const char* skin : {"default", "holiday", "default_800x600", "default_1280x1024"})
    fx.dir.write(std::string("skins/") + skin + "/main.ini", "");
  for (const char* gif : {"3thumbsdown", "2thumbsdown", "1thumbdown", "notrated", "1thumbup", "2thumbsup", "3thumbsup"})
    fx.dir.write(std::string("images/") + gif + ".gif", "");
  fx.dir.write("credits_left.dat", " 3 \r\n");
  ::chmod((home / "credits_left.dat").c_str(), 0644);
  const mode_t old_mask = ::umask(0);
  const bool made = browsing_testing::make_demo(home, MAKE_DEMO, BUILD_DIR, SETLISTER_EXE);
  ::umask(old_mask);
  ASSERT_TRUE(made);
  auto mode_of = [&home](const char* name) {
    struct stat st {};
    EXPECT_EQ(::stat((home / name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  };
  for (const char* name : {"corvane.ini", "permissions.ini", "keycredit.dat", "credits_left.dat", "credits.dat", "cost.dat"})
    EXPECT_EQ(mode_of(name), 0600u) << name;
  // The player refuses a corvane.def that another user could have changed.
  for (const char* name : {"corvane.def", "keyboard.dat", "songfacts.dat"}) EXPECT_EQ(mode_of(name), 0644u) << name;
  EXPECT_EQ(fx.dir.read("credits_left.dat"), " 3 \r\n") << "an existing file is kept";
}

}  // namespace
