/*
 * Checks the cutscene clock and the easing curves through the engine's test runtime. The first
 * test steps the runtime past an action's window and reads what the action logged. The second
 * compares Ease at its ends, outside its range and at the midpoint.
 */
#include "engine/cutscene/Cutscene.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/cutscene/Ease.h"
#include "engine/testing/EngineTest.h"

namespace {

class Recording : public engine::CutsceneAction {
 public:
  // Must be set before the action starts, since OnStart and OnEnd dereference it.
  std::vector<std::string>* log = nullptr;
  // Starts at -1, a value the clamped elapsed time can't take, so a missing OnUpdate would show.
  float last = -1;
  void OnStart() override { log->push_back("start"); }
  void OnUpdate(float elapsed) override { last = elapsed; }
  void OnEnd() override { log->push_back("end"); }
};

class CutsceneTest : public engine::testing::EngineTest {};

TEST_F(CutsceneTest, ActionsRunInTheirWindowsOnRealTimeAndTheEndIsRaisedOnce) {
  auto cutscene = engine::GameObject::Create("Cutscene")->AddComponent<engine::Cutscene>();
  std::vector<std::string> log;
  auto action = std::make_shared<Recording>();
  action->log = &log;
  action->startTime = 0.5f;
  action->duration = 0.5f;
  cutscene->actions.push_back(action);
  int ends = 0;
  engine::ScopedConnection c = cutscene->onFinished().Connect([&ends] { ++ends; });
  engine::Runtime::Step();
  engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the cutscene
  cutscene->Play();
  engine::Runtime::RunFor(0.4f);
  EXPECT_TRUE(log.empty());
  // About 0.7 s in all: past the start at 0.5, before the end at 1.0.
  engine::Runtime::RunFor(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
  // The clock has passed 1.0 by now, but elapsed is capped at the duration.
  EXPECT_FLOAT_EQ(action->last, 0.5f);
  EXPECT_FALSE(cutscene->isPlaying());
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(ends, 1);
}

TEST_F(CutsceneTest, EasesStartAndEndOnTheirValues) {
  for (auto type : {engine::EaseType::Linear, engine::EaseType::EaseInQuad, engine::EaseType::EaseOutQuad,
                    engine::EaseType::EaseInOutQuad, engine::EaseType::EaseOutBack}) {
    EXPECT_FLOAT_EQ(engine::Ease(type, 2, 3, 0, 1), 2.0f);
    EXPECT_FLOAT_EQ(engine::Ease(type, 2, 3, 1, 1), 5.0f);
    EXPECT_FLOAT_EQ(engine::Ease(type, 2, 3, 7, 1), 5.0f) << "clamped";
    EXPECT_FLOAT_EQ(engine::Ease(type, 2, 3, 0, 0), 5.0f) << "no duration";
  }
  // Here t * 2 is 1, so the second half of the curve answers: 0 - 0.5 * (0 - 1) = 0.5.
  EXPECT_FLOAT_EQ(engine::Ease(engine::EaseType::EaseInOutQuad, 0, 1, 0.5f, 1), 0.5f);
  // 0.5 * 0.5 gives 0.25; the ease-out below gives 0.75.
  EXPECT_LT(engine::Ease(engine::EaseType::EaseInQuad, 0, 1, 0.5f, 1), 0.5f);
  EXPECT_GT(engine::Ease(engine::EaseType::EaseOutQuad, 0, 1, 0.5f, 1), 0.5f);
}

}  // namespace
