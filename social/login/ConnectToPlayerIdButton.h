#pragma once

#include "core/ZbGPGamesServices.h"
#include "engine/Component.h"
#include "engine/Event.h"

// The games-platform login button: the platform's player id, then the back end's player id for
// it ("users/getId" with gId), then the common ending of AccountLogin. A success needs the back
// end's own answer: a stored id standing in for an unreachable back end logs nobody in.
class ConnectToPlayerIdButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ConnectToPlayerIdButton";

  bool showYesNoDialogBeforeLoggingIn = false;

  void Callback_ConnectToGooglePlayGamesServices();
  // Listens to the platform's answer (once) and asks for the player id.
  void StartConnectFlow();
  void GooglePlayServicesStatusChanged(const ZbGPGamesServices::PlayerIdStatusMessage& status);

 private:
  engine::ScopedConnection status_;
};
