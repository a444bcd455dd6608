#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/CurrencyType.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Color.h"
#include "social/looks/PersonaGender.h"

namespace engine {
struct Material;
}
class Persona;
class PersonaModel;

// The player's looks: the asset "CharacterCustomisation/CustomisationConfig" with the look sets of
// every body-part kind, the model-object stems of each kind and the material set-ups each look is
// drawn with in each place. Looks are records of the asset; personas point at them.
class CustomisationConfig : public engine::ScriptableObject, public LoadedSingleton<CustomisationConfig> {
 public:
  static constexpr const char* kAssetName = "CharacterCustomisation/CustomisationConfig";

  // Stored by number: the numbering is fixed.
  enum class LookSetType {
    Face = 0,
    Skin = 1,
    Hair = 2,
    Eyes = 3,
    Shirt = 4,
    Pants = 5,
    Shoes = 6,
    Gender = 7,
    Racket = 8
  };
  static constexpr int kLookSetTypeCount = 9;
  // The member's name ("Shirt"); the number for a value outside the enumeration.
  static std::string LookSetTypeName(LookSetType type);
  enum class ShadingType { Ambient = 0, Normal = 1 };
  enum class PlayerType { Human = 0, AI = 1 };
  // Where a character is drawn.
  enum class ShaderUseType {
    MatchHumanPlayer = 0,
    MatchAIPlayer = 1,
    MenuConfigPlayer = 2,
    MatchHumanPlayerAmbient = 3,
    MatchAIPlyerAmbient = 4
  };
  // The shader role a look property asks for.
  enum class ShaderDefinitionName {
    SkinTypeShader = 0,
    HeadTypeShader = 1,
    HairTopTypeShader = 2,
    HairBottomTypeShader = 3,
    PantsTypeShader = 4,
    ShirtTypeShader = 5,
    ShoesTypeShader = 6,
    HairTopHighlightsTypeShader = 7,
    HairBottomHighlightsTypeShader = 8,
    RacketTypeShader = 9
  };
  // A concrete material set-up; the asset names set-ups by number.
  using ShaderConfigType = int;

  struct Condition {
    bool checkGender = false;
    PersonaGender gender = PersonaGender::Male;
    bool IsConditionPassed(PersonaGender g) const { return !checkGender || g == gender; }
    Condition Clone() const { return *this; }
  };

  struct LookAction {
    bool changeGender = false;
    PersonaGender gender = PersonaGender::Male;
    LookAction Clone() const { return *this; }
  };

  // One model object a look switches on, and how it is drawn.
  struct LookProperty {
    std::string lookPropertyName;
    // The object's name, matched ignoring case.
    std::string modelName;
    ShaderDefinitionName shaderName = ShaderDefinitionName::SkinTypeShader;
    std::string mainTexture, colourTexture, normalTexture;
    engine::Color colourRed{0, 0, 0, 0}, colourGreen{0, 0, 0, 0}, colourBlue{0, 0, 0, 0};
    float highlightPower = 0.0f, highlightPowerRed = 0.0f, highlightPowerGreen = 0.0f, highlightPowerBlue = 0.0f;
    float specularFocus = 0.5f, specularStrength = 0.05f, rimFocus = 0.5f, rimStrength = 0.5f;
    LookProperty Clone() const { return *this; }
  };

  struct Look {
    std::string lookName;
    // 0 or less: free.
    int price = 0;
    CurrencyType currency = CurrencyType::coins;
    std::vector<LookProperty> lookProperties;
    Condition condition;
    LookAction action;
    LookSetType type = LookSetType::Face;

    // A record of its own with every field copied (the records are values: a copy is deep).
    Look Clone() const { return *this; }
    bool IsAvailable(PersonaGender gender) const { return condition.IsConditionPassed(gender); }
    bool IsFree() const { return price <= 0; }
    // The player's inventory holds the look's name.
    bool isOwned() const;
    // Hides every object of the look's kind, then dresses the objects its properties name.
    void ApplyLook(PersonaModel& model, ShaderUseType useType, const CustomisationConfig& config) const;
  };

  struct LookSet {
    std::string lookSetName;
    std::vector<Look> looks;
    LookSetType type = LookSetType::Face;

    LookSet Clone() const { return *this; }
    // The set's looks the gender may wear, in set order.
    std::vector<const Look*> GetLooksApplicableForPersona(PersonaGender gender) const;
    // The first available free look for the gender, or null.
    const Look* GetDefaultLookForPersona(PersonaGender gender) const;
    // The name with every "Female" removed and, for Female, "Female" appended; the first look of
    // that name whose condition passes for the gender, or null.
    const Look* GetLookByName(const std::string& name, PersonaGender gender) const;
    // The same look's position, or -1.
    int GetLookIndexByName(const std::string& name, PersonaGender gender) const;
  };

  struct ShaderUseDefinition {
    ShaderUseType useType = ShaderUseType::MatchHumanPlayer;
    ShaderConfigType shaderConfig = 0;
  };

  struct ShaderDefinitions {
    ShaderDefinitionName shaderDefName = ShaderDefinitionName::SkinTypeShader;
    std::vector<ShaderUseDefinition> useDefinitions;
  };

  struct ShaderConfig {
    struct PropertyConstant {
      enum class Type { FloatType = 0, ColorType = 1 };
      std::string name;
      Type type = Type::FloatType;
      float floatValue = 0.0f;
      engine::Color colorValue{0, 0, 0, 0};
      void ApplyOn(engine::Material& material) const;
    };

    ShaderConfigType myType = 0;
    // The shader put on the material.
    std::string shaderName;
    std::string mainTexturePropName, secondTexturePropName, normalTexturePropName;
    std::string colourRedPropName, colourGreenPropName, colourBluePropName;
    std::string highlightPowerPropName, highlightPowerRedPropName, highlightPowerGreenPropName,
        highlightPowerBluePropName;
    std::string specularFocusPropName, specularStrengthPropName, rimFocusPropName, rimStrengthPropName;
    bool shouldUpdateWithBallPos = false;
    bool shouldUpdateWithAmbient = false;
    std::vector<PropertyConstant> constants;

    void ApplyOn(engine::Material& material) const;
    bool ShouldUpdateWithBallPos() const { return shouldUpdateWithBallPos; }
  };

  struct BodyPartModelDefinition {
    LookSetType type = LookSetType::Face;
    // Name stems of the kind's model objects: an object whose name contains one belongs to the kind.
    std::vector<std::string> modelNames;
  };

  std::vector<ShaderDefinitions> shaderDefinitions;
  std::vector<ShaderConfig> shaderConfigs;
  std::vector<BodyPartModelDefinition> modelDefinitions;
  std::vector<LookSet> lookSets;

  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  const LookSet* GetLookSetForType(LookSetType type) const;
  // The first look of the exact name in every set of the type, in list order; null when absent.
  const Look* GetLookForTypeAndName(LookSetType type, const std::string& name) const;
  // The first definition of the role and its use of the type; null when the first entry of the
  // role lacks the use.
  const ShaderUseDefinition* GetShaderDefinition(ShaderDefinitionName name, ShaderUseType useType) const;
  const ShaderConfig* GetShaderConfig(ShaderConfigType configType) const;
  // The stems of the kind, or null.
  const std::vector<std::string>* GetNameForType(LookSetType type) const;
  // The position of that very record in the first set of its type, or -1.
  int GetLookIndex(LookSetType type, const Look* look) const;

  static ShaderUseType MatchShaderUseType(ShadingType shadingType, PlayerType playerType);
  // Applies the persona's look of every type, in type order, with the instance's set-ups; nothing
  // without an instance.
  static void ApplyLooksForPersona(PersonaModel& model, const Persona& persona, ShaderUseType useType);
  void ApplyLooks(PersonaModel& model, const Persona& persona, ShaderUseType useType) const;
};

void from_json(const nlohmann::json& j, CustomisationConfig::Condition& c);
void from_json(const nlohmann::json& j, CustomisationConfig::LookAction& a);
void from_json(const nlohmann::json& j, CustomisationConfig::LookProperty& p);
void from_json(const nlohmann::json& j, CustomisationConfig::Look& look);
void from_json(const nlohmann::json& j, CustomisationConfig::LookSet& set);
void from_json(const nlohmann::json& j, CustomisationConfig::ShaderUseDefinition& d);
void from_json(const nlohmann::json& j, CustomisationConfig::ShaderDefinitions& d);
void from_json(const nlohmann::json& j, CustomisationConfig::ShaderConfig::PropertyConstant& c);
void from_json(const nlohmann::json& j, CustomisationConfig::ShaderConfig& c);
void from_json(const nlohmann::json& j, CustomisationConfig::BodyPartModelDefinition& d);
void from_json(const nlohmann::json& j, CustomisationConfig& config);
