// Feeds arbitrary bytes to the install id reader as the text of "zbuid.txt": the id kept is the
// file's text exactly when it is a short printable line, and any other text gets a new GUID that
// replaces the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"
#include "save/store/ZbUID.h"
#include "save/testing/MemoryFileStore.h"

namespace {

bool IsIdText(std::string_view text) {
  if (text.empty() || text.size() > ZbUID::kMaxIdLength) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ZbUID::ParseId(text);
  if (parsed.has_value() != IsIdText(text)) __builtin_trap();
  if (parsed && *parsed != text) __builtin_trap();

  auto store = std::make_shared<MemoryFileStore>();
  store->files[ZbUID::filePath] = std::vector<uint8_t>(data, data + size);
  engine::Services::Put<ZbFileIO>(store);
  ZbUID::uid.clear();
  const std::string id = ZbUID::InstallId();
  if (!ZbUID::ParseId(id)) __builtin_trap();
  if (parsed ? id != *parsed : id.size() != 36) __builtin_trap();
  const auto& saved = store->files[ZbUID::filePath];
  if (std::string(saved.begin(), saved.end()) != (parsed ? text : id)) __builtin_trap();
  ZbUID::uid.clear();
  engine::Services::Remove<ZbFileIO>();
  return 0;
}
