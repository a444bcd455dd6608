#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "multiplayer/matchserver/FindMatch.h"
#include "tools/matchserver/BGameClient.h"

// Asks a match server for a two-player bocce match and hands the room it finds to a bocce bot;
// without a room it asks again every 5 seconds while enabled.
class ConnectionTest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ConnectionTest";
  // The match server's WebSocket address, a setting of the test.
  std::string matchServerAddress = "ws://127.0.0.1:8080/";

  engine::Ref<BGameClient> bot() const { return bot_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine Run();

  engine::Routine action_;
  engine::Ref<matchserver::FindMatch> findMatch_;
  engine::Ref<BGameClient> bot_;
};
