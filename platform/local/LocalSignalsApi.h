#pragma once

#include "platform/ZbSignalsApi.h"

// Has no age-signals service: a request is logged ("Age signals requested") and never answered,
// and shouldUseOnPlatform stays false, so the game does not ask.
class LocalSignalsApi : public ZbSignalsApi {
 public:
  static constexpr const char* kTypeName = "LocalSignalsApi";

 protected:
  void AskPlatform() override;
};
