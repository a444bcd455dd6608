/*
 * Builds the objects of the game's scenes in code and registers the builders by scene name.
 * Register only hands over function pointers; the objects are made when a scene is loaded. The
 * splash and match scenes share BuildScreenRoot, which makes the event system and the navigation,
 * while the menu scenes and the development scenes bring their own builders. The loading layer is
 * registered as a template, and the navigation refers to it by name.
 */
#include "shell/GameScenes.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/MatchSceneContent.h"
#include "multiplayer/local/ServerDetectionScene.h"
#include "presentation/screens/LevelUpLayer.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "screens/navigation/LoadingLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/DevelopmentScenes.h"
#include "shell/HeadlessTaps.h"
#include "shell/ScreenNavigation.h"
#include "shell/SplashScreen.h"
#include "shell/menu/MenuScene.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

// Fills the root it is given with a panel, a full-screen black sprite and the LoadingLayer that
// works on that sprite. The high depth on both panel and sprite is there to put them above the
// other screens.
void BuildLoadingLayer(engine::Ref<engine::GameObject> root) {
  auto panel = root->AddComponent<ui::Panel>();
  panel->SetDepth(1000);
  auto background = engine::GameObject::Create("Background", root->transform());
  // Half the reference width and height is the middle of the screen, so a sprite of the full
  // reference size centred there reaches all four edges.
  background->transform()->SetLocalPosition(
      {ui::CanvasScaler::kReferenceWidth * 0.5f, ui::CanvasScaler::kReferenceHeight * 0.5f, 0.0f});
  auto sprite = background->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName("loading-background");
  sprite->SetColor(engine::Color::black());
  // The whole reference screen, which covers the whole window at any size.
  sprite->SetDimensions(static_cast<int>(ui::CanvasScaler::kReferenceWidth),
                        static_cast<int>(ui::CanvasScaler::kReferenceHeight));
  sprite->SetDepth(1000);
  auto loading = root->AddComponent<LoadingLayer>();
  loading->background = sprite;
}

void BuildSplash() {
  GameScenes::BuildScreenRoot(GameScenes::kSplashScene);
  auto splash = engine::GameObject::Create("Splash");
  splash->AddComponent<SplashScreen>();
}

// The racket demonstration: its own navigation under the screen root.
void BuildServerDetectionDemo() {
  // Does not go through BuildScreenRoot, which would add a second navigation beside the
  // demonstration's own; only the event system is added here, and the loading template's name is
  // passed on.
  auto root = engine::GameObject::Create(std::string(ScreenNavigation::kServerDetectionScene) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  ServerDetectionScene::Build(root, GameScenes::kLoadingLayerTemplate);
}

}  // namespace

// The screen root has to be built first, because the pop-up below is attached to it by looking up
// its name.
void GameScenes::BuildMatchScene() {
  BuildScreenRoot(ScreenNavigation::kMatchScene);
  MatchSceneContent::Build();
  // Stages reached by the match are announced while its result shows.
  if (auto root = engine::GameObject::Find(std::string(ScreenNavigation::kMatchScene) + " UI")) {
    // The name searched for must match the one BuildScreenRoot composes, scene name plus " UI"; if
    // the two drift apart, the pop-up is silently left out.
    GameplayAchievementPopUp::Build(root, "AchievementPopUp");
  }
  // The menu shows the level-up screen when the match raised the level.
  LevelUpLayer::RememberLevelBeforeMatch();
  // On the autopilot nobody taps the intro and the tutorial's reminders: the run does.
  HeadlessTaps::AddMatchTaps();
  const auto& params = *MatchParameters::InitParameters();
  engine::Log::Info("Match scene opened: match type " + std::to_string(static_cast<int>(params.matchType)) + ", " +
                    params.player1Name + " against " + params.player2Name);
}

void GameScenes::BuildScreenRoot(const char* sceneName) {
  auto root = engine::GameObject::Create(std::string(sceneName) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  auto navigation = engine::GameObject::Create("Navigation", root->transform());
  auto manager = navigation->AddComponent<NavigationManager>();
  // Holds the template's name, not an object, so it must be the same constant that Register uses.
  manager->loadingLayerTemplate = kLoadingLayerTemplate;
}

// Needed before any of these scenes is loaded, and again after a runtime reset, which drops scene
// registrations.
void GameScenes::Register() {
  engine::Templates::Register(kLoadingLayerTemplate, &BuildLoadingLayer);
  engine::SceneManager::RegisterScene(kSplashScene, &BuildSplash);
  engine::SceneManager::RegisterScene(ScreenNavigation::kMenuScene, &MenuScene::Build);
  engine::SceneManager::RegisterScene(ScreenNavigation::kMultiplayerMenuScene, &MenuScene::BuildMultiplayerMenu);
  engine::SceneManager::RegisterScene(ScreenNavigation::kServerDetectionScene, &BuildServerDetectionDemo);
  engine::SceneManager::RegisterScene(ScreenNavigation::kMatchScene, &GameScenes::BuildMatchScene);
  DevelopmentScenes::Register();
}
