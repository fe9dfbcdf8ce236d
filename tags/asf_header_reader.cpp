/*
 * Walks the objects of an ASF file in file order, matching their GUIDs against a table and calling
 * the parser the row names, which fills the image and the current tag. ReadWMAHeader runs one pass
 * and, after a run-time error or lack of memory, one more from an empty image. A pass peeks at the
 * next GUID and puts the position back, because the parser reads its object from the first byte.
 * Objects without a parser are stepped over by their stated size. ObjectsRead is compared with the
 * header's object count to end the walk.
 */
#include "tags/asf_header_reader.h"

#include <new>

#include "platform/runtime/clock.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

namespace {

using Parser = void (clsWMAHeadReader::*)();

// A null parser gives the GUID a name but leaves the object to skip_unknown_object. The GUID is
// compared as text, so its case must be that of GUIDToString.
struct DispatchRow {
  const char* guid;
  const char* name;
  Parser parser;
};

// In the order the walk compares them.
const DispatchRow kDispatch[] = {
    {"75B22668-668E-11CF-A6D9-00AA0062CE6C", "ASF_TempFileHeader", &clsWMAHeadReader::ParseMainHeader},
    {"75B22630-668E-11CF-A6D9-00AA0062CE6C", "ASF_Header_Object", &clsWMAHeadReader::ParseMainHeader},
    {"75B22633-668E-11CF-A6D9-00AA0062CE6C", "ASF_Content_Description_Object",
     &clsWMAHeadReader::ParseContentHeader},
    {"D2D0A440-E307-11D2-97F0-00A0C95EA850", "ASF_Extended_Content_Description_Object",
     &clsWMAHeadReader::ParseExtContent},
    {"8CABDCA1-A947-11CF-8EE4-00C00C205365", "ASF_File_Properties_Object",
     &clsWMAHeadReader::ParseFileProperties},
    {"5FBF03B5-A92E-11CF-8EE3-00C00C205365", "ASF_Header_Extension_Object",
     &clsWMAHeadReader::ParseHeaderExtension},
    {"26F18B5D-4584-47EC-9F5F-0E651F0452C9", "ASF_Undocumented_Compatibility_GUID",
     &clsWMAHeadReader::ParseCompatibility},
    {"C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA", "ASF_Metadata_Object", &clsWMAHeadReader::ParseMetaData},
    {"1806D474-CADF-4509-A4BA-9AABCB96AAE8", "ASF_Padding_Object", &clsWMAHeadReader::ParsePadding},
    {"14E6A5CB-C672-4332-8399-A96952065B5A", "ASF_Extended_Stream_Properties_Object",
     &clsWMAHeadReader::ParseExtendedStream},
    {"D9AADE20-7C17-4F9C-BC28-8555DD98E2A2", "ASF_Index_Placeholder_Object",
     &clsWMAHeadReader::ParsePlaceholder},
    {"44231C94-9498-49D1-A141-1D134E457054", "ASF_Metadata_Library_Object",
     &clsWMAHeadReader::ParseMetadataLibrary},
    {"86D15240-311D-11D0-A3A4-00A0C90348F6", "ASF_Codec_List_Object", &clsWMAHeadReader::ParseCodecList},
    {"B7DC0791-A9B7-11CF-8EE6-00C00C205365", "ASF_Stream_Properties_Object",
     &clsWMAHeadReader::ParseStreamProperties},
    {"7BF875CE-468D-11D1-8D82-006097C9A2B2", "ASF_Stream_Bitrate_Properties_Object",
     &clsWMAHeadReader::ParseStreamBitrate},
    {"75B22636-668E-11CF-A6D9-00AA0062CE6C", "ASF_Data_Object", &clsWMAHeadReader::ParseData},
    // A stream type, not an object: named, but walked as an unknown object.
    {"F8699E40-5B4D-11CF-A8FD-00805F5C442B", "ASF_Audio_Media", nullptr},
};

constexpr int64_t kWatchdogMs = 60 * 1000;
constexpr int32_t kMaxObjectNames = 32767;

}  // namespace

std::string clsWMAHeadReader::ReturnGUIDName(std::string_view guid_text) {
  for (const auto& row : kDispatch)
    if (guid_text == row.guid) return row.name;
  return kUnknownGUIDName;
}

// The caller must see that 16 bytes remain. GetGUID, by contrast, moves past them and sets
// LastReadGUID.
void clsWMAHeadReader::TestNextGUID() {
  int64_t at = in_.position();
  GUIDBuffer = in_.bytes(16);
  NextGUIDText = GUIDToString(GUID::from_bytes(GUIDBuffer));
  in_.seek(at);
}

void clsWMAHeadReader::GetGUID() {
  GUIDBuffer = in_.bytes(16);
  LastReadGUID = GUIDToString(GUID::from_bytes(GUIDBuffer));
}

void clsWMAHeadReader::ReadWMAHeader(const std::string& path) {
  FileName = path;
  WatchdogOff = false;
  HeaderParsed = false;
  BytesRead = 0;
  try {
    run_pass();
    return;
  } catch (const RunTimeError&) {
  } catch (const std::bad_alloc&) {
  }
  // run_pass books its bytes only when it ends normally, so a pass that threw is booked here,
  // before the file is closed.
  BytesRead += in_.bytes_read();
  in_.close();
  // One repeat pass, without the watchdog; its error goes to the caller.
  WatchdogOff = true;
  try {
    run_pass();
  } catch (const std::bad_alloc&) {
    BytesRead += in_.bytes_read();
    in_.close();
    // Turned into a RunTimeError so the caller meets the same error type as for the other run-time
    // failures of the repeat.
    throw RunTimeError(7, "Out of memory");
  } catch (...) {
    BytesRead += in_.bytes_read();
    in_.close();
    throw;
  }
}

// True for an object that starts inside the header but outside the last extension: with the header
// at 0 and ASF_QSize 5000, a start of 4900 counts and 5000 does not.
bool clsWMAHeadReader::unknown_counts_as_top(int64_t start) const {
  if (!HeaderParsed || header_start_ < 0) return false;
  if (start >= ext_data_start_ && start < ext_data_end_) return false;
  return img.ASF_QSize > 0 && start - header_start_ < img.ASF_QSize;
}

bool clsWMAHeadReader::skip_unknown_object() {
  int64_t start = in_.position();
  if (in_.remaining() < 24) return false;
  in_.skip(16);
  uint64_t size = in_.u64();
  // Back to the start first, so remaining() covers the whole object when the size is checked
  // against it.
  in_.seek(start);
  // A size below 24 could not even hold the GUID and size, and a size of 0 would leave the walk on
  // the same object.
  if (size < 24 || size > static_cast<uint64_t>(in_.remaining())) return false;
  in_.seek(start + static_cast<int64_t>(size));
  bool in_extension = start >= ext_data_start_ && start < ext_data_end_;
  if (in_extension) {
    ExtObjectsRead += 1;
    add_size(img.Accum_HeaderQSize, static_cast<int64_t>(size));
    img.Accum_QSize = img.Accum_HeaderQSize;
    img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, static_cast<int64_t>(size)));
  } else if (unknown_counts_as_top(start)) {
    ObjectsRead += 1;
    add_size(img.Accum_HeaderQSize, static_cast<int64_t>(size));
    img.Accum_QSize = img.Accum_HeaderQSize;
  }
  return true;
}

void clsWMAHeadReader::run_pass() {
  // A repeat pass must not add to lists the failed pass began.
  img = AsfImage{};
  // With both ends of the range at -1, no object counts as an extension member before an extension
  // is read.
  header_start_ = ext_data_start_ = ext_data_end_ = -1;
  HeaderParsed = false;

  in_.open(FileName);
  TagValues& tag = current_tag();
  int64_t length = in_.length();
  tag.FileSize = decimal_text(length);
  tag.Info = grouped_text(length) + " (" + hex_text(length, 64) + ")" + " | ";

  const int64_t started = platform::clock().ticks_ms();
  ObjectsRead = 0;
  ExtObjectsRead = 0;
  ObjectNameCount = 0;
  ObjectNames.assign(2, std::string());

  for (;;) {
    ObjectNames.resize(static_cast<size_t>(ObjectNameCount) + 2);
    if (in_.remaining() < 16) {
      // A GUID that cannot be read whole ends the walk like an unknown one.
      ObjectNames[ObjectNameCount] = kUnknownGUIDName;
      break;
    }
    TestNextGUID();
    ObjectNames[ObjectNameCount] = ReturnGUIDName(NextGUIDText);

    Parser parser = nullptr;
    for (const auto& row : kDispatch)
      if (NextGUIDText == row.guid) {
        parser = row.parser;
        break;
      }
    bool known = parser != nullptr;
    if (known) {
      (this->*parser)();
    } else {
      // Skipped by its size; one that cannot be skipped within the file
      // ends the walk here.
      if (!skip_unknown_object()) break;
    }

    if (!WatchdogOff && platform::clock().ticks_ms() - started > kWatchdogMs) break;
    // The name count is a 16-bit counter: a file of that many objects ends
    // the walk rather than growing the list without bound.
    if (ObjectNameCount >= kMaxObjectNames) break;
    ObjectNameCount += 1;

    // With 5 objects declared the walk goes on after the fourth and can stop once the fifth is
    // counted.
    if (static_cast<int64_t>(ObjectsRead) < static_cast<int64_t>(img.header.HeaderObjects)) continue;
    // Objects the table does not know, met before any header, do not end
    // the walk: the header may follow them.
    if (!known && !HeaderParsed) continue;
    break;
  }

  img.AccumRead_QSize = img.Accum_QSize;
  const uint64_t sizes[] = {img.content.ObjectSize,    img.ext_content.ObjectSize, img.file_props.ObjectSize,
                            img.compatibility.ObjectSize, img.metadata.ObjectSize,  img.padding.ObjectSize,
                            img.ext_stream.ObjectSize,  img.placeholder.ObjectSize, img.metadata_library.ObjectSize,
                            img.codec_list.ObjectSize,  img.stream.ObjectSize,      img.bitrate.ObjectSize,
                            img.data.ObjectSize};
  // The header object and the extension enter with their fixed 30 and 46 bytes, since their
  // ObjectSize also covers the objects inside them.
  uint64_t total = 30 + 46;
  for (uint64_t v : sizes) total += v;
  img.calcFileQSize = static_cast<int64_t>(total);
  BytesRead += in_.bytes_read();
  in_.close();
}

}  // namespace tags
