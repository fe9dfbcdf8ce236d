#pragma once
// The in-memory image of an ASF header: one record per object kind, as the
// header walk leaves it for the writer. Multi-byte fields are as stored
// (little-endian in the file); lengths and counts are unsigned, as the
// format defines them, so a large value is read or skipped, never negative.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tags/conversions.h"

namespace tags {

// A value's bytes kept as a byte array (not decoded as text).
struct ByteArray {
  std::string bytes;
  bool operator==(const ByteArray&) const = default;
};

// The decoded value of a descriptor or metadata record: empty, text
// (Windows-1252), Boolean, 32-bit or 16-bit integer, a double holding a
// QWORD field's eight bytes unchanged, or a byte array.
struct TaggedValue {
  std::variant<std::monostate, std::string, bool, int32_t, int16_t, double, ByteArray> v;

  bool empty() const { return v.index() == 0; }
  // The text form: a text as it is, a Boolean "True"/"False", numbers in
  // decimal, a byte array read as UTF-16LE, empty as "".
  std::string as_text() const;
  bool operator==(const TaggedValue&) const = default;
};

struct ASF_Header_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint32_t HeaderObjects = 0;
  uint8_t Reserved1 = 0;
  uint8_t Reserved2 = 0;
};

struct ASF_Content_Description_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint16_t TitleLen = 0, ArtistLen = 0, CopyrightLen = 0, DescriptionLen = 0, RatingLen = 0;
  std::string TitleBytes, ArtistBytes, CopyrightBytes, DescriptionBytes, RatingBytes;
  std::string Title, Artist, Copyright, Description, Rating;
};

struct ExtContentRecord {
  uint16_t NameLen = 0;
  std::string Name;
  std::string NameBytes;
  uint16_t DataType = 0;
  uint16_t DataLen = 0;
  TaggedValue Data;
  std::string DataBytes;
};

struct ASF_Extended_Content_Description_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint16_t RecordCount = 0;
};

struct ASF_File_Properties_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  GUID FileID;
  uint64_t FileSize = 0;
  uint64_t CreationDate = 0;
  uint64_t DataPackets = 0;
  uint64_t PlayDuration = 0;
  uint64_t SendDuration = 0;
  uint64_t PreRoll = 0;
  uint32_t Flags = 0;
  uint32_t MinPacketSize = 0;
  uint32_t MaxPacketSize = 0;
  uint32_t MaxBitrate = 0;
};

struct ASF_Header_Extension_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  GUID ASF_Reserved_1;
  int16_t Reserved2 = 0;
  uint32_t ExtDataSize = 0;
};

struct ASF_Undocumented_Compatibility_GUID {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint8_t Profile = 0;
  uint8_t Mode = 0;
};

// The head of the metadata and metadata library objects.
struct ASF_Metadata_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint16_t RecordCount = 0;
};

struct MetaDataRecord {
  int16_t Reserved = 0;
  int16_t StreamNumber = 0;
  uint16_t NameLen = 0;
  uint16_t DataType = 0;
  uint32_t DataLen = 0;
  std::string NameBytes;
  std::string Name;
  std::string DataBytes;
  TaggedValue Data;
};

struct ASF_Padding_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
};

struct StreamName {
  uint16_t LangIDIndex = 0;
  uint16_t StreamNameLen = 0;
  std::string StreamNameBytes;
};

struct PayloadExtensionSystem {
  GUID ExtSystemID;
  uint16_t ExtDataSize = 0;
  uint32_t ExtSystemInfoLen = 0;
  std::string ExtSystemInfo;
  std::string ExtSystemIDText;
};

struct ASF_Extended_Stream_Properties_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint64_t StartTime = 0, EndTime = 0;
  int32_t DataBitrate = 0, BufferSize = 0, InitialBufferFullness = 0, AltDataBitrate = 0,
          AltBufferSize = 0, AltInitBufferFullness = 0, MaxObjectSize = 0, Flags = 0;
  int16_t StreamNumber = 0, StreamLangIDIndex = 0;
  uint64_t AvgTimePerFrame = 0;
  uint16_t StreamNameCount = 0, PayloadExtSystemCount = 0;
};

struct ASF_Index_Placeholder_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  int16_t Word1 = 0, Word2 = 0, Word3 = 0, Word4 = 0, Word5 = 0;
};

struct ASF_Codec_List_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  GUID ASF_Reserved_2;
  uint32_t CodecEntriesCount = 0;
};

struct CodecEntry {
  uint16_t Type = 0, NameLen = 0, DescriptionLen = 0, DataLen = 0;
  std::string NameBytes, DescriptionBytes, DataBytes;
  std::string Name, Description;
  uint16_t FormatTag = 0;
};

struct ASF_Stream_Properties_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  GUID StreamType;
  GUID ErrorCorrectionType;
  uint64_t TimeOffset = 0;
  uint32_t TypeDataLen = 0;
  uint32_t ErrorDataLen = 0;
  int16_t Flags = 0;
  int32_t Reserved = 0;
};

// WAVEFORMATEX, the type-specific data of an audio stream.
struct ASF_Audio_Media {
  uint16_t CodecID = 0;
  uint16_t NumChannels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlignment = 0;
  uint16_t BitsPerSample = 0;
  uint16_t CodecDataSize = 0;
  std::string CodecData;
};

struct BitrateRecord {
  int16_t Flags = 0;
  int32_t AvgBitrate = 0;
};

struct ASF_Stream_Bitrate_Properties_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  uint16_t BitrateRecords = 0;
};

struct ASF_Data_Object {
  GUID ObjectID;
  uint64_t ObjectSize = 0;
  GUID FileID;
  uint64_t TotalDataPackets = 0;
  int16_t Reserved = 0;
};

// Everything one walk of the header reader keeps, for the writer.
struct AsfImage {
  ASF_Header_Object header;
  std::string strHeaderGUID;

  ASF_Content_Description_Object content;
  std::string strCD_GUID;

  ASF_Extended_Content_Description_Object ext_content;
  std::string strInfo_GUID;
  uint16_t ExtRecordCount = 0;
  int32_t ExtRecordBase = 0;
  int64_t ExtContSize = 0;
  std::vector<ExtContentRecord> ExtContentRecords{1};

  ASF_File_Properties_Object file_props;
  std::string strFP_GUID, strFile_GUID;
  TaggedValue CreationDate;  // double
  uint64_t DataPackets = 0, PlayDuration = 0, SendDuration = 0, PreRoll = 0;
  uint8_t BroadcastFlag = 0, SeekableFlag = 0;

  ASF_Header_Extension_Object extension;
  std::string strEXT_GUID, strExtReserved1_GUID;
  int64_t ExtDataBytesLeft = 0;

  ASF_Undocumented_Compatibility_GUID compatibility;
  std::string strComp_GUID;

  ASF_Metadata_Object metadata;
  std::string strMetaData_GUID;
  ASF_Metadata_Object metadata_library;
  std::string strMetadata_Library_GUID;
  std::vector<MetaDataRecord> MetaDataRecords;  // both objects' records, in file order
  int32_t MetaDataTotal = 0;

  ASF_Padding_Object padding;
  std::string strPad_GUID;
  int64_t PaddingLen = 0;
  std::string bytPaddingData;
  int64_t PaddingEnd = 0;  // 1-based position after the padding

  ASF_Extended_Stream_Properties_Object ext_stream;
  std::string strExtStream_GUID;
  std::vector<std::string> StreamNames;
  std::vector<StreamName> StreamNameRecords;
  std::vector<PayloadExtensionSystem> PayloadExtensionSystems;

  ASF_Index_Placeholder_Object placeholder;
  std::string strPH_GUID;

  ASF_Codec_List_Object codec_list;
  std::string strCodec_GUID;
  uint32_t CodecCount = 0;
  int32_t CodecTotal = 0;
  std::vector<CodecEntry> CodecEntries;

  ASF_Stream_Properties_Object stream;
  std::string strStream_GUID, strStreamType_GUID, strError_GUID;
  std::string TypeSpecificData;   // a non-audio stream's bytes taken as UTF-16LE text
  std::string TypeSpecificBytes;  // the same bytes as stored
  std::string ErrorCorrectionData;
  ASF_Audio_Media audio;

  ASF_Stream_Bitrate_Properties_Object bitrate;
  std::string strBitRate_GUID;
  std::vector<BitrateRecord> BitrateRecordList;

  ASF_Data_Object data;
  std::string strData_GUID, strDataFileID_GUID;
  uint64_t TotalDataPackets = 0;
  int64_t DataStart = 0;         // 1-based position of the first packet byte
  int64_t PacketDataOffset = 0;  // 0-based offset of the packets in the read file
  int64_t PacketDataLength = 0;  // ObjectSize - 50: the packets the writer copies
  int64_t PacketBytesPresent = 0;  // of those, the bytes the file really holds
  int64_t LastAddress = 0;
  int64_t ExcessDataCount = 0;

  // Sizes as 64-bit whole numbers.
  int64_t ASF_QSize = 0, CD_Size = 0, ExtCont_QSize = 0, FP_QSize = 0, FileQSize = 0;
  int64_t Ext_QSize = 0, Comp_QSize = 0, MetaData_QSize = 0, Metadata_Library_QSize = 0;
  int64_t Pad_QSize = 0, ExtStream_QSize = 0, PH_QSize = 0;
  int64_t Codec_QSize = 0, Stream_QSize = 0, BitRate_QSize = 0, Data_QSize = 0;
  int64_t Accum_HeaderQSize = 0, Accum_QSize = 0, AccumRead_QSize = 0, calcFileQSize = 0;

  // Set by the writer once it has kept this image as read: a new walk
  // clears it, and each later save starts again from the copy kept.
  bool KeptForWriting = false;
};

}  // namespace tags
