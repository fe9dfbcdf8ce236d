/*
 * Converts between the byte forms stored in ASF files and the values and texts used in memory:
 * GUIDs, 64-bit numbers, dates, format names, UTF-16LE text and printed numbers. It also keeps the
 * report handler, the application title and the last error box, which are shared by the whole
 * program and have no lock. procedure_error_box builds a message from the title, records it,
 * passes it to report and returns the answer. QWORD uses that answer to decide whether to try
 * again.
 */
#include "tags/conversions.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/files/ansi.h"
#include "platform/runtime/runtime.h"

namespace tags {

// The first three fields are little-endian, the last eight bytes stand in plain order: 41 52 D1 86
// at the front gives Data1 86D15241. Missing bytes count as zero, and bytes after the sixteenth
// are ignored.
GUID GUID::from_bytes(std::string_view b) {
  unsigned char x[16] = {};
  for (size_t i = 0; i < 16 && i < b.size(); ++i) x[i] = static_cast<unsigned char>(b[i]);
  GUID g;
  g.Data1 = uint32_t(x[0]) | uint32_t(x[1]) << 8 | uint32_t(x[2]) << 16 | uint32_t(x[3]) << 24;
  g.Data2 = uint16_t(x[4] | x[5] << 8);
  g.Data3 = uint16_t(x[6] | x[7] << 8);
  for (int i = 0; i < 8; ++i) g.Data4[i] = x[8 + i];
  return g;
}

// The exact inverse of from_bytes: sixteen bytes read and written again come out unchanged.
std::string GUID::bytes() const {
  std::string b(16, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((Data1 >> (8 * i)) & 0xFF);
  b[4] = char(Data2 & 0xFF);
  b[5] = char(Data2 >> 8);
  b[6] = char(Data3 & 0xFF);
  b[7] = char(Data3 >> 8);
  for (int i = 0; i < 8; ++i) b[8 + i] = char(Data4[i]);
  return b;
}

// Blanks around the text are trimmed before its length is measured, so they do not count towards
// the width. Text that is already wide enough is returned whole, never cut: "7" to width 3 with
// zeros gives "007", while "1234" stays. The test for a width of zero or less also keeps a
// negative one from turning into a huge size_t.
static std::string pad_left(std::string_view text, int16_t width, char fill) {
  std::string t = platform::trim(text);
  if (width <= 0 || static_cast<int>(t.size()) >= width) return t;
  return std::string(static_cast<size_t>(width) - t.size(), fill) + t;
}

std::string ZeroPad(std::string_view text, int16_t width) { return pad_left(text, width, '0'); }
std::string SpacePad(std::string_view text, int16_t width) { return pad_left(text, width, ' '); }

double QWORD(std::string_view bytes, size_t offset) {
  for (;;) {
    // The offset is compared first, because the unsigned subtraction would wrap for an offset
    // beyond the end.
    if (offset <= bytes.size() && bytes.size() - offset >= 8) {
      uint64_t v = 0;
      for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[offset + i]);
      // The number is taken as signed, so a set top bit gives a negative result. A double is exact
      // only up to 2^53; larger values are rounded.
      return static_cast<double>(static_cast<int64_t>(v));
    }
    int answer = procedure_error_box("QWORD", RunTimeError(9, "Subscript out of range"));
    // Retry runs the same check on the same view again; every other answer gives 0. With no
    // handler set the answer is vbAbort, so the loop ends.
    if (answer != vbRetry) return 0;
  }
}

// Splits together with QWordHigh: 4294967298 is 2^32 + 2, so the low half is 2 and the high half
// 1. A low half from 2^31 up comes back negative, with the same bits.
int32_t QWordLow(double value) {
  return static_cast<int32_t>(static_cast<uint32_t>(
      static_cast<uint64_t>(platform::round_even_to<int64_t>(value)) & 0xFFFFFFFFu));
}

int32_t QWordHigh(double value) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(platform::round_even_to<int64_t>(value)) >> 32));
}

// The value counts units of 100 nanoseconds from 1 January 1601. Only whole days are kept:
// 1296000000000 units are 1.5 days and give 2 January 1601.
platform::DateTime FileTimeToDate(double value) {
  platform::DateTime start;
  start.year = 1601;
  start.month = 1;
  start.day = 1;
  double days = value * 1e-7 / 86400.0;
  // Must come before the bounds: NaN fails both comparisons and would reach the conversion to
  // long, which is undefined for it.
  if (!std::isfinite(days)) return start;
  // Bounded to the years 1601..9999 that the date type covers.
  if (days < -1e6) days = -1e6;
  // Three million days are about 8200 years, so the latest date falls before the year 9999 and the
  // count fits a 32-bit long.
  if (days > 3e6) days = 3e6;
  return platform::add_days(start, static_cast<long>(std::floor(days)));
}

namespace {
struct FormatRow {
  uint16_t tag;
  const char* name;
};
// The names of the published WAVE format tags, in tag order.
constexpr FormatRow kFormats[] = {
    {0x0000, "Microsoft Unknown Wave Format"}, {0x0001, "Pulse Code Modulation (PCM)"},
    {0x0002, "Microsoft ADPCM"}, {0x0003, "IEEE Float"}, {0x0004, "Compaq Computer VSELP"},
    {0x0005, "IBM CVSD"}, {0x0006, "Microsoft A-Law"}, {0x0007, "Microsoft mu-Law"},
    {0x0008, "Microsoft DTS"}, {0x0010, "OKI ADPCM"}, {0x0011, "Intel DVI/IMA ADPCM"},
    {0x0012, "Videologic MediaSpace ADPCM"}, {0x0013, "Sierra Semiconductor ADPCM"},
    {0x0014, "Antex Electronics G.723 ADPCM"}, {0x0015, "DSP Solutions DigiSTD"},
    {0x0016, "DSP Solutions DigiFIX"}, {0x0017, "Dialogic OKI ADPCM"}, {0x0018, "MediaVision ADPCM"},
    {0x0019, "Hewlett-Packard CU"}, {0x0020, "Yamaha ADPCM"}, {0x0021, "Speech Compression Sonarc"},
    {0x0022, "DSP Group TrueSpeech"}, {0x0023, "Echo Speech EchoSC1"}, {0x0024, "Audiofile AF36"},
    {0x0025, "Audio Processing Technology APTX"}, {0x0026, "AudioFile AF10"}, {0x0027, "Prosody 1612"},
    {0x0028, "LRC"}, {0x0030, "Dolby AC2"}, {0x0031, "Microsoft GSM 6.10"}, {0x0032, "MSNAudio"},
    {0x0033, "Antex Electronics ADPCME"}, {0x0034, "Control Resources VQLPC"},
    {0x0035, "DSP Solutions DigiREAL"}, {0x0036, "DSP Solutions DigiADPCM"},
    {0x0037, "Control Resources CR10"}, {0x0038, "Natural MicroSystems VBXADPCM"},
    {0x0039, "Crystal Semiconductor IMA ADPCM"}, {0x003A, "EchoSC3"}, {0x003B, "Rockwell ADPCM"},
    {0x003C, "Rockwell Digit LK"}, {0x003D, "Xebec"}, {0x0040, "Antex Electronics G.721 ADPCM"},
    {0x0041, "G.728 CELP"}, {0x0042, "MSG723"}, {0x0050, "MPEG Layer-2 or Layer-1"}, {0x0052, "RT24"},
    {0x0053, "PAC"}, {0x0055, "MPEG Layer-3"}, {0x0059, "Lucent G.723"}, {0x0060, "Cirrus"},
    {0x0061, "ESPCM"}, {0x0062, "Voxware"}, {0x0063, "Canopus Atrac"}, {0x0064, "G.726 ADPCM"},
    {0x0065, "G.722 ADPCM"}, {0x0066, "DSAT"}, {0x0067, "DSAT Display"}, {0x0069, "Voxware Byte Aligned"},
    {0x0070, "Voxware AC8"}, {0x0071, "Voxware AC10"}, {0x0072, "Voxware AC16"}, {0x0073, "Voxware AC20"},
    {0x0074, "Voxware MetaVoice"}, {0x0075, "Voxware MetaSound"}, {0x0076, "Voxware RT29HW"},
    {0x0077, "Voxware VR12"}, {0x0078, "Voxware VR18"}, {0x0079, "Voxware TQ40"}, {0x0080, "Softsound"},
    {0x0081, "Voxware TQ60"}, {0x0082, "MSRT24"}, {0x0083, "G.729A"}, {0x0084, "MVI MV12"},
    {0x0085, "DF G.726"}, {0x0086, "DF GSM610"}, {0x0088, "ISIAudio"}, {0x0089, "Onlive"},
    {0x0091, "SBC24"}, {0x0092, "Dolby AC3 SPDIF"}, {0x0093, "MediaSonic G.723"},
    {0x0094, "Aculab PLC    Prosody 8kbps"}, {0x0097, "ZyXEL ADPCM"}, {0x0098, "Philips LPCBB"},
    {0x0099, "Packed"}, {0x00FF, "AAC"},
    {0x0100, "Rhetorex ADPCM"}, {0x0101, "IBM mu-law"}, {0x0102, "IBM A-law"},
    {0x0103, "IBM AVC Adaptive Differential Pulse Code Modulation (ADPCM)"}, {0x0111, "Vivo G.723"},
    {0x0112, "Vivo Siren"}, {0x0123, "Digital G.723"}, {0x0125, "Sanyo LD ADPCM"},
    {0x0130, "Sipro Lab Telecom ACELP NET"}, {0x0131, "Sipro Lab Telecom ACELP 4800"},
    {0x0132, "Sipro Lab Telecom ACELP 8V3"}, {0x0133, "Sipro Lab Telecom G.729"},
    {0x0134, "Sipro Lab Telecom G.729A"}, {0x0135, "Sipro Lab Telecom Kelvin"},
    {0x0140, "Windows Media Video V8"}, {0x0150, "Qualcomm PureVoice"}, {0x0151, "Qualcomm HalfRate"},
    {0x0155, "Ring Zero Systems TUB GSM"}, {0x0160, "Microsoft Audio 1"},
    {0x0161, "Windows Media Audio V7 / V8 / V9"}, {0x0162, "Windows Media Audio Professional V9"},
    {0x0163, "Windows Media Audio Lossless V9"}, {0x0200, "Creative Labs ADPCM"},
    {0x0202, "Creative Labs Fastspeech8"}, {0x0203, "Creative Labs Fastspeech10"},
    {0x0210, "UHER Informatic GmbH ADPCM"}, {0x0220, "Quarterdeck"}, {0x0230, "I-link Worldwide VC"},
    {0x0240, "Aureal RAW Sport"}, {0x0250, "Interactive Products HSX"},
    {0x0251, "Interactive Products RPELP"}, {0x0260, "Consistent Software CS2"}, {0x0270, "Sony SCX"},
    {0x0300, "Fujitsu FM Towns Snd"}, {0x0400, "BTV Digital"}, {0x0401, "Intel Music Coder"},
    {0x0450, "QDesign Music"}, {0x0680, "VME VMPCM"}, {0x0681, "AT&T Labs TPC"},
    {0x08AE, "ClearJump LiteWave"},
    {0x1000, "Olivetti GSM"}, {0x1001, "Olivetti ADPCM"}, {0x1002, "Olivetti CELP"},
    {0x1003, "Olivetti SBC"}, {0x1004, "Olivetti OPR"}, {0x1100, "Lernout & Hauspie Codec (0x1100)"},
    {0x1101, "Lernout & Hauspie CELP Codec (0x1101)"}, {0x1102, "Lernout & Hauspie SBC Codec (0x1102)"},
    {0x1103, "Lernout & Hauspie SBC Codec (0x1103)"}, {0x1104, "Lernout & Hauspie SBC Codec (0x1104)"},
    {0x1400, "Norris"}, {0x1401, "AT&T ISIAudio"}, {0x1500, "Soundspace Music Compression"},
    {0x181C, "VoxWare RT24 Speech"}, {0x1FC4, "NCT Soft ALF2CD"}, {0x2000, "Dolby AC3"},
    {0x2001, "Dolby DTS"}, {0x2002, "WAVE_FORMAT_14_4"}, {0x2003, "WAVE_FORMAT_28_8"},
    {0x2004, "WAVE_FORMAT_COOK"}, {0x2005, "WAVE_FORMAT_DNET"}, {0x674F, "Ogg Vorbis 1"},
    {0x6750, "Ogg Vorbis 2"}, {0x6751, "Ogg Vorbis 3"}, {0x676F, "Ogg Vorbis 1+"},
    {0x6770, "Ogg Vorbis 2+"}, {0x6771, "Ogg Vorbis 3+"}, {0x7A21, "GSM-AMR (CBR no SID)"},
    {0x7A22, "GSM-AMR (VBR including SID)"}, {0xFFFE, "WAVE_FORMAT_EXTENSIBLE"},
    {0xFFFF, "WAVE_FORMAT_DEVELOPMENT"},
};
}  // namespace

size_t wave_format_count() { return std::size(kFormats); }

// A plain scan from the top, so the lookup does not depend on the table's order; if a tag stood
// there twice, the first row would win. An unlisted tag gives an empty text.
std::string WaveFormatName(uint16_t format_tag) {
  for (const auto& row : kFormats)
    if (row.tag == format_tag) return row.name;
  return "";
}

// Takes the tag from the first two bytes, low byte first, and ignores the rest, so a whole format
// record may be passed. 55 00 is 0x0055 and gives "MPEG Layer-3".
std::string WaveFormatName(std::string_view format_record) {
  if (format_record.size() < 2) return "";
  return WaveFormatName(uint16_t(static_cast<unsigned char>(format_record[0]) |
                                 static_cast<unsigned char>(format_record[1]) << 8));
}

// Takes both cases. The -1 for any other character is what ends a piece in hex_piece.
static int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hexadecimal piece at 1-based characters [start, start + len): read
// from its first character while hex digits follow.
static uint32_t hex_piece(std::string_view text, size_t start, size_t len) {
  // "12G4" gives 0x12, and a start beyond the text gives 0. Eight digits fill the result; with a
  // longer len the first digits would be shifted out.
  uint32_t v = 0;
  for (size_t i = 0; i < len; ++i) {
    size_t at = start - 1 + i;
    if (at >= text.size()) break;
    int d = hex_digit(text[at]);
    if (d < 0) break;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  return v;
}

// Expects the layout GUIDToString writes, without braces: an opening brace would shift each piece
// by one character. The hyphens at 9, 14, 19 and 24 are stepped over, not checked. Nothing is
// reported for a short or malformed text; the affected pieces end early or stay zero.
GUID StringToGUID(std::string_view text) {
  GUID g;
  g.Data1 = hex_piece(text, 1, 8);
  g.Data2 = static_cast<uint16_t>(hex_piece(text, 10, 4));
  g.Data3 = static_cast<uint16_t>(hex_piece(text, 15, 4));
  static constexpr size_t kStarts[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<uint8_t>(hex_piece(text, kStarts[i], 2));
  return g;
}

// The text is 36 characters and a closing zero, which fits the buffer. Its capitals matter, since
// the parsers compare it with constants character by character.
std::string GUIDToString(const GUID& g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1,
                unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

// Gives one byte for each character, with '?' for those the code page lacks, so the original
// cannot be rebuilt from the result. An odd last byte is ignored: 41 00 42 gives "A".
std::string utf16le_to_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t cu = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (cu >= 0xD800 && cu <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t lo = static_cast<unsigned char>(bytes[i + 2]) | static_cast<unsigned char>(bytes[i + 3]) << 8;
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // A pair is one character, outside the code page.
        out += '?';
        // Steps over the second half of the pair; the loop's own step takes the first.
        i += 2;
        continue;
      }
    }
    int b = platform::ansi_byte_of(cu);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// Drops the last whole character without looking whether it is zero. Seven bytes are taken as six,
// and the first four give two characters. With fewer than two bytes there is nothing to drop.
std::string utf16le_text_less_last(std::string_view bytes) {
  size_t whole = bytes.size() / 2 * 2;
  if (whole < 2) return "";
  return utf16le_to_text(bytes.substr(0, whole - 2));
}

// Each byte becomes one 16-bit unit, low byte first. The loop variable is unsigned because bytes
// above 127 would be negative as a signed char and look up the wrong character.
std::string text_to_utf16le(std::string_view text, bool with_terminator) {
  std::string out;
  out.reserve(text.size() * 2 + 2);
  for (unsigned char c : text) {
    char32_t cp = platform::ansi_code_point(c);
    out += static_cast<char>(cp & 0xFF);
    out += static_cast<char>((cp >> 8) & 0xFF);
  }
  if (with_terminator) out.append(2, '\0');
  return out;
}

std::string hex_text(int64_t value, int bits) {
  uint64_t v = static_cast<uint64_t>(value);
  // Cuts the sign extension down to the field's width: -1 with 16 bits gives FFFF. 64 bits are
  // left out because shifting by 64 is undefined. Values of zero or more are printed whole,
  // whatever the width.
  if (value < 0 && bits < 64) v &= (uint64_t(1) << bits) - 1;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return buf;
}

std::string decimal_text(int64_t value) { return std::to_string(value); }

// Built from the last digit backwards and turned round at the end: 1234567 becomes "765,432,1" and
// then "1,234,567". The minus sign is therefore added last. Zero gives an empty text, not "0".
std::string grouped_text(int64_t value) {
  if (value == 0) return "";
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  int n = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (n && n % 3 == 0) out += ',';
    out += *it;
    ++n;
  }
  if (value < 0) out += '-';
  return std::string(out.rbegin(), out.rend());
}

namespace {
// A static inside a function is made on first use, so the handler can be set or called even while
// other globals are still being initialised.
ReportHandler& handler_slot() {
  static ReportHandler h;
  return h;
}
std::string& title_slot() {
  static std::string t = "Setlister";
  return t;
}
}  // namespace

void set_report_handler(ReportHandler handler) { handler_slot() = std::move(handler); }

// With no handler set nothing is shown, and the answer is fixed by the kind: Abort for a procedure
// error, OK for the rest. Setting an empty handler brings this back.
int report(const Report& r) {
  if (handler_slot()) return handler_slot()(r);
  return r.kind == BoxKind::ProcedureError ? vbAbort : vbOK;
}

void set_application_title(std::string title) { title_slot() = std::move(title); }
const std::string& application_title() { return title_slot(); }

ErrorBoxState& error_box() {
  static ErrorBoxState s;
  return s;
}

void raise_past_end() { throw RunTimeError(62, "Input past end of file"); }

// A line of zero or less means that none is known, and the text then ends after the procedure's
// name.
int procedure_error_box(std::string_view name, const RunTimeError& err, int line) {
  Report r;
  r.kind = BoxKind::ProcedureError;
  r.title = application_title() + ": Error in Subroutine " + std::string(name) + " ";
  r.text = "Error # " + std::to_string(err.number()) + " - " + err.what() + "\r\nOccurred in " +
           std::string(name);
  if (line > 0)
    r.text += "\r\n at line " + std::to_string(line) + ".";
  else
    r.text += ".";
  ErrorBoxState& s = error_box();
  s.error_box_title = r.title;
  s.error_box_message = r.text;
  // Title, text and a preset Abort are stored before the handler runs, so it can read them from
  // error_box. If it throws, Abort stays as the recorded answer.
  s.error_box_answer = vbAbort;
  s.error_box_answer = report(r);
  return s.error_box_answer;
}

}  // namespace tags
