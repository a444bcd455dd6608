#include "tools/CustomisationImportPreview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "social/looks/PersonaModel.h"
#include "social/testing/LooksForTests.h"

namespace {

using T = CustomisationConfig::LookSetType;
using Use = CustomisationConfig::ShaderUseType;

class CustomisationImportPreviewTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    engine::Runtime::SetFrameRate(60);
    looks_for_tests::Install();
    auto holder = engine::GameObject::Create("Preview");
    holder->SetActive(false);
    preview = holder->AddComponent<CustomisationImportPreview>();
    for (const Use use : {Use::MatchHumanPlayer, Use::MenuConfigPlayer}) {
      auto character = engine::GameObject::Create("Character");
      auto shirt = engine::GameObject::Create("Shirt001", character->transform());
      shirt->AddComponent<engine::Renderer>();
      shirts.push_back(shirt);
      CustomisationImportPreview::PersonaModelConfig config;
      config.model = character->AddComponent<PersonaModel>();
      config.shaderUseType = use;
      preview->modelConfigs.push_back(config);
    }
    holder->SetActive(true);
  }
  void TearDown() override {
    looks_for_tests::Uninstall();
    engine::Input::Reset();
    engine::testing::EngineTest::TearDown();
  }
  CustomisationConfig::LookSet& Shirts() { return CustomisationConfig::instance()->lookSets[1]; }
  std::string ShirtLook() const {
    const auto found = preview->activeLooks.find(1);
    return found == preview->activeLooks.end()
               ? ""
               : CustomisationConfig::instance()->lookSets[1].looks[found->second].lookName;
  }
  std::string Shader(size_t model) const { return shirts[model]->GetComponent<engine::Renderer>()->material.shader; }

  engine::Ref<CustomisationImportPreview> preview;
  std::vector<engine::Ref<engine::GameObject>> shirts;
};

TEST_F(CustomisationImportPreviewTest, APickerPerSetDressesEveryModelWithItsOwnUseAndAClickChangesIt) {
  ASSERT_EQ(preview->pickers.size(), CustomisationConfig::instance()->lookSets.size());
  EXPECT_EQ(preview->setCount, 4);
  EXPECT_EQ(ShirtLook(), "Red");
  EXPECT_EQ(Shader(0), "Cutout");
  EXPECT_EQ(Shader(1), "Plain");
  preview->pickers[1]->buttons[2]->OnSelectLook();
  EXPECT_EQ(ShirtLook(), "Blue");
  engine::Runtime::Step();
  EXPECT_EQ(ShirtLook(), "Blue");
}

TEST_F(CustomisationImportPreviewTest, ALookTheGenderMayWearRebuildsThePickersNextFrameAndAnotherDoesNot) {
  preview->pickers[1]->buttons[2]->OnSelectLook();
  CustomisationConfig::Look femaleOnly =
      looks_for_tests::LookNamed(*CustomisationConfig::instance(), T::Shirt, "RedFemale");
  femaleOnly.lookName = "GreenFemale";
  Shirts().looks.push_back(femaleOnly);
  engine::Runtime::Step();
  EXPECT_EQ(preview->pickers[1]->looksCount, 3);
  EXPECT_EQ(ShirtLook(), "Blue");

  CustomisationConfig::Look green = looks_for_tests::LookNamed(*CustomisationConfig::instance(), T::Shirt, "Red");
  green.lookName = "Green";
  Shirts().looks.push_back(green);
  engine::Runtime::Step();
  EXPECT_EQ(preview->pickers[1]->looksCount, 4);
  // Rebuilt: the chosen looks are forgotten and every set's default is applied again.
  EXPECT_EQ(ShirtLook(), "Red");

  CustomisationConfig::instance()->lookSets.push_back({"Empty", {}, T::Face});
  engine::Runtime::Step();
  EXPECT_EQ(preview->setCount, 5);
  EXPECT_EQ(preview->pickers.size(), 5u);
}

TEST_F(CustomisationImportPreviewTest, PressingPTwiceStopsAndRestartsTimeAtScaleOne) {
  engine::Time::SetTimeScale(0.5f);
  engine::InputInjector::PressKey(engine::KeyCode::P);
  engine::Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Runtime::Step();
  engine::InputInjector::PressKey(engine::KeyCode::P);
  engine::Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CustomisationImportPreviewTest, TheGenderSwitchTakesTheNamesakeExceptForHair) {
  EXPECT_EQ(CustomisationImportPreview::GetSimilarGenderLook("Blue", PersonaGender::Female, T::Shirt)->lookName,
            "BlueFemale");
  EXPECT_EQ(CustomisationImportPreview::GetSimilarGenderLook("Blue", PersonaGender::Female, T::Hair), nullptr);
  Persona male(PersonaGender::Male);
  male.ChangeLook(looks_for_tests::LookNamed(*CustomisationConfig::instance(), T::Shirt, "Blue"));
  const Persona female = preview->SelectGender(male, PersonaGender::Female);
  EXPECT_EQ(female.GetLookForType(T::Shirt)->lookName, "BlueFemale");
}

}  // namespace
