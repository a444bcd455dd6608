#include "save/store/ZbUID.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <istream>
#include <memory>
#include <random>

#include "engine/Log.h"
#include "save/store/ZbFileIO.h"

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Why the text is not an id; empty when it is one.
std::string IdProblem(std::string_view text) {
  if (text.empty()) return "it is empty";
  if (text.size() > ZbUID::kMaxIdLength) {
    return "it is longer than " + std::to_string(ZbUID::kMaxIdLength) + " characters";
  }
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return "it holds a blank, a control character or a non-ASCII byte";
  }
  return {};
}

// The first kMaxIdLength + 1 bytes of the file (enough to tell an over-long one); none when it
// cannot be read.
std::optional<std::string> ReadStart(ZbFileIO& io) {
  auto stream = io.FileReadStream(ZbUID::filePath);
  if (!stream) return std::nullopt;
  std::string text(ZbUID::kMaxIdLength + 1, '\0');
  stream->read(text.data(), static_cast<std::streamsize>(text.size()));
  if (stream->bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(stream->gcount()));
  return text;
}

}  // namespace

std::optional<std::string> ZbUID::ParseId(std::string_view text) {
  if (!IdProblem(text).empty()) return std::nullopt;
  return std::string(text);
}

std::string ZbUID::InstallId() {
  if (!uid.empty()) return uid;
  const std::string file(filePath);
  try {
    ZbFileIO& io = ZbFileIO::instance();
    if (io.FileExists(filePath)) {
      const std::optional<std::string> text = ReadStart(io);
      if (!text) {
        engine::Log::Warning("The install id file " + file + " cannot be read; making a new id");
      } else if (IsBlank(*text)) {
        engine::Log::Warning("The install id file " + file + " is empty; making a new id");
      } else if (const std::string problem = IdProblem(*text); !problem.empty()) {
        engine::Log::Warning("The install id file " + file + " does not hold an id (" + problem + "); making a new id");
      } else {
        uid = *text;
        return uid;
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("Reading " + file + " failed: " + e.what());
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
