#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Table;
}

// The older multiplayer menu: buttons made from a template, each bound to one of the layer's
// operations by name. The names are a table of this layer's own operations ("FindServer",
// "StartPassAndPlay"); a name outside it gets no click handler and an error line.
class MultiplayerSelectLayer : public UILayer {
 public:
  engine::Ref<ui::Table> table;
  std::string buttonTemplate;  // a registered template with a ui::Button
  engine::Ref<engine::GameObject> lobbyLayer;
  engine::Ref<engine::GameObject> multiplayerRoomSelect;
  int buttonIndex = 0;

  void OnEnter() override;
  // A button named by the running index under table, bound to the operation methodName (the text
  // is not used); the button object, empty without a template.
  engine::Ref<engine::GameObject> CreateButton(const std::string& text, const std::string& methodName);
  // Pushes the room selection.
  void FindServer();
  void StartPassAndPlay() {}

  // The operations a button may name.
  const std::map<std::string, std::function<void(MultiplayerSelectLayer&)>>& Methods() const;
};

// A label holder of the older menus; no behaviour.
class ButtonWithText : public engine::Component {
 public:
  engine::Ref<engine::Component> text;
};

// The result screen's chat menu of the older menus; its operations do nothing.
class RematchMessageMenu : public engine::Component {
 public:
  void OnRematchClick() {}
};
