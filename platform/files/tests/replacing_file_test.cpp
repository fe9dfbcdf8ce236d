// Files replaced whole: a link stays a link, the mode is kept, and an
// abandoned or refused file leaves the target as it was.
#include "platform/files/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/binary_file.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

TEST(ReplacingFile, ReplacesThroughALinkAndKeepsTheMode) {
  testing_support::TempFolder dir;
  auto real = dir.write("real.mp3", "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, dir.path() / "link.mp3");
  platform::ReplacingFile f;
  ASSERT_TRUE(f.open(dir.path() / "link.mp3"));
  ASSERT_TRUE(f.write("new "));
  platform::BinaryFile src(real);
  ASSERT_TRUE(f.copy_from(src, 0, 3, 2));
  EXPECT_FALSE(f.copy_from(src, 1, 3));  // fewer bytes than asked
  src.close();
  EXPECT_FALSE(f.commit());             // a failed copy fails the whole file
  EXPECT_EQ(dir.read("real.mp3"), "old");

  ASSERT_TRUE(f.open(dir.path() / "link.mp3"));
  ASSERT_TRUE(f.write("new"));
  ASSERT_TRUE(f.commit(true));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.mp3"));
  EXPECT_EQ(dir.read("real.mp3"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(ReplacingFile, AbandonedOrVanishedTargetsAreNotTouched) {
  testing_support::TempFolder dir;
  auto p = dir.write("a.mp3", "old");
  {
    platform::ReplacingFile f;
    ASSERT_TRUE(f.open(p));
    ASSERT_TRUE(f.write("new"));
  }  // dropped without commit
  EXPECT_EQ(dir.read("a.mp3"), "old");
  platform::ReplacingFile f;
  ASSERT_TRUE(f.open(p));
  ASSERT_TRUE(f.write("new"));
  fs::remove(p);
  EXPECT_FALSE(f.commit(true));
  EXPECT_NE(f.error(), 0);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // Without must_exist a new file is made where none was.
  ASSERT_TRUE(f.open(dir.path() / "b.mp3"));
  ASSERT_TRUE(f.write("b"));
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(dir.read("b.mp3"), "b");
  // A folder is no file to replace.
  fs::create_directory(dir.path() / "d");
  EXPECT_FALSE(f.open(dir.path() / "d"));
}
