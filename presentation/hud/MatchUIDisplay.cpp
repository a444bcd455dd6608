/*
 * Passes display requests on to the widgets held by the hub, checking first that the hub and the
 * widget are there. A request without its widget ends silently, and a query then answers false, an
 * empty string, an empty handle or the zero vector. The hub's fields are read afresh on every
 * call, so a widget replaced on the hub is used from the next call on. Two helpers switch objects:
 * SetActive acts only on a change, for requests that repeat often, while SetShown always passes
 * the switch on. Operations that take a completion callback drop it uncalled when there is nothing
 * to show.
 */
#include "presentation/hud/MatchUIDisplay.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/HitsDisplay.h"
#include "presentation/hud/HudPlacement.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PointsLabel.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/hud/QualityDisplay.h"
#include "presentation/hud/QualityLabel.h"
#include "presentation/hud/RacketButton.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/hud/TextMessagesDisplay.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/IntroLayer.h"
#include "presentation/tutorial/MessageBubble.h"
#include "presentation/tutorial/UIHand.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

// The arrow's drawn part: the first colourable part.
ui::Widget* ArrowWidget(const MatchUI& hud) {
  // The emptiness test has to come before front(), which is undefined on an empty list. The result
  // is a borrowed pointer and may be null, so callers test it before use.
  if (!hud.arrow || hud.arrow->colorableParts.empty()) return nullptr;
  return hud.arrow->colorableParts.front().get();
}

// Compares the object's own flag, not whether its parents are active, so an object that is on
// below a hidden parent is left as it is. An empty reference is ignored, which spares callers a
// test of their own.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// A mark that comes and goes with every stroke: through its renderer when it has one (switching
// an object's activity walks its hierarchy, which allocates), else through its object.
void SetMarkShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (!go) return;
  if (const engine::Ref<engine::Renderer> renderer = go->GetComponent<engine::Renderer>()) {
    // The object is activated even when the mark is to be hidden, because from here on the
    // renderer alone decides. Hiding an inactive mark that has a renderer therefore leaves the
    // object active and the renderer disabled, and the next show only has to flip the renderer.
    SetActive(go, true);
    if (renderer->enabled() != shown) renderer->SetEnabled(shown);
    return;
  }
  SetActive(go, shown);
}

}  // namespace

// Looks for an adapter on the hub's object before adding one, so repeated calls for the same hub
// return the same component and hold the same state.
engine::Ref<MatchUIDisplay> MatchUIDisplay::For(const engine::Ref<MatchUI>& hud) {
  if (!hud) return {};
  engine::Ref<MatchUIDisplay> display = hud->gameObject()->GetComponent<MatchUIDisplay>();
  if (!display) display = hud->gameObject()->AddComponent<MatchUIDisplay>();
  // Set on both paths, since an adapter found on the object may not know its hub yet.
  display->hud = hud;
  return display;
}

void MatchUIDisplay::SetQualityRanges(float skillDifference, float timing, float maxTiming, bool showThumb) {
  if (hud && hud->qualityDisplay) hud->qualityDisplay->SetRanges(skillDifference, timing, maxTiming, showThumb);
}

void MatchUIDisplay::StartQualityThumbAnimation() {
  if (hud && hud->qualityDisplay) hud->qualityDisplay->StartThumbAnimation();
}

void MatchUIDisplay::ShowQualityLabel(const std::string& text, engine::Color color, engine::Vector3 worldPosition) {
  if (hud && hud->qualityLabel) hud->qualityLabel->SetQuality(text, color, worldPosition);
}

void MatchUIDisplay::HideQualityLabel() {
  if (hud && hud->qualityLabel) hud->qualityLabel->Hide();
}

// Lets a caller find out beforehand whether ShowPoints would have any effect, as ShowPoints itself
// gives no answer.
bool MatchUIDisplay::HasPointsLabel(int teamTag) const { return hud && hud->GetPointsLabel(teamTag); }

void MatchUIDisplay::ShowPoints(int teamTag, int points, engine::Vector3 worldPosition, engine::Color color) {
  if (!hud) return;
  if (const engine::Ref<PointsLabel> label = hud->GetPointsLabel(teamTag))
    label->SetPoints(points, worldPosition, color);
}

void MatchUIDisplay::SetArrowVisible(bool visible) {
  if (hud && hud->arrow) SetActive(hud->arrow->gameObject(), visible);
}

// Moves the arrow's own object, whereas ArrowPosition prefers the drawn part. If that part sits
// away from the object's origin, the position read back differs from the one set here by that
// offset.
void MatchUIDisplay::PlaceArrow(engine::Vector3 worldPosition) {
  if (hud && hud->arrow) hud->arrow->transform()->SetPosition(worldPosition);
}

// Tries the drawn part, then the arrow's object, then falls back to zero. Zero is also a valid
// place in the world, so the result alone does not tell a caller that the arrow is missing.
engine::Vector3 MatchUIDisplay::ArrowPosition() const {
  if (!hud) return engine::Vector3::zero();
  if (const ui::Widget* widget = ArrowWidget(*hud)) return widget->transform()->position();
  return hud->arrow ? hud->arrow->transform()->position() : engine::Vector3::zero();
}

// Only the drawn part turns, relative to its parent; the arrow's object keeps the position and
// rotation it has, so turning and placing do not disturb each other.
void MatchUIDisplay::TurnArrow(engine::Quaternion localRotation) {
  if (!hud) return;
  if (ui::Widget* widget = ArrowWidget(*hud)) widget->transform()->SetLocalRotation(localRotation);
}

// The width is read back and passed in again because the widget takes both dimensions at once. The
// cast cuts the fraction off, so a height of 149.9 becomes 149.
void MatchUIDisplay::SetArrowHeight(float height) {
  if (!hud) return;
  if (ui::Widget* widget = ArrowWidget(*hud)) widget->SetDimensions(widget->width(), static_cast<int>(height));
}

// The mark is moved before it is switched on, so it is never on at the place of the previous hit
// point because of this call.
void MatchUIDisplay::ShowHitPointMarker(engine::Vector3 worldPosition) {
  if (!hud || !hud->markerSphere) return;
  hud->markerSphere->SetPosition(worldPosition);
  SetMarkShown(hud->markerSphere->gameObject(), true);
}

// With a renderer the object stays active after this, so its activity says nothing about
// visibility; IsMarkShown is the test to use.
void MatchUIDisplay::HideHitPointMarker() {
  if (hud && hud->markerSphere) SetMarkShown(hud->markerSphere->gameObject(), false);
}

void MatchUIDisplay::ShowTapMarker(engine::Vector3 worldPosition) {
  if (!hud || !hud->marker) return;
  hud->marker->transform()->SetPosition(worldPosition);
  SetMarkShown(hud->marker, true);
}

// The mark itself needs no test here, as SetMarkShown returns at once for an empty reference.
void MatchUIDisplay::HideTapMarker() {
  if (hud) SetMarkShown(hud->marker, false);
}

// The counterpart of SetMarkShown. It asks for activity in the hierarchy, so a mark below a
// switched-off parent counts as hidden even while its renderer is enabled.
bool MatchUIDisplay::IsMarkShown(const engine::Ref<engine::GameObject>& mark) {
  if (!mark || !mark->activeInHierarchy()) return false;
  const engine::Ref<engine::Renderer> renderer = mark->GetComponent<engine::Renderer>();
  return !renderer || renderer->enabled();
}

void MatchUIDisplay::SetFingerTrail(engine::Vector3 screenPosition, bool enabled, float time) {
  if (!hud || !hud->fingerTrailRanderer) return;
  engine::TrailRenderer& trail = *hud->fingerTrailRanderer;
  const engine::Ref<engine::Transform> t = trail.transform();
  // The trail keeps its own depth: only x and y come from the finger, and the present z is handed
  // to the conversion. Moving comes before enabling, so the trail is already under the finger when
  // it turns on.
  t->SetPosition(HudPlacement::ScreenToHud(screenPosition, t->position().z));
  if (trail.enabled() != enabled) trail.SetEnabled(enabled);
  trail.time = time;
}

void MatchUIDisplay::HideFingerTrail() {
  if (!hud || !hud->fingerTrailRanderer) return;
  engine::TrailRenderer& trail = *hud->fingerTrailRanderer;
  if (trail.enabled()) trail.SetEnabled(false);
  // Written even when the trail was off already, so the time is -1 after every hide with a trail.
  // SetFingerTrail has to supply a fresh time whenever the trail is shown again, and it does so on
  // each call.
  trail.time = -1.0f;
}

void MatchUIDisplay::ShowBallMarker(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage) {
  if (hud && hud->ballMarker) hud->ballMarker->Show(ball, reboundStage);
}

void MatchUIDisplay::HideBallMarker() {
  if (hud && hud->ballMarker) hud->ballMarker->Hide();
}

void MatchUIDisplay::SetBallFollowerColor(engine::Color color, int trailIndex) {
  if (hud && hud->ballFollower) hud->ballFollower->SetColor(color, trailIndex);
}

// The fire is an object of its own below the follower's control; SetActive tolerates a follower
// that has none.
void MatchUIDisplay::SetBallFollowerFire(bool shown) {
  if (hud && hud->ballFollower) SetActive(hud->ballFollower->fire, shown);
}

void MatchUIDisplay::SetDebugLabel(int index, std::string_view text) {
  // The sign is tested before the index is converted to an unsigned type, where -1 would turn into
  // a huge number. With two labels, 0 and 1 pass and 2 is ignored.
  if (!hud || index < 0 || index >= static_cast<int>(hud->debugLabels.size())) return;
  ui::Label* label = hud->debugLabels[static_cast<size_t>(index)].get();
  // The text is compared as a view first, so an unchanged readout neither builds a string nor
  // touches the label. This matters for values that are sent again and again.
  if (label != nullptr && label->text() != text) label->SetText(std::string(text));
}

// Switches the camera button along with the racket button. The two are tested separately, so a hub
// with only one of them still gets that one switched.
void MatchUIDisplay::SetRacketButtonVisible(bool visible) {
  if (hud && hud->racketButton) SetActive(hud->racketButton->gameObject(), visible);
  if (hud && hud->cameraButton) SetActive(hud->cameraButton->gameObject(), visible);
}

// ---- The score and the widgets of play

namespace {

// Set whatever its state: the widget's own activation runs every time, as the game type asks.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The team tag serves directly as the hub's player number, where 0 is the local player's board and
// 1 the opponent's.
void MatchUIDisplay::SetScores(int teamTag, const std::string& points) {
  if (hud) hud->SetScores(teamTag, points);
}

void MatchUIDisplay::UpdateSets(int games0, int games1) {
  if (hud) hud->UpdateSets(games0, games1);
}

std::string MatchUIDisplay::PlayerName(int teamTag) const {
  // The range test must precede the indexing, which is unchecked. A missing hub, a tag of 2 with
  // two boards and an empty board entry all lead to the same empty name.
  if (!hud || teamTag < 0 || teamTag >= static_cast<int>(hud->scoreBoards.size()) || !hud->scoreBoards[teamTag]) {
    return "";
  }
  return hud->scoreBoards[teamTag]->nameText();
}

// True means the messages display has taken over the callback. On false nothing is shown and the
// callback is discarded without being called, so a caller that waits for it has to carry on by
// itself.
bool MatchUIDisplay::ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                                     const std::string& secondLine, OnDone onDone) {
  if (!hud || !hud->textMessagesDisplay) return false;
  hud->textMessagesDisplay->ShowScoreChange(prefix, score1, score2, tagThatWonPoint, secondLine, std::move(onDone));
  return true;
}

// Follows the same contract as ShowScoreChange: the callback is handed on only when the result is
// true.
bool MatchUIDisplay::ShowNotice(const std::string& text, OnDone onDone, float seconds) {
  if (!hud || !hud->textMessagesDisplay) return false;
  hud->textMessagesDisplay->ShowText(text, std::move(onDone), seconds);
  return true;
}

// Sets the widgets for play: the bar and the pause button on, the connection display only online.
// The camera change button is switched off, so ShowCameraChangeButton has to come after this call
// to have a lasting effect.
void MatchUIDisplay::ShowPlayWidgets(bool online) {
  if (!hud) return;
  if (hud->qualityDisplay) hud->qualityDisplay->gameObject()->SetActive(true);
  SetShown(hud->connectionSpeedDisplay, online);
  SetShown(hud->cameraChangeButton, false);
  SetShown(hud->pauseButton, true);
}

// Also hides the single-player panel, which ShowPlayWidgets does not bring back; that takes
// SetSinglePlayerPanelShown.
void MatchUIDisplay::HidePlayWidgets() {
  if (!hud) return;
  SetShown(hud->pauseButton, false);
  SetShown(hud->singlePlayerUI, false);
  if (hud->qualityDisplay) hud->qualityDisplay->gameObject()->SetActive(false);
  SetShown(hud->connectionSpeedDisplay, false);
  SetShown(hud->cameraChangeButton, false);
}

// Reads the panel's own flag, so it answers what was last set and not whether a hidden parent
// keeps the panel off the screen.
bool MatchUIDisplay::isSinglePlayerPanelShown() const {
  return hud && hud->singlePlayerUI && hud->singlePlayerUI->activeSelf();
}

void MatchUIDisplay::SetSinglePlayerPanelShown(bool shown) {
  if (hud) SetShown(hud->singlePlayerUI, shown);
}

bool MatchUIDisplay::hasVersusIntro() const { return hud && hud->intro; }

bool MatchUIDisplay::ShowVersusIntro(const MatchParameters::MatchParams& params, engine::Ref<engine::Component> match,
                                     OnDone onDone) {
  // This test covers the hub and the intro together, which makes the dereference below valid.
  // Returning early drops the callback uncalled, as with the notices.
  if (!hasVersusIntro()) return false;
  hud->intro->Show(IntroLayer::Params::FromMatchParams(params, std::move(match), std::move(onDone)));
  return true;
}

// Switches only a part inside the intro; the intro itself is neither opened nor closed.
void MatchUIDisplay::SetPlayedRecentlyShown(bool shown) {
  if (hud && hud->intro) SetShown(hud->intro->alreadyPlayed, shown);
}

// Returns nothing about the answer: the player's choice reaches the match through the hub's
// OnPauseMenu, not through this adapter.
void MatchUIDisplay::ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                                     const std::string& no) {
  if (hud) hud->ShowPauseDialog(title, text, yes, no);
}

// ---- The trainings' and the tutorial's widgets

void MatchUIDisplay::ShowHits(int score, int balls, int totalBalls) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->Show(score, balls, totalBalls);
}

void MatchUIDisplay::SetHitsTitle(const std::string& title) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->SetTitle(title);
}

void MatchUIDisplay::UpdateHitsBalls(int balls, int totalBalls) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->UpdateBalls(balls, totalBalls);
}

void MatchUIDisplay::ShowHitsCount(int count) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->ShowCountingLabel(count);
}

void MatchUIDisplay::UpdateHitsCount(int count) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->UpdateCountingLabel(count);
}

void MatchUIDisplay::UpdateHitsScore(int score) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->UpdateScore(score);
}

void MatchUIDisplay::UpdateHitsScore(int score, engine::Vector3 worldPosition, bool showStar, float starProgression) {
  if (hud && hud->hitsDisplay) hud->hitsDisplay->UpdateScore(score, worldPosition, showStar, starProgression);
}

// Brings on the bar alone, for callers that do not want the pause button and the other changes of
// ShowPlayWidgets.
void MatchUIDisplay::ShowQualityBar() {
  if (hud && hud->qualityDisplay) hud->qualityDisplay->gameObject()->SetActive(true);
}

void MatchUIDisplay::ShowCameraChangeButton() {
  if (hud) SetShown(hud->cameraChangeButton, true);
}

void MatchUIDisplay::ShowTarget(const HighlightDefinition& target, engine::Color colour) {
  if (hud && hud->tabletopHighlight) hud->tabletopHighlight->ShowHighlight(target, colour);
}

void MatchUIDisplay::ChangeTargetColour(engine::Color colour, bool blink) {
  if (hud && hud->tabletopHighlight) hud->tabletopHighlight->ChangeHighlightColour(colour, blink);
}

void MatchUIDisplay::FlashTarget(engine::Color fromColour, engine::Color toColour, float seconds) {
  if (hud && hud->tabletopHighlight) hud->tabletopHighlight->FlashColor(fromColour, toColour, seconds);
}

void MatchUIDisplay::MarkTargetHit(engine::Color colour) {
  if (hud && hud->tabletopHighlight) hud->tabletopHighlight->SetHighlightHit(colour);
}

void MatchUIDisplay::HideTarget() {
  if (hud && hud->tabletopHighlight) hud->tabletopHighlight->HideHighlight();
}

// Without a target widget no position counts as a hit.
bool MatchUIDisplay::IsTargetHit(engine::Vector3 position) const {
  return hud && hud->tabletopHighlight && hud->tabletopHighlight->IsHighlightHit(position);
}

// Uses the same widget as ShowBallMarker, so HideBallMarker takes a bounce mark away too.
void MatchUIDisplay::ShowBounceMark(engine::Vector3 worldPosition, engine::Color colour, float seconds) {
  if (hud && hud->ballMarker) hud->ballMarker->ShowOnPos(worldPosition, colour, seconds);
}

// The follower's ball is replaced outright; an empty reference leaves it with no ball to follow.
void MatchUIDisplay::FollowBall(engine::Ref<MatchBall> ball) {
  if (hud && hud->ballFollower) hud->ballFollower->pBall = std::move(ball);
}

engine::RoutineHandle MatchUIDisplay::ReadCoachBubble(const std::string& text, engine::Ref<engine::Transform> tracked,
                                                      engine::Vector3 offset, float seconds) {
  // An empty handle tells the caller that no reading was started.
  if (!hasCoachBubble()) return {};
  return hud->msgBubble->Read(text, std::move(tracked), offset, nullptr, seconds);
}

bool MatchUIDisplay::hasCoachBubble() const { return hud && hud->msgBubble; }

void MatchUIDisplay::ShowInstruction(const std::string& title, const std::string& text, engine::Vector3 offset) {
  if (!hud || !hud->instructionsBubble) return;
  // No object is tracked, so the offset alone places the bubble. The last argument is the time in
  // seconds: 9999 is more than two and a half hours, so in practice the text stays until
  // HideInstruction.
  hud->instructionsBubble->Show(title, text, engine::Color(1, 1, 1, 1), {}, offset, nullptr, 9999.0f);
}

void MatchUIDisplay::HideInstruction() {
  if (hud && hud->instructionsBubble) hud->instructionsBubble->Hide();
}

void MatchUIDisplay::ShowTimingWord(const std::string& text, engine::Color colour, engine::Vector3 offset,
                                    float seconds) {
  // Shares the instruction's way of showing, but with an empty title and the caller's own time
  // limit, which is what ends it, as the adapter offers no hide for this word.
  if (hud && hud->timingHighlight) hud->timingHighlight->Show("", text, colour, {}, offset, nullptr, seconds);
}

bool MatchUIDisplay::hasSwipeHand() const { return hud && hud->swipePointer; }

void MatchUIDisplay::PointSwipeHand(engine::Vector3 from, engine::Vector3 to, OnHandDone onDone) {
  if (!hasSwipeHand()) return;
  // The callback is stored before the movement starts, so even a hand that finished at once would
  // report to the new one. It replaces the callback of an earlier movement, and without a hand it
  // is dropped uncalled.
  hud->swipePointer->onComplete = std::move(onDone);
  hud->swipePointer->PointFromTo(from, to, 0.0f);
}

void MatchUIDisplay::SetSwipeHandColour(engine::Color colour) {
  if (hud && hud->swipePointer) hud->swipePointer->SetColor(colour);
}

void MatchUIDisplay::HideSwipeHand() {
  if (hud && hud->swipePointer) hud->swipePointer->Hide(true);
}
