#include "player/skin/skin_pictures.h"

#include <map>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/ui/pictures.h"

namespace player::skin_pictures {

namespace {

struct Cache {
  std::map<std::string, QImage> pictures;
  std::map<std::string, controls::Picture> button_pictures;
};

// One user-interface thread applies skins.
std::unique_ptr<Cache>& current() {
  static std::unique_ptr<Cache> cache;
  return cache;
}

template <class M, class Load>
auto cached(M Cache::*map, const std::string& path, Load load) {
  auto& cache = current();
  if (!cache) return load(path);
  auto& m = (*cache).*map;
  if (auto it = m.find(path); it != m.end()) return it->second;
  return m.emplace(path, load(path)).first->second;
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
  // Decoding a picture touches nothing shared: each thread takes the next
  // file and fills its own slot.
  std::vector<QImage> read(wanted.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < wanted.size();) read[i] = platform::ui::LoadPicture(wanted[i]);
  };
  const size_t n = std::min<size_t>(wanted.size(), std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
  std::vector<std::thread> threads;
  for (size_t t = 1; t < n; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < wanted.size(); ++i) cache->pictures.emplace(wanted[i], std::move(read[i]));
}

QImage picture(const std::string& path) {
  return cached(&Cache::pictures, path, [](const std::string& p) { return platform::ui::LoadPicture(p); });
}

controls::Picture button_picture(const std::string& path) {
  return cached(&Cache::button_pictures, path, [](const std::string& p) { return controls::Picture::from_file(p); });
}

}  // namespace player::skin_pictures
