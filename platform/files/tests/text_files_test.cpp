/*
 * Checks the text and byte layer that other files are written with: Windows-1252 conversion,
 * LineWriter and LineReader for files of one value per line, BinaryFile, and whole-file writes.
 * write_file_atomic leaves either the complete new file or the old one, and most of its tests also
 * look for leftover temporaries. SyncBatch puts off the syncs of the writes made while it lives,
 * and UnsavedFiles records writes that fail while it lives and runs them again. Several tests
 * change the umask, which belongs to the whole process, and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/files/ansi.h"
#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "testing/full_disk.h"
#include "testing/kill_rounds.h"
#include "testing/temp_folder.h"

using namespace platform;
using testing_support::TempFolder;

TEST(Ansi, Windows1252BothWays) {
  EXPECT_EQ(ansi_to_utf8("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(ansi_to_utf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(utf8_to_ansi("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
  EXPECT_EQ(utf8_to_ansi("\xE4\xB8\xAD"), "?");      // not in the code page
  EXPECT_EQ(utf8_to_ansi("\xFF"), "?");              // broken UTF-8
  // Every byte must survive the trip, even the few that Windows-1252 gives no character, such as
  // 0x81. Otherwise reading a file and writing it again would alter it.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_ansi(ansi_to_utf8(one)), one) << b;
  }
  // Bytes that are valid UTF-8 are kept, and others are taken as Windows-1252, so both spellings
  // show the same text.
  EXPECT_EQ(display_text("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(display_text("caf\xE9"), "caf\xC3\xA9");
}

TEST(LineFiles, WriterForms) {
  LineWriter w;
  w.text("Blue").number(7LL).number(-3LL).flag(true).flag(false).text("").text("a, b").text(" lead").text("\"q");
  // A number that is not negative gets a space where the minus would stand, and each number has a
  // space after it. Text is quoted when it holds a comma, starts with a space or starts with a
  // quote. The quote inside is not doubled, so "q with its leading quote comes out as two quotes,
  // q and one more.
  EXPECT_EQ(w.contents(),
            "Blue\r\n 7 \r\n-3 \r\nTrue\r\nFalse\r\n\r\n\"a, b\"\r\n\" lead\"\r\n\"\"q\"\r\n");
}

TEST(LineFiles, RoundTripOfItemsAndLines) {
  LineWriter w;
  const char* texts[] = {"plain", "Simon & Garfunkel", "a, b", " leading", "", "C:\\music\\x.mp3"};
  for (auto* t : texts) w.text(t);
  w.number(42LL).flag(true);
  // The quoting must be undone exactly: without it "a, b" would be read as two items and "
  // leading" would lose its space.
  LineReader r(w.contents());
  for (auto* t : texts) {
    std::string s;
    ASSERT_TRUE(r.read_item(s));
    EXPECT_EQ(s, t);
  }
  double n;
  ASSERT_TRUE(r.read_number(n));
  EXPECT_EQ(n, 42);
  bool f = false;
  ASSERT_TRUE(r.read_flag(f));
  EXPECT_TRUE(f);
  EXPECT_TRUE(r.eof());
  std::string s;
  EXPECT_FALSE(r.read_line(s));
}

TEST(LineFiles, AnyLineEnd) {
  // CR LF together is one line end, while CR or LF alone is one too. A line end after the last
  // line does not start another, so each form gives three lines.
  for (const char* content : {"a\r\nb\r\nc", "a\nb\nc\n", "a\rb\rc\r", "a\r\nb\nc\r"}) {
    LineReader r(content);
    std::string s;
    std::vector<std::string> got;
    while (r.read_line(s)) got.push_back(s);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"})) << content;
  }
  LineReader r("x\r\n\r\ny");
  std::string s;
  ASSERT_TRUE(r.read_line(s));
  ASSERT_TRUE(r.read_line(s));
  EXPECT_EQ(s, "");
  ASSERT_TRUE(r.read_line(s));
  EXPECT_EQ(s, "y");
}

TEST(LineFiles, ItemsOnOneLineAndUnclosedQuotes) {
  // The comma inside the quotes does not split the item, and the space before the next comma is
  // skipped. Spaces around unquoted text are dropped. A quote left open ends with its line, so
  // "last" is still an item of its own.
  LineReader r("1, \"two, too\" , three  \r\n\"open\r\nlast");
  std::string s;
  ASSERT_TRUE(r.read_item(s)); EXPECT_EQ(s, "1");
  ASSERT_TRUE(r.read_item(s)); EXPECT_EQ(s, "two, too");
  ASSERT_TRUE(r.read_item(s)); EXPECT_EQ(s, "three");
  ASSERT_TRUE(r.read_item(s)); EXPECT_EQ(s, "open");
  ASSERT_TRUE(r.read_item(s)); EXPECT_EQ(s, "last");
  EXPECT_FALSE(r.read_item(s));
}

TEST(LineFiles, FlagsAndWholeLineNumbers) {
  struct Case { const char* text; bool want; } flags[] = {
      {"True", true}, {" false ", false}, {"#TRUE#", true}, {"-1", true}, {"0", false}, {"", false}};
  for (auto& c : flags) {
    // Starts as the opposite of what is wanted, so a parse_flag that returned true without setting
    // it would be noticed. Empty text counts as a valid false.
    bool b = !c.want;
    EXPECT_TRUE(parse_flag(c.text, b));
    EXPECT_EQ(b, c.want) << c.text;
  }
  LineReader r(" 12 \r\nTrue\r\n");
  double n;
  bool b;
  ASSERT_TRUE(r.read_line_number(n));
  EXPECT_EQ(n, 12);
  ASSERT_TRUE(r.read_line_flag(b));
  EXPECT_TRUE(b);
  EXPECT_EQ(r.line_number(), 2);
}

TEST(LineFiles, MissingFileIsNotCreated) {
  TempFolder t;
  EXPECT_FALSE(LineReader::open(t.path() / "none.ini"));
  EXPECT_FALSE(std::filesystem::exists(t.path() / "none.ini"));
}

// A reader of a fixed layout takes no more of a file than the layout uses.
TEST(LineFiles, StartOfAFileReadsAtMostItsLinesEachCut) {
  TempFolder t;
  // lines limits how many lines are taken and bytes limits each line without its line end. What is
  // kept comes back with CR LF ends. With 2 lines allowed, "a, b, c" loses c and reports a cut,
  // while a file of exactly 2 lines does not. "abcdefgh" at 3 bytes becomes "abc", and the next
  // line is still read from its own start.
  struct Case { std::string content; size_t lines, bytes; std::string start; bool cut; } cases[] = {
      {"a\r\nb\nc\rd", 10, 8, "a\r\nb\r\nc\r\nd\r\n", false},
      {"a\r\nb\r\nc\r\n", 2, 8, "a\r\nb\r\n", true},
      {"a\r\nb\r\n", 2, 8, "a\r\nb\r\n", false},
      {"abcdefgh\r\nxy\r\n", 5, 3, "abc\r\nxy\r\n", true},
      {"\r\n\r\n", 5, 3, "\r\n\r\n", false},
      {"", 5, 3, "", false},
  };
  for (const auto& c : cases) {
    t.write("f.ini", c.content);
    bool cut = !c.cut;
    auto got = read_line_file_start(t.path() / "f.ini", c.lines, c.bytes, &cut);
    ASSERT_TRUE(got) << c.content;
    EXPECT_EQ(*got, c.start) << c.content;
    EXPECT_EQ(cut, c.cut) << c.content;
  }
  // One line of 3 MB across many blocks: cut to its first bytes.
  t.write("big.ini", std::string(3 << 20, '7') + "\r\n 5 \r\n");
  bool cut = false;
  auto got = read_line_file_start(t.path() / "big.ini", 2, 4096, &cut);
  ASSERT_TRUE(got);
  // The first line holds 3145728 sevens. Only 4096 are kept, yet the rest is read past so that " 5
  // " is found as the second line.
  EXPECT_EQ(*got, std::string(4096, '7') + "\r\n 5 \r\n");
  EXPECT_TRUE(cut);
  EXPECT_FALSE(read_line_file_start(t.path() / "none.ini", 2, 8));
}

TEST(AtomicWrite, ReplacesWholeOrNotAtAll) {
  TempFolder t;
  auto p = t.write("queue.dat", "old contents");
  EXPECT_TRUE(write_file_atomic(p, std::string_view("new")));
  EXPECT_EQ(t.read("queue.dat"), "new");
  // A writer that fails midway leaves the old file whole and no temporary.
  bool ok = write_file_atomic(p, [](std::string& out) {
    // What was put in the buffer before the throw must not reach the file, and the exception must
    // not reach the caller, who just gets false.
    out = "half";
    throw std::runtime_error("disk gone");
    return true;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(t.read("queue.dat"), "new");
  ok = write_file_atomic(p, [](std::string& out) { out = "partial"; return false; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(t.read("queue.dat"), "new");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(t.path())) { (void)e; ++entries; }
  // queue.dat is the only entry, so neither failed write left its temporary behind.
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(write_file_atomic(t.path() / "no" / "such" / "dir.dat", std::string_view("x")));
}

TEST(AtomicWrite, InPiecesTheFileIsThePiecesInTurnOrNothing) {
  TempFolder t;
  auto p = t.write("tracks.rec", "old contents");
  int n = 0;
  // Each piece starts from an empty buffer; an empty piece adds nothing.
  EXPECT_TRUE(write_file_atomic_in_pieces(p, [&](std::string& piece) {
    EXPECT_TRUE(piece.empty());
    // Returning false here ends the file and is a success, unlike in write_file_atomic, where
    // false from the writer gives the write up. The only way shown to abandon a file in pieces is
    // to throw.
    if (n == 3) return false;
    piece = n == 1 ? "" : std::string(70000, static_cast<char>('a' + n));
    ++n;
    return true;
  }));
  EXPECT_EQ(t.read("tracks.rec"), std::string(70000, 'a') + std::string(70000, 'c'));
  // Ending before the first piece gives an empty file in place of the old one.
  EXPECT_TRUE(write_file_atomic_in_pieces(p, [](std::string&) { return false; }));
  EXPECT_EQ(t.read("tracks.rec"), "");
  t.write("tracks.rec", "kept");
  n = 0;
  EXPECT_FALSE(write_file_atomic_in_pieces(p, [&](std::string& piece) {
    // Calls 0 and 1 have already handed over "written" when call 2 throws, and none of it may show
    // in tracks.rec.
    if (n++ == 2) throw std::runtime_error("out of memory");
    piece = "written";
    return true;
  }));
  EXPECT_EQ(t.read("tracks.rec"), "kept");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(t.path())) { (void)e; ++entries; }
  EXPECT_EQ(entries, 1);
}

// Inside a batch the writes are as whole and as visible as outside it;
// only their sync waits for the batch's end, nested batches for the outer.
TEST(AtomicWrite, BatchedWritesAreWholeAndInPlaceAtOnce) {
  TempFolder t;
  auto p = t.write("a.tag", "old");
  {
    SyncBatch outer;
    {
      SyncBatch inner;
      ASSERT_TRUE(write_file_atomic(p, std::string_view("new")));
      EXPECT_EQ(t.read("a.tag"), "new");
      // The inner batch ends while outer is still open, so its sync is left to outer.finish().
      EXPECT_TRUE(inner.finish());
      EXPECT_TRUE(inner.finish()) << "a second finish does nothing";
    }
    ASSERT_TRUE(write_file_atomic(t.path() / "b.tag", std::string_view("b")));
    // A failed write inside the batch leaves a.tag at "new" and does not make outer.finish()
    // report failure: the caller has already had false for it.
    EXPECT_FALSE(write_file_atomic(p, [](std::string& out) { out = "half"; return false; }));
    EXPECT_EQ(t.read("a.tag"), "new");
    EXPECT_FALSE(write_file_atomic(t.path() / "no" / "such" / "dir.dat", std::string_view("x")));
    EXPECT_TRUE(outer.finish());
  }
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(t.path())) { (void)e; ++entries; }
  EXPECT_EQ(entries, 2) << "no temporary left";
  EXPECT_EQ(t.read("b.tag"), "b");
  // After the batch, writes sync on their own again.
  EXPECT_TRUE(write_file_atomic(p, std::string_view("after")));
  EXPECT_EQ(t.read("a.tag"), "after");
}

mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Keeps the permission, set-id and sticky bits and drops the bits for the kind of file, so the
  // result compares directly with octal modes.
  return st.st_mode & 07777;
}

TEST(AtomicWrite, ReplacedFileKeepsWhoMayReadItAndNoWriteIsOpenToOthers) {
  TempFolder t;
  mode_t old_mask = ::umask(0022);
  // A file others must read (a master's request, a shared settings file)
  // stays readable as the operator set it; writable by others it never is.
  for (mode_t m : {0664u, 0640u, 0600u, 0666u, 0604u}) {
    auto p = t.write("corvane.ini", "old");
    ::chmod(p.c_str(), m);
    ASSERT_TRUE(write_file_atomic(p, std::string_view("new")));
    // Only write access for group and others is taken away: 0664 and 0666 become 0644, while 0640,
    // 0600 and 0604 stay as they were.
    EXPECT_EQ(mode_of(p), m & ~0022u) << std::oct << m;
  }
  ASSERT_TRUE(write_file_atomic(t.path() / "fresh.dat", std::string_view("x")));
  EXPECT_EQ(mode_of(t.path() / "fresh.dat"), 0644u);
  for (mode_t mask : {0002u, 0000u}) {
    ::umask(mask);
    const auto p = t.path() / ("open" + std::to_string(mask) + ".dat");
    ASSERT_TRUE(write_file_atomic(p, std::string_view("x")));
    // These masks would let a new file be writable by the group or by others, so the writer has to
    // drop those bits itself. A stricter mask is still obeyed, as 0077 gives 0600 below.
    EXPECT_EQ(mode_of(p), 0644u) << "umask " << std::oct << mask;
  }
  ::umask(0077);
  ASSERT_TRUE(write_file_atomic(t.path() / "closed.dat", std::string_view("x")));
  EXPECT_EQ(mode_of(t.path() / "closed.dat"), 0600u);
  ::umask(old_mask);
}

TEST(AtomicWrite, OwnerOnlyFilesAreTheOwnersWhateverTheUmaskAndTheModeTheyHad) {
  TempFolder t;
  const mode_t old_mask = ::umask(0);
  int n = 0;
  // 0277 takes away even the owner's write bit: a file created with 0600 under it would be 0400.
  // The mode therefore has to be set on the file and not left to its creation.
  for (mode_t mask : {0000u, 0002u, 0022u, 0077u, 0277u}) {
    ::umask(mask);
    auto p = t.path() / ("credits" + std::to_string(n++) + ".dat");
    ASSERT_TRUE(write_file_atomic(p, std::string_view(" 5 \r\n"), NewFileAccess::owner_only)) << std::oct << mask;
    EXPECT_EQ(mode_of(p), 0600u) << "umask " << std::oct << mask;
    ASSERT_TRUE(write_file_atomic(p, std::string_view(" 6 \r\n"), NewFileAccess::owner_only));
    EXPECT_EQ(t.read(p.filename().string()), " 6 \r\n");
  }
  // A file of PIN digests left open to others by an earlier copy is closed
  // to them at its next write.
  ::umask(0);
  for (mode_t m : {0644u, 0640u, 0666u, 0604u}) {
    auto open_file = t.write("corvane.ini", "old");
    ::chmod(open_file.c_str(), m);
    ASSERT_TRUE(write_file_atomic(open_file, std::string_view("new"), NewFileAccess::owner_only));
    // Here the mode of the file being replaced is not kept, unlike a write without owner_only.
    EXPECT_EQ(mode_of(open_file), 0600u) << std::oct << m;
  }
  // The shared kind, under this umask, is still closed to others' writes.
  ASSERT_TRUE(write_file_atomic(t.path() / "queue.dat", std::string_view("x")));
  EXPECT_EQ(mode_of(t.path() / "queue.dat"), 0644u);
  ::umask(old_mask);
}

TEST(AtomicWrite, StaleTemporariesOfTheNamedFilesOnlyAreSweptAway) {
  TempFolder t;
  // What a killed writer leaves, made by the writer's own naming: a write
  // whose rename never happened.
  const char* ours[] = {".Records.rec.0a1b2c3d.tmp", ".keyboard.dat.ffffffff.tmp", ".meter 0.CUR.12345678.tmp",
                        ".genre.cvr.00000000.tmp"};
  const char* kept[] = {
      ".random.dat.12345678.tmp",   // a file the caller does not write
      "Records.rec.12345678.tmp",   // no leading dot
      ".keyboard.dat.1234567.tmp",  // seven digits
      ".keyboard.dat.1234567g.tmp", // not hex
      ".keyboard.dat.12345678.TMP.bak",
      "keyboard.dat",
      ".tmp",
  };
  for (auto n : ours) t.write(n, "half");
  for (auto n : kept) t.write(n, "other");
  std::filesystem::create_directory(t.path() / ".cost.dat.12345678.tmp");
  // The names are matched without case and may hold wildcards: "records.REC" finds Records.rec and
  // "meter ?.*" finds meter 0.CUR. A temporary is a dot, the file's name, a dot, eight hex digits
  // and .tmp. The folder .cost.dat.12345678.tmp fits that form but is not a file, so the count is
  // 4.
  EXPECT_EQ(remove_stale_temp_files(t.path(), {"records.REC", "keyboard.dat", "meter ?.*", "*.cvr", "cost.dat"}), 4);
  for (auto n : ours) EXPECT_FALSE(std::filesystem::exists(t.path() / n)) << n;
  for (auto n : kept) EXPECT_TRUE(std::filesystem::exists(t.path() / n)) << n;
  EXPECT_TRUE(std::filesystem::exists(t.path() / ".cost.dat.12345678.tmp"));
  EXPECT_EQ(remove_stale_temp_files(t.path() / "missing", {"*"}), 0);
}

TEST(MoveWithoutReplacing, GivesTheNameOnlyWhenItIsFree) {
  TempFolder t;
  auto first = t.write(".tmp1", "request one");
  auto second = t.write(".tmp2", "request two");
  EXPECT_EQ(move_without_replacing(first, t.path() / "Queue 0.QUE"), 0);
  EXPECT_FALSE(std::filesystem::exists(first));
  // A name that is taken keeps its file; the new one stays where it was.
  EXPECT_EQ(move_without_replacing(second, t.path() / "Queue 0.QUE"), EEXIST);
  EXPECT_EQ(t.read("Queue 0.QUE"), "request one");
  EXPECT_EQ(t.read(".tmp2"), "request two");
  EXPECT_NE(move_without_replacing(t.path() / "gone", t.path() / "Queue 1.QUE"), 0);
  EXPECT_FALSE(std::filesystem::exists(t.path() / "Queue 1.QUE"));
}

// Held ends answer as the file would, and only reads outside them go to
// the file.
TEST(BinaryFiles, HeldEndsAnswerAsTheFile) {
  TempFolder t;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += char(i * 7 % 251);
  auto p = t.write("a.bin", bytes);
  // The ends may overlap or be longer than the file: 600 and 600 of 1000 bytes must hold 1000, not
  // 1200, and a head of 2000 holds the whole file.
  const struct {
    int64_t head, tail;
  } holds[] = {{100, 50}, {600, 600}, {0, 128}, {2000, 0}};
  const struct {
    int64_t offset, n;
    // Bytes 0 to 99 and 950 to 999 are held. Reading 10 from 90 stays inside the head, but 11
    // reaches byte 100 and must go to the file. Reading 100 from 990 is cut at the end of the file
    // first, so the tail can answer it. Offsets of -1 and 1000 give nothing without a read.
    bool from_file;  // with 100 and 50 held
  } reads[] = {{0, 10, false},   {90, 10, false}, {90, 11, true},   {950, 50, false}, {949, 2, true},
               {990, 100, false}, {500, 3, true},  {1000, 1, false}, {-1, 5, false},   {0, 0, false}};
  for (const auto& h : holds) {
    SCOPED_TRACE(std::to_string(h.head) + " " + std::to_string(h.tail));
    BinaryFile f(p);
    f.hold(h.head, h.tail);
    const int64_t held = f.bytes_read();
    EXPECT_EQ(held, std::min<int64_t>(1000, h.head + h.tail));
    for (const auto& r : reads) {
      const int64_t before = f.bytes_read();
      std::string want = r.offset >= 0 && r.offset < 1000 ? bytes.substr(size_t(r.offset), size_t(r.n)) : "";
      EXPECT_EQ(f.read(r.offset, r.n), want) << r.offset << " " << r.n;
      if (h.head == 100) {
        EXPECT_EQ(f.bytes_read() > before, r.from_file) << r.offset << " " << r.n;
      }
    }
  }
  BinaryFile moved(p);
  moved.hold(10, 10);
  // The held bytes and the open file go along with the move, and the object moved from answers
  // every read as a file that is not open.
  BinaryFile other = std::move(moved);
  EXPECT_EQ(other.read(995, 5), bytes.substr(995));
  EXPECT_EQ(moved.read(0, 1), "");
}

TEST(BinaryFiles, ReadsStopAtTheEnd) {
  TempFolder t;
  auto p = t.write("a.bin", std::string("\x01\x02\x03\x04\x05", 5));
  BinaryFile f(p);
  ASSERT_TRUE(f.is_open());
  EXPECT_EQ(f.size(), 5);
  EXPECT_EQ(f.read(3, 100), std::string("\x04\x05", 2));
  EXPECT_EQ(f.read(9, 1), "");
  EXPECT_EQ(f.read(-1, 2), "");
  std::string out;
  // Only one byte is left at offset 4. read_exact refuses a short result, where read would return
  // that one byte.
  EXPECT_FALSE(f.read_exact(4, 2, out));
  EXPECT_TRUE(f.read_exact(0, 2, out));
  // The bytes 01 02 with the low one first make 0x0201. A 32-bit value needs four bytes and out
  // holds two, so the next line gets 0.
  EXPECT_EQ(get_le16(out, 0), 0x0201);
  EXPECT_EQ(get_le32(out, 0), 0u);  // too short: no read past the bytes
  BinaryFile none(t.path() / "missing");
  EXPECT_FALSE(none.is_open());
  EXPECT_EQ(none.read(0, 1), "");
  BinaryFile dir(t.path());
  EXPECT_FALSE(dir.is_open());
}

// A write the disk refuses says why and leaves the file as it was; a book
// over every write alive meanwhile names each file that failed, once, with
// its reason, until a write of it succeeds.
TEST(AtomicWrite, AFailedWriteSaysWhyAndIsNamedToItsBook) {
  TempFolder t;
  auto blocked = t.path() / "credits_left.dat";
  std::filesystem::create_directory(blocked);  // no file can take its name
  auto fine = t.write("meter 0.TOT", " 1 \r\n");
  {
    UnsavedFiles watch(true);
    // Cleared so that the EISDIR seen below can only come from this write.
    errno = 0;
    EXPECT_FALSE(write_file_atomic(blocked, std::string_view(" 20 \r\n"), NewFileAccess::owner_only));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(write_file_atomic(blocked, std::string_view(" 21 \r\n")));
    EXPECT_TRUE(write_file_atomic(fine, std::string_view(" 2 \r\n")));
    // Two writes of the same file failed, which makes one entry, and the successful write of the
    // other file makes none.
    ASSERT_EQ(watch.failures().size(), 1u);
    EXPECT_EQ(watch.failures()[0].file, blocked);
    EXPECT_EQ(write_failure_reason(watch.failures()[0].error), std::strerror(EISDIR));
  }
  EXPECT_EQ(write_failure_reason(ENOSPC), "the disk is full");
  EXPECT_EQ(write_failure_reason(EDQUOT), "the disk is full");
  // Only a live book is told.
  UnsavedFiles later(true);
  EXPECT_TRUE(write_file_atomic(fine, std::string_view(" 3 \r\n")));
  EXPECT_TRUE(later.failures().empty());
  EXPECT_TRUE(testing_support::temp_files(t.path()).empty());
}

// One loop retries every refused write: the files are written again in
// the order they were kept (a journal before the files it completes),
// whatever order they failed in, and each routine only while its file is
// unsaved.
TEST(AtomicWrite, ABookWritesItsFilesAgainInTheOrderTheyWereKept) {
  TempFolder t;
  std::vector<std::string> order;
  UnsavedFiles book;
  auto writer = [&](const char* name) {
    // name is copied into the routine because the parameter is gone when the book calls it. order
    // and t are held by reference, which works because they are declared before book and so
    // outlive it.
    return [&, name] {
      order.push_back(name);
      write_file_atomic(t.path() / name, std::string_view(" 1 \r\n"), NewFileAccess::owner_only);
    };
  };
  for (const char* name : {"coin_journal.dat", "meter 1.TOT", "coin_pending.dat"}) book.keep(name, writer(name));
  for (const char* name : {"coin_pending.dat", "meter 1.TOT", "coin_journal.dat"}) {
    // A folder of the same name makes the write fail, and removing it later lets that one file
    // through.
    std::filesystem::create_directory(t.path() / name);
    EXPECT_FALSE(write_file_atomic(t.path() / name, std::string_view(" 1 \r\n")));
  }
  ASSERT_EQ(book.failures().size(), 3u);
  EXPECT_EQ(book.failures()[0].file.filename(), "coin_pending.dat") << "told in the order they failed";
  // Still refused: each tried once, in the kept order.
  EXPECT_FALSE(book.retry());
  EXPECT_EQ(order, (std::vector<std::string>{"coin_journal.dat", "meter 1.TOT", "coin_pending.dat"}));
  order.clear();
  std::filesystem::remove(t.path() / "meter 1.TOT");
  // Meter 1.TOT is now written but the other two are still blocked, so retry returns false until
  // nothing is left unsaved.
  EXPECT_FALSE(book.retry());
  EXPECT_FALSE(book.unsaved("meter 1.TOT"));
  // The retry above added its own names to order. Without this the last list would hold them too.
  order.clear();
  for (const char* name : {"coin_pending.dat", "coin_journal.dat"}) std::filesystem::remove(t.path() / name);
  EXPECT_TRUE(book.retry());
  EXPECT_EQ(order, (std::vector<std::string>{"coin_journal.dat", "coin_pending.dat"})) << "the written one left alone";
  EXPECT_TRUE(book.empty());
}

TEST(AtomicWrite, OnAFullDiskTheFileStaysAsItWasUntilThereIsRoom) {
  TempFolder t;
  testing_support::FullDisk disk(t.path(), 1 << 20);
  // Where such a small disk cannot be set up the test is skipped with the reason, not failed.
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  auto p = t.write("coin_pending.dat", " 5 \r\n 0 \r\n");
  ASSERT_TRUE(disk.fill());
  errno = 0;
  EXPECT_FALSE(write_file_atomic(p, std::string_view(" 6 \r\n 0 \r\n"), NewFileAccess::owner_only));
  // The error must still be ENOSPC after the writer has removed its temporary, since callers turn
  // errno into the words shown to people.
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(write_failure_reason(errno), "the disk is full");
  EXPECT_EQ(t.read("coin_pending.dat"), " 5 \r\n 0 \r\n");
  EXPECT_TRUE(testing_support::temp_files(t.path()).empty());
  // With room again the same call succeeds, so the refused write left nothing behind that blocks
  // the next one.
  disk.free_space();
  EXPECT_TRUE(write_file_atomic(p, std::string_view(" 6 \r\n 0 \r\n"), NewFileAccess::owner_only));
  EXPECT_EQ(t.read("coin_pending.dat"), " 6 \r\n 0 \r\n");
}
