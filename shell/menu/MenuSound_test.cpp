// The menu scene heard through OpenAL Soft's loopback device: its music loops in the music group
// at the saved volume, and the settings' effects volume at 0 silences the effects (the slider's
// sample) while the music plays on; both at 0 silence the game.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/config/SoundManager.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/AudioTestKit.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/profile/SettingsControls.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::testing::LoopbackAudio;

class MenuSoundTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    model.musicVolume = 100;
    model.sfxVolume = 100;
    ZbPlayerSettings::instance().Save();
    audio.emplace();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
  }
  void TearDown() override {
    audio.reset();
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  void Click(const std::string& path) {
    const Ref<GameObject> button = Find(path);
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    audio->Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    audio->Step();
  }
  // The loudest of the next frames.
  float Peak(int frames) {
    float peak = 0;
    for (int i = 0; i < frames; ++i) peak = std::max(peak, audio->Step().Peak());
    return peak;
  }
  std::optional<engine::OpenAlBackend::VoiceState> Voice(const Ref<engine::AudioSource>& source) {
    return source ? audio->backend()->StateOf(source->voice()) : std::nullopt;
  }

  std::optional<LoopbackAudio> audio;
  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(MenuSoundTest, TheEffectsVolumeAtZeroSilencesTheEffectsAndKeepsTheMusic) {
  ASSERT_NE(audio->backend(), nullptr);
  ASSERT_TRUE(navigation);
  for (int i = 0; i < 10; ++i) audio->Step();
  // The music loops in the music group from the first frame, at the navigation's volume.
  const Ref<engine::AudioSource> music = navigation->audioSource;
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying());
  const auto musicVoice = Voice(music);
  ASSERT_TRUE(musicVoice);
  EXPECT_EQ(musicVoice->clip->name, "MenuMusic");
  EXPECT_EQ(musicVoice->group, engine::AudioGroup::Music);
  EXPECT_NEAR(musicVoice->gain, music->volume, 1e-5f);
  EXPECT_FALSE(musicVoice->spatial);
  EXPECT_TRUE(engine::AudioListener::current()) << "the menu is heard through its own listener";

  Click("MainMenu/Settings");
  ASSERT_EQ(navigation->TopLayer()->name(), MenuScene::kSettings);
  const Ref<SfxToggleManager> effects = Find("Settings/Options/Table/Sfx")->GetComponent<SfxToggleManager>();
  ASSERT_TRUE(effects && effects->sound);
  // At 100 the slider's sample is heard.
  effects->OnDragFinished();
  const auto sample = Voice(effects->sound);
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->clip->name, "SfxSample");
  EXPECT_EQ(sample->group, engine::AudioGroup::Effects);
  EXPECT_FLOAT_EQ(sample->gain, 1.0f);

  // Down to 0 (a step past it stays at 0): the sample plays unheard; the music goes on.
  for (int i = 0; i < 12; ++i) Click("Settings/Options/Table/Sfx/Down");
  EXPECT_EQ(Find("Settings/Options/Table/Sfx/Value")->GetComponent<ui::Label>()->text(), "Mute");
  EXPECT_EQ(engine::Audio::groupGain(engine::AudioGroup::Effects), 0.0f);
  effects->OnDragFinished();
  ASSERT_TRUE(effects->sound->isPlaying());
  EXPECT_EQ(Voice(effects->sound)->gain, 0.0f);
  EXPECT_GT(Voice(music)->gain, 0.0f);
  EXPECT_GT(Peak(10), 0.001f) << "the music is heard";

  // The music at 0 too: nothing is heard, though the music and the sample play.
  for (int i = 0; i < 12; ++i) Click("Settings/Options/Table/Music/Down");
  EXPECT_EQ(engine::Audio::groupGain(engine::AudioGroup::Music), 0.0f);
  effects->OnDragFinished();
  audio->Step();  // the last frame's fade
  EXPECT_EQ(Peak(15), 0.0f);
  EXPECT_TRUE(effects->sound->isPlaying());
  EXPECT_TRUE(music->isPlaying());

  // One step up plays the sample at the new volume, heard alone.
  Click("Settings/Options/Table/Sfx/Up");
  EXPECT_NEAR(Voice(effects->sound)->gain, engine::Audio::GainOfLevel(SoundManager::VolumeToLevel(10, -80, 0)), 1e-6f);
  EXPECT_GT(Peak(10), 0.0f);
}

}  // namespace
