// M4A item texts: the box walk over generated MP4 trees, and the
// position-based cut of the older file-head contract.
#include "tags/m4a_items.h"

#include <gtest/gtest.h>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;

namespace tags {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// m4a_items. Without it a failed comparison would print raw bytes.
void PrintTo(const m4a_items& i, std::ostream* os) {
  *os << "{" << i.title << "|" << i.artist << "|" << i.composer << "|" << i.album << "|" << i.genre << "|" << i.track
      << "|" << i.disk << "|" << i.year << "|" << i.compilation << "|" << i.tempo << "}";
}
}  // namespace tags

namespace {

// The size in front is big-endian and counts its own 8 header bytes: a content of "xx" gives a box
// of size 10.
std::string box(std::string_view type, std::string_view content) {
  return be32(static_cast<uint32_t>(content.size() + 8)) + std::string(type) + std::string(content);
}
// A type code and four zero bytes come before the payload, so with the box header the payload
// starts 16 bytes in.
std::string data_box(uint32_t type, std::string_view payload) { return box("data", be32(type) + be32(0) + std::string(payload)); }
// Type 1 marks the payload as UTF-8 text.
std::string text_item(std::string_view name, std::string_view utf8) { return box(name, data_box(1, utf8)); }

// Some names are split after "\xA9" because a hex escape takes in every hex digit that follows,
// and A, a and d are such digits; n and w are not. The 5000-byte cover sits in the middle, so the
// items after it are reached only if the walk steps over it by its size.
std::string ilst() {
  return box("ilst", text_item("\xA9nam", "Title \xC3\xA9") + text_item("\xA9" "ART", "Artist") +
                         text_item("\xA9" "alb", "Album") + text_item("\xA9" "day", "2021") +
                         box("covr", data_box(13, std::string(5000, '\xFF'))) + text_item("\xA9wrt", "Writer") +
                         box("gnre", data_box(0, bytes({0, 18}))) + box("trkn", data_box(0, bytes({0, 0, 0, 7, 0, 12, 0, 0}))) +
                         box("disk", data_box(0, bytes({0, 0, 0, 2, 0, 2}))) + box("cpil", data_box(21, bytes({1}))) +
                         box("tmpo", data_box(21, bytes({0, 120}))));
}

// The ISO form puts four version and flag bytes before the children of meta, the QuickTime form
// does not. A reader that takes one for the other looks for the first child four bytes off.
std::string moov(bool iso_meta) {
  std::string hdlr = box("hdlr", std::string(4, '\0') + "mdirappl" + std::string(9, '\0'));
  std::string meta = box("meta", (iso_meta ? std::string(4, '\0') : std::string()) + hdlr + ilst());
  return box("moov", box("mvhd", std::string(100, '\0')) + box("trak", std::string(300, '\x01')) + box("udta", meta));
}

// The texts are expected in Latin-1, so the UTF-8 pair C3 A9 becomes the single byte E9. Track 7
// of 12 and disk 2 of 2 keep only their first number.
tags::m4a_items expected() {
  tags::m4a_items w;
  w.title = "Title \xE9";
  w.artist = "Artist";
  w.album = "Album";
  w.year = "2021";
  w.composer = "Writer";
  w.genre = "Rock";  // gnre counts from 1
  w.track = "7";
  w.disk = "2";
  w.compilation = "1";
  w.tempo = "120";
  return w;
}

}  // namespace

TEST(M4aItems, FoundWhereverTheMovieBoxLies) {
  std::string ftyp = box("ftyp", "M4A \0\0\0\0M4A mp42");
  std::string mdat = box("mdat", std::string(70000, '\x33'));
  struct Case {
    const char* name;
    std::string file;
  };
  // In the last case a size of 1 says that the real size follows the type as 8 bytes. The 24 there
  // is a 16-byte header plus 8 bytes of data, and the movie box comes right behind.
  const Case cases[] = {
      {"movie box first", ftyp + moov(true) + mdat},
      {"movie box after the media data", ftyp + mdat + moov(true)},
      {"QuickTime meta without version", ftyp + moov(false) + mdat},
      {"64-bit media data size", ftyp + be32(1) + "mdat" + bytes({0, 0, 0, 0, 0, 0, 0, 24}) + std::string(8, 'x') + moov(true)},
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    tags::m4a_items items;
    EXPECT_TRUE(tags::ReadM4AItems(dir.write("a.m4a", c.file), items)) << c.name;
    EXPECT_EQ(items, expected()) << c.name << ": title [" << items.title << "]";
  }
}

TEST(M4aItems, MissingOrDamagedTreesGiveEmptyTexts) {
  std::string ftyp = box("ftyp", "M4A ");
  std::string good = ftyp + moov(true);
  testing_support::TempFolder dir;
  struct Case {
    const char* name;
    std::string file;
  };
  std::string oversize = good;
  // ftyp.size() is the offset of the size field of moov, so only those four bytes change and the
  // file keeps its length.
  oversize.replace(ftyp.size(), 4, be32(0x7FFFFFF0));  // moov claims far more than the file
  // A size of 3 cannot even cover the 8-byte header, so the walk must stop there and not advance
  // by it.
  std::string tiny_box = ftyp + be32(3) + "moov";
  // A size of 0 means up to the end of the parent. A walk that added the raw 0 to its position
  // would never move on.
  std::string loop_ilst = ftyp + box("moov", box("udta", box("meta", std::string(4, '\0') + box("ilst", be32(0) + "\xA9nam"))));
  // The truncated case ends inside the cover picture, well after the title, and is still expected
  // to fail as a whole.
  const Case cases[] = {
      {"no movie box", ftyp + box("mdat", "xx")},
      {"movie box without items", ftyp + box("moov", box("mvhd", "x"))},
      {"size past the end", oversize},
      {"size below a header", tiny_box},
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    tags::m4a_items items;
    // A failed read must leave the caller's values as they were, so the result has to be checked
    // before the items are used.
    items.title = "stale";
    EXPECT_FALSE(tags::ReadM4AItems(dir.write("d.m4a", c.file), items)) << c.name;
    EXPECT_EQ(items.title, "stale") << c.name;
  }
  // An item whose size runs to its parent's end holds no data box: empty.
  tags::m4a_items items;
  // True, because the item list itself was found, even though its one item gives no text.
  EXPECT_TRUE(tags::ReadM4AItems(dir.write("l.m4a", loop_ilst), items));
  EXPECT_EQ(items, tags::m4a_items{});
  EXPECT_FALSE(tags::ReadM4AItems(dir.path() / "missing.m4a", items));
}

TEST(M4aItems, GetItemDataCutsFromAPosition) {
  // "nam" at 1-based position 5; its text 19 characters on.
  std::string head = "xxxxnam" + std::string(4, '\0') + "data" + std::string(8, '\0') + "Song\xE9" + std::string(1, '\0') + "tail";
  struct Case {
    const char* name;
    double index;
    std::string want;
  };
  std::string runs_off = "abcnam" + std::string(30, 'z');
  // Position 10 leads to 10 + 19 = 29, the zero byte itself, hence an empty text. Position 0
  // stands for a failed search and must not be used as an offset.
  const Case cases[] = {
      {"a found item", 5, "Song\xE9"},
      {"not found (0) gives nothing, not file bytes", 0, ""},
      {"empty text (a zero right at the text's place)", 10, ""},
      {"position past the buffer", 1e9, ""},
  };
  tags::Class1 c1;
  for (const Case& c : cases) EXPECT_EQ(c1.getItemData(head, c.index), c.want) << c.name;
  // Position 4 leads to 23, inside the run of z. With no zero byte to end the text nothing is
  // returned, not the rest of the buffer.
  EXPECT_EQ(c1.getItemData(runs_off, 4), "");  // no zero byte before the end
}
