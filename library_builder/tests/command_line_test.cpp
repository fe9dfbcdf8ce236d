/*
 * Checks the path from a list of command-line words to a configured builder. The words are parsed
 * into a CommandLine and its fields are compared with tables of expected values. The same parsed
 * result is then passed to the windowless runner, whose exit status and error text are checked,
 * and to a builder, whose options are read back. Expected results are written out in full, so a
 * change to the parsing rules shows up as a mismatch in a named row.
 */
#include "library_builder/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "library_builder/unattended.h"
#include "testing/temp_folder.h"

namespace {

using setlister::BuildKind;
using setlister::CommandLine;
using setlister::parse_command_line;

TEST(SetlisterCommandLine, HelpTextIsExact) {
  // Eight lines joined by seven carriage returns with none after the last. The uneven column
  // spacing is part of the comparison.
  const std::string expect =
      "CONFIG COMMAND LINE HELP:\r"
      "/LAUNCH           Launch Corvane on completion, or specify a path to another app to launch.\r"
      "/HTML             Turns on HTML Generation.\r"
      "/NAMESWAP   Swaps (THE) Around to the back of the name\r"
      "/GENRE           Turns on the Genre Shortcuts creation\r"
      "/DRIVE Path    Sets the path to use to make the library.\r"
      "/NEW type      Generates a new database. Type is either Records Videos or Karaoke.\r"
      "/UPDATE type      Generates a new database. Type is either Records Videos or Karaoke.";
  EXPECT_EQ(setlister::help_text(), expect);
  std::string printed = setlister::printed_help();
  EXPECT_EQ(printed.find('\r'), std::string::npos);
  // Eight line feeds are one more than the seven separators, which leaves one to end the last
  // line.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 8);
}

TEST(SetlisterCommandLine, Forms) {
  // Rows are filled by position, so the order of these fields must match the tables below.
  // Swapping two neighbouring bools would still compile and quietly change what a row expects.
  struct Case {
    std::vector<std::string> args;
    // The mode is expected for every list with words in it, even a faulty one or the unknown
    // "/NEWS"; only the empty list leaves it false.
    bool mode, help, swap, launch;
    // No value differs from no launch: a bare /LAUNCH sets the launch flag and leaves this empty.
    std::optional<std::string> launch_program;
    bool genre, html;
    // Words are joined with one space until the next option, so "/srv/my", "music", "/update"
    // gives "/srv/my music". A leading slash alone does not end the value.
    std::optional<std::string> drive;
    // Stays None when the type is missing or refused, and also when /HELP comes before the build.
    BuildKind build;
    // Kept in the case it was typed, as "KARAOKE" shows, although the option words match in any
    // case.
    std::string type;
    bool error;
  } cases[] = {
      {{}, false, false, false, false, {}, false, false, {}, BuildKind::None, "", false},
      {{"/HTML"}, true, false, false, false, {}, false, true, {}, BuildKind::None, "", false},
      {{"/new", "videos"}, true, false, false, false, {}, false, false, {}, BuildKind::New, "videos", false},
      // Nothing after the build is applied: not its options, not a second build.
      {{"/NEW", "Records", "/DRIVE", "/srv/music"}, true, false, false, false, {}, false, false,
       {}, BuildKind::New, "Records", false},
      {{"/HTML", "/NEW", "Records", "/NAMESWAP", "/UPDATE", "Videos", "/HELP"}, true, false, false, false, {}, false,
       true, {}, BuildKind::New, "Records", false},
      {{"/UPDATE", "Records", "/DRIVE"}, true, false, false, false, {}, false, false, {}, BuildKind::Update, "Records",
       false},
      {{"/DRIVE", "/srv/my", "music", "/update", "KARAOKE"}, true, false, false, false, {}, false, false,
       "/srv/my music", BuildKind::Update, "KARAOKE", false},
      {{"/LAUNCH"}, true, false, false, true, {}, false, false, {}, BuildKind::None, "", false},
      {{"/Launch", "/opt/corvane/corvane", "/GENRE", "/nameswap"}, true, false, true, true,
       "/opt/corvane/corvane", true, false, {}, BuildKind::None, "", false},
      {{"/HELP", "/NEW", "Records"}, true, true, false, false, {}, false, false, {}, BuildKind::None, "", false},
      {{"/?"}, true, true, false, false, {}, false, false, {}, BuildKind::None, "", false},
      {{"stray", "words", "/HTML"}, true, false, false, false, {}, false, true, {}, BuildKind::None, "", false},
      {{"/NEW"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      // Any type that is a plain file name names the library's files.
      {{"/UPDATE", "Tapes"}, true, false, false, false, {}, false, false, {}, BuildKind::Update, "Tapes", false},
      {{"/NEW", "Import"}, true, false, false, false, {}, false, false, {}, BuildKind::New, "Import", false},
      {{"/NEW", "Jazz", "Club"}, true, false, false, false, {}, false, false, {}, BuildKind::New, "Jazz Club", false},
      {{"/NEW", "../Records"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/UPDATE", "lib/Records"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/NEW", "a\\b"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/NEW", "."}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/UPDATE", ".."}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/DRIVE"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", true},
      {{"/NEWS"}, true, false, false, false, {}, false, false, {}, BuildKind::None, "", false},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const auto& a : c.args) name += a + " ";
    // All rows share the checks below, so the joined words tell which row failed.
    SCOPED_TRACE(name);
    CommandLine p = parse_command_line(c.args);
    EXPECT_EQ(p.command_line_mode, c.mode);
    EXPECT_EQ(p.help, c.help);
    EXPECT_EQ(p.name_swap, c.swap);
    EXPECT_EQ(p.launch, c.launch);
    EXPECT_EQ(p.launch_program, c.launch_program);
    EXPECT_EQ(p.genre_shortcuts, c.genre);
    EXPECT_EQ(p.html, c.html);
    EXPECT_EQ(p.drive, c.drive);
    EXPECT_EQ(p.build, c.build);
    EXPECT_EQ(p.type, c.type);
    // Only the presence of a message is compared here, not its wording.
    EXPECT_EQ(!p.error.empty(), c.error);
  }
}

TEST(SetlisterCommandLine, SlotsHoldOptionsWithTheirValuesAndStopAtEleven) {
  std::vector<std::string> args{"before", "/HTML", "/DRIVE", "/a/b"};
  // The four words above fill slots 0 to 2, because /DRIVE shares one slot with its path. Ten more
  // options would need slots 3 to 12, beyond the last index, 10.
  for (int i = 0; i < 10; ++i) args.push_back("/GENRE");
  args.push_back("/NAMESWAP");  // past the eleventh slot: never looked at
  CommandLine p = parse_command_line(args);
  EXPECT_EQ(p.command_args[0], "before");
  EXPECT_EQ(p.command_args[1], "/HTML");
  EXPECT_EQ(p.command_args[2], "/DRIVE /a/b");
  // This is the eighth of the ten /GENRE words.
  EXPECT_EQ(p.command_args[10], "/GENRE");
  EXPECT_FALSE(p.name_swap);
}

TEST(SetlisterCommandLine, RunsWithoutWindowReportFaultsOnStderr) {
  testing_support::TempFolder t;
  struct Case {
    std::vector<std::string> args;
    // 2 stands for a faulty line and 0 for help that was shown; -1 comes back, with nothing
    // written, when the line asks for neither help nor a build.
    int status;
    std::string says;
  } cases[] = {
      {{"/NEW"}, 2, "CONFIG COMMAND LINE HELP:"},
      {{"/UPDATE", "../Cassettes"}, 2, "library type"},
      {{"/DRIVE", (t.path() / "absent").string(), "/NEW", "Records"}, 2, "does not exist"},
      {{"/HELP"}, 0, "/UPDATE type      Generates"},
      {{"/HTML"}, -1, ""},
      {{}, -1, ""},
  };
  for (const auto& c : cases) {
    // The empty list has no first word to index, so it needs a label of its own.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    std::ostringstream err;
    EXPECT_EQ(setlister::run_without_window(parse_command_line(c.args), err), c.status);
    // Searching for an empty string succeeds in any text, so silence has to be checked by
    // equality.
    if (c.says.empty()) EXPECT_EQ(err.str(), "");
    else EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
}

TEST(SetlisterCommandLine, OptionsReachTheBuilder) {
  setlister::Builder b;
  // A copy of the defaults, still unchanged after the options are applied to the builder.
  auto before = b.options;
  EXPECT_TRUE(before.genre_libraries);
  EXPECT_FALSE(before.artist_libraries);
  // The default differs in case from the "Records" passed below, so the later check proves that
  // the type was carried over.
  EXPECT_EQ(b.type, "records");
  setlister::apply_command_line(
      parse_command_line({"/NAMESWAP", "/LAUNCH", "/x/y", "/HTML", "/GENRE", "/DRIVE", "/m", "/NEW", "Records"}), b);
  EXPECT_TRUE(b.command_line_mode);
  EXPECT_TRUE(b.options.name_swap);
  EXPECT_TRUE(b.options.run_when_completed);
  EXPECT_EQ(b.options.launch_program, "/x/y");
  EXPECT_TRUE(b.options.html);
  EXPECT_TRUE(b.options.genre_shortcuts);
  EXPECT_EQ(b.options.root, "/m");
  EXPECT_EQ(b.type, "Records");
  EXPECT_EQ(b.command_args[0], "/NAMESWAP");

  // A fresh builder is needed because the first one already holds "/x/y". With a bare /LAUNCH the
  // default program must survive while the launch itself is switched on.
  setlister::Builder plain;
  setlister::apply_command_line(parse_command_line({"/LAUNCH"}), plain);
  EXPECT_TRUE(plain.options.run_when_completed);
  EXPECT_EQ(plain.options.launch_program, before.launch_program);
}

}  // namespace
