#include "shell/menu/MainMenuLayer.h"

#include "core/ZbApplication.h"
#include "engine/Application.h"
#include "multiplayer/network/ZbNetwork.h"
#include "platform/Ads.h"
#include "platform/Notifications.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/PointTo.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/ads/AdBundle.h"
#include "ui/Widget.h"

void MainMenuLayer::Awake() {
  if (auto notifications = Notifications::instance()) notifications->ClearNotifications();
  Ads::instance().createBanner();
  ZbNetwork::instance().StopServer();
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
}

void MainMenuLayer::OnEnable() {
  firstTab = multiplayerTab;
  if (hand) {
    if (ZbPlayerSettings::instance().Model().multiplayerMatchPlayed) {
      hand->Hide();
    } else {
      hand->StartPointing(multiplayerTab, engine::Vector3(0.1f, -0.1f, 0.0f));
    }
  }
  Ads::instance().hideBanner(true);
  if (auto bundle = AdBundle::instance()) bundle->TryToRefreshBundle(false, nullptr);
}

void MainMenuLayer::OnDisable() {
  if (hand) hand->Hide();
}

void MainMenuLayer::Update() {
  if (alignedCount < 4) {
    ++alignedCount;
    if (alignedCount == 4 && firstTab) {
      UITools::CenterWidgetOnScroll(firstTab->GetComponent<ui::Widget>(), scroll);
    }
  }
  if (TakeBackPress()) {
    if (auto dialog = UIDialog::instance()) {
      engine::Ref<MainMenuLayer> self(this);
      dialog->ShowYesNo("Exit App?", "Exit This App?", "Yes", "No", [self](bool success) {
        if (self) self->OnExit(success);
      });
    }
  }
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  if (model.version <= 0) ZbPlayerSettings::instance().UpdateModel();
}

void MainMenuLayer::OnExit(bool success) {
  if (success) {
    if (auto notifications = Notifications::instance()) notifications->OnExitApp();
    if (auto application = ZbApplication::instance()) application->Quit();
  }
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
