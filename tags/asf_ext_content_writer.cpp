// The extended content description and the metadata objects as written:
// the descriptors read, with the current tag's values put into those it
// names, and the tag fields the file lacked added after them.
#include "platform/files/binary_file.h"
#include "tags/asf_header_reader.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

namespace {

constexpr const char* kExtContentGUID = "D2D0A440-E307-11D2-97F0-00A0C95EA850";
constexpr const char* kMetadataGUID = "C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA";

// The current tag's value for a descriptor name (compared exactly), or
// nothing for a name the tag does not hold.
TaggedValue tag_value(const std::string& name, const TagValues& t) {
  TaggedValue v;
  if (name == "WM/Track")
    v.v = static_cast<int32_t>(static_cast<uint32_t>(t.TrackNumber) - 1u);
  else if (name == "WM/TrackNumber")
    v.v = t.TrackNumber;
  else if (name == "WM/Year")
    v.v = t.Year;
  else if (name == "WM/Composer")
    v.v = t.Composer;
  else if (name == "WM/Publisher")
    v.v = t.Publisher;
  else if (name == "WM/Genre")
    v.v = t.Genre;
  else if (name == "WM/AlbumTitle")
    v.v = t.album;
  else if (name == "WM/AlbumArtist")
    v.v = t.AlbumArtist;
  else if (name == "WM/ProviderRating")
    v.v = t.ProviderRating;
  return v;
}

// Some writers repeat the content description's texts as descriptors
// ("title", "Author"); they follow the texts the content description gets,
// so the file does not hold two titles.
std::string content_text(const std::string& name, const TagValues& t) {
  std::string n;
  for (char c : name) n += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (n == "title") return t.Title;
  if (n == "author") return t.artist;
  if (n == "copyright") return t.Copyright;
  if (n == "description") return t.Description;
  if (n == "rating") return t.RATING;
  return {};
}

bool tag_holds(const std::string& name, const TagValues& t) {
  TaggedValue v = tag_value(name, t);
  if (const auto* s = std::get_if<std::string>(&v.v)) return !s->empty();
  if (const auto* n = std::get_if<int32_t>(&v.v)) return *n != 0;
  return false;
}

// A new value's type and bytes.
void encode(ExtContentRecord& r) {
  if (const auto* s = std::get_if<std::string>(&r.Data.v)) {
    r.DataType = 0;
    r.DataBytes = text_to_utf16le(*s, true);
  } else if (const auto* n = std::get_if<int32_t>(&r.Data.v)) {
    r.DataType = 3;
    r.DataBytes = le32(static_cast<uint32_t>(*n));
  }
  r.DataLen = length16(r.DataBytes.size());
}

// The tag fields a WMA file carries as descriptors, in the order they are
// added when the file has none of that name.
constexpr const char* kTagDescriptors[] = {"WM/TrackNumber", "WM/Year",        "WM/Composer",
                                           "WM/Publisher",   "WM/Genre",       "WM/AlbumTitle",
                                           "WM/AlbumArtist", "WM/ProviderRating"};

}  // namespace

void clsWMAHeadReader::BuildExtContentData() {
  const TagValues& tag = current_tag();
  auto& list = img.ExtContentRecords;
  // Every descriptor read (of every such object the file held) is kept.
  const size_t read = static_cast<size_t>(std::max<int32_t>(0, img.ExtRecordBase));
  if (list.size() < read) list.resize(read);
  list.resize(read);
  for (auto& r : list) {
    TaggedValue v = tag_value(r.Name, tag);
    if (v.empty()) {
      std::string text = content_text(r.Name, tag);
      if (!text.empty()) v.v = text;
    }
    if (v.empty()) continue;  // a descriptor the tag does not name keeps its bytes
    r.Data = v;
    encode(r);
  }
  for (const char* name : kTagDescriptors) {
    if (!tag_holds(name, tag)) continue;
    bool present = false;
    for (const auto& r : list) present = present || r.Name == name;
    if (present) continue;
    ExtContentRecord r;
    r.Name = name;
    r.NameBytes = text_to_utf16le(name, true);
    r.NameLen = length16(r.NameBytes.size());
    r.Data = tag_value(name, tag);
    encode(r);
    list.push_back(std::move(r));
  }
  img.ExtRecordCount = length16(list.size());
  img.ExtRecordBase = static_cast<int32_t>(list.size());
  img.ExtContSize = 26;
  for (auto& r : list) {
    r.NameLen = length16(r.NameBytes.size());
    r.DataLen = length16(r.DataBytes.size());
    img.ExtContSize += 2 + r.NameLen + 2 + 2 + r.DataLen;
  }
  img.ext_content.ObjectID = StringToGUID(kExtContentGUID);
  img.ext_content.ObjectSize = static_cast<uint64_t>(img.ExtContSize);
  img.ext_content.RecordCount = img.ExtRecordCount;
  PutExtContentData();
  // The reader's list keeps one empty entry behind the records.
  list.emplace_back();
}

void clsWMAHeadReader::PutExtContentData() {
  const auto& e = img.ext_content;
  std::string b = e.ObjectID.bytes();
  platform::put_le64(b, 16, e.ObjectSize);
  b += le16(e.RecordCount);
  for (uint16_t i = 0; i < img.ExtRecordCount; ++i) {
    const auto& r = img.ExtContentRecords[i];
    b += le16(r.NameLen) + r.NameBytes + le16(r.DataType) + le16(r.DataLen) + r.DataBytes;
  }
  WriteOrder[ext_content_index_].bytes = std::move(b);
}

void clsWMAHeadReader::BuildMetaData() {
  if (!writing_) return;
  WrittenObject& o = *writing_;
  if (o.record_count < 0 || o.first_record + o.record_count > static_cast<int32_t>(img.MetaDataRecords.size())) {
    o.bytes = object_as_read(o);  // records not in hand: the object as it was
    return;
  }
  int64_t size = 26;
  for (int32_t i = 0; i < o.record_count; ++i) {
    const auto& r = img.MetaDataRecords[static_cast<size_t>(o.first_record + i)];
    size += 12 + static_cast<int64_t>(r.NameBytes.size()) + static_cast<int64_t>(r.DataBytes.size());
  }
  if (o.guid == kMetadataGUID) {
    img.MetaData_QSize = size;
    img.metadata.ObjectSize = static_cast<uint64_t>(size);
  } else {
    img.Metadata_Library_QSize = size;
    img.metadata_library.ObjectSize = static_cast<uint64_t>(size);
  }
  PutMetaData();
}

void clsWMAHeadReader::PutMetaData() {
  if (!writing_) return;
  WrittenObject& o = *writing_;
  std::string saved = std::move(HeaderBytes);
  HeaderBytes.clear();
  int64_t size = o.guid == kMetadataGUID ? img.MetaData_QSize : img.Metadata_Library_QSize;
  HeaderBytes = StringToGUID(o.guid).bytes();
  platform::put_le64(HeaderBytes, 16, static_cast<uint64_t>(size));
  HeaderBytes += le16(static_cast<uint16_t>(o.record_count));
  PutMetaDataRecords(o.first_record, o.first_record + o.record_count - 1);
  o.bytes = std::move(HeaderBytes);
  HeaderBytes = std::move(saved);
}

void clsWMAHeadReader::PutMetaDataRecords(int32_t StartRec, int32_t EndRec) {
  const TagValues& tag = current_tag();
  for (int32_t i = StartRec; i <= EndRec; ++i) {
    auto& r = img.MetaDataRecords[static_cast<size_t>(i)];
    if (r.Name == "WM/TrackNumber") {
      if (r.DataType == 3 && r.DataBytes.size() == 4) {
        platform::put_le32(r.DataBytes, 0, static_cast<uint32_t>(tag.TrackNumber));
      } else if (r.DataType == 5 && r.DataBytes.size() == 2 && tag.TrackNumber >= 0 && tag.TrackNumber <= 0xFFFF) {
        platform::put_le16(r.DataBytes, 0, static_cast<uint16_t>(tag.TrackNumber));
      }
    }
    // The head as read, the reserved word included.
    HeaderBytes += le16(static_cast<uint16_t>(r.Reserved)) + le16(static_cast<uint16_t>(r.StreamNumber)) +
                   le16(static_cast<uint16_t>(r.NameBytes.size())) + le16(r.DataType) +
                   le32(static_cast<uint32_t>(r.DataBytes.size())) + r.NameBytes + r.DataBytes;
  }
}

}  // namespace tags
