/*
 * Shows a target rectangle on the table and rewards a human shot planned to land in it. Show sets
 * the size, the place and the Displaying state; BallHit then judges a stroke by its planned
 * landing point, at the moment of the stroke. A shot inside starts DoBallHitMarker, which waits
 * out the flight, counts the hit and starts DoShowBonus, which hides the area again. BallHit reads
 * the ball's flight plan, so the plan has to be written first.
 */
#include "tools/firstgen/AreaMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/player/RacketSettings.h"
#include "match/table/Table.h"
#include "presentation/hud/FireShotUI.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "ui/Sprite.h"

using engine::Vector3;

namespace firstgen {

// Reached from both Awake and Show; the flag keeps a later call from hiding an area that is
// already up.
void AreaMarker::Init() {
  if (initialised_) return;
  initialised_ = true;
  Hide();
}

void AreaMarker::Hide() {
  if (marker) marker->gameObject()->SetActive(false);
}

// Restarts both times of the state; going to NotDisplaying also draws a new actionTime from
// timeRange, 4 to 20 by default.
void AreaMarker::SetState(AreaMarkerStateType type) {
  state = State{type, 0.0f, 0.0f};
  if (type == AreaMarkerStateType::NotDisplaying)
    state.actionTime = engine::Random::Range(timeRange.min, timeRange.max);
}

void AreaMarker::SetColor(engine::Color color) {
  if (marker) marker->SetColor(color);
}

void AreaMarker::Show(Vector3 center, float areaWidth, float areaLength) {
  Init();
  state = State{AreaMarkerStateType::Displaying, 0.0f, 0.0f};
  if (marker) {
    marker->gameObject()->SetActive(true);
    const Vector3 scale = marker->transform()->localScale();
    marker->transform()->SetLocalScale({areaWidth, scale.y, areaLength});
  }
  // isPositionInAreaMarker takes its centre from the marker sprite when there is one, so the
  // sprite has to move along with this transform.
  transform()->SetPosition(center);
  width = areaWidth;
  length = areaLength;
  if (bonusSprite) bonusSprite->SetAlpha(0.0f);
  SetColor(normalColor);
}

void AreaMarker::ShowOnRandomPos() {
  if (!owningPlayer) return;
  const float w = engine::Random::Range(0.2f, 0.5f);
  // Both bounds are 1, so the area is as deep as the half: zLimit becomes 0 and z falls on the
  // middle of that half.
  const float l = engine::Random::Range(1.0f, 1.0f);
  const float areaWidth = w * Table::halfwidth;
  const float areaLength = l * Table::halfLength;
  // Keeps the full width on the table: an area 0.5 halfwidth wide has its centre within 0.75
  // halfwidth, where its edge meets the side line.
  const float xLimit = Table::halfwidth - areaWidth * 0.5f;
  const float x = engine::Random::Range(-xLimit, xLimit);
  const float zLimit = Table::halfLength * 0.5f - areaLength * 0.5f;
  const float z = (Table::halfLength * 0.5f + engine::Random::Range(-zLimit, zLimit)) *
                  -static_cast<float>(owningPlayer->tableSide);
  Show({x, Table::tabletopy, z}, areaWidth, areaLength);
}

bool AreaMarker::isPositionInAreaMarker(Vector3 position) const {
  const Vector3 m = marker ? marker->transform()->position() : transform()->position();
  return std::fabs(position.x - m.x) <= width * 0.5f && std::fabs(position.z - m.z) <= length * 0.5f;
}

void AreaMarker::UpdateFireMeter(const PlayerBase& player) {
  const auto* human = dynamic_cast<const HumanPlayer*>(&player);
  if (human == nullptr || !fireUI) return;
  const int needed = human->racketDef().areaMarkerHits;
  fireUI->SetFireAmount(needed > 0 ? static_cast<float>(human->markerHits) / static_cast<float>(needed) : 0.0f);
}

void AreaMarker::BallHit(Ball& ball) {
  const BallFlightPlan& plan = ball.flightPlan;
  if (state.type == AreaMarkerStateType::Displaying) {
    const bool inside = isPositionInAreaMarker(plan.landingPos);
    // Drops what an earlier stroke still had pending, even when this shot misses. A bonus already
    // playing has left Displaying, so it is not cut off here.
    StopAllCoroutines();
    if (inside) StartCoroutine(DoBallHitMarker(plan.timeToLand, plan.playerThatHitBall));
  }
  if (plan.playerThatHitBall) UpdateFireMeter(*plan.playerThatHitBall);
}

void AreaMarker::SetBlinkColor() { SetColor(blinkColor); }

engine::Routine AreaMarker::DoBlink(float duration, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::WaitForSeconds{duration};
    SetColor(blinkColor);
    co_await engine::WaitForSeconds{duration};
    SetColor(normalColor);
  }
}

// The player is taken by value because the routine outlives the call, and a reference could dangle
// across the wait.
engine::Routine AreaMarker::DoBallHitMarker(float durationTillHit, engine::Ref<PlayerBase> player) {
  co_await engine::WaitForSeconds{durationTillHit};
  state = State{AreaMarkerStateType::Transitioning, 0.0f, 0.0f};
  const engine::Ref<HumanPlayer> human = player.As<HumanPlayer>();
  if (!human) co_return;
  ++human->markerHits;
  UpdateFireMeter(*human);
  StartCoroutine(DoShowBonus());
}

engine::Routine AreaMarker::DoShowBonus() {
  SetColor(blinkColor);
  float clock = 0.0f;
  // With the defaults at 60 frames a second, the first pass has f = 0.0167 / 0.2 = 0.083 and alpha
  // 0.2 + 0.083 * 0.8 = 0.267. A bonusDuration of 0 skips the loop and with it the division.
  while (clock < bonusDuration) {
    clock += engine::Time::deltaTime();
    const float f = std::clamp(clock / bonusDuration, 0.0f, 1.0f);
    if (bonusSprite) {
      bonusSprite->SetAlpha(bonusFromAlpha + f * (bonusToAlpha - bonusFromAlpha));
      bonusSprite->transform()->SetLocalPosition(bonusMoveFrom + (bonusMoveTo - bonusMoveFrom) * f);
    }
    co_await engine::NextFrame{};
  }
  if (bonusSprite) {
    bonusSprite->SetAlpha(0.0f);
    bonusSprite->transform()->SetLocalPosition(bonusMoveFrom);
  }
  Hide();
  SetState(AreaMarkerStateType::NotDisplaying);
}

void AreaMarker::Awake() {
  Init();
  transform()->SetLocalScale({1.0f / 64.0f, 1.0f / 64.0f, 1.0f / 64.0f});
  transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right()));
  SetState(AreaMarkerStateType::NotDisplaying);
}

void AreaMarker::Update() {
  if (owningPlayer && owningPlayer->match && owningPlayer->match->ball && owningPlayer->match->ball->isBallInGame) {
    state.ellapsedTime += engine::Time::deltaTime();
  }
}

}  // namespace firstgen
