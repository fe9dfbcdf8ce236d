#include "player/skin/skin_pictures.h"

#include <map>
#include <memory>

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

QImage picture(const std::string& path) {
  return cached(&Cache::pictures, path, [](const std::string& p) { return platform::ui::LoadPicture(p); });
}

controls::Picture button_picture(const std::string& path) {
  return cached(&Cache::button_pictures, path, [](const std::string& p) { return controls::Picture::from_file(p); });
}

}  // namespace player::skin_pictures
