#pragma once
// The ASF (WMA) header reader: walks a file's objects in file order, hands
// each to the parser for its GUID, keeps one record per object kind (the
// image a writer rebuilds the file from) and sets the current tag.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tags/asf_input.h"
#include "tags/asf_records.h"
#include "tags/conversions.h"

namespace platform {
class BinaryFile;
class ReplacingFile;
}

namespace tags {

class clsWMAHeadReader {
 public:
  // Reads the header of the file at path into the image and the current
  // tag. The first run-time error of a walk repeats it once (watchdog off);
  // an error in the repeat pass is raised to the caller as RunTimeError.
  void ReadWMAHeader(const std::string& path);

  // The dispatch table's name for a GUID text (case counts), else
  // "Error!  We received another GUID".
  static std::string ReturnGUIDName(std::string_view guid_text);
  void TestNextGUID();
  void GetGUID();

  // The parsers, each reading one object from the current position.
  void ParseMainHeader();
  void ParseContentHeader();
  void ParseExtContent();
  void ParseExtContentData();
  void ParseFileProperties();
  void ParseHeaderExtension();
  void ParseCompatibility();
  void ParseMetaData();
  void ParseMetaDataData(std::string_view RootName, int32_t MetaDataCount);
  void ParsePadding();
  void ParseExtendedStream();
  void ParsePlaceholder();
  void ParseMetadataLibrary();
  void ParseCodecList();
  void GetCodecs();
  void ParseStreamProperties();
  void ParseAudio();
  void ParseStreamBitrate();
  void ParseData();

  // ---- writing ----
  // One object of the file being written, in the order written.
  struct WrittenObject {
    std::string name;     // the write order's name, or the GUID text of an object the table lacks
    std::string guid;     // GUID text
    int64_t offset = -1;  // 0-based place in the read file; -1 for an object the save adds
    int64_t size = 0;     // ObjectSize as read
    bool in_extension = false;
    // Written by its Put member from the image; otherwise copied as read
    // (an object the table lacks, or one of several of a kind, whose
    // record the image no longer holds).
    bool from_image = false;
    int32_t first_record = 0;  // metadata objects: their records in MetaDataRecords
    int32_t record_count = 0;
    int64_t written_size = 0;  // ObjectSize as written, set by the size pass
    std::string bytes;         // the object as written, where its Build member makes it whole
  };

  // Writes the file read last, with the current tag, to fName (the file
  // read or another path). The file is written beside fName and put in its
  // place only when whole; on any failure a RunTimeError is raised and
  // fName is left as it was.
  void SaveWMAHeader(const std::string& fName);
  // The write order: content description, extended content description,
  // file properties, the header extension with compatibility, metadata,
  // padding, extended stream properties, index placeholder and metadata
  // library, then codec list, stream properties and stream bitrate
  // properties. Each of these the read file lacked is added, but for the
  // stream properties. An object the table lacks is kept, after the known
  // ones of its place, and so is each earlier object of a kind the image
  // holds once (a video file's second stream).
  void RearrangeFile();
  // The size pass over every object (their Build members), then the
  // header object's 30 bytes.
  void PutMainHeader();
  void BuildContentHeader();
  void PutContentHeader();
  void BuildExtContentData();
  void PutExtContentData();
  void BuildFileProperties();
  void PutFileProperties();
  void BuildHeaderExtension();
  void PutHeaderExtension();
  // The compatibility object: the format's 26 bytes (Profile 2, Mode 1).
  void BuildCompatibility();
  void PutCompatibility();
  // The metadata and metadata library members work on the object of the
  // write order that the size pass or the write has reached: a file may
  // hold several, each written from its own records.
  void BuildMetaData();
  void PutMetaData();
  // Appends records StartRec..EndRec of MetaDataRecords as read, but for
  // a numeric "WM/TrackNumber", which takes the current tag's track.
  void PutMetaDataRecords(int32_t StartRec, int32_t EndRec);
  void BuildPadding();
  void PutPadding();
  void BuildExtendedStream();
  void PutExtendedStream();
  void BuildPlaceholder();
  void PutPlaceholder();
  void BuildMetaDataLibrary();
  void PutMetadataLibrary();
  void BuildCodecs();
  void PutCodecList();
  void PutCodecs();
  void BuildStreamProperties();
  void PutStreamProperties();
  void PutAudio();
  void BuildStreamBitrate();
  void PutStreamBitrate();
  void PutData();

  std::vector<WrittenObject> WriteOrder;
  int64_t AccumWrite_QSize = 0;  // the header object's size as written
  std::string HeaderBytes;       // the header object's 30 bytes as written

  // Walk state.
  std::string FileName;
  bool WatchdogOff = false;
  int32_t ObjectsRead = 0;
  int32_t ExtObjectsRead = 0;
  std::vector<std::string> ObjectNames;
  int32_t ObjectNameCount = 0;
  std::string GUIDBuffer;  // 16 bytes
  std::string NextGUIDText;
  std::string LastReadGUID;
  // True once a pass of the last walk parsed an ASF header object.
  bool HeaderParsed = false;
  // Bytes read from the file by the last walk (both passes).
  int64_t BytesRead = 0;

  // The image of the last file read; each pass starts from an empty one.
  AsfImage img;

  // For tests: the file being walked (valid only inside a walk).
  AsfInput& input() { return in_; }

 private:
  void run_pass();
  bool skip_unknown_object();
  bool unknown_counts_as_top(int64_t start) const;

  void scan_for_write(const platform::BinaryFile& src);
  std::string object_as_read(const WrittenObject& o) const;
  void put_object(WrittenObject& o);
  void emit(std::string_view bytes);

  AsfInput in_;
  const platform::BinaryFile* src_ = nullptr;  // the read file, during a save
  WrittenObject* writing_ = nullptr;           // the entry of WriteOrder being sized or written
  platform::ReplacingFile* out_ = nullptr;     // the file being written
  int64_t src_header_size_ = 0;
  AsfImage as_read_;                 // the image the last walk left, as every save starts from it
  std::vector<WrittenObject> found_;  // the read file's header objects, in file order
  int32_t content_index_ = -1;        // WriteOrder's entries the image's records are written to
  int32_t ext_content_index_ = -1;
  int32_t ext_index_ = -1;
  int64_t ext_stream_trailing_ = 0;   // bytes of the extended stream properties after its systems, kept
  int64_t ext_stream_trailing_at_ = 0;
  int64_t header_start_ = -1;   // 0-based offset of the header object
  int64_t ext_data_start_ = -1; // 0-based range of the last header extension's members
  int64_t ext_data_end_ = -1;
};

}  // namespace tags
