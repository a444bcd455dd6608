/*
 * Creates the four online screens under one root, links them to each other and enters them in the
 * navigation. The order follows the links: the lobby is built first because the training choice
 * and the room select screen both need it, and the room select screen comes last since it takes
 * the lobby and the training choice as arguments.
 */
#include "shell/online/OnlineScreens.h"

#include "progression/achievements/TriviaController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/MultiplayerLayer.h"
#include "shell/online/MultiplayerLobbyLayer.h"
#include "shell/online/MultiplayerRoomsCreate.h"
#include "shell/online/MultiplayerTrainingSelectLayer.h"

namespace online_screens {

void Build(const engine::Ref<engine::GameObject>& root, TableTennisMainNavigation& navigation) {
  const engine::Ref<MultiplayerLobbyLayer> lobby = MultiplayerLobbyLayer::Build(root);
  // The lobby holds the trivia panel in its slot.
  lobby->trivia = TriviaController::Build(lobby->gameObject(), "Trivia");
  lobby->SetQuestionsPanel(lobby->trivia->gameObject());
  const engine::Ref<MultiplayerLayer> friends = MultiplayerLayer::Build(root);
  const engine::Ref<MultiplayerTrainingSelectLayer> training = MultiplayerTrainingSelectLayer::Build(root);
  training->lobbyLayer = lobby;
  training->friendsLayer = friends;
  navigation.lobbyLayer = lobby;
  navigation.multiplayerSelectLayer = training;
  const engine::Ref<MultiplayerRoomSelect> rooms = MultiplayerRoomSelect::Build(root, lobby, training);
  navigation.pathFromStartLayerToMultiplayerRoomSelect = {rooms->gameObject()};
  for (const engine::Ref<engine::GameObject>& screen :
       {rooms->gameObject(), lobby->gameObject(), friends->gameObject(), training->gameObject()}) {
    // Runs once all four are built and linked, so each screen goes into the navigation's list
    // complete and starts out inactive.
    navigation.objects.push_back({screen, true});
    screen->SetActive(false);
  }
}

}  // namespace online_screens
