#pragma once

#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "presentation/screens/LevelUpDisplayControl.h"

namespace ui {
class Label;
}

// The "Level N" label: the player's level index whenever it is enabled.
class LevelDisplayController : public engine::Component {
 public:
  engine::Ref<ui::Label> levelDisplay;

  void UpdateDisplay();
  void OnEnable() override { UpdateDisplay(); }
};

// Opens the level-up screen when the player's level value (level plus progress) rose: after an
// executed server message, and in the menu after a match that raised it. The value before a match
// is remembered when the match scene opens (RememberLevelBeforeMatch); the one before a message is
// the value this layer last saw.
class LevelUpLayer : public engine::Component, public SceneInstance<LevelUpLayer> {
 public:
  struct LevelProgressInfo {
    float levelProgress = 0.0f;
    std::string levelName;
  };

  engine::Ref<LevelUpDisplayControl> levelUpDisplay;

  // The saved player's level value and level name now.
  static LevelProgressInfo CurrentLevel();
  // Kept until the menu's layer reads it (engine::Services, so an engine reset drops it).
  static void RememberLevelBeforeMatch();
  static std::optional<LevelProgressInfo> levelBeforeMatch();

  void DoShowLevelProgress(const LevelProgressInfo& oldLevel, const LevelProgressInfo& newLevel);
  void OnZbMessageExecuted();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  LevelProgressInfo lastSeen_;
  engine::ScopedConnection messages_;
};
