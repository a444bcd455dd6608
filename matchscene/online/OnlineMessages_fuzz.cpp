// Feeds arbitrary streams of in-match messages from the other phone to an online match in the
// game's match scene (testing/OnlineMessageStream.h): no crash, the game time scale stays finite
// and positive, the score stays one the rules allow. Each input plays a new match scene in the
// world the input before left, which the stream brings back to where a new world starts; run with
// TT_ASSETS_DIR set to the assets folder. Seeds: assets/fuzz/OnlineMessages_fuzz, which
// OnlineMessageSeeds_test plays through the same stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "matchscene/online/testing/OnlineMessageStream.h"

// A whole match runs per input, tens of thousands of coverage features: libFuzzer's entropic
// schedule spent two thirds of the run keeping their frequencies. It is off unless the command
// line says otherwise (-entropic=1).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args;
  bool given = false;
  for (int i = 0; i < *argc; ++i) {
    args.push_back((*argv)[i]);
    given = given || std::string_view((*argv)[i]).starts_with("-entropic=");
  }
  static char entropicOff[] = "-entropic=0";
  if (!given) args.push_back(entropicOff);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  // A world whose match scene is built afresh for every input, from the same asset and sound
  // files: they are read once. The stream keeps its world from input to input; it is never
  // destroyed (a world kept to the end drops nothing at exit).
  engine::Resources::KeepParsedFiles(true);
  engine::Audio::KeepReadClips(true);
  static match_testing::OnlineMessageStream* const stream = [] {
    auto* made = new match_testing::OnlineMessageStream;
    // The world stays to the end; the folder its matches saved into goes.
    std::atexit([] {
      std::error_code error;
      if (!stream->dataFolder().empty()) std::filesystem::remove_all(stream->dataFolder(), error);
    });
    return made;
  }();
  static int inputs = 0;
  if (!stream->Feed(std::span<const uint8_t>(data, size))) __builtin_trap();
  // libFuzzer counts no coverage of its first, empty run: the world is made again in the second,
  // so that what a new world runs once (its making, first loads) counts too.
  if (++inputs == 1) stream->Close();
  return 0;
}
