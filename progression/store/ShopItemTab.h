#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

// The equipment shop's tab of one gear type.
//
// A stand-in: only its property bar record is here (what StoreItem::PrepareVisualization fills);
// the tab's carousel, buttons and purchase dialog are not built yet.
class ShopItemTab {
 public:
  // One property bar: its caption, its filled sprite and the object holding both.
  struct PropertySlider {
    engine::Ref<ui::Label> label;
    engine::Ref<ui::Sprite> progress;
    engine::Ref<engine::GameObject> parent;
  };
};
