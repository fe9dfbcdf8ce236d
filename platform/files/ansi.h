#pragma once
// Windows-1252, the code page of every text file and tag text the system
// keeps, and the rule for showing stored bytes on screen.
#include <string>
#include <string_view>

namespace platform {

// Each byte one character of Windows-1252, as UTF-8.
std::string ansi_to_utf8(std::string_view ansi);
// UTF-8 to Windows-1252; characters it cannot hold become "?".
std::string utf8_to_ansi(std::string_view utf8);
// One Unicode code point to its Windows-1252 byte, or -1.
int ansi_byte_of(char32_t cp);
char32_t ansi_code_point(unsigned char b);
bool is_valid_utf8(std::string_view s);
// Stored bytes as shown: valid UTF-8 as is, anything else as Windows-1252.
std::string display_text(std::string_view bytes);

}  // namespace platform
