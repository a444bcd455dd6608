// The development scenes as a developer opens them: the opponents' look editor dresses its three
// previews in the chosen look, and the skill card previews, grants and resets the style's gains.
#include "shell/DevelopmentScenes.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "multiplayer/local/GyroControllerControl.h"
#include "multiplayer/local/GyroControllerDisplay.h"
#include "multiplayer/local/GyroPairScene.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModelRecords.h"
#include "shell/GameScenes.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/AiCustomisationController.h"
#include "social/looks/PersonaModel.h"
#include "social/profile/CardProfile.h"
#include "ui/Button.h"
#include "ui/ImmediateGui.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Skill = PlayerStatsManager::SkillType;

// Runs each scene on the saved player that the base class sets up; the base goes first, then the
// scenes are registered so that the tests can load them by name.
class DevelopmentScenesTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    GameScenes::Register();
  }
  // Calls the button's click callbacks directly, without pointer input, then steps one frame so
  // that labels and bars can follow. The path starts at the root, as in "SkillCard
  // UI/Card/Attack". A missing button fails the assertion, which leaves only this helper; the
  // calling test carries on.
  static void Press(const std::string& path) {
    auto found = GameObject::Find(path);
    ASSERT_TRUE(found) << path;
    for (const auto& click : found->GetComponent<ui::Button>()->onClick) click();
    engine::Runtime::Step();
  }
  // Reads the level from the player's stats and not from the card, so a grant counts only once it
  // has reached them.
  static float Points(Skill type) {
    return ZbPlayerSettings::instance().statsManager()->playerStats()->GetOrAddSkill(type).level;
  }
};

TEST_F(DevelopmentScenesTest, TheLookEditorDressesItsThreePreviewsInTheChosenOpponentLook) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(DevelopmentScenes::kLookEditorScene));
  const auto editor = engine::Object::FindObjectOfType<AiCustomisationController>();
  ASSERT_TRUE(editor);
  const auto db = AILooksDB::instance();
  ASSERT_TRUE(db);
  // Two looks are the least this test can work with: it starts on the first and then selects the
  // second.
  ASSERT_GE(db->looks.size(), 2u);
  EXPECT_EQ(editor->buttons.size(), db->looks.size());
  ASSERT_EQ(editor->models.size(), 3u);
  engine::Runtime::Step();
  // Addresses are compared, so the editor has to point into the database's own list; an equal copy
  // of the look would fail.
  EXPECT_EQ(editor->activeLook(), &db->looks[0]);
  // Each preview takes the look with its own use: the shaders of the three differ.
  std::vector<std::string> shaders;
  for (const auto& preview : editor->models) {
    std::string shader;
    for (const auto& renderer : preview.model->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
      // Joins the shader names of the active renderers into one string per preview, so a single
      // different shader is enough to tell two previews apart. Inactive parts are left out.
      if (renderer->gameObject()->activeInHierarchy()) shader += renderer->material.shader + ";";
    }
    shaders.push_back(shader);
  }
  EXPECT_NE(shaders[0], shaders[1]);
  EXPECT_NE(shaders[1], shaders[2]);
  editor->buttons[1]->OnSelectLook();
  engine::Runtime::Step();
  EXPECT_EQ(editor->activeLook(), &db->looks[1]);
}

TEST_F(DevelopmentScenesTest, TheSkillCardPreviewsGrantsAndResetsTheChosenStylesGains) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(DevelopmentScenes::kSkillCardScene));
  const auto card = engine::Object::FindObjectOfType<CardProfile>();
  ASSERT_TRUE(card);
  const std::string path = std::string(DevelopmentScenes::kSkillCardScene) + " UI/Card/";
  // A row per displayed skill: Attack, Defence, Racket, Speed.
  ASSERT_EQ(card->skillButtons.size(), 4u);
  const auto attack = card->skillButtons[0];
  const auto racket = card->skillButtons[2];
  EXPECT_EQ(attack->skillType(), Skill::Attack);
  EXPECT_FALSE(attack->nameLabel->text().empty());
  EXPECT_FLOAT_EQ(attack->gainFillSprite->fillAmount(), 0.0f);
  const std::string countBefore = attack->countLabel->text();
  const float attackBefore = Points(Skill::Attack);
  const float defenceBefore = Points(Skill::Defence);

  // No style: no preview.
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(attack->gainFillSprite->fillAmount(), 0.0f);
  Press(path + "Attack");
  // The gain bar has to reach beyond the bar of the present level, so it stands for the points
  // held plus the gain, not the gain alone.
  EXPECT_GT(attack->gainFillSprite->fillAmount(), attack->fillSprite->fillAmount());
  EXPECT_NE(attack->countLabel->text(), countBefore);
  EXPECT_FLOAT_EQ(racket->gainFillSprite->fillAmount(), 0.0f);  // no share for gear skills

  Press(path + "Add");
  // The attack style splits the gain three to one between Attack and Defence: a skillGain of 4
  // would add 3 and 1. The gain is read from the card, so the check holds for whatever amount is
  // configured.
  EXPECT_FLOAT_EQ(Points(Skill::Attack), attackBefore + 0.75f * card->skillGain);
  EXPECT_FLOAT_EQ(Points(Skill::Defence), defenceBefore + 0.25f * card->skillGain);
  // Granting also clears the chosen style, which takes the preview away and leaves the next press
  // of "Add" with nothing to grant.
  EXPECT_FALSE(card->type.has_value());
  EXPECT_FLOAT_EQ(attack->gainFillSprite->fillAmount(), 0.0f);
  // A second press without a style grants nothing.
  Press(path + "Add");
  EXPECT_FLOAT_EQ(Points(Skill::Attack), attackBefore + 0.75f * card->skillGain);
  // Style keys match exactly: "Attack" is not "attack", and nothing happens.
  card->type = "Attack";
  card->AddSkills();
  // An unknown style stays chosen; only a grant that goes through clears it.
  EXPECT_EQ(card->type, std::optional<std::string>("Attack"));
  EXPECT_FLOAT_EQ(Points(Skill::Attack), attackBefore + 0.75f * card->skillGain);

  // Reset takes the skills down to zero, not back to the levels held before the grant.
  Press(path + "Reset");
  EXPECT_FLOAT_EQ(Points(Skill::Attack), 0.0f);
  EXPECT_FLOAT_EQ(Points(Skill::Defence), 0.0f);
}

// Needs neither a scene nor a saved player, so it's a plain test that parses the gains from JSON
// text.
TEST(CardProfileGainsTest, TheAuthoredPackageIsReadAndBadOnesAreRefused) {
  CardProfile::Gains gains;
  from_json(nlohmann::json::parse(R"({"skillGain": 4, "gains": [{"type": "attack", "gains": [
      {"skillType": 0, "percentage": 0.5}, {"skillType": 0, "percentage": 0.1}]}]})"),
            gains);
  EXPECT_FLOAT_EQ(gains.skillGain, 4.0f);
  ASSERT_EQ(gains.gains.size(), 1u);
  // The first share of a skill counts.
  EXPECT_FLOAT_EQ(gains.gains[0].GetSkillGainValue(0)->percentage, 0.5f);
  // A skill without a share yields a null pointer, so callers have to check before reading the
  // percentage.
  EXPECT_EQ(gains.gains[0].GetSkillGainValue(1), nullptr);
  // In turn: a negative gain, an object where the list belongs, a style without its type, skill
  // number 9, a negative share, and a list at the top level.
  for (const char* bad : {R"({"skillGain": -1})", R"({"gains": {}})", R"({"gains": [{"gains": []}]})",
                          R"({"gains": [{"type": "a", "gains": [{"skillType": 9, "percentage": 1}]}]})",
                          R"({"gains": [{"type": "a", "gains": [{"skillType": 0, "percentage": -0.5}]}]})", "[]"}) {
    CardProfile::Gains refused;
    EXPECT_THROW(from_json(nlohmann::json::parse(bad), refused), engine::json::SchemaError) << bad;
  }
}

// The gyro pair: the phone's camera sends its attitude each frame over loopback, the game's
// racket follows the samples, and both debug panels are drawn.
TEST_F(DevelopmentScenesTest, TheGyroPairTurnsTheRacketWithThePhonesSamples) {
  // The drawn items are shared by the whole process, so they are cleared before and after;
  // otherwise panels from another test could enter the count below.
  ui::ImmediateGui::Clear();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GyroPairScene::kSceneName));
  const auto control = engine::Object::FindObjectOfType<GyroControllerControl>();
  const auto display = engine::Object::FindObjectOfType<GyroControllerDisplay>();
  ASSERT_TRUE(control);
  ASSERT_TRUE(display);
  // Steps until the first message arrives, for at most 300 frames, or 5 seconds of game time. The
  // short sleep gives the loopback real time to deliver, since stepped frames alone pass almost
  // none.
  for (int i = 0; i < 300 && !display->lastControlMessage; ++i) {
    engine::Runtime::Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  ASSERT_TRUE(display->lastControlMessage);
  EXPECT_GT(control->samplesSent, 0);
  int panels = 0;
  // Each debug panel is recognised by its "Reset camera rotation" text, so a count of two means
  // that both the phone's side and the game's side were drawn.
  for (const auto& item : ui::ImmediateGui::items()) panels += item.text == "Reset camera rotation" ? 1 : 0;
  EXPECT_EQ(panels, 2);
  ui::ImmediateGui::Clear();
}

}  // namespace
