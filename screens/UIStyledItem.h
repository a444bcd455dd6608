#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/UIStyle.h"
#include "ui/EventSystem.h"

// A widget that carries a style name: it shows that style of the current UIStyle while enabled,
// and follows every global style change (a disabled item catches up when enabled again).
class UIStyledItem : public engine::Component {
 public:
  struct ItemStyleSetting {
    engine::Ref<UIStyledItem> item;
    std::string styleName;
    engine::Ref<engine::GameObject> gameObject;
    bool hide = false;
  };

  // A prepared set of style changes.
  struct StyleSet {
    std::vector<ItemStyleSetting> setting;
    // In order: the item's style, then its object shown (or hidden with `hide`).
    void Apply() const;
  };

  UIStyle::UIStyleId styleId;

  // Stores a different name and applies it at once; the current name does nothing.
  void SetStyle(const std::string& styleName);
  // The current asset's class of the item's name on the widget of this object.
  void ApplyStyle();

  void OnEnable() override;

 private:
  engine::ScopedConnection styleChanged_;
};

// Moves the global style through a list of names, one step a click.
class UIStyleChangerButton : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<ui::Label> label;
  std::vector<std::string> styleNames;
  int currentStyle = 0;

  // Makes the current name the global style and shows it on the label.
  void ApplyStyle();
  void NextStyle();

  void Awake() override { ApplyStyle(); }
  void OnClick() override;
};
