// A side-file save killed at random points: the ".tag" file is then its
// old or its new content, whole, and once the next start shows its folder
// no temporary file is left beside it.
#include <gtest/gtest.h>

#include "testing/kill_rounds.h"
#include "testing/run_program.h"
#include "testing/save_watch.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Kills a program that keeps saving one side file, each time a delay after a save is seen to
// begin, and checks that the file holds one of two known contents. Both contents are captured
// first from undisturbed saves, whose timing also sizes the delays. The closing start must follow
// the kill rounds, because it clears what they left.
TEST(SideFileSaveKilled, TheTagIsOldOrNewWholeAndTheNextStartTidies) {
  testing_support::TempFolder home;
  home.make_program_folder();
  const fs::path media = home.write("media/clip.avi", "RIFF");
  const fs::path folder = media.parent_path();
  using testing_support::run_program_timed;
  ASSERT_GE(run_program_timed(SAVE_LOOP_EXE, home.path(), {"once", media.string(), "Artist B"}), 0);
  const std::string b = testing_support::file_states(folder)["clip.avi.tag"].bytes;
  const int start_ms = run_program_timed(SAVE_LOOP_EXE, home.path(), {"start", folder.string()});
  const int once_ms = run_program_timed(SAVE_LOOP_EXE, home.path(), {"once", media.string(), "Artist A"});
  ASSERT_GE(start_ms, 0);
  ASSERT_GE(once_ms, 0);
  const std::string a = testing_support::file_states(folder)["clip.avi.tag"].bytes;
  ASSERT_FALSE(a.empty());
  ASSERT_NE(a, b);

  // Start-up time is taken off, leaving roughly the save: 240 - 220 = 20 ms gives delays up to 60.
  // Noise can make the difference negative, hence the floor of 5.
  const int save_ms = std::max(5, once_ms - start_ms);
  auto r = testing_support::kill_rounds(
      folder, {{"clip.avi", {"RIFF"}}, {"clip.avi.tag", {a, b}}},
      [&](int delay) {
        testing_support::SaveWatch watch(folder);
        // The set-up left A in the file, so the loop begins with B and its first save already
        // changes it.
        testing_support::run_program_killed_when(SAVE_LOOP_EXE, home.path(),
                                                 {"loop", media.string(), "Artist B", "Artist A"},
                                                 [&] { return watch.begun(); }, delay);
      },
      30, 0, 3 * save_ms, 51);
  for (const auto& f : r.faults) ADD_FAILURE() << f;
  EXPECT_GE(r.rounds, 30) << "kills that landed in a save, of " << r.attempts;
  EXPECT_GT(r.temps_left, 0) << "no kill left a temporary file: the tidying below is not shown";

  EXPECT_EQ(testing_support::run_program(SAVE_LOOP_EXE, home.path(), {"start", folder.string()}), 0);
  EXPECT_TRUE(testing_support::temp_files(folder).empty());
}

}  // namespace
