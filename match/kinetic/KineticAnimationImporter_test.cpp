#include "match/kinetic/KineticAnimationImporter.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/PlayerAnimationSet.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class KineticAnimationImporterTest : public engine::testing::EngineTest {};

// The database asset is generated from the animation set, never edited by hand. Set
// TT_REGENERATE_ASSETS=1 to rewrite it after changing the set.
TEST_F(KineticAnimationImporterTest, TheCommittedDatabaseIsTheOneTheAnimationSetGives) {
  const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  ASSERT_NE(set, nullptr);
  const std::string generated = KineticAnimationImporter::ImportText(*set);
  const std::string path = engine::Resources::PathOf("KineticAnimationInfoDB");
  const char* regenerate = std::getenv("TT_REGENERATE_ASSETS");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::ofstream(path, std::ios::binary) << generated;
  }
  const std::string committed = ReadFile(path);
  ASSERT_FALSE(committed.empty()) << path;
  EXPECT_EQ(nlohmann::json::parse(committed), nlohmann::json::parse(generated))
      << "assets/KineticAnimationInfoDB.json differs from the animation set; regenerate it with "
         "TT_REGENERATE_ASSETS=1";
}

TEST_F(KineticAnimationImporterTest, MeasuresLengthsHitMomentsAndTheRacketAtTheHit) {
  const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  ASSERT_NE(set, nullptr);
  const auto db = KineticAnimationInfoDB::instance();
  ASSERT_NE(db, nullptr);
  for (const engine::AnimationClip& clip : set->clips) {
    const MoveAnimationInfo* record = db->GetAnimation(clip.name);
    if (record == nullptr) continue;  // idle and walking are not measured
    SCOPED_TRACE(clip.name);
    EXPECT_FLOAT_EQ(record->clipLength, clip.length);
    const engine::Vector3 end = clip.RootPositionAt(clip.length) - clip.RootPositionAt(0.0f);
    EXPECT_NEAR((record->positionChange - end).magnitude(), 0.0f, 1e-6f);
    ASSERT_FALSE(record->checkpoints.empty());
    EXPECT_FLOAT_EQ(record->checkpoints.back().time, clip.length);
    if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) {
      EXPECT_FLOAT_EQ(hit->hitTime, clip.EventTime(PlayerAnimationSet::kHitEvent));
      const engine::Vector3 racket = clip.BonePositionAt(PlayerAnimationSet::kRacketBone, hit->hitTime);
      EXPECT_NEAR((hit->hitPosition - racket).magnitude(), 0.0f, 1e-6f);
    }
  }
  // Every name of the enumerations has its record.
  for (int i = 0; i < kinetic_names::kAllCount; ++i) {
    const auto value = static_cast<KineticAnimationsStateEnum>(i);
    EXPECT_NE(db->GetAnimation(kinetic_names::NameOf(value)), nullptr) << kinetic_names::NameOf(value);
  }
}

}  // namespace
