/*
 * Builds a fixed set of looks, shader set-ups and store items in memory, without reading an asset
 * file. Small builders fill in single entries, Config() and Catalogue() assemble them, and
 * Install() makes both the current instances until Uninstall() resets them. Store items point to
 * looks by name and shader roles point to set-ups by number, so a renamed look or a renumbered
 * set-up has to change on both sides.
 */
#include "social/testing/LooksForTests.h"

#include <stdexcept>

namespace looks_for_tests {

namespace {

using C = CustomisationConfig;
using T = C::LookSetType;
using Role = C::ShaderDefinitionName;
using Use = C::ShaderUseType;

// A negative gender leaves the look's condition at its default, and an empty model gives a look
// without properties.
C::Look MakeLook(std::string name, T type, std::string model, Role role, int gender = -1, int price = 0) {
  C::Look look;
  look.lookName = std::move(name);
  look.type = type;
  look.price = price;
  if (gender >= 0) look.condition = {true, static_cast<PersonaGender>(gender)};
  if (!model.empty()) {
    C::LookProperty p;
    p.modelName = std::move(model);
    p.shaderName = role;
    p.colourRed = engine::Color(1, 0, 0, 1);
    // Reads look.lookName because name was moved from above; the look "Red" gets "Red.png".
    p.mainTexture = look.lookName + ".png";
    look.lookProperties.push_back(p);
  }
  return look;
}

// The type number is what the shader definitions refer to, so it has to match a number passed to
// Role3().
C::ShaderConfig SetUp(int type, std::string shader, bool ball, bool ambient) {
  C::ShaderConfig c;
  c.myType = type;
  c.shaderName = std::move(shader);
  c.mainTexturePropName = "_MainTex";
  c.colourRedPropName = "_ColorR";
  c.rimStrengthPropName = "_RimStrength";
  c.shouldUpdateWithBallPos = ball;
  c.shouldUpdateWithAmbient = ambient;
  c.constants.push_back({"_Wrap", C::ShaderConfig::PropertyConstant::Type::FloatType, 0.25f, {}});
  return c;
}

// The ambient number serves the human and the AI player alike, and other covers the AI player's
// normal match and the menu. With 11, 20, 0 the AI player draws with 0 in a normal match and with
// 20 in an ambient one.
C::ShaderDefinitions Role3(Role role, int human, int ambient, int other) {
  return {role,
          {{Use::MatchHumanPlayer, human},
           {Use::MatchAIPlayer, other},
           {Use::MenuConfigPlayer, other},
           {Use::MatchHumanPlayerAmbient, ambient},
           {Use::MatchAIPlyerAmbient, ambient}}};
}

// The id becomes both the sprite name and the item name; the second is copied from the item
// because id has been moved from.
StoreItemsConfig::StoreItem Item(std::string id, StoreItemsConfig::ItemType type, std::string look) {
  StoreItemsConfig::StoreItem item;
  item.previewSpriteName = std::move(id);
  item.name = item.previewSpriteName;
  item.type = type;
  item.customisationLookName = std::move(look);
  return item;
}

}  // namespace

std::shared_ptr<CustomisationConfig> Config() {
  auto c = std::make_shared<CustomisationConfig>();
  c->modelDefinitions = {{T::Skin, {"Body0", "F_BODY_"}},
                         {T::Shirt, {"Shirt0", "F_SHIRT_"}},
                         {T::Shoes, {"SHOES0", "F_SHOES"}},
                         {T::Racket, {"RUBBER0"}}};
  c->shaderConfigs = {SetUp(0, "Plain", false, false), SetUp(11, "Cutout", true, false),
                      SetUp(20, "Ambient", false, true)};
  c->shaderDefinitions = {Role3(Role::ShirtTypeShader, 11, 20, 0), Role3(Role::SkinTypeShader, 0, 20, 0),
                          Role3(Role::ShoesTypeShader, 0, 0, 0), Role3(Role::RacketTypeShader, 0, 0, 0)};
  const int m = 0, f = 1;
  // Looks of a set can share a model, as Paid, Red and Blue do with "Shirt001"; name and texture
  // tell them apart.
  c->lookSets = {
      {"Skin",
       {MakeLook("SkinA", T::Skin, "Body001", Role::SkinTypeShader, m),
        MakeLook("SkinAFemale", T::Skin, "F_BODY_001", Role::SkinTypeShader, f)},
       T::Skin},
      {"Shirt",
       {MakeLook("Paid", T::Shirt, "Shirt001", Role::ShirtTypeShader, m, 100),
        MakeLook("Red", T::Shirt, "Shirt001", Role::ShirtTypeShader, m),
        MakeLook("RedFemale", T::Shirt, "F_SHIRT_001", Role::ShirtTypeShader, f),
        MakeLook("Blue", T::Shirt, "Shirt001", Role::ShirtTypeShader, m),
        MakeLook("BlueFemale", T::Shirt, "F_SHIRT_001", Role::ShirtTypeShader, f)},
       T::Shirt},
      {"Shoes",
       {MakeLook("ShoeBasic", T::Shoes, "SHOES002", Role::ShoesTypeShader, m),
        MakeLook("ShoeBasicFemale", T::Shoes, "F_SHOES", Role::ShoesTypeShader, f),
        MakeLook("ShoeRunner", T::Shoes, "SHOES002", Role::ShoesTypeShader, m),
        MakeLook("ShoeRunnerFemale", T::Shoes, "F_SHOES", Role::ShoesTypeShader, f)},
       T::Shoes},
      {"Racket",
       {MakeLook("RacketBasic", T::Racket, "RUBBER001", Role::RacketTypeShader),
        MakeLook("RacketPro", T::Racket, "RUBBER001", Role::RacketTypeShader),
        MakeLook("OnlyFemale", T::Racket, "RUBBER001", Role::RacketTypeShader, f)},
       T::Racket},
  };
  return c;
}

std::shared_ptr<StoreItemsConfig> Catalogue() {
  using I = StoreItemsConfig::ItemType;
  auto c = std::make_shared<StoreItemsConfig>();
  // shoe3 names a look that Config() does not have and paddle3 one with the female condition, so a
  // failed lookup and a gender-bound item can both be tried.
  c->storeItems = {Item("shoe1", I::Shoe, "ShoeBasic"),     Item("shoe2", I::Shoe, "ShoeRunner"),
                   Item("shoe3", I::Shoe, "NoSuchShoe"),    Item("paddle1", I::Racket, "RacketBasic"),
                   Item("paddle2", I::Racket, "RacketPro"), Item("paddle3", I::Racket, "OnlyFemale")};
  return c;
}

// Builds fresh objects on each call, so changes a test made to an earlier pair do not carry over.
void Install() {
  CustomisationConfig::SetInstance(Config());
  StoreItemsConfig::SetInstance(Catalogue());
}

void Uninstall() {
  CustomisationConfig::ResetInstance();
  StoreItemsConfig::ResetInstance();
}

// The reference points into the configuration's own looks, so config must outlive it. A missing
// set and a missing name both throw, which leaves callers no null to test for.
const CustomisationConfig::Look& LookNamed(const CustomisationConfig& config, CustomisationConfig::LookSetType type,
                                           const std::string& name) {
  const auto* set = config.GetLookSetForType(type);
  if (set != nullptr) {
    for (const auto& look : set->looks) {
      if (look.lookName == name) return look;
    }
  }
  throw std::invalid_argument("no look " + name);
}

}  // namespace looks_for_tests
