/*
 * Reads the customisation asset from JSON and answers the questions asked of it: which look a name
 * and gender stand for, which material set-up a look is drawn with, and which objects belong to a
 * kind. Dressing a character runs from ApplyLooksForPersona through ApplyLooks to Look::ApplyLook,
 * which turns each look property into a set-up in two lookups and hands both to the model.
 * Searches are linear and the first match in asset order wins, so the order of the lists matters.
 * The pointers returned lead into the config's own vectors, so they last only while the config
 * lives and its lists stay unchanged.
 */
#include "social/looks/CustomisationConfig.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "progression/store/PlayerInventory.h"
#include "social/looks/Persona.h"
#include "social/looks/PersonaModel.h"

using Config = CustomisationConfig;

namespace {

// Cuts out each "Female" found, wherever it stands in the name: "FemaleTop" gives "Top" and
// "XFemale" gives "X". The search is case-sensitive and goes on from the place of the last cut, so
// it moves forward through the name and ends.
std::string WithoutFemale(std::string name) {
  static const std::string kFemale = "Female";
  for (size_t at = name.find(kFemale); at != std::string::npos; at = name.find(kFemale, at))
    name.erase(at, kFemale.size());
  return name;
}

}  // namespace

std::string Config::LookSetTypeName(LookSetType type) {
  // The position in this table is the enumeration's number, so the two must keep the same order
  // and length: Shirt is 4 and kNames[4] is "Shirt".
  static const char* const kNames[] = {"Face", "Skin", "Hair", "Eyes", "Shirt", "Pants", "Shoes", "Gender", "Racket"};
  const int index = static_cast<int>(type);
  // The range is tested before the table is read. A number cast from data, such as 9 or -1, comes
  // back as "9" or "-1" instead of reading past the table.
  return index >= 0 && index < kLookSetTypeCount ? kNames[index] : std::to_string(index);
}

// The name is the whole key: looks that share a lookName share the answer, whatever their set,
// kind or gender condition.
bool Config::Look::isOwned() const { return PlayerInventory::instance().isOwned(lookName); }

// Each property names a shader role. The role and the place of drawing give a set-up number, and
// that number gives the ShaderConfig. Gender, price and ownership are not checked here; that is
// left to the caller.
void Config::Look::ApplyLook(PersonaModel& model, ShaderUseType useType, const Config& config) const {
  // Clearing comes before the loop, or it would undo the parts just dressed. It goes by the look's
  // own type, so a look with a wrong type clears the wrong kind. A look with no properties leaves
  // its kind cleared.
  model.ClearPartsForType(type);
  for (const LookProperty& property : lookProperties) {
    const ShaderUseDefinition* use = config.GetShaderDefinition(property.shaderName, useType);
    // Either lookup may fail: the role may lack this use, or the number may name no set-up. Both
    // end as null and are reported by the same message below.
    const ShaderConfig* setUp = use != nullptr ? config.GetShaderConfig(use->shaderConfig) : nullptr;
    if (setUp == nullptr) {
      engine::Log::Error("Look " + lookName + ": no material set-up for " + property.modelName);
      // One bad property does not stop the others; its object is left as ClearPartsForType left
      // it.
      continue;
    }
    model.ApplyModelLook(type, property, *setUp);
  }
}

// Set order decides between several free looks, so moving a record in the asset can change the
// default. Callers must handle null, which comes back when each look the gender may wear costs
// something.
const Config::Look* Config::LookSet::GetDefaultLookForPersona(PersonaGender gender) const {
  for (const Look& look : looks) {
    if (look.IsAvailable(gender) && look.IsFree()) return &look;
  }
  return nullptr;
}

// The pointers are borrowed from this set, not copies. No match gives an empty list.
std::vector<const Config::Look*> Config::LookSet::GetLooksApplicableForPersona(PersonaGender gender) const {
  std::vector<const Look*> applicable;
  for (const Look& look : looks) {
    if (look.IsAvailable(gender)) applicable.push_back(&look);
  }
  return applicable;
}

// Switches a name to the variant for the gender before searching: "XFemale" for Male looks for
// "X", and "X" for Female looks for "XFemale". There is no fallback to the plain name: "Top" for
// Female gives -1 when the set has no "TopFemale", even if "Top" itself has no gender condition.
int Config::LookSet::GetLookIndexByName(const std::string& name, PersonaGender gender) const {
  std::string wanted = WithoutFemale(name);
  // Appending after the strip keeps the suffix single: "Cap2" and "Cap2Female" both become
  // "Cap2Female".
  if (gender == PersonaGender::Female) wanted += "Female";
  for (size_t i = 0; i < looks.size(); ++i) {
    // Name and condition must both hold on the same record. A record with the right name but the
    // wrong gender is passed over, and a later one of that name may still match.
    if (looks[i].lookName == wanted && looks[i].condition.IsConditionPassed(gender)) return static_cast<int>(i);
  }
  return -1;
}

const Config::Look* Config::LookSet::GetLookByName(const std::string& name, PersonaGender gender) const {
  const int index = GetLookIndexByName(name, gender);
  // The sign is tested before the cast, because -1 as a size_t would be a huge index.
  return index < 0 ? nullptr : &looks[static_cast<size_t>(index)];
}

// The type picks which of the two values is used; the other is ignored. A type number outside the
// enumeration falls to the default branch and leaves the material as it was.
void Config::ShaderConfig::PropertyConstant::ApplyOn(engine::Material& material) const {
  switch (type) {
    case Type::ColorType: material.SetColor(name, colorValue); break;
    case Type::FloatType: material.SetFloat(name, floatValue); break;
    default: break;
  }
}

void Config::ShaderConfig::ApplyOn(engine::Material& material) const {
  for (const PropertyConstant& constant : constants) constant.ApplyOn(material);
}

// Several sets may share a type, and only the first is reachable this way. GetLookForTypeAndName
// searches the later ones too.
const Config::LookSet* Config::GetLookSetForType(LookSetType type) const {
  for (const LookSet& set : lookSets) {
    if (set.type == type) return &set;
  }
  return nullptr;
}

// Unlike LookSet::GetLookByName, this takes the name as it stands: no "Female" is stripped or
// added and no condition is checked, so the caller must pass the variant it wants.
const Config::Look* Config::GetLookForTypeAndName(LookSetType type, const std::string& name) const {
  for (const LookSet& set : lookSets) {
    if (set.type != type) continue;
    for (const Look& look : set.looks) {
      if (look.lookName == name) return &look;
    }
  }
  return nullptr;
}

const Config::ShaderUseDefinition* Config::GetShaderDefinition(ShaderDefinitionName name, ShaderUseType useType) const {
  for (const ShaderDefinitions& definitions : shaderDefinitions) {
    if (definitions.shaderDefName != name) continue;
    for (const ShaderUseDefinition& use : definitions.useDefinitions) {
      if (use.useType == useType) return &use;
    }
    // The search ends at the first entry of the role, even without the use. If that entry lists
    // only MatchAIPlayer and a second entry of the same role lists MatchHumanPlayer, asking for
    // MatchHumanPlayer gives null.
    return nullptr;
  }
  return nullptr;
}

// The number is matched against myType and is not a position in the list, so set-ups can be
// reordered freely as long as their numbers are unique.
const Config::ShaderConfig* Config::GetShaderConfig(ShaderConfigType configType) const {
  for (const ShaderConfig& config : shaderConfigs) {
    if (config.myType == configType) return &config;
  }
  return nullptr;
}

const std::vector<std::string>* Config::GetNameForType(LookSetType type) const {
  for (const BodyPartModelDefinition& definition : modelDefinitions) {
    if (definition.type == type) return &definition.modelNames;
  }
  return nullptr;
}

// Useful only for a pointer obtained from this config.
int Config::GetLookIndex(LookSetType type, const Look* look) const {
  const LookSet* set = GetLookSetForType(type);
  if (set == nullptr || look == nullptr) return -1;
  for (size_t i = 0; i < set->looks.size(); ++i) {
    // Addresses are compared, not names. A clone with equal fields gives -1, and so does a look
    // from a later set of the same type.
    if (&set->looks[i] == look) return static_cast<int>(i);
  }
  return -1;
}

// Anything but Ambient counts as normal shading and anything but Human counts as AI.
// MenuConfigPlayer is never returned, so menu code has to name it itself.
Config::ShaderUseType Config::MatchShaderUseType(ShadingType shadingType, PlayerType playerType) {
  const bool human = playerType == PlayerType::Human;
  if (shadingType == ShadingType::Ambient) {
    return human ? ShaderUseType::MatchHumanPlayerAmbient : ShaderUseType::MatchAIPlyerAmbient;
  }
  return human ? ShaderUseType::MatchHumanPlayer : ShaderUseType::MatchAIPlayer;
}

void Config::ApplyLooksForPersona(PersonaModel& model, const Persona& persona, ShaderUseType useType) {
  if (const auto config = instance()) config->ApplyLooks(model, persona, useType);
}

// The loop counts from 0 to kLookSetTypeCount - 1 and casts, which works because the enumeration
// has no gaps. A new kind needs the count and the name table raised with it.
void Config::ApplyLooks(PersonaModel& model, const Persona& persona, ShaderUseType useType) const {
  for (int t = 0; t < kLookSetTypeCount; ++t) {
    // A kind for which the persona has no look is skipped entirely, so the model's parts of that
    // kind are not even cleared.
    if (const Look* look = persona.GetLookForType(static_cast<LookSetType>(t))) look->ApplyLook(model, useType, *this);
  }
}

// The JSON library finds these overloads by argument type, so they must stay in the namespace of
// CustomisationConfig. In each one the field table is static: it is built on the first call and
// shared by later ones.
void from_json(const nlohmann::json& j, Config::Condition& c) {
  static const engine::json::Fields<Config::Condition> fields = engine::json::Fields<Config::Condition>()
                                                                    .Add("checkGender", &Config::Condition::checkGender)
                                                                    .Add("gender", &Config::Condition::gender);
  fields.Read(j, c);
}

// The key "gender" also appears in Condition, but a look keeps the two in separate objects,
// "condition" and "action", so they do not clash.
void from_json(const nlohmann::json& j, Config::LookAction& a) {
  static const engine::json::Fields<Config::LookAction> fields =
      engine::json::Fields<Config::LookAction>()
          .Add("changeGender", &Config::LookAction::changeGender)
          .Add("gender", &Config::LookAction::gender);
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, Config::LookProperty& p) {
  using P = Config::LookProperty;
  // The strings are the asset's keys. A member can be renamed without touching the asset, but a
  // changed string no longer matches the data.
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Add("lookPropertyName", &P::lookPropertyName)
                                                    .Add("modelName", &P::modelName)
                                                    .Add("shaderName", &P::shaderName)
                                                    .Add("mainTexture", &P::mainTexture)
                                                    .Add("colourTexture", &P::colourTexture)
                                                    .Add("normalTexture", &P::normalTexture)
                                                    .Add("colourRed", &P::colourRed)
                                                    .Add("colourGreen", &P::colourGreen)
                                                    .Add("colourBlue", &P::colourBlue)
                                                    .Add("highlightPower", &P::highlightPower)
                                                    .Add("highlightPowerRed", &P::highlightPowerRed)
                                                    .Add("highlightPowerGreen", &P::highlightPowerGreen)
                                                    .Add("highlightPowerBlue", &P::highlightPowerBlue)
                                                    .Add("specularFocus", &P::specularFocus)
                                                    .Add("specularStrength", &P::specularStrength)
                                                    .Add("rimFocus", &P::rimFocus)
                                                    .Add("rimStrength", &P::rimStrength);
  fields.Read(j, p);
}

void from_json(const nlohmann::json& j, Config::Look& look) {
  using L = Config::Look;
  static const engine::json::Fields<L> fields = engine::json::Fields<L>()
                                                    .Add("lookName", &L::lookName)
                                                    .Add("price", &L::price)
                                                    .Add("currency", &L::currency)
                                                    .Add("lookProperties", &L::lookProperties)
                                                    .Add("condition", &L::condition)
                                                    .Add("action", &L::action)
                                                    .Add("type", &L::type);
  fields.Read(j, look);
}

void from_json(const nlohmann::json& j, Config::LookSet& set) {
  using S = Config::LookSet;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>().Add("lookSetName", &S::lookSetName).Add("looks", &S::looks).Add("type", &S::type);
  // This must come before the loop below, which needs both the set's type and the finished list of
  // looks.
  fields.Read(j, set);
  // A look takes its set's kind unless the file says otherwise.
  if (!j.contains("looks")) return;
  for (size_t i = 0; i < set.looks.size(); ++i) {
    // The JSON is asked rather than the record, because Face is also the member's default: a type
    // of Face in memory does not show whether the file gave it. Index i pairs each look with its
    // own JSON element, so the list must not be sorted or filtered before this.
    if (!j.at("looks").at(i).contains("type")) set.looks[i].type = set.type;
  }
}

// The shaderConfig number refers to a ShaderConfig by its myType. Nothing checks the link while
// reading; a dangling number shows up when a look is applied.
void from_json(const nlohmann::json& j, Config::ShaderUseDefinition& d) {
  using D = Config::ShaderUseDefinition;
  static const engine::json::Fields<D> fields =
      engine::json::Fields<D>().Add("useType", &D::useType).Add("shaderConfig", &D::shaderConfig);
  fields.Read(j, d);
}

// All uses of a role belong in one entry, since GetShaderDefinition does not look beyond the first
// entry of a role.
void from_json(const nlohmann::json& j, Config::ShaderDefinitions& d) {
  using D = Config::ShaderDefinitions;
  static const engine::json::Fields<D> fields =
      engine::json::Fields<D>().Add("shaderDefName", &D::shaderDefName).Add("useDefinitions", &D::useDefinitions);
  fields.Read(j, d);
}

// Both value keys are mapped whatever the type says; the choice between them is made later, in
// ApplyOn.
void from_json(const nlohmann::json& j, Config::ShaderConfig::PropertyConstant& c) {
  using C = Config::ShaderConfig::PropertyConstant;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>()
                                                    .Add("name", &C::name)
                                                    .Add("type", &C::type)
                                                    .Add("floatValue", &C::floatValue)
                                                    .Add("colorValue", &C::colorValue);
  fields.Read(j, c);
}

void from_json(const nlohmann::json& j, Config::ShaderConfig& c) {
  using C = Config::ShaderConfig;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>()
                                                    .Add("myType", &C::myType)
                                                    .Add("shaderName", &C::shaderName)
                                                    .Add("mainTexturePropName", &C::mainTexturePropName)
                                                    .Add("secondTexturePropName", &C::secondTexturePropName)
                                                    .Add("normalTexturePropName", &C::normalTexturePropName)
                                                    .Add("colourRedPropName", &C::colourRedPropName)
                                                    .Add("colourGreenPropName", &C::colourGreenPropName)
                                                    .Add("colourBluePropName", &C::colourBluePropName)
                                                    .Add("highlightPowerPropName", &C::highlightPowerPropName)
                                                    .Add("highlightPowerRedPropName", &C::highlightPowerRedPropName)
                                                    .Add("highlightPowerGreenPropName", &C::highlightPowerGreenPropName)
                                                    .Add("highlightPowerBluePropName", &C::highlightPowerBluePropName)
                                                    .Add("specularFocusPropName", &C::specularFocusPropName)
                                                    .Add("specularStrengthPropName", &C::specularStrengthPropName)
                                                    .Add("rimFocusPropName", &C::rimFocusPropName)
                                                    .Add("rimStrengthPropName", &C::rimStrengthPropName)
                                                    .Add("shouldUpdateWithBallPos", &C::shouldUpdateWithBallPos)
                                                    .Add("shouldUpdateWithAmbient", &C::shouldUpdateWithAmbient)
                                                    .Add("constants", &C::constants);
  fields.Read(j, c);
}

void from_json(const nlohmann::json& j, Config::BodyPartModelDefinition& d) {
  using D = Config::BodyPartModelDefinition;
  static const engine::json::Fields<D> fields =
      engine::json::Fields<D>().Add("type", &D::type).Add("modelNames", &D::modelNames);
  fields.Read(j, d);
}

// These four lists are all that is filled here; fields of the base classes are not mapped.
void from_json(const nlohmann::json& j, Config& config) {
  static const engine::json::Fields<Config> fields = engine::json::Fields<Config>()
                                                         .Add("shaderDefinitions", &Config::shaderDefinitions)
                                                         .Add("shaderConfigs", &Config::shaderConfigs)
                                                         .Add("modelDefinitions", &Config::modelDefinitions)
                                                         .Add("lookSets", &Config::lookSets);
  fields.Read(j, config);
}
