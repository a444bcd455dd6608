/*
 * Keeps whole files as byte vectors in a map keyed by path, so a write replaces the file and the
 * reads hand out copies. Text and bytes share this storage: either read returns what either write
 * stored.
 */
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "save/store/ZbFileIO.h"

// A file store in memory (fuzz targets and tests that need no disk): put it in engine::Services
// as the ZbFileIO to make the game's readers see its files.
class MemoryFileStore : public ZbFileIO {
 public:
  std::map<std::string, std::vector<uint8_t>> files;

  bool Write(const std::string& path, const std::string& text) override {
    files[path].assign(text.begin(), text.end());
    return true;
  }
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    files[path] = bytes;
    return true;
  }
  std::optional<std::string> ReadText(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return std::string(it->second.begin(), it->second.end());
  }
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  std::unique_ptr<std::istream> FileReadStream(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    // The stream gets its own copy, so later writes do not change one that is open.
    return std::make_unique<std::istringstream>(std::string(it->second.begin(), it->second.end()));
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    // Taken out before erase() invalidates the iterator. Erasing before storing also makes a
    // rename onto the same path work: the entry is removed, then put back. An existing target is
    // replaced.
    auto bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
  }
  using ZbFileIO::Write;
};
