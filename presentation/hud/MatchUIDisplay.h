/*
 * Gives the code of play one component that answers to three display interfaces, so that players,
 * point flow and trainings can work with the HUD without including the hub. For is the way to
 * obtain it, since it also sets the hub that the operations go through. Most requests return
 * nothing, and where a caller has to know whether something will happen there is a bool result or
 * a query to ask first. The interfaces share widgets: the quality bar and the ball marker, for
 * example, are driven by more than one of them, and the last request wins.
 */
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/controller/MatchDisplay.h"
#include "match/controller/PointDisplay.h"
#include "match/controller/TrainingDisplay.h"

// Declared only, so including this header does not bring in the hub's; code that reads the hub's
// fields has to include MatchUI.h itself.
class MatchUI;

// The players' and the game type's view of the in-match display: each operation drives the hub's
// widget for it and does nothing when the hub lacks that widget. It sits on the hub's object.
class MatchUIDisplay : public engine::Component, public MatchDisplay, public PointDisplay, public TrainingDisplay {
 public:
  // Filled in by For. While it is empty the requests do nothing and the queries give their empty
  // answers.
  engine::Ref<MatchUI> hud;

  // The adapter on the hub's object, added when it has none; empty without a hub.
  static engine::Ref<MatchUIDisplay> For(const engine::Ref<MatchUI>& hud);
  // Whether the hit-point or tap mark shows: a mark with a renderer shows while that is enabled,
  // one without while its object is active.
  static bool IsMarkShown(const engine::Ref<engine::GameObject>& mark);

  // The timing is read against maxTiming, so both must be on the same scale: a serve passes the
  // timing of its swipe with the time of the hit.
  void SetQualityRanges(float skillDifference, float timing, float maxTiming, bool showThumb) override;
  void StartQualityThumbAnimation() override;
  void ShowQualityLabel(const std::string& text, engine::Color color, engine::Vector3 worldPosition) override;
  void HideQualityLabel() override;
  bool HasPointsLabel(int teamTag) const override;
  void ShowPoints(int teamTag, int points, engine::Vector3 worldPosition, engine::Color color) override;
  void SetArrowVisible(bool visible) override;
  void PlaceArrow(engine::Vector3 worldPosition) override;
  // A world position, taken from the arrow's drawn part when there is one.
  engine::Vector3 ArrowPosition() const override;
  void TurnArrow(engine::Quaternion localRotation) override;
  void SetArrowHeight(float height) override;
  void ShowHitPointMarker(engine::Vector3 worldPosition) override;
  void HideHitPointMarker() override;
  void ShowTapMarker(engine::Vector3 worldPosition) override;
  void HideTapMarker() override;
  // Takes a screen position, unlike the marks, which take world positions; the conversion to HUD
  // space happens inside.
  void SetFingerTrail(engine::Vector3 screenPosition, bool enabled, float time) override;
  void HideFingerTrail() override;
  void ShowBallMarker(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage) override;
  void HideBallMarker() override;
  void SetBallFollowerColor(engine::Color color, int trailIndex) override;
  void SetBallFollowerFire(bool shown) override;
  // The text is copied only if it differs from what the label shows, so the caller's buffer need
  // not outlive the call.
  void SetDebugLabel(int index, std::string_view text) override;
  void SetRacketButtonVisible(bool visible) override;

  // The score and the widgets of play (PointDisplay).
  void SetScores(int teamTag, const std::string& points) override;
  void UpdateSets(int games0, int games1) override;
  std::string PlayerName(int teamTag) const override;
  // When this returns false, onDone will not be called and the caller has to continue by itself.
  // The same holds for ShowNotice and ShowVersusIntro.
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
  void ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                       const std::string& no) override;

  // The trainings' and the tutorial's widgets (TrainingDisplay).
  void ShowHits(int score, int balls, int totalBalls) override;
  void SetHitsTitle(const std::string& title) override;
  void UpdateHitsBalls(int balls, int totalBalls) override;
  void ShowHitsCount(int count) override;
  void UpdateHitsCount(int count) override;
  void UpdateHitsScore(int score) override;
  // Adds a place in the world and a star to the plain score update; both forms end at the same
  // hits display.
  void UpdateHitsScore(int score, engine::Vector3 worldPosition, bool showStar, float starProgression) override;
  void ShowQualityBar() override;
  void ShowCameraChangeButton() override;
  void ShowTarget(const HighlightDefinition& target, engine::Color colour) override;
  void ChangeTargetColour(engine::Color colour, bool blink) override;
  void FlashTarget(engine::Color fromColour, engine::Color toColour, float seconds) override;
  void MarkTargetHit(engine::Color colour) override;
  void HideTarget() override;
  bool IsTargetHit(engine::Vector3 position) const override;
  void ShowBounceMark(engine::Vector3 worldPosition, engine::Color colour, float seconds) override;
  void FollowBall(engine::Ref<MatchBall> ball) override;
  // The handle is the one of the bubble's reading routine, or empty when there is no coach bubble.
  engine::RoutineHandle ReadCoachBubble(const std::string& text, engine::Ref<engine::Transform> tracked,
                                        engine::Vector3 offset, float seconds) override;
  bool hasCoachBubble() const override;
  void ShowInstruction(const std::string& title, const std::string& text, engine::Vector3 offset) override;
  void HideInstruction() override;
  void ShowTimingWord(const std::string& text, engine::Color colour, engine::Vector3 offset, float seconds) override;
  bool hasSwipeHand() const override;
  // Ask hasSwipeHand first if the flow depends on onDone: without a hand the callback is never
  // called. A new movement also replaces the callback of the one before.
  void PointSwipeHand(engine::Vector3 from, engine::Vector3 to, OnHandDone onDone) override;
  void SetSwipeHandColour(engine::Color colour) override;
  void HideSwipeHand() override;
};
