#include "save/ZbUID.h"

#include <cstdint>
#include <exception>
#include <random>

#include "engine/Log.h"
#include "save/ZbFileIO.h"

namespace {

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ZbUID::InstallId() {
  if (!uid.empty()) return uid;
  try {
    ZbFileIO& io = ZbFileIO::instance();
    if (io.FileExists(filePath)) {
      if (auto text = io.ReadText(filePath)) {
        std::string id = Trimmed(*text);
        if (!id.empty()) {
          uid = id;
          return uid;
        }
      }
      engine::Log::Warning(std::string("The install id file ") + filePath + " is empty or unreadable; making a new id");
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Reading ") + filePath + " failed: " + e.what());
  }
  uid = NewGuid();
  Save();
  return uid;
}

void ZbUID::Save() {
  try {
    ZbFileIO::instance().Write(filePath, uid);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Saving ") + filePath + " failed: " + e.what());
  }
}

std::string ZbUID::NewGuid() {
  static std::random_device device;
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    std::uint32_t r = device();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[bytes[i] >> 4]);
    out.push_back(hex[bytes[i] & 0x0F]);
  }
  return out;
}
