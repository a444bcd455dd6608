#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/Button.h"
#include "ui/Sprite.h"

class PlayerPositionRequestTest;
class ZbLeaderboardsPopulation;

// The back-end tool scene's test buttons: a click disables the button and shows it red until the
// population run (FakeUpdateUser) or the positions request (FakeLeadPositionRequest) completes,
// then enables it again and shows it green.
class FakeUpdateUser : public engine::Component {
 public:
  static constexpr const char* kBusySprite = "button-plastic-red";
  static constexpr const char* kReadySprite = "button-plastic-green";

  engine::Ref<ui::Button> button;
  engine::Ref<ui::Sprite> sprite;
  engine::Ref<ZbLeaderboardsPopulation> leadPopulation;

  void UpdateLeaderboards();
};

class FakeLeadPositionRequest : public engine::Component {
 public:
  engine::Ref<ui::Button> button;
  engine::Ref<ui::Sprite> sprite;
  engine::Ref<PlayerPositionRequestTest> leadPopulation;

  void SendLeadPositionRequest();
};
