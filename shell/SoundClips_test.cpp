// Every clip name the game's scenes use has its clip in the assets, and every clip shipped is
// one of them.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/PlayerTemplates.h"
#include "match/player/TutorialPlayer.h"
#include "match/setup/MenuParameters.h"
#include "match/shot/HitParamsDB.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/profile/SettingsControls.h"

namespace {

// Gathers into one set the clip names held by the match and menu objects, then compares that set
// with the sound files on disk. The match names are read straight from instantiated templates, the
// starter's game types and the shot table, without playing a match; the menu names come from a
// loaded menu scene. The set is then used twice: each name must resolve to a mono clip of sensible
// length, and the set as a whole must equal the file names in the Sounds folder.
class SoundClipsTest : public SavedPlayerTest {};

TEST_F(SoundClipsTest, EveryClipTheScenesNameIsShippedAndEveryShippedClipIsNamed) {
  std::set<std::string> named;
  const auto add = [&named](const std::string& clip) {
    // Unset clip fields are dropped here, so they are not looked up as clips later; the set also
    // folds a clip used in several places into one entry.
    if (!clip.empty()) named.insert(clip);
  };

  // The match scene: the ball's lists, the crowd of each classic game type, the players' strokes
  // (the shot table's bands) and the tutorial player's.
  MatchSceneContent content = MatchSceneContent::Build();
  const engine::Ref<engine::GameObject> ballObject = engine::Templates::Instantiate(MatchSceneContent::kBallTemplate);
  const engine::Ref<PhysicsBall> ball = ballObject->GetComponent<PhysicsBall>();
  ASSERT_TRUE(ball);
  for (const auto* list :
       {&ball->ballHitTableSounds, &ball->ballHitFloorSounds, &ball->ballHitPaddleSounds, &ball->shoeSqueekSounds}) {
    // An empty list would add nothing and slip through the loop below unnoticed, so it fails here.
    EXPECT_FALSE(list->empty());
    for (const std::string& clip : *list) add(clip);
  }
  // Counts the game types that pass the cast below. Without it, a cast that matched none would
  // skip every crowd check and still pass.
  size_t crowds = 0;
  for (const auto& config : content.starter->gameTypes) {
    const engine::Ref<TableTennisClassic> classic = config.gameType.As<TableTennisClassic>();
    if (!classic) continue;
    ++crowds;
    ASSERT_TRUE(classic->audioSource);
    add(classic->audioSource->clip);
    EXPECT_EQ(classic->cheerAudioSources.size(), 2u);
    for (const auto* list : {&classic->cheerEndSounds, &classic->cheerMissSounds, &classic->cheerInGameSounds}) {
      EXPECT_FALSE(list->empty());
      for (const std::string& clip : *list) add(clip);
    }
  }
  EXPECT_EQ(crowds, 2u) << "the single-player and online matches";
  const auto shots = engine::Resources::Load<HitParamsDB>("HitParamsDB");
  ASSERT_NE(shots, nullptr);
  for (const HitParamsDB::Hit& hit : shots->hits) {
    for (const HitParamsDB::HitRange& power : hit.ranges) {
      for (const HitParamsDB::QualityRange& quality : power.ranges) {
        EXPECT_FALSE(quality.hitClips.empty());
        for (const std::string& clip : quality.hitClips) add(clip);
      }
    }
  }
  const engine::Ref<engine::GameObject> tutor = engine::Templates::Instantiate(PlayerTemplates::kTutorialPlayer);
  add(tutor->GetComponent<TutorialPlayer>()->hitSound);
  // The set holds its own copies of the strings, so the match names outlast this reset.
  engine::Runtime::Reset();

  // The menu: its music and the settings' sample.
  MenuParameters::InitParameters(nullptr);
  GameScenes::Register();
  // Must be set before the scene loads: a new player's menu opens on the intro instead of the main
  // menu.
  ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const engine::Ref<TableTennisMainNavigation> navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation && navigation->audioSource);
  add(navigation->audioSource->clip);
  const engine::Ref<engine::GameObject> root =
      engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI");
  ASSERT_TRUE(root);
  const engine::Ref<engine::Transform> row = root->transform()->Find("Settings/Options/Table/Sfx");
  ASSERT_TRUE(row);
  const engine::Ref<SfxToggleManager> sample = row->gameObject()->GetComponent<SfxToggleManager>();
  ASSERT_TRUE(sample && sample->sound);
  add(sample->sound->clip);
  MenuParameters::InitParameters(nullptr);

  // Capturing starts only now, so the warning count covers the clip lookups and not the scene
  // building above.
  engine::LogCapture log;
  for (const std::string& clip : named) {
    const engine::AudioClip* found = engine::Audio::Clip(clip);
    // Fatal, because the checks below dereference the clip.
    ASSERT_NE(found, nullptr) << clip;
    EXPECT_GT(found->length(), 0.05) << clip;
    EXPECT_LT(found->length(), 30.0) << clip;
    EXPECT_EQ(found->channels, 1) << clip << ": mono, heard from where it plays";
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  std::set<std::string> shipped;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(engine::Resources::root()) / "Sounds")) {
    // The stem drops the folder and the last extension, so Sounds/hit.wav counts as hit;
    // subfolders are not searched.
    shipped.insert(entry.path().stem().string());
  }
  // Set equality fails in both directions: an unused file is as wrong as a name without one.
  EXPECT_EQ(shipped, named) << "every shipped clip is one the scenes name";
}

}  // namespace
