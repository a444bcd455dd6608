#pragma once

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class HighlightDisplayObject;
namespace ui {
class Widget;
}

// The single overlay that frames a target widget and pushes the highlight as a modal layer.
class HighlightLayer : public engine::Component, public SceneInstance<HighlightLayer> {
 public:
  engine::Ref<HighlightDisplayObject> displayObject;
  engine::Ref<ui::Widget> highlight;  // the frame about the target
  engine::Ref<ui::Widget> pointer;    // above the frame

  // The one of the loaded scene is its SceneInstance (instance(), empty when none).

  // Frames highlightWidget, lifts highlightItem and pushes the highlight modally.
  void ShowHighlight(engine::Ref<ui::Widget> highlightItem, engine::Ref<ui::Widget> highlightWidget);

  void Awake() override { SetInstance(engine::Ref<HighlightLayer>(this)); }
  void OnDestroy() override;
};
