#pragma once

// The fixture of the tests that draw the game off screen (Mesa) and read the frame back: a fresh
// runtime, settings and parameters around each test, a data folder of its own, the frame read
// back, and the seeded headless match played until a test's moment comes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/math/Color.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace shell_testing {

// A frame read back, rows from the top.
struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  // The pixel at a screen point (origin bottom left, as the cameras give it).
  engine::Color At(float x, float y) const {
    const int px = static_cast<int>(std::floor(x));
    const int py = height - 1 - static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= width || py >= height) return {};
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f};
  }
};

// The distance of two colours in RGB.
inline float Distance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

class OffscreenMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    auto backend = engine::OffscreenBackend::Create();
    ASSERT_NE(backend, nullptr) << "Mesa's off-screen renderer is needed";
    offscreen = backend.get();
    engine::Display::SetBackend(std::move(backend));
  }
  void TearDown() override {
    engine::Display::Reset();
    Reset();
    engine::CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }
  // The frame drawn now.
  Frame Draw() {
    engine::Display::backend().Present();
    return {offscreen->Pixels(), offscreen->frameWidth(), offscreen->frameHeight()};
  }
  // The seeded headless match, played until `until` holds (at most a minute of match time).
  template <class Until>
  bool PlayMatchUntil(int seed, Until until) {
    engine::CommandLine::Clear();
    engine::CommandLine::Set("match", std::string());
    engine::CommandLine::Set("autopilot", std::string("1"));
    engine::Random::InitState(seed);
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      engine::Runtime::Step();
      // Past the versus intro, which the run taps through.
      if (!IntroShowing() && until()) return true;
    }
    return false;
  }
  static bool IntroShowing() {
    for (const auto& hud : engine::Object::FindObjectsOfType<MatchUI>()) {
      if (hud->intro && hud->intro->gameObject()->activeInHierarchy()) return true;
    }
    return false;
  }
  // The running match of the scene, or none.
  static engine::Ref<TableTennisMatchController> Match() {
    const auto starter = engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    return starter ? starter->match : engine::Ref<TableTennisMatchController>();
  }

  engine::OffscreenBackend* offscreen = nullptr;
  TempDataDir dir;
};

}  // namespace shell_testing
