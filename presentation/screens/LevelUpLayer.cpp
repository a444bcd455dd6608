/*
 * Decides when to offer the level-up screen by comparing two snapshots of the saved player's
 * level. One is held in the engine services across a match and used up by Start; the other is
 * lastSeen_, moved forward with each executed server message. Both paths end in
 * DoShowLevelProgress, which leaves it to ShowAnim to ignore a level that did not rise.
 */
#include "presentation/screens/LevelUpLayer.h"

#include <string>
#include <utility>

#include "engine/Services.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/UITools.h"
#include "services/messages/ZbServerMessages.h"
#include "ui/Label.h"

namespace {

struct LevelBeforeMatch {
  std::optional<LevelUpLayer::LevelProgressInfo> level;
};

// Created on first use, so reading before anything was remembered gives an empty optional.
LevelBeforeMatch& Held() { return engine::Services::GetOrPut<LevelBeforeMatch>(); }

}  // namespace

void LevelDisplayController::UpdateDisplay() {
  UITools::ChangeText(levelDisplay, "Level " + std::to_string(ZbPlayerSettings::instance().Level()));
}

// Level 2 with progress 0.6 becomes 2.6, which the display splits again by rounding down.
LevelUpLayer::LevelProgressInfo LevelUpLayer::CurrentLevel() {
  const ZbPlayerSettings& player = ZbPlayerSettings::instance();
  return {static_cast<float>(player.Level()) + player.LevelProgress(), player.LevelName()};
}

void LevelUpLayer::RememberLevelBeforeMatch() { Held().level = CurrentLevel(); }

std::optional<LevelUpLayer::LevelProgressInfo> LevelUpLayer::levelBeforeMatch() { return Held().level; }

void LevelUpLayer::Awake() {
  SetInstance(engine::Ref<LevelUpLayer>(this));
  // Taken before the connection is made, so the first message is compared with the real level and
  // not with 0.
  lastSeen_ = CurrentLevel();
  const engine::Ref<LevelUpLayer> self(this);
  messages_ = ZbServerMessages::instance()->onMessageExecuted().Connect([self] {
    if (self) self->OnZbMessageExecuted();
  });
}

void LevelUpLayer::Start() {
  // Back from a match: the level-up screen when it raised the level.
  const std::optional<LevelProgressInfo> before = std::exchange(Held().level, std::nullopt);
  // The exchange has already emptied the held value, so one match is reported at most once.
  if (before) DoShowLevelProgress(*before, CurrentLevel());
}

void LevelUpLayer::OnDestroy() {
  messages_.Disconnect();
  ReleaseInstance(this);
}

// Moves lastSeen_ on even when nothing rose, so each message is measured against the one before.
// The registered instance opens the screen.
void LevelUpLayer::OnZbMessageExecuted() {
  const LevelProgressInfo now = CurrentLevel();
  const LevelProgressInfo before = std::exchange(lastSeen_, now);
  if (const engine::Ref<LevelUpLayer> layer = instance()) layer->DoShowLevelProgress(before, now);
}

void LevelUpLayer::DoShowLevelProgress(const LevelProgressInfo& oldLevel, const LevelProgressInfo& newLevel) {
  // Recorded before the display check, so a rise already handled here is not reported again by the
  // next message.
  lastSeen_ = newLevel;
  if (!levelUpDisplay) return;
  LevelUpDisplayControl::GameParams params;
  params.SetLevels(oldLevel.levelProgress, newLevel.levelProgress)
      .SetLevelNames(oldLevel.levelName, newLevel.levelName);
  levelUpDisplay->ShowAnim(std::move(params));
}
