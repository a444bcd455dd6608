#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"

class KineticPlan;

namespace engine {
class Transform;
}

// A movement demo on a character with a kinetic plan: plays an authored list of moves with their
// adjustments, fills that list from the plan's move-path search towards a target, hops the
// character with the arrow keys (left and right walk through each direction's list, up and down
// pick the move's depth) and swings on a click. Each frame it shows how far the character is from
// the pose the played list should reach. The arrow keys stand for the input axes: "Horizontal"
// is their raw value, "Vertical" is smoothed at 3 units a second.
class MoveListDemo : public engine::Component {
 public:
  struct MoveSegment {
    KineticAnimationsStateEnum animation = KineticAnimationsStateEnum::HopLeftShort;
    float xAdjust = 0.0f;
    float zAdjust = 0.0f;
  };

  std::vector<MoveSegment> moveList;
  engine::Ref<engine::Transform> startPositionTransform;
  engine::Ref<engine::Transform> endPositionTransform;
  float crossFadeDuration = 0.0f;
  float timeScale = 0.0f;
  bool relativeCoordinates = false;
  bool goLeftRight = false;
  bool useDesiredEnd = false;
  engine::Ref<KineticPlan> kineticPlan;
  std::vector<KineticAnimationsStateEnum> leftKeyAnims;
  std::vector<KineticAnimationsStateEnum> rightKeyAnims;
  HitAnimationsStateEnum hitEnum = HitAnimationsStateEnum::BackhandTopspin1Hit1;
  float animatorSpeed = 1.0f;

  // Written by the demo.
  int numStepsToFind = 0;
  engine::Vector3 endPosition;
  engine::Quaternion endRotation = engine::Quaternion::identity();
  engine::Vector3 positionError;
  engine::Vector3 offset;
  int hOffsetIndex = 0;

  // Queues moveList from the start pose.
  void Play();
  // Replaces moveList with the moves the path search (depth 5, no hit) finds from the start pose
  // to the target; false (the list left as it was) without a plan, start or target.
  bool GoToPosition();

  void Update() override;

 private:
  float vertical_ = 0.0f;
};
