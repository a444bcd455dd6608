// Feeds arbitrary text to the readers of the platform's JSON replies: the age-signals answers
// (as the bridge hands them to ZbSignalsApi) and the games service's player id message. Each
// reply reaches exactly one callback of the request, and nothing throws out of a callback.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AgeSignals.h"
#include "core/ZbGPGamesServices.h"
#include "engine/Log.h"
#include "platform/ZbSignalsApi.h"

namespace {

void Answer(ZbSignalsApi& api, const std::string& message, bool success) {
  int successes = 0;
  int errors = 0;
  api.RequestAgeSignals(
      [&](const AgeSignalsResultData& result) {
        ++successes;
        const int status = static_cast<int>(result.userStatus);
        if (status < 0 || status > 5) __builtin_trap();  // only known statuses are accepted
      },
      [&](const AgeSignalsError&) { ++errors; });
  if (success) {
    api.Callback_OnSuccess(message);
  } else {
    api.Callback_OnError(message);
  }
  if (successes + errors != 1 || (!success && successes != 0) || api.requestPending()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  const std::string message(reinterpret_cast<const char*>(data), size);
  auto api = ZbSignalsApi::instance();
  if (!api) __builtin_trap();
  Answer(*api, message, true);
  Answer(*api, message, false);

  try {
    (void)nlohmann::json::parse(message).get<ZbGPGamesServices::PlayerIdStatusMessage>();
  } catch (const engine::json::SchemaError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
