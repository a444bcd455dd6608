/*
 * Builds small character hierarchies in code and checks which objects a model counts as parts,
 * which of them a look switches on, and what ends up in their materials. Parts are placed under
 * the root before the first lookup, because the model searches its children once and keeps the
 * result. Looks come from the shared test configuration and are applied by name. The outcome is
 * read back from the active flags, the renderers' materials and the two update lists.
 */
#include "social/looks/PersonaModel.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/testing/EngineTest.h"
#include "social/testing/LooksForTests.h"

namespace {

using T = CustomisationConfig::LookSetType;
using Use = CustomisationConfig::ShaderUseType;
using engine::GameObject;
using engine::Ref;

class PersonaModelTest : public engine::testing::EngineTest {
 protected:
  // The test looks are installed before the configuration is fetched, so config and the model work
  // on the same installed instance. TearDown undoes this in the reverse order.
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    looks_for_tests::Install();
    config = CustomisationConfig::instance();
    root = GameObject::Create("Character");
    model = root->AddComponent<PersonaModel>();
  }
  void TearDown() override {
    looks_for_tests::Uninstall();
    engine::testing::EngineTest::TearDown();
  }

  // Gives the part a renderer, since the tests read the applied shader and textures from its
  // material.
  Ref<GameObject> Part(const std::string& name, const Ref<GameObject>& parent) {
    auto part = GameObject::Create(name, parent->transform());
    part->AddComponent<engine::Renderer>();
    return part;
  }
  // Goes through the look's own ApplyLook, the entry the skin controller uses too, so the tests
  // cover the way from look to model as a whole.
  void Apply(const std::string& lookName, T type, Use use) {
    looks_for_tests::LookNamed(*config, type, lookName).ApplyLook(*model, use, *config);
  }
  // Demands exactly one occurrence, so a transform entered twice fails just like a missing one.
  static bool Has(const std::vector<Ref<engine::Transform>>& list, const Ref<GameObject>& object) {
    return std::count(list.begin(), list.end(), object->transform()) == 1;
  }

  std::shared_ptr<CustomisationConfig> config;
  Ref<GameObject> root;
  Ref<PersonaModel> model;
};

TEST_F(PersonaModelTest, PartsAreFoundByStemAnywhereBelowAndOnlyTheExactNameIsDressed) {
  const auto shirt = Part("Shirt001", root);
  const auto lod = Part("Shirt001_LOD", root);
  const auto arm = GameObject::Create("Arm", root->transform());
  const auto nested = Part("Shirt001", arm);
  const auto lower = Part("shirt001", root);                            // stems are case-sensitive: no shirt part
  const auto skeleton = GameObject::Create("Body", root->transform());  // not "Body0..."
  const auto female = Part("F_SHIRT_001", root);

  const auto* parts = model->GetPartsForType(T::Shirt);
  ASSERT_NE(parts, nullptr);
  // The four are Shirt001, its LOD copy, the nested Shirt001 and F_SHIRT_001. The last does not
  // contain "Shirt", so it is found by another stem of the same kind.
  EXPECT_EQ(parts->models.size(), 4u);
  EXPECT_EQ(model->GetPartsForType(T::Skin)->models.size(), 0u);

  Apply("Blue", T::Shirt, Use::MatchHumanPlayer);
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_TRUE(nested->activeSelf());
  // Ignoring case, this name would equal the look's model name, but the object was never collected
  // as a part, so it is neither dressed nor switched off.
  EXPECT_TRUE(lower->activeSelf());  // untouched
  EXPECT_FALSE(lod->activeSelf());
  EXPECT_FALSE(female->activeSelf());
  EXPECT_TRUE(skeleton->activeSelf());

  const engine::Material& m = shirt->GetComponent<engine::Renderer>()->material;
  EXPECT_EQ(m.shader, "Cutout");
  EXPECT_EQ(m.GetTexture("_MainTex"), "CharacterTextures/Blue.png");
  EXPECT_EQ(m.GetColor("_ColorR").r, 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Wrap"), 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat("_RimStrength"), 0.5f);
}

TEST_F(PersonaModelTest, UpdateListsHoldOnlyTheObjectsOfTheLastLooks) {
  const auto shirt = Part("Shirt001", root);
  const auto female = Part("F_SHIRT_001", root);

  Apply("Red", T::Shirt, Use::MatchHumanPlayer);
  EXPECT_TRUE(Has(model->partsToUpdateForTransparentShader, shirt));
  Apply("RedFemale", T::Shirt, Use::MatchHumanPlayer);
  EXPECT_FALSE(shirt->activeSelf());
  EXPECT_TRUE(female->activeSelf());
  // The size check matters beside Has: an entry left over from the red male shirt would otherwise
  // go unnoticed.
  EXPECT_EQ(model->partsToUpdateForTransparentShader.size(), 1u);
  EXPECT_TRUE(Has(model->partsToUpdateForTransparentShader, female));

  // The same look and object with another use: the transform has to leave the transparent list
  // when it enters the ambient one.
  Apply("RedFemale", T::Shirt, Use::MatchAIPlyerAmbient);
  EXPECT_TRUE(model->partsToUpdateForTransparentShader.empty());
  EXPECT_EQ(model->partsToUpdateForAmbientShader.size(), 1u);
  EXPECT_EQ(female->GetComponent<engine::Renderer>()->material.shader, "Ambient");
}

TEST_F(PersonaModelTest, PartsAreFoundOnce) {
  // The definition has to be in place before the first GetPartsForType call, which reads the stems
  // for all kinds at once.
  config->modelDefinitions.push_back({T::Hair, {"", "Hair"}});
  const auto hair = Part("Hair001", root);
  EXPECT_EQ(model->GetPartsForType(T::Hair)->models.size(), 1u);
  Part("Shirt001", root);  // added after the first lookup: never found
  // A defined kind without objects gives an entry with an empty list, whereas a kind without an
  // entry gives null, so callers must expect both.
  EXPECT_EQ(model->GetPartsForType(T::Shirt)->models.size(), 0u);
  EXPECT_EQ(model->GetPartsForType(T::Eyes), nullptr);
  model->ClearPartsForType(T::Eyes);  // no parts of the kind: nothing happens
  EXPECT_TRUE(hair->activeSelf());
}

// A look naming a part this body lacks is worn by the nearest part of its name's family, with one
// warning a run for that pair; a part of another family (a "_LOD" copy) never stands in, and a
// part of the exact name always wins.
TEST_F(PersonaModelTest, ALookWhosePartTheBodyLacksIsWornByTheNearestPartOfItsFamily) {
  int warnings = 0;
  // The sink holds a reference to the local counter and must be removed before the test returns.
  // The checks in between are EXPECT_ ones, which carry on after a failure and so still reach
  // RemoveSink.
  const int sink = engine::Log::AddSink([&warnings](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning && text.find("no model part Shirt001") != std::string_view::npos) ++warnings;
  });
  const auto lod = Part("Shirt001_LOD", root);
  const auto second = Part("Shirt002", root);
  const auto fifth = Part("Shirt005", root);
  // The look asks for Shirt001. Shirt002 is 1 away and Shirt005 is 4 away, so Shirt002 wears it.
  Apply("Blue", T::Shirt, Use::MatchHumanPlayer);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_FALSE(fifth->activeSelf());
  EXPECT_FALSE(lod->activeSelf());
  EXPECT_EQ(second->GetComponent<engine::Renderer>()->material.shader, "Cutout");
  EXPECT_TRUE(Has(model->partsToUpdateForTransparentShader, second));
  Apply("Blue", T::Shirt, Use::MatchHumanPlayer);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(warnings, 1);
  engine::Log::RemoveSink(sink);
}

}  // namespace
