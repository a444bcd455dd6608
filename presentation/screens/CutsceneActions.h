#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/Ease.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The result screen's own cutscene actions.

// Eases a sprite's fill from `from` to `to` over the action (the sprite clamps fills to 0..1).
class ZbTweenFill : public engine::CutsceneAction {
 public:
  engine::Ref<ui::Sprite> widget;
  float from = 0;
  float to = 1;
  engine::EaseType easeType = engine::EaseType::Linear;
  float cachedFill = 0;

  void OnStart() override;
  void OnUpdate(float elapsed) override;
  void OnEnd() override;
};

// Sets a label's text when triggered.
class ZbActionSetTextEvent : public engine::CutsceneEvent {
 public:
  std::string text;
  engine::Ref<ui::Label> to;
  void Trigger() override;
};

// Eases a transform's world position between two offsets from world positions.
class ZbTweenPosition : public engine::CutsceneAction {
 public:
  engine::Ref<engine::Transform> trans;
  engine::Vector3 from;
  engine::Vector3 to;
  engine::EaseType easeType = engine::EaseType::Linear;

  void OnUpdate(float elapsed) override;

 protected:
  virtual engine::Vector3 StartPoint() const { return from; }
  virtual engine::Vector3 EndPoint() const { return to; }
};

// From fromTrans's position + from to toTrans's position + to.
class ZbTweenPositionObjects : public ZbTweenPosition {
 public:
  engine::Ref<engine::Transform> fromTrans;
  engine::Ref<engine::Transform> toTrans;

 protected:
  engine::Vector3 StartPoint() const override;
  engine::Vector3 EndPoint() const override;
};

// Moves a transform to another's position on the chosen axes when triggered.
class ZbActionMatchPositionEvent : public engine::CutsceneEvent {
 public:
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Transform> match;
  bool matchx = true;
  bool matchy = true;
  bool matchz = false;
  engine::Vector3 cachedPosition;
  void Trigger() override;
};
