#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "multiplayer/local/DiscoveryHandler.h"

namespace ui {
class Table;
class ScrollView;
}  // namespace ui
class ServerDisplayButton;

// The racket phone's server list: showing it restarts the link with a new search; each frame
// the buttons show the game phones heard so far.
class ServerDetectionLayer : public engine::Component {
 public:
  // The registered template of a server button (a ServerDisplayButton).
  std::string serverButtonTemplate;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> scrollView;
  std::shared_ptr<FindServersHandler> findServersHandler;
  std::vector<engine::Ref<ServerDisplayButton>> buttons;

  void ShowAllServers(const std::vector<Server>& servers);

  void OnEnable() override;
  void Update() override;
};
