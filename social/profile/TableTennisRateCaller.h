#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Watches the menu for the moment to ask for a rating: every `delayBetweenChecks` seconds of real
// time until it opened the prompt once, and whenever the app returns from the background; never
// while a screen of `noShowLayers` is on top.
class TableTennisRateCaller : public engine::Component {
 public:
  bool calledRate = false;
  std::vector<engine::Ref<engine::GameObject>> noShowLayers;
  engine::Ref<engine::GameObject> rateDialogLayer;
  float delayBetweenChecks = 5.0f;
  float timeSinceCheckedForUpdate = delayBetweenChecks;

  void Awake() override { timeSinceCheckedForUpdate = delayBetweenChecks; }
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void CheckIfNeedsToShowRate();
  void ShowRate();
};

// The older watcher: on return from the background, the one-step rating dialog when the player
// may be asked (ZbPlayerSettings::CanUseRate).
class RateCaller : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> noShowLayers;

  void OnApplicationPause(bool paused) override;
  static void ShowRate();
};
