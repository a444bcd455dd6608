/*
 * Hands the login code its menu callbacks through the AccountLogin::Menu seam, looking the
 * cloud-sync manager up at each call, so Register can run before any manager exists.
 */
#include "shell/menu/AccountLoginMenu.h"

#include "core/Seam.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "social/login/AccountLogin.h"

namespace {

// The cloud-sync manager while the main menu's navigation is current, else empty.
engine::Ref<SnapshotSyncManager> MenuSync() {
  if (!TableTennisMainNavigation::instance()) return {};
  return SnapshotSyncManager::instance();
}

}  // namespace

void AccountLoginMenu::Register() {
  AccountLogin::Menu menu;
  menu.deviceLoggedIn = [] {
    if (const auto sync = MenuSync()) sync->OnFacebookLogin();
  };
  // The result tells the caller whether a manager took the error; without the main navigation it
  // is false.
  menu.loginFailed = [](const std::string& message) {
    const auto sync = MenuSync();
    if (sync) sync->OnFacebookLoginError(message);
    return static_cast<bool>(sync);
  };
  menu.restartInitialSync = [] {
    const auto sync = MenuSync();
    if (!sync || sync->syncInProgress) return;
    sync->Init();
    sync->DoInitialSync(false);
  };
  // Skips MenuSync, so this one also works without the main navigation.
  menu.followSocialAccount = [](const std::string& userId) {
    if (const auto sync = SnapshotSyncManager::instance()) sync->LoginToFacebook(userId);
  };
  Seam<AccountLogin::Menu>::Emplace(std::move(menu));
}
