// The save: the write order, the header object, the content description,
// file properties, header extension and padding objects, and the data
// object with everything after it, copied as it was read.
#include <algorithm>

#include "platform/files/binary_file.h"
#include "platform/files/replacing_file.h"
#include "platform/runtime/clock.h"
#include "tags/asf_header_reader.h"
#include "tags/asf_parse_util.h"
#include "tags/info_tag.h"

namespace tags {

using namespace asf_detail;

namespace {

constexpr const char* kHeaderGUID = "75B22630-668E-11CF-A6D9-00AA0062CE6C";
constexpr const char* kTempHeaderGUID = "75B22668-668E-11CF-A6D9-00AA0062CE6C";
constexpr const char* kContentGUID = "75B22633-668E-11CF-A6D9-00AA0062CE6C";
constexpr const char* kExtContentGUID = "D2D0A440-E307-11D2-97F0-00A0C95EA850";
constexpr const char* kFilePropertiesGUID = "8CABDCA1-A947-11CF-8EE4-00C00C205365";
constexpr const char* kExtensionGUID = "5FBF03B5-A92E-11CF-8EE3-00C00C205365";
constexpr const char* kExtensionReservedGUID = "ABD3D211-A9BA-11CF-8EE6-00C00C205365";
constexpr const char* kCompatibilityGUID = "26F18B5D-4584-47EC-9F5F-0E651F0452C9";
constexpr const char* kMetadataGUID = "C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA";
constexpr const char* kMetadataLibraryGUID = "44231C94-9498-49D1-A141-1D134E457054";
constexpr const char* kPaddingGUID = "1806D474-CADF-4509-A4BA-9AABCB96AAE8";
constexpr const char* kDataGUID = "75B22636-668E-11CF-A6D9-00AA0062CE6C";
constexpr int64_t kWatchdogMs = 60 * 1000;

[[noreturn]] void cannot_save(const std::string& why) { throw RunTimeError(75, "Path/File access error: " + why); }

bool tag_needs_content(const TagValues& t) {
  return !t.Title.empty() || !t.artist.empty() || !t.Copyright.empty() || !t.Description.empty() || !t.RATING.empty();
}

// A header extension object of the header itself (its members follow it in
// the write order, flagged in_extension).
bool is_extension(const clsWMAHeadReader::WrittenObject& o) { return !o.in_extension && o.guid == kExtensionGUID; }

bool tag_needs_ext_content(const TagValues& t) {
  return t.TrackNumber != 0 || !t.Year.empty() || !t.Composer.empty() || !t.Publisher.empty() || !t.Genre.empty() ||
         !t.album.empty() || !t.AlbumArtist.empty() || !t.ProviderRating.empty();
}

}  // namespace

std::string clsWMAHeadReader::object_as_read(const WrittenObject& o) const {
  std::string b;
  if (o.offset < 0 || !src_->read_exact(o.offset, o.size, b)) cannot_save("the file cannot be read again");
  return b;
}

// Finds the objects of the read file's header by their GUIDs and sizes.
// Anything that does not add up refuses the save before a byte is written.
void clsWMAHeadReader::scan_for_write(const platform::BinaryFile& src) {
  WriteOrder.clear();
  std::string head;
  if (!src.read_exact(0, 30, head)) cannot_save("the file has no ASF header");
  std::string g = GUIDToString(GUID::from_bytes(head));
  if (g != kHeaderGUID && g != kTempHeaderGUID) cannot_save("the file has no ASF header");
  uint64_t header_size = platform::get_le64(head, 16);
  if (header_size < 30 || header_size > static_cast<uint64_t>(src.size()) ||
      static_cast<int64_t>(header_size) != img.ASF_QSize)
    cannot_save("the file's header is not the one read");
  src_header_size_ = static_cast<int64_t>(header_size);

  int32_t next_record = 0;
  auto add = [&](int64_t at, int64_t end, bool in_ext) -> int64_t {
    std::string b;
    if (end - at < 24 || !src.read_exact(at, 24, b)) cannot_save("an object of the header cannot be read");
    uint64_t size = platform::get_le64(b, 16);
    if (size < 24 || size > static_cast<uint64_t>(end - at)) cannot_save("an object of the header has a wrong size");
    WrittenObject o;
    o.guid = GUIDToString(GUID::from_bytes(b));
    o.name = ReturnGUIDName(o.guid);
    if (o.name == kUnknownGUIDName) o.name = o.guid;
    o.offset = at;
    o.size = static_cast<int64_t>(size);
    o.in_extension = in_ext;
    if (o.guid == kMetadataGUID || o.guid == kMetadataLibraryGUID) {
      std::string c;
      if (size < 26 || !src.read_exact(at + 24, 2, c)) cannot_save("a metadata object cannot be read");
      o.first_record = next_record;
      o.record_count = platform::get_le16(c, 0);
      next_record += o.record_count;
    }
    WriteOrder.push_back(std::move(o));
    return static_cast<int64_t>(size);
  };
  for (int64_t at = 30; at < src_header_size_;) {
    int64_t size = add(at, src_header_size_, false);
    if (WriteOrder.back().guid == kExtensionGUID) {
      if (size < 46) cannot_save("the header extension has a wrong size");
      for (int64_t in = at + 46; in < at + size;) in += add(in, at + size, true);
    }
    at += size;
  }
  std::string data;
  if (!src.read_exact(src_header_size_, 24, data) || GUIDToString(GUID::from_bytes(data)) != kDataGUID)
    cannot_save("no data object follows the header");
  // The metadata records read are the ones found here, or they are
  // written as read.
  if (next_record != img.MetaDataTotal)
    for (auto& o : WriteOrder) o.record_count = -1;
}

void clsWMAHeadReader::RearrangeFile() {
  const TagValues& tag = current_tag();
  auto find = [&](const char* guid) {
    for (size_t i = 0; i < WriteOrder.size(); ++i)
      if (WriteOrder[i].guid == guid) return static_cast<int32_t>(i);
    return -1;
  };
  // Second objects of the tag's own kinds would contradict the first: the
  // rebuilt first one holds what they said.
  for (const char* g : {kContentGUID, kExtContentGUID}) {
    int32_t first = find(g);
    if (first < 0) continue;
    for (size_t i = WriteOrder.size(); i-- > static_cast<size_t>(first) + 1;)
      if (WriteOrder[i].guid == g) WriteOrder.erase(WriteOrder.begin() + static_cast<long>(i));
  }
  if (find(kContentGUID) < 0 && tag_needs_content(tag)) {
    WrittenObject o;
    o.guid = kContentGUID;
    o.name = ReturnGUIDName(o.guid);
    WriteOrder.insert(WriteOrder.begin(), std::move(o));
  }
  if (find(kExtContentGUID) < 0 && (tag_needs_ext_content(tag) || img.ExtRecordBase > 0)) {
    WrittenObject o;
    o.guid = kExtContentGUID;
    o.name = ReturnGUIDName(o.guid);
    int32_t cd = find(kContentGUID);
    // Beside the content description, in the extension when that is.
    if (cd >= 0) o.in_extension = WriteOrder[cd].in_extension;
    WriteOrder.insert(WriteOrder.begin() + (cd < 0 ? 0 : cd + 1), std::move(o));
  }
  // Every written file has a compatibility object, first in the header
  // extension; a file without an extension gets one for it, after the
  // file properties.
  bool has_compatibility = false;
  for (const auto& o : WriteOrder) has_compatibility = has_compatibility || (o.in_extension && o.guid == kCompatibilityGUID);
  if (!has_compatibility) {
    int32_t ext = -1;
    for (size_t i = 0; i < WriteOrder.size() && ext < 0; ++i)
      if (is_extension(WriteOrder[i])) ext = static_cast<int32_t>(i);
    if (ext < 0) {
      WrittenObject e;
      e.guid = kExtensionGUID;
      e.name = ReturnGUIDName(e.guid);
      int32_t fp = find(kFilePropertiesGUID);
      ext = fp < 0 ? static_cast<int32_t>(WriteOrder.size()) : fp + 1;
      // Members of an extension follow it: the new one goes after them.
      while (fp >= 0 && ext < static_cast<int32_t>(WriteOrder.size()) && WriteOrder[ext].in_extension) ++ext;
      WriteOrder.insert(WriteOrder.begin() + ext, std::move(e));
    }
    WrittenObject c;
    c.guid = kCompatibilityGUID;
    c.name = ReturnGUIDName(c.guid);
    c.in_extension = true;
    WriteOrder.insert(WriteOrder.begin() + ext + 1, std::move(c));
  }
  content_index_ = find(kContentGUID);
  ext_content_index_ = find(kExtContentGUID);
  fp_index_ = find(kFilePropertiesGUID);
  ext_index_ = find(kExtensionGUID);
  pad_index_ = -1;
  for (size_t i = 0; i < WriteOrder.size(); ++i)
    if (WriteOrder[i].in_extension && WriteOrder[i].guid == kPaddingGUID) {
      pad_index_ = static_cast<int32_t>(i);
      break;
    }
  ObjectNames.clear();
  ObjectNames.push_back("ASF_Header_Object");
  for (const auto& o : WriteOrder) ObjectNames.push_back(o.name);
  ObjectNames.push_back("ASF_Data_Object");
  ObjectNameCount = static_cast<int32_t>(ObjectNames.size());
}

void clsWMAHeadReader::BuildContentHeader() {
  if (content_index_ < 0) return;
  const TagValues& tag = current_tag();
  auto& c = img.content;
  struct Field {
    const std::string& value;
    std::string& bytes;
    uint16_t& len;
  } fields[] = {{tag.Title, c.TitleBytes, c.TitleLen},
                {tag.artist, c.ArtistBytes, c.ArtistLen},
                {tag.Copyright, c.CopyrightBytes, c.CopyrightLen},
                {tag.Description, c.DescriptionBytes, c.DescriptionLen},
                {tag.RATING, c.RatingBytes, c.RatingLen}};
  // An empty value keeps the text read.
  for (auto& f : fields) {
    if (!f.value.empty()) f.bytes = text_to_utf16le(f.value, true);
    f.len = length16(f.bytes.size());
  }
  c.ObjectID = StringToGUID(kContentGUID);
  img.CD_Size = 34 + c.TitleLen + c.ArtistLen + c.CopyrightLen + c.DescriptionLen + c.RatingLen;
  c.ObjectSize = static_cast<uint64_t>(img.CD_Size);
  WrittenObject& o = WriteOrder[content_index_];
  o.bytes.clear();
  PutContentHeader();
}

void clsWMAHeadReader::PutContentHeader() {
  const auto& c = img.content;
  std::string& b = WriteOrder[content_index_].bytes;
  b = c.ObjectID.bytes() + le64(c.ObjectSize) + le16(c.TitleLen) + le16(c.ArtistLen) + le16(c.CopyrightLen) +
      le16(c.DescriptionLen) + le16(c.RatingLen) + c.TitleBytes + c.ArtistBytes + c.CopyrightBytes +
      c.DescriptionBytes + c.RatingBytes;
}

void clsWMAHeadReader::BuildFileProperties() {
  if (fp_index_ < 0) return;
  WrittenObject& o = WriteOrder[fp_index_];
  o.bytes = object_as_read(o);
  if (o.bytes.size() < 48) return;
  // The File Size field follows the change of the header's size; a file
  // that leaves it 0 (it is not known while broadcasting) keeps 0.
  uint64_t read_size = platform::get_le64(o.bytes, 40);
  if (read_size != 0)
    platform::put_le64(o.bytes, 40, static_cast<uint64_t>(wrap_add(static_cast<int64_t>(read_size),
                                                                   wrap_sub(AccumWrite_QSize, src_header_size_))));
  img.file_props.FileSize = platform::get_le64(o.bytes, 40);
}

void clsWMAHeadReader::PutFileProperties() {}

void clsWMAHeadReader::BuildCompatibility(WrittenObject& o) {
  // Always the format's 26 bytes, whatever the read file held.
  auto& c = img.compatibility;
  c.ObjectID = StringToGUID(kCompatibilityGUID);
  c.ObjectSize = 26;
  c.Profile = 2;
  c.Mode = 1;
  img.Comp_QSize = 26;
  PutCompatibility(o);
}

void clsWMAHeadReader::PutCompatibility(WrittenObject& o) {
  const auto& c = img.compatibility;
  o.bytes = c.ObjectID.bytes() + le64(c.ObjectSize) + static_cast<char>(c.Profile) + static_cast<char>(c.Mode);
}

void clsWMAHeadReader::BuildHeaderExtension() {
  // Each extension object holds the members that follow it, so a file with
  // more than one keeps each with its own members and size.
  for (size_t i = 0; i < WriteOrder.size(); ++i) {
    if (!is_extension(WriteOrder[i])) continue;
    WrittenObject& e = WriteOrder[i];
    std::string fixed = e.offset >= 0 ? object_as_read(e).substr(0, 46)
                                      : StringToGUID(kExtensionGUID).bytes() + le64(46) +
                                            StringToGUID(kExtensionReservedGUID).bytes() + le16(6) + le32(0);
    uint64_t data_size = 0;
    for (size_t m = i + 1; m < WriteOrder.size() && WriteOrder[m].in_extension; ++m)
      data_size += WriteOrder[m].bytes.size();
    if (data_size > 0xFFFFFFFFu) throw RunTimeError(6, "Overflow");
    const uint64_t object_size = data_size + 46;
    platform::put_le64(fixed, 16, object_size);
    platform::put_le32(fixed, 42, static_cast<uint32_t>(data_size));
    e.bytes = fixed;
    if (static_cast<int32_t>(i) == ext_index_) {
      img.extension.ExtDataSize = static_cast<uint32_t>(data_size);
      img.Ext_QSize = static_cast<int64_t>(object_size);
      img.extension.ObjectSize = object_size;
    }
  }
}

void clsWMAHeadReader::PutHeaderExtension() {}

void clsWMAHeadReader::BuildPadding() {
  if (pad_index_ < 0) return;
  WrittenObject& p = WriteOrder[pad_index_];
  // The padding takes up the change of the tag's size, so the data stays
  // where it was; a tag that outgrows it leaves a padding of 0 bytes.
  int64_t others = AccumWrite_QSize - static_cast<int64_t>(p.bytes.size());
  int64_t len = src_header_size_ - others - 24;
  img.PaddingLen = len < 0 ? 0 : len;
  img.Pad_QSize = img.PaddingLen + 24;
  img.padding.ObjectSize = static_cast<uint64_t>(img.Pad_QSize);
  PutPadding();
}

void clsWMAHeadReader::PutPadding() {
  WrittenObject& p = WriteOrder[pad_index_];
  p.bytes = StringToGUID(kPaddingGUID).bytes() + le64(img.padding.ObjectSize) +
            std::string(static_cast<size_t>(img.PaddingLen), '\0');
}

void clsWMAHeadReader::PutMainHeader() {
  // Size pass: every object as it will be written, the header extension's
  // fixed part and the padding last, as they depend on the others.
  for (size_t i = 0; i < WriteOrder.size(); ++i) {
    WrittenObject& o = WriteOrder[i];
    if (static_cast<int32_t>(i) == content_index_) {
      BuildContentHeader();
    } else if (static_cast<int32_t>(i) == ext_content_index_) {
      BuildExtContentData();
    } else if (o.guid == kMetadataGUID || o.guid == kMetadataLibraryGUID) {
      BuildMetaData(o);
    } else if (o.in_extension && o.guid == kCompatibilityGUID) {
      BuildCompatibility(o);
    } else if (!is_extension(o)) {
      o.bytes = object_as_read(o);
    }
  }
  auto total = [&] {
    int64_t n = 30;
    for (const auto& o : WriteOrder) n += is_extension(o) ? 46 : static_cast<int64_t>(o.bytes.size());
    return n;
  };
  AccumWrite_QSize = total();
  BuildPadding();
  BuildHeaderExtension();
  AccumWrite_QSize = total();
  BuildFileProperties();

  int32_t top = 0;
  for (const auto& o : WriteOrder) top += o.in_extension ? 0 : 1;
  img.header.ObjectID = StringToGUID(kHeaderGUID);
  img.header.ObjectSize = static_cast<uint64_t>(AccumWrite_QSize);
  img.header.HeaderObjects = static_cast<uint32_t>(top);
  img.header.Reserved1 = 1;
  img.header.Reserved2 = 2;
  img.calcFileQSize = wrap_add(AccumWrite_QSize, src_->size() - src_header_size_);
  HeaderBytes = img.header.ObjectID.bytes() + le64(img.header.ObjectSize) + le32(img.header.HeaderObjects) +
                static_cast<char>(img.header.Reserved1) + static_cast<char>(img.header.Reserved2);
}

void clsWMAHeadReader::PutData() {
  // The data object and whatever follows it (index objects) as read.
  if (!out_->copy_from(*src_, src_header_size_, src_->size() - src_header_size_))
    cannot_save(out_->error_text().empty() ? "the file cannot be read again" : out_->error_text());
  img.DataStart = AccumWrite_QSize + 50 + 1;
  img.LastAddress = img.calcFileQSize;
}

void clsWMAHeadReader::SaveWMAHeader(const std::string& fName) {
  const int64_t started = platform::clock().ticks_ms();
  if (!HeaderParsed || img.strData_GUID != kDataGUID) cannot_save("no ASF file with a data object was read");
  platform::BinaryFile src(FileName);
  if (!src.is_open()) cannot_save("the file read cannot be opened again");
  // The file must be the one read: its length then was the bytes walked
  // plus those after the data object.
  if (src.size() != wrap_add(img.Accum_QSize, img.ExcessDataCount)) cannot_save("the file has changed since it was read");
  src_ = &src;
  platform::ReplacingFile out;
  out_ = &out;
  struct Release {
    clsWMAHeadReader* r;
    ~Release() {
      r->src_ = nullptr;
      r->out_ = nullptr;
    }
  } release{this};

  scan_for_write(src);
  RearrangeFile();
  PutMainHeader();
  if (!out.open(fName)) cannot_save(out.error_text());
  bool ok = out.write(HeaderBytes);
  for (const auto& o : WriteOrder) ok = ok && out.write(o.bytes);
  if (!ok) cannot_save(out.error_text());
  PutData();
  if (!WatchdogOff && platform::clock().ticks_ms() - started > kWatchdogMs) {
    report({BoxKind::Critical, "Error in SaveWMAHeader", "WatchDog TimeOut!\r\n"});
    out.abandon();
    cannot_save("the save took too long");
  }
  std::error_code ec;
  bool same = std::filesystem::equivalent(FileName, fName, ec);
  if (!out.commit(same)) cannot_save(out.error_text());
}

}  // namespace tags
