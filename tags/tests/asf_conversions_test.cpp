/*
 * Checks the number, date, GUID and text conversions used around ASF tags, mostly as tables of
 * inputs and expected results. Two tests go through error reporting instead: a handler or log
 * takes the place of the message box, and the texts it receives are compared. Byte strings with
 * zeros inside are built with explicit lengths, since a plain literal would end at its first zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tags/asf_parse_util.h"
#include "tags/conversions.h"
#include "tags/tests/asf_test_support.h"

using namespace tags;

// Outer blanks go before the padding is counted: " 1A " is two characters and gets six zeros for
// width 8. The width is a minimum, so longer texts and widths of 0 or less add nothing and cut
// nothing.
TEST(AsfConversions, PaddingTrimsAndNeverCuts) {
  struct Case {
    const char* text;
    int16_t width;
    const char* zero;
    const char* space;
  } cases[] = {
      {" 1A ", 8, "0000001A", "      1A"},
      {"123456789", 8, "123456789", "123456789"},
      {" 7 ", 0, "7", "7"},
      {"7", -3, "7", "7"},
      {"", 3, "000", "   "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZeroPad(c.text, c.width), c.zero) << c.text;
    EXPECT_EQ(SpacePad(c.text, c.width), c.space) << c.text;
  }
}

TEST(AsfConversions, QwordIsSignedLittleEndian) {
  struct Case {
    const char* bytes;
    double value;
  } cases[] = {
      {"\x30\0\0\0\0\0\0\0", 48.0},
      {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", -1.0},
      {"\0\0\0\0\0\0\0\x80", -9223372036854775808.0},
      {"\0\0\0\0\x01\0\0\0", 4294967296.0},
  };
  // The length of 8 is needed because the bytes contain zeros. In the third case only the top bit
  // is set, which as a signed number is -2^63.
  for (const auto& c : cases) EXPECT_EQ(QWORD(std::string_view(c.bytes, 8)), c.value);
  // From an offset inside a larger buffer.
  EXPECT_EQ(QWORD(std::string("\xAA\xBB\x02\0\0\0\0\0\0\0", 10), 2), 2.0);
}

// Three bytes cannot fill a QWORD. The handler answers Retry twice and then Abort, so exactly
// three calls show that each Retry runs the read again and that Abort ends it with 0.
TEST(AsfConversions, QwordShortBufferShowsProcedureBoxAndRetriesWhileAsked) {
  int calls = 0;
  set_report_handler([&](const Report& r) {
    ++calls;
    EXPECT_EQ(r.kind, BoxKind::ProcedureError);
    return calls < 3 ? vbRetry : vbAbort;
  });
  EXPECT_EQ(QWORD(std::string_view("\x01\x02\x03", 3)), 0.0);
  // The handler holds a reference to the local calls, so it has to be removed before the test
  // returns.
  set_report_handler(nullptr);
  EXPECT_EQ(calls, 3);
  // The box's title, message and answer can still be read after the handler is gone.
  EXPECT_EQ(error_box().error_box_title, "Setlister: Error in Subroutine QWORD ");
  EXPECT_EQ(error_box().error_box_message, "Error # 9 - Subscript out of range\r\nOccurred in QWORD.");
  EXPECT_EQ(error_box().error_box_answer, vbAbort);
}

TEST(AsfConversions, ProcedureBoxNamesTheLineWhenGiven) {
  asf_test::ReportLog log;
  procedure_error_box("Find_Header_Tags", RunTimeError(62, "Input past end of file"), 40);
  // ASSERT, not EXPECT, because the next line indexes the first report.
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].text, "Error # 62 - Input past end of file\r\nOccurred in Find_Header_Tags\r\n at line 40.");
}

// Halves are the signed 32-bit parts of the rounded value: 4294967295 has all low bits set, so low
// is -1 and high 0. 2.5 and 3.5 give 2 and 4, as ties go to the even number. 1e300 is held at the
// largest 64-bit value, whose low half is again -1.
TEST(AsfConversions, QwordHalves) {
  struct Case {
    double value;
    int32_t low, high;
  } cases[] = {
      {4294967296.0, 0, 1}, {4294967295.0, -1, 0}, {0.0, 0, 0}, {-1.0, -1, -1}, {2.5, 2, 0}, {3.5, 4, 0},
      // Held to the 64-bit range; no number at all is 0.
      {1e300, -1, INT32_MAX}, {-1e300, 0, INT32_MIN}, {std::nan(""), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QWordLow(c.value), c.low) << c.value;
    EXPECT_EQ(QWordHigh(c.value), c.high) << c.value;
  }
}

// The unit is 100 nanoseconds, so a day is 864000000000. The last case is 134774 whole days after
// 1601-01-01.
TEST(AsfConversions, FileTimeCountsDaysFrom1601) {
  struct Case {
    double value;
    int y, m, d;
  } cases[] = {
      {0, 1601, 1, 1},
      {864000000000.0, 1601, 1, 2},
      {863999999999.0, 1601, 1, 1},  // the part of a day is dropped
      {116444736000000000.0, 1970, 1, 1},
  };
  for (const auto& c : cases) {
    platform::DateTime d = FileTimeToDate(c.value);
    EXPECT_EQ(d.year, c.y);
    EXPECT_EQ(d.month, c.m);
    EXPECT_EQ(d.day, c.d);
    EXPECT_EQ(d.hour + d.minute + d.second, 0);
  }
}

TEST(AsfConversions, GuidTextAndBytes) {
  const char* text = "75B22630-668E-11CF-A6D9-00AA0062CE6C";
  GUID g = StringToGUID(text);
  // The first three groups are stored little-endian, 75B22630 as 30 26 B2 75; the last two keep
  // the order of the text.
  EXPECT_EQ(g.bytes(), std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16));
  EXPECT_EQ(GUIDToString(g), text);
  EXPECT_EQ(GUIDToString(GUID::from_bytes(g.bytes())), text);
  // Lower-case input is accepted, and the text comes back in upper case.
  EXPECT_EQ(GUIDToString(StringToGUID("75b22630-668e-11cf-a6d9-00aa0062ce6c")), text);
  EXPECT_EQ(StringToGUID("").bytes(), std::string(16, '\0'));
  // A piece that stops being hexadecimal is read up to there.
  EXPECT_EQ(StringToGUID("12XY").Data1, 0x12u);
  // The top bit of this group is set, so a signed 16-bit reading would come out negative.
  EXPECT_EQ(StringToGUID("00000000-E323-0000-0000-000000000000").Data2, 0xE323);
}

TEST(AsfConversions, WaveFormatNames) {
  EXPECT_EQ(WaveFormatName(uint16_t(0x0161)), "Windows Media Audio V7 / V8 / V9");
  EXPECT_EQ(WaveFormatName(uint16_t(0xFFFE)), "WAVE_FORMAT_EXTENSIBLE");
  EXPECT_EQ(WaveFormatName(uint16_t(0x0009)), "");
  EXPECT_EQ(WaveFormatName(uint16_t(0x0094)), "Aculab PLC    Prosody 8kbps");
  EXPECT_EQ(WaveFormatName(uint16_t(0x0000)), "Microsoft Unknown Wave Format");
  // The text form takes the first two bytes as a little-endian number, 62 01 being 0x0162, and
  // ignores the rest. One byte alone gives no name.
  EXPECT_EQ(WaveFormatName(std::string_view("\x62\x01\x02\x00", 4)), "Windows Media Audio Professional V9");
  EXPECT_EQ(WaveFormatName(std::string_view("\x62", 1)), "");
}

TEST(AsfConversions, Utf16Texts) {
  using std::string;
  EXPECT_EQ(utf16le_to_text(string("a\0b\0", 4)), "ab");
  EXPECT_EQ(utf16le_to_text(string("a\0b", 3)), "a");                // odd byte dropped
  EXPECT_EQ(utf16le_to_text(string("\xE9\0\xAC\x20", 4)), "\xE9\x80");  // é and the euro sign
  // The two surrogates are one character and must give a single question mark.
  EXPECT_EQ(utf16le_to_text(string("\x3D\xD8\x00\xDE", 4)), "?");      // outside the code page
  // The last two-byte unit is dropped whatever precedes it; with seven bytes the odd one goes
  // first, and "ab" remains as well.
  EXPECT_EQ(utf16le_text_less_last(string("a\0b\0\0\0", 6)), "ab");
  EXPECT_EQ(utf16le_text_less_last(string("a", 1)), "");
  EXPECT_EQ(utf16le_text_less_last(string("a\0b\0\0\0\0", 7)), "ab");
  // The flag adds the two-byte terminator; 0x80 goes back to the euro sign, AC 20.
  EXPECT_EQ(text_to_utf16le("a\x80", true), string("a\0\xAC\x20\0\0", 6));
}

TEST(AsfConversions, NumberTexts) {
  // The second argument is the width in bits to which a negative number is cut.
  EXPECT_EQ(hex_text(-1, 16), "FFFF");
  EXPECT_EQ(hex_text(-1, 32), "FFFFFFFF");
  EXPECT_EQ(hex_text(150), "96");
  EXPECT_EQ(grouped_text(0), "");
  EXPECT_EQ(grouped_text(1234567), "1,234,567");
  EXPECT_EQ(grouped_text(999), "999");
  // Below an hour the minutes are padded with a blank; from an hour on all three parts have two
  // digits: 3725 is 1 hour, 2 minutes and 5 seconds.
  EXPECT_EQ(asf_detail::play_time_text(0), " 0:00");
  EXPECT_EQ(asf_detail::play_time_text(59), " 0:59");
  EXPECT_EQ(asf_detail::play_time_text(185), " 3:05");
  EXPECT_EQ(asf_detail::play_time_text(600), "10:00");
  EXPECT_EQ(asf_detail::play_time_text(3725), "01:02:05");
}

// A value that was not set counts as track 0, while a text with no usable number, or one too
// large, gives nullopt. Of "3/12" only the part before the slash counts.
TEST(AsfConversions, TrackNumberValues) {
  using asf_detail::track_number_of;
  TaggedValue v;
  EXPECT_EQ(track_number_of(v), 0);
  v.v = int32_t(7);
  EXPECT_EQ(track_number_of(v), 7);
  v.v = std::string("7");
  EXPECT_EQ(track_number_of(v), 7);
  v.v = std::string("3/12");
  EXPECT_EQ(track_number_of(v), 3);
  v.v = std::string("track");
  EXPECT_EQ(track_number_of(v), std::nullopt);
  v.v = std::string("99999999999");
  EXPECT_EQ(track_number_of(v), std::nullopt);
  // A 64-bit integer travels in the bits of a double. memcpy keeps those bits; assigning 9 to d
  // would store a different pattern.
  uint64_t bits = 9;
  double d;
  std::memcpy(&d, &bits, 8);
  v.v = d;
  EXPECT_EQ(track_number_of(v), 9);
}
