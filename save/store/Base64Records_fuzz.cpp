// Feeds arbitrary bytes to Base64 and to the Base64 record loader: a text gives bytes or a clean
// failure, bytes encode and decode back to themselves, and a record read from a Base64 text writes
// and reads back to the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/records/PlayerModel.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"

namespace {

template <typename T>
void LoadRecord(std::string_view text) {
  std::optional<T> record;
  if (!ProtoIO::LoadFromBase64String(text, record)) {
    if (record) __builtin_trap();  // a failed load leaves no record
    return;
  }
  if (!record) __builtin_trap();
  auto again = ProtoIO::SerializeToByte64(&*record);
  if (!again) __builtin_trap();
  // Compared as bytes: a float member may be NaN, which equals nothing.
  std::optional<T> back;
  if (!ProtoIO::LoadFromBase64String(*again, back) || !back) __builtin_trap();
  if (ProtoIO::SerializeToByteArray(*back) != ProtoIO::SerializeToByteArray(*record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string encoded = base64::Encode(bytes);
  if (encoded.size() != (size + 2) / 3 * 4) __builtin_trap();
  const auto decoded = base64::Decode(encoded);
  if (!decoded || !std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end())) __builtin_trap();

  if (const auto fromText = base64::Decode(text)) {
    const auto twice = base64::Decode(base64::Encode(*fromText));
    if (!twice || *twice != *fromText) __builtin_trap();
  }

  LoadRecord<PlayerModel>(text);
  LoadRecord<TournamentCareerDAO>(text);
  return 0;
}
