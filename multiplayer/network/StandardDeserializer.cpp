/*
 * Routes a pre-match message by its kind: an intro is read from the network into an MIntro first,
 * while a hand-shake reads nothing and just runs its handlers.
 */
#include "multiplayer/network/StandardDeserializer.h"

#include "engine/Log.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

void StandardDeserializer::Deserialize(int32_t kind, ZbNetwork& network) {
  if (kind == static_cast<int32_t>(ZbNetworkMessageType::Intro)) {
    MIntro intro;
    intro.Deserialize(network);
    if (network.isMessageBad()) {
      engine::Log::Warning("Skipped an intro that does not fit its message");
      return;
    }
    if (onIntro) onIntro(intro);
  } else if (kind == static_cast<int32_t>(ZbNetworkMessageType::HandShakeMessage)) {
    CallOnActionMessage(onHandShake, kind);
  }
}

void StandardDeserializer::CallOnActionMessage(const std::function<void()>& action, int32_t kind) {
  // Each handler is tested first, as calling an empty std::function throws.
  if (onAllActionMessages) onAllActionMessages(kind);
  if (action) action();
}
