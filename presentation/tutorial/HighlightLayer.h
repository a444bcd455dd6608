#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class HighlightDisplayObject;
namespace ui {
class Widget;
}

// The single overlay that frames a target widget and pushes the highlight as a modal layer.
class HighlightLayer : public engine::Component {
 public:
  engine::Ref<HighlightDisplayObject> displayObject;
  engine::Ref<ui::Widget> highlight;  // the frame about the target
  engine::Ref<ui::Widget> pointer;    // above the frame

  static engine::Ref<HighlightLayer> instance() { return instance_; }

  // Frames highlightWidget, lifts highlightItem and pushes the highlight modally.
  void ShowHighlight(engine::Ref<ui::Widget> highlightItem, engine::Ref<ui::Widget> highlightWidget);

  void Awake() override { instance_ = engine::Ref<HighlightLayer>(this); }
  void OnDestroy() override;

 private:
  static inline engine::Ref<HighlightLayer> instance_;
};
