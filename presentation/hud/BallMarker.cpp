/*
 * Places the marks and drives their scale and alpha from coroutines. Show and ShowOnPos follow one
 * order: Init, positions, activation, then an animation that replaces the running one. Frame
 * values go through Apply, which multiplies the laid-out scale instead of the current one, so
 * repeated animations do not accumulate.
 */
#include "presentation/hud/BallMarker.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/table/Table.h"
#include "ui/Sprite.h"

namespace {

constexpr float kLift = 0.01f;

}  // namespace

void BallMarker::Init() {
  if (initialized) return;
  // Read once, before Apply can change it; a later read could take an animated scale as the base.
  if (sprite) initialScale = sprite->transform()->localScale();
  gameObject()->SetActive(false);
  initialized = true;
}

void BallMarker::Apply(float scale, float alpha) {
  if (!sprite) return;
  sprite->transform()->SetLocalScale(initialScale * scale);
  sprite->SetAlpha(alpha);
}

void BallMarker::Show(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage) {
  // Init hides the object on its first run. Were it left to Awake, the activation below could hide
  // the mark again.
  Init();
  const FlightSequence& flight = ball.flightSequence;
  const engine::Vector3 landing = flight.landingPos + engine::Vector3(0, kLift, 0);
  transform()->SetPosition(landing);
  if (sprite) sprite->transform()->SetPosition(landing);
  if (secondRebound) {
    bool onTable = false;
    if (reboundStage.flight != nullptr) {
      // An arc is back at its starting height after twice its apex time: an apex at 0.3 s puts the
      // second bounce at 0.6 s.
      const engine::Vector3 second = reboundStage.flight->PositionAt(2.0f * reboundStage.flight->apexTime());
      onTable = Table::IsPosOnTable(second);
      if (onTable) secondRebound->transform()->SetPosition(second + engine::Vector3(0, kLift, 0));
    }
    secondRebound->gameObject()->SetActive(onTable);
  }
  const float timeTillHit = flight.GetTimeToStage(&reboundStage);
  gameObject()->SetActive(true);
  AnimIn(timeTillHit);
}

void BallMarker::ShowOnPos(engine::Vector3 position, engine::Color color, float duration) {
  Init();
  transform()->SetPosition(position);
  gameObject()->SetActive(true);
  if (sprite) {
    sprite->transform()->SetPosition(position);
    sprite->gameObject()->SetActive(true);
    sprite->SetColor(color);
  }
  if (sprite0) {
    const float alpha = sprite0->alpha();
    sprite0->SetColor(engine::Color(color.r, color.g, color.b, alpha));
  }
  if (secondRebound) secondRebound->gameObject()->SetActive(false);
  AnimInAndOut(duration);
}

void BallMarker::AnimIn(float timeTillHit, std::function<void()> onComplete) {
  // Under an inactive parent nothing starts, and onComplete is not called.
  if (!gameObject()->activeInHierarchy()) return;
  StopAllCoroutines();
  StartCoroutine(GrowIn(timeTillHit, std::move(onComplete)));
}

void BallMarker::AnimInAndOut(float timeTillHit) {
  if (!gameObject()->activeInHierarchy()) return;
  StopAllCoroutines();
  StartCoroutine(InAndOut(timeTillHit));
}

void BallMarker::Hide() { gameObject()->SetActive(false); }

engine::Routine BallMarker::GrowIn(float timeTillHit, std::function<void()> onComplete) {
  float t = 0.0f;
  Apply(scaleFrom, alphaFrom);
  while (t < timeTillHit) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    const float f = std::clamp(t / timeTillHit, 0.0f, 1.0f);
    // With the default fields, halfway (f = 0.5) gives scale 1.5 and alpha 0.555.
    Apply(scaleFrom + f * (1.0f - scaleFrom), alphaFrom + f * (alphaTo - alphaFrom));
  }
  // The loop's last pass reaches f = 1 by itself; a time of zero or less skips the loop, so the
  // end state is set here.
  if (timeTillHit <= 0.0f) Apply(1.0f, alphaTo);
  if (onComplete) onComplete();
}

engine::Routine BallMarker::Fade(float scale0, float scale1, float alpha0, float alpha1, float duration) {
  float t = 0.0f;
  Apply(scale0, alpha0);
  while (t < duration) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    const float f = std::clamp(t / duration, 0.0f, 1.0f);
    Apply(scale0 + (scale1 - scale0) * f, alpha0 + (alpha1 - alpha0) * f);
  }
  Apply(scale1, alpha1);
}

engine::Routine BallMarker::InAndOut(float duration) {
  // A duration of 2 s spends 1 s shrinking and brightening, then 1 s fading at full size.
  co_await Fade(scaleFrom, 1.0f, alphaFrom, alphaTo, duration / 2.0f);
  co_await Fade(1.0f, 1.0f, alphaTo, 0.0f, duration / 2.0f);
  gameObject()->SetActive(false);
}
