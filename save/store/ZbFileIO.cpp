/*
 * Supplies the inert defaults of the store interface and the lookup of the shared store. A store
 * that overrides only Read gets a working FileReadStream as well, because the base version calls
 * the virtual Read.
 */
#include "save/store/ZbFileIO.h"

#include <sstream>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "save/store/ZbFileIOMotor.h"

ZbFileIO& ZbFileIO::instance() {
  // The local pointer ends with the return; the object lives on through the share held by the
  // services. Ask again after an engine reset instead of keeping the reference.
  if (std::shared_ptr<ZbFileIO> found = engine::Services::Find<ZbFileIO>()) return *found;
  std::shared_ptr<ZbFileIO> store = std::make_shared<ZbFileIOMotor>();
  engine::Services::Put<ZbFileIO>(store);
  return *store;
}

bool ZbFileIO::Write(const std::string&, const std::string&) { return false; }

bool ZbFileIO::Write(const std::string&, const std::vector<uint8_t>&) { return false; }

std::optional<std::string> ZbFileIO::ReadText(const std::string& path) {
  engine::Log::Info("Read Text Path: " + path);
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ZbFileIO::Read(const std::string& path) {
  engine::Log::Info("Read From Path: " + path);
  return std::nullopt;
}

bool ZbFileIO::FileExists(const std::string&) { return false; }

int64_t ZbFileIO::LastWriteTimeUTC(const std::string&) { return engine::WallClock::UtcNowTicks(); }

std::unique_ptr<std::istream> ZbFileIO::FileReadStream(const std::string& path) {
  engine::Log::Info("Read Stream From Path: " + path);
  auto bytes = Read(path);
  if (!bytes) return nullptr;
  // The stream owns a copy of the bytes. An empty file gives an empty stream, not nullptr.
  return std::make_unique<std::istringstream>(std::string(bytes->begin(), bytes->end()));
}

bool ZbFileIO::Rename(const std::string&, const std::string&) { return false; }
