// The skin draws every sprite name the game's scenes use: each scene is built and played a little,
// and every sprite's name is looked up in the skin (a name it does not know would be drawn in its
// loud "missing" style).
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/config/GameConstants.h"
#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/DevelopmentScenes.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "ui/AtlasLibrary.h"
#include "ui/Sprite.h"
#include "ui/UISkin.h"
#include "ui/Widget.h"

namespace {

using Name = std::pair<std::string, std::string>;  // atlas, sprite

class UISkinCoverageTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    MatchParameters::InitParameters(nullptr);
  }
  void TearDown() override {
    engine::CommandLine::Clear();
    MenuParameters::InitParameters(nullptr);
    MatchParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  // Every named sprite alive whose atlas brings no picture of its own.
  void Collect() {
    for (const ui::Widget* widget : ui::Widget::all()) {
      const auto* sprite = dynamic_cast<const ui::Sprite*>(widget);
      if (sprite == nullptr || sprite->spriteName().empty()) continue;
      if (const auto* entry = ui::AtlasLibrary::Find(sprite->atlas()); entry != nullptr && entry->picture) continue;
      names.insert({sprite->atlas(), sprite->spriteName()});
    }
  }
  void Scene(const std::string& scene, int frames) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
    for (int i = 0; i < frames; ++i) {
      engine::Runtime::Step();
      if (i % 60 == 0) Collect();
    }
    Collect();
  }
  void Match(std::initializer_list<std::pair<const char*, const char*>> options) {
    engine::CommandLine::Clear();
    engine::CommandLine::Set("match", std::string());
    engine::CommandLine::Set("autopilot", std::string("1"));
    for (const auto& [name, value] : options) engine::CommandLine::Set(name, std::string(value));
    engine::Random::InitState(7);
    HeadlessMatch::Register();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene));
    if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
    for (int i = 0; i < 900; ++i) {
      engine::Runtime::Step();
      if (i % 60 == 0) Collect();
    }
  }

  std::set<Name> names;
};

TEST_F(UISkinCoverageTest, TheSkinKnowsEverySpriteNameOfTheGamesScenes) {
  GameScenes::Register();
  // A new player's menu opens on the intro; a returning player's on the main menu; then the
  // second menu scene and the developer scenes.
  Scene(ScreenNavigation::kMenuScene, 240);
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  Scene(ScreenNavigation::kMenuScene, 120);
  Scene(ScreenNavigation::kMultiplayerMenuScene, 120);
  Scene(ScreenNavigation::kServerDetectionScene, 30);
  for (const char* scene : {"OpponentLookEditor", "SkillCard", "DebugScreens"}) {
    if (engine::SceneManager::HasScene(scene)) Scene(scene, 30);
  }
  // A match, a drill and a racket-only match, each with its display.
  Match({});
  Match({{"drill", "ForehandBasics"}});
  Match({{"racket", "1"}, {"opponent", "1"}});
  // Every flag a player can pick.
  for (const GameConstants::Country& country : GameConstants::Instance().Countries()) {
    names.insert({"UI", country.spriteName});
  }
  ASSERT_GT(names.size(), 60u);
  // The scenes were built: their screens' buttons, the match's score boards, the drill's target.
  for (const char* built : {"btn-blue", "menu-background", "scoreboard", "quality-layer", "target"}) {
    EXPECT_EQ(names.count({"UI", built}), 1u) << built;
  }
  const ui::UISkin& skin = ui::UISkin::Current();
  for (const auto& [atlas, sprite] : names) {
    EXPECT_TRUE(skin.Knows(atlas, sprite))
        << "the skin has no style for \"" << sprite << "\" of atlas \"" << atlas << "\"";
  }
}

}  // namespace
