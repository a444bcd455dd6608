// The engine's sound sources, listener, clips and mixer groups over a recording backend and the
// null backend: how long a clip plays, what the backend is asked, and the warnings of clips that
// cannot be found.
#include "engine/audio/Audio.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/AudioTestKit.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Audio;
using engine::AudioGroup;
using engine::AudioSource;
using engine::testing::RecordingAudioBackend;

// An assets folder of its own with a 0.1 s clip "Beep" (WAV) and a 0.5 s clip "Hum".
class AudioTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = std::filesystem::temp_directory_path() /
            ("tt-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    engine::testing::WriteWav(root_ / "Sounds/Beep.wav", engine::testing::Sine(1000, 0.5f, 4800, 48000), 48000);
    engine::testing::WriteWav(root_ / "Sounds/Hum.wav", engine::testing::Sine(200, 0.5f, 11025, 22050), 22050);
    engine::Resources::SetRoot(root_.string());
    engine::Runtime::SetFrameRate(60);
  }
  void TearDown() override {
    Audio::KeepReadClips(false);
    Audio::SetBackend(nullptr);
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(root_);
    EngineTest::TearDown();
  }
  RecordingAudioBackend& Record() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *backend;
    Audio::SetBackend(std::move(backend));
    return ref;
  }
  engine::Ref<AudioSource> Source(const std::string& clip) {
    engine::Ref<AudioSource> source = engine::GameObject::Create("Emitter")->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  // Frames until the source stops playing (at most 200).
  static int FramesPlaying(const AudioSource& source) {
    int frames = 0;
    while (source.isPlaying() && frames < 200) {
      engine::Runtime::Step();
      ++frames;
    }
    return frames;
  }

  std::filesystem::path root_;
};

TEST_F(AudioTest, ClipsAreReadByNameFromOggOrWavWithTheirLength) {
  const engine::AudioClip* beep = Audio::Clip("Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->name, "Beep");
  EXPECT_EQ(beep->sampleRate, 48000);
  EXPECT_EQ(beep->channels, 1);
  EXPECT_NEAR(beep->length(), 0.1, 1e-9);
  EXPECT_TRUE(beep->samples.empty()) << "the null backend needs only the length";
  EXPECT_EQ(Audio::Clip("Beep"), beep) << "read once";

  // A backend that plays them gets the samples.
  Record();
  const engine::AudioClip* again = Audio::Clip("Beep");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->samples.size(), 4800u);
}

TEST_F(AudioTest, AClipThatCannotBeFoundIsNamedInOneWarningAndPlaysNothing) {
  engine::LogCapture log;
  EXPECT_EQ(Audio::Clip(""), nullptr);
  EXPECT_EQ(log.lines().size(), 0u) << "no clip is no fault";

  const engine::Ref<AudioSource> source = Source("Missing");
  source->Play();
  source->Play();
  source->PlayOneShot("Missing");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Sound clip \"Missing\" not found: no Sounds/Missing.ogg or .wav in"));

  // A name that climbs out of the folder is refused, not opened; a damaged file is named too.
  log.Clear();
  EXPECT_EQ(Audio::Clip("../Sounds/Beep"), nullptr);
  EXPECT_TRUE(log.Contains("Sound clip \"../Sounds/Beep\" is not a plain relative name"));
  std::filesystem::create_directories(root_ / "Sounds");
  {
    std::FILE* f = std::fopen((root_ / "Sounds/Broken.ogg").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a sound", f);
    std::fclose(f);
  }
  EXPECT_EQ(Audio::Clip("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Sound clip \"Broken\" cannot be read from"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// How long a source plays is the clip's length at its pitch on the unscaled clock, the same on
// every backend; looping plays until stopped; disabling stops; playOnAwake plays on enabling.
TEST_F(AudioTest, ASourcePlaysForItsClipsLengthAtItsPitch) {
  const engine::Ref<AudioSource> source = Source("Beep");  // 0.1 s: 6 frames at 60 a second
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(FramesPlaying(*source), 6);

  source->pitch = 2.0f;
  source->Play();
  EXPECT_EQ(FramesPlaying(*source), 3);

  source->pitch = 1.0f;
  engine::Time::SetTimeScale(0.0f);  // a paused game's clock stops; sound goes on
  source->Play();
  EXPECT_EQ(FramesPlaying(*source), 6);
  engine::Time::SetTimeScale(1.0f);

  source->loop = true;
  source->Play();
  EXPECT_EQ(FramesPlaying(*source), 200);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying()) << "a disabled source is silent";
  source->Play();
  source->PlayOneShot("Beep");
  EXPECT_FALSE(source->isPlaying()) << "and plays nothing";
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  source->playOnAwake = true;
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, TheBackendGetsEachVoiceWithItsSourcesSettingsAndFollowsTheSource) {
  RecordingAudioBackend& backend = Record();
  const engine::Ref<AudioSource> source = Source("Hum");
  source->transform()->SetPosition({1, 2, 3});
  source->volume = 0.4f;
  source->pitch = 1.5f;
  source->spatial = true;
  source->minDistance = 2.0f;
  source->Play();
  ASSERT_EQ(backend.voices.size(), 1u);
  const auto& started = backend.voices[0];
  EXPECT_EQ(started.clip, "Hum");
  EXPECT_FLOAT_EQ(started.start.gain, 0.4f);
  EXPECT_FLOAT_EQ(started.start.pitch, 1.5f);
  EXPECT_TRUE(started.start.spatial);
  EXPECT_FLOAT_EQ(started.start.minDistance, 2.0f);
  EXPECT_EQ(started.start.group, AudioGroup::Effects);
  EXPECT_FALSE(started.start.loop);
  EXPECT_EQ(started.start.position, engine::Vector3(1, 2, 3));

  // After a frame the voice follows the moved source and its new volume.
  engine::Runtime::Step();
  source->transform()->SetPosition({4, 0, 0});
  source->volume = 0.2f;
  Audio::Update();
  EXPECT_EQ(backend.voices[0].position, engine::Vector3(4, 0, 0));
  EXPECT_FLOAT_EQ(backend.voices[0].gain, 0.2f);
  EXPECT_EQ(backend.endFrames, 1);

  // Played again, the voice before is stopped; a one-shot goes over it at volume times scale.
  source->Play();
  EXPECT_TRUE(backend.voices[0].stopped);
  source->PlayOneShot("Beep", 0.5f);
  ASSERT_EQ(backend.voices.size(), 3u);
  EXPECT_EQ(backend.voices[2].clip, "Beep");
  EXPECT_FLOAT_EQ(backend.voices[2].start.gain, 0.1f);
  EXPECT_EQ(source->oneShotsPlaying(), 1);
  // Once the one-shot's 0.1 s are over it is no longer updated.
  for (int i = 0; i < 7; ++i) {
    engine::Runtime::Step();
    Audio::Update();
  }
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  const int updates = backend.voices[2].updates;
  Audio::Update();
  EXPECT_EQ(backend.voices[2].updates, updates);
  source->Stop();
  EXPECT_TRUE(backend.voices[1].stopped);
}

TEST_F(AudioTest, OneShotsOverlapUpToFourAndTheOneEndingFirstMakesRoom) {
  RecordingAudioBackend& backend = Record();
  const engine::Ref<AudioSource> source = Source("");
  for (int i = 0; i < 4; ++i) source->PlayOneShot(i % 2 ? "Beep" : "Hum");
  EXPECT_EQ(source->oneShotsPlaying(), 4);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
  source->PlayOneShot("Hum");
  EXPECT_EQ(source->oneShotsPlaying(), 4);
  EXPECT_TRUE(backend.voices[1].stopped) << "the first Beep ends first and gives way";
  EXPECT_FALSE(backend.voices[0].stopped);
}

TEST_F(AudioTest, MixerGroupLevelsReachTheBackendAndSilenceAtTheFloor) {
  EXPECT_FLOAT_EQ(Audio::GainOfLevel(0.0f), 1.0f);
  EXPECT_NEAR(Audio::GainOfLevel(-6.0206f), 0.5f, 1e-4);
  EXPECT_NEAR(Audio::GainOfLevel(-49.8f), 0.003236f, 1e-5);
  EXPECT_EQ(Audio::GainOfLevel(-80.0f), 0.0f);
  EXPECT_EQ(Audio::GainOfLevel(-200.0f), 0.0f);

  Audio::SetGroupLevel(AudioGroup::Effects, -80.0f);
  Audio::SetGroupLevel(AudioGroup::Music, -6.0206f);
  // A new backend takes the levels set before it.
  RecordingAudioBackend& backend = Record();
  EXPECT_EQ(backend.groupGains[0], 0.0f);
  EXPECT_NEAR(backend.groupGains[1], 0.5f, 1e-4);
  Audio::SetGroupLevel(AudioGroup::Effects, 0.0f);
  EXPECT_EQ(backend.groupGains[0], 1.0f);

  const engine::Ref<AudioSource> music = Source("Hum");
  music->outputGroup = AudioGroup::Music;
  music->Play();
  EXPECT_EQ(backend.voices.at(0).start.group, AudioGroup::Music);

  // A reset puts the levels back to full.
  Audio::SetGroupLevel(AudioGroup::Music, -80.0f);
  engine::Runtime::Reset();
  EXPECT_EQ(Audio::groupLevel(AudioGroup::Music), 0.0f);
  EXPECT_EQ(backend.groupGains[1], 1.0f);
}

TEST_F(AudioTest, TheListenerEnabledLastIsHeardThroughAtItsObjectsPose) {
  RecordingAudioBackend& backend = Record();
  const auto menu = engine::GameObject::Create("MenuCamera")->AddComponent<engine::AudioListener>();
  const auto game = engine::GameObject::Create("GameCamera")->AddComponent<engine::AudioListener>();
  game->transform()->SetPosition({0, 2, -4});
  EXPECT_EQ(engine::AudioListener::current(), game);
  Audio::Update();
  ASSERT_EQ(backend.listenerPoses.size(), 1u);
  EXPECT_EQ(backend.listenerPoses[0].position, engine::Vector3(0, 2, -4));
  EXPECT_NEAR(backend.listenerPoses[0].forward.z, 1.0f, 1e-6);

  game->SetEnabled(false);
  EXPECT_EQ(engine::AudioListener::current(), menu);
  menu->SetEnabled(false);
  EXPECT_FALSE(engine::AudioListener::current());
  game->SetEnabled(true);
  EXPECT_EQ(engine::AudioListener::current(), game);
  engine::Object::DestroyImmediate(game->gameObject());
  EXPECT_FALSE(engine::AudioListener::current());
}

TEST_F(AudioTest, ANewBackendReadsTheClipsAgainAndSourcesFindThemThere) {
  const engine::Ref<AudioSource> source = Source("Beep");
  source->Play();  // on the null backend: the length only
  RecordingAudioBackend& backend = Record();
  source->Play();
  ASSERT_EQ(backend.voices.size(), 1u);
  ASSERT_NE(backend.voices[0].start.clip, nullptr);
  EXPECT_EQ(backend.voices[0].start.clip->samples.size(), 4800u);
}

}  // namespace

// Kept reads outlive a reset: the file is not read again (here it changed meanwhile), for the
// clip read and for the one that could not be read; off, a reset reads the folder afresh.
TEST_F(AudioTest, KeptClipReadsOutliveAResetUntilTurnedOff) {
  { std::ofstream(root_ / "Sounds/Broken.wav") << "not a sound"; }
  engine::LogCapture log;
  Audio::KeepReadClips(true);
  ASSERT_NE(Audio::Clip("Beep"), nullptr);
  EXPECT_EQ(Audio::Clip("Broken"), nullptr);
  const auto longer = engine::testing::Sine(1000, 0.5f, 9600, 48000);
  engine::testing::WriteWav(root_ / "Sounds/Beep.wav", longer, 48000);
  engine::testing::WriteWav(root_ / "Sounds/Broken.wav", longer, 48000);
  for (int reset = 0; reset < 2; ++reset) {
    engine::Runtime::Reset();
    const engine::AudioClip* kept = Audio::Clip("Beep");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->frames, 4800);
    EXPECT_EQ(kept->sampleRate, 48000);
    EXPECT_EQ(Audio::Clip("Broken"), nullptr);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);  // once a world

  Audio::KeepReadClips(false);
  engine::Runtime::Reset();
  ASSERT_NE(Audio::Clip("Beep"), nullptr);
  EXPECT_EQ(Audio::Clip("Beep")->frames, 9600);
  EXPECT_NE(Audio::Clip("Broken"), nullptr);
}
