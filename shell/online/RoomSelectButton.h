#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/lobby/MultiplayerRooms.h"

class MultiplayerLobbyLayer;
class MultiplayerTrainingSelectLayer;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One room's card on the room select screen: logo, ribbon, entry fee, prize, name and the room's
// weighting of skill and equipment. A click opens the training room's choice, refuses entry with
// a dialog, opens the store of the multiplayer currency, or opens the ranked lobby for the room.
class RoomSelectButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> logoSprite;
  engine::Ref<ui::Sprite> ribbonCentre, ribbonLeft, ribbonRight;
  engine::Ref<ui::Sprite> coinSprite;
  engine::Ref<ui::Label> feeLabel;
  engine::Ref<ui::Label> winLabel;
  engine::Ref<engine::GameObject> feeCoin;
  engine::Ref<ui::Label> feeCentered;
  engine::Ref<ui::Label> winLabelCentered;
  engine::Ref<ui::Label> roomNameLabel;
  engine::Ref<ui::Label> influenceLabel;
  int coinsNeeded = 0;
  engine::Ref<MultiplayerLobbyLayer> lobbyLayer;
  engine::Ref<MultiplayerTrainingSelectLayer> trainingSelect;
  MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
  // The screen pushed after a successful purchase; none: the currency store.
  engine::Ref<engine::GameObject> Shop;
  MultiplayerRooms::RoomInfo info;

  // A card of `width` with its labels, sprites and an info button, under the parent.
  static engine::Ref<RoomSelectButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                             engine::Vector3 localPosition);

  void Init(const MultiplayerRooms::RoomInfo& room);
  void ChangeSprites(const MultiplayerRooms::RoomInfo& room);
  void OnClick();
  void ShowInfo();
  void OnPurchase(bool success);

  // "Influence Skill: S% Equipment: Q%", each rounded half to even.
  static std::string InfluenceText(const MultiplayerRooms::RoomInfo& room);
  static std::string InfoText(const MultiplayerRooms::RoomInfo& room);
  static constexpr int kWidth = 400;
};
