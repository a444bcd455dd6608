/*
 * Runs the connect sequence of one list entry as a small state machine. Init sets the target, a
 * click creates the connection and puts up the dialog, and Update polls the connection each frame
 * until it is active or has ended. The dialog and the navigation are looked up anew each time, and
 * the sequence goes on without them when they are absent.
 */
#include "multiplayer/local/ServerDisplayButton.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

void ServerDisplayButton::Init(const Server& s) {
  server = s;
  if (serverName) serverName->SetText(s.serverAddress.ToString() + ":" + std::to_string(s.port));
}

void ServerDisplayButton::OnClickConnect() {
  const engine::Ref<ZbUDPNetworkServer> link = ZbUDPNetworkServer::keptInstance();
  // Clicks during a running sequence are ignored, so a button has one attempt under way at a time.
  if (!link || phase_ != Phase::Idle) return;
  connection = std::make_shared<ConnectionHandler>(server.serverAddress, server.port);
  link->AddHandler(connection);
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  if (dialog) {
    if (dialog->textLabel) dialog->textLabel->SetText("Connecting");
    if (const auto nav = NavigationManager::instance()) nav->PushModal(dialog->dialogSceneObject);
  }
  phase_ = Phase::Connecting;
}

void ServerDisplayButton::Update() {
  if (phase_ == Phase::Idle || !connection) return;
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  const engine::Ref<NavigationManager> nav = NavigationManager::instance();
  if (phase_ == Phase::Connecting) {
    if (connection->isActive()) {
      if (dialog && dialog->textLabel) dialog->textLabel->SetText("Connection established");
      phase_ = Phase::Established;
      // An earlier sequence may have left its time here, so the wait starts again from zero.
      established_ = 0;
    } else if (connection->ended) {
      engine::Log::Info("Connection to " + connection->receiver.ToString() + " failed");
      // Pops only while the dialog is on top, so another layer opened in the meantime is not
      // closed by mistake.
      if (nav && dialog && nav->TopLayer() == dialog->dialogSceneObject) nav->Pop(false, true);
      connection.reset();
      phase_ = Phase::Idle;
    }
    return;
  }
  // Unscaled time keeps the wait at three real seconds even when game time is slowed or paused.
  established_ += engine::Time::unscaledDeltaTime();
  if (established_ < kEstablishedSeconds) return;
  phase_ = Phase::Idle;
  if (nav) nav->Pop(false, true);
  if (const auto detection = ServerDetectionNavigation::Current()) {
    detection->Push(detection->controllerCallibrationLayer, false, true);
  }
}
