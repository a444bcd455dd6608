// The game's match scene heard through OpenAL Soft's loopback device: each stroke's clip sounds
// in the frame of the strike, each table bounce's in the frame of the bounce at the ball's pitch,
// a long rally starts the crowd's cheers, and the effects volume at 0 silences the match.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/SoundManager.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/AudioTestKit.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

using engine::CommandLine;
using engine::OpenAlBackend;
using engine::testing::LoopbackAudio;
using engine::testing::StereoChunk;

constexpr float kClipRate = 44100.0f;  // the effects' clips
constexpr float kRate = static_cast<float>(LoopbackAudio::kSampleRate);

// How much of the mix (both channels summed) is the clip from its start, played `step` clip
// samples to a mixed sample: the correlation of the two, 1 for the clip alone at any gain and
// near 0 for sounds unlike it (or the clip at another pitch or time).
float Correlation(const StereoChunk& chunk, const engine::AudioClip& clip, double step) {
  double xy = 0, xx = 0, yy = 0;
  for (size_t i = 0; i < chunk.left.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(at);
    if (k + 1 >= clip.samples.size()) break;
    const double f = at - static_cast<double>(k);
    const double expected = (1 - f) * clip.samples[k] + f * clip.samples[k + 1];
    const double mixed = double{chunk.left[i]} + chunk.right[i];
    xy += mixed * expected, xx += mixed * mixed, yy += expected * expected;
  }
  return xx > 0 && yy > 0 ? static_cast<float>(xy / std::sqrt(xx * yy)) : 0.0f;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Voices other than the crowd's murmur.
int Others(const std::vector<engine::OpenAlBackend::VoiceState>& voices) {
  return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                        [](const auto& v) { return v.clip && v.clip->name != "CrowdAmbient"; }));
}

// The headless match of the game (its match scene and report) on the autopilot, heard frame by
// frame through the loopback device at full volumes.
class MatchSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    CommandLine::Set("match", std::string());
    CommandLine::Set("opponent", std::string("Club"));
    CommandLine::Set("points", std::string("11"));
    CommandLine::Set("autopilot", std::string("1"));
    engine::Runtime::SetFrameRate(60);
  }
  void TearDown() override {
    audio.reset();
    Reset();
    CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }
  void Start(uint32_t seed) {
    engine::Random::InitState(seed);
    audio.emplace();
    ASSERT_NE(audio->backend(), nullptr);
    SoundManager::instance()->SetMusicVolume(100);
    SoundManager::instance()->SetSfxVolume(100);
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    report = engine::Object::FindObjectOfType<MatchReport>();
    ASSERT_TRUE(report);
    report->quitWhenDone = false;
    starter = engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    ASSERT_TRUE(starter);
  }
  // Frames until the match and its ball are there.
  void UntilTheMatchPlays() {
    for (int i = 0; i < 600 && !(starter->match && starter->match->ball); ++i) audio->Step();
    ASSERT_TRUE(starter->match && starter->match->ball);
    match = starter->match;
    ball = match->ball.As<PhysicsBall>();
    ASSERT_TRUE(ball);
    classic = match->gameType.As<TableTennisClassic>();
    ASSERT_TRUE(classic);
  }
  OpenAlBackend& backend() { return *audio->backend(); }

  std::optional<LoopbackAudio> audio;
  engine::Ref<MatchReport> report;
  engine::Ref<TableTennisGameStartScript> starter;
  engine::Ref<TableTennisMatchController> match;
  engine::Ref<PhysicsBall> ball;
  engine::Ref<TableTennisClassic> classic;
};

TEST_F(MatchSoundTest, StrokesSoundInTheFrameOfTheStrikeAndBouncesInTheFrameOfTheBounceAtTheBallsPitch) {
  Start(7);
  UntilTheMatchPlays();
  // The ball's sounds play at its pitch (authored 1; a higher one shows that it is the ball's).
  ball->pitch = 1.2f;
  struct Strike {
    engine::Ref<TableTennisPlayerBase> player;
    int frame = 0;
  };
  std::vector<Strike> strikes;
  std::vector<std::pair<int, engine::Vector3>> bounces;
  int frame = 0;
  engine::ScopedConnection onStroke =
      match->strokePlayed().Connect([&](TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight&) {
        strikes.push_back({engine::Ref<TableTennisPlayerBase>(&player), frame});
      });
  engine::ScopedConnection onContact = match->ballContact().Connect([&](HitObjectTag tag, engine::Vector3 at) {
    if (tag == HitObjectTag::Table) bounces.emplace_back(frame, at);
  });

  int strikesHeard = 0, bouncesHeard = 0, cleanOnsets = 0;
  // The voices sounding at the start of the frame's mix.
  std::vector<OpenAlBackend::VoiceState> before = backend().PlayingVoices();
  for (; frame < 60 * 40 && (strikesHeard < 8 || bouncesHeard < 8); ++frame) {
    const size_t strikesBefore = strikes.size(), bouncesBefore = bounces.size();
    const StereoChunk& chunk = audio->Step();
    const std::vector<OpenAlBackend::VoiceState> playing = backend().PlayingVoices();
    // Only the crowd's murmur under the new sound: the mix is mostly the new clip.
    const bool clean = Others(before) == 0 && Others(playing) == 1;

    if (strikes.size() > strikesBefore) {
      const Strike& strike = strikes.back();
      // The source the stroke's clip went to: a hit clip, started at the frame's mix.
      const engine::AudioSource* heard = nullptr;
      for (const engine::Ref<engine::AudioSource>& source : strike.player->audioSources) {
        if (source && source->isPlaying() && StartsWith(source->clip, "ball_hit")) heard = source.get();
      }
      ASSERT_NE(heard, nullptr) << "frame " << frame << ": no stroke clip";
      const auto state = backend().StateOf(heard->voice());
      ASSERT_TRUE(state) << heard->clip;
      EXPECT_TRUE(state->playing);
      EXPECT_EQ(state->clip->name, heard->clip);
      EXPECT_FLOAT_EQ(state->gain, 1.0f) << "volume 1, effects at full";
      EXPECT_FLOAT_EQ(state->pitch, 1.0f);
      EXPECT_NEAR(state->sampleOffset, chunk.left.size() * kClipRate / kRate, 2) << "mixed from the frame's start";
      // From the racket, as near as an ear tells apart (OpenAL is told of a move past that).
      const engine::Vector3 racket = heard->transform()->position();
      const float away = (racket - engine::Audio::listener()->transform()->position()).magnitude();
      EXPECT_LT((state->position - racket).magnitude(), OpenAlBackend::kPositionShare * away + 1e-3f)
          << "from the racket";
      if (clean) {
        EXPECT_GT(Correlation(chunk, *state->clip, kClipRate / kRate), 0.9f) << "frame " << frame;
        ++cleanOnsets;
      }
      ++strikesHeard;
    }
    if (bounces.size() > bouncesBefore) {
      const engine::Vector3 at = bounces.back().second;
      // The youngest table clip playing: the bounce's, from where the ball touched.
      std::optional<OpenAlBackend::VoiceState> bounce;
      for (const auto& v : playing) {
        if (v.clip && StartsWith(v.clip->name, "BallHitTable") && (!bounce || v.sampleOffset < bounce->sampleOffset)) {
          bounce = v;
        }
      }
      ASSERT_TRUE(bounce) << "frame " << frame << ": no table clip";
      EXPECT_FLOAT_EQ(bounce->gain, 1.0f);
      EXPECT_FLOAT_EQ(bounce->pitch, 1.2f);
      EXPECT_NEAR(bounce->sampleOffset, chunk.left.size() * 1.2f * kClipRate / kRate, 2);
      EXPECT_LT((bounce->position - at).magnitude(), 0.1f) << "at the bounce";
      EXPECT_TRUE(bounce->spatial);
      if (clean) {
        EXPECT_GT(Correlation(chunk, *bounce->clip, 1.2 * kClipRate / kRate), 0.9f) << "frame " << frame;
        EXPECT_LT(Correlation(chunk, *bounce->clip, kClipRate / kRate), 0.3f) << "not at the clip's own pitch";
        ++cleanOnsets;
      }
      ++bouncesHeard;
    }
    before = playing;
  }
  EXPECT_GE(strikesHeard, 8);
  EXPECT_GE(bouncesHeard, 8);
  EXPECT_GE(cleanOnsets, 8) << "onsets over the crowd's murmur alone";

  // The effects volume at 0 silences the whole match: the crowd, the ball and the players.
  SoundManager::instance()->SetSfxVolume(0);
  audio->Step();
  for (int i = 0; i < 120; ++i) ASSERT_EQ(audio->Step().Peak(), 0.0f) << "frame " << i;
  EXPECT_FALSE(backend().PlayingVoices().empty()) << "the sources play on, unheard";
  SoundManager::instance()->SetSfxVolume(100);
  audio->Step();
  EXPECT_GT(audio->Step().Rms(), 0.0f);
}

TEST_F(MatchSoundTest, TheCrowdMurmursAndALongRallyStartsItsCheers) {
  Start(7);
  UntilTheMatchPlays();
  // The ambient source loops from the start of the match.
  ASSERT_TRUE(classic->audioSource);
  EXPECT_TRUE(classic->audioSource->isPlaying());
  EXPECT_TRUE(classic->audioSource->loop);
  const auto ambient = backend().StateOf(classic->audioSource->voice());
  ASSERT_TRUE(ambient);
  EXPECT_EQ(ambient->clip->name, "CrowdAmbient");
  EXPECT_FALSE(ambient->spatial);

  // Rally on until a cheer of a long rally starts on a cheer source.
  const engine::AudioSource* cheer = nullptr;
  int shots = 0;
  for (int frame = 0; frame < 60 * 300 && !cheer; ++frame) {
    audio->Step();
    if (!match->ball || !match->ball->isBallInGame()) continue;
    for (const engine::Ref<engine::AudioSource>& source : classic->cheerAudioSources) {
      if (source->isPlaying() && StartsWith(source->clip, "CheerInGame")) {
        cheer = source.get();
        shots = classic->numShotsInPoint;
      }
    }
  }
  ASSERT_NE(cheer, nullptr) << "no long rally cheered";
  EXPECT_GT(shots, 2) << "from the third counted stroke on";
  const auto started = backend().StateOf(cheer->voice());
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->playing);
  EXPECT_EQ(started->clip->name, cheer->clip);

  // The cheer swells: its voice grows louder over the next half second with the crowd's loudness.
  const float firstGain = started->gain;
  for (int i = 0; i < 30; ++i) audio->Step();
  const auto now = backend().StateOf(cheer->voice());
  ASSERT_TRUE(now);
  EXPECT_GT(now->gain, firstGain);
  EXPECT_NEAR(now->gain, classic->cheerVolume(), OpenAlBackend::kGainShare * classic->cheerVolume())
      << "the cheer's volume of the crowd's loudness, as near as an ear tells apart";
  // Mixed all along: the clip has played on by the half second's worth of its samples.
  EXPECT_NEAR(now->sampleOffset - started->sampleOffset, 30 * 800 * cheer->pitch * now->clip->sampleRate / kRate, 2);
}

}  // namespace
