// The header object, content description, extended content description
// and file properties parsers.
#include "platform/runtime/runtime.h"
#include "tags/asf_header_reader.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

// Runs before the other parsers: it seeds both accumulators with its own 30 bytes, and they add
// their objects' declared sizes on top. The start position is taken before the read because
// bytes() moves it.
void clsWMAHeadReader::ParseMainHeader() {
  int64_t start = in_.position();
  std::string b = in_.bytes(30);
  auto& h = img.header;
  h.ObjectID = GUID::from_bytes(b);
  h.ObjectSize = platform::get_le64(b, 16);
  h.HeaderObjects = platform::get_le32(b, 24);
  h.Reserved1 = static_cast<uint8_t>(b[28]);
  h.Reserved2 = static_cast<uint8_t>(b[29]);
  img.strHeaderGUID = GUIDToString(h.ObjectID);
  img.ASF_QSize = static_cast<int64_t>(h.ObjectSize);
  img.Accum_HeaderQSize = 30;
  img.Accum_QSize = 30;
  current_tag().Info += size_piece(img.ASF_QSize);
  // The rest of the header and the data object's fixed part in one read;
  // a header claiming more than 1 MB is read piece by piece beyond that.
  constexpr int64_t kMaxWindow = 1 << 20;
  // The first 30 bytes are already consumed, so a declared size of 5000 asks for 4970 + 66 = 5036
  // bytes. A size of 30 or less, or one that turns negative in the signed conversion, skips the
  // prefetch.
  if (img.ASF_QSize > 30) in_.prefetch(img.ASF_QSize < kMaxWindow ? img.ASF_QSize - 30 + 50 + 16 : kMaxWindow);
  HeaderParsed = true;
  header_start_ = start;
}

// The 34 fixed bytes end in five 16-bit lengths at offsets 24 to 32; the texts follow directly,
// without lengths of their own.
void clsWMAHeadReader::ParseContentHeader() {
  std::string b = in_.bytes(34);
  ObjectsRead += 1;
  auto& c = img.content;
  c.ObjectID = GUID::from_bytes(b);
  c.ObjectSize = platform::get_le64(b, 16);
  c.TitleLen = platform::get_le16(b, 24);
  c.ArtistLen = platform::get_le16(b, 26);
  c.CopyrightLen = platform::get_le16(b, 28);
  c.DescriptionLen = platform::get_le16(b, 30);
  c.RatingLen = platform::get_le16(b, 32);
  img.strCD_GUID = GUIDToString(c.ObjectID);
  img.CD_Size = static_cast<int64_t>(c.ObjectSize);
  add_size(img.Accum_HeaderQSize, img.CD_Size);
  img.Accum_QSize = img.Accum_HeaderQSize;
  TagValues& tag = current_tag();
  tag.Info += size_piece(img.CD_Size);

  struct Field {
    uint16_t len;
    std::string* bytes;
    std::string* text;
    std::string* tag_value;
  };
  // The order here is the order in which the texts are read from the file, so rearranging the rows
  // would assign bytes to the wrong fields.
  Field fields[] = {
      {c.TitleLen, &c.TitleBytes, &c.Title, &tag.Title},
      {c.ArtistLen, &c.ArtistBytes, &c.Artist, &tag.artist},
      {c.CopyrightLen, &c.CopyrightBytes, &c.Copyright, &tag.Copyright},
      {c.DescriptionLen, &c.DescriptionBytes, &c.Description, &tag.Description},
      {c.RatingLen, &c.RatingBytes, &c.Rating, &tag.RATING},
  };
  for (auto& f : fields) {
    // An absent text leaves the tag's existing value alone instead of clearing it.
    if (f.len == 0) continue;
    *f.bytes = in_.bytes(f.len);
    // A text too short to hold its terminator reads as empty.
    *f.text = utf16le_text_less_last(*f.bytes);
    *f.tag_value = *f.text;
  }
  tag.IsCopyright = c.CopyrightLen > 0;
}

void clsWMAHeadReader::ParseExtContent() {
  std::string b = in_.bytes(26);
  ObjectsRead += 1;
  auto& e = img.ext_content;
  e.ObjectID = GUID::from_bytes(b);
  e.ObjectSize = platform::get_le64(b, 16);
  e.RecordCount = platform::get_le16(b, 24);
  img.strInfo_GUID = GUIDToString(e.ObjectID);
  img.ExtCont_QSize = static_cast<int64_t>(e.ObjectSize);
  add_size(img.Accum_HeaderQSize, img.ExtCont_QSize);
  img.Accum_QSize = img.Accum_HeaderQSize;
  current_tag().Info += size_piece(img.ExtCont_QSize);
  img.ExtRecordCount = e.RecordCount;
  ParseExtContentData();
}

// Appends this object's records behind those of earlier calls, starting at ExtRecordBase. With
// base 3 and count 2 it fills entries 3 and 4, leaves entry 5 empty and moves the base to 5.
void clsWMAHeadReader::ParseExtContentData() {
  auto& list = img.ExtContentRecords;
  const size_t base = static_cast<size_t>(img.ExtRecordBase);
  const size_t count = img.ExtRecordCount;
  // Entries are added as they are read, so a count the file cannot hold
  // allocates nothing; the list keeps one empty entry behind them.
  if (list.size() < base + 1) list.resize(base + 1);
  img.ExtContSize = 0;
  TagValues& tag = current_tag();
  for (size_t i = base; i < base + count; ++i) {
    if (list.size() < i + 2) list.resize(i + 2);
    ExtContentRecord r;
    r.NameLen = in_.u16();
    // ExtContSize counts bytes as they are consumed: a 16-byte name with 4 bytes of data adds 2 +
    // 16 + 2 + 2 + 4 = 26, and the object's 26 fixed bytes are added after the loop.
    img.ExtContSize += 2 + r.NameLen;
    r.NameBytes = in_.bytes(r.NameLen);
    r.Name = utf16le_text_less_last(r.NameBytes);
    r.DataType = in_.u16();
    img.ExtContSize += 2;
    r.DataLen = in_.u16();
    img.ExtContSize += 2 + r.DataLen;
    if (r.DataLen > 0) {
      r.DataBytes = in_.bytes(r.DataLen);
      switch (r.DataType) {
        case 0: r.Data.v = utf16le_text_less_last(r.DataBytes); break;
        case 1: r.Data.v = ByteArray{r.DataBytes}; break;
        case 2:
        case 3:
        case 4:
        case 5: r.Data = decode_number(r.DataType, r.DataBytes); break;
        // Other types keep their raw DataBytes while Data stays at its default.
        default: break;
      }
    }
    // Names must match exactly, including case. When a text name repeats, the last record wins; a
    // track number replaces the old one only if the value converts.
    const std::string& n = r.Name;
    if (n == "WM/TrackNumber") {
      if (auto t = track_number_of(r.Data)) tag.TrackNumber = *t;
    } else if (n == "WM/Year") {
      tag.Year = r.Data.as_text();
    } else if (n == "WM/Composer") {
      tag.Composer = r.Data.as_text();
    } else if (n == "WM/Publisher") {
      tag.Publisher = r.Data.as_text();
    } else if (n == "WM/Genre") {
      tag.Genre = r.Data.as_text();
    } else if (n == "WM/AlbumTitle") {
      tag.album = r.Data.as_text();
    } else if (n == "WM/AlbumArtist") {
      tag.AlbumArtist = r.Data.as_text();
    } else if (n == "WM/ProviderRating") {
      tag.ProviderRating = r.Data.as_text();
    }
    // Must come last, because n refers to r.Name and the move hands that string over to the list.
    list[i] = std::move(r);
  }
  // Advances only after every record was read; if a read raises, the base stays where it was
  // although earlier records are already in the list.
  img.ExtRecordBase += static_cast<int32_t>(count);
  img.ExtContSize += 26;
}

// Reads a fixed 104-byte block, copies its fields to img and derives the tag's playing time from
// the play duration and the preroll.
void clsWMAHeadReader::ParseFileProperties() {
  std::string b = in_.bytes(104);
  ObjectsRead += 1;
  auto& f = img.file_props;
  f.ObjectID = GUID::from_bytes(b);
  f.ObjectSize = platform::get_le64(b, 16);
  f.FileID = GUID::from_bytes(std::string_view(b).substr(24, 16));
  f.FileSize = platform::get_le64(b, 40);
  f.CreationDate = platform::get_le64(b, 48);
  f.DataPackets = platform::get_le64(b, 56);
  f.PlayDuration = platform::get_le64(b, 64);
  f.SendDuration = platform::get_le64(b, 72);
  f.PreRoll = platform::get_le64(b, 80);
  f.Flags = platform::get_le32(b, 88);
  f.MinPacketSize = platform::get_le32(b, 92);
  f.MaxPacketSize = platform::get_le32(b, 96);
  f.MaxBitrate = platform::get_le32(b, 100);
  img.strFP_GUID = GUIDToString(f.ObjectID);
  img.FP_QSize = static_cast<int64_t>(f.ObjectSize);
  add_size(img.Accum_HeaderQSize, img.FP_QSize);
  img.Accum_QSize = img.Accum_HeaderQSize;
  img.strFile_GUID = GUIDToString(f.FileID);
  img.FileQSize = static_cast<int64_t>(f.FileSize);
  img.CreationDate.v = QWORD(b, 48);
  img.DataPackets = f.DataPackets;
  img.PlayDuration = f.PlayDuration;
  img.SendDuration = f.SendDuration;
  img.PreRoll = f.PreRoll;

  TagValues& tag = current_tag();
  // The play duration includes the preroll (milliseconds); the play time
  // is what is left, in whole seconds, halves to even, counted exactly.
  int64_t units = static_cast<int64_t>(f.PlayDuration);
  // Converts milliseconds to the 100-nanosecond units of the play duration. A preroll too large to
  // multiply becomes UINT64_MAX, which exceeds any duration, so the next line subtracts nothing.
  uint64_t preroll_units = f.PreRoll > static_cast<uint64_t>(INT64_MAX / 10000) ? UINT64_MAX : f.PreRoll * 10000;
  // A preroll longer than the duration is ignored rather than giving a negative time. A duration
  // of 55000000 with a preroll of 3000 leaves 55000000 - 30000000 = 25000000 units.
  if (units >= 0 && preroll_units <= static_cast<uint64_t>(units)) units -= static_cast<int64_t>(preroll_units);
  int64_t secs = units / 10000000, rest = units % 10000000;
  // Division truncates toward zero, so a negative value is shifted to a floor with a non-negative
  // rest, as the rounding below expects: -5 units become secs -1 and rest 9999995, which then
  // rounds to 0.
  if (rest < 0) {
    rest += 10000000;
    secs -= 1;
  }
  // An exact half goes up only from an odd second: 25000000 units stay at 2 seconds, while
  // 35000000 become 4.
  if (rest > 5000000 || (rest == 5000000 && (secs & 1))) secs += 1;
  // A 64-bit unit count can still exceed 32 bits once expressed in seconds, so the result is
  // clamped before narrowing.
  tag.Length = secs > INT32_MAX ? INT32_MAX : secs < INT32_MIN ? INT32_MIN : static_cast<int32_t>(secs);
  tag.Duration = play_time_text(tag.Length);

  // Bit 0 is the broadcast flag and bit 1 the seekable flag: Flags of 2 gives 0 and 1, and no
  // message is reported.
  img.BroadcastFlag = f.Flags & 1;
  img.SeekableFlag = (f.Flags >> 1) & 1;
  if (img.BroadcastFlag == 1) report({BoxKind::Message, application_title(), "BroadcastFlag = 1"});
}

}  // namespace tags
