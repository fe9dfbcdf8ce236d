// The save: the write order, the header object and its members, each
// written by its Put member from the image the last walk left, and the
// data object with the packets read.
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
constexpr const char* kPaddingGUID = "1806D474-CADF-4509-A4BA-9AABCB96AAE8";
constexpr const char* kExtStreamGUID = "14E6A5CB-C672-4332-8399-A96952065B5A";
constexpr const char* kPlaceholderGUID = "D9AADE20-7C17-4F9C-BC28-8555DD98E2A2";
constexpr const char* kMetadataLibraryGUID = "44231C94-9498-49D1-A141-1D134E457054";
constexpr const char* kCodecListGUID = "86D15240-311D-11D0-A3A4-00A0C90348F6";
constexpr const char* kCodecReservedGUID = "86D15241-311D-11D0-A3A4-00A0C90348F6";
constexpr const char* kStreamGUID = "B7DC0791-A9B7-11CF-8EE6-00C00C205365";
constexpr const char* kAudioMediaGUID = "F8699E40-5B4D-11CF-A8FD-00805F5C442B";
constexpr const char* kAudioSpreadGUID = "BFC3CD50-618F-11CF-8BB2-00AA00B4E220";
constexpr const char* kBitrateGUID = "7BF875CE-468D-11D1-8D82-006097C9A2B2";
constexpr const char* kDataGUID = "75B22636-668E-11CF-A6D9-00AA0062CE6C";
constexpr int64_t kWatchdogMs = 60 * 1000;

// The kinds the write order places; anything else is kept as read.
constexpr const char* kPlacedKinds[] = {kContentGUID,     kExtContentGUID, kFilePropertiesGUID,  kExtensionGUID,
                                        kCompatibilityGUID, kMetadataGUID,  kPaddingGUID,         kExtStreamGUID,
                                        kPlaceholderGUID, kMetadataLibraryGUID, kCodecListGUID,   kStreamGUID,
                                        kBitrateGUID};

// Refusals and failed reads or writes of a save end here as run-time error 75, with the reason
// appended.
[[noreturn]] void cannot_save(const std::string& why) { throw RunTimeError(75, "Path/File access error: " + why); }

// Appends bytes of the read file to the file being written.
void copy_read(platform::ReplacingFile& out, const platform::BinaryFile& src, int64_t offset, int64_t length) {
  if (!out.copy_from(src, offset, length))
    cannot_save(out.error_text().empty() ? "the file cannot be read again" : out.error_text());
}

// A header extension nested in another is no member the writer places.
bool is_kind(const clsWMAHeadReader::WrittenObject& o, const char* guid) {
  return o.guid == guid && !(o.in_extension && o.guid == kExtensionGUID);
}

// False sends the object to the unplaced lambda of RearrangeFile, which copies it as read after
// the known ones; a nested header extension goes that way too.
bool is_placed(const clsWMAHeadReader::WrittenObject& o) {
  for (const char* g : kPlacedKinds)
    if (is_kind(o, g)) return true;
  return false;
}

// Where a list grows over every object of its kind, the last object's
// entries are its last n.
template <class T>
size_t tail_start(const std::vector<T>& v, size_t n) {
  // With 5 entries and a last object of 2 the start is 3. A count above the list's size gives 0,
  // not a wrapped difference.
  return v.size() - std::min(v.size(), n);
}

// The UTF-16LE form of a text the reader decoded from `read`: the bytes
// read while they still say that text, so characters a single-byte text
// cannot hold are not lost; otherwise the text anew.
std::string utf16_again(const std::string& text, const std::string& read, bool terminated) {
  // An odd byte count cannot be UTF-16 and is rebuilt. With a terminator asked for, the bytes must
  // also end in two zero bytes: the 6 bytes of Hi and its terminator are kept, the 4 bytes without
  // it are encoded anew.
  bool same = read.size() % 2 == 0;
  if (same && terminated)
    same = read.size() >= 2 && read[read.size() - 1] == 0 && read[read.size() - 2] == 0 &&
           utf16le_text_less_last(read) == text;
  else if (same)
    same = utf16le_to_text(read) == text;
  return same ? read : text_to_utf16le(text, terminated);
}

// A codec entry as it is written: its texts with their terminators, and
// the two-byte format tag as its codec information where the entry read
// had that; other codec information (a video codec's) is kept as read.
CodecEntry written_entry(CodecEntry e) {
  e.NameBytes = utf16_again(e.Name, e.NameBytes, true);
  // Name and description lengths count 16-bit units, so the 6 bytes of a terminated Hi give 3,
  // while DataLen below counts bytes.
  e.NameLen = length16(e.NameBytes.size() / 2);
  // An empty description is written with length 0 and without a terminator.
  if (e.Description.empty()) {
    e.DescriptionBytes.clear();
  } else {
    e.DescriptionBytes = utf16_again(e.Description, e.DescriptionBytes, true);
  }
  e.DescriptionLen = length16(e.DescriptionBytes.size() / 2);
  if (e.DataBytes.size() == 2) e.DataBytes = le16(e.FormatTag);
  e.DataLen = length16(e.DataBytes.size());
  return e;
}

// BuildCodecs measures this same string and PutCodecs emits it, which keeps the size pass and the
// write in agreement.
std::string entry_bytes(const CodecEntry& e) {
  return le16(e.Type) + le16(e.NameLen) + e.NameBytes + le16(e.DescriptionLen) + e.DescriptionBytes +
         le16(e.DataLen) + e.DataBytes;
}

std::string object_head(const GUID& id, uint64_t size) { return id.bytes() + le64(size); }

// The objects written from the image's one record by a Build member that
// sets its size member and a Put member.
struct ImageMember {
  const char* guid;
  void (clsWMAHeadReader::*build)();
  int64_t AsfImage::*size;
  void (clsWMAHeadReader::*put)();
};
using R = clsWMAHeadReader;
// The extended content description, file properties, header extension and both metadata kinds are
// missing from this table because they have branches of their own in PutMainHeader and put_object;
// a new kind needs a row here or a branch in both.
const ImageMember kImageMembers[] = {
    {kContentGUID, &R::BuildContentHeader, &AsfImage::CD_Size, &R::PutContentHeader},
    {kCompatibilityGUID, &R::BuildCompatibility, &AsfImage::Comp_QSize, &R::PutCompatibility},
    {kPaddingGUID, &R::BuildPadding, &AsfImage::Pad_QSize, &R::PutPadding},
    {kExtStreamGUID, &R::BuildExtendedStream, &AsfImage::ExtStream_QSize, &R::PutExtendedStream},
    {kPlaceholderGUID, &R::BuildPlaceholder, &AsfImage::PH_QSize, &R::PutPlaceholder},
    {kCodecListGUID, &R::BuildCodecs, &AsfImage::Codec_QSize, &R::PutCodecList},
    {kStreamGUID, &R::BuildStreamProperties, &AsfImage::Stream_QSize, &R::PutStreamProperties},
    {kBitrateGUID, &R::BuildStreamBitrate, &AsfImage::BitRate_QSize, &R::PutStreamBitrate},
};

// Leaves no entry named as the one being written once its member is done,
// also when it fails.
struct WritingNone {
  // A reference, so the destructor clears writing_ itself, also when an exception unwinds.
  clsWMAHeadReader::WrittenObject*& writing;
  ~WritingNone() { writing = nullptr; }
};

const ImageMember* image_member(const std::string& guid) {
  for (const auto& m : kImageMembers)
    if (guid == m.guid) return &m;
  return nullptr;
}

}  // namespace

// Works only during a save, while src_ is set. An object the save adds has offset -1 and is
// refused, as there is nothing to read.
std::string clsWMAHeadReader::object_as_read(const WrittenObject& o) const {
  std::string b;
  if (o.offset < 0 || !src_->read_exact(o.offset, o.size, b)) cannot_save("the file cannot be read again");
  return b;
}

void clsWMAHeadReader::emit(std::string_view bytes) {
  if (!out_->write(bytes)) cannot_save(out_->error_text());
}

// Finds the objects of the read file's header by their GUIDs and sizes.
// Anything that does not add up refuses the save before a byte is written.
void clsWMAHeadReader::scan_for_write(const platform::BinaryFile& src) {
  found_.clear();
  std::string head;
  if (!src.read_exact(0, 30, head)) cannot_save("the file has no ASF header");
  std::string g = GUIDToString(GUID::from_bytes(head));
  if (g != kHeaderGUID && g != kTempHeaderGUID) cannot_save("the file has no ASF header");
  uint64_t header_size = platform::get_le64(head, 16);
  // The size must also equal the one the last walk read, since the image describes only that
  // header.
  if (header_size < 30 || header_size > static_cast<uint64_t>(src.size()) ||
      static_cast<int64_t>(header_size) != img.ASF_QSize)
    cannot_save("the file's header is not the one read");
  src_header_size_ = static_cast<int64_t>(header_size);

  // Index of the next metadata record in MetaDataRecords, which both metadata kinds share in file
  // order: a first object of 3 records and a second of 2 get first_record 0 and 3.
  int32_t next_record = 0;
  // Checks one object at offset at, appends it to found_ and returns its size. end is the limit of
  // the enclosing object, so no member can reach past its extension.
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
    found_.push_back(std::move(o));
    return static_cast<int64_t>(size);
  };
  for (int64_t at = 30; at < src_header_size_;) {
    int64_t size = add(at, src_header_size_, false);
    // An extension is entered after it is listed, so its members follow it in found_ with
    // in_extension set.
    if (found_.back().guid == kExtensionGUID) {
      if (size < 46) cannot_save("the header extension has a wrong size");
      for (int64_t in = at + 46; in < at + size;) in += add(in, at + size, true);
    }
    at += size;
  }
  std::string data;
  if (!src.read_exact(src_header_size_, 24, data) || GUIDToString(GUID::from_bytes(data)) != kDataGUID)
    cannot_save("no data object follows the header");
  // The data object's own head takes 50 bytes: GUID and size 24, file ID 16, packet count 8 and
  // reserved 2. The packets must start right behind it.
  if (img.PacketDataOffset != src_header_size_ + 50) cannot_save("the data object is not the one read");
  // The metadata records read are the ones found here, or the objects are
  // written as read.
  for (auto& o : found_)
    if (o.guid == kMetadataGUID || o.guid == kMetadataLibraryGUID)
      o.from_image = next_record == img.MetaDataTotal &&
                     o.first_record + o.record_count <= static_cast<int32_t>(img.MetaDataRecords.size());
}

// Builds WriteOrder from found_ in the fixed order of the calls below, marking for each entry
// whether its Put member writes it or its bytes are copied. Needs scan_for_write to have filled
// found_. No object is sized here; PutMainHeader does that.
void clsWMAHeadReader::RearrangeFile() {
  WriteOrder.clear();
  auto added = [&](const char* guid, bool in_ext) {
    WrittenObject o;
    o.guid = guid;
    o.name = ReturnGUIDName(guid);
    o.in_extension = in_ext;
    o.from_image = true;
    WriteOrder.push_back(std::move(o));
    return static_cast<int32_t>(WriteOrder.size() - 1);
  };
  auto last_of = [&](const char* guid) {
    int32_t last = -1;
    for (size_t i = 0; i < found_.size(); ++i)
      if (is_kind(found_[i], guid)) last = static_cast<int32_t>(i);
    return last;
  };
  // The image holds one record of these kinds: the last one read, when it
  // still has the size read. Earlier ones are kept as read.
  auto kind = [&](const char* guid, bool in_ext, bool add_when_missing, auto holds) {
    const int32_t last = last_of(guid);
    for (size_t i = 0; i < found_.size(); ++i) {
      if (!is_kind(found_[i], guid)) continue;
      WrittenObject o = found_[i];
      o.in_extension = in_ext;
      // holds is not called for earlier objects, as the && stops at the first false; the extended
      // stream's check stores values and must see only the last one.
      o.from_image = static_cast<int32_t>(i) == last && holds(o);
      WriteOrder.push_back(std::move(o));
    }
    if (last < 0 && add_when_missing) added(guid, in_ext);
  };
  // Metadata objects are written from their own records.
  auto records = [&](const char* guid) {
    bool any = false;
    for (const auto& f : found_)
      if (is_kind(f, guid)) {
        WrittenObject o = f;
        o.in_extension = true;
        WriteOrder.push_back(std::move(o));
        any = true;
      }
    // An added metadata object gets an empty range at the end of the list: no records and a
    // first_record of MetaDataTotal.
    if (!any) WriteOrder[static_cast<size_t>(added(guid, true))].first_record = img.MetaDataTotal;
  };
  auto unplaced = [&](bool in_ext) {
    for (const auto& f : found_)
      if (f.in_extension == in_ext && !is_placed(f)) WriteOrder.push_back(f);
  };

  // The objects found of these two kinds, like the extension and the compatibility object, are not
  // copied. One of each is written from the image in their place, however many the file had.
  content_index_ = added(kContentGUID, false);
  ext_content_index_ = added(kExtContentGUID, false);
  kind(kFilePropertiesGUID, false, true,
       [&](const WrittenObject& o) { return img.FP_QSize == o.size; });
  // Everything appended from here to unplaced(true) must be a member: the extension's 46 bytes are
  // written alone and its members have to follow them directly.
  ext_index_ = added(kExtensionGUID, false);
  added(kCompatibilityGUID, true);
  records(kMetadataGUID);
  // One padding, the image's, ending where it ended; earlier ones add
  // their room to it.
  const int32_t pad = last_of(kPaddingGUID);
  // PaddingEnd is one past the 0-based end. A padding found at 1000 with 124 bytes must match a
  // PaddingEnd of 1125, or the image's padding is not this one and each padding is copied as read.
  if (pad >= 0 && img.Pad_QSize == found_[pad].size && img.PaddingEnd - 1 == found_[pad].offset + found_[pad].size) {
    WrittenObject o = found_[pad];
    o.in_extension = true;
    o.from_image = true;
    WriteOrder.push_back(std::move(o));
  } else if (pad >= 0) {
    kind(kPaddingGUID, true, false, [](const WrittenObject&) { return false; });
  } else {
    added(kPaddingGUID, true);  // with no room read, it has no bytes
  }
  // Cleared on each save, because PutExtendedStream copies this range whenever it runs, also for
  // an object that was added.
  ext_stream_trailing_ = 0;
  ext_stream_trailing_at_ = 0;
  kind(kExtStreamGUID, true, true, [&](const WrittenObject& o) {
    const auto& x = img.ext_stream;
    if (img.ExtStream_QSize != o.size || img.StreamNameRecords.size() < x.StreamNameCount ||
        img.StreamNames.size() < x.StreamNameCount || img.PayloadExtensionSystems.size() < x.PayloadExtSystemCount)
      return false;
    // Adds up what the parser consumed, using the lengths as read: a 10-byte name and a system
    // with 4 bytes of information give 88 + 14 + 26 = 128. In an object of 206 bytes that leaves
    // 78 trailing bytes, from offset 128.
    int64_t own = 88;
    for (size_t i = tail_start(img.StreamNameRecords, x.StreamNameCount); i < img.StreamNameRecords.size(); ++i)
      own += 4 + img.StreamNameRecords[i].StreamNameLen;
    for (size_t i = tail_start(img.PayloadExtensionSystems, x.PayloadExtSystemCount);
         i < img.PayloadExtensionSystems.size(); ++i)
      own += 22 + static_cast<int64_t>(img.PayloadExtensionSystems[i].ExtSystemInfoLen);
    if (own > o.size) return false;
    // A stream properties object the format allows at its end is kept in it.
    ext_stream_trailing_ = o.size - own;
    ext_stream_trailing_at_ = o.offset + own;
    return true;
  });
  kind(kPlaceholderGUID, true, true, [&](const WrittenObject& o) { return img.PH_QSize == o.size; });
  records(kMetadataLibraryGUID);
  unplaced(true);
  kind(kCodecListGUID, false, true, [&](const WrittenObject& o) {
    return img.Codec_QSize == o.size && img.CodecEntries.size() >= img.CodecCount;
  });
  // Never added: one made from an empty record declares a stream of no
  // sample rate, which makes demuxers refuse the whole file (also one whose
  // streams are declared inside its extended stream properties).
  kind(kStreamGUID, false, false, [&](const WrittenObject& o) { return img.Stream_QSize == o.size; });
  kind(kBitrateGUID, false, true, [&](const WrittenObject& o) {
    return img.BitRate_QSize == o.size && img.BitrateRecordList.size() >= img.bitrate.BitrateRecords;
  });
  unplaced(false);

  ObjectNames.clear();
  // The names stand for the whole write: the header first, WriteOrder in between, the data object
  // last. SaveWMAHeader loops over this count and takes WriteOrder[i - 1].
  ObjectNames.push_back("ASF_Header_Object");
  for (const auto& o : WriteOrder) ObjectNames.push_back(o.name);
  ObjectNames.push_back("ASF_Data_Object");
  ObjectNameCount = static_cast<int32_t>(ObjectNames.size());
}

// Runs the Build members over WriteOrder to fix each size, then writes the header object's 30
// bytes, which carry the total. The objects themselves are written later by put_object.
void clsWMAHeadReader::PutMainHeader() {
  // Size pass, in the write order: the padding's Build member sizes it
  // from what comes before it.
  AccumWrite_QSize = 30;
  const WritingNone none{writing_};
  for (auto& o : WriteOrder) {
    writing_ = &o;
    if (!o.from_image) {
      o.written_size = o.size;
    } else if (const ImageMember* m = image_member(o.guid)) {
      (this->*m->build)();
      o.written_size = img.*m->size;
    } else if (o.guid == kExtContentGUID) {
      BuildExtContentData();
      o.written_size = static_cast<int64_t>(o.bytes.size());
    } else if (o.guid == kFilePropertiesGUID) {
      // The sum of the fields PutFileProperties writes: head 24, file ID 16, six 64-bit values and
      // four 32-bit ones, 24 + 16 + 48 + 16.
      img.FP_QSize = 104;
      o.written_size = 104;
    } else if (o.guid == kExtensionGUID) {
      o.written_size = 46;  // its members add their own sizes
    } else if (o.guid == kMetadataGUID) {
      BuildMetaData();
      o.written_size = static_cast<int64_t>(o.bytes.size());
    } else if (o.guid == kMetadataLibraryGUID) {
      BuildMetaDataLibrary();
    }
    // Added after the object is built, so a Build member sees the total of what precedes it.
    add_size(AccumWrite_QSize, o.written_size);
  }
  // Has to wait for the loop, as it sums the members' sizes. The whole size it stores in the
  // extension's entry is not added to AccumWrite_QSize, which already has the 46 bytes and the
  // members.
  BuildHeaderExtension();
  // The whole file: the header as written, then the data object and what
  // follows it (index objects) as read.
  img.calcFileQSize = wrap_add(AccumWrite_QSize, src_->size() - src_header_size_);
  // Needs calcFileQSize from the line before; its own size was fixed at 104, so filling it in now
  // changes no total.
  BuildFileProperties();

  // The count is of the objects written: a reader stops its walk by it.
  int32_t top = 0;
  for (const auto& o : WriteOrder) top += o.in_extension ? 0 : 1;
  auto& h = img.header;
  h.ObjectID = StringToGUID(kHeaderGUID);
  h.ObjectSize = static_cast<uint64_t>(AccumWrite_QSize);
  h.HeaderObjects = static_cast<uint32_t>(top);
  h.Reserved1 = 1;
  h.Reserved2 = 2;
  HeaderBytes = object_head(h.ObjectID, h.ObjectSize) + le32(h.HeaderObjects) + static_cast<char>(h.Reserved1) +
                static_cast<char>(h.Reserved2);
  emit(HeaderBytes);
}

void clsWMAHeadReader::BuildContentHeader() {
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
  // The fixed part is the 24-byte head and five 16-bit lengths. A title Hi takes 6 bytes with its
  // terminator, so with the other four empty the object has 40.
  img.CD_Size = 34 + c.TitleLen + c.ArtistLen + c.CopyrightLen + c.DescriptionLen + c.RatingLen;
  c.ObjectSize = static_cast<uint64_t>(img.CD_Size);
}

void clsWMAHeadReader::PutContentHeader() {
  const auto& c = img.content;
  emit(object_head(c.ObjectID, c.ObjectSize) + le16(c.TitleLen) + le16(c.ArtistLen) + le16(c.CopyrightLen) +
       le16(c.DescriptionLen) + le16(c.RatingLen) + c.TitleBytes + c.ArtistBytes + c.CopyrightBytes +
       c.DescriptionBytes + c.RatingBytes);
}

void clsWMAHeadReader::BuildFileProperties() {
  auto& f = img.file_props;
  f.ObjectID = StringToGUID(kFilePropertiesGUID);
  f.ObjectSize = static_cast<uint64_t>(img.FP_QSize);
  f.FileID = StringToGUID(img.strFile_GUID);
  f.FileSize = static_cast<uint64_t>(img.calcFileQSize);
}

void clsWMAHeadReader::PutFileProperties() {
  const auto& f = img.file_props;
  emit(object_head(f.ObjectID, f.ObjectSize) + f.FileID.bytes() + le64(f.FileSize) + le64(f.CreationDate) +
       le64(f.DataPackets) + le64(f.PlayDuration) + le64(f.SendDuration) + le64(f.PreRoll) + le32(f.Flags) +
       le32(f.MinPacketSize) + le32(f.MaxPacketSize) + le32(f.MaxBitrate));
}

// Called after each entry has its written_size. Members of 26, 26 and 124 bytes give an
// ExtDataSize of 176 and an ObjectSize of 222.
void clsWMAHeadReader::BuildHeaderExtension() {
  uint64_t data_size = 0;
  for (const auto& o : WriteOrder)
    if (o.in_extension) data_size += static_cast<uint64_t>(o.written_size);
  // ExtDataSize is a 32-bit field, so a larger sum is refused instead of cut; the sum is kept in
  // 64 bits to make the test possible.
  if (data_size > 0xFFFFFFFFu) throw RunTimeError(6, "Overflow");
  auto& e = img.extension;
  e.ObjectID = StringToGUID(kExtensionGUID);
  e.ASF_Reserved_1 = StringToGUID(kExtensionReservedGUID);
  e.Reserved2 = 6;
  e.ExtDataSize = static_cast<uint32_t>(data_size);
  e.ObjectSize = data_size + 46;
  img.Ext_QSize = static_cast<int64_t>(e.ObjectSize);
  WriteOrder[ext_index_].written_size = img.Ext_QSize;
}

// Writes the 46 fixed bytes only; the members follow as entries of their own in WriteOrder.
void clsWMAHeadReader::PutHeaderExtension() {
  auto& e = img.extension;
  e.ObjectID = StringToGUID(kExtensionGUID);
  e.ASF_Reserved_1 = StringToGUID(kExtensionReservedGUID);
  e.Reserved2 = 6;
  e.ObjectSize = static_cast<uint64_t>(e.ExtDataSize) + 46;
  img.Ext_QSize = static_cast<int64_t>(e.ObjectSize);
  emit(object_head(e.ObjectID, e.ObjectSize) + e.ASF_Reserved_1.bytes() + le16(static_cast<uint16_t>(e.Reserved2)) +
       le32(e.ExtDataSize));
}

void clsWMAHeadReader::BuildCompatibility() {
  // Always the format's 26 bytes, whatever the read file held.
  auto& c = img.compatibility;
  c.ObjectID = StringToGUID(kCompatibilityGUID);
  c.ObjectSize = 26;
  c.Profile = 2;
  c.Mode = 1;
  img.Comp_QSize = 26;
}

void clsWMAHeadReader::PutCompatibility() {
  const auto& c = img.compatibility;
  emit(object_head(c.ObjectID, c.ObjectSize) + static_cast<char>(c.Profile) + static_cast<char>(c.Mode));
}

// Depends on AccumWrite_QSize holding exactly what is written before the padding. If the read
// padding ended at 5000 and 3000 bytes come first, 5000 - 3000 - 24 leaves 1976; with 4990 bytes
// the result is -14 and becomes 0, and the object is its bare 24 bytes.
void clsWMAHeadReader::BuildPadding() {
  // The padding ends where the read padding ended; when the objects before
  // it outgrew that room it has no bytes rather than a negative count.
  const int64_t len = img.PaddingEnd - 1 - AccumWrite_QSize - 24;
  if (len > INT32_MAX) throw RunTimeError(6, "Overflow");
  img.PaddingLen = std::max<int64_t>(0, len);
  img.Pad_QSize = img.PaddingLen + 24;
  img.padding.ObjectID = StringToGUID(kPaddingGUID);
  img.padding.ObjectSize = static_cast<uint64_t>(img.Pad_QSize);
  img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, img.Pad_QSize));
}

void clsWMAHeadReader::PutPadding() {
  // The room is filled with zeros, not with the padding bytes read.
  emit(object_head(img.padding.ObjectID, img.padding.ObjectSize) +
       std::string(static_cast<size_t>(img.PaddingLen), '\0'));
}

void clsWMAHeadReader::BuildExtendedStream() {
  auto& x = img.ext_stream;
  x.ObjectID = StringToGUID(kExtStreamGUID);
  int64_t size = 88;
  for (size_t i = tail_start(img.StreamNames, x.StreamNameCount); i < img.StreamNames.size(); ++i) {
    // Texts and records are separate lists, each with its own tail, so the position within the
    // text tail is carried over to the record tail.
    const size_t r = i - tail_start(img.StreamNames, x.StreamNameCount) +
                     tail_start(img.StreamNameRecords, x.StreamNameCount);
    size += 4 + static_cast<int64_t>(utf16_again(img.StreamNames[i], img.StreamNameRecords[r].StreamNameBytes, false)
                                         .size());
  }
  for (size_t i = tail_start(img.PayloadExtensionSystems, x.PayloadExtSystemCount);
       i < img.PayloadExtensionSystems.size(); ++i)
    size += 22 + static_cast<int64_t>(img.PayloadExtensionSystems[i].ExtSystemInfo.size());
  // The trailing bytes are copied from the read file, but they lie inside this object and count in
  // its size.
  img.ExtStream_QSize = size + ext_stream_trailing_;
  x.ObjectSize = static_cast<uint64_t>(img.ExtStream_QSize);
  img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, img.ExtStream_QSize));
}

void clsWMAHeadReader::PutExtendedStream() {
  const auto& x = img.ext_stream;
  std::string b = object_head(x.ObjectID, x.ObjectSize) + le64(x.StartTime) + le64(x.EndTime);
  for (int32_t v : {x.DataBitrate, x.BufferSize, x.InitialBufferFullness, x.AltDataBitrate, x.AltBufferSize,
                    x.AltInitBufferFullness, x.MaxObjectSize, x.Flags})
    b += le32(static_cast<uint32_t>(v));
  b += le16(static_cast<uint16_t>(x.StreamNumber)) + le16(static_cast<uint16_t>(x.StreamLangIDIndex)) +
       le64(x.AvgTimePerFrame) + le16(x.StreamNameCount) + le16(x.PayloadExtSystemCount);
  const size_t names = tail_start(img.StreamNames, x.StreamNameCount);
  const size_t records = tail_start(img.StreamNameRecords, x.StreamNameCount);
  for (size_t i = names; i < img.StreamNames.size(); ++i) {
    const StreamName& n = img.StreamNameRecords[records + (i - names)];
    std::string text = utf16_again(img.StreamNames[i], n.StreamNameBytes, false);
    b += le16(n.LangIDIndex) + le16(length16(text.size())) + text;
  }
  for (size_t i = tail_start(img.PayloadExtensionSystems, x.PayloadExtSystemCount);
       i < img.PayloadExtensionSystems.size(); ++i) {
    const PayloadExtensionSystem& p = img.PayloadExtensionSystems[i];
    b += StringToGUID(p.ExtSystemIDText).bytes() + le16(p.ExtDataSize) +
         le32(static_cast<uint32_t>(p.ExtSystemInfo.size())) + p.ExtSystemInfo;
  }
  emit(b);
  // Uses the place in the read file that RearrangeFile worked out; the length is 0 when the object
  // had nothing after its systems or was added.
  copy_read(*out_, *src_, ext_stream_trailing_at_, ext_stream_trailing_);
}

// The five words read are not carried over: they are written as 0, and 24 + 10 bytes make the 34.
void clsWMAHeadReader::BuildPlaceholder() {
  auto& p = img.placeholder;
  img.PH_QSize = 34;
  p.ObjectID = StringToGUID(kPlaceholderGUID);
  p.ObjectSize = 34;
  p.Word1 = p.Word2 = p.Word3 = p.Word4 = p.Word5 = 0;
  img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, 34));
}

void clsWMAHeadReader::PutPlaceholder() {
  const auto& p = img.placeholder;
  std::string b = object_head(p.ObjectID, p.ObjectSize);
  for (int16_t w : {p.Word1, p.Word2, p.Word3, p.Word4, p.Word5}) b += le16(static_cast<uint16_t>(w));
  emit(b);
}

// Works on the entry writing_ points to and does nothing without one. A record takes 12 bytes plus
// its name and data as read, so one with a 20-byte name and 4 bytes of data makes the object 26 +
// 36 = 62.
void clsWMAHeadReader::BuildMetaDataLibrary() {
  if (!writing_) return;
  WrittenObject& o = *writing_;
  // An empty library stays empty: default records would give every file
  // written the same content and collection IDs.
  int64_t size = 26;
  for (int32_t i = o.first_record; i < o.first_record + o.record_count; ++i) {
    const auto& r = img.MetaDataRecords[static_cast<size_t>(i)];
    size += 12 + static_cast<int64_t>(r.NameBytes.size()) + static_cast<int64_t>(r.DataBytes.size());
  }
  auto& m = img.metadata_library;
  img.Metadata_Library_QSize = size;
  m.ObjectID = StringToGUID(kMetadataLibraryGUID);
  m.ObjectSize = static_cast<uint64_t>(size);
  m.RecordCount = static_cast<uint16_t>(o.record_count);
  img.ExtDataBytesLeft = static_cast<int32_t>(wrap_sub(img.ExtDataBytesLeft, size));
  o.written_size = size;
}

void clsWMAHeadReader::PutMetadataLibrary() {
  if (!writing_) return;
  const WrittenObject& o = *writing_;
  // HeaderBytes serves as the buffer PutMetaDataRecords appends to, so the header object's 30
  // bytes are set aside and put back at the end.
  std::string header = std::move(HeaderBytes);
  HeaderBytes = object_head(StringToGUID(kMetadataLibraryGUID), static_cast<uint64_t>(o.written_size)) +
                le16(static_cast<uint16_t>(o.record_count));
  // The end index is inclusive; without records it lies one before the start, which is an empty
  // range.
  PutMetaDataRecords(o.first_record, o.first_record + o.record_count - 1);
  emit(HeaderBytes);
  HeaderBytes = std::move(header);
}

void clsWMAHeadReader::BuildCodecs() {
  // Head 24, reserved GUID 16 and entry count 4. The entries are rebuilt on copies, so the image's
  // entries do not change in the size pass.
  int64_t size = 44;
  for (size_t i = tail_start(img.CodecEntries, img.CodecCount); i < img.CodecEntries.size(); ++i)
    size += static_cast<int64_t>(entry_bytes(written_entry(img.CodecEntries[i])).size());
  img.Codec_QSize = size;
}

void clsWMAHeadReader::PutCodecList() {
  auto& c = img.codec_list;
  c.ObjectID = StringToGUID(kCodecListGUID);
  c.ObjectSize = static_cast<uint64_t>(img.Codec_QSize);
  c.ASF_Reserved_2 = StringToGUID(kCodecReservedGUID);
  emit(object_head(c.ObjectID, c.ObjectSize) + c.ASF_Reserved_2.bytes() + le32(c.CodecEntriesCount));
  PutCodecs();
}

void clsWMAHeadReader::PutCodecs() {
  img.CodecCount = img.codec_list.CodecEntriesCount;
  for (size_t i = tail_start(img.CodecEntries, img.CodecCount); i < img.CodecEntries.size(); ++i) {
    CodecEntry& e = img.CodecEntries[i];
    if (e.Type != 2) report({BoxKind::Message, application_title(), "This is not an audio codec!"});
    e = written_entry(e);
    emit(entry_bytes(e));
  }
}

void clsWMAHeadReader::BuildStreamProperties() {
  auto& s = img.stream;
  s.ObjectID = StringToGUID(kStreamGUID);
  // An audio stream is written with its format record and audio spread
  // error correction. Another stream (a video's) keeps its type and data,
  // and error-correction data of another length its own type.
  const bool audio = img.strStreamType_GUID == kAudioMediaGUID;
  // The 18 bytes are the fixed fields PutAudio writes, its data size field included; 10 bytes of
  // codec data give a TypeDataLen of 28.
  if (audio) s.TypeDataLen = static_cast<uint32_t>(img.audio.CodecDataSize) + 18;
  else s.TypeDataLen = static_cast<uint32_t>(img.TypeSpecificBytes.size());
  if (audio && img.ErrorCorrectionData.size() == 8) {
    img.strError_GUID = kAudioSpreadGUID;
    s.ErrorCorrectionType = StringToGUID(kAudioSpreadGUID);
  }
  s.ErrorDataLen = static_cast<uint32_t>(img.ErrorCorrectionData.size());
  // 78 bytes come before the type data. With 28 bytes of it and 8 of error correction the object
  // has 114.
  img.Stream_QSize = 78 + static_cast<int64_t>(s.TypeDataLen) + s.ErrorDataLen;
  s.ObjectSize = static_cast<uint64_t>(img.Stream_QSize);
}

void clsWMAHeadReader::PutStreamProperties() {
  const auto& s = img.stream;
  emit(object_head(s.ObjectID, s.ObjectSize) + s.StreamType.bytes() + s.ErrorCorrectionType.bytes() +
       le64(s.TimeOffset) + le32(s.TypeDataLen) + le32(s.ErrorDataLen) + le16(static_cast<uint16_t>(s.Flags)) +
       le32(static_cast<uint32_t>(s.Reserved)));
  // The test must be the one BuildStreamProperties used for TypeDataLen, or the declared length
  // and the bytes written would differ.
  if (img.strStreamType_GUID == kAudioMediaGUID) PutAudio();
  else emit(img.TypeSpecificBytes);
  emit(img.ErrorCorrectionData);
}

void clsWMAHeadReader::PutAudio() {
  const auto& a = img.audio;
  std::string b = le16(a.CodecID) + le16(a.NumChannels) + le32(a.SamplesPerSec) + le32(a.AvgBytesPerSec) +
                  le16(a.BlockAlignment) + le16(a.BitsPerSample) + le16(a.CodecDataSize);
  if (a.CodecDataSize > 0) b += a.CodecData;
  emit(b);
}

void clsWMAHeadReader::BuildStreamBitrate() {
  const size_t n = std::min<size_t>(img.bitrate.BitrateRecords, img.BitrateRecordList.size());
  // Each record is 2 bytes of flags and 4 of bitrate, after 24 + 2 fixed bytes: three records give
  // 44.
  img.BitRate_QSize = 26 + 6 * static_cast<int64_t>(n);
}

void clsWMAHeadReader::PutStreamBitrate() {
  auto& r = img.bitrate;
  r.ObjectID = StringToGUID(kBitrateGUID);
  r.ObjectSize = static_cast<uint64_t>(img.BitRate_QSize);
  std::string b = object_head(r.ObjectID, r.ObjectSize) + le16(r.BitrateRecords);
  for (size_t i = tail_start(img.BitrateRecordList, r.BitrateRecords); i < img.BitrateRecordList.size(); ++i)
    b += le16(static_cast<uint16_t>(img.BitrateRecordList[i].Flags)) +
         le32(static_cast<uint32_t>(img.BitrateRecordList[i].AvgBitrate));
  emit(b);
}

void clsWMAHeadReader::PutData() {
  // From here AccumWrite_QSize also covers the data object, which is why SaveWMAHeader compares it
  // with the bytes written before this call.
  add_size(AccumWrite_QSize, img.Data_QSize);
  auto& d = img.data;
  d.ObjectID = StringToGUID(kDataGUID);
  d.ObjectSize = static_cast<uint64_t>(img.Data_QSize);
  // A mismatch is only reported; the data object is still written with its own ID.
  if (img.strDataFileID_GUID != img.strFile_GUID)
    report({BoxKind::Message, "ASF_Header_Object",
            "\r\n*** Error in FileID *** \r\nIt must be identical to the value of the File ID field of the Header "
            "Object.\r\nstrDataFileID_GUID  = " +
                img.strDataFileID_GUID + "\r\nFP strFile_GUID = " + img.strFile_GUID});
  d.FileID = StringToGUID(img.strDataFileID_GUID);
  d.TotalDataPackets = img.TotalDataPackets;
  d.Reserved = 257;
  emit(object_head(d.ObjectID, d.ObjectSize) + d.FileID.bytes() + le64(d.TotalDataPackets) +
       le16(static_cast<uint16_t>(d.Reserved)));
  // A 1-based address: with a header of 5000 bytes and the 50 written above, the first packet byte
  // is number 5051.
  img.DataStart = out_->written() + 1;
  // The packets the file holds, then what follows them (index objects),
  // as read.
  const int64_t rest = img.PacketDataOffset + img.PacketBytesPresent;
  copy_read(*out_, *src_, img.PacketDataOffset, img.PacketBytesPresent);
  // Taken between the two copies, so it is the 1-based address of the last packet byte and leaves
  // out the index objects.
  img.LastAddress = out_->written();
  copy_read(*out_, *src_, rest, src_->size() - rest);
}

// The counterpart of the size pass in PutMainHeader: its branches must match, or SaveWMAHeader
// finds a header of the wrong length.
void clsWMAHeadReader::put_object(WrittenObject& o) {
  if (!o.from_image) {
    copy_read(*out_, *src_, o.offset, o.size);
    return;
  }
  const WritingNone none{writing_};
  writing_ = &o;
  if (const ImageMember* m = image_member(o.guid)) {
    (this->*m->put)();
  } else if (o.guid == kExtContentGUID) {
    PutExtContentData();
    emit(o.bytes);
  } else if (o.guid == kFilePropertiesGUID) {
    PutFileProperties();
  } else if (o.guid == kExtensionGUID) {
    PutHeaderExtension();
  } else if (o.guid == kMetadataGUID) {
    PutMetaData();
    emit(o.bytes);
  } else if (o.guid == kMetadataLibraryGUID) {
    // Emits its own bytes, unlike PutMetaData, whose result is taken from o.bytes.
    PutMetadataLibrary();
  }
}

void clsWMAHeadReader::SaveWMAHeader(const std::string& fName) {
  const int64_t started = platform::clock().ticks_ms();
  if (!HeaderParsed || img.strData_GUID != kDataGUID) cannot_save("no ASF file with a data object was read");
  // The Build members rewrite the records: every save works from the
  // image as read, so two saves of one tag give the same bytes.
  if (!img.KeptForWriting) {
    // The flag is set before the copy so that as_read_ carries it too. If it did not, a second
    // save would restore an image without the flag, and the third would take the rewritten records
    // for the ones read.
    img.KeptForWriting = true;
    as_read_ = img;
  } else {
    img = as_read_;
  }
  platform::BinaryFile src(FileName);
  if (!src.is_open()) cannot_save("the file read cannot be opened again");
  // The file must be the one read: its length then was the bytes walked
  // plus those after the data object.
  if (src.size() != wrap_add(img.Accum_QSize, img.ExcessDataCount)) cannot_save("the file has changed since it was read");
  src_ = &src;
  platform::ReplacingFile out;
  out_ = &out;
  // src_ and out_ point to locals of this method. Declared after them, this is destroyed first and
  // clears both pointers on every way out.
  struct Release {
    clsWMAHeadReader* r;
    ~Release() {
      r->src_ = nullptr;
      r->out_ = nullptr;
    }
  } release{this};

  // Comes before out.open, so a header that fails its checks is refused with no output begun.
  scan_for_write(src);
  if (!out.open(fName)) cannot_save(out.error_text());
  RearrangeFile();
  for (int32_t i = 0; i < ObjectNameCount; ++i) {
    if (i == 0) {
      PutMainHeader();
    } else if (i == ObjectNameCount - 1) {
      // What was written must be what the size pass counted.
      if (out.written() != AccumWrite_QSize) cannot_save("the header written does not add up");
      PutData();
    } else {
      put_object(WriteOrder[static_cast<size_t>(i - 1)]);
    }
    // WatchdogOff is left from the last read, so a file that needed a repeat pass is also saved
    // without the time limit.
    if (!WatchdogOff && platform::clock().ticks_ms() - started > kWatchdogMs) {
      report({BoxKind::Critical, "Error in SaveWMAHeader", "WatchDog TimeOut!\r\n"});
      out.abandon();
      cannot_save("the save took too long");
    }
  }
  // calcFileQSize was set in PutMainHeader as the header written plus all that follows the header
  // in the read file, so a short copy shows up here.
  if (out.written() != img.calcFileQSize) cannot_save("the file written does not add up");
  std::error_code ec;
  // With the error code form a missing fName does not throw; it gives false.
  bool same = std::filesystem::equivalent(FileName, fName, ec);
  if (!out.commit(same)) cannot_save(out.error_text());
}

}  // namespace tags
