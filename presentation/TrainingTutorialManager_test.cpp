#include "presentation/TrainingTutorialManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace {

class TrainingTutorialManagerTest : public engine::testing::EngineTest {
 protected:
  long Starts() const {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [](const engine::LogLine& line) { return line.text == "DoShowTrainingTutorial"; });
  }

  engine::LogCapture log;
};

TEST_F(TrainingTutorialManagerTest, ActivatingTheObjectStartsTheLessonOnce) {
  auto object = engine::GameObject::Create("TrainingTutorial");
  object->SetActive(false);
  auto tutorial = object->AddComponent<TrainingTutorialManager>();
  engine::Runtime::Run(3);
  EXPECT_EQ(Starts(), 0);  // an inactive object waits

  tutorial->AdvanceTutorial();
  EXPECT_TRUE(tutorial->shouldAdvanceTutorial);
  object->SetActive(true);
  EXPECT_EQ(Starts(), 1);
  EXPECT_FALSE(tutorial->shouldAdvanceTutorial);  // an advance from before the lesson is dropped
  engine::Runtime::Run(3);
  EXPECT_EQ(Starts(), 1);

  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(Starts(), 2);  // a new activation starts a new lesson
}

}  // namespace
