/*
 * Installs callbacks in the seams that screens and dialogs of the lower modules declare, so that
 * they can load scenes, change the menu's header, open the stores and set up cloud sync without
 * including the shell. The lambdas capture nothing: those that need the scene navigation, the menu
 * or a manager look up its instance when they are called, so registering needs no menu to exist
 * yet. If the instance is missing, a callback does nothing or answers false, zero, None or an
 * empty reference. RegisterModulesThroughShell runs the lower modules first and ends with
 * RegisterShellModule, which opens its own level and then fills its seams group by group.
 */
#include "shell/Module.h"

#include <functional>

#include "core/Module.h"
#include "core/Seam.h"
#include "engine/Resources.h"
#include "match/Module.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/Module.h"
#include "multiplayer/Module.h"
#include "multiplayer/local/ServerRolePicker.h"
#include "platform/Module.h"
#include "presentation/Module.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/screens/CareerWinDialog.h"
#include "presentation/screens/LevelUpLayer.h"
#include "progression/Module.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/challenges/ChallengeFailDialog.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "progression/challenges/PlayerSkillsScreen.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingButton.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/store/PurchaseLayer.h"
#include "save/Module.h"
#include "screens/Module.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/Module.h"
#include "shell/FriendProfilesSource.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessCareer.h"
#include "shell/HeadlessMatch.h"
#include "shell/HeadlessOnlineMatch.h"
#include "shell/HeadlessRacketLink.h"
#include "shell/HeadlessSeason.h"
#include "shell/HeadlessTraining.h"
#include "shell/MenuScreenOpener.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/AccountLoginMenu.h"
#include "shell/menu/MenuGameStage.h"
#include "shell/menu/SocialScreensMenu.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "shell/sync/TableTennisConflictResolver.h"
#include "shell/sync/ZbSnapshotCloudSync.h"
#include "social/Module.h"
#include "social/friends/FriendMultiselectorInvokeButton.h"
#include "social/friends/FriendsDisplay.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/StoryDialogController.h"

namespace {

// A season match goes back to the season calendar, any other match to the main menu.
MenuParameters::MenuParams::ShowScreen MenuAfterMatch() {
  // Read when the menu is asked for, not at registration, so the answer follows the match
  // parameters held at that moment.
  const std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::InitParameters();
  // The null check has to come first because Of takes a reference. Parameters with a season event
  // give Seasons; parameters without one, or no parameters at all, give None.
  return params && SeasonDefinitions::SeasonEvent::Of(*params) != nullptr
             ? MenuParameters::MenuParams::ShowScreen::Seasons
             : MenuParameters::MenuParams::ShowScreen::None;
}

// Where a match ends: the scene loaders after it and the career win dialog's way to the menu.
void RegisterMatchEndLoaders() {
  // The three loaders are collected in a local struct and handed over together at the end, so a
  // loader added here must be set before the Emplace below.
  MatchEndServices::SceneLoaders afterMatch;
  afterMatch.menu = [] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMain(MenuAfterMatch());
    }
  };
  // Goes to the multiplayer screen whatever the match parameters say; the season check applies
  // only to the plain menu loader.
  afterMatch.multiplayerMenu = [] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::Multiplayer);
    }
  };
  afterMatch.reloadMatch = [] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      // The held parameters are passed on as they are, so the reload uses the same settings object
      // instead of building a new one.
      navigation->LoadMatch(MatchParameters::InitParameters());
    }
  };
  Seam<MatchEndServices::SceneLoaders>::Emplace(std::move(afterMatch));
  // Here the dialog chooses the screen and the callback passes it on unchanged; MenuAfterMatch has
  // no part in it.
  Seam<CareerWinDialog::MenuLoader>::Emplace([](MenuParameters::MenuParams::ShowScreen screen) {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) navigation->LoadMain(screen);
  });
}

// What the career and skills screens ask of the menu around them, and the career's match loader.
void RegisterProgressionScreenSeams() {
  // Zero also stands for "no friends manager yet", so the career's stage definitions can't tell
  // that case from an empty team.
  Seam<PlayerCareerStageDefinition::StageDefinition::TeamCountSource>::Emplace([] {
    const engine::Ref<FriendProfilesManager> friends = FriendProfilesManager::keptInstance();
    return friends ? friends->teamCount() : 0;
  });
  // The header is changed before the character view is looked at, so it still changes when the
  // menu has no view.
  Seam<PlayerSkillsScreen::MenuAround>::Emplace([] {
    const auto navigation = TableTennisMainNavigation::instance();
    if (!navigation) return;
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
    if (const engine::Ref<CharacterDisplayView> view = navigation->characterView) {
      view->ShowUIBackground();
      view->ShowCarbonPanel(false);
    }
  });
  Seam<PlayerSkillTrainLayer::MenuAround>::Emplace([] {
    const auto navigation = TableTennisMainNavigation::instance();
    if (!navigation) return;
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    if (const engine::Ref<CharacterDisplayView> view = navigation->characterView) {
      view->ShowUIBackground();
      view->ShowCarbonPanel(false);
    }
  });
  // Showing and leaving are not mirror images. With shown true the header and the background are
  // set and the carbon panel goes off; with false only the panel comes back on, and the header and
  // background stay as they were.
  Seam<PlayerCareerLayer::MenuAround>::Emplace([](bool shown) {
    const auto navigation = TableTennisMainNavigation::instance();
    if (!navigation) return;
    if (shown) navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    if (const engine::Ref<CharacterDisplayView> view = navigation->characterView) {
      if (shown) view->ShowUIBackground();
      view->ShowCarbonPanel(!shown);
    }
  });
  // The parameters are taken by value and moved on to the navigation. Without a navigation the
  // request is dropped, and the career screen gets no sign of it.
  Seam<PlayerCareerLayer::MatchLoader>::Emplace([](std::shared_ptr<MatchParameters::MatchParams> params) {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadTableTennisMatch(std::move(params));
    }
  });
}

// The menu's screens and dialogs that other modules' screens open.
void RegisterMenuOpeners() {
  // The menu's buttons that open the friend picker.
  Seam<FriendMultiselectorInvokeButton::Opener>::Emplace(
      [](FriendsDisplay::FriendDisplayAction action, ZbMessageConfig::FbObjectType giftType) {
        if (const auto navigation = TableTennisMainNavigation::instance())
          navigation->ShowFriendPicker(action, giftType);
      });
  // A sent friend request's success shows the level progress, unchanged.
  Seam<FriendsDisplay::LevelProgressShower>::Emplace([] {
    if (const auto layer = LevelUpLayer::instance()) {
      // One reading serves as both start and end, so the two values are equal and the display has
      // no gain to show.
      const LevelUpLayer::LevelProgressInfo now = LevelUpLayer::CurrentLevel();
      layer->DoShowLevelProgress(now, now);
    }
  });
  // The leaderboards hide the menu's header.
  Seam<LeaderboardsLayer::MenuHeaderHider>::Emplace([] {
    if (const auto navigation = TableTennisMainNavigation::instance()) {
      navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
    }
  });
  // The achievements list opens the menu's story conversations.
  Seam<AchivementListButton::StoryOpener>::Emplace([](ZbStoryAchivementBase& achievement) {
    const auto navigation = TableTennisMainNavigation::instance();
    // The menu can exist without its story dialog, so both are checked; if either is missing, the
    // tap on the achievement has no effect.
    if (navigation && navigation->storyDialog) navigation->storyDialog->ShowWithAchivement(achievement, true, true);
  });
  // The career's team gate opens "My Team".
  Seam<PlayerCareerLayer::TeamScreenOpener>::Emplace([] {
    const auto navigation = TableTennisMainNavigation::instance();
    if (navigation && navigation->myTeamLayer) navigation->Push(navigation->myTeamLayer, false, true);
  });
}

// The stores: the currency and item shops, the spend of a challenge's retry and the purchase
// screen's header.
void RegisterStoreSeams() {
  // The result tells the dialog whether the store was opened. On false, onComplete is dropped
  // without being called, so the caller must not wait for it.
  Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace(
      [](CurrencyType currency, std::function<void(bool)> onComplete) {
        auto navigation = TableTennisMainNavigation::instance();
        if (!navigation) return false;
        navigation->PushCurrencyStore(currency, std::move(onComplete));
        return true;
      });
  // No completion is passed: a store opened from the header reports no outcome back to it.
  Seam<HeaderNavigation::CurrencyStoreOpener>::Emplace([](CurrencyType currency) {
    if (auto navigation = TableTennisMainNavigation::instance()) navigation->PushCurrencyStore(currency, nullptr);
  });
  // Callers must be ready for an empty reference, which is what they get while there is no menu.
  Seam<HeaderNavigation::CoinControlSource>::Emplace([](CurrencyType currency) {
    const auto navigation = TableTennisMainNavigation::instance();
    return navigation ? navigation->GetCoinControlForCurrency(currency) : engine::Ref<TableTennisCoinController>();
  });
  ChallengeFailDialog::Menu moreBalls;
  // Follows the same contract as the dialog's store opener above: false means that nothing opened
  // and onComplete will not run.
  moreBalls.openStore = [](CurrencyType currency, std::function<void(bool)> onComplete) {
    auto navigation = TableTennisMainNavigation::instance();
    if (!navigation) return false;
    navigation->PushCurrencyStore(currency, std::move(onComplete));
    return true;
  };
  moreBalls.showHeader = [](bool shown) {
    if (auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(shown ? TableTennisMainNavigation::HeaderType::CoinsCashEnergy
                                  : TableTennisMainNavigation::HeaderType::None);
  };
  moreBalls.animateSpend = [](CurrencyType currency, engine::Ref<ui::Widget> from, int amount,
                              std::function<void()> done) {
    const auto navigation = TableTennisMainNavigation::instance();
    // The counter is null in two cases: there is no menu, or the menu has no counter for this
    // currency. Both take the path without animation.
    const auto counter = navigation ? navigation->GetCoinControlForCurrency(currency) : nullptr;
    if (counter) {
      counter->AnimateSpendMoney(std::move(from), amount, std::move(done));
    } else if (done) {
      // With nothing to animate, done runs at once, so that a retry waiting for the spend can go
      // on. The check matters because calling an empty std::function throws.
      done();
    }
  };
  Seam<ChallengeFailDialog::Menu>::Emplace(std::move(moreBalls));
  // The purchase screen: no cloud sync on pause while it runs, and the header of each currency.
  PurchaseLayer::Menu purchaseMenu;
  // The flag is written straight to the sync manager and is not remembered here: a call made while
  // no manager exists is lost, and a false stays in force until something sets it to true again.
  purchaseMenu.allowCloudSync = [](bool allowed) {
    if (auto sync = SnapshotSyncManager::instance()) sync->canSync = allowed;
  };
  // The header type travels as an int, so the purchase screen needs no knowledge of the menu's
  // enum. The number is meant to be kept and given back to setHeader later.
  purchaseMenu.activeHeader = [] {
    const auto navigation = TableTennisMainNavigation::instance();
    return static_cast<int>(navigation ? navigation->GetActiveHeaderType()
                                       : TableTennisMainNavigation::HeaderType::None);
  };
  // The cast does no range check, so type must be the number of a real HeaderType, such as one
  // obtained from activeHeader.
  purchaseMenu.setHeader = [](int type) {
    if (auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(static_cast<TableTennisMainNavigation::HeaderType>(type));
  };
  // Only diamonds have a header of their own; every other currency, including one added later,
  // falls to the shared CoinsCashEnergy header.
  purchaseMenu.showHeaderFor = [](CurrencyType currency) {
    if (auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(currency == CurrencyType::diamonds
                                ? TableTennisMainNavigation::HeaderType::Diamonds
                                : TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  };
  Seam<PurchaseLayer::Menu>::Emplace(std::move(purchaseMenu));
  Seam<HeaderNavigation::ItemShopOpener>::Emplace([](StoreItemsConfig::ItemType type) {
    if (auto navigation = TableTennisMainNavigation::instance()) navigation->PushItemShop(type);
  });
}

// The saved game's conflict resolver and cloud sync.
void RegisterCloudSync() {
  // The resolver is registered under the base class's asset name, so code that knows only
  // ConflictResolverBase can ask for it by that name.
  engine::Resources::RegisterAssetType<TableTennisConflictResolver>(ConflictResolverBase::kAssetName);
  // The sync kind is part of the seam's type, so this maker serves ZbSnapshotCloudSync alone and
  // leaves the makers of other kinds untouched.
  Seam<ZbFileIOCloudSync::KindMaker<ZbFileIOCloudSync::Kind::ZbSnapshotCloudSync>>::Emplace(
      [](engine::GameObject& object) {
        auto sync = object.AddComponent<ZbSnapshotCloudSync>();
        // Init runs before the component is returned, so the caller receives it initialized, and
        // sees it only as the base type.
        sync->Init();
        return engine::Ref<ZbFileIOCloudSync>(sync);
      });
}

// The scenes, the friends' profiles and the headless match, online and career commands.
void RegisterScenesAndCommands() {
  FriendProfilesSource::Register();
  GameScenes::Register();
  // The season, training and racket link commands are not in this group; each is registered with
  // the seams of its own area further down.
  HeadlessMatch::Register();
  HeadlessOnlineMatch::Register();
  HeadlessCareer::Register();
  MenuScreenOpener::Register();
}

// Season matches go through the same LoadTableTennisMatch call as career matches, so a change to
// that loader affects both.
void RegisterSeasonSeams() {
  // The season and roster matches.
  Seam<SeasonTournamentLayer::MatchLoader>::Emplace([](std::shared_ptr<MatchParameters::MatchParams> params) {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadTableTennisMatch(std::move(params));
    }
  });
  HeadlessSeason::Register();
}

void RegisterTrainingSeams() {
  // The trainings: the game screen's in-menu game, the character beside the training screen and
  // the header's energy bar that shows a training's spend.
  Seam<GameScreen::Stage>::Emplace<MenuGameStage>();
  Seam<TrainingAspectLayer::CharacterShower>::Emplace([](bool shown) {
    const auto navigation = TableTennisMainNavigation::instance();
    const engine::Ref<CharacterDisplayView> view = navigation ? navigation->characterView : nullptr;
    // An inactive view is left alone in both directions: a request to show the character does not
    // switch the view on, and a request to hide it has nothing to do.
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    if (shown) {
      view->ShowView(CharacterDisplayView::ViewType::ProfileView, false);
      view->ShowCharacter(0.5f);
    } else {
      view->Hide();
    }
  });
  // The result is null without a menu, and also when the menu has no energy control, so the
  // training button has to cope with having no bar.
  Seam<TrainingButton::EnergyControlSource>::Emplace([] {
    const auto navigation = TableTennisMainNavigation::instance();
    return navigation ? navigation->energyControl : nullptr;
  });
  HeadlessTraining::Register();
}

void RegisterRacketLinkSeams() {
  // The racket demonstration: opened from the profile screen, left for the menu scene.
  Seam<ProfileLayer::ServerDetectionOpener>::Emplace([] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadServerDetectionDemo();
    }
  });
  Seam<ServerRolePicker::MenuLoader>::Emplace([] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      // None asks for no particular screen, unlike the end of a multiplayer match, which returns
      // to the multiplayer screen.
      navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::None);
    }
  });
  HeadlessRacketLink::Register();
}

}  // namespace

// The shell's seams in a fixed order, area by area.
void RegisterShellModule() {
  // Must come before the registrations below, because they are filed under the level that is open.
  // The career's match loader, for example, fills a seam declared by a lower module but is emptied
  // with the shell's level.
  SeamRegistry::OpenLevel("shell");
  RegisterMatchEndLoaders();
  RegisterProgressionScreenSeams();
  RegisterMenuOpeners();
  RegisterStoreSeams();
  RegisterCloudSync();
  RegisterScenesAndCommands();
  RegisterSeasonSeams();
  RegisterTrainingSeams();
  SocialScreensMenu::Register();
  RegisterRacketLinkSeams();
  AccountLoginMenu::Register();
}

// The order of the calls becomes the order of the levels, "core" first and "shell" last, and the
// tear-down empties them in reverse. A new module's call belongs after those of the modules it
// builds on. After SeamRegistry::UnregisterAll() the function can be called again to fill the same
// seams.
void RegisterModulesThroughShell() {
  RegisterCoreModule();
  RegisterPlatformModule();
  RegisterScreensModule();
  RegisterSaveModule();
  RegisterMatchModule();
  RegisterServicesModule();
  RegisterMultiplayerModule();
  RegisterProgressionModule();
  RegisterSocialModule();
  RegisterPresentationModule();
  RegisterMatchsceneModule();
  RegisterShellModule();
}
