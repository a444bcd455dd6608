#include "core/Seam.h"

#include <algorithm>

namespace {

struct Level {
  std::string module;
  // How each filled seam of the level is emptied, in the order they were filled.
  std::vector<void (*)()> seams;
};

std::vector<Level>& Levels() {
  static std::vector<Level> levels;
  return levels;
}

}  // namespace

void SeamRegistry::OpenLevel(std::string module) { Levels().push_back({std::move(module), {}}); }

std::vector<std::string> SeamRegistry::levels() {
  std::vector<std::string> names;
  for (const Level& level : Levels()) names.push_back(level.module);
  return names;
}

size_t SeamRegistry::levelCount() { return Levels().size(); }

void SeamRegistry::UnregisterTo(size_t mark) {
  std::vector<Level>& levels = Levels();
  while (levels.size() > mark) {
    // Each seam leaves its level before it is emptied: an implementation's destructor may empty
    // another seam.
    while (!levels.back().seams.empty()) {
      void (*empty)() = levels.back().seams.back();
      levels.back().seams.pop_back();
      empty();
    }
    levels.pop_back();
  }
}

void SeamRegistry::Record(void (*empty)()) {
  std::vector<Level>& levels = Levels();
  if (levels.empty()) levels.push_back({});
  levels.back().seams.push_back(empty);
}

void SeamRegistry::Forget(void (*empty)()) {
  for (Level& level : Levels()) {
    const auto found = std::find(level.seams.begin(), level.seams.end(), empty);
    if (found != level.seams.end()) {
      level.seams.erase(found);
      return;
    }
  }
}
