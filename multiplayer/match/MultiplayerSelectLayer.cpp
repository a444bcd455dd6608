/*
 * Makes menu buttons from a template and binds each to an operation found by name in a fixed
 * table. CreateButton looks the name up when the button is made, so a click runs the stored
 * operation without another search. Entering the layer also hides the ad banner.
 */
#include "multiplayer/match/MultiplayerSelectLayer.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "platform/Ads.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/Table.h"

void MultiplayerSelectLayer::OnEnter() {
  UILayer::OnEnter();
  Ads::instance().hideBanner(true);
}

const std::map<std::string, std::function<void(MultiplayerSelectLayer&)>>& MultiplayerSelectLayer::Methods() const {
  // Built once and shared by all layers; each entry takes the layer as an argument instead of
  // capturing one.
  static const std::map<std::string, std::function<void(MultiplayerSelectLayer&)>> methods = {
      {"FindServer", [](MultiplayerSelectLayer& l) { l.FindServer(); }},
      {"StartPassAndPlay", [](MultiplayerSelectLayer& l) { l.StartPassAndPlay(); }},
  };
  return methods;
}

engine::Ref<engine::GameObject> MultiplayerSelectLayer::CreateButton(const std::string& /*text*/,
                                                                     const std::string& methodName) {
  if (buttonTemplate.empty()) return {};
  engine::Ref<engine::GameObject> go =
      engine::Templates::Instantiate(buttonTemplate, table ? table->transform() : transform());
  if (!go) return {};
  // The index moves on only after a successful instantiation, so a failed one leaves no gap in the
  // names.
  go->SetName(std::to_string(buttonIndex++));
  go->SetActive(true);
  if (const engine::Ref<ui::Button> button = go->GetComponent<ui::Button>()) {
    const auto found = Methods().find(methodName);
    if (found == Methods().end()) {
      engine::Log::Error("MultiplayerSelectLayer has no operation " + methodName);
    } else {
      const engine::Ref<MultiplayerSelectLayer> self(this);
      const auto call = found->second;
      button->onClick.push_back([self, call] {
        if (self) call(*self);
      });
    }
  }
  return go;
}

void MultiplayerSelectLayer::FindServer() {
  if (!multiplayerRoomSelect) return;
  // Without a navigation manager the push is skipped, and the room selection is still shown by the
  // next line.
  if (const auto nav = NavigationManager::instance()) nav->Push(multiplayerRoomSelect, true);
  multiplayerRoomSelect->SetActive(true);
}
