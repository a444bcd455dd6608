/*
 * Reads the darts kit's two assets from JSON, refusing entries that later code could not index,
 * and puts chosen looks on an assembler. DartModelConfig::instance() runs Init once per loaded
 * object, which fills in the looks' positions and type names and the difficulty ranges. ApplyLook
 * then either retextures the part already hanging there or replaces it with a new copy of another
 * model.
 */
#include "tools/DartModelConfig.h"

#include <algorithm>
#include <filesystem>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/store/PlayerInventory.h"
#include "tools/DartAssembler.h"

std::string DartPropertyTypeName(DartPropertyType type) {
  switch (type) {
    case DartPropertyType::BarrelModel: return "BarrelModel";
    case DartPropertyType::ShaftModel: return "ShaftModel";
    case DartPropertyType::FlightModel: return "FlightModel";
  }
  return std::to_string(static_cast<int>(type));
}

namespace {
// A number read into the enum can lie outside its three names, and FetchTexture's switch would
// then match no folder. Both readers of a type call this straight after reading.
void CheckType(DartPropertyType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value > 2) throw engine::json::SchemaError("type", "a part type is 0 (barrel) to 2 (flight)");
}
}  // namespace

void DartModelConfig::ModelLook::Init(const DartPart& part, int lookIndex) {
  index = lookIndex;
  type = DartPropertyTypeName(part.type);
}

std::optional<std::string> DartModelConfig::ModelLook::FetchTexture(DartPropertyType partType) const {
  // An empty name would otherwise go on to be looked up as a bare ".png" in the type's folder.
  if (textureName.empty()) return std::nullopt;
  std::string folder;
  switch (partType) {
    case DartPropertyType::BarrelModel: folder = "BARRELS 1/"; break;
    case DartPropertyType::ShaftModel: folder = "SHAFTS 1/"; break;
    case DartPropertyType::FlightModel: folder = "FLIGHTS 1/"; break;
  }
  const std::string name = "DartTextures/" + folder + textureName;
  // The name must stay a plain file name inside its type's folder, so a slash or ".." counts as no
  // texture.
  if (textureName.find("..") != std::string::npos || textureName.find('/') != std::string::npos) return std::nullopt;
  std::error_code error;
  // With the error code argument a failed lookup returns false instead of throwing, and so ends as
  // no texture.
  if (!std::filesystem::is_regular_file(engine::Resources::root() + "/" + name + ".png", error)) return std::nullopt;
  return name;
}

bool DartModelConfig::ModelLook::isOwned() const {
  // Needs Init to have run: before it the type is empty and the index 0, whatever the look's
  // place. The second flight look asks for "FlightModel:1".
  return PlayerInventory::instance().isOwned(type + ":" + std::to_string(index));
}

void DartModelConfig::DartPart::Init() {
  if (look.empty()) return;
  // Both ends start from the first look, not from 1, so looks of 1.2 and 1.5 give 1.2 to 1.5 and
  // not 1 to 1.5.
  float low = look.front().difficultyMult;
  float high = low;
  for (size_t i = 0; i < look.size(); ++i) {
    look[i].Init(*this, static_cast<int>(i));
    low = std::min(low, look[i].difficultyMult);
    high = std::max(high, look[i].difficultyMult);
  }
  difficultyMultRange = {low, high};
}

const DartModelConfig::ModelLook& DartModelConfig::DartPart::GetLook(int lookIndex) const {
  // The list must not be empty, as the upper bound would then be -1, below the lower one. With
  // three looks, -1 gives look 0 and 99 gives look 2.
  return look[static_cast<size_t>(std::clamp(lookIndex, 0, static_cast<int>(look.size()) - 1))];
}

// Compares the look's model with the one assembled for this type. The same model keeps its object
// and gets just the new texture; another model is instantiated and takes the old one's place.
void DartModelConfig::DartPart::ApplyLook(DartAssembler& dartAssembler, int lookIndex) const {
  if (look.empty()) return;
  const ModelLook& newLook = GetLook(lookIndex);
  engine::Log::Info(std::to_string(newLook.modelID));
  engine::Ref<engine::GameObject> part;
  if (dartAssembler.HasPart(type, newLook.modelID)) {
    engine::Log::Info("Has part");
    // GetPart goes by type alone. It returns the part HasPart matched as long as the assembler
    // holds one part per type, which the removal before AddPart below keeps up.
    part = dartAssembler.GetPart(type);
  } else {
    engine::Log::Info("Doesn't have part");
    part = CreateDartPart(newLook);
    // Runs even when no copy could be made, so a failed replacement leaves the dart without a part
    // of this type.
    dartAssembler.RemovePart(type);
    if (part) dartAssembler.AddPart(part, type, newLook.modelID);
  }
  // For a kept part this is the step that changes its look. For a new one it repeats what
  // CreateDartPart did, and an empty part is ignored.
  ChangeTexture(part, newLook);
}

engine::Ref<engine::GameObject> DartModelConfig::DartPart::CreateDartPart(const ModelLook& newLook) const {
  // The JSON reader refuses such IDs already; this covers looks built in code.
  if (newLook.modelID < 0 || newLook.modelID >= static_cast<int>(model.size())) return {};
  engine::Ref<engine::GameObject> copy = engine::Templates::Instantiate(model[static_cast<size_t>(newLook.modelID)]);
  ChangeTexture(copy, newLook);
  return copy;
}

void DartModelConfig::DartPart::ChangeTexture(const engine::Ref<engine::GameObject>& dartPart,
                                              const ModelLook& newLook) const {
  if (!dartPart) return;
  const std::optional<std::string> texture = newLook.FetchTexture(type);
  if (!texture) return;
  const engine::Ref<engine::Transform> t = dartPart->transform();
  // Sets the texture on renderers of direct children, the same level that DartAssembler::SetAlpha
  // works on.
  for (int i = 0; i < t->childCount(); ++i) {
    if (auto renderer = t->GetChild(i)->gameObject()->GetComponent<engine::Renderer>()) {
      renderer->material.textures["_MainTex"] = *texture;
    }
  }
}

std::shared_ptr<DartModelConfig> DartModelConfig::instance() {
  // Remembers which object was initialised without keeping it alive. After an unload the pointer
  // expires and locks to null, which differs from the newly loaded config, so that one gets its
  // Init too.
  static std::weak_ptr<DartModelConfig> initialised;
  std::shared_ptr<DartModelConfig> config = engine::Resources::Load<DartModelConfig>(kTypeName);
  if (!config) {
    engine::Log::Error("The darts kit needs its asset DartModelConfig");
    return nullptr;
  }
  if (initialised.lock() != config) {
    config->Init();
    initialised = config;
  }
  return config;
}

void DartModelConfig::Init() {
  // Starting again from 1 keeps a repeated Init from multiplying the ranges twice. Parts of 0.8 to
  // 1.2, 1 to 1 and 0.9 to 1.5 give 0.72 to 1.8, the easiest and hardest multiplier a whole dart
  // can reach.
  difficultyMultRange = {1, 1};
  for (DartPart& part : dartModels) {
    part.Init();
    difficultyMultRange.min *= part.difficultyMultRange.min;
    difficultyMultRange.max *= part.difficultyMultRange.max;
  }
}

const DartModelConfig::DartPart* DartModelConfig::GetDartPart(int index) const {
  if (index < 0 || index >= static_cast<int>(dartModels.size())) return nullptr;
  return &dartModels[static_cast<size_t>(index)];
}

void DartModelConfig::DeleteDart(DartAssembler& dartAssembler) const {
  // Goes by the config's part types, so an assembled part of a type the config lacks stays.
  for (const DartPart& part : dartModels) dartAssembler.RemovePart(part.type);
}

void from_json(const nlohmann::json& j, DartModelConfig::ModelLook& look) {
  using L = DartModelConfig::ModelLook;
  // The look's index and type are left out because DartPart::Init derives them from the look's
  // place. The table is static and so built once, on the first read.
  static const engine::json::Fields<L> fields = engine::json::Fields<L>()
                                                    .Add("modelID", &L::modelID)
                                                    .Add("textureName", &L::textureName)
                                                    .Add("dollarPrice", &L::dollarPrice)
                                                    .Add("coinPrice", &L::coinPrice)
                                                    .Add("difficultyMult", &L::difficultyMult);
  fields.Read(j, look);
}

void from_json(const nlohmann::json& j, DartModelConfig::DartPart& part) {
  using P = DartModelConfig::DartPart;
  static const engine::json::Fields<P> fields =
      engine::json::Fields<P>().Add("type", &P::type).Add("model", &P::model).Add("look", &P::look);
  fields.Read(j, part);
  CheckType(part.type);
  if (part.look.empty()) throw engine::json::SchemaError("look", "a dart part needs at least one look");
  for (const DartModelConfig::ModelLook& look : part.look) {
    // Model IDs are positions in the part's model list: with one model only 0 passes, and with
    // none every look is refused.
    if (look.modelID < 0 || look.modelID >= static_cast<int>(part.model.size())) {
      throw engine::json::SchemaError("look", "a look's modelID names no model of its part");
    }
  }
}

void from_json(const nlohmann::json& j, DartModelConfig& config) {
  static const engine::json::Fields<DartModelConfig> fields =
      engine::json::Fields<DartModelConfig>().Add("dartModels", &DartModelConfig::dartModels);
  fields.Read(j, config);
}

std::shared_ptr<SinglePlayerDartConfig> SinglePlayerDartConfig::instance() {
  return engine::Resources::Load<SinglePlayerDartConfig>(kTypeName);
}

void from_json(const nlohmann::json& j, SinglePlayerDartConfig::DartPartInfo& info) {
  using I = SinglePlayerDartConfig::DartPartInfo;
  static const engine::json::Fields<I> fields =
      engine::json::Fields<I>().Add("type", &I::type).Add("lookIndex", &I::lookIndex);
  fields.Read(j, info);
  CheckType(info.type);
}

void from_json(const nlohmann::json& j, SinglePlayerDartConfig::SingleplayerDart& dart) {
  using D = SinglePlayerDartConfig::SingleplayerDart;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>().Add("parts", &D::parts);
  fields.Read(j, dart);
}

void from_json(const nlohmann::json& j, SinglePlayerDartConfig& config) {
  static const engine::json::Fields<SinglePlayerDartConfig> fields =
      engine::json::Fields<SinglePlayerDartConfig>().Add("darts", &SinglePlayerDartConfig::darts);
  fields.Read(j, config);
}
