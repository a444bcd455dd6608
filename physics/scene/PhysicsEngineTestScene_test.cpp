/*
 * Plays the shipped table from Build to the report's quit and checks the log, the exit code and
 * where the balls stop. The other tests cover the reader's limits and a build whose asset cannot
 * be found. All of them go through the engine's global state, such as the object list, the log and
 * the resource root, which the fixture and the tests themselves must leave in order.
 */
#include "physics/scene/PhysicsEngineTestScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/testing/ShippedAssets.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "physics/Shape.h"
#include "physics/scene/PhysicsEngineTest.h"
#include "physics/scene/ZbPCompositeLineCollider.h"

namespace {

using engine::GameObject;
using namespace ZbPhysics;

using PhysicsEngineTestSceneTest = engine::testing::EngineTest;

TEST_F(PhysicsEngineTestSceneTest, TheShippedTableBreaksAndComesToRestOnTheTable) {
  ASSERT_TRUE(PhysicsEngineTestScene::Build());
  const auto world = GameObject::Find("PhysicsEngineTest")->GetComponent<ZbPWorld>();
  const auto bench = GameObject::Find("Bench")->GetComponent<PhysicsEngineTest>();
  ASSERT_TRUE(world && bench);
  const auto cushions = GameObject::Find("PhysicsEngineTest/Cushions");
  ASSERT_TRUE(cushions);
  ASSERT_EQ(cushions->transform()->childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const auto composite = cushions->transform()->GetChild(i)->GetComponent<ZbPCompositeLineCollider>();
    ASSERT_TRUE(composite);
    // Three lines per cushion means four authored points, since each neighbouring pair makes one
    // segment.
    EXPECT_EQ(std::static_pointer_cast<CompositeLineShape>(composite->shape())->lines.size(), 3u);
  }

  // The objects are gone once the scene quits; the world is held here.
  const std::shared_ptr<PhysicsWorld> physics = world->world;
  // Capture starts after Build, so the error count below covers the run alone.
  engine::LogCapture log;
  engine::Runtime::Step();
  EXPECT_EQ(bench->myTestWorld, physics);
  // The cap of 7200 frames, 120 seconds at 60 frames a second, keeps the test from hanging if the
  // report never quits.
  for (int frame = 0; frame < 60 * 120 && !engine::Runtime::quitRequested(); ++frame) engine::Runtime::Step();
  // 16 balls and 6 cushions.
  EXPECT_EQ(physics->physicsBodies.Count(), 22);
  EXPECT_TRUE(log.Contains("Physics bench: 16 balls at rest after "));
  EXPECT_TRUE(log.Contains("BallBall - aabb="));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(engine::Application::exitCode(), 0);
  int resting = 0;
  for (int i = 0; i < physics->physicsBodies.Count(); ++i) {
    const PhysicsBody& body = *physics->physicsBodies[i];
    if (body.type != PhysicsBody::PhysicsBodyType::DynamicBody) continue;
    ++resting;
    EXPECT_FALSE(body.myMotion.isMoving()) << body.tag;
    // The limits apply to ball centres and are symmetric about the origin, so a ball that escaped
    // through a cushion and rolled away fails here.
    EXPECT_LE(std::fabs(body.currentTransform.position.x), 0.675f) << body.tag;
    EXPECT_LE(std::fabs(body.currentTransform.position.z), 1.3f) << body.tag;
  }
  // Makes sure the checks in the loop really ran for 16 balls; the other 6 bodies are skipped as
  // not dynamic.
  EXPECT_EQ(resting, 16);
}

TEST_F(PhysicsEngineTestSceneTest, TheShippedTableLoadsStrictlyAsItsRegisteredType) {
  EXPECT_EQ(ShippedAssetErrors({PhysicsEngineTestTable::kTypeName}), std::vector<std::string>{});
}

// A table that writes the lowest values it may hold is read; one just below them is refused.
TEST_F(PhysicsEngineTestSceneTest, ATableAtItsBoundsIsRead) {
  // Turns both outcomes into text, so acceptance and the exact error message are compared in the
  // same way.
  const auto read = [](const char* text) {
    try {
      PhysicsEngineTestTable table;
      from_json(nlohmann::json::parse(text), table);
      return std::string("ok");
    } catch (const engine::json::SchemaError& e) {
      return std::string(e.what());
    }
  };
  // As floats these values miss the double limits slightly: 0.0001 is stored as about
  // 0.0000999999975 and 0.1, the highest rackGap, as about 0.1000000015. The range check has to
  // allow for that rounding, or a table written exactly at its bounds would be refused.
  EXPECT_EQ(read(R"({"clothRollingFriction": 0.0001, "ballRadius": 0.0001, "rackGap": 0.1})"), "ok");
  EXPECT_EQ(read(R"({"clothRollingFriction": 0.00009})"),
            "clothRollingFriction: expected a number from 0.0001 to 1, got 0.00009");
}

TEST_F(PhysicsEngineTestSceneTest, AnUnreadableTableStopsTheSceneWithAnError) {
  const std::string root = engine::Resources::root();
  // The temporary folder stands in for a root without the table. The checks below use EXPECT,
  // which carries on after a failure, so the old root is put back either way.
  engine::Resources::SetRoot(::testing::TempDir());
  engine::LogCapture log;
  EXPECT_FALSE(PhysicsEngineTestScene::Build());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The physics bench cannot start without its table"));
  engine::Resources::SetRoot(root);
}

}  // namespace
