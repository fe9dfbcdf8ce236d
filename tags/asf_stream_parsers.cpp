// The codec list, stream properties, stream bit rate and data objects.
#include <cmath>
#include <vector>

#include "platform/runtime/runtime.h"
#include "tags/asf_header_reader.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

namespace {
constexpr const char* kCodecReserved2 = "86D15241-311D-11D0-A3A4-00A0C90348F6";
constexpr const char* kAudioMedia = "F8699E40-5B4D-11CF-A8FD-00805F5C442B";

// Starting with one empty part means parts[0] exists even for an empty text, which GetCodecs
// relies on. A comma at the end adds an empty last part.
std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// A figure of the codec's description: "64", "22.05", "-1".
constexpr platform::NumberForm kFigure{.fraction = true};

// Accepts digits only: a sign, a point, an inner blank or an empty text fails, which leaves the
// figure to the fractional branch in GetCodecs.
bool whole_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

// Reads the 44-byte head: object GUID at 0, size at 16, reserved GUID at 24, entry count at 40.
// The entries follow at once, so GetCodecs must start with the reader right behind the head.
void clsWMAHeadReader::ParseCodecList() {
  std::string b = in_.bytes(44);
  ObjectsRead += 1;
  auto& c = img.codec_list;
  c.ObjectID = GUID::from_bytes(b);
  c.ObjectSize = platform::get_le64(b, 16);
  c.ASF_Reserved_2 = GUID::from_bytes(std::string_view(b).substr(24, 16));
  c.CodecEntriesCount = platform::get_le32(b, 40);
  img.strCodec_GUID = GUIDToString(c.ObjectID);
  img.Codec_QSize = static_cast<int64_t>(c.ObjectSize);
  // Accum_HeaderQSize sums the stated sizes of the header objects, and Accum_QSize is set to that
  // sum again each time. ParseData later adds its own size to Accum_QSize alone.
  add_size(img.Accum_HeaderQSize, img.Codec_QSize);
  img.Accum_QSize = img.Accum_HeaderQSize;
  std::string reserved = GUIDToString(c.ASF_Reserved_2);
  // A mismatch is only reported; the entries are still read.
  if (reserved != kCodecReserved2)
    report({BoxKind::Message, "ASF_Codec_List_Object", "\r\n** GUID Error in ASF_Reserved_2 = " + reserved});
  GetCodecs();
}

// ParseAudio writes the same Bitrate, Frequency and Mode of the current tag, so where both set a
// field the one that runs later decides.
void clsWMAHeadReader::GetCodecs() {
  img.CodecCount = img.codec_list.CodecEntriesCount;
  TagValues& tag = current_tag();
  // Entries are added as they are read: a count the file cannot hold
  // ends at the end of the file, not in an allocation.
  for (uint32_t k = 0; k < img.CodecCount; ++k) {
    CodecEntry e;
    e.Type = in_.u16();
    // The entry is read in full even so, because the next one starts right after its last byte.
    if (e.Type != 2) report({BoxKind::Message, application_title(), "This is not an audio codec!"});
    e.NameLen = in_.u16();
    // Name and description lengths count 16-bit characters, hence the factor 2; DataLen below
    // counts bytes. The stored bytes stay whole, while the text form drops the last character,
    // where the terminator stands.
    e.NameBytes = in_.bytes(2 * int64_t(e.NameLen));
    e.Name = utf16le_text_less_last(e.NameBytes);
    e.DescriptionLen = in_.u16();
    if (e.DescriptionLen > 0) {
      e.DescriptionBytes = in_.bytes(2 * int64_t(e.DescriptionLen));
      e.Description = utf16le_text_less_last(e.DescriptionBytes);
    }
    e.DataLen = in_.u16();
    if (e.DataLen > 0) {
      e.DataBytes = in_.bytes(e.DataLen);
      // Low byte first: 61 01 gives 0x0161. A single byte leaves the high half zero.
      e.FormatTag = static_cast<uint16_t>(static_cast<unsigned char>(e.DataBytes[0]) |
                                          (e.DataBytes.size() > 1 ? static_cast<unsigned char>(e.DataBytes[1]) << 8 : 0));
    }
    // Only the first 21 characters count, so a name that goes on after the 9 matches too.
    if (e.Name.compare(0, 21, "Windows Media Audio 9") == 0 && e.Name.size() >= 21) {
      // The description reads like "64 kbps, 44 kHz, stereo 1-pass CBR";
      // parts that are missing are skipped.
      std::vector<std::string> parts = split_commas(e.Description);
      // Clears an earlier figure, so a description without a usable one leaves 0.
      tag.Bitrate = 0;
      std::string p0 = platform::ucase(parts[0]);
      size_t at = p0.find("KBPS");
      if (at != std::string::npos) {
        // p is the 1-based place of "KBPS", and the cut ends two before it, at the character ahead
        // of the blank. In "128 kbps" p is 5, so characters 1 to 3 give "128"; in "64 kbps" p is
        // 4, from is raised from 0 to 1, and characters 1 to 2 give "64".
        long long p = static_cast<long long>(at) + 1;
        long long from = p - 4 < 1 ? 1 : p - 4;
        std::string cut = platform::trim(platform::mid(parts[0], from, (p - 2) - from + 1));
        if (platform::is_number_text(cut, kFigure)) {
          double kbps = platform::round_even(platform::val(cut));
          double bits = kbps * 1000.0;
          // Checked while still a double, because converting an out-of-range double to an integer
          // is undefined.
          if (bits >= INT32_MIN && bits <= INT32_MAX) tag.Bitrate = static_cast<int32_t>(bits);
        }
      }
      if (parts.size() > 1) {
        std::string p1 = platform::trim(parts[1]);
        size_t q = platform::ucase(p1).find("KHZ");
        if (q != std::string::npos) {
          std::string f = platform::trim(platform::replace_all(p1.substr(0, q), ",", ""));
          // Six digits at most keep the product within 32 bits: 999999 times 1000 is 999,999,000.
          // " 44 kHz" is trimmed, cut to "44" and becomes 44000.
          if (whole_digits(f) && f.size() <= 6) {
            tag.Frequency = static_cast<int32_t>(platform::whole_number(f).value_or(0) * 1000);
          } else if (platform::is_number_text(f, kFigure)) {
            // A fractional figure such as 22.05 is taken as the figure times 1000.
            double hz = platform::round_even(platform::val(f) * 1000.0);
            if (hz >= 0 && hz <= INT32_MAX) tag.Frequency = static_cast<int32_t>(hz);
          }
        }
      }
      if (parts.size() > 2) tag.Mode = parts[2];
    }
    // The entry is moved out, so nothing may use e after this. CodecCount is the number the object
    // states, CodecTotal the number of entries really read.
    img.CodecEntries.push_back(std::move(e));
    img.CodecTotal += 1;
  }
}

// The 78-byte head is followed by the type-specific data and then by the error correction data,
// with no gap between them.
void clsWMAHeadReader::ParseStreamProperties() {
  std::string b = in_.bytes(78);
  ObjectsRead += 1;
  auto& s = img.stream;
  s.ObjectID = GUID::from_bytes(b);
  s.ObjectSize = platform::get_le64(b, 16);
  s.StreamType = GUID::from_bytes(std::string_view(b).substr(24, 16));
  s.ErrorCorrectionType = GUID::from_bytes(std::string_view(b).substr(40, 16));
  s.TimeOffset = platform::get_le64(b, 56);
  s.TypeDataLen = platform::get_le32(b, 64);
  s.ErrorDataLen = platform::get_le32(b, 68);
  s.Flags = static_cast<int16_t>(platform::get_le16(b, 72));
  s.Reserved = static_cast<int32_t>(platform::get_le32(b, 74));
  img.strStream_GUID = GUIDToString(s.ObjectID);
  img.strStreamType_GUID = GUIDToString(s.StreamType);
  img.strError_GUID = GUIDToString(s.ErrorCorrectionType);
  img.Stream_QSize = static_cast<int64_t>(s.ObjectSize);
  add_size(img.Accum_HeaderQSize, img.Stream_QSize);
  img.Accum_QSize = img.Accum_HeaderQSize;
  // The width of 32 makes a negative value show as eight hex digits: -1 gives FFFFFFFF.
  current_tag().Info +=
      SpacePad(decimal_text(s.Reserved) + " (" + hex_text(s.Reserved, 32) + ")", 10) + " | ";
  // Works on the text form, so kAudioMedia must be spelled as GUIDToString writes it, in capitals
  // and without braces. Either branch has to use up the type-specific data, because the error
  // correction data is read from wherever it stops.
  if (img.strStreamType_GUID == kAudioMedia) {
    ParseAudio();
  } else {
    img.TypeSpecificBytes = in_.bytes(s.TypeDataLen);
    img.TypeSpecificData = utf16le_to_text(img.TypeSpecificBytes);
  }
  img.ErrorCorrectionData = in_.bytes(s.ErrorDataLen);
}

void clsWMAHeadReader::ParseAudio() {
  std::string b = in_.bytes(18);
  auto& a = img.audio;
  a.CodecID = platform::get_le16(b, 0);
  a.NumChannels = platform::get_le16(b, 2);
  a.SamplesPerSec = platform::get_le32(b, 4);
  a.AvgBytesPerSec = platform::get_le32(b, 8);
  a.BlockAlignment = platform::get_le16(b, 12);
  a.BitsPerSample = platform::get_le16(b, 14);
  a.CodecDataSize = platform::get_le16(b, 16);
  a.CodecData = in_.bytes(a.CodecDataSize);

  TagValues& tag = current_tag();
  // A rate that does not fit the signed field leaves the tag's earlier value.
  if (a.SamplesPerSec <= INT32_MAX) tag.Frequency = static_cast<int32_t>(a.SamplesPerSec);
  // The stream's bit rate is 8 bits a byte, cut down to whole thousands.
  int64_t bits = 8 * static_cast<int64_t>(a.AvgBytesPerSec);
  // 16002 bytes a second are 128016 bits, cut to 128000. The product is taken in 64 bits, so it
  // cannot wrap before the range check.
  bits -= bits % 1000;
  if (bits <= INT32_MAX) tag.Bitrate = static_cast<int32_t>(bits);
  switch (a.NumChannels) {
    case 1: tag.Mode = "Mono"; break;
    case 2: tag.Mode = "Stereo"; break;
    case 6: tag.Mode = "5.1 Surround"; break;
    // Other channel counts keep the Mode set before.
    default: break;
  }
}

void clsWMAHeadReader::ParseStreamBitrate() {
  std::string b = in_.bytes(26);
  ObjectsRead += 1;
  auto& r = img.bitrate;
  r.ObjectID = GUID::from_bytes(b);
  r.ObjectSize = platform::get_le64(b, 16);
  r.BitrateRecords = platform::get_le16(b, 24);
  img.strBitRate_GUID = GUIDToString(r.ObjectID);
  img.BitRate_QSize = static_cast<int64_t>(r.ObjectSize);
  add_size(img.Accum_HeaderQSize, img.BitRate_QSize);
  img.Accum_QSize = img.Accum_HeaderQSize;
  // Six bytes a record: two of flags, then four of bit rate. New records go behind those already
  // in the list.
  for (uint16_t i = 0; i < r.BitrateRecords; ++i) {
    std::string rec = in_.bytes(6);
    img.BitrateRecordList.push_back({static_cast<int16_t>(platform::get_le16(rec, 0)),
                                     static_cast<int32_t>(platform::get_le32(rec, 2))});
  }
}

// Compares its packet count with img.DataPackets, so the file properties must have been read
// first. Mismatches are gathered in text and reported at the end, once the positions are set.
void clsWMAHeadReader::ParseData() {
  std::string b = in_.bytes(50);
  ObjectsRead += 1;
  auto& d = img.data;
  d.ObjectID = GUID::from_bytes(b);
  d.ObjectSize = platform::get_le64(b, 16);
  d.FileID = GUID::from_bytes(std::string_view(b).substr(24, 16));
  d.TotalDataPackets = platform::get_le64(b, 40);
  d.Reserved = static_cast<int16_t>(platform::get_le16(b, 48));
  img.strData_GUID = GUIDToString(d.ObjectID);
  img.Data_QSize = static_cast<int64_t>(d.ObjectSize);
  add_size(img.Accum_QSize, img.Data_QSize);
  img.strDataFileID_GUID = GUIDToString(d.FileID);
  img.TotalDataPackets = d.TotalDataPackets;

  std::string text;
  if (d.TotalDataPackets != img.DataPackets) {
    int64_t n = static_cast<int64_t>(d.TotalDataPackets);
    text += "\r\n** Error in TotalDataPackets = " + decimal_text(n) + " (" + hex_text(n, 64) +
            ")\r\nIt must be equal to the Data Packet Count field in the File Properties Object.";
  }
  if (d.Reserved != 257)
    text += "\r\n** Error in Reserved = " + decimal_text(d.Reserved) + " (" + hex_text(d.Reserved, 16) + ")";

  // The head alone takes 50 bytes, so a smaller size would make the packet length negative. Sizes
  // from 2^63 up are negative as int64_t and stop here as well.
  if (img.Data_QSize < 50) throw RunTimeError(5, "Invalid procedure call or argument");
  // The packets stay in the file: the writer copies them from there.
  img.DataStart = in_.position() + 1;
  img.PacketDataOffset = in_.position();
  img.PacketDataLength = wrap_sub(img.Data_QSize, 50);
  // A file cut short holds fewer packet bytes than stated: with 1000 stated and 600 left, the seek
  // goes on by 600 and stays within the file.
  img.PacketBytesPresent = img.PacketDataLength < in_.remaining() ? img.PacketDataLength : in_.remaining();
  in_.seek(in_.position() + img.PacketBytesPresent);
  img.LastAddress = in_.position();
  // File length less all stated sizes: above zero when bytes follow the data object, below zero
  // when the file ends early.
  img.ExcessDataCount = wrap_sub(in_.length(), img.Accum_QSize);

  if (!text.empty()) report({BoxKind::Message, "ASF_Data_Object", text});
}

}  // namespace tags
