/*
 * Reads how long a WAVE or ASF file plays from a few small reads of its header, decoding nothing.
 * header_length opens the file, picks the parser by its first 16 bytes rather than by its
 * extension, and hands the same open File on. Both parsers walk length-prefixed blocks from a
 * running position, and every read goes through File::read, which refuses ranges outside the size
 * taken at opening. Whatever does not add up ends in nullopt instead of a guess.
 */
#include "platform/media/header_length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

class File {
 public:
  explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    // Anything but a regular file is turned away here, because the bounds in read() rest on
    // st_size.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    size_ = fd_ >= 0 ? int64_t(st.st_size) : 0;
  }
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ok() const { return fd_ >= 0; }
  int64_t size() const { return size_; }
  // Exactly n bytes at offset, or false.
  bool read(int64_t offset, void* out, size_t n) const {
    // Comparing n with what is left, rather than adding it to offset, keeps a huge offset from
    // overflowing.
    if (offset < 0 || offset > size_ || int64_t(n) > size_ - offset) return false;
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd_, static_cast<char*>(out) + got, n - got, offset + int64_t(got));
      if (r < 0 && errno == EINTR) continue;
      // Zero means the file has become shorter since its size was taken.
      if (r <= 0) return false;
      got += size_t(r);
    }
    return true;
  }

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};

uint16_t le16(const unsigned char* b) { return uint16_t(b[0] | b[1] << 8); }
// Each byte is widened before its shift; as an int, a top byte of 0x80 or more would run into the
// sign bit.
uint32_t le32(const unsigned char* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }
uint64_t le64(const unsigned char* b) { return uint64_t(le32(b)) | uint64_t(le32(b + 4)) << 32; }

// The chunks of a RIFF WAVE file up to its samples: "fmt " must come first.
std::optional<double> wave_length(const File& f) {
  constexpr int kMostChunks = 64;
  int64_t pos = 12;
  bool have_format = false;
  uint32_t byte_rate = 0;
  uint16_t block_align = 0;
  for (int n = 0; n < kMostChunks; ++n) {
    unsigned char h[8];
    if (!f.read(pos, h, sizeof h)) return std::nullopt;
    const uint32_t size = le32(h + 4);
    const int64_t body = pos + 8;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !f.read(body, fmt, sizeof fmt)) return std::nullopt;
      const uint16_t tag = le16(fmt), channels = le16(fmt + 2);
      const uint32_t rate = le32(fmt + 4);
      byte_rate = le32(fmt + 8);
      block_align = le16(fmt + 12);
      // Plain integer or float samples (or the extensible form of them);
      // a compressed format's byte rate is only an average.
      if (tag != 1 && tag != 3 && tag != 0xFFFE) return std::nullopt;
      // The product is taken in 64 bits so that it cannot wrap and match by chance. With both
      // factors nonzero, byte_rate is nonzero too, so neither division below is by zero.
      if (channels == 0 || block_align == 0 || rate == 0 || byte_rate != uint64_t(rate) * block_align)
        return std::nullopt;
      have_format = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (!have_format) return std::nullopt;
      // A size that was never filled in (or runs past the end) counts the
      // bytes present.
      int64_t bytes = f.size() - body;
      if (size != 0 && size != 0xFFFFFFFFu && int64_t(size) < bytes) bytes = size;
      // Only whole sample frames count: at 176400 bytes a second and 4 a frame, 352802 bytes
      // become 352800, exactly 2 seconds.
      bytes -= bytes % block_align;
      return double(bytes) / double(byte_rate);
    }
    // Chunks start at even offsets: a body at 20 with size 5 puts the next header at 26.
    pos = body + int64_t(size) + (size & 1);
  }
  return std::nullopt;
}

constexpr unsigned char kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr unsigned char kAsfFileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

// The File Properties object among the header's objects.
std::optional<double> asf_length(const File& f) {
  unsigned char h[30];
  if (!f.read(0, h, sizeof h)) return std::nullopt;
  const uint64_t header_size = le64(h + 16);
  const uint32_t objects = le32(h + 24);
  // Being no larger than the file, header_size fits int64_t, and so do the object sizes checked
  // against it.
  if (header_size < sizeof h || header_size > uint64_t(f.size())) return std::nullopt;
  int64_t pos = sizeof h;
  for (uint32_t n = 0; n < objects && n < 1024; ++n) {
    unsigned char o[24];
    if (pos + int64_t(sizeof o) > int64_t(header_size) || !f.read(pos, o, sizeof o)) return std::nullopt;
    const uint64_t size = le64(o + 16);
    // The lower bound makes each step move forward; the subtraction cannot wrap, since the check
    // above left at least 24 bytes.
    if (size < sizeof o || size > header_size - uint64_t(pos)) return std::nullopt;
    if (std::memcmp(o, kAsfFileProperties, 16) == 0) {
      unsigned char p[104];
      if (size < sizeof p || !f.read(pos, p, sizeof p)) return std::nullopt;
      const uint64_t play = le64(p + 64);  // 100 ns units
      const uint64_t preroll = le64(p + 80);  // milliseconds
      const uint32_t flags = le32(p + 88);
      // A broadcast file's durations are not filled in.
      if (flags & 0x01) return std::nullopt;
      // For example, a play value of 2030000000 (203 s) with a preroll of 3000 (3 s) gives 200
      // seconds.
      const double seconds = double(play) / 1e7 - double(preroll) / 1e3;
      if (!(seconds > 0)) return std::nullopt;
      return seconds;
    }
    pos += int64_t(size);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> header_length(const std::string& path) {
  File f(path);
  if (!f.ok()) return std::nullopt;
  unsigned char head[16];
  if (!f.read(0, head, sizeof head)) return std::nullopt;
  if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return wave_length(f);
  if (std::memcmp(head, kAsfHeader, 16) == 0) return asf_length(f);
  return std::nullopt;
}

}  // namespace platform
