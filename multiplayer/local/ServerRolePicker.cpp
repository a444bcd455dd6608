/*
 * Sets this device up as the game: picking the role restarts the link, adds handlers for discovery
 * and for incoming connections, and opens the game calibration when a phone connects. The button
 * is green until the pick and red afterwards.
 */
#include "multiplayer/local/ServerRolePicker.h"

#include "engine/Log.h"
#include "engine/math/Quaternion.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/DiscoveryHandler.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "ui/Sprite.h"

void ServerRolePicker::OnEnable() {
  if (gameButton) gameButton->SetSpriteName("button-plastic-green");
  const engine::Quaternion turn = engine::Quaternion::FromToRotation(testEulerInitDir, testEulerFinalDir);
  engine::Log::Info("testRotOut: " + turn.eulerAngles().ToString());
}

void ServerRolePicker::OnPickGameRole() {
  const engine::Ref<ZbUDPNetworkServer> link = ZbUDPNetworkServer::instance();
  if (!link) return;
  link->EndServer();
  link->StartServer();
  link->AddHandler(std::make_shared<DiscoveryHandler>());
  acceptor = std::make_shared<AcceptConnectionsHandler>();
  // The navigation is looked up when a phone connects, so the callback captures nothing that could
  // be gone by then.
  acceptor->onNewConnection.push_back([] {
    if (const auto nav = ServerDetectionNavigation::Current()) nav->Push(nav->gameCallibrationLayer, false, true);
  });
  // Added after its callback is in place, so that no connection goes unnoticed.
  link->AddHandler(acceptor);
  if (gameButton) gameButton->SetSpriteName("button-plastic-red");
}

void ServerRolePicker::QuitScene() {
  // Does nothing when no MenuLoader is found.
  if (const MenuLoader* load = Seam<MenuLoader>::Find()) (*load)();
}
