#pragma once

#include <functional>
#include <string>

#include "core/AgeSignals.h"
#include "core/BehaviourSingleton.h"

// The phone's age-signals request, a component on the object named "ZbSignalsApi" (where the
// platform's answers arrive). The backend is chosen at start-up (RegisterPlatformModule); the
// answers are handled here, the same for every backend.
class ZbSignalsApi : public BehaviourSingleton<ZbSignalsApi> {
 public:
  static constexpr bool isAvailableOnPlatform = true;
  // Whether the platform says age signals are to be asked on this device; the backend sets it.
  bool shouldUseOnPlatform = false;

  // Stores the two answers and asks the platform; later exactly one of them is called.
  void RequestAgeSignals(std::function<void(const AgeSignalsResultData&)> onSuccess,
                         std::function<void(const AgeSignalsError&)> onError);
  // The bridge's answers; each ends the pending request.
  void OnResult(const AgeSignalsResultData& result);
  void OnError(const AgeSignalsError& error);
  // The bridge's answers as the platform sends them: the JSON of the result or of the error. A text
  // that does not parse, or a value of the wrong type or out of range, is logged as an error and
  // reaches the error callback as INTERNAL_ERROR "JSON parsing failed: ...".
  void Callback_OnSuccess(const std::string& message);
  void Callback_OnError(const std::string& message);
  bool requestPending() const { return static_cast<bool>(onSuccess_) || static_cast<bool>(onError_); }

 protected:
  // Sends the request to the platform, whose answer comes back through the answers above.
  virtual void AskPlatform() = 0;

 private:
  std::function<void(const AgeSignalsResultData&)> onSuccess_;
  std::function<void(const AgeSignalsError&)> onError_;
};
