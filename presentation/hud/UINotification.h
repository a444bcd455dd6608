#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace ui {
class Label;
class Widget;
}  // namespace ui

// A callout label pinned beside a world point or a moving transform: left of the point in the
// right half of the screen, right of it otherwise, its bottom at the point and never above the
// screen's top; optionally hidden after `duration` seconds of game time.
class UINotification : public engine::Component {
 public:
  engine::Ref<ui::Label> text;
  engine::Ref<engine::Transform> mTransform;
  engine::Ref<ui::Widget> mWidget;
  engine::Ref<engine::Camera> camWorld;
  engine::Ref<engine::Camera> camUI;
  engine::Vector3 worldPos;
  engine::Vector3 trDisplace;
  engine::Vector3 blDisplace;
  engine::Ref<engine::Transform> tracked;
  engine::Vector3 worldDisplace;
  float duration = 0;  // 0 or less: no limit
  float showTime = 0;
  float width = 0;

  void ShowOnWorld(engine::Vector3 worldPosition, const std::string& message);
  void ShowOnTransform(engine::Ref<engine::Transform> trackedTransform, engine::Vector3 displace,
                       const std::string& message, float seconds);
  void Hide();

  void Awake() override { Cache(); }
  void Update() override;

 private:
  void Cache();
  void Place();
  bool cached_ = false;
};
