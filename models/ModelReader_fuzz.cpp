// Feeds arbitrary bytes to the readers of every sibling-game model, each read as a root message.
// Each input gives a record or a clean failure, and a record read writes and reads back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "models/bocce/testing/FuzzBocceModels.h"
#include "models/other/testing/FuzzOtherModels.h"
#include "models/pool/testing/FuzzPoolModels.h"
#include "models/snooker/testing/FuzzSnookerModels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  FuzzSnookerModels(input);
  FuzzPoolModels(input);
  FuzzOtherModels(input);
  FuzzBocceModels(input);
  return 0;
}
