#pragma once
// Text helpers the ID3 readers share: UTF-16 and UTF-8 to Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"

namespace tags::detail {

// One code point as a Windows-1252 byte, "?" when it has none.
char ansi_char(char32_t cp);
// UTF-8 to Windows-1252; bytes that are no valid UTF-8 are kept as they are.
std::string utf8_to_1252(std::string_view bytes);
// UTF-16 to Windows-1252. A byte-order mark at the start (FF FE or FE FF)
// sets the byte order, otherwise big_endian does; a zero unit ends the text
// when stop_at_zero, else becomes a NUL character. Marks later in the text
// (the start of a further value) are dropped and set the order again.
// consumed, when given, receives the bytes used (through the zero unit).
std::string utf16_to_1252(std::string_view bytes, bool big_endian, bool stop_at_zero, size_t* consumed = nullptr);
// Round half to even, as the stored arithmetic does.
using platform::round_even;
// A decimal number with blanks or tabs around it ("12", " 3 ", "-1", "2.5"),
// its whole part within 64 bits; false when it is none.
bool parse_number(std::string_view text, double& value);

}  // namespace tags::detail
