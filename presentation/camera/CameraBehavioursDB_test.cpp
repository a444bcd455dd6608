/*
 * Checks the lookup rules on small hand-filled databases, the JSON reading with its error paths,
 * and finally the shipped assets. The hand-filled tests add all behaviours first and query
 * afterwards, because the first query fixes the joined list. The shipped-asset test needs the
 * engine fixture, while the others work on a plain local database.
 */
#include "presentation/camera/CameraBehavioursDB.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/testing/ShippedAssets.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

using Interval = TTCameraBehaviour::GameplayIntervalType;
using G = CameraGroupType;

// Fills only the fields the lookup reads, plus a name to recognise the result by. The returned
// reference can dangle after the next AddTo on the same list, as emplace_back may move the
// elements.
template <class T>
T& AddTo(std::vector<T>& list, const char* name, Interval interval, std::vector<G> groups,
         std::vector<Interval> more = {}) {
  T& b = list.emplace_back();
  b.name = name;
  b.gameIntervalType = interval;
  b.supportedGroups = std::move(groups);
  b.additionalTypes = std::move(more);
  return b;
}

// Turns a null result into "none", so missing behaviours fit in the same table of expected names.
std::string Picked(CameraBehavioursDB& db, G group, Interval interval) {
  const TTCameraBehaviour* b = db.GetCameraBehaviour(group, interval);
  return b != nullptr ? b->name : "none";
}

TEST(CameraBehavioursDBTest, PicksByGroupAndSituationStaticFirstThenFallsBackToTheSituation) {
  CameraBehavioursDB db;
  // Listed before the static cameras, joined after them.
  AddTo(db.playCameras, "play g0", Interval::RegularPlayCamera, {G::Group0});
  AddTo(db.playCameras, "play g0 second", Interval::RegularPlayCamera, {G::Group0});
  AddTo(db.prepareBehaviours, "prepare g1", Interval::RegularPlayCamera, {G::Group1});
  AddTo(db.staticCameras, "static g1", Interval::RegularPlayCamera, {G::Group1});
  AddTo(db.observeBehaviours, "observe no group", Interval::BallHitNet, {});
  // Found for BallMissTable through its additional type only. It beats "zoom g3", whose main type
  // is BallMissTable, because the look-at cameras are joined before the zoom cameras.
  AddTo(db.lookAtCameras, "look extra", Interval::WinShot, {G::Group3}, {Interval::BallMissTable});
  AddTo(db.zoomCameras, "zoom g3", Interval::BallMissTable, {G::Group3});

  const struct {
    G group;
    Interval interval;
    const char* expected;
  } cases[] = {
      {G::Group0, Interval::RegularPlayCamera, "play g0"},    // earlier entry of a kind wins
      {G::Group1, Interval::RegularPlayCamera, "static g1"},  // static before every other kind
      {G::Group5, Interval::RegularPlayCamera, "static g1"},  // no such group: first of the situation
      {G::Group0, Interval::BallHitNet, "observe no group"},  // no groups: only as the fallback
      {G::Group3, Interval::BallMissTable, "look extra"},     // an additional type counts in full
      {G::Group0, Interval::BallMissTable, "look extra"},
      {G::Group3, Interval::WinShot, "look extra"},
      {G::Group0, Interval::IntroCamera, "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Picked(db, c.group, c.interval), c.expected)
        << CameraGroupName(c.group) << " " << TTCameraBehaviour::IntervalName(c.interval);
  }
  // The joined list is built once: later entries are not seen.
  const auto* first = &db.GetAllBehaviours();
  // Seven is the number of AddTo calls above: two play cameras and one each of prepare, static,
  // observe, look-at and zoom.
  EXPECT_EQ(db.GetAllBehaviours().size(), 7u);
  EXPECT_EQ(&db.GetAllBehaviours(), first);
  EXPECT_EQ(db.GetAllBehaviours().front()->name, "static g1");
}

TEST(CameraBehavioursDBTest, UsedGroupsAreListedOnceInAscendingOrder) {
  CameraBehavioursDB db;
  // Group5 is listed twice but expected once, and DefaultGroup comes last because it has the
  // highest value, not because of its place here. The racket camera without groups adds nothing.
  AddTo(db.zoomCameras, "a", Interval::ServeCamera, {G::DefaultGroup, G::Group5, G::Group5});
  AddTo(db.staticCameras, "b", Interval::ServeCamera, {G::Group2});
  AddTo(db.racketCameras, "c", Interval::ServeCamera, {});
  EXPECT_EQ(db.UsedCameraGroupTypes(), (std::vector<G>{G::Group2, G::Group5, G::DefaultGroup}));
  EXPECT_TRUE(CameraBehavioursDB().UsedCameraGroupTypes().empty());
}

TEST(CameraBehavioursDBTest, SituationsAndGroupsReadByNameOrNumberAndBadOnesAreRefusedWithTheirPath) {
  CameraBehavioursDB db;
  // Mixes names and numbers in the same arrays: 2 is read as RegularPlayCamera and 3 as Group3.
  from_json(nlohmann::json::parse(R"({"staticCameras": [{"name": "s", "gameIntervalType": "WinShot",
      "additionalTypes": [2, "IntroCamera"], "supportedGroups": ["DefaultGroup", 3], "fov": 30,
      "position": {"x": 1, "y": 2, "z": 3}}]})"),
            db);
  ASSERT_EQ(db.staticCameras.size(), 1u);
  const TTCameraBehaviourStaticCamera& s = db.staticCameras[0];
  EXPECT_EQ(s.gameIntervalType, Interval::WinShot);
  EXPECT_EQ(s.additionalTypes, (std::vector<Interval>{Interval::RegularPlayCamera, Interval::IntroCamera}));
  EXPECT_EQ(s.supportedGroups, (std::vector<G>{G::DefaultGroup, G::Group3}));
  EXPECT_FLOAT_EQ(s.fov, 30.0f);
  // The JSON has no moveSpeed, so this checks that an absent key leaves the member's default in
  // place.
  EXPECT_FLOAT_EQ(s.moveSpeed, 4.0f);
  EXPECT_FLOAT_EQ(s.position.z, 3.0f);

  // Each text breaks one rule, and the message must name the exact place, including the array
  // index. The number 18 is the first one past DefaultGroup, which is 17. A known key in the wrong
  // kind of camera is refused just like an invented one.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"playCameras": [{"gameIntervalType": "Serve"}]})",
       "playCameras[0].gameIntervalType: unknown name \"Serve\""},
      {R"({"playCameras": [{"supportedGroups": ["Group1", 18]}]})",
       "playCameras[0].supportedGroups[1]: out of range: 18"},
      {R"({"lookAtCameras": [{"slowdownTime": true}]})", "lookAtCameras[0].slowdownTime: unknown key"},
      {R"({"cameras": []})", "cameras: unknown key"},
  };
  for (const auto& c : cases) {
    CameraBehavioursDB bad;
    try {
      from_json(nlohmann::json::parse(c.text), bad);
      // Reached only if reading did not throw; without it an accepted bad text would pass
      // unnoticed.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

class ShippedCameraBehavioursTest : public engine::testing::EngineTest {};

// Every situation the match raises has a behaviour in every view the player can pick, so a
// match always has a camera behaviour.
TEST_F(ShippedCameraBehavioursTest, EveryRaisedSituationHasABehaviourInEveryUsedGroup) {
  // Checked first, so a broken asset is reported by its own errors and not as a missing behaviour
  // further down.
  EXPECT_EQ(ShippedAssetErrors({"CameraBehavioursDB", "CameraSettings"}), std::vector<std::string>{});
  const auto db = CameraBehavioursDB::instance();
  ASSERT_TRUE(db);
  const std::vector<G> groups = db->UsedCameraGroupTypes();
  // With a single used group the change button would have no other view to step to.
  ASSERT_GE(groups.size(), 2u);
  const Interval raised[] = {Interval::ServeCamera,  Interval::ReceiveServeCamera, Interval::RegularPlayCamera,
                             Interval::BallHitMiss,  Interval::BallMissTable,      Interval::WinShot,
                             Interval::RacketCamera, Interval::IntroCamera};
  for (G group : groups) {
    for (Interval interval : raised) {
      // As the lookup falls back to the situation alone, null appears here only if no behaviour at
      // all covers the interval.
      EXPECT_NE(db->GetCameraBehaviour(group, interval), nullptr)
          << CameraGroupName(group) << " " << TTCameraBehaviour::IntervalName(interval);
    }
  }
  // The intro is set without a player: only kinds that need none may serve it.
  const TTCameraBehaviour* intro = db->GetCameraBehaviour(groups[0], Interval::IntroCamera);
  // Ends the test on null, since the next line calls through the pointer.
  ASSERT_NE(intro, nullptr);
  EXPECT_STREQ(intro->kindName(), "StaticCamera");
}

}  // namespace
