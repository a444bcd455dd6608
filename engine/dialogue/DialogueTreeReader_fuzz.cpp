// Feeds arbitrary texts to the dialogue-tree reader and plays what it accepts
// (engine/testing/FuzzDialogueTree.h); its seeds are in assets/fuzz/DialogueTreeReader_fuzz and
// DialogueTreeSeeds_test runs the same check over them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "engine/testing/FuzzDialogueTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  FuzzDialogueTree(std::span<const uint8_t>(data, size));
  return 0;
}
