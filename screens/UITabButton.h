#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "ui/Button.h"

class UITabController;
class UIStyledItem;

// One tab of a tab strip: its tint, sprite and styles show whether it is the active tab. The
// active tab keeps its colour when pressed or dragged over; hover never tints.
class UITabButton : public ui::Button {
 public:
  using OnTabSelectedDelegate = std::function<void(engine::Ref<UITabButton>)>;

  struct StyleChange {
    engine::Ref<UIStyledItem> item;
    std::string styleNameActive;
    std::string styleNameNotActive;
    void Apply(bool isActive) const;
  };

  // The tint of a tab that is not active is the button's disabledColor, (0.5, 0.5, 0.5, 1) here.
  UITabButton() { disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f); }

  // Called on every click.
  OnTabSelectedDelegate onSelected;
  engine::Color activeColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  // The page of this tab.
  engine::Ref<engine::GameObject> tabLayer;
  // Set by the controller when it starts.
  engine::Ref<UITabController> controller;
  bool changeSpriteNames = false;
  std::string activeSpriteName;
  std::string disabledSpriteName;
  std::vector<StyleChange> styles;

  bool isActive() const { return isActive_; }
  // Logs the change and shows the look at once.
  void SetIsActive(bool value);
  void UpdateColor(bool shouldBeEnabled, bool immediate);

  void OnPress(bool isPressed) override;
  void OnHover(bool isOver) override;
  void OnSelect(bool selected) override;
  void OnDragOver(engine::Ref<engine::GameObject> dragged) override;
  void OnDragOut(engine::Ref<engine::GameObject> dragged) override;
  void OnClick() override;

 private:
  bool isActive_ = false;
};

// A tab strip: shows the page of the active tab only.
class UITabController : public engine::Component {
 public:
  struct TabItem {
    engine::Ref<UITabButton> button;
    engine::Ref<engine::GameObject> layer;
  };

  engine::Ref<UITabButton> activeTab;
  bool started = false;
  std::vector<TabItem> tabs;

  // Makes the tab active and shows only its page.
  void OnTabSelected(engine::Ref<UITabButton> selected);
  // At once once started; before that only remembered for the next enabling.
  void SelectTab(engine::Ref<UITabButton> selected);
  engine::Ref<engine::GameObject> GetLayerForTab(engine::Ref<UITabButton> tab) const;

  void Start() override;
  void OnEnable() override;
};
