#include "social/looks/AiCustomisationController.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "social/looks/PersonaModel.h"
#include "social/testing/LooksForTests.h"
#include "ui/Label.h"

namespace {

using T = CustomisationConfig::LookSetType;
using Use = CustomisationConfig::ShaderUseType;
using engine::GameObject;
using engine::Ref;

class LookEditorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    looks_for_tests::Install();
    db = std::make_shared<AILooksDB>();
    for (const char* shirt : {"Red", "Blue"}) {
      AILooksDB::AIPlayerLook look;
      look.lookName = std::string("Opponent") + shirt;
      look.lookComponents.push_back(
          looks_for_tests::LookNamed(*CustomisationConfig::instance(), T::Shirt, shirt).Clone());
      db->looks.push_back(look);
    }
    AILooksDB::SetInstance(db);
    editor = GameObject::Create("Editor")->AddComponent<AiCustomisationController>();
    for (const Use use : {Use::MatchHumanPlayer, Use::MenuConfigPlayer}) {
      auto character = GameObject::Create("Character");
      auto shirt = GameObject::Create("Shirt001", character->transform());
      shirt->AddComponent<engine::Renderer>();
      shirts.push_back(shirt);
      editor->models.push_back({character->AddComponent<PersonaModel>(), use});
    }
  }
  void TearDown() override {
    AILooksDB::ResetInstance();
    looks_for_tests::Uninstall();
    engine::testing::EngineTest::TearDown();
  }
  std::string Texture(size_t i) const {
    return shirts[i]->GetComponent<engine::Renderer>()->material.GetTexture("_MainTex");
  }

  std::shared_ptr<AILooksDB> db;
  Ref<AiCustomisationController> editor;
  std::vector<Ref<GameObject>> shirts;
};

// The first look is chosen on the first frame and dresses every preview with its own use; a click
// picks another, and edits of the table show on the next frame.
TEST_F(LookEditorTest, ButtonsPickAnOpponentLookAndEditsShowNextFrame) {
  ASSERT_EQ(editor->buttons.size(), 2u);
  EXPECT_EQ(editor->buttons[1]->name->text(), "OpponentBlue");
  engine::Runtime::Step();
  EXPECT_EQ(editor->activeLookIndex, 0);
  EXPECT_EQ(Texture(0), "CharacterTextures/Red.png");
  EXPECT_EQ(shirts[0]->GetComponent<engine::Renderer>()->material.shader, "Cutout");
  EXPECT_EQ(shirts[1]->GetComponent<engine::Renderer>()->material.shader, "Plain");

  editor->buttons[1]->OnSelectLook();
  EXPECT_EQ(Texture(1), "CharacterTextures/Blue.png");
  db->looks[1].lookComponents[0].lookProperties[0].mainTexture = "Edited.png";
  engine::Runtime::Step();
  EXPECT_EQ(Texture(0), "CharacterTextures/Edited.png");
  EXPECT_EQ(Texture(1), "CharacterTextures/Edited.png");

  // A grown table gets its button on the next frame and keeps the chosen look.
  db->looks.push_back(db->looks[0]);
  db->looks.back().lookName = "OpponentThird";
  engine::Runtime::Step();
  ASSERT_EQ(editor->buttons.size(), 3u);
  EXPECT_EQ(editor->activeLook(), &db->looks[1]);
  // A table shorter than its buttons switches the extra ones off and lays out on every frame.
  db->looks.resize(1);
  engine::Runtime::Step();
  EXPECT_FALSE(editor->buttons[2]->gameObject()->activeSelf());
  EXPECT_EQ(editor->activeLook(), nullptr);
}

}  // namespace
