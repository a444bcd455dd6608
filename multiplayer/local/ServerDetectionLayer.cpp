/*
 * Restarts the link for a new search on each enable and, every frame, maps the servers found so
 * far onto a pool of buttons. Button i shows server i; buttons are created on demand, refilled in
 * place and hidden when there are too many.
 */
#include "multiplayer/local/ServerDetectionLayer.h"

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "multiplayer/local/ServerDisplayButton.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "ui/Table.h"

void ServerDetectionLayer::OnEnable() {
  const engine::Ref<ZbUDPNetworkServer> link = ZbUDPNetworkServer::instance();
  if (!link) return;
  link->EndServer();
  link->StartServer();
  findServersHandler = std::make_shared<FindServersHandler>();
  link->AddHandler(findServersHandler);
}

void ServerDetectionLayer::Update() {
  if (findServersHandler) ShowAllServers(findServersHandler->servers);
}

void ServerDetectionLayer::ShowAllServers(const std::vector<Server>& servers) {
  for (size_t i = 0; i < servers.size(); ++i) {
    if (i >= buttons.size()) {
      const engine::Ref<engine::Transform> parent = table ? table->transform() : transform();
      const engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(serverButtonTemplate, parent);
      engine::Ref<ServerDisplayButton> button =
          go ? go->GetComponent<ServerDisplayButton>() : engine::Ref<ServerDisplayButton>();
      // Without a usable template the pass ends before anything is added, so the pool gets no
      // empty entry.
      if (!button) return;
      go->SetName(ZbFormat::IndexName(static_cast<int>(i)));
      buttons.push_back(button);
    }
    buttons[i]->Init(servers[i]);
    buttons[i]->gameObject()->SetActive(true);
  }
  // With two servers and five buttons, buttons 2 to 4 are hidden and kept for reuse.
  for (size_t i = servers.size(); i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->gameObject()->SetActive(false);
  }
}
