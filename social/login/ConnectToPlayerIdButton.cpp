/*
 * Logs the player in through the games platform in stages: an optional question, the platform's
 * player id, then a back-end request carrying that id, whose answer goes to AccountLogin. Each
 * stage starts from the callback of the one before it. A missing dialog, service or back end ends
 * the chain without a message.
 */
#include "social/login/ConnectToPlayerIdButton.h"

#include <memory>

#include "engine/Log.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/login/AccountLogin.h"

void ConnectToPlayerIdButton::Callback_ConnectToGooglePlayGamesServices() {
  if (!showYesNoDialogBeforeLoggingIn) {
    StartConnectFlow();
    return;
  }
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  if (!dialog) return;
  const engine::Ref<ConnectToPlayerIdButton> self(this);
  dialog->ShowYesNo("Login", "Would you like to log in to Google Play to save or restore your game progress?", "Login",
                    "Cancel", [self](bool login) {
                      // The dialog is popped for either answer and before self is tested, so it
                      // closes even if the button has gone meanwhile.
                      if (const auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
                      if (login && self) self->StartConnectFlow();
                    });
}

void ConnectToPlayerIdButton::StartConnectFlow() {
  const engine::Ref<ZbGPGamesServices> services = ZbGPGamesServices::instance();
  if (!services) return;
  const engine::Ref<ConnectToPlayerIdButton> self(this);
  // Connected before GetPlayerId is called, so a status raised during that call still reaches the
  // button.
  status_ = services->onStatusChanged().Connect([self](const ZbGPGamesServices::PlayerIdStatusMessage& status) {
    if (self) self->GooglePlayServicesStatusChanged(status);
  });
  services->GetPlayerId();
}

void ConnectToPlayerIdButton::GooglePlayServicesStatusChanged(const ZbGPGamesServices::PlayerIdStatusMessage& status) {
  if (!status.isSuccess) {
    if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("Did not login to google play",
                     "Did not login to start saving progress to cloud. Please check your internet connection and try "
                     "again!",
                     "ok", nullptr);
    }
    return;
  }
  AccountLogin::DeviceLoggedIn();
  const auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  auto request = std::make_shared<ZbServerRequestsBackend::IdRequest>();
  request->gId = status.playerId;
  backend->ClearMemoryCachedPlayerId();
  // The callback captures nothing of the button, so the login can finish after the button is
  // destroyed.
  backend->StartCoroutine(backend->GetPlayerId(
      [](ZbServerRequestsBackend::ServerRequest& answer) {
        // A stored id answers an unreachable back end as a success; the login waits for the back
        // end's own answer.
        const long code = answer.responseCode();
        // Success with code 200 goes on to the login; Success with a code outside 200 to 299 is
        // reported as a failure here. An answer with status Error passes this test and is reported
        // by AuthenticateToZbServer.
        if (answer.status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success &&
            (code < 200 || code >= 300)) {
          AccountLogin::Failed("The back end did not answer: the games-platform login waits for it",
                               "The server could not be reached. Please log in again once you are online.");
          return;
        }
        AccountLogin::AuthenticateToZbServer(answer);
      },
      request));
}
