#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace ui {
class Label;
}

// The label "PlayerId: Player-" with the player's back-end id in a disguised form, so that the id
// a player reads out to support is not the one requests carry. A display form only: it hides
// nothing and nothing treats it as a secret (the constants ship with the game).
class ProfileIdDisplay : public engine::Component {
 public:
  // The disguise: the asset "ProfileIdDisplay".
  class Constants : public engine::ScriptableObject, public LoadedSingleton<Constants> {
   public:
    static constexpr const char* kAssetName = "ProfileIdDisplay";
    // XORed with a numeric id.
    uint64_t mask = 0;
    // Put in front of a numeric id.
    char marker = 'N';
    // Every character from '0' on moves by Add within a cycle of Modulo characters; AddInverse
    // moves it back.
    int Add = 0;
    int AddInverse = 0;
    int Modulo = 1;
  };

  engine::Ref<ui::Label> label;

  // The id text: empty for an empty id; a whole 64-bit number is XORed with the mask, written
  // with leading zeros to the id's length and marked; then every character from '0' on is moved.
  static std::string EncodePid(const std::string& pid, const Constants& constants);
  // With the asset's constants (the id unchanged without the asset).
  static std::string EncodePid(const std::string& pid);

  void OnEnable() override;
};

void from_json(const nlohmann::json& j, ProfileIdDisplay::Constants& constants);
