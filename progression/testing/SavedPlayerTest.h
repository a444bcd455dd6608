#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Runtime.h"
#include "engine/testing/TempDataDir.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/ZbPlayerSettings.h"

// Fixture for tests over saved files: a fresh storage folder, default configuration and rooms,
// a fresh engine and no player accessor yet (the first use loads or makes the player).
class SavedPlayerTest : public ::testing::Test {
 protected:
  // The reset comes first: it drops every instance in engine::Services.
  void SetUp() override {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
  }
  void TearDown() override {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }

  TempDataDir dir;
};
