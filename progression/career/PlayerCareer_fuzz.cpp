// Feeds arbitrary bytes to the career as its stage stars file ("cs.bytes"): the file gives the
// record or a new empty one, the star total never overflows, and a record read writes and reads
// back to the same bytes; a file that does not decode is kept aside.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"
#include "progression/career/PlayerCareer.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/testing/FuzzRoundTrip.h"
#include "save/testing/MemoryFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  const std::span<const uint8_t> input(data, size);
  FuzzRoundTrip<CareerScoreDAO>(input);

  auto store = std::make_shared<MemoryFileStore>();
  store->files[PlayerCareer::scoreFilename] = std::vector<uint8_t>(data, data + size);
  engine::Services::Put<ZbFileIO>(store);
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  // The career holds what the codec reads (compared as bytes: a score may be NaN), else a new record.
  const auto decoded = ProtoSerializer::Decode<CareerScoreDAO>(input);
  if (decoded) {
    if (ProtoSerializer::Encode(career.scoreDAO) != ProtoSerializer::Encode(*decoded)) __builtin_trap();
  } else if (!(career.scoreDAO == CareerScoreDAO{})) {
    __builtin_trap();
  }
  int64_t total = 0;
  for (const auto& score : career.scoreDAO.stageScores) total += score.stars;
  const int stars = career.TotalNumberOfStars();
  if (total >= INT32_MIN && total <= INT32_MAX && stars != total) __builtin_trap();
  if (career.maxStageReached != career.scoreDAO.maxStageReached) __builtin_trap();
  // Reading writes nothing: a file that decodes stays as it was, one that does not is kept aside whole.
  const std::vector<uint8_t> bytes(data, data + size);
  const auto kept = store->files.find(std::string(PlayerCareer::scoreFilename) + (decoded ? "" : ".unreadable"));
  if (kept == store->files.end() || kept->second != bytes) __builtin_trap();
  if (decoded && store->files.size() != 1) __builtin_trap();
  engine::Services::Remove<ZbFileIO>();
  return 0;
}
