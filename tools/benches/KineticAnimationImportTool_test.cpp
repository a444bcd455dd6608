/*
 * Steps the import scene frame by frame and checks its exit code, its log and the database it
 * writes. The fixture gives each test a fresh runtime at 60 frames a second, the registered scene
 * and a temporary folder. Run sets the options, loads the scene and steps until the tool quits;
 * the test of an import that never ends steps by itself, so that it can switch the importer off
 * midway. Measured values are compared with the clips sampled directly, and the whole database
 * with the shipped asset.
 */
#include "tools/benches/KineticAnimationImportTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/animation/AnimationClip.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"
#include "match/kinetic/PlayerAnimationSet.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// A file that is missing or cannot be opened gives an empty string, so callers that need the file
// assert that the text is not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class KineticAnimationImportToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The tool limits an import by frames, so its 1200 frames amount to 20 s only at this rate.
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    KineticAnimationImportTool::Register();
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, which is why TearDown removes the folder.
    folder_ = fs::temp_directory_path() / ("tt-animation-import-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the constants go before the runtime they were set
    // up on is reset.
    constants_.reset();
    engine::Runtime::Reset();
    // Options are global, so an --all left behind would reach the next test.
    engine::CommandLine::Clear();
    fs::remove_all(folder_);
  }
  // Runs the tool scene with the options until it quits; its exit code.
  static int Run(std::initializer_list<std::pair<const char*, const char*>> options) {
    for (const auto& [name, value] : options) engine::CommandLine::Set(name, std::string(value));
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(KineticAnimationImportTool::kScene));
    // The bound turns a tool that never quits into a failed expectation below instead of an
    // endless loop.
    for (int frame = 0; frame < 20000 && !engine::Application::quitRequested(); ++frame) engine::Runtime::Step();
    EXPECT_TRUE(engine::Application::quitRequested());
    return engine::Application::exitCode();
  }

  fs::path folder_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// An import that never reports its end: the driver gives up after 1200 frames (20 s at 60 frames a
// second) with its line and a failed exit, and not before.
TEST_F(KineticAnimationImportToolTest, AnImportThatNeverEndsFailsTheRunAfterTwentySecondsOfFrames) {
  engine::CommandLine::Set("animation", std::string("HopLeftShort"));
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(KineticAnimationImportTool::kScene));
  engine::Runtime::Step();  // the driver starts the import
  const engine::Ref<KineticAnimationImportTool> tool = engine::Object::FindObjectOfType<KineticAnimationImportTool>();
  ASSERT_TRUE(tool);
  ASSERT_TRUE(tool->importer);
  ASSERT_TRUE(log.Contains("Importing HopLeftShort, "));
  tool->importer->SetEnabled(false);  // the animation is no longer measured: the import never ends

  // Starts at 1 for the step already made, so frames equals the number of steps so far. The limit
  // falls on step 1200 if the first step also ran Update, or on 1201 if it ran only Start, which
  // the range below allows for.
  int frames = 1;
  for (; frames < 1300 && !engine::Application::quitRequested(); ++frames) engine::Runtime::Step();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_GE(frames, 1200);
  EXPECT_LE(frames, 1202);
  EXPECT_EQ(engine::Application::exitCode(), 1);
  EXPECT_TRUE(log.Has("The animator never finished HopLeftShort within 20 s"));
  EXPECT_FALSE(log.Contains("Measured HopLeftShort"));
}

// The database asset is measured from the animation set by the tool, never edited by hand. Set
// TT_REGENERATE_ASSETS=1 to rewrite it after changing the set or the tool.
TEST_F(KineticAnimationImportToolTest, TheShippedDatabaseIsTheOneTheToolMeasuresFromTheAnimationSet) {
  const fs::path out = folder_ / "KineticAnimationInfoDB.json";
  engine::LogCapture log;
  ASSERT_EQ(Run({{"all", ""}, {"out", out.c_str()}}), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Wrote the database of 32 animations to " + out.string()));
  // A missing clip or hit event is logged without changing the exit code, so the errors are
  // counted separately.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  const std::string generated = ReadFile(out);
  // Has to stop the test here: going on with an empty text could overwrite the shipped asset when
  // regeneration is asked for.
  ASSERT_FALSE(generated.empty());
  const std::string shipped = engine::Resources::PathOf("KineticAnimationInfoDB");
  const char* regenerate = std::getenv("TT_REGENERATE_ASSETS");
  // The temporary stream is closed at the end of this statement, so the read below sees the
  // complete new file.
  if (regenerate != nullptr && std::string(regenerate) == "1") std::ofstream(shipped, std::ios::binary) << generated;
  const std::string committed = ReadFile(shipped);
  ASSERT_FALSE(committed.empty()) << shipped;
  // Compares parsed values, so differences in indentation or key order do not matter.
  EXPECT_EQ(nlohmann::json::parse(committed), nlohmann::json::parse(generated))
      << "assets/KineticAnimationInfoDB.json differs from what the import tool measures; regenerate it with "
         "TT_REGENERATE_ASSETS=1";
  EXPECT_FALSE(fs::exists(out.string() + ".part"));
}

TEST_F(KineticAnimationImportToolTest, EveryRecordIsMeasuredFromItsClipWithOneCheckpoint) {
  const fs::path out = folder_ / "db.json";
  ASSERT_EQ(Run({{"all", ""}, {"out", out.c_str()}}), 0);
  KineticAnimationInfoDB db;
  from_json(nlohmann::json::parse(ReadFile(out)), db);
  const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  ASSERT_NE(set, nullptr);
  // Animation time that passes in one frame: a sixtieth of a second at scale 0.1, about 0.0017 s.
  const float dt = engine::Runtime::frameStep() * KineticAnimationImportTool::kImportTimeScale;
  int measured = 0;
  for (const engine::AnimationClip& clip : set->clips) {
    const MoveAnimationInfo* record = db.GetAnimation(clip.name);
    if (record == nullptr) continue;  // idle and walking are not measured
    SCOPED_TRACE(clip.name);
    ++measured;
    EXPECT_FLOAT_EQ(record->clipLength, clip.length);
    const Vector3 end = clip.RootPositionAt(clip.length) - clip.RootPositionAt(0.0f);
    EXPECT_LT((record->positionChange - end).magnitude(), 1e-4f) << record->positionChange.ToString();
    EXPECT_TRUE(record->rotationChange == engine::Quaternion::identity());
    ASSERT_EQ(record->checkpoints.size(), 1u);
    const KineticAnimationInfo::CheckpointInfo& c = record->checkpoints[0];
    const float window = record->adjustmentsTimeWindow.min;
    // The checkpoint is due at 90% of the start of the adjustment window, or at 20% of the clip
    // when there is no such start. A window from 0.5 s gives 0.45 s; a 1 s clip without one gives
    // 0.2 s.
    const float at = window > 0.0f ? 0.9f * window : 0.2f * clip.length;
    // The checkpoint is taken on a frame, so it may lie up to one frame's time after the due
    // moment but not before it. The 1e-5 absorbs rounding.
    EXPECT_GE(c.time, at - 1e-5f);
    EXPECT_LT(c.time, at + dt + 1e-5f);
    // Sampled at the recorded time rather than the due one, so the late frame adds no error and
    // the tolerance can stay at 1e-4.
    const Vector3 root = clip.RootPositionAt(c.time) - clip.RootPositionAt(0.0f);
    EXPECT_LT((c.positionChange - root).magnitude(), 1e-4f) << c.positionChange.ToString();
    // The hand is measured from where the root stood at the start of the clip, so the root's own
    // travel up to this moment is included.
    const Vector3 hand = clip.BonePositionAt(PlayerAnimationSet::kHandBone, c.time) - clip.RootPositionAt(0.0f);
    EXPECT_LT((c.hitHandPositionChange - hand).magnitude(), 1e-4f) << c.hitHandPositionChange.ToString();
    if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) {
      EXPECT_FLOAT_EQ(hit->hitTime, clip.EventTime(PlayerAnimationSet::kHitEvent));
      // The racket's place at the hit moment, within what it travels in the rest of a frame.
      const Vector3 racket =
          clip.BonePositionAt(PlayerAnimationSet::kRacketBone, hit->hitTime) - clip.RootPositionAt(0.0f);
      EXPECT_LT((hit->hitPosition - racket).magnitude(), 0.05f)
          << hit->hitPosition.ToString() << " " << racket.ToString();
      // The clips turn neither the root nor the bones.
      EXPECT_TRUE(hit->handRotationAtHit == engine::Quaternion::identity());
      EXPECT_TRUE(hit->racketRotationAtHit == engine::Quaternion::identity());
    }
  }
  // Clips without a record are skipped above, so an empty database would pass the loop; this count
  // is what catches it.
  EXPECT_EQ(measured, 32);
  // Every name of the enumerations has its record.
  for (int i = 0; i < kinetic_names::kAllCount; ++i) {
    const auto value = static_cast<KineticAnimationsStateEnum>(i);
    EXPECT_NE(db.GetAnimation(kinetic_names::NameOf(value)), nullptr) << kinetic_names::NameOf(value);
  }
}

TEST_F(KineticAnimationImportToolTest, BadCommandLinesAndAnUnwritableFileEndTheRunWithoutAFile) {
  struct Case {
    const char* all;  // null: not given
    const char* animation;
    const char* out;
    int exitCode;
    std::string error;
  };
  // The folder is never created, so opening the partial file fails and the tool ends with 1 rather
  // than 2.
  const std::string missing = (folder_ / "no-such-folder" / "db.json").string();
  const std::string plain = (folder_ / "db.json").string();
  const Case cases[] = {
      {nullptr, nullptr, plain.c_str(), 2, "--out writes the whole database: give it with --all"},
      {"", "Smash", plain.c_str(), 2, "--all measures every animation: leave out --animation"},
      {"", nullptr, "", 2, "--out needs a value"},
      {"", nullptr, missing.c_str(), 1, "Cannot write the database to " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The quit request of the previous case would otherwise end the loop in Run before its first
    // step.
    engine::Application::Reset();
    engine::CommandLine::Clear();
    if (c.all) engine::CommandLine::Set("all", std::string(c.all));
    if (c.animation) engine::CommandLine::Set("animation", std::string(c.animation));
    engine::LogCapture log;
    // The unwritable path shows up only after every animation has been measured, since the file is
    // opened at the very end; the other cases end in Start.
    EXPECT_EQ(Run({{"out", c.out}}), c.exitCode);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error));
    EXPECT_FALSE(fs::exists(plain));
    EXPECT_FALSE(fs::exists(missing + ".part"));
  }
}

}  // namespace
