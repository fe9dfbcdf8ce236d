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

  AsfInput in_;
  int64_t header_start_ = -1;   // 0-based offset of the header object
  int64_t ext_data_start_ = -1; // 0-based range of the last header extension's members
  int64_t ext_data_end_ = -1;
};

}  // namespace tags
