#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/controller/MatchDisplay.h"
#include "match/controller/PointDisplay.h"

class MatchUI;

// The players' and the game type's view of the in-match display: each operation drives the hub's
// widget for it and does nothing when the hub lacks that widget. It sits on the hub's object.
class MatchUIDisplay : public engine::Component, public MatchDisplay, public PointDisplay {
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

  // The score and the widgets of play (PointDisplay).
  void SetScores(int teamTag, const std::string& points) override;
  void UpdateSets(int games0, int games1) override;
  std::string PlayerName(int teamTag) const override;
  bool ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                       const std::string& secondLine, OnDone onDone) override;
  bool ShowNotice(const std::string& text, OnDone onDone, float seconds) override;
  void ShowPlayWidgets(bool online) override;
  void HidePlayWidgets() override;
  bool isSinglePlayerPanelShown() const override;
  void SetSinglePlayerPanelShown(bool shown) override;
  bool hasVersusIntro() const override;
  bool ShowVersusIntro(const MatchParameters::MatchParams& params, engine::Ref<engine::Component> match,
                       OnDone onDone) override;
  void SetPlayedRecentlyShown(bool shown) override;
};
