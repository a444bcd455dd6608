#include "shell/menu/MenuScene.h"

#include <string>

#include "core/ZbGPGamesServices.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/setup/MenuParameters.h"
#include "presentation/ads/TopAdsAnchor.h"
#include "presentation/ads/UIAdPanel.h"
#include "presentation/looks/PlayerDisplay.h"
#include "presentation/screens/LevelUpLayer.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "progression/Social.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "progression/career/CareerGroupScreens.h"
#include "progression/career/NextMatchDisplay.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/challenges/ChallengeFailDialog.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "progression/challenges/PlayerSkillsScreen.h"
#include "progression/challenges/SkillMatchLoading.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingInfo.h"
#include "progression/character/TrainingListLayer.h"
#include "progression/character/TrainingTimer.h"
#include "progression/economy/CouponLayer.h"
#include "progression/economy/DailyPrizeLayer.h"
#include "progression/economy/DailyPrizeLoader.h"
#include "progression/economy/DailySpinLayer.h"
#include "progression/economy/HeaderControl.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/PlayerListLayer.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/TournamentController.h"
#include "progression/seasons/TournamentLayer.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/EquipmentShopLayer.h"
#include "progression/store/PurchaseLayer.h"
#include "progression/store/RacketShop.h"
#include "progression/store/ShopLayer.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/UILayer.h"
#include "services/messages/ZbServerMessages.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MainNavigationManager.h"
#include "shell/menu/MenuSceneParts.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/OnlineScreens.h"
#include "social/friends/FriendProfileDisplayController.h"
#include "social/friends/FriendProgressDisplayDialog.h"
#include "social/friends/FriendsDisplay.h"
#include "social/friends/MyTeamLayer.h"
#include "social/leaderboards/CompetitionButtons.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/NewLeaderboardLayer.h"
#include "social/leaderboards/PrizesPopUpLayer.h"
#include "social/leaderboards/WinningsCaller.h"
#include "social/looks/CustomisationLayer.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/profile/MessageDisplayController.h"
#include "social/profile/MoodDisplayController.h"
#include "social/profile/NameAndCountrySelectController.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/RateLayerContoller.h"
#include "social/profile/StoryDialogController.h"
#include "social/profile/TableTennisRateCaller.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

// The builders of the scene's parts and what they share.
using namespace menu_scene;

namespace {

// The navigation on its own object, with the menu's music and the listener.
Ref<TableTennisMainNavigation> BuildNavigation(const Ref<GameObject>& root) {
  auto navigationObject = UITools::Child(root, "Navigation");
  auto navigation = navigationObject->AddComponent<TableTennisMainNavigation>();
  navigation->loadingLayerTemplate = GameScenes::kLoadingLayerTemplate;
  // The music loops from the first frame, once the navigation has set the saved volumes.
  navigation->audioSource = navigationObject->AddComponent<engine::AudioSource>();
  navigation->audioSource->clip = "MenuMusic";
  navigation->audioSource->loop = true;
  navigation->audioSource->playOnAwake = true;
  navigation->audioSource->outputGroup = engine::AudioGroup::Music;
  navigation->audioSource->SetEnabled(false);
  navigationObject->AddComponent<engine::AudioListener>();
  return navigation;
}

// The racket stage of the equipment shop: the menu's background gives way to the turning racket
// stage.
void BuildRacketStage(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<RacketShop> racketShop = RacketShop::Build(root, "RacketShop", navigation.characterView->gameObject());
  if (auto background = root->transform()->Find(std::string(MenuScene::kMainMenu) + "/Background"))
    racketShop->background.push_back(background->gameObject());
  const Ref<GameObject> racketShopObject = racketShop->gameObject();
  AddButton(navigation.equipmentShop->gameObject(), "Stage", "Stage", Vector3(1700, 100, 0), [racketShopObject] {
    if (auto nav = Navigation(); nav && racketShopObject) nav->Push(racketShopObject, false, true);
  });
  navigation.objects.push_back({racketShopObject, true});
}

// The item shop, its tabs known to the navigation.
void BuildItemShop(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<ShopLayer> shop = ShopLayer::Build(root, "ItemShop");
  navigation.shopView.itemShop = shop->gameObject();
  navigation.shopView.tabController = shop->mTabController;
  for (const ShopLayer::PageTab& page : shop->pages)
    navigation.shopView.shopButtons.push_back({page.itemType, page.button});
  navigation.objects.push_back({shop->gameObject(), true});
}

// The stores: the outfit screen, the currency store with its purchase layer, the equipment shop
// with its racket stage, and the item shop.
void BuildStores(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  navigation.customisation = CustomisationSelectLayer::Build(root, MenuScene::kCustomisation);
  navigation.currencyPurchaseLayer = CurrencyPurchaseLayer::Build(root, MenuScene::kCurrencyStore);
  navigation.purchaseLayer = navigation.currencyPurchaseLayer->purchaseLayer;
  navigation.objects.push_back({navigation.purchaseLayer->gameObject(), true});
  navigation.equipmentShop = EquipmentShopLayer::Build(root, "EquipmentShop");
  BuildRacketStage(root, navigation);
  BuildItemShop(root, navigation);
}

// The training tab with the skill and attribute lists and the timer, opened from the main menu.
void BuildTrainingTab(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<UILayer> tab = SimpleScreen<UILayer>(root, "Trainings", "Trainings");
  const Ref<PractiseLayer> skills = PractiseLayer::Build(tab->gameObject(), "Skills");
  skills->skillsToDisplay = {PlayerStatsManager::SkillType::Attack, PlayerStatsManager::SkillType::Defence,
                             PlayerStatsManager::SkillType::Topspin, PlayerStatsManager::SkillType::Backspin,
                             PlayerStatsManager::SkillType::Serve};
  skills->transform()->SetLocalPosition(Vector3(0, 200, 0));
  const Ref<GymLayer> gym = GymLayer::Build(tab->gameObject(), "Gym");
  gym->attributesToDisplay = {PlayerStatsManager::AttributeType::Strength, PlayerStatsManager::AttributeType::Speed,
                              PlayerStatsManager::AttributeType::Popularity};
  gym->transform()->SetLocalPosition(Vector3(0, -250, 0));
  const Ref<TrainingTimer> timer =
      UITools::Child(tab->gameObject(), "Timer", Vector3(1600, screen_parts::kTitleY - 30, 0))
          ->AddComponent<TrainingTimer>();
  timer->title = AddLabel(timer->gameObject(), "Title", "", Vector3(0, 30, 0));
  timer->timer = AddLabel(timer->gameObject(), "Time", "", Vector3(0, -30, 0));
  navigation.trainingView.trainingLayer = tab->gameObject();
  navigation.objects.push_back({tab->gameObject(), true});
  tab->gameObject()->SetActive(false);
  skills->gameObject()->SetActive(true);
  gym->gameObject()->SetActive(true);
  // A training's detail panel, hidden; no flow of the menu sets it up.
  TrainingInfo::Build(tab->gameObject(), "TrainingInfo");
  AddButton(navigation.startLayer, "Trainings", "Training", Vector3(1720, kMenuBottomRow, 0), [] {
    if (auto nav = Navigation()) nav->PushTraining(PlayerStatsManager::AttributeType::Strength);
  });
}

// The skill challenges: the challenge screen of the next open item, its loading screen and fail
// dialog, and the grid of skill items.
void BuildSkillChallenges(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<PlayerSkillTrainLayer> challenge = SimpleScreen<PlayerSkillTrainLayer>(root, "SkillChallenge", "");
  PlayerSkillTrainLayer::BuildContent(challenge);
  navigation.objects.push_back({challenge->gameObject(), true});
  challenge->gameObject()->SetActive(false);
  navigation.skillsTrainLayer = challenge;
  navigation.skillMatchLoading = SkillMatchLoading::Build(root, "SkillMatchLoading");
  navigation.challengeFailDialog = ChallengeFailDialog::Build(root, "ChallengeFailDialog");
  // The grid of skill items, from the main menu and the profile's special skills entry.
  navigation.specialSkillsScreen = PlayerSkillsScreen::Build(root, "SpecialSkills", challenge);
  navigation.objects.push_back({navigation.specialSkillsScreen->gameObject(), true});
  AddButton(navigation.startLayer, "Skills", "Skills", Vector3(1720, kMenuUpperBottomRow, 0), [] {
    if (auto nav = Navigation(); nav && nav->specialSkillsScreen)
      nav->Push(nav->specialSkillsScreen->gameObject(), false, true);
  });
}

// The trainings: the training screen's list and trainer, the training tab, the game screen and
// the skill challenges.
void BuildTrainings(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  navigation.trainingAspectLayer = SimpleScreen<TrainingAspectLayer>(root, "TrainingAspect", "Training");
  TrainingAspectLayer::BuildContent(navigation.trainingAspectLayer);
  BuildTrainingTab(root, navigation);
  const Ref<GameScreen> game = GameScreen::Build(root);
  navigation.gameScreen = game;
  navigation.trainingCompleteDialog = game->completeDialog;
  navigation.objects.push_back({game->gameObject(), true});
  navigation.objects.push_back({game->completeDialog->gameObject(), true});
  BuildSkillChallenges(root, navigation);
}

// The friend picker, "My Team" and the name and flag screen.
void BuildFriendAndNameScreens(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  navigation.facebookFriendPicker = FriendsDisplay::Build(root, "FriendPicker");
  // "My Team", opened by the career's team gate.
  navigation.myTeamLayer = MyTeamLayer::Build(root, "MyTeam")->gameObject();
  navigation.objects.push_back({navigation.myTeamLayer, true});
  navigation.nameAndFlagSelect = NameAndCountrySelectController::Build(root, MenuScene::kNameAndFlag)->gameObject();
}

// The career map with its friends, stage dialog and tournament screen, and the main menu's panel
// of the next career match.
void BuildCareer(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<PlayerCareerLayer> career = PlayerCareerLayer::Build(root);
  navigation.careerLayer = career->gameObject();
  navigation.pathToCareerLayer = {navigation.careerLayer};
  // The player's and the friends' avatars at their stages.
  FriendProfileDisplayController::Build(career->container);
  // The dialog of a stage's friends: the map opens it nowhere, so it is held closed.
  navigation.objects.push_back({FriendProgressDisplayDialog::Build(root, "FriendProgressDialog")->gameObject(), true});
  navigation.objects.push_back({career->tournamentLayer->gameObject(), true});
  // The main menu's panel of the next career match.
  const Ref<NextMatchDisplay> next = NextMatchDisplay::Build(navigation.startLayer, Vector3(240, 230, 0));
  next->careerLayer = career;
  next->gameObject()->SetActive(true);
}

// The competition: the leaderboards and league screens, the prizes pop-up, the winnings caller
// and the main menu's buttons to them.
void BuildCompetition(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<LeaderboardsLayer> boards = LeaderboardsLayer::Build(root, "Leaderboards");
  const Ref<NewLeaderboardLayer> league = NewLeaderboardLayer::Build(root, "League");
  const Ref<PrizesPopUpLayer> prizes = PrizesPopUpLayer::Build(root, "PrizesPopUp");
  navigation.leaderboards = boards->gameObject();
  navigation.leagueLeaderboards = league->gameObject();
  for (const Ref<GameObject>& screen : {boards->gameObject(), league->gameObject(), prizes->gameObject()})
    navigation.objects.push_back({screen, true});
  auto callerObject = UITools::Child(root, "WinningsCaller");
  callerObject->SetActive(false);
  const Ref<WinningsCaller> caller = callerObject->AddComponent<WinningsCaller>();
  caller->prizesWindow = prizes->gameObject();
  caller->prizesLayer = prizes;
  caller->displayWindow = boards->gameObject();
  caller->displayLayer = boards;
  navigation.winningsCaller = callerObject;
  Ref<ui::Label> caption;
  auto competition = AddButton(navigation.startLayer, "Competition", "", Vector3(1430, kMenuSecondRow, 0), nullptr,
                               kButtonDepth, &caption);
  // The leaderboards' row is a little lower than the buttons above it.
  competition->GetComponent<ui::Sprite>()->SetDimensions(300, 90);
  const Ref<CompetitionButton> competitionButton = competition->gameObject()->AddComponent<CompetitionButton>();
  competitionButton->label = caption;
  competitionButton->leaderboards = boards->gameObject();
  UITools::ChangeText(caption, "Competition");
  competition->onClick.push_back([competitionButton] {
    if (competitionButton) competitionButton->OnClick();
  });
  const Ref<GameObject> leagueObject = league->gameObject();
  Ref<ui::Label> leagueCaption;
  auto leagueButton = AddButton(
      navigation.startLayer, "LeagueButton", "League", Vector3(1115, kMenuSecondRow, 0),
      [leagueObject] {
        if (auto nav = Navigation(); nav && leagueObject) nav->Push(leagueObject, false, true);
      },
      kButtonDepth, &leagueCaption);
  leagueButton->GetComponent<ui::Sprite>()->SetDimensions(300, 90);
  // Its caption tells the time left while the prizes client knows the competition's end.
  const Ref<LeaderboardsInfoButton> leagueInfo = leagueButton->gameObject()->AddComponent<LeaderboardsInfoButton>();
  leagueInfo->leaderboardButtonLabel = leagueCaption;
  // Below it, the player as the boards know them: flag, name and ability.
  leagueInfo->nameLabel = AddLabel(leagueButton->gameObject(), "Name", "", Vector3(0, -66, 0), kButtonDepth + 1);
  leagueInfo->nameLabel->SetDimensions(300, 32);
  leagueInfo->abilityLabel = AddLabel(leagueButton->gameObject(), "Ability", "", Vector3(0, -98, 0), kButtonDepth + 1);
  leagueInfo->abilityLabel->SetDimensions(300, 32);
  leagueInfo->flagSprite =
      AddSprite(leagueButton->gameObject(), "Flag", "flag-0", Vector3(-130, -66, 0), 48, 32, kButtonDepth + 1);
  // Along the bottom, beside the seasons and the players (shown where the platform has boards).
  auto social =
      AddButton(navigation.startLayer, "SocialLead", "Rankings", Vector3(1360, kMenuUpperBottomRow, 0), nullptr);
  const Ref<SocialLeadButton> socialButton = social->gameObject()->AddComponent<SocialLeadButton>();
  social->onClick.push_back([socialButton] {
    if (socialButton) socialButton->OnClick();
  });
}

// The season calendar with its event screen, and the roster list, from the main menu's entries.
void BuildSeasons(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<CareerSeasonLayer> seasons = CareerSeasonLayer::Build(root);
  const Ref<PlayerListLayer> players = PlayerListLayer::Build(root);
  navigation.seasonLayer = seasons->gameObject();
  navigation.playerListLayer = players->gameObject();
  navigation.pathToSeasonLayer = {navigation.seasonLayer};
  navigation.objects.push_back({seasons->tournamentLayer->gameObject(), true});
  for (const Ref<GameObject>& screen : {navigation.seasonLayer, navigation.playerListLayer}) {
    navigation.objects.push_back({screen, true});
    screen->SetActive(false);
  }
  if (auto menu = root->transform()->Find(MenuScene::kMainMenu)) {
    AddButton(menu->gameObject(), "SeasonsButton", "Seasons", Vector3(640, kMenuUpperBottomRow, 0), [] {
      if (auto nav = Navigation(); nav && nav->seasonLayer) nav->Push(nav->seasonLayer, false, true);
    });
    AddButton(menu->gameObject(), "PlayersButton", "Players", Vector3(1000, kMenuUpperBottomRow, 0), [] {
      if (auto nav = Navigation(); nav && nav->playerListLayer) nav->Push(nav->playerListLayer, false, true);
    });
  }
  // Moves the season on past a finished interval whenever the menu opens.
  UITools::Child(root, "TournamentController")->AddComponent<TournamentController>();
}

// The cross-promotion ads of the main menu, and its title kept below a top ad banner.
void BuildMainMenuAds(TableTennisMainNavigation& navigation) {
  // Down the right edge, between the top row and the bottom rows.
  UIAdPanel::Build(navigation.startLayer, Vector3(1835, 605, 0));
  if (auto title = navigation.startLayer->transform()->Find("Title")) title->gameObject()->AddComponent<TopAdsAnchor>();
}

// The profile and settings screens, opened from the main menu's entries.
void BuildProfileScreens(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<ProfileLayer> profileLayer = ProfileLayer::Build(root, MenuScene::kProfile);
  const Ref<GameObject> profile = profileLayer->gameObject();
  // The character beside the skills, named and dressed in the saved looks whenever the profile
  // shows (the outfit screen's try-ons are not the profile's business).
  {
    auto displayObject = UITools::Child(profile, "PlayerDisplay");
    const Ref<PlayerDisplay> display = displayObject->AddComponent<PlayerDisplay>();
    display->nameLabel = AddLabel(displayObject, "Name", "", Vector3(480, 900, 0), kButtonDepth);
    display->displayModel = navigation.characterView->character;
  }
  // The profile's own competition-prizes check, switched on when the screen first shows.
  const Ref<WinningsCaller> menuCaller =
      navigation.winningsCaller ? navigation.winningsCaller->GetComponent<WinningsCaller>() : Ref<WinningsCaller>();
  if (menuCaller) {
    auto callerObject = UITools::Child(root, "ProfileWinningsCaller");
    callerObject->SetActive(false);
    const Ref<WinningsCaller> caller = callerObject->AddComponent<WinningsCaller>();
    caller->prizesWindow = menuCaller->prizesWindow;
    caller->prizesLayer = menuCaller->prizesLayer;
    caller->displayWindow = menuCaller->displayWindow;
    caller->displayLayer = menuCaller->displayLayer;
    profileLayer->winningsCaller = callerObject;
  }
  const Ref<GameObject> settings = PlayerSettingsLayer::Build(root, MenuScene::kSettings)->gameObject();
  navigation.objects.push_back({profile, true});
  navigation.objects.push_back({settings, true});
  AddButton(navigation.startLayer, "Profile", "Profile", Vector3(485, kMenuTopRow, 0),
            [profile] {
              if (auto nav = Navigation(); nav && profile) nav->Push(profile, false, true);
            })
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(300, 100);
  AddButton(navigation.startLayer, "Settings", "Settings", Vector3(1115, kMenuTopRow, 0),
            [settings] {
              if (auto nav = Navigation(); nav && settings) nav->Push(settings, false, true);
            })
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(300, 100);
  const Ref<GameObject> looks = CustomisationLayer::Build(root, MenuScene::kLooks, {})->gameObject();
  // Pushed as a screen, so the back key leaves it as it leaves the others.
  looks->AddComponent<UILayer>();
  navigation.objects.push_back({looks, true});
  AddButton(navigation.startLayer, "Looks", "Looks", Vector3(800, kMenuTopRow, 0),
            [looks] {
              if (auto nav = Navigation(); nav && looks) nav->Push(looks, false, true);
            })
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(300, 100);
}

// The coupon screen, opened from the settings.
void BuildCoupon(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<GameObject> coupon = CouponLayer::Build(root, MenuScene::kCoupon)->gameObject();
  navigation.objects.push_back({coupon, true});
  if (auto settings = root->transform()->Find(MenuScene::kSettings)) {
    AddButton(settings->gameObject(), "Coupon", "Coupon", Vector3(1300, 100, 0), [coupon] {
      if (auto nav = Navigation(); nav && coupon) nav->Push(coupon, false, true);
    });
  }
}

// The achievements: the gameplay list and the story list from the main menu, the story dialog,
// and the pop-up that announces stages reached.
void BuildAchievements(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  const Ref<GameObject> gameplay = GameplayAchievementsLayer::Build(root, MenuScene::kAchievements)->gameObject();
  const Ref<GameObject> story = AchivementsLayer::Build(root, "StoryAchievements")->gameObject();
  for (const Ref<GameObject>& screen : {gameplay, story}) navigation.objects.push_back({screen, true});
  AchivementDialogUI::Build(root, "AchievementDialog");
  GameplayAchievementPopUp::Build(root, "AchievementPopUp");
  Ref<ui::Label> caption;
  AddButton(
      navigation.startLayer, "Achievements", "Achievements", Vector3(1430, kMenuTopRow, 0),
      [gameplay] {
        if (auto nav = Navigation(); nav && gameplay) nav->Push(gameplay, false, true);
      },
      kButtonDepth, &caption)
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(300, 100);
  caption->SetDimensions(260, kCaptionText);
  AddButton(navigation.startLayer, "Story", "Story", Vector3(170, kMenuSecondRow, 0),
            [story] {
              if (auto nav = Navigation(); nav && story) nav->Push(story, false, true);
            })
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(300, 90);
}

// The story dialogue, opened by the story list's rows: it reports the achievement and plays
// its conversation, ending with the achievement's banner.
void BuildStoryDialog(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  Ref<PlayerSettingsLayer> settings;
  if (auto found = root->transform()->Find(MenuScene::kSettings))
    settings = found->gameObject()->GetComponent<PlayerSettingsLayer>();
  Ref<AchivementDialogUI> banner;
  if (auto found = root->transform()->Find("AchievementDialog")) {
    banner = found->gameObject()->GetComponent<AchivementDialogUI>();
  }
  const Ref<StoryDialogController> story = StoryDialogController::Build(root, "StoryDialog", settings, banner);
  navigation.objects.push_back({story->gameObject(), true});
  navigation.storyDialog = story;
}

// The inbox and the mood indicator on the main menu, and the rating prompt with its watcher,
// which never opens over the career, the story or the name and flag screens.
void BuildInboxAndRatePrompt(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto inbox = MessageDisplayController::Build(navigation.startLayer, "Inbox");
  inbox->gameObject()->SetActive(true);
  auto mood = UITools::Child(navigation.startLayer, "Mood", Vector3(380, kMenuSecondRow, 0));
  auto moodDisplay = mood->AddComponent<MoodDisplayController>();
  moodDisplay->display = mood->AddComponent<ui::Sprite>();
  moodDisplay->display->SetAtlas("UI");
  moodDisplay->display->SetDimensions(90, 90);
  moodDisplay->display->SetDepth(kButtonDepth);
  mood->AddComponent<ui::Collider>();
  mood->AddComponent<ui::Button>()->onClick.push_back([moodDisplay] {
    if (moodDisplay) moodDisplay->OnClickExplanation();
  });
  const Ref<RateLayerContoller> prompt = RateLayerContoller::Build(root, "RatePrompt");
  navigation.objects.push_back({prompt->gameObject(), true});
  auto watcher = UITools::Child(root, "RateCaller")->AddComponent<TableTennisRateCaller>();
  navigation.rateCaller = watcher;
  watcher->rateDialogLayer = prompt->gameObject();
  for (const char* excluded : {"StoryDialog", MenuScene::kSettings}) {
    if (auto found = root->transform()->Find(excluded)) watcher->noShowLayers.push_back(found->gameObject());
  }
  if (navigation.careerLayer) watcher->noShowLayers.push_back(navigation.careerLayer);
  if (navigation.nameAndFlagSelect) watcher->noShowLayers.push_back(navigation.nameAndFlagSelect);
  // The older watcher and its one-step dialog stand beside it; neither opens over the other's.
  auto older = UITools::Child(root, "OlderRateCaller")->AddComponent<RateCaller>();
  older->noShowLayers = watcher->noShowLayers;
  older->noShowLayers.push_back(prompt->gameObject());
  if (const auto holder = root->transform()->Find("Dialogs/UIDialog")) {
    const auto dialog = holder->gameObject()->GetComponent<UIDialog>();
    if (dialog && dialog->dialogSceneObject) watcher->noShowLayers.push_back(dialog->dialogSceneObject);
  }
}

// The "Level N" label of the main menu, and the level-up screen after a match or a message that
// raised the level.
void BuildLevelDisplays(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto level = UITools::Child(navigation.startLayer, "Level", Vector3(170, 735, 0));
  level->AddComponent<LevelDisplayController>()->levelDisplay = AddLabel(level, "Text", "", {}, kButtonDepth);
  level->GetComponentInChildren<ui::Label>()->SetDimensions(300, 40);
  const Ref<LevelUpLayer> levelUp = UITools::Child(root, "LevelUp")->AddComponent<LevelUpLayer>();
  levelUp->levelUpDisplay = LevelUpDisplayControl::Build(root, "LevelUpScreen");
}

// The guided training lesson after a lost match: the navigation switches it on when it is due.
void BuildTrainingLesson(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto lesson = UITools::Child(root, "TrainingTutorial");
  lesson->SetActive(false);
  navigation.trainingTutorial = lesson->AddComponent<TrainingTutorialManager>();
  navigation.trainingTutorial->trainingLayer = navigation.trainingAspectLayer;
}

// Every screen starts closed, held by the navigation, and both headers hidden.
void CloseScreens(TableTennisMainNavigation& navigation) {
  for (const Ref<GameObject>& screen :
       {navigation.startLayer, navigation.startupLayer->gameObject(), navigation.introScreen->gameObject(),
        navigation.customisation->gameObject(), navigation.currencyPurchaseLayer->gameObject(),
        navigation.equipmentShop->gameObject(), navigation.trainingAspectLayer->gameObject(),
        navigation.facebookFriendPicker->gameObject(), navigation.nameAndFlagSelect, navigation.careerLayer}) {
    navigation.objects.push_back({screen, true});
    screen->SetActive(false);
  }
  navigation.header->gameObject()->SetActive(false);
  navigation.headerDiamonds->SetActive(false);
}

}  // namespace

void MenuScene::Build() {
  auto root = GameObject::Create(std::string(ScreenNavigation::kMenuScene) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  const Ref<TableTennisMainNavigation> navigation = BuildNavigation(root);
  navigation->characterView = BuildCharacterView(root);
  BuildHeaders(root, *navigation);
  BuildMainMenu(root, *navigation);
  BuildStartupPanel(root, *navigation);
  BuildIntro(root, *navigation);
  BuildStores(root, *navigation);
  BuildTrainings(root, *navigation);
  BuildFriendAndNameScreens(root, *navigation);
  BuildDialogs(root, *navigation);
  BuildCareer(root, *navigation);
  BuildCompetition(root, *navigation);
  BuildSeasons(root, *navigation);
  BuildMainMenuAds(*navigation);
  BuildProfileScreens(root, *navigation);
  // The online rooms, the ranked and friends lobbies, from the main menu's online tab.
  online_screens::Build(root, *navigation);
  BuildCoupon(root, *navigation);
  BuildAchievements(root, *navigation);
  BuildStoryDialog(root, *navigation);
  BuildInboxAndRatePrompt(root, *navigation);
  BuildLevelDisplays(root, *navigation);
  BuildTrainingLesson(root, *navigation);
  CloseScreens(*navigation);
  // The back-end clients of the menu's screens, on their persistent objects.
  ZbServerMessages::instance();
  // The games platform's leaderboard and player id, where the platform's answers arrive.
  Social::instance();
  ZbGPGamesServices::instance();
  const auto& menu = *MenuParameters::InitParameters();
  engine::Log::Info("Menu scene opened (screen " + std::to_string(static_cast<int>(menu.screenToShow)) + ")");
}

void MenuScene::BuildMultiplayerMenu() {
  auto root = GameObject::Create(std::string(ScreenNavigation::kMultiplayerMenuScene) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  // No 3D stage behind these screens: a backdrop under all of them.
  auto backdrop = UITools::Child(root, "Backdrop");
  backdrop->AddComponent<ui::Panel>()->SetDepth(-100);
  AddSprite(backdrop, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, 0);
  auto navigation = UITools::Child(root, "Navigation")->AddComponent<MainNavigationManager>();
  navigation->loadingLayerTemplate = GameScenes::kLoadingLayerTemplate;
  navigation->startLayer = SimpleScreen<UILayer>(root, "Profile", "Profile")->gameObject();
  navigation->multiplayerRoomSelect = SimpleScreen<UILayer>(root, "RoomSelect", "Rooms")->gameObject();
  navigation->tournamentSelect = SimpleScreen<UILayer>(root, "TournamentSelect", "Tournaments")->gameObject();
  navigation->dailyPrize = DailySpinLayer::Build(root, "DailyPrize")->gameObject();
  {
    // The spin wheel opens again on return from the background when the prize is due; the plain
    // daily prize screen is held beside it.
    UITools::Child(root, "DailyPrizeLoader")->AddComponent<DailyPrizeLoader>()->dailyPrize = navigation->dailyPrize;
    const Ref<GameObject> plain = DailyPrizeLayer::Build(root, "DailyPrizePlain")->gameObject();
    navigation->objects.push_back({plain, true});
  }
  // The earlier career of groups: the group list and the arcade choice are held as scene objects;
  // a group button opens the navigation's opponents screen.
  {
    navigation->careerGroupLayer = CareerGroupLayer::Build(root, "CareerGroup")->gameObject();
    const Ref<GameObject> groups = CareerLayer::Build(root, "CareerGroups")->gameObject();
    const Ref<GameObject> arcade = ArcadeSelectLayer::Build(root, "ArcadeSelect")->gameObject();
    for (const Ref<GameObject>& screen : {navigation->careerGroupLayer, groups, arcade}) {
      navigation->objects.push_back({screen, true});
    }
  }
  navigation->settings = PlayerSettingsLayer::Build(root, "Settings");
  navigation->shop = ShopLayer::Build(root, "Shop");
  navigation->storyLayer = StoryDialogController::Build(root, "StoryDialog", navigation->settings,
                                                        AchivementDialogUI::Build(root, "AchievementDialog"));
  navigation->leaderboards = LeaderboardsLayer::Build(root, "Leaderboards")->gameObject();
  for (const Ref<GameObject>& screen :
       {navigation->startLayer, navigation->multiplayerRoomSelect, navigation->tournamentSelect, navigation->dailyPrize,
        navigation->settings->gameObject(), navigation->shop->gameObject(), navigation->storyLayer->gameObject(),
        navigation->leaderboards}) {
    navigation->objects.push_back({screen, true});
    screen->SetActive(false);
  }
}
