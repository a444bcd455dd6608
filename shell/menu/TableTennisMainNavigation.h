#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AgeSignals.h"
#include "core/CurrencyType.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "platform/ZbMessageConfig.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/store/StoreItemsConfig.h"
#include "screens/UITabButton.h"
#include "screens/navigation/NavigationManager.h"
#include "social/friends/FriendsDisplay.h"

class CurrencyPurchaseLayer;
class EnergyControl;
class HeaderControl;
class StartupPanelController;
class TableTennisCoinController;
class TrainingTutorialManager;
class TrainingAspectLayer;
class PlayerSkillsScreen;
class PlayerSkillTrainLayer;
class SkillMatchLoading;
class ChallengeFailDialog;
class EquipmentShopLayer;
class CharacterDisplayView;
class CustomisationSelectLayer;
class IntroScreen;
class MultiplayerTrainingSelectLayer;
class MultiplayerLobbyLayer;
class PurchaseLayer;
class StoryDialogController;
class GameScreen;
class TrainingCompleteDialog;
class TableTennisGameStartScript;
class TableTennisRateCaller;

// The navigation of the main menu scene: it prepares the menu, runs the age gate and builds the
// first stack of screens from the menu parameters; the menu's screens reach it to set the header
// and open the stores, the shop, the friend picker, trainings and the name screen.
//
// Stand-in in part: it has no audio listeners (the engine's mixer hears no position), so showing
// the game view eases the music's volume only. What pushes a screen that a scene lacks logs one
// line and leaves the stack as it was.
class TableTennisMainNavigation : public NavigationManager {
 public:
  enum class HeaderType { CoinsCashEnergy = 0, Diamonds = 1, None = 2 };

  // The header's counter of one currency.
  struct CurrencyControl {
    CurrencyType currency = CurrencyType::coins;
    engine::Ref<TableTennisCoinController> control;
  };
  struct TrainingView {
    engine::Ref<engine::GameObject> trainingLayer;
    engine::Ref<UITabController> tabController;
  };
  struct ShopView {
    struct ShopTabButton {
      StoreItemsConfig::StoreItem::ItemType itemType = StoreItemsConfig::StoreItem::ItemType::New;
      engine::Ref<UITabButton> button;
    };
    engine::Ref<engine::GameObject> itemShop;
    engine::Ref<UITabController> tabController;
    std::vector<ShopTabButton> shopButtons;
  };

  // The listener of the game shown inside the menu (its match camera's); the menu's own listener
  // is the one on this navigation's object.
  engine::Ref<engine::AudioListener> inGameAudioListener;
  engine::Ref<CurrencyPurchaseLayer> currencyPurchaseLayer;
  engine::Ref<StartupPanelController> startupLayer;
  engine::Ref<TrainingTutorialManager> trainingTutorial;
  // The online screens: the training and friends choice of a room, and the ranked lobby.
  engine::Ref<MultiplayerTrainingSelectLayer> multiplayerSelectLayer;
  engine::Ref<MultiplayerLobbyLayer> lobbyLayer;
  // The purchase screen of the currency store.
  engine::Ref<PurchaseLayer> purchaseLayer;
  engine::Ref<EnergyControl> energyControl;
  std::vector<CurrencyControl> currencyControls;
  TrainingView trainingView;
  engine::Ref<TrainingAspectLayer> trainingAspectLayer;
  // The special skills grid and the challenge screen of one item.
  engine::Ref<PlayerSkillsScreen> specialSkillsScreen;
  engine::Ref<PlayerSkillTrainLayer> skillsTrainLayer;
  // The card before and after a substage's match.
  engine::Ref<SkillMatchLoading> skillMatchLoading;
  // The more-balls offer after a failed substage; no flow opens it.
  engine::Ref<ChallengeFailDialog> challengeFailDialog;
  ShopView shopView;
  engine::Ref<EquipmentShopLayer> equipmentShop;
  engine::Ref<engine::GameObject> nameAndFlagSelect;
  engine::Ref<CharacterDisplayView> characterView;
  engine::Ref<FriendsDisplay> facebookFriendPicker;
  engine::Ref<CustomisationSelectLayer> customisation;
  // The game view of trainings and skill challenges; its start script while a game is prepared.
  engine::Ref<GameScreen> gameScreen;
  engine::Ref<HeaderControl> header;
  engine::Ref<engine::GameObject> headerDiamonds;
  engine::Ref<engine::GameObject> careerLayer;
  engine::Ref<TableTennisGameStartScript> gameStartScript;
  engine::Ref<IntroScreen> introScreen;
  engine::Ref<TrainingCompleteDialog> trainingCompleteDialog;
  engine::Ref<TableTennisRateCaller> rateCaller;
  // The story conversations the achievements list opens.
  engine::Ref<StoryDialogController> storyDialog;
  // "My Team": the player's team from the social network.
  engine::Ref<engine::GameObject> myTeamLayer;
  // The competition: the leaderboards and league screens and the winnings caller's object (off
  // until a screen that shows the online rooms switches it on).
  engine::Ref<engine::GameObject> leaderboards;
  engine::Ref<engine::GameObject> leagueLeaderboards;
  engine::Ref<engine::GameObject> winningsCaller;
  // The menu's music (off until the first frame has set the saved volumes).
  engine::Ref<engine::AudioSource> audioSource;
  float desiredSoundVolume = 0.1f;
  float soundVolumeLoud = 0.1f;
  float soundVolumeInGame = 0.05f;
  float soundVolumeSpeed = 2.0f;
  std::vector<engine::Ref<engine::GameObject>> pathFromStartLayerToMultiplayerRoomSelect;
  std::vector<engine::Ref<engine::GameObject>> pathToCareerLayer;
  // The season calendar and the roster list; a season match comes back to the calendar.
  engine::Ref<engine::GameObject> seasonLayer;
  engine::Ref<engine::GameObject> playerListLayer;
  std::vector<engine::Ref<engine::GameObject>> pathToSeasonLayer;
  int retryTimes = 0;
  static constexpr int maxRetries = 3;

  // The current navigation when it is the main menu's, else empty.
  static engine::Ref<TableTennisMainNavigation> instance();

  void SetHeader(HeaderType type);
  HeaderType GetActiveHeaderType() const;
  // The counter of the first entry of the currency; empty when none.
  engine::Ref<TableTennisCoinController> GetCoinControlForCurrency(CurrencyType currency) const;
  void PushCurrencyStore(CurrencyType currency, std::function<void(bool)> onComplete);
  void PushItemShop(StoreItemsConfig::StoreItem::ItemType itemType);
  void ShowFriendPicker(FriendsDisplay::FriendDisplayAction action, ZbMessageConfig::FbObjectType giftType);
  void PushTraining(PlayerStatsManager::AttributeType attributeType);
  void PushTraining(PlayerStatsManager::SkillType skillType);
  void PushNameAndFlagMenu();
  // Shown: the menu's listener off, the game's on and the music quieter; hidden: the reverse.
  void OnGameShown(bool gameShown);
  void GoToGame();
  void LoadPlayingScreens();
  // Pushes in order, not modal, activating only the last when asked; then the loading is over.
  void PushLayers(const std::vector<engine::Ref<engine::GameObject>>& layers, bool shouldEnableLast);
  void ExitApp();

  void OnSignalsSuccess(const AgeSignalsResultData& data);
  void OnSignalsError(const AgeSignalsError& error);
  void RetryIfPossibleOrExit(const AgeSignalsError& error);

  void Init() override;
  void OnLoadingOver() override;
  void Update() override;

 private:
  void RequestAgeSignals();
  // The scene's dialog with the text; closing it leaves the app.
  void ShowExitDialog(const std::string& header, const std::string& text);
  static bool Missing(bool present, const char* what);
};
