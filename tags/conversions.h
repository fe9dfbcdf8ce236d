#pragma once
// Conversions between the binary fields of an ASF header and the numbers,
// dates and texts the header reader and writer work with, and the report
// channel that stands in for the reader's message boxes.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/clock.h"

namespace tags {

// The 16-byte GUID record: Data1..Data3 little-endian, Data4 in order, so
// the record is the 16 bytes of the file as they stand.
struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  static GUID from_bytes(std::string_view b16);  // fewer than 16 bytes: zero-filled
  std::string bytes() const;                     // the 16 bytes as stored
  bool operator==(const GUID&) const = default;
};

std::string ZeroPad(std::string_view text, int16_t width);
std::string SpacePad(std::string_view text, int16_t width);
// Eight bytes from offset as a signed 64-bit little-endian value, as a
// double. Fewer than eight bytes raise the procedure error box "QWORD";
// after Abort or Ignore the value is 0.
double QWORD(std::string_view bytes, size_t offset = 0);
// Bits 0..31 and 32..63 of a whole number (rounded half to even first).
int32_t QWordLow(double value);
int32_t QWordHigh(double value);
// A FILETIME count (100 ns units since 1601-01-01) as a date without time
// of day; the fraction of the last day is dropped.
platform::DateTime FileTimeToDate(double value);
// The name of a WAVE format tag; "" for a tag no row holds.
std::string WaveFormatName(uint16_t format_tag);
// The same from a WAVEFORMATEX-like record whose first field is the tag.
std::string WaveFormatName(std::string_view format_record);
GUID StringToGUID(std::string_view text);
std::string GUIDToString(const GUID& guid);

// ---- small helpers shared by the ASF reader and writer ----

// UTF-16LE bytes as a Windows-1252 text (an odd last byte is dropped;
// characters the code page lacks become "?").
std::string utf16le_to_text(std::string_view bytes);
// UTF-16LE bytes less their last character (the terminating NUL); empty
// when they hold no whole character.
std::string utf16le_text_less_last(std::string_view bytes);
// A Windows-1252 text as UTF-16LE, with or without the two-byte NUL.
std::string text_to_utf16le(std::string_view text, bool with_terminator);
// Upper-case hex without leading zeros; negative values as their
// two's complement of the given width (16 or 32 bits).
std::string hex_text(int64_t value, int bits = 32);
// Decimal text of a number without a leading blank ("-5", "7").
std::string decimal_text(int64_t value);
// "#,###": digit groups with "," ("" for 0).
std::string grouped_text(int64_t value);

// ---- reports in place of message boxes ----

enum class BoxKind {
  Message,         // OK button
  Critical,        // OK button, critical icon
  ProcedureError,  // Abort, Retry, Ignore
};

// The answers, numbered as the platform's message box numbers them.
enum BoxAnswer : int { vbOK = 1, vbAbort = 3, vbRetry = 4, vbIgnore = 5 };

struct Report {
  BoxKind kind = BoxKind::Message;
  std::string title;
  std::string text;
};

// A handler shows the report (or logs it) and gives the answer. Without a
// handler nothing is shown and the default answer is taken: OK, or Abort
// for a procedure error, so unattended runs and tests never block.
using ReportHandler = std::function<int(const Report&)>;
void set_report_handler(ReportHandler handler);
int report(const Report& r);

// The application's title used in report titles ("Setlister" by default).
void set_application_title(std::string title);
const std::string& application_title();

// The last procedure error box: its title, message and answer.
struct ErrorBoxState {
  std::string error_box_title;
  std::string error_box_message;
  int32_t error_box_answer = 0;
};
ErrorBoxState& error_box();

// A run-time error of the header library, numbered as the platform's
// run-time errors are (62 input past end of file, 53 file not found ...).
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};
[[noreturn]] void raise_past_end();

// Shows the procedure error box for procedure `name` and gives the answer.
int procedure_error_box(std::string_view name, const RunTimeError& err, int line = 0);

}  // namespace tags
