#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector3.h"

class MotionTestController;

// The motion test scene's settings, the asset "MotionTestController": the controller's values,
// the hop clips its animator plays and where the targets stand.
class MotionTestSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "MotionTestController";
  float transitionDuration = 0.2f;
  int repetitions = 1;
  float timeScale = 0.2f;
  float playDuration = 0.5f;
  bool aimIKOn = false;
  bool useWorldCoords = false;
  bool useRotation = false;
  bool local = false;
  engine::AnimationCurve localToGlobal;
  // The targets' frame (the parent of both targets): its place and turn about the vertical.
  engine::Vector3 targetFrame;
  float targetFrameYaw = 0.0f;
  // The two targets in that frame.
  engine::Vector3 originalTarget;
  engine::Vector3 handTarget;
  // The character's clips; "HopLeft" and "HopRight" must be among them.
  std::vector<engine::AnimationClip> clips;

  // The animator controller of the clips.
  std::shared_ptr<const engine::AnimatorController> controller() const;
};
// Refuses repetitions below 1, a time scale or play duration of 0 or less, a transition outside
// 0..1 and clips without the two hops.
void from_json(const nlohmann::json& j, MotionTestSettings& settings);

// The tool scene "MotionTestController" (`tabletennis-tools motion-test --hops=N`): a character
// with a right hand and racket, its animator, full-body and aim solvers and the motion test
// controller, steering the hand towards a target beside it. It reports each hop (the hand and its
// goal when the IK weight peaks) and, after N hops, where the character ended.
class MotionTestTool : public engine::Component {
 public:
  static constexpr const char* kScene = "MotionTestController";
  static void Register();

  engine::Ref<MotionTestController> controller;

  void Start() override;
  void Update() override;

 private:
  void ReportHop();

  int hops_ = -1;
  int seen_ = 0;
  std::string hopName_;
  float startTime_ = 0.0f;
  // The reported hop's peak.
  float peakWeight_ = -1.0f;
  engine::Vector3 peakHand_;
  engine::Vector3 peakGoal_;
  engine::Vector3 peakAnimatorGoal_;
  float peakAim_ = 0.0f;
  int lefts_ = 0;
  int rights_ = 0;
};
