#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}
namespace ui {
class Widget;
}

// Lays the widgets below it side by side in equal widths across a container, again whenever the
// visible screen changes: on enabling, on the toolkit's screen resize and on the navigation's
// layer changes.
class ZbUIHorizontalLayout : public engine::Component {
 public:
  engine::Ref<ui::Widget> container;
  bool sorted = true;        // children by name
  bool hideInactive = true;  // inactive children left out

  // Lays out now and then once a frame, `times` layouts in all (a running series is replaced).
  void LayoutTimes(int times);
  // The children to lay out, collected on first use and kept.
  const std::vector<engine::Ref<engine::Transform>>& children();
  static bool SortByName(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b);
  void Layout();

  void Awake() override;
  void OnEnable() override { LayoutTimes(2); }
  void OnDestroy() override { connections_.clear(); }

 private:
  engine::Routine LayoutRoutine(int times);

  std::vector<engine::Ref<engine::Transform>> mChildren;
  std::vector<engine::ScopedConnection> connections_;
  engine::RoutineHandle routine_;
};
