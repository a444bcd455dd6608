/*
 * Checks how names resolve to transforms, how a look's changes land on materials, and what the
 * authored configuration contains. SetUp makes a fresh customizer for each test, and the helpers
 * supply named parts with a renderer, personas with ambient parts, and colour properties. The
 * first two tests fill the customizer's public lists themselves and pass an empty match, so no
 * player takes part.
 */
#include "presentation/looks/ArenaCustomizer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "social/looks/PersonaModel.h"

namespace {

using Look = ObjectLookCustomization;

class ArenaCustomizerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    customizer = engine::GameObject::Create("Arena")->AddComponent<ArenaCustomizer>();
  }
  // The renderer gives the object a material for a look to change; callers get the transform
  // because that is what modelTransforms holds.
  engine::Ref<engine::Transform> Part(const std::string& name) {
    auto go = engine::GameObject::Create(name);
    go->AddComponent<engine::Renderer>();
    return go->transform();
  }
  // A character with n ambient parts.
  engine::Ref<PersonaModel> Persona(const std::string& name, int parts) {
    auto model = engine::GameObject::Create(name)->AddComponent<PersonaModel>();
    // Parts are named by index, so Persona("A", 2) owns A0 and A1.
    for (int i = 0; i < parts; ++i) model->partsToUpdateForAmbientShader.push_back(Part(name + std::to_string(i)));
    return model;
  }
  static Look::MaterialProperty Colour(const std::string& property, engine::Color c) {
    Look::MaterialProperty p;
    p.propertyName = property;
    p.type = Look::MaterialPropertyType::ColorType;
    p.colorValue = c;
    return p;
  }
  engine::Ref<ArenaCustomizer> customizer;
};

TEST_F(ArenaCustomizerTest, AmbientReachesTheScenesPersonasAndPartsAreFoundByEitherNameInAnyCase) {
  const auto a = Persona("A", 2), b = Persona("B", 1);
  customizer->personas = {a, b};
  const auto floor = Part("FloorMesh");
  const auto wall = Part("Wall");
  // Each entry's name differs from its object's name (Walls and Wall, Floor and FloorMesh), so a
  // lookup below can succeed by just one of the two.
  customizer->modelTransforms = {{"Walls", wall}, {"Floor", floor}};
  // Without a match only the scene's personas take the ambient change; unknown names give nothing.
  const auto parts = customizer->GetTransformListForNames({"AMBIENT", "floor", "Nothing", "Ambient"}, {});
  // Two parts of a and one of b for AMBIENT, one for floor, none for Nothing, and the same three
  // again for Ambient: 3 + 1 + 0 + 3 = 7.
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_TRUE(parts[0] == a->partsToUpdateForAmbientShader[0]);
  EXPECT_TRUE(parts[1] == a->partsToUpdateForAmbientShader[1]);
  EXPECT_TRUE(parts[2] == b->partsToUpdateForAmbientShader[0]);
  EXPECT_TRUE(parts[3] == floor);
  EXPECT_TRUE(parts[4] == a->partsToUpdateForAmbientShader[0]) << "a name given twice reaches its parts twice";
  // Neither name equals an entry's own name, so both are found through the object's name.
  const auto byObject = customizer->GetTransformListForNames({"WALL", "floormesh"}, {});
  ASSERT_EQ(byObject.size(), 2u);
  EXPECT_TRUE(byObject[0] == wall);
  EXPECT_TRUE(byObject[1] == floor);
}

TEST_F(ArenaCustomizerTest, ALookSetsItsPropertiesInOrderOnEachObjectsOwnMaterial) {
  const auto floor = Part("Floor");
  const auto other = Part("Other");
  customizer->modelTransforms = {{"Floor", floor}};
  Look look;
  look.lookName = "Club";
  Look::MaterialCustomization first;
  first.namesOfObjectsToCustomize = {"Floor"};
  first.propertiesToChange.push_back(Colour("_Color", engine::Color(1, 0, 0, 1)));
  Look::MaterialProperty tiling;
  tiling.propertyName = "_Tiling";
  tiling.type = Look::MaterialPropertyType::FloatType;
  tiling.floatValue = 4;
  first.propertiesToChange.push_back(tiling);
  Look::MaterialProperty texture;
  texture.propertyName = "_MainTex";
  texture.textureName = "Floors/Wood";
  first.propertiesToChange.push_back(texture);
  Look::MaterialCustomization second;
  second.namesOfObjectsToCustomize = {"floor"};
  second.propertiesToChange.push_back(Colour("_Color", engine::Color(0, 0, 1, 1)));
  // Both changes reach the same floor, named in different case, so the order in this list decides
  // the final colour: red is set first, then blue.
  look.customizations = {first, second};

  customizer->ApplyCustomization(look, {});
  const engine::Material& m = floor->gameObject()->GetComponent<engine::Renderer>()->material;
  EXPECT_EQ(m.color, engine::Color(0, 0, 1, 1)) << "the later change wins";
  EXPECT_FLOAT_EQ(m.GetFloat("_Tiling"), 4.0f);
  EXPECT_EQ(m.GetTexture("_MainTex"), "Floors/Wood");
  EXPECT_EQ(other->gameObject()->GetComponent<engine::Renderer>()->material.color, engine::Color::white())
      << "an object the look does not name keeps its material";
  EXPECT_EQ(customizer->appliedLook, "Club");
}

TEST_F(ArenaCustomizerTest, TheAuthoredLooksReadAndUnknownNamesFallBackOnlyWhereAsked) {
  const std::shared_ptr<ArenaCustomizations> looks = ArenaCustomizations::instance();
  ASSERT_TRUE(looks);
  // Has to end the test when it fails, since front() on an empty list is undefined.
  ASSERT_FALSE(looks->arenas.empty());
  EXPECT_EQ(looks->GetArenaForName("No such arena"), nullptr);
  // Compared by address: the fallback is the stored first arena itself, not a copy of it.
  EXPECT_EQ(looks->GetArenaForNameOrDefault("No such arena"), &looks->arenas.front());
  const Look* menu = looks->GetArenaForName("Menu");
  ASSERT_NE(menu, nullptr);
  bool ambient = false;
  // Goes by the change's own name, not by the object names it lists, and unlike the customizer's
  // lookup it is case-sensitive.
  for (const auto& change : menu->customizations) ambient = ambient || change.name == "ambient";
  EXPECT_TRUE(ambient) << "the menu character view takes the menu look's ambient change";
  for (const Look& look : looks->arenas) {
    EXPECT_FALSE(look.customizations.empty()) << look.lookName;
  }
}

}  // namespace
