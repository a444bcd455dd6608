#pragma once

// Reading and writing the TAR archives of ad bundles (POSIX ustar, with pax extended headers
// read too, never compressed). Downloaded archives are outside input: the reader takes only
// regular files with relative names that hold no "..", bounds each entry by its kind from its
// header before reading it, and keeps the entries in memory; nothing is written to disk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ad_archive {

// What a bundle entry is, by the end of its name (case-sensitive).
enum class Kind { Picture, Text, Model, Other };
Kind KindOf(const std::string& name);

struct Limits {
  size_t pictureBytes = 8 * 1024 * 1024;
  size_t textBytes = 256 * 1024;  // the sprite sheet's text and the model
  size_t totalBytes = 16 * 1024 * 1024;
};

struct Entry {
  std::string name;
  Kind kind = Kind::Other;
  // The entry's bytes: a view into the archive given to Read (valid while it lives), or into
  // `owned` when the reader handed them over in pieces. Empty for entries of other kinds, which
  // are not read.
  std::span<const uint8_t> data;
  std::vector<uint8_t> owned;
};

struct ReadResult {
  std::vector<Entry> entries;  // in archive order
  std::string error;           // empty when the whole archive was read
  bool ok() const { return error.empty(); }
};

// Reads the whole archive, or refuses it as a whole with the reason. An archive must end with its
// end block (a zero block after the last entry), so one cut off between entries is refused; no
// bytes at all are an empty archive.
ReadResult Read(std::span<const uint8_t> archive, const Limits& limits = {});

// A ustar archive of regular files (mode 0644, the given time), ending in two zero blocks.
struct FileEntry {
  std::string name;
  std::vector<uint8_t> data;
};
std::vector<uint8_t> WriteUstar(const std::vector<FileEntry>& files, int64_t modifiedUnixSeconds = 0);

}  // namespace ad_archive
