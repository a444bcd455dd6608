#pragma once

#include <map>
#include <string>
#include <vector>

#include "save/testing/MemoryFileStore.h"

// A file store in memory that counts the writes of each file.
class CountingFileStore : public MemoryFileStore {
 public:
  std::map<std::string, int> writes;

  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    ++writes[path];
    return MemoryFileStore::Write(path, bytes);
  }
  bool Write(const std::string& path, const std::string& text) override {
    ++writes[path];
    return MemoryFileStore::Write(path, text);
  }
  int WritesOf(const std::string& path) const {
    auto it = writes.find(path);
    return it == writes.end() ? 0 : it->second;
  }
};
