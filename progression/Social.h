#pragma once

#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"

// The games platform's leaderboard of the best career score, a component on the object "Social".
// The best score is the saved player's PlayerModel::score; it only grows. Scores go to the
// platform through ZbSocialGaming; the sign-in messages come on ZbNotificationCenter.
class Social : public BehaviourSingleton<Social> {
 public:
  static constexpr const char* kTypeName = "Social";

  // The configured leaderboard (ConfigBase::leaderboardId).
  static std::string leaderboardId();
  // A leaderboard is configured.
  bool isPlatformSupported() const;
  bool isSignedIn() const;
  // Keeps the larger of the stored best and score, and, when signed in, submits score.
  void submitScore(int score);
  void showLeaderboard();
  void signIn();
  void showAchivements();
  void onGGMessage(const std::string& message);

  void Awake() override;

  bool showLeaderboardAfterSignIn = false;

 private:
  engine::ScopedConnection messages_;
};
