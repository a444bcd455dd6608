// The desktop backend through OpenAL Soft's loopback device: what the sources play comes out of
// the mix at their gain, pitch, group level, place and distance.
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/AudioTestKit.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Audio;
using engine::AudioGroup;
using engine::AudioSource;
using engine::testing::LoopbackAudio;
using engine::testing::StereoChunk;

// Zero crossings upwards of one channel: a sine's frequency times the chunk's seconds.
int RisingCrossings(const std::vector<float>& samples) {
  int n = 0;
  for (size_t i = 1; i < samples.size(); ++i) n += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
  return n;
}

float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float v : samples) sum += double{v} * v;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// A 2 s, 500 Hz tone "Tone" at 48 kHz in an assets folder of its own.
class OpenAlBackendTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = std::filesystem::temp_directory_path() /
            ("tt-openal-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    engine::testing::WriteWav(root_ / "Sounds/Tone.wav", engine::testing::Sine(500, 0.5f, 96000, 48000), 48000);
    engine::Resources::SetRoot(root_.string());
    engine::Runtime::SetFrameRate(60);
    listener_ = engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
  }
  void TearDown() override {
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(root_);
    EngineTest::TearDown();
  }
  engine::Ref<AudioSource> Tone(float volume = 1.0f) {
    engine::Ref<AudioSource> source = engine::GameObject::Create("Emitter")->AddComponent<AudioSource>();
    source->clip = "Tone";
    source->volume = volume;
    return source;
  }
  // The mix of a tenth of a second after a few frames let the voices settle.
  StereoChunk Settled(LoopbackAudio& audio) {
    for (int i = 0; i < 3; ++i) audio.Step();
    return audio.Render(4800);
  }

  std::filesystem::path root_;
  engine::Ref<engine::AudioListener> listener_;
};

TEST_F(OpenAlBackendTest, AFlatSourceIsMixedAtItsGainTimesItsGroupsLevel) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  EXPECT_EQ(Audio::backend().name(), "openal-loopback");
  EXPECT_TRUE(audio.Render(480).Peak() == 0.0f) << "nothing plays yet";

  const engine::Ref<AudioSource> source = Tone(1.0f);
  source->Play();
  const StereoChunk full = Settled(audio);
  ASSERT_GT(full.Rms(), 0.05f);
  EXPECT_NEAR(Rms(full.left), Rms(full.right), 1e-4) << "flat: the same on both sides";
  EXPECT_NEAR(RisingCrossings(full.left), 50, 1) << "500 Hz for a tenth of a second";

  source->volume = 0.5f;
  const StereoChunk half = Settled(audio);
  EXPECT_NEAR(half.Rms() / full.Rms(), 0.5f, 0.01f);

  Audio::SetGroupLevel(AudioGroup::Effects, -6.0206f);
  EXPECT_NEAR(Settled(audio).Rms() / full.Rms(), 0.25f, 0.01f);
  Audio::SetGroupLevel(AudioGroup::Effects, -80.0f);
  EXPECT_EQ(Settled(audio).Peak(), 0.0f) << "the group's floor is silence";

  // Another group is not touched by the effects' level.
  source->outputGroup = AudioGroup::Music;
  source->volume = 1.0f;
  source->Play();
  EXPECT_NEAR(Settled(audio).Rms() / full.Rms(), 1.0f, 0.01f);
}

TEST_F(OpenAlBackendTest, PitchPlaysTheClipFasterAndHigher) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  const engine::Ref<AudioSource> source = Tone();
  source->pitch = 1.5f;
  source->Play();
  const StereoChunk chunk = Settled(audio);
  EXPECT_NEAR(RisingCrossings(chunk.left), 75, 1) << "750 Hz";
  const auto state = audio.backend()->StateOf(source->voice());
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->playing);
  EXPECT_FLOAT_EQ(state->pitch, 1.5f);
  // Three frames of 800 samples and the tenth of a second, at 1.5 clip samples per sample.
  EXPECT_NEAR(state->sampleOffset, (3 * 800 + 4800) * 1.5, 2);
}

TEST_F(OpenAlBackendTest, ASpatialSourceIsHeardFromItsSideAndFadesWithDistance) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  listener_->transform()->SetPosition({0, 0, 0});  // facing +z, up +y: +x is to the right
  const engine::Ref<AudioSource> source = Tone();
  source->spatial = true;
  source->transform()->SetPosition({1, 0, 0});
  source->Play();
  const StereoChunk right = Settled(audio);
  EXPECT_GT(Rms(right.right), 3.0f * Rms(right.left)) << "from the right";

  source->transform()->SetPosition({0, 0, 1});
  const StereoChunk near = Settled(audio);
  EXPECT_NEAR(Rms(near.left), Rms(near.right), 1e-3) << "straight ahead";
  source->transform()->SetPosition({0, 0, 4});
  EXPECT_NEAR(Settled(audio).Rms() / near.Rms(), 0.25f, 0.01f) << "at four times the distance, a quarter";
  source->transform()->SetPosition({0, 0, 0.5f});
  EXPECT_NEAR(Settled(audio).Rms() / near.Rms(), 1.0f, 0.01f) << "no louder inside the least distance";

  // The listener follows its object: moved beside the source, it hears it from its right.
  listener_->transform()->SetPosition({-1, 0, 0.5f});
  const StereoChunk left = Settled(audio);
  EXPECT_GT(Rms(left.right), 3.0f * Rms(left.left)) << "the source now stands to the listener's right";
}

TEST_F(OpenAlBackendTest, VoicesEndWithTheirClipLoopUntilStoppedAndThePoolGivesTheOldestWay) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  const engine::Ref<AudioSource> once = Tone();
  once->pitch = 4.0f;  // half a second
  once->Play();
  const engine::Ref<AudioSource> looping = Tone();
  looping->loop = true;
  looping->pitch = 4.0f;
  looping->Play();
  for (int i = 0; i < 40; ++i) audio.Step();
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FALSE(audio.backend()->StateOf(once->voice()));
  EXPECT_TRUE(looping->isPlaying());
  ASSERT_EQ(audio.backend()->PlayingVoices().size(), 1u);
  looping->Stop();
  EXPECT_TRUE(audio.backend()->PlayingVoices().empty());
  EXPECT_EQ(audio.Render(480).Peak(), 0.0f);

  // More one-shots than voices: the oldest are taken for the newest.
  for (int i = 0; i < engine::OpenAlBackend::kVoices / 4 + 2; ++i) {
    const engine::Ref<AudioSource> s = Tone();
    for (int k = 0; k < 4; ++k) s->PlayOneShot("Tone");
  }
  EXPECT_EQ(audio.backend()->PlayingVoices().size(), static_cast<size_t>(engine::OpenAlBackend::kVoices));
}

// OpenAL hears of a playing voice's changes past what an ear tells apart, measured from what it
// holds (so that small steps add up), and of silence always; the listener likewise.
TEST_F(OpenAlBackendTest, OpenAlIsToldOfChangesAnEarTellsApart) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  listener_->transform()->SetPosition({0, 0, 0});
  const engine::Ref<AudioSource> source = Tone(0.5f);
  source->spatial = true;
  source->transform()->SetPosition({0, 0, 4});
  source->Play();
  audio.Step();
  struct Step {
    const char* what;
    float volume;
    float pitch;
    engine::Vector3 position;
    bool sent;
  };
  const Step steps[] = {
      {"a millimetre's move at 4 m", 0.5f, 1.0f, {0.001f, 0, 4}, false},
      {"another, the two far under 1 % of the distance", 0.5f, 1.0f, {0.002f, 0, 4}, false},
      {"5 cm from what OpenAL holds", 0.5f, 1.0f, {0.05f, 0, 4}, true},
      {"2 % louder", 0.51f, 1.0f, {0.05f, 0, 4}, false},
      {"5 % louder than OpenAL holds", 0.525f, 1.0f, {0.05f, 0, 4}, true},
      {"a whisper above silence stays", 0.0001f, 1.0f, {0.05f, 0, 4}, true},
      {"silence", 0.0f, 1.0f, {0.05f, 0, 4}, true},
      {"back from silence", 0.5f, 1.0f, {0.05f, 0, 4}, true},
      {"a pitch 0.05 % higher", 0.5f, 1.0005f, {0.05f, 0, 4}, false},
      {"a pitch 1 % higher", 0.5f, 1.01f, {0.05f, 0, 4}, true},
  };
  auto held = audio.backend()->StateOf(source->voice());
  ASSERT_TRUE(held);
  for (const Step& step : steps) {
    source->volume = step.volume;
    source->pitch = step.pitch;
    source->transform()->SetPosition(step.position);
    audio.Step();
    const auto now = audio.backend()->StateOf(source->voice());
    ASSERT_TRUE(now) << step.what;
    if (step.sent) {
      EXPECT_FLOAT_EQ(now->gain, step.volume) << step.what;
      EXPECT_FLOAT_EQ(now->pitch, step.pitch) << step.what;
      EXPECT_LT((now->position - step.position).magnitude(), 1e-5f) << step.what;
    } else {
      EXPECT_FLOAT_EQ(now->gain, held->gain) << step.what;
      EXPECT_FLOAT_EQ(now->pitch, held->pitch) << step.what;
      EXPECT_LT((now->position - held->position).magnitude(), 1e-5f) << step.what;
      EXPECT_TRUE(now->gain != step.volume || now->pitch != step.pitch || now->position != step.position)
          << step.what << ": the change is kept from OpenAL";
    }
    held = now;
  }
  EXPECT_GT(Settled(audio).Rms(), 0.01f);

  // The listener: a centimetre's move stays, a few centimetres go through.
  const auto listenerX = [] {
    ALfloat p[3] = {0, 0, 0};
    alGetListenerfv(AL_POSITION, p);
    return p[0];
  };
  listener_->transform()->SetPosition({0.01f, 0, 0});
  audio.Step();
  EXPECT_FLOAT_EQ(listenerX(), 0.0f);
  listener_->transform()->SetPosition({0.05f, 0, 0});
  audio.Step();
  EXPECT_FLOAT_EQ(listenerX(), 0.05f);
}

// Voices are asked whether they still sound only once their clip is due to end; when every voice
// seems taken, all are asked, so one that a raised pitch ended early is found before a sounding
// one is taken. A clip read on a device is uploaded at once, so its first start uploads nothing.
TEST_F(OpenAlBackendTest, AVoiceEndedEarlyIsFoundBeforeASoundingOneIsTaken) {
  LoopbackAudio audio;
  ASSERT_NE(audio.backend(), nullptr);
  engine::OpenAlBackend& backend = *audio.backend();
  const engine::AudioClip* tone = Audio::Clip("Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_NE(tone->backendHandle, 0u) << "uploaded when read";
  engine::VoiceStart start;
  start.clip = tone;
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < engine::OpenAlBackend::kVoices; ++i) voices.push_back(backend.Start(start));
  audio.Render(800);
  backend.Update(voices[5], 1.0f, 100.0f, {});  // the 2 s tone now ends within 20 ms
  audio.Render(4800);
  const engine::VoiceId fresh = backend.Start(start);
  EXPECT_EQ(fresh.index, voices[5].index);
  for (size_t i = 0; i < voices.size(); ++i) {
    if (i == 5) continue;
    const auto state = backend.StateOf(voices[i]);
    EXPECT_TRUE(state && state->playing) << "voice " << i << " still sounds";
  }
  // With every voice sounding, the one started longest ago gives way.
  const engine::VoiceId taken = backend.Start(start);
  EXPECT_EQ(taken.index, voices[0].index);
  EXPECT_FALSE(backend.StateOf(voices[0]));
}

TEST_F(OpenAlBackendTest, ReplacingTheBackendKeepsTheLevelsAndReplaysNothingStale) {
  Audio::SetGroupLevel(AudioGroup::Music, -80.0f);
  const engine::Ref<AudioSource> source = Tone();
  source->outputGroup = AudioGroup::Music;
  {
    LoopbackAudio audio;
    ASSERT_NE(audio.backend(), nullptr);
    source->Play();
    EXPECT_EQ(Settled(audio).Peak(), 0.0f) << "the music group was silenced before the device opened";
    Audio::SetGroupLevel(AudioGroup::Music, 0.0f);
    EXPECT_GT(Settled(audio).Peak(), 0.1f);
  }
  // Back on the null backend, then on a new device: the old voice is gone, a new Play sounds.
  LoopbackAudio again;
  ASSERT_NE(again.backend(), nullptr);
  EXPECT_EQ(Settled(again).Peak(), 0.0f);
  source->Play();
  EXPECT_GT(Settled(again).Peak(), 0.1f);
}

}  // namespace
