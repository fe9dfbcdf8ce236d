/*
 * Checks how names with backslashes and any letter case become real paths, and how folders are
 * listed. resolve works from a base folder and refuses names that would lead out of it, while
 * resolve_existing also needs the file to be there. list_folder gives files or folders by wildcard
 * patterns, and list_folder_entries must give the same two lists from one call. Each test that
 * touches the disk builds its own TempFolder, and program_folder follows the one set by
 * make_program_folder.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/temp_folder.h"

using namespace platform;
using testing_support::TempFolder;

TEST(Resolve, MatchesEachComponentWithoutCase) {
  TempFolder t;
  t.write("Skins/Blue Night/Main.INI", "x");
  t.write("Records.rec", "");
  // The leading backslash means the base folder, not the root of the disk, so a lone backslash
  // further down gives the base itself.
  auto p = resolve(t.path(), "\\skins\\blue night\\main.ini");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, t.path() / "Skins" / "Blue Night" / "Main.INI");
  EXPECT_TRUE(file_exists(*p));
  // A missing last component keeps the spelling given, under the real folders.
  p = resolve(t.path(), "\\SKINS\\new.ini");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, t.path() / "Skins" / "new.ini");
  EXPECT_FALSE(resolve_existing(t.path(), "\\SKINS\\new.ini"));
  EXPECT_EQ(*resolve(t.path(), "records.REC"), t.path() / "Records.rec");
  EXPECT_EQ(*resolve(t.path(), "\\"), t.path());
}

TEST(Resolve, RefusesNamesThatLeaveTheBase) {
  TempFolder t;
  // Refused by form alone: "a/../b" would end up inside the base, yet any ".." component is enough
  // to refuse a name.
  for (const char* bad : {"..\\x", "\\skins\\..\\..\\etc\\passwd", "/etc/passwd", "C:\\x.ini", "c:x",
                          "\\\\server\\share", "a/../b"})
    EXPECT_FALSE(resolve(t.path(), bad)) << bad;
  EXPECT_TRUE(resolve(t.path(), ".\\a"));
  // Dots inside a name are not a step up, so only a whole component ".." counts.
  EXPECT_TRUE(resolve(t.path(), "a..b"));
}

TEST(Folders, ListingWithPatternsSortedWithoutCase) {
  TempFolder t;
  for (const char* n : {"b.MP3", "A.mp3", "c.wma", "d.txt", ".hidden.mp3", "e.Mp3"}) t.write(n, "");
  t.write("Sub/x.mp3", "");
  t.write("another/y.mp3", "");
  EXPECT_EQ(list_folder(t.path(), "*.mp3;*.WMA"),
            (std::vector<std::string>{"A.mp3", "b.MP3", "c.wma", "e.Mp3"}));
  // The last argument lets in names that start with a dot: .hidden.mp3, A.mp3, b.MP3 and e.Mp3
  // make 4. Sub/x.mp3 stays out, as subfolders are not searched.
  EXPECT_EQ(list_folder(t.path(), "*.mp3", ListKind::Files, true).size(), 4u);
  // Plain byte order would put "Sub" first, since capital S sorts before small a.
  EXPECT_EQ(list_folder(t.path(), "*", ListKind::Folders), (std::vector<std::string>{"another", "Sub"}));
  EXPECT_TRUE(list_folder(t.path() / "missing", "*").empty());
  EXPECT_TRUE(wildcard_match("Queue ?.QUE", "queue 1.que"));
  // As on Windows, "*.*" also takes a name without a dot.
  EXPECT_TRUE(wildcard_match("*.*", "README"));
  EXPECT_FALSE(wildcard_match("*.mp3", "a.mp3x"));
}

TEST(Folders, OneReadGivesTheFilesAndTheFolders) {
  TempFolder t;
  for (const char* n : {"b.MP3", "A.mp3", "c.wma", "d.txt", ".hidden.mp3"}) t.write(n, "");
  for (const char* n : {"Sub/x.mp3", "another/y.mp3", ".cache/z.mp3", "song.mp3/inside.txt"}) t.write(n, "");
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    const auto both = list_folder_entries(t.path(), "*.mp3;*.WMA", hidden);
    EXPECT_EQ(both.files, list_folder(t.path(), "*.mp3;*.WMA", ListKind::Files, hidden));
    EXPECT_EQ(both.folders, list_folder(t.path(), "*", ListKind::Folders, hidden));
  }
  // The patterns choose among files only. The folder song.mp3 is listed as a folder like the
  // others, and Sub follows it because "so" sorts before "su" once case is ignored.
  EXPECT_EQ(list_folder_entries(t.path(), "*.mp3").folders,
            (std::vector<std::string>{"another", "song.mp3", "Sub"}));
  EXPECT_TRUE(list_folder_entries(t.path() / "missing", "*").files.empty());
}

// Links are followed as the entries they lead to; a link that leads
// nowhere, a pipe and the folder's own "." and ".." are listed as neither.
TEST(Folders, LinksAreListedAsWhatTheyLeadTo) {
  TempFolder t;
  t.write("real/a.mp3", "");
  t.write("b.mp3", "");
  std::filesystem::create_directory_symlink(t.path() / "real", t.path() / "linked");
  std::filesystem::create_symlink(t.path() / "b.mp3", t.path() / "c.mp3");
  std::filesystem::create_symlink(t.path() / "gone.mp3", t.path() / "dangling.mp3");
  std::filesystem::create_symlink(t.path() / "gone", t.path() / "dangling");
  ASSERT_EQ(::mkfifo((t.path() / "pipe.mp3").c_str(), 0600), 0);
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    const auto both = list_folder_entries(t.path(), "*.mp3", hidden);
    // dangling.mp3 and pipe.mp3 fit the pattern too, so it is their kind, not their name, that
    // keeps them out.
    EXPECT_EQ(both.files, (std::vector<std::string>{"b.mp3", "c.mp3"}));
    EXPECT_EQ(both.folders, (std::vector<std::string>{"linked", "real"}));
  }
}

TEST(Folders, PathParts) {
  EXPECT_EQ(folder_part("/music/a/b.mp3"), "/music/a");
  EXPECT_EQ(name_part("/music/a/b.mp3"), "b.mp3");
  // The only dot belongs to the folder a.b, and an extension is looked for in the last component
  // alone.
  EXPECT_EQ(extension_of("/music/a.b/c"), "");
  EXPECT_EQ(extension_of("x.Tag"), "Tag");
  EXPECT_EQ(folder_part("nofolder"), "");
}

TEST(ProgramFolder, OverrideWins) {
  TempFolder t;
  t.make_program_folder();
  EXPECT_EQ(program_folder(), t.path());
  t.write("Corvane.ini", "1");
  EXPECT_TRUE(program_file_exists("\\corvane.ini"));
  EXPECT_FALSE(program_file_exists("\\videos.rec"));
}
