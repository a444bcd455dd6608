/*
 * Runs the level-up screen on a real engine runtime and checks which cutscenes are queued, the
 * bar's range and the final texts. Each test builds the screen under a fresh root, starts a show
 * and steps frames until the chain reports its end.
 */
#include "presentation/screens/LevelUpDisplayControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "presentation/screens/CutsceneActions.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

class LevelUpDisplayTest : public ::testing::Test {
 protected:
  // Resetting the runtime before and after each test keeps objects and cutscenes from carrying
  // over.
  void SetUp() override {
    engine::Runtime::Reset();
    root = engine::GameObject::Create("Root");
    screen = LevelUpDisplayControl::Build(root, "LevelUp");
  }
  void TearDown() override { engine::Runtime::Reset(); }
  std::vector<std::string> Chain() const {
    std::vector<std::string> names;
    for (const auto& cutscene : screen->cutscenesToPlay) names.push_back(cutscene->gameObject()->name());
    return names;
  }
  // Stops after 600 frames, or 10 seconds, so a chain that never ends fails a check instead of
  // hanging. The longest chain here lasts about 1.2 + 1.0 = 2.2 seconds.
  void PlayOut() {
    for (int i = 0; i < 600 && !screen->animFinished; ++i) engine::Runtime::Step(1.0f / 60.0f);
  }
  // The child must be a name that Build gave to a label, as the lookup result is used unchecked.
  std::string Text(const char* child) const {
    return root->transform()->Find(std::string("LevelUp/") + child)->gameObject()->GetComponent<ui::Label>()->text();
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<LevelUpDisplayControl> screen;
};

TEST_F(LevelUpDisplayTest, EqualLevelsShowNothing) {
  screen->ShowAnim(LevelUpDisplayControl::GameParams().SetLevels(0.4f, 0.4f).SetLevelNames("Rookie", "Rookie"));
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_TRUE(screen->cutscenesToPlay.empty());
  // The parameters are stored even when the show is turned down.
  EXPECT_FLOAT_EQ(screen->p.prevLevel, 0.4f);
}

TEST_F(LevelUpDisplayTest, ProgressWithinALevelPlaysOnlyTheBar) {
  screen->ShowAnim(LevelUpDisplayControl::GameParams().SetLevels(2.6f, 2.9f).SetLevelNames("Club", "Club"));
  ASSERT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_EQ(Chain(), (std::vector<std::string>{"AddSkill"}));
  EXPECT_NEAR(screen->tweenFill->from, 0.6f, 1e-5);
  EXPECT_NEAR(screen->tweenFill->to, 0.9f, 1e-5);
  EXPECT_EQ(screen->nextLevelTextLevel->text, "Level 2");
  EXPECT_EQ(Text("Subtitle"), "Level 2");
  PlayOut();
  EXPECT_TRUE(screen->touchToContinue->activeSelf());
  EXPECT_NEAR(screen->levelSlider->fillAmount(), 0.9f, 1e-5);
}

TEST_F(LevelUpDisplayTest, OneOrTwoLevelsGainedPlayTheNewLevelAfterTheBar) {
  struct Case {
    float from, to;
    const char* level;
  };
  // The second case reuses the screen closed by the first. Both targets are measured from level 2,
  // so 3.2 gives 1.2 and 4.1 gives 2.1, and either way the bar ends full.
  for (const Case& c : {Case{2.6f, 3.2f, "Level 3"}, Case{2.6f, 4.1f, "Level 4"}}) {
    bool done = false;
    screen->ShowAnim(LevelUpDisplayControl::GameParams()
                         .SetLevels(c.from, c.to)
                         .SetLevelNames("Club", "Contender")
                         .SetDelegate([&done] { done = true; }));
    EXPECT_EQ(Chain(), (std::vector<std::string>{"AddSkill", "NewSkillLevel"})) << c.to;
    EXPECT_NEAR(screen->tweenFill->to, c.to - 2.0f, 1e-5);
    EXPECT_EQ(screen->setLevelText->text, "Contender");
    // A touch while the chain plays does nothing.
    engine::Runtime::Step(1.0f / 60.0f);
    screen->OnContinue();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    PlayOut();
    EXPECT_EQ(Text("NextLevel"), c.level);
    EXPECT_EQ(Text("LevelName"), "Contender");
    EXPECT_FLOAT_EQ(screen->levelSlider->fillAmount(), 1.0f);  // past a level: a full bar
    // PlayOut has let the chain finish, so the same touch that was ignored above now closes the
    // screen and calls the delegate.
    screen->OnContinue();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(done);
  }
}

}  // namespace
