#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "multiplayer/local/DiscoveryHandler.h"

namespace ui {
class Label;
}
class ConnectionHandler;

// One game phone of the server list. A click connects to it: the "Connecting" dialog shows until
// the connection is active ("Connection established"), and 3 s later the controller calibration
// opens; a connection that ends unanswered or rejected closes the dialog.
class ServerDisplayButton : public engine::Component {
 public:
  static constexpr float kEstablishedSeconds = 3.0f;

  engine::Ref<ui::Label> serverName;
  Server server;
  std::shared_ptr<ConnectionHandler> connection;

  void Init(const Server& s);
  void OnClickConnect();
  void Update() override;

 private:
  enum class Phase { Idle, Connecting, Established };
  Phase phase_ = Phase::Idle;
  float established_ = 0;
};
