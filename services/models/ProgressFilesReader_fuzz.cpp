// Feeds arbitrary bytes to the readers of the progress files: achievements, inventory, recent
// online opponents, the rating prompt and the winnings (whose replies keep unknown fields). Each
// input gives a record or a clean failure, and a record read writes and reads back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "save/records/AchievementRecords.h"
#include "save/records/ItemRecords.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/testing/FuzzRoundTrip.h"
#include "services/models/LeadRecords.h"
#include "services/models/WinningsDAO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  FuzzRoundTrip<AchivementsDAO>(input);
  FuzzRoundTrip<GameplayAchievementsDAO>(input);
  FuzzRoundTrip<OwnedItemsDAO>(input);
  FuzzRoundTrip<PlayedGamesTracker>(input);
  FuzzRoundTrip<AppRateDAO>(input);
  FuzzRoundTrip<WinningsDAO>(input);
  return 0;
}
