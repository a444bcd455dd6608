#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The store of the game's named files ("player.bytes", ...). The base store is inert: writes do
// nothing, reads give nothing. Failures are results (false, nullopt, nullptr) plus a logged
// error; no exception leaves a store.
class ZbFileIO {
 public:
  // The shared store in engine::Services, created on first use as the platform store
  // (ZbFileIOMotor). A test may put its own; an engine reset drops it (its pending writes finish
  // first) and the next use makes a new one.
  static ZbFileIO& instance();

  ZbFileIO() = default;
  virtual ~ZbFileIO() = default;
  ZbFileIO(const ZbFileIO&) = delete;
  ZbFileIO& operator=(const ZbFileIO&) = delete;

  // Creates or replaces a text (UTF-8) file.
  virtual bool Write(const std::string& path, const std::string& text);
  // Creates or replaces a binary file.
  virtual bool Write(const std::string& path, const std::vector<uint8_t>& bytes);
  virtual std::optional<std::string> ReadText(const std::string& path);
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& path);
  virtual bool FileExists(const std::string& path);
  // Last write time in UTC ticks (100 ns since 0001-01-01, as engine::WallClock).
  virtual int64_t LastWriteTimeUTC(const std::string& path);
  // A stream over the file, or nullptr. The base gives a stream over Read's bytes in memory.
  virtual std::unique_ptr<std::istream> FileReadStream(const std::string& path);
  // Gives a file another name, replacing a file of that name. The base does nothing.
  virtual bool Rename(const std::string& from, const std::string& to);
  // Returns once every write accepted so far is on disk or has failed; false when some could not
  // be written (a store that keeps failed writes tries them again first). The base has nothing
  // to wait for.
  virtual bool Flush() { return true; }

  // Keeps `Write(path, "text")` on the text overload.
  bool Write(const std::string& path, const char* text) { return Write(path, std::string(text)); }
};
