#pragma once

#include "engine/Ref.h"
#include "matchscene/TableTennisMatchController.h"

class DisconnectHandler;

// The match controller of online matches. So far only what the classic rules read and set.
class TableTennisMultiplayerMatchController : public TableTennisMatchController {
 public:
  engine::Ref<DisconnectHandler> disconnectHandler;  // the match's disconnect watcher
  bool hasFinishedGameInit = false;                  // the local versus intro is over
  bool canSendInitGameSync = false;                  // the local side may send its start sync

  void AllowInitGameSync() override { canSendInitGameSync = true; }

  // The local player: always team 0.
  PlayerRef human() { return GetPlayer(0); }
};
