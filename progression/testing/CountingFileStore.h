#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "save/testing/MemoryFileStore.h"

// A file store in memory that counts the writes of each file and refuses those of the files in
// `refused` (nothing written, false answered).
class CountingFileStore : public MemoryFileStore {
 public:
  std::map<std::string, int> writes;
  std::set<std::string> refused;

  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    if (refused.count(path) != 0) return false;
    ++writes[path];
    return MemoryFileStore::Write(path, bytes);
  }
  bool Write(const std::string& path, const std::string& text) override {
    if (refused.count(path) != 0) return false;
    ++writes[path];
    return MemoryFileStore::Write(path, text);
  }
  int WritesOf(const std::string& path) const {
    auto it = writes.find(path);
    return it == writes.end() ? 0 : it->second;
  }
};
