#pragma once

// The menu's buttons around the competition: the two that lead to the leaderboards and show the
// time left, and the one that opens the games platform's own leaderboard view.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/backend/CompetitionRequests.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// "League:\n<time left>" from the running competition ("comp/active", kept in memory until it
// ends), refreshed every updateDelay seconds; a click opens the leaderboards screen.
class CompetitionButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CompetitionButton";
  engine::Ref<ui::Label> label;
  std::shared_ptr<ZbServerRequestsBackend::ActiveCompetitionRequest> cachedRequest;
  float timeTillUpdate = 0.0f;
  float updateDelay = 0.5f;
  // The screen a click opens (the navigation's leaderboards screen).
  engine::Ref<engine::GameObject> leaderboards;

  void OnClick();
  void RefreshLabel();
  int refreshes() const { return refreshes_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int refreshes_ = 0;
};

// The player's name, ability and flag, and "League: <time left>" while a competition end is known.
class LeaderboardsInfoButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LeaderboardsInfoButton";
  engine::Ref<ui::Label> nameLabel, abilityLabel, leaderboardButtonLabel;
  engine::Ref<ui::Sprite> flagSprite;
  bool prevIsActive = false;

  void Init();
  void RefreshView();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::ScopedConnection refreshed_;
};

// Opens the games platform's leaderboard view; hidden when no such leaderboard is configured.
class SocialLeadButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SocialLeadButton";
  void OnClick();
  void Awake() override;
};
