#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

class MultiplayerLobbyLayer;
class MultiplayerTrainingSelectLayer;
class RoomSelectButton;
namespace ui {
class Panel;
}

// The room select screen's card builder: one card per room of the rooms asset in a scrolling row
// (named "b", "c", "d" ... in order), the card to scroll to aligned to the left edge once, and the
// first visit's trainer dialog with its gift.
class MultiplayerRoomsCreate : public engine::Component {
 public:
  // The card table (a child of the clipping scroll panel).
  engine::Ref<engine::GameObject> table;
  engine::Ref<ui::Panel> view;
  bool isAligned = false;
  engine::Ref<RoomSelectButton> maxRoom;
  int maxRoomFee = 0;
  std::vector<engine::Ref<RoomSelectButton>> cards;
  engine::Ref<MultiplayerLobbyLayer> lobbyLayer;
  engine::Ref<MultiplayerTrainingSelectLayer> trainingSelect;

  static constexpr float kCardSpacing = 450;
  static constexpr float kAlignMargin = 50;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void BuildCards();
  void ChooseCard();
  bool built_ = false;
  bool laidOut_ = false;
  engine::Vector3 viewStart_;
};

// The room select screen: the menu's look while it shows (plain background without the carbon
// panel, the diamonds header).
class MultiplayerRoomSelect : public UILayer {
 public:
  void OnEnable() override;

  // The screen with its scroll row of cards, under the root.
  static engine::Ref<MultiplayerRoomSelect> Build(const engine::Ref<engine::GameObject>& root,
                                                  engine::Ref<MultiplayerLobbyLayer> lobby,
                                                  engine::Ref<MultiplayerTrainingSelectLayer> training);
};
