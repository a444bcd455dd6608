#pragma once

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine::testing {

// Fixture that starts and ends every test with an empty engine: each test plays in a world of its
// own, made in SetUp (the one before is destroyed) and destroyed in TearDown, which leaves a new,
// empty world in force for what runs between the tests.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Create(); }
  void TearDown() override {
    World::Destroy();
    World::Create();
  }
};

}  // namespace engine::testing
