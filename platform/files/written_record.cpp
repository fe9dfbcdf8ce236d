/*
 * Keeps one small record per file, holding a tag and the SHA-256 of the bytes last written there.
 * Both remember_written and is_last_written find it through record_of, which names it by a digest
 * of the file's resolved path. A writer calls forget_written before replacing the file and
 * remember_written after, so a failure in between leaves no record. Checking compares digests only
 * once the folder and the record prove to be this user's and closed to others' writes.
 */
#include "platform/files/written_record.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/files/binary_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "sha256 ";

// A folder of this user's that no one else can write, made when missing.
bool own_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  struct stat st {};
  // With lstat a symbolic link in the folder's place is refused, not followed.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  // Mode 0775 & 022 is 020, so the folder becomes 0700; 0755 gives 0 and is left alone.
  if ((st.st_mode & 022) != 0 && ::chmod(dir.c_str(), st.st_mode & 0700) != 0) return false;
  return true;
}

// The record of p: named by the digest of p's full name, so that two
// program folders never share one.
fs::path record_of(const fs::path& p) {
  const fs::path dir = written_records_folder();
  if (dir.empty()) return {};
  std::error_code ec;
  // Resolving the path first gives "dir/./f.dat" and "dir/f.dat" one record, even when the file
  // does not exist.
  fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return {};
  return dir / sha256_hex(full.string());
}

}  // namespace

fs::path written_records_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  fs::path base;
  if (state && *state == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return {};
    base = fs::path(home) / ".local" / "state";
  }
  return base / "corvane" / "written";
}

std::string sha256_hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

void forget_written(const fs::path& p) {
  const fs::path r = record_of(p);
  if (!r.empty()) ::unlink(r.c_str());
}

void remember_written(const fs::path& p, std::string_view bytes) {
  const fs::path r = record_of(p);
  if (r.empty() || !own_folder(r.parent_path())) return;
  const std::string text = std::string(kTag) + sha256_hex(bytes) + "\n";
  thread_local std::mt19937 gen{std::random_device{}()};
  const fs::path tmp = r.string() + "." + std::to_string(gen()) + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  // The close comes first so that it happens even after a short write; the rename then puts a
  // whole record in place at once.
  if (::close(fd) == 0 && written && ::rename(tmp.c_str(), r.c_str()) == 0) return;
  ::unlink(tmp.c_str());
}

bool is_last_written(const fs::path& p, std::string_view bytes) {
  const fs::path r = record_of(p);
  if (r.empty()) return false;
  struct stat dir {};
  if (::lstat(r.parent_path().c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode) || dir.st_uid != ::geteuid() ||
      (dir.st_mode & 022) != 0)
    return false;
  BinaryFile f(r);
  if (!f.is_open() || f.owner() != ::geteuid() || (f.mode() & 022) != 0) return false;
  const std::string digest = sha256_hex(bytes);
  // A record is 7 + 64 + 1 = 72 bytes, so asking for 128 lets extra text break the match. An empty
  // digest means hashing failed and must match nothing.
  return !digest.empty() && f.read(0, 128) == std::string(kTag) + digest + "\n";
}

}  // namespace platform
