#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace shell_testing {

// The game's own menu scene, loaded for a saved player past the first start: the authored rooms,
// the menu's and the online tutorials already shown, the name "Ann". A test adds what it needs
// before the load in BeforeMenuLoads (its player's values, seams); the screens have settled when
// the test starts.
class MenuSceneTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MultiplayerRooms::ResetInstance();  // the authored rooms
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.multiplayerTutorialShown = true;
    model.version = 1;
    model.name = "Ann";
    BeforeMenuLoads(model);
    ZbPlayerSettings::instance().Save();
    AfterSave();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    Settle();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }
  // The player's values before they are saved.
  virtual void BeforeMenuLoads(PlayerModel& /*model*/) {}
  // After the save, before the scene loads (the wallet, seams).
  virtual void AfterSave() {}

  // Lets screens finish their slides and layouts.
  static void Settle() {
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(0.05f);
  }
  // The full path of an object of the menu's screens.
  static std::string Under(const std::string& path) {
    return std::string(ScreenNavigation::kMenuScene) + " UI/" + path;
  }
  std::string Top() const {
    return navigation && navigation->TopLayer() ? navigation->TopLayer()->name() : std::string();
  }

  engine::Ref<TableTennisMainNavigation> navigation;
};

}  // namespace shell_testing
