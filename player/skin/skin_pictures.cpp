#include "player/skin/skin_pictures.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"

namespace player::skin_pictures {

namespace {

// Files are keyed by their bytes. Hashing every byte of each file costs
// more than the copies it finds save, so the hash takes the size and a few
// words spread over the file; two files still count as one only when the
// map's equality test finds every byte the same.
struct SampledHash {
  size_t operator()(std::string_view s) const noexcept {
    constexpr size_t kWords = 64;
    if (s.size() < kWords * sizeof(uint64_t) * 4) return std::hash<std::string_view>{}(s);
    uint64_t h = 0xcbf29ce484222325ull ^ s.size();
    for (size_t k = 0; k < kWords; ++k) {
      uint64_t w;
      std::memcpy(&w, s.data() + (s.size() - sizeof w) * k / (kWords - 1), sizeof w);
      h = (h ^ w) * 0x100000001b3ull;
      h ^= h >> 29;
    }
    return size_t(h);
  }
};

struct Cache {
  std::map<std::string, QImage> pictures;
  // The same picture under other names (a skin's many copies of one
  // button face) is decoded once: a picture depends on its bytes alone,
  // since the reader decides the format from the content.
  std::unordered_map<std::string, QImage, SampledHash> by_content;
  std::map<std::string, controls::Picture> button_pictures;
  // A button's reader picks the format by the file's extension first:
  // keyed by extension and bytes.
  std::unordered_map<std::string, controls::Picture, SampledHash> buttons_by_content;
  // Pictures decoded without their bytes read (no other file had their
  // size), by size: a later file of that size has them read then.
  std::unordered_map<std::uintmax_t, std::string> unread_by_size;
  // Puts the bytes of the unread picture of size, if any, among the known.
  void learn_unread(std::uintmax_t size) {
    auto u = unread_by_size.find(size);
    if (u == unread_by_size.end()) return;
    if (auto other = platform::read_whole_file(u->second))
      if (auto pic = pictures.find(u->second); pic != pictures.end()) by_content.emplace(std::move(*other), pic->second);
    unread_by_size.erase(u);
  }
};

// The picture of path, decoded only when no file of the same bytes was.
QImage picture_by_content(Cache& cache, const std::string& path, std::optional<std::string> bytes) {
  if (!bytes) return platform::ui::LoadPicture(path);
  cache.learn_unread(bytes->size());
  if (auto it = cache.by_content.find(*bytes); it != cache.by_content.end()) return it->second;
  QImage img = platform::ui::LoadPicture(path);
  cache.by_content.emplace(std::move(*bytes), img);
  return img;
}

// Decodes files on a few threads, each handed over as soon as it is known
// to need decoding: pictures decode while the copies among the files still
// to come are being found. Decoding touches nothing shared: each file fills
// its own slot.
class Decoder {
 public:
  Decoder(const std::vector<std::string>& paths, std::vector<QImage>& out) : paths_(paths), out_(out) {}
  ~Decoder() { finish(); }

  void add(size_t i) {
    size_t jobs;
    {
      std::lock_guard<std::mutex> hold(lock_);
      jobs_.push_back(i);
      jobs = jobs_.size();
    }
    more_.notify_one();
    const size_t wanted = std::min<size_t>(jobs, std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    // This thread decodes too once every file is handed over.
    while (threads_.size() + 1 < wanted) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // no thread to spare: fewer decode side by side
      }
    }
  }
  // Decodes what is left with the threads and waits for them.
  void finish() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (closed_) return;
      closed_ = true;
    }
    more_.notify_all();
    work();
    for (auto& t : threads_) t.join();
  }

 private:
  void work() {
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> hold(lock_);
        more_.wait(hold, [&] { return next_ < jobs_.size() || closed_; });
        if (next_ >= jobs_.size()) return;
        i = jobs_[next_++];
      }
      out_[i] = platform::ui::LoadPicture(paths_[i]);
    }
  }

  const std::vector<std::string>& paths_;
  std::vector<QImage>& out_;
  std::mutex lock_;
  std::condition_variable more_;
  std::vector<size_t> jobs_;
  size_t next_ = 0;
  bool closed_ = false;
  std::vector<std::thread> threads_;
};

// One user-interface thread applies skins.
std::unique_ptr<Cache>& current() {
  static std::unique_ptr<Cache> cache;
  return cache;
}

}  // namespace

LoadScope::LoadScope() : owner_(!current()) {
  if (owner_) current() = std::make_unique<Cache>();
}

LoadScope::~LoadScope() {
  if (owner_) current().reset();
}

void read_ahead(const std::vector<std::string>& paths) {
  auto& cache = current();
  if (!cache) return;
  std::vector<std::string> wanted;
  for (const auto& p : paths)
    if (!p.empty() && !cache->pictures.count(p) && std::find(wanted.begin(), wanted.end(), p) == wanted.end())
      wanted.push_back(p);
  if (wanted.empty()) return;
  // Files of the same bytes are decoded once: the first of them decodes,
  // the others take its picture. A copy's bytes are let go as soon as it
  // is matched, so the next file is read into memory already in use
  // rather than into fresh pages.
  std::vector<std::optional<std::string>> bytes(wanted.size());
  std::vector<size_t> decode;  // the files to decode
  std::vector<size_t> same_as(wanted.size());
  std::vector<std::optional<QImage>> known(wanted.size());  // decoded by an earlier read-ahead
  std::unordered_map<std::string_view, size_t, SampledHash> first_of;
  // A file of a size no other file here or decoded before has cannot be a
  // copy: it is decoded without its bytes being read first (a skin's
  // pictures are tens of megabytes, read twice otherwise).
  std::vector<std::uintmax_t> sizes(wanted.size());
  std::unordered_map<std::uintmax_t, int> files_of_size;
  for (size_t i = 0; i < wanted.size(); ++i) {
    std::error_code ec;
    sizes[i] = std::filesystem::file_size(wanted[i], ec);
    if (ec) sizes[i] = std::uintmax_t(-1);
    ++files_of_size[sizes[i]];
  }
  std::unordered_set<std::uintmax_t> decoded_sizes;
  for (const auto& [content, img] : cache->by_content) decoded_sizes.insert(content.size());
  std::vector<QImage> read(wanted.size());
  Decoder decoder(wanted, read);
  std::vector<size_t> unread;
  std::vector<bool> alone(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    alone[i] = sizes[i] != std::uintmax_t(-1) && files_of_size[sizes[i]] == 1 && !decoded_sizes.count(sizes[i]) &&
               !cache->unread_by_size.count(sizes[i]);
    if (!alone[i]) continue;
    same_as[i] = i;
    decode.push_back(i);
    decoder.add(i);
    unread.push_back(i);
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (alone[i]) continue;
    cache->learn_unread(sizes[i]);
    bytes[i] = platform::read_whole_file(wanted[i]);
    same_as[i] = i;
    if (bytes[i]) {
      if (auto it = cache->by_content.find(*bytes[i]); it != cache->by_content.end()) {
        known[i] = it->second;
        bytes[i].reset();
        continue;
      }
      auto [it, fresh] = first_of.emplace(*bytes[i], i);
      if (!fresh) {
        same_as[i] = it->second;
        bytes[i].reset();
        continue;
      }
    }
    decode.push_back(i);
    decoder.add(i);
  }
  decoder.finish();
  for (size_t i = 0; i < wanted.size(); ++i) {
    const QImage& img = known[i] ? *known[i] : read[same_as[i]];
    cache->pictures.emplace(wanted[i], img);
  }
  for (size_t i : unread) cache->unread_by_size.emplace(sizes[i], wanted[i]);
  first_of.clear();  // its keys view the bytes moved below
  for (size_t i : decode)
    if (bytes[i]) cache->by_content.emplace(std::move(*bytes[i]), read[i]);
}

QImage picture(const std::string& path) {
  auto& cache = current();
  if (!cache) return platform::ui::LoadPicture(path);
  if (auto it = cache->pictures.find(path); it != cache->pictures.end()) return it->second;
  QImage img = path.empty() ? QImage() : picture_by_content(*cache, path, platform::read_whole_file(path));
  return cache->pictures.emplace(path, img).first->second;
}

controls::Picture button_picture(const std::string& path) {
  auto& cache = current();
  if (!cache) return controls::Picture::from_file(path);
  if (auto it = cache->button_pictures.find(path); it != cache->button_pictures.end()) return it->second;
  controls::Picture pic;
  if (auto bytes = platform::read_whole_file(path)) {
    std::string key = platform::lcase(platform::extension_of(path)) + '\0' + *bytes;
    auto it = cache->buttons_by_content.find(key);
    if (it == cache->buttons_by_content.end())
      it = cache->buttons_by_content.emplace(std::move(key), controls::Picture::from_file(path)).first;
    pic = it->second;
  } else {
    pic = controls::Picture::from_file(path);
  }
  return cache->button_pictures.emplace(path, pic).first->second;
}

}  // namespace player::skin_pictures
