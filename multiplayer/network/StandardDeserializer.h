#pragma once

#include <functional>

#include "multiplayer/network/MIntro.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"

// The lobbies' reader of pre-match messages: an intro goes to onIntro (unless it broke its
// bounds), a hand-shake to onAllActionMessages(0) then onHandShake; other kinds are skipped.
// Any handler may be empty.
class StandardDeserializer : public ZbNetworkDeserializer {
 public:
  std::function<void()> onHandShake;
  std::function<void(int32_t)> onAllActionMessages;
  std::function<void(const MIntro&)> onIntro;

  void Deserialize(int32_t kind, ZbNetwork& network) override;
  // onAllActionMessages(kind), then action.
  void CallOnActionMessage(const std::function<void()>& action, int32_t kind);
};
