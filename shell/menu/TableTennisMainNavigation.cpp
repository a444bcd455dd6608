#include "shell/menu/TableTennisMainNavigation.h"

#include <algorithm>

#include "core/ZbApplication.h"
#include "core/config/ConfigBase.h"
#include "core/config/SoundManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/setup/MenuParameters.h"
#include "platform/Ads.h"
#include "platform/InAppPurchase.h"
#include "platform/Notifications.h"
#include "platform/ZbSignalsApi.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/economy/HeaderControl.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/EquipmentShopLayer.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/menu/IntroScreen.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/profile/NameAndCountrySelectController.h"

engine::Ref<TableTennisMainNavigation> TableTennisMainNavigation::instance() {
  auto current = NavigationManager::instance();
  return engine::Ref<TableTennisMainNavigation>(dynamic_cast<TableTennisMainNavigation*>(current.get()));
}

bool TableTennisMainNavigation::Missing(bool present, const char* what) {
  if (!present)
    engine::Log::Warning(std::string("The ") + what + " is not in this build; the screens stay as they are");
  return !present;
}

void TableTennisMainNavigation::SetHeader(HeaderType type) {
  UITools::SetActive(header, type == HeaderType::CoinsCashEnergy);
  UITools::SetActive(headerDiamonds, type == HeaderType::Diamonds);
}

TableTennisMainNavigation::HeaderType TableTennisMainNavigation::GetActiveHeaderType() const {
  if (header && header->gameObject()->activeSelf()) return HeaderType::CoinsCashEnergy;
  if (headerDiamonds && headerDiamonds->activeSelf()) return HeaderType::Diamonds;
  return HeaderType::None;
}

engine::Ref<TableTennisCoinController> TableTennisMainNavigation::GetCoinControlForCurrency(
    CurrencyType currency) const {
  for (const CurrencyControl& entry : currencyControls) {
    if (entry.currency == currency) return entry.control;
  }
  return {};
}

void TableTennisMainNavigation::PushCurrencyStore(CurrencyType currency, std::function<void(bool)> onComplete) {
  if (Missing(static_cast<bool>(currencyPurchaseLayer), "currency store")) return;
  currencyPurchaseLayer->Show(currency, std::move(onComplete));
}

void TableTennisMainNavigation::PushItemShop(StoreItemsConfig::StoreItem::ItemType itemType) {
  if (Missing(static_cast<bool>(shopView.itemShop), "item shop")) return;
  for (const auto& tab : shopView.shopButtons) {
    if (tab.itemType == itemType && shopView.tabController) {
      shopView.tabController->SelectTab(tab.button);
      break;
    }
  }
  Push(shopView.itemShop, false, true);
}

void TableTennisMainNavigation::ShowFriendPicker(FriendsDisplay::FriendDisplayAction action,
                                                 ZbMessageConfig::FbObjectType giftType) {
  if (Missing(static_cast<bool>(facebookFriendPicker), "friend picker")) return;
  facebookFriendPicker->Init(action, giftType);
  PushModal(facebookFriendPicker->gameObject());
}

void TableTennisMainNavigation::PushTraining(PlayerStatsManager::AttributeType) {
  if (Missing(static_cast<bool>(trainingView.trainingLayer), "training screen")) return;
  Push(trainingView.trainingLayer, false, true);
}

void TableTennisMainNavigation::PushTraining(PlayerStatsManager::SkillType skillType) {
  using ItemType = StoreItemsConfig::StoreItem::ItemType;
  using SkillType = PlayerStatsManager::SkillType;
  if (skillType == SkillType::Racket || skillType == SkillType::Speed) {
    if (Missing(static_cast<bool>(equipmentShop), "equipment shop")) return;
    equipmentShop->Show(skillType == SkillType::Racket ? ItemType::Racket : ItemType::Shoe);
    return;
  }
  if (Missing(static_cast<bool>(trainingAspectLayer), "training aspect screen")) return;
  trainingAspectLayer->Show(skillType);
}

void TableTennisMainNavigation::PushNameAndFlagMenu() {
  if (Missing(static_cast<bool>(nameAndFlagSelect), "name and flag screen")) return;
  auto screen = nameAndFlagSelect->GetComponent<NameAndCountrySelectController>();
  if (screen && screen->fullScreen) {
    Push(nameAndFlagSelect, false, true);
  } else {
    PushModal(nameAndFlagSelect);
  }
}

void TableTennisMainNavigation::OnGameShown(bool gameShown) {
  if (const engine::Ref<engine::AudioListener> menuListener = GetComponent<engine::AudioListener>()) {
    menuListener->SetEnabled(!gameShown);
  }
  if (inGameAudioListener) inGameAudioListener->SetEnabled(gameShown);
  desiredSoundVolume = gameShown ? soundVolumeInGame : soundVolumeLoud;
}

void TableTennisMainNavigation::GoToGame() {
  SnapshotSyncManager::instance()->canSync = true;
  if (!history.empty()) Pop(true, false);
  LoadPlayingScreens();
}

void TableTennisMainNavigation::PushLayers(const std::vector<engine::Ref<engine::GameObject>>& layers,
                                           bool shouldEnableLast) {
  std::vector<engine::Ref<engine::GameObject>> present;
  for (const auto& layer : layers) {
    if (!Missing(static_cast<bool>(layer), "screen on the menu's path")) present.push_back(layer);
  }
  NavigationManager::PushLayers(present, shouldEnableLast);
  loadingOver = true;
}

void TableTennisMainNavigation::LoadPlayingScreens() {
  engine::Log::Info("On loading over");
  if (auto profiles = FriendProfilesManager::instance()) profiles->RefreshFriendProfiles();
  loadingOver = true;
  const auto params = MenuParameters::InitParameters();
  const bool showTrainingTutorial = params->showTrainingTutorial;
  engine::Log::Info(std::string("showTrainingTutorial ") + (showTrainingTutorial ? "True" : "False"));

  std::vector<engine::Ref<engine::GameObject>> layers{startLayer};
  if (params->multiplayerPush() && !showTrainingTutorial) {
    layers.insert(layers.end(), pathFromStartLayerToMultiplayerRoomSelect.begin(),
                  pathFromStartLayerToMultiplayerRoomSelect.end());
    MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  } else if (params->showCareer() && !showTrainingTutorial) {
    layers.insert(layers.end(), pathToCareerLayer.begin(), pathToCareerLayer.end());
    MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  } else if (params->screenToShow == MenuParameters::MenuParams::ShowScreen::Seasons && !showTrainingTutorial) {
    layers.insert(layers.end(), pathToSeasonLayer.begin(), pathToSeasonLayer.end());
    MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  }

  const bool snapshotSync =
      ConfigBase::instance().cloudSyncType == ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
  if (!ZbPlayerSettings::instance().Model().shownMainMenuTutorial) {
    if (introScreen) layers.push_back(introScreen->gameObject());
    PushLayers(layers, true);
    // A headless run has nobody to finish the intro: the developer switch syncs at once.
    if (snapshotSync && ZbSnapshotCloudSync::CloudSyncRequested()) {
      auto sync = SnapshotSyncManager::instance();
      if (sync && !sync->syncInProgress) sync->DoInitialSync(false);
    }
  } else if (showTrainingTutorial) {
    if (trainingTutorial) {
      trainingTutorial->careerLayer = careerLayer;
      trainingTutorial->gameObject()->SetActive(true);
    } else {
      // Nothing would run the lesson, nor clear its flag.
      engine::Log::Warning("No training lesson in this menu; it is not due any more");
      params->showTrainingTutorial = false;
    }
    PushLayers(layers, true);
  } else if (snapshotSync) {
    PushLayers(layers, false);
    auto sync = SnapshotSyncManager::instance();
    if (sync && !sync->syncInProgress) sync->DoInitialSync(true);
  } else {
    PushLayers(layers, true);
  }
}

void TableTennisMainNavigation::ExitApp() {
  if (auto notifications = Notifications::instance()) notifications->OnExitApp();
  if (auto application = ZbApplication::instance()) application->Quit();
}

void TableTennisMainNavigation::ShowExitDialog(const std::string& headerText, const std::string& text) {
  auto dialog = GetObject<TableTennisDialog>();
  if (!dialog) {
    engine::Log::Error("No dialog in the menu to tell: " + text);
    ExitApp();
    return;
  }
  engine::Ref<TableTennisMainNavigation> self(this);
  dialog->ShowOk(headerText, text, "Ok", [self](bool) {
    if (self) self->ExitApp();
  });
}

void TableTennisMainNavigation::OnSignalsSuccess(const AgeSignalsResultData& data) {
  switch (data.userStatus) {
    case AgeSignalsVerificationStatus::SUPERVISED_APPROVAL_PENDING:
      ShowExitDialog("Not allowed", "Supervising parent has not yet approved one or more pending significant changes.");
      break;
    case AgeSignalsVerificationStatus::SUPERVISED_APPROVAL_DENIED:
      ShowExitDialog("Not allowed",
                     "Supervising parent denied approval for one or more significant changes to this game.");
      break;
    default: GoToGame(); break;
  }
}

void TableTennisMainNavigation::OnSignalsError(const AgeSignalsError& error) {
  switch (error.errorCode) {
    case AgeSignalsErrorCode::PLAY_SERVICES_VERSION_OUTDATED:
    case AgeSignalsErrorCode::PLAY_SERVICES_NOT_FOUND:
      ShowExitDialog("Error loading", "Please install or update Play Services to use this app.");
      break;
    case AgeSignalsErrorCode::PLAY_STORE_VERSION_OUTDATED:
    case AgeSignalsErrorCode::CANNOT_BIND_TO_SERVICE:
    case AgeSignalsErrorCode::PLAY_STORE_NOT_FOUND:
      ShowExitDialog("Error loading", "Please install or update Play Store to use this app.");
      break;
    case AgeSignalsErrorCode::NETWORK_ERROR:
      ShowExitDialog("Error loading", "Please check for internet connection and try again.");
      break;
    case AgeSignalsErrorCode::API_NOT_AVAILABLE:
      ShowExitDialog("Error loading",
                     "The Play Store app version installed on the device might be old. Please update Play Store.");
      break;
    default: RetryIfPossibleOrExit(error); break;
  }
}

void TableTennisMainNavigation::RetryIfPossibleOrExit(const AgeSignalsError& error) {
  if (error.IsRetryable() && retryTimes < maxRetries) {
    ++retryTimes;
    RequestAgeSignals();
    return;
  }
  ExitApp();
}

void TableTennisMainNavigation::RequestAgeSignals() {
  auto api = ZbSignalsApi::instance();
  if (!api) {
    GoToGame();
    return;
  }
  engine::Ref<TableTennisMainNavigation> self(this);
  api->RequestAgeSignals(
      [self](const AgeSignalsResultData& data) {
        if (self) self->OnSignalsSuccess(data);
      },
      [self](const AgeSignalsError& error) {
        if (self) self->OnSignalsError(error);
      });
}

void TableTennisMainNavigation::Init() {
  NavigationManager::Init();
  if (auto notifications = Notifications::instance()) notifications->ClearNotifications();
  if (audioSource) audioSource->volume = soundVolumeLoud;
  desiredSoundVolume = soundVolumeLoud;
  if (PlayerCareer::instance().maxStageReached > 2) {
    Ads::instance().CreateInterstitial();
    Ads::instance().ShowInterstitial();
  }
  if (auto purchases = InAppPurchase::instance()) purchases->QueryInventory();
  if (auto sync = SnapshotSyncManager::instance()) sync->canSync = true;
}

void TableTennisMainNavigation::OnLoadingOver() {
  UITools::SetActive(header, false);
  UITools::SetActive(headerDiamonds, false);
  if (characterView) characterView->Hide();
  if (auto sync = SnapshotSyncManager::instance()) sync->canSync = false;
  auto api = ZbSignalsApi::instance();
  if (!ZbSignalsApi::isAvailableOnPlatform || !api || !api->shouldUseOnPlatform) {
    GoToGame();
    return;
  }
  RequestAgeSignals();
}

void TableTennisMainNavigation::Update() {
  if (audioSource) {
    if (!audioSource->enabled()) {
      const PlayerModel& model = ZbPlayerSettings::instance().Model();
      if (auto sound = SoundManager::instance()) {
        sound->SetMusicVolume(static_cast<int>(model.musicVolume));
        sound->SetSfxVolume(static_cast<int>(model.sfxVolume));
      }
      audioSource->SetEnabled(true);
    }
    audioSource->volume +=
        (desiredSoundVolume - audioSource->volume) * std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  }
  NavigationManager::Update();
}
