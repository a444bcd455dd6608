#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace ui {
class Panel;
class Widget;
}  // namespace ui

// Lifts a widget into its own panel for a time (real time), then puts it back under its parent
// at its depth and calls back. Deactivating the highlighter earlier leaves the widget under it.
class ElementHighlighter : public engine::Component {
 public:
  engine::Ref<ui::Panel> _myPanel;

  void HighlightItem(engine::Ref<ui::Widget> item, std::function<void()> callback, float durationInSec);

 private:
  engine::Routine DoHighlight(engine::Ref<ui::Widget> item, std::function<void()> callback, float durationInSec);
};
