/*
 * Builds both ends of the gyro pair in one scene, with the game's link accepting a connection from
 * a second link on its own object. Samples flow from the control on the camera through the phone's
 * link to the game's link, where the display on the racket reads them.
 */
#include "multiplayer/local/GyroPairScene.h"

#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/display/PrimitiveMeshes.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/GyroControllerControl.h"
#include "multiplayer/local/GyroControllerDisplay.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

void GyroPairScene::Build() {
  using engine::GameObject;
  using engine::Vector3;
  // The game's link accepts the phone's connection; both listen on loopback only.
  const engine::Ref<ZbUDPNetworkServer> game = ZbUDPNetworkServer::instance();
  game->listenAddress = ZbIPAddress::Loopback();
  game->StartServer();
  // The acceptor is registered before the phone's connection exists, because that connection sends
  // its first request as soon as it is added.
  game->AddHandler(std::make_shared<AcceptConnectionsHandler>());
  const auto phoneObject = GameObject::Create("PhoneLink");
  const engine::Ref<ZbUDPNetworkServer> phone = phoneObject->AddComponent<ZbUDPNetworkServer>();
  phone->listenAddress = ZbIPAddress::Loopback();
  phone->StartServer();
  // The port is read back from the started link. Without an endpoint no connection is added, and
  // the racket stays still.
  if (const auto endPoint = game->localEndPoint()) {
    phone->AddHandler(std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), endPoint->Port));
  }

  // The phone's camera, turned by its own attitude, and the racket the game turns.
  const auto camera = GameObject::Create("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->transform()->SetPosition(Vector3(0, 0, -1.2f));
  const auto control = camera->AddComponent<GyroControllerControl>();
  // Left empty, the control would fall back to the game's kept link and would not send from the
  // phone's end.
  control->link = phone;
  const auto racket = GameObject::Create("Racket");
  racket->AddComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMeshes::Cube();
  racket->AddComponent<engine::Renderer>()->material.color = engine::Color(0.8f, 0.1f, 0.1f, 1.0f);
  racket->transform()->SetLocalScale(Vector3(0.15f, 0.3f, 0.02f));
  const auto display = racket->AddComponent<GyroControllerDisplay>();
  display->link = game;
}
