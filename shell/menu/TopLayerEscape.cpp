/*
 * Asks for confirmation when the back key is pressed on the bottom menu layer, then quits or stays
 * depending on the answer.
 */
#include "shell/menu/TopLayerEscape.h"

#include "core/ZbApplication.h"
#include "platform/Notifications.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"

void TopLayerEscape::Update() {
  auto navigation = NavigationManager::instance();
  // TakeGoBack comes last, so it is not called while another layer is on top.
  if (!navigation || navigation->TopLayer() != gameObject() || !navigation->TakeGoBack()) return;
  auto dialog = TableTennisDialog::instance();
  if (!dialog) return;
  engine::Ref<TopLayerEscape> self(this);
  dialog->ShowYesNo("Exit Game?", "Do you want to Exit this game?", "Stay", "Exit", [self](bool success) {
    if (self) self->OnExit(success);
  });
}

void TopLayerEscape::OnExit(bool success) {
  // The first button, "Stay", answers true.
  if (!success) {
    if (auto notifications = Notifications::instance()) notifications->OnExitApp();
    if (auto application = ZbApplication::instance()) application->Quit();
  }
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
