#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace ui {
class Panel;
class Widget;
}  // namespace ui

// Scales the widgets under it to fill a share of a panel's width and centres them; it refits in
// the first six frames after each enabling and on every screen resize or layer change.
class ScaleToFitHorizontally : public engine::Component {
 public:
  engine::Ref<ui::Panel> panel;
  engine::Ref<ui::Widget> widget;
  bool centerHorizontally = false;
  float horizontalSpace = 0.9f;
  bool schrinkOnly = false;
  engine::Ref<engine::Transform> mTransform;
  bool started = false;
  float rightPercent = 0.5f;
  int timesScaled = 0;

  void Refit();
  void Awake() override;
  void OnEnable() override { timesScaled = 0; }
  void Update() override { Refit(); }

 private:
  std::vector<engine::ScopedConnection> connections_;
};

// The vertical twin of ScaleToFitHorizontally; it refits every frame while enabled.
class ScaleToFitInPanel : public engine::Component {
 public:
  engine::Ref<ui::Panel> panel;
  engine::Ref<ui::Widget> widget;
  bool centerVertically = false;
  float verticalSpace = 0.9f;
  bool schrinkOnly = false;
  engine::Ref<engine::Transform> mTransform;
  bool started = false;
  float bottomPercent = 0.5f;

  void Refit();
  void Awake() override;
  void Update() override { Refit(); }

 private:
  std::vector<engine::ScopedConnection> connections_;
};
