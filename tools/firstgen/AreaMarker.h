#pragma once

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class FireShotUI;
namespace ui {
class Sprite;
}

namespace firstgen {

class Ball;
class PlayerBase;

enum class AreaMarkerStateType : int { NotDisplaying = 0, Displaying = 1, Transitioning = 2 };

// A rectangular target area flat on the table. A human's shot aimed inside the shown area scores
// a marker hit when it reaches the table: the player's count grows, the fire meter fills a step,
// a bonus picture flies off and the area hides until it is shown again.
class AreaMarker : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AreaMarker";
  struct State {
    AreaMarkerStateType type = AreaMarkerStateType::NotDisplaying;
    float ellapsedTime = 0.0f;
    float actionTime = 0.0f;
  };

  engine::Ref<FireShotUI> fireUI;
  engine::Ref<ui::Sprite> marker;
  engine::Ref<ui::Sprite> bonusSprite;
  engine::Color normalColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color blinkColor{0.0f, 0.0f, 0.0f, 0.0f};
  float blinkDuration = 0.1f;
  int blinkTimes = 3;
  FloatRange timeRange{4.0f, 20.0f};
  float bonusDuration = 0.2f;
  float bonusFromAlpha = 0.2f;
  float bonusToAlpha = 1.0f;
  engine::Vector3 bonusMoveFrom;
  engine::Vector3 bonusMoveTo{0.0f, 0.0f, -10.0f};

  State state;
  float width = 0.0f;
  float length = 0.0f;
  engine::Ref<PlayerBase> owningPlayer;

  void Init();
  void Hide();
  void SetOwningPlayer(engine::Ref<PlayerBase> player) { owningPlayer = player; }
  void SetState(AreaMarkerStateType type);
  void Show(engine::Vector3 center, float areaWidth, float areaLength);
  void ShowOnRandomPos();
  bool isPositionInAreaMarker(engine::Vector3 position) const;
  void BallHit(Ball& ball);
  void OpponentHitBall(Ball& /*ball*/) {}
  void SetBlinkColor();
  engine::Routine DoBlink(float duration, int times);
  engine::Routine DoBallHitMarker(float durationTillHit, engine::Ref<PlayerBase> player);
  engine::Routine DoShowBonus();

  void Awake() override;
  void Update() override;

 private:
  void SetColor(engine::Color color);
  // markerHits / areaMarkerHits of the racket in use; 0 when nothing is to be hit.
  void UpdateFireMeter(const PlayerBase& player);
  bool initialised_ = false;
};

}  // namespace firstgen
