/*
 * Drives the menu to a requested screen, one step per frame. A scene-load listener creates the
 * component, and Update then passes through stages in order: the loading ends, the intro is gone,
 * the menu settles, the screen opens. For the career map a second countdown follows, after which
 * the current stage's button is clicked.
 */
#include "shell/MenuScreenOpener.h"

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/store/EquipmentShopLayer.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

// Frames the menu shows first (its loading layer fades out), and then the map before its dialog.
constexpr int kSettleFrames = 20;
constexpr int kMapFrames = 20;

}  // namespace

bool MenuScreenOpener::Requested() { return engine::CommandLine::Option("menu-screen").has_value(); }

// The switch is tested inside the listener, at each scene load, so without it nothing is created.
void MenuScreenOpener::Register() {
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    if (!Requested() || scene != ScreenNavigation::kMenuScene) return;
    engine::GameObject::Create("MenuScreenOpener")->AddComponent<MenuScreenOpener>()->screen =
        *engine::CommandLine::Option("menu-screen");
  });
}

// Expects the navigation to exist, which Update checks first. The frame of the tap still returns
// false; only a later call that finds the intro missing or inactive lets Update go on. The
// tutorial flag has to be set before OnContinue for the tap to lead to the menu.
bool MenuScreenOpener::PassIntro() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  const engine::Ref<IntroScreen> intro = nav->introScreen;
  if (!intro || !intro->gameObject()->activeInHierarchy()) return true;
  // As for a player who has seen the menu's tutorial: the intro's tap goes back to the menu.
  ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
  if (intro->canContinue) intro->OnContinue();
  return false;
}

void MenuScreenOpener::Update() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (!nav || !nav->loadingOver) return;
  if (!PassIntro()) return;
  if (!opened_) {
    // Frames count only once the intro is gone, and the screen opens on the 20th.
    if (++frames_ < kSettleFrames) return;
    // Set before the attempt, so a failed Open is not tried again in a later frame.
    opened_ = true;
    if (!Open()) {
      engine::Log::Error("Unknown --menu-screen '" + screen +
                         "': give Shop, CareerStage or the name of a screen of the menu (Settings, Profile, ..)");
      engine::Application::Quit(2);
    }
    return;
  }
  // Starts at -1, meaning no dialog is due. Open sets it to 20, the return above delays the first
  // decrement to the next frame, and the click comes at the step from 1 to 0. It then rests at 0,
  // so the button is clicked once at most.
  if (dialogIn_ > 0 && --dialogIn_ == 0 && nav->careerLayer) {
    if (const auto career = nav->careerLayer->GetComponent<PlayerCareerLayer>(); career && career->currentButton()) {
      career->currentButton()->OnClick();
    }
  }
}

// False means an unknown name or a shop or career layer that is absent; Update ends the run alike
// for both.
bool MenuScreenOpener::Open() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (screen == "MainMenu") return true;
  if (screen == "Shop") {
    if (!nav->equipmentShop) return false;
    nav->equipmentShop->Show(StoreItemsConfig::StoreItem::ItemType::Racket);
    return true;
  }
  if (screen == "CareerStage") {
    if (!nav->careerLayer) return false;
    nav->Push(nav->careerLayer, false, true);
    dialogIn_ = kMapFrames;
    return true;
  }
  // Names must match exactly, and entries not marked as screens are passed over even if their name
  // fits. The first match wins.
  for (const auto& entry : nav->objects) {
    if (entry.isScreen && entry.sceneObject && entry.sceneObject->name() == screen) {
      nav->Push(entry.sceneObject, false, true);
      return true;
    }
  }
  return false;
}
