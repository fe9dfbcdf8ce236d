// The header extension object and the objects met inside it.
#include "tags/asf_header_reader.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

namespace {
// The text a well-formed extension gives for its reserved GUID; it is compared as text, so its
// case and hyphens must be those of GUIDToString.
constexpr const char* kExtReserved1 = "ABD3D211-A9BA-11CF-8EE6-00C00C205365";
}

// The bookkeeping every extension member parser does after its fixed part.
static void extension_member_read(AsfImage& img, int32_t& ext_objects, int64_t size) {
  ext_objects += 1;
  add_size(img.Accum_HeaderQSize, size);
  img.Accum_QSize = img.Accum_HeaderQSize;
  // Starts at ExtDataSize in ParseHeaderExtension and drops by each member's stated size: 200 less
  // a compatibility object of 26 leaves 174.
  img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, size));
}

// Reads only the 46 fixed bytes and leaves the position on the first member, so the walk in
// run_pass hands the members to their own parsers. Wrong fixed values are reported, and reading
// goes on.
void clsWMAHeadReader::ParseHeaderExtension() {
  std::string b = in_.bytes(46);
  auto& e = img.extension;
  e.ObjectID = GUID::from_bytes(b);
  e.ObjectSize = platform::get_le64(b, 16);
  e.ASF_Reserved_1 = GUID::from_bytes(std::string_view(b).substr(24, 16));
  e.Reserved2 = static_cast<int16_t>(platform::get_le16(b, 40));
  e.ExtDataSize = platform::get_le32(b, 42);
  ExtObjectsRead += 1;
  img.strEXT_GUID = GUIDToString(e.ObjectID);
  img.strExtReserved1_GUID = GUIDToString(e.ASF_Reserved_1);
  img.Ext_QSize = static_cast<int64_t>(e.ObjectSize);
  // Only the fixed part is added, because the members add their own sizes; adding ObjectSize here
  // would count them twice. With one 26-byte member the total grows by 46 and then 26.
  add_size(img.Accum_HeaderQSize, 46);
  img.Accum_QSize = img.Accum_HeaderQSize;

  if (img.strExtReserved1_GUID != kExtReserved1)
    report({BoxKind::Message, application_title(), "\r\n** Error in ASF_Reserved_1 = " + img.strExtReserved1_GUID});
  std::string text;
  if (e.Reserved2 != 6)
    text += "\r\n** Error in Reserved2 = " + decimal_text(e.Reserved2) + " (" + hex_text(e.Reserved2, 16) + ")";
  img.ExtDataBytesLeft = static_cast<int32_t>(e.ExtDataSize);
  // ObjectSize covers the 46 fixed bytes and ExtDataSize does not, so an ObjectSize of 146 must go
  // with an ExtDataSize of 100.
  if (static_cast<int64_t>(e.ExtDataSize) != wrap_sub(img.Ext_QSize, 46)) {
    text = "There may be an error with the size of the extended data...\r\nObjectSize    = " +
           decimal_text(img.Ext_QSize) + " (" + hex_text(img.Ext_QSize, 64) + ")\r\nExtDataSize   = " +
           decimal_text(e.ExtDataSize) + " (" + hex_text(e.ExtDataSize, 32) + ")";
  }
  if (!text.empty()) report({BoxKind::Message, "ASF_Header_Extension_Object", text});

  // The member objects that follow lie in this range.
  ext_data_start_ = in_.position();
  // The end is exclusive. skip_unknown_object tests an object's start against this range to book
  // it to the extension or the header, and a further header extension replaces the range.
  ext_data_end_ = ext_data_start_ + static_cast<int64_t>(e.ExtDataSize);
}

// Consumes 26 bytes whatever ObjectSize says. Values other than size 26, profile 2 and mode 1 are
// reported but stay in the image.
void clsWMAHeadReader::ParseCompatibility() {
  std::string b = in_.bytes(26);
  auto& c = img.compatibility;
  c.ObjectID = GUID::from_bytes(b);
  c.ObjectSize = platform::get_le64(b, 16);
  c.Profile = static_cast<uint8_t>(b[24]);
  c.Mode = static_cast<uint8_t>(b[25]);
  img.strComp_GUID = GUIDToString(c.ObjectID);
  img.Comp_QSize = static_cast<int64_t>(c.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.Comp_QSize);

  std::string text;
  if (img.Comp_QSize != 26) {
    // The high half is printed first and the low half padded to eight digits, or digits would be
    // lost: 4294967312 gives 1 and 00000010, not 110.
    uint32_t high = static_cast<uint32_t>(c.ObjectSize >> 32), low = static_cast<uint32_t>(c.ObjectSize);
    text += "\r\n** Error in ObjectSize = " + decimal_text(img.Comp_QSize) + " (" + hex_text(high) +
            ZeroPad(hex_text(low), 8) + ") - always 26";
  }
  if (c.Profile != 2) text += "\r\n** Error in Profile = " + decimal_text(c.Profile) + " (" + hex_text(c.Profile) + ")";
  if (c.Mode != 1) text += "\r\n** Error in Mode = " + decimal_text(c.Mode) + " (" + hex_text(c.Mode) + ")";
  if (!text.empty()) report({BoxKind::Message, "Compatibility Object", text});
}

static void read_metadata_head(AsfInput& in, ASF_Metadata_Object& m) {
  std::string b = in.bytes(26);
  m.ObjectID = GUID::from_bytes(b);
  m.ObjectSize = platform::get_le64(b, 16);
  m.RecordCount = platform::get_le16(b, 24);
}

void clsWMAHeadReader::ParseMetaData() {
  read_metadata_head(in_, img.metadata);
  img.strMetaData_GUID = GUIDToString(img.metadata.ObjectID);
  img.MetaData_QSize = static_cast<int64_t>(img.metadata.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.MetaData_QSize);
  ParseMetaDataData("MetaData", img.metadata.RecordCount);
}

// Its records go into the same list as those of ParseMetaData, in file order, so a record's index
// there tells the writer which object it came from.
void clsWMAHeadReader::ParseMetadataLibrary() {
  read_metadata_head(in_, img.metadata_library);
  img.strMetadata_Library_GUID = GUIDToString(img.metadata_library.ObjectID);
  img.Metadata_Library_QSize = static_cast<int64_t>(img.metadata_library.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.Metadata_Library_QSize);
  ParseMetaDataData("MetaDataLibrary", img.metadata_library.RecordCount);
}

// Reads MetaDataCount records, each a 12-byte head, then NameLen bytes of name and DataLen bytes
// of data. The raw bytes are kept beside the decoded value, as the writer sizes its records from
// them.
void clsWMAHeadReader::ParseMetaDataData(std::string_view, int32_t MetaDataCount) {
  TagValues& tag = current_tag();
  for (int32_t k = 0; k < MetaDataCount; ++k) {
    MetaDataRecord r;
    std::string head = in_.bytes(12);
    r.Reserved = static_cast<int16_t>(platform::get_le16(head, 0));
    r.StreamNumber = static_cast<int16_t>(platform::get_le16(head, 2));
    r.NameLen = platform::get_le16(head, 4);
    r.DataType = platform::get_le16(head, 6);
    r.DataLen = platform::get_le32(head, 8);
    r.NameBytes = in_.bytes(r.NameLen);
    r.Name = utf16le_text_less_last(r.NameBytes);
    if (r.DataLen > 0) {
      // Large values (pictures) are read by their 32-bit length; the file
      // must hold them.
      r.DataBytes = in_.bytes(r.DataLen);
      // Types 0 and 1 are decoded as text, 2 to 5 as numbers and 6 as a GUID; a record of another
      // type keeps its raw bytes without a decoded value.
      switch (r.DataType) {
        case 0:
        case 1: r.Data.v = utf16le_text_less_last(r.DataBytes); break;
        case 2:
        case 3:
        case 4:
        case 5: r.Data = decode_number(r.DataType, r.DataBytes); break;
        case 6:
          GUIDBuffer = r.DataBytes.substr(0, 16);
          LastReadGUID = GUIDToString(GUID::from_bytes(GUIDBuffer));
          r.Data.v = LastReadGUID;
          break;
        default: break;
      }
    } else if (r.DataType == 6) {
      report({BoxKind::Message, application_title(), "Get a Guid in ParseMetaDataData"});
    }
    if (r.Name == "WM/TrackNumber") {
      if (auto t = track_number_of(r.Data)) tag.TrackNumber = *t;
    }
    img.MetaDataRecords.push_back(std::move(r));
    // Must grow with the list: scan_for_write compares it with the records it counts in the file
    // before it lets metadata objects be written from the image.
    img.MetaDataTotal += 1;
  }
}

void clsWMAHeadReader::ParsePadding() {
  std::string b = in_.bytes(24);
  img.padding.ObjectID = GUID::from_bytes(b);
  img.padding.ObjectSize = platform::get_le64(b, 16);
  img.strPad_GUID = GUIDToString(img.padding.ObjectID);
  img.Pad_QSize = static_cast<int64_t>(img.padding.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.Pad_QSize);
  img.PaddingLen = wrap_sub(img.Pad_QSize, 24);
  // An ObjectSize below 24 gives a negative length. In a first pass the error makes ReadWMAHeader
  // repeat the walk; in the repeat it reaches the caller.
  if (img.PaddingLen < 0) throw RunTimeError(5, "Invalid procedure call or argument");
  img.bytPaddingData = in_.bytes(img.PaddingLen);
  // One past the 0-based end, so users subtract 1: a padding of 124 bytes at offset 1000 ends at
  // 1124 and gives 1125.
  img.PaddingEnd = in_.position() + 1;
}

// Reads 88 fixed bytes, then the stream names, then the payload extension systems. Bytes the
// object holds after those are not consumed, so the walk meets them as its next object.
void clsWMAHeadReader::ParseExtendedStream() {
  std::string b = in_.bytes(88);
  auto& x = img.ext_stream;
  x.ObjectID = GUID::from_bytes(b);
  x.ObjectSize = platform::get_le64(b, 16);
  x.StartTime = platform::get_le64(b, 24);
  x.EndTime = platform::get_le64(b, 32);
  int32_t* longs[] = {&x.DataBitrate, &x.BufferSize, &x.InitialBufferFullness, &x.AltDataBitrate,
                      &x.AltBufferSize, &x.AltInitBufferFullness, &x.MaxObjectSize, &x.Flags};
  for (int i = 0; i < 8; ++i) *longs[i] = static_cast<int32_t>(platform::get_le32(b, 40 + 4 * i));
  x.StreamNumber = static_cast<int16_t>(platform::get_le16(b, 72));
  x.StreamLangIDIndex = static_cast<int16_t>(platform::get_le16(b, 74));
  x.AvgTimePerFrame = platform::get_le64(b, 76);
  x.StreamNameCount = platform::get_le16(b, 84);
  x.PayloadExtSystemCount = platform::get_le16(b, 86);
  img.strExtStream_GUID = GUIDToString(x.ObjectID);
  img.ExtStream_QSize = static_cast<int64_t>(x.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.ExtStream_QSize);

  for (uint16_t i = 0; i < x.StreamNameCount; ++i) {
    StreamName n;
    n.LangIDIndex = in_.u16();
    n.StreamNameLen = in_.u16();
    n.StreamNameBytes = in_.bytes(n.StreamNameLen);
    // Names and records are appended in step and not cleared between objects, so the writer takes
    // the last StreamNameCount entries for the last object.
    img.StreamNames.push_back(utf16le_to_text(n.StreamNameBytes));
    img.StreamNameRecords.push_back(std::move(n));
  }
  for (uint16_t i = 0; i < x.PayloadExtSystemCount; ++i) {
    PayloadExtensionSystem p;
    std::string s = in_.bytes(22);
    p.ExtSystemID = GUID::from_bytes(s);
    p.ExtDataSize = platform::get_le16(s, 16);
    p.ExtSystemInfoLen = platform::get_le32(s, 18);
    p.ExtSystemIDText = GUIDToString(p.ExtSystemID);
    p.ExtSystemInfo = in_.bytes(p.ExtSystemInfoLen);
    img.PayloadExtensionSystems.push_back(std::move(p));
  }
}

void clsWMAHeadReader::ParsePlaceholder() {
  std::string b = in_.bytes(34);
  auto& p = img.placeholder;
  p.ObjectID = GUID::from_bytes(b);
  p.ObjectSize = platform::get_le64(b, 16);
  int16_t* words[] = {&p.Word1, &p.Word2, &p.Word3, &p.Word4, &p.Word5};
  for (int i = 0; i < 5; ++i) *words[i] = static_cast<int16_t>(platform::get_le16(b, 24 + 2 * i));
  img.strPH_GUID = GUIDToString(p.ObjectID);
  img.PH_QSize = static_cast<int64_t>(p.ObjectSize);
  extension_member_read(img, ExtObjectsRead, img.PH_QSize);
}

}  // namespace tags
