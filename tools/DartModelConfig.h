#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

class DartAssembler;

// The part types of a dart.
enum class DartPropertyType : int { BarrelModel = 0, ShaftModel = 1, FlightModel = 2 };
std::string DartPropertyTypeName(DartPropertyType type);

// The darts model kit's parts, the asset "DartModelConfig": per part type its models (object
// templates by name) and its selectable looks, each a model, a texture, prices and a difficulty
// multiplier. Data model and assembly only: no darts game uses it.
class DartModelConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "DartModelConfig";

  struct DartPart;
  struct ModelLook {
    int modelID = 0;
    std::string textureName;  // empty for none
    int dollarPrice = 0;
    int coinPrice = 0;
    float difficultyMult = 1;
    int index = 0;     // set by Init: the look's position
    std::string type;  // set by Init: the part type's name

    void Init(const DartPart& part, int index);
    // The texture's resource name ("DartTextures/<type folder><textureName>") when its picture is
    // there; none for an empty name or a missing picture.
    std::optional<std::string> FetchTexture(DartPropertyType type) const;
    // The player owns the item "<type>:<index>".
    bool isOwned() const;
  };
  struct DartPart {
    DartPropertyType type = DartPropertyType::BarrelModel;
    std::vector<std::string> model;  // template names, by model position
    std::vector<ModelLook> look;     // at least one
    FloatRange difficultyMultRange{1, 1};

    void Init();
    // The look at the index clamped into the list.
    const ModelLook& GetLook(int index) const;
    void ApplyLook(DartAssembler& dartAssembler, int lookIndex) const;
    engine::Ref<engine::GameObject> CreateDartPart(const ModelLook& newLook) const;
    void ChangeTexture(const engine::Ref<engine::GameObject>& dartPart, const ModelLook& newLook) const;
  };

  std::vector<DartPart> dartModels;
  FloatRange difficultyMultRange{1, 1};

  // The loaded and initialised asset; null (with the error logged) when it cannot be read.
  static std::shared_ptr<DartModelConfig> instance();
  void Init();
  // Null past the end.
  const DartPart* GetDartPart(int index) const;
  void CreateDart(DartAssembler& /*dartAssembler*/) const {}
  void DeleteDart(DartAssembler& dartAssembler) const;
};

// A part without looks, a look whose model is outside the part's models and a part type outside
// the three are refused.
void from_json(const nlohmann::json& j, DartModelConfig::ModelLook& look);
void from_json(const nlohmann::json& j, DartModelConfig::DartPart& part);
void from_json(const nlohmann::json& j, DartModelConfig& config);

// The ready-made darts, the asset "SinglePlayerDartConfig": each a look index per part type.
class SinglePlayerDartConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "SinglePlayerDartConfig";
  struct DartPartInfo {
    DartPropertyType type = DartPropertyType::BarrelModel;
    int lookIndex = 0;
  };
  struct SingleplayerDart {
    std::vector<DartPartInfo> parts;
  };
  std::vector<SingleplayerDart> darts;

  static std::shared_ptr<SinglePlayerDartConfig> instance();
};
void from_json(const nlohmann::json& j, SinglePlayerDartConfig::DartPartInfo& info);
void from_json(const nlohmann::json& j, SinglePlayerDartConfig::SingleplayerDart& dart);
void from_json(const nlohmann::json& j, SinglePlayerDartConfig& config);
