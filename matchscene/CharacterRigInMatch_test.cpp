// The players' bodies in the game's match scene step as they move: a planted foot stays where it
// stands on the floor, and feet are lifted only while they step.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/looks/CharacterBody.h"
#include "presentation/looks/CharacterMeshes.h"
#include "presentation/looks/CharacterRig.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/testing/SavedPlayerTest.h"

namespace {

using namespace match_testing;
using Bone = CharacterMeshes::Bone;

class CharacterRigInMatchTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // A fixed seed makes the rally, and so the players' steps, repeat from run to run.
    engine::Random::InitState(11);
    // The recording services replace the real ones before a match exists, so a match that ends
    // during the test writes to the log.
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
  }
  void TearDown() override {
    // Puts the default services back, so that the recording ones don't stay in the seam for the
    // next test.
    Seam<MatchEndServices>::Emplace();
    SavedPlayerTest::TearDown();
  }
  std::shared_ptr<RecordingEndServices::Log> log = std::make_shared<RecordingEndServices::Log>();
};

TEST_F(CharacterRigInMatchTest, PlayersFeetStayPlantedOnTheFloorAndStepAsTheyMove) {
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  const auto db = PlayerDB::instance();
  ASSERT_TRUE(db && !db->players.empty());
  // The opponent is a copy of the database's first player, hence the check that the list isn't
  // empty.
  params.opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(db->players.front());
  MatchSceneContent content = MatchSceneContent::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  ASSERT_EQ(content.match()->players.size(), 2u);

  // The foot bones sit at the ankle, so a standing foot is at the ankle's height above the body's
  // root, not at zero.
  const float floor = CharacterMeshes::Ankle(1).y;
  std::array<const CharacterRig*, 2> rigs{};
  for (size_t p = 0; p < 2; ++p) {
    rigs[p] = CharacterBody::RigOf(content.match()->players[p]->gameObject());
    ASSERT_NE(rigs[p], nullptr);
  }
  int steps = 0;
  // Starts all false, so the first frame neither compares a foot with an unset position nor counts
  // a step.
  std::array<std::array<engine::Vector3, 2>, 2> lastFoot{};
  std::array<std::array<bool, 2>, 2> wasPlanted{};
  std::array<engine::Vector3, 2> lastRoot{};
  // Runs up to 480 frames and stops after the first frame with a failure, which keeps one slip
  // from being reported hundreds of times.
  for (int frame = 0; frame < 60 * 8 && !HasFailure(); ++frame) {
    engine::Runtime::Step();
    for (size_t p = 0; p < 2; ++p) {
      SCOPED_TRACE(p);
      const CharacterRig& rig = *rigs[p];
      const engine::Vector3 root = rig.transform()->position();
      // A body placed anew puts its feet down anew.
      const bool placed = frame > 0 && engine::Vector3::Distance(root, lastRoot[p]) > CharacterRig::kPlaceDistance;
      for (size_t i = 0; i < 2; ++i) {
        const engine::Vector3 at = rig.bones[i == 0 ? Bone::FootRight : Bone::FootLeft]->position();
        const float height = at.y - root.y;
        const bool planted = !rig.feet[i].stepping;
        EXPECT_GE(height, floor - 1e-3f) << "frame " << frame;
        if (planted) {
          EXPECT_NEAR(height, floor, 1e-3f) << "frame " << frame << ": a planted foot stands on the floor";
          // The foot must have been planted on both frames: one that has just landed has rightly
          // moved since the last frame.
          if (wasPlanted[p][i] && !placed) {
            EXPECT_LT(engine::Vector3::Distance(at, lastFoot[p][i]), 1e-3f) << "frame " << frame << ": slid";
          }
        } else {
          EXPECT_LE(height, floor + CharacterRig::kStepLift + 1e-3f) << "frame " << frame;
          // Counts only the change from planted to lifted, so a step that lasts ten frames adds
          // one. The total covers both feet of both players.
          if (wasPlanted[p][i]) ++steps;
        }
        lastFoot[p][i] = at;
        wasPlanted[p][i] = planted;
      }
      lastRoot[p] = root;
    }
  }
  EXPECT_GE(steps, 4) << "the players step as they move about";
}

}  // namespace
