#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/controller/MatchDisplay.h"

class MatchUI;

// The players' view of the in-match display: each operation drives the hub's widget for it and
// does nothing when the hub lacks that widget. It sits on the hub's object.
class MatchUIDisplay : public engine::Component, public MatchDisplay {
 public:
  engine::Ref<MatchUI> hud;

  // The adapter on the hub's object, added when it has none; empty without a hub.
  static engine::Ref<MatchUIDisplay> For(const engine::Ref<MatchUI>& hud);
  // Whether the hit-point or tap mark shows: a mark with a renderer shows while that is enabled,
  // one without while its object is active.
  static bool IsMarkShown(const engine::Ref<engine::GameObject>& mark);

  void SetQualityRanges(float skillDifference, float timing, float maxTiming, bool showThumb) override;
  void StartQualityThumbAnimation() override;
  void ShowQualityLabel(const std::string& text, engine::Color color, engine::Vector3 worldPosition) override;
  void HideQualityLabel() override;
  bool HasPointsLabel(int teamTag) const override;
  void ShowPoints(int teamTag, int points, engine::Vector3 worldPosition, engine::Color color) override;
  void SetArrowVisible(bool visible) override;
  void PlaceArrow(engine::Vector3 worldPosition) override;
  engine::Vector3 ArrowPosition() const override;
  void TurnArrow(engine::Quaternion localRotation) override;
  void SetArrowHeight(float height) override;
  void ShowHitPointMarker(engine::Vector3 worldPosition) override;
  void HideHitPointMarker() override;
  void ShowTapMarker(engine::Vector3 worldPosition) override;
  void HideTapMarker() override;
  void SetFingerTrail(engine::Vector3 screenPosition, bool enabled, float time) override;
  void HideFingerTrail() override;
  void ShowBallMarker(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage) override;
  void HideBallMarker() override;
  void SetBallFollowerColor(engine::Color color, int trailIndex) override;
  void SetBallFollowerFire(bool shown) override;
  void SetDebugLabel(int index, std::string_view text) override;
  void SetRacketButtonVisible(bool visible) override;
};
