// "Save Skin" killed at random points: every skin file is then its old or
// its new content, whole, and the editor's next start leaves no temporary
// file beside them.
#include <gtest/gtest.h>

#include "testing/kill_rounds.h"
#include "testing/run_program.h"
#include "testing/save_watch.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int timed_run(const fs::path& home, const std::vector<std::string>& args) {
  const int ms = testing_support::run_program_timed(SAVE_LOOP_EXE, home, args);
  EXPECT_GE(ms, 0) << args[0] << " did not end well";
  return ms;
}

TEST(SaveSkinKilled, EveryFileIsOldOrNewWholeAndTheNextStartTidies) {
  // The two versions of every file, as the editor saves them.
  testing_support::TempFolder home, other;
  home.make_program_folder();
  other.make_program_folder();
  timed_run(other.path(), {"once", "Kill", "Version B"});
  const int start_ms = timed_run(home.path(), {"start"});
  const int once_ms = timed_run(home.path(), {"once", "Kill", "Version A"});
  const fs::path skin = home.path() / "Skins" / "Kill";
  auto a = testing_support::file_states(skin);
  auto b = testing_support::file_states(other.path() / "Skins" / "Kill");
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  ASSERT_NE(a["menu.ini"].bytes, b["menu.ini"].bytes) << "the caption changes at least one file";
  std::map<std::string, std::vector<std::string>> versions;
  for (auto& [name, s] : a) versions[name] = {s.bytes, b[name].bytes};

  // Kills from the first save's start to a few saves in.
  const int save_ms = std::max(20, once_ms - start_ms);
  auto r = testing_support::kill_rounds(
      skin, versions,
      [&](int delay) {
        testing_support::SaveWatch watch(skin);
        testing_support::run_program_killed_when(SAVE_LOOP_EXE, home.path(), {"loop", "Kill", "Version B", "Version A"},
                                                 [&] { return watch.begun(); }, delay);
      },
      30, 0, 3 * save_ms, 51);
  for (const auto& f : r.faults) ADD_FAILURE() << f;
  EXPECT_GE(r.rounds, 30) << "kills that landed in a save, of " << r.attempts;
  EXPECT_GT(r.temps_left, 0) << "no kill left a temporary file: the tidying below is not shown";

  EXPECT_EQ(testing_support::run_program(SAVE_LOOP_EXE, home.path(), {"start"}), 0);
  EXPECT_TRUE(testing_support::temp_files(skin).empty());
}

}  // namespace
