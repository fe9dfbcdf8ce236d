/*
 * Makes and checks PIN digests with libcrypt, and tells clear PINs from digests in record lines. A
 * digest carries its own method and salt, so checking hashes the PIN again with the stored digest
 * as the setting and compares the two texts. Failures come back as an empty digest or false.
 */
#include "pin_digest.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace platform {

std::string make_pin_digest(std::string_view pin) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // A null random source asks libcrypt for the system's own entropy.
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt)) return {};
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  // crypt_rn needs a terminated string, which a string_view need not be.
  std::string phrase(pin);
  const char* out = crypt_rn(phrase.c_str(), salt, data.get(), sizeof(crypt_data));
  // libcrypt may report failure as a text starting with "*" instead of null, and that must not be
  // stored as a digest.
  if (!out || out[0] == '*') return {};
  return out;
}

bool pin_matches(std::string_view pin, std::string_view digest) {
  if (digest.size() < 4 || digest[0] != '$') return false;
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  std::string phrase(pin), setting(digest);
  const char* out = crypt_rn(phrase.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
  if (!out || out[0] == '*') return false;
  // Compare every byte so the time taken does not tell how much matched.
  size_t n = std::strlen(out);
  // The loop indexes digest up to n, so the lengths must agree first.
  if (n != digest.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(out[i] ^ digest[i]);
  return diff == 0;
}

bool looks_like_clear_pin(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && line[b] == ' ') ++b;
  while (e > b && line[e - 1] == ' ') --e;
  if (b == e) return false;
  for (size_t i = b; i < e; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

bool is_pin_record_line(std::string_view line) {
  if (line.empty() || looks_like_clear_pin(line)) return true;
  return line[0] == '$' && line.find_first_of(" ,\t") == std::string_view::npos;
}

}  // namespace platform
