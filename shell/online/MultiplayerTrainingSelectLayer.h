#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "screens/navigation/UILayer.h"

class MultiplayerLayer;
class MultiplayerLobbyLayer;

// The training room's choice screen: a random match in that room through the ranked lobby, or a
// match with a friend through the friends lobby.
class MultiplayerTrainingSelectLayer : public UILayer {
 public:
  std::optional<MultiplayerRooms::RoomInfo> roomInfo;
  engine::Ref<MultiplayerLobbyLayer> lobbyLayer;
  engine::Ref<MultiplayerLayer> friendsLayer;

  static engine::Ref<MultiplayerTrainingSelectLayer> Build(const engine::Ref<engine::GameObject>& root);

  // Stores the room and pushes the screen, activated.
  void Show(const MultiplayerRooms::RoomInfo& room);
  void OnRandomMatch();
  void OnPlayWithFriends();

  void OnEnable() override;
};
