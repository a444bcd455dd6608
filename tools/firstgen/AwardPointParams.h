#pragma once

#include "engine/Ref.h"

namespace firstgen {

class PlayerBase;

// One point as the rules hand it to the controller.
struct AwardPointParams {
  engine::Ref<PlayerBase> playerThatWonPoint;  // empty when none is named
  bool isSetWon = false;
  bool isTimeOut = false;
};

// The arena rooms a start script can build; an index into its room list.
enum class RoomLook : int {
  LivingRoomReflect128 = 0,
  LivingRoomReflect256 = 1,
  LivingRoomReflectWithBaked256 = 2,
  LivingRoomWithBakedReflections = 3,
  ClubRoom = 4,
};

}  // namespace firstgen
