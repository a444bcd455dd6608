#include "social/looks/PersonaModel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void RemoveOnce(std::vector<engine::Ref<engine::Transform>>& list, const engine::Ref<engine::Transform>& t) {
  const auto it = std::find(list.begin(), list.end(), t);
  if (it != list.end()) list.erase(it);
}

void Set(engine::Material& m, const std::string& prop, float value) {
  if (!prop.empty()) m.SetFloat(prop, value);
}
void Set(engine::Material& m, const std::string& prop, engine::Color value) {
  if (!prop.empty()) m.SetColor(prop, value);
}
void SetTexture(engine::Material& m, const std::string& prop, const std::string& name) {
  if (!prop.empty()) m.SetTexture(prop, PersonaModel::GetTexture(name));
}

void ApplyLookToModel(engine::GameObject& object, const CustomisationConfig::LookProperty& p,
                      const CustomisationConfig::ShaderConfig& c) {
  object.SetActive(true);
  const engine::Ref<engine::Renderer> renderer = object.GetComponent<engine::Renderer>();
  if (!renderer) return;
  engine::Material& m = renderer->material;
  m.shader = c.shaderName;
  c.ApplyOn(m);
  SetTexture(m, c.mainTexturePropName, p.mainTexture);
  SetTexture(m, c.secondTexturePropName, p.colourTexture);
  SetTexture(m, c.normalTexturePropName, p.normalTexture);
  Set(m, c.colourRedPropName, p.colourRed);
  Set(m, c.colourGreenPropName, p.colourGreen);
  Set(m, c.colourBluePropName, p.colourBlue);
  Set(m, c.highlightPowerPropName, p.highlightPower);
  Set(m, c.highlightPowerRedPropName, p.highlightPowerRed);
  Set(m, c.highlightPowerGreenPropName, p.highlightPowerGreen);
  Set(m, c.highlightPowerBluePropName, p.highlightPowerBlue);
  Set(m, c.specularFocusPropName, p.specularFocus);
  Set(m, c.specularStrengthPropName, p.specularStrength);
  Set(m, c.rimFocusPropName, p.rimFocus);
  Set(m, c.rimStrengthPropName, p.rimStrength);
}

// A model name's family and number: "Hair_Top_004" is hair_top_ and 4; a name without trailing
// digits is its own family, numbered -1.
std::pair<std::string, int> FamilyOf(const std::string& name) {
  size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
  if (digits == name.size()) return {Lower(name), -1};
  return {Lower(name.substr(0, digits)), std::atoi(name.c_str() + digits)};
}

// The part of the same family whose number is nearest the wanted one (the lower on a tie, then
// the first found), or none.
engine::Ref<engine::GameObject> NearestPart(const PersonaModel::ModelParts& parts, const std::string& wanted) {
  const auto [family, number] = FamilyOf(wanted);
  if (number < 0) return {};
  engine::Ref<engine::GameObject> nearest;
  int best = 0, bestNumber = 0;
  for (const auto& object : parts.models) {
    if (!object) continue;
    const auto [otherFamily, otherNumber] = FamilyOf(object->name());
    if (otherFamily != family || otherNumber < 0) continue;
    const int distance = std::abs(otherNumber - number);
    if (!nearest || distance < best || (distance == best && otherNumber < bestNumber)) {
      nearest = object;
      best = distance;
      bestNumber = otherNumber;
    }
  }
  return nearest;
}

}  // namespace

const PersonaModel::ModelParts* PersonaModel::GetPartsForType(LookSetType partType) {
  FindParts();
  for (const ModelParts& parts : parts_) {
    if (parts.partType == partType) return &parts;
  }
  return nullptr;
}

void PersonaModel::ClearPartsForType(LookSetType partType) {
  const ModelParts* parts = GetPartsForType(partType);
  if (parts == nullptr) return;
  for (const auto& object : parts->models) {
    if (!object) continue;
    RemoveOnce(partsToUpdateForTransparentShader, object->transform());
    RemoveOnce(partsToUpdateForAmbientShader, object->transform());
    object->SetActive(false);
  }
}

void PersonaModel::ApplyModelLook(LookSetType partType, const CustomisationConfig::LookProperty& property,
                                  const CustomisationConfig::ShaderConfig& shaderConfig) {
  const ModelParts* parts = GetPartsForType(partType);
  if (parts == nullptr) return;
  const std::string wanted = Lower(property.modelName);
  const auto dress = [&](engine::GameObject& object) {
    ApplyLookToModel(object, property, shaderConfig);
    if (shaderConfig.ShouldUpdateWithBallPos()) partsToUpdateForTransparentShader.push_back(object.transform());
    if (shaderConfig.shouldUpdateWithAmbient) partsToUpdateForAmbientShader.push_back(object.transform());
  };
  bool dressed = false;
  for (const auto& object : parts->models) {
    if (!object || Lower(object->name()) != wanted) continue;
    dress(*object);
    dressed = true;
  }
  if (dressed) return;
  // A part this body lacks: the nearest one of its family stands in, said once a run.
  const engine::Ref<engine::GameObject> nearest = NearestPart(*parts, property.modelName);
  if (!nearest) return;
  static std::set<std::pair<std::string, std::string>> told;
  if (told.emplace(property.modelName, nearest->name()).second) {
    engine::Log::Warning("The character has no model part " + property.modelName + ": " + nearest->name() +
                         " wears its look");
  }
  dress(*nearest);
}

std::string PersonaModel::GetTexture(const std::string& textureName) {
  return textureName.empty() ? std::string() : kTextureFolder + textureName;
}

void PersonaModel::FindParts() {
  if (found_) return;
  found_ = true;
  const auto config = CustomisationConfig::instance();
  if (!config) return;
  for (const auto& definition : config->modelDefinitions) {
    ModelParts parts;
    parts.partType = definition.type;
    if (const auto* stems = config->GetNameForType(definition.type))
      AddChildrenPartsRecursive(parts, *stems, *transform());
    parts_.push_back(std::move(parts));
  }
}

void PersonaModel::AddChildrenPartsRecursive(ModelParts& parts, const std::vector<std::string>& stems,
                                             const engine::Transform& start) {
  // Depth first, children in order, with an explicit stack of (transform, next child).
  std::vector<std::pair<const engine::Transform*, int>> stack{{&start, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next >= node->childCount()) {
      stack.pop_back();
      continue;
    }
    const engine::Ref<engine::Transform> child = node->GetChild(next++);
    if (!child) continue;
    const engine::Ref<engine::GameObject> object = child->gameObject();
    for (const std::string& stem : stems) {
      if (!stem.empty() && object->name().find(stem) != std::string::npos) parts.models.push_back(object);
    }
    stack.emplace_back(child.get(), 0);
  }
}
