#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "matchscene/MatchSceneContent.h"
#include "progression/challenges/GameScreen.h"

// The menu scene's game for the game screen: the match's table, players, camera and display,
// built under the menu's own start script when a game begins and removed when the screen hides,
// while the navigation plays its in-game sound and hides the currency header.
class MenuGameStage : public GameScreen::Stage {
 public:
  void Prepare(const std::string& arenaName) override;
  void StartMatch(std::shared_ptr<MatchParameters::MatchParams> params) override;
  void Clear() override;
  void ResumeWithBalls(int balls) override;

  // The match's objects while a game is on.
  const std::optional<MatchSceneContent>& content() const { return content_; }

 private:
  void DestroyContent();

  std::optional<MatchSceneContent> content_;
};
