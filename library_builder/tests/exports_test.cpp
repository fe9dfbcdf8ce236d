// The CSV and compare-list dumps and the comparison over generated
// indexes; the CSV files are read back by Python's csv module.
#include <gtest/gtest.h>

#include <cstdlib>

#include "recording_view.h"
#include "library_builder/list_exports.h"
#include "platform/files/binary_file.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

using Recording = setlister_test::RecordingView;

// The rows Python's csv module reads from a file (Windows-1252).
Rows python_csv(const fs::path& file) {
  fs::path out = file;
  out += ".parsed";
  std::string cmd =
      "python3 -c \"import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
      "open(sys.argv[2],'w',encoding='cp1252',newline='').write(''.join('\\x1f'.join(r)+'\\x1e' for r in rows))\" '" +
      file.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::string text = platform::read_whole_file(out).value_or("");
  Rows rows;
  size_t start = 0;
  for (size_t end; (end = text.find('\x1e', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> fields;
    std::string row = text.substr(start, end - start);
    size_t f = 0;
    for (size_t g; (g = row.find('\x1f', f)) != std::string::npos; f = g + 1) fields.push_back(row.substr(f, g - f));
    fields.push_back(row.substr(f));
    rows.push_back(fields);
  }
  return rows;
}

class SetlisterExports : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    records::write_albums(program_.path() / "Records.cvr", albums_);
  }
  fs::path at(const std::string& name) { return program_.path() / name; }
  std::string read(const std::string& name) { return platform::read_whole_file(at(name)).value_or("<missing>"); }

  std::vector<records::AlbumRecord> albums_{
      {"/m/Abba/Gold/", "Abba", "Gold", "2026-01-01"},
      {"/m/Crosby, Stills/Deja Vu/", "Crosby, Stills & Nash", "Deja \"Vu\"", "2026-01-02"},
      {"/m/Zappa/Hot Rats/", "Zappa", "Hot Rats", "2026-01-03"},
  };
  testing_support::TempFolder program_;
  Recording view_;
  setlister::Builder b_{&view_};
  setlister::ListExports x_{b_};
};

TEST_F(SetlisterExports, CsvDumpReadsBackFieldForField) {
  ASSERT_TRUE(x_.dump_csv("My_File", "Audio"));
  Rows want{{"Abba", "Gold", "/m/Abba/Gold/"},
            {"Crosby, Stills & Nash", "Deja \"Vu\"", "/m/Crosby, Stills/Deja Vu/"},
            {"Zappa", "Hot Rats", "/m/Zappa/Hot Rats/"}};
  EXPECT_EQ(python_csv(at("My_FileAudio.csv")), want);
  EXPECT_EQ(read("My_FileAudio.csv").substr(0, 31), "\"Abba\",\"Gold\",\"/m/Abba/Gold/\"\r\n");
  // The message names the file it wrote.
  EXPECT_EQ(view_.messages, std::vector<std::string>{"File DUMP Complete\n" + at("My_FileAudio.csv").string()});
  EXPECT_EQ(view_.disabled, 1);
  EXPECT_EQ(view_.enabled, 1);

  // A second dump replaces the first; an empty base name leaves the library's text alone.
  records::write_albums(at("Records.cvr"), {albums_[0]});
  ASSERT_TRUE(x_.dump_csv("My_File", "Audio"));
  EXPECT_EQ(python_csv(at("My_FileAudio.csv")).size(), 1u);
  ASSERT_TRUE(x_.dump_csv("", "Audio"));
  EXPECT_TRUE(fs::exists(at("Audio.csv")));
}

TEST_F(SetlisterExports, CmpDumpHoldsThreeLinesAnAlbum) {
  ASSERT_TRUE(x_.dump_cmp("My_File", "Audio"));
  EXPECT_EQ(read("My_FileAudio.cmp"),
            "Abba\r\nGold\r\n/m/Abba/Gold/\r\nCrosby, Stills & Nash\r\nDeja \"Vu\"\r\n/m/Crosby, Stills/Deja Vu/\r\n"
            "Zappa\r\nHot Rats\r\n/m/Zappa/Hot Rats/\r\n");
}

TEST_F(SetlisterExports, NothingRunsWithoutALibraryAndNamesStayInTheProgramFolder) {
  fs::remove(at("Records.cvr"));
  EXPECT_FALSE(x_.dump_csv("My_File", "Audio"));
  EXPECT_EQ(x_.compare("My_File", "Audio", "x.cmp"), -1);
  EXPECT_FALSE(fs::exists(at("My_FileAudio.csv")));
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_EQ(view_.enabled, 2);

  // The video library's track database is enough; its missing index dumps empty.
  records::write_tracks(at("videos.rec"), {});
  b_.library = setlister::Library::Videos;
  ASSERT_TRUE(x_.dump_csv("My_File", "Video"));
  EXPECT_EQ(read("My_FileVideo.csv"), "");

  for (const char* bad : {"../out", "sub/name"}) {
    SCOPED_TRACE(bad);
    view_.messages.clear();
    EXPECT_FALSE(x_.dump_csv(bad, "Video"));
    EXPECT_EQ(view_.messages.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(program_.path().parent_path() / "outVideo.csv"));
}

TEST_F(SetlisterExports, ComparisonReportsWhatTheListLacksInAnyOrder) {
  // Out of artist order, in other case and blanks, with commas dropped:
  // found all the same. Abba is missing from the list.
  platform::write_file_atomic(at("theirs.cmp"),
                              "ZAPPA\rhot rats\r\n/x/\r\n  crosby stills & nash \r\nDEJA \"VU\"\r\n/y/\r\n"
                              "Abba\r\nGold");  // an incomplete last entry is not read
  EXPECT_EQ(x_.compare("My_File", "Audio", "theirs.cmp"), 1);
  EXPECT_EQ(python_csv(at("My_FileAudio - DIFFERENT.csv")), (Rows{{"Abba", "Gold", "/m/Abba/Gold/"}}));
  EXPECT_EQ(view_.messages.back(), "Completed....");

  // Each run adds to the difference file; fields with quotes stay one field.
  platform::write_file_atomic(at("theirs.cmp"), "Abba\nGold\n/z/\n");
  EXPECT_EQ(x_.compare("My_File", "Audio", "theirs.cmp"), 2);
  const Rows both{{"Abba", "Gold", "/m/Abba/Gold/"},
                  {"Crosby Stills & Nash", "Deja \"Vu\"", "/m/Crosby Stills/Deja Vu/"},
                  {"Zappa", "Hot Rats", "/m/Zappa/Hot Rats/"}};
  EXPECT_EQ(python_csv(at("My_FileAudio - DIFFERENT.csv")), both);

  // A list written from the library reports nothing and adds nothing.
  ASSERT_TRUE(x_.dump_cmp("Mine", "Audio"));
  EXPECT_EQ(x_.compare("My_File", "Audio", "MineAudio.cmp"), 0);
  EXPECT_EQ(python_csv(at("My_FileAudio - DIFFERENT.csv")), both);

  // No list chosen, or one that is not there: a message, nothing compared.
  view_.messages.clear();
  EXPECT_EQ(x_.compare("My_File", "Audio", ""), -1);
  EXPECT_EQ(x_.compare("My_File", "Audio", "gone.cmp"), -1);
  EXPECT_EQ(view_.messages.size(), 2u);
}

}  // namespace
