// Feeds arbitrary bytes to the record reader of every root record the game keeps in a file:
// each input gives a record or a clean failure, and a record read writes and reads back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "save/records/PlayerModel.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/records/testing/FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  FuzzRoundTrip<PlayerModel>(input);
  FuzzRoundTrip<TournamentCareerDAO>(input);
  return 0;
}
