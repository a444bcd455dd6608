/*
 * Shows the training room's choice between a random opponent and a friend, and hands control to
 * the layer behind the chosen button. Show stores the room before pushing the screen, and
 * OnRandomMatch later passes that stored room to the lobby. Build leaves lobbyLayer and
 * friendsLayer empty, so they must be set on the returned layer; until then their buttons do
 * nothing.
 */
#include "shell/online/MultiplayerTrainingSelectLayer.h"

#include "presentation/looks/CharacterDisplayView.h"
#include "screens/ScreenParts.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/MultiplayerLayer.h"
#include "shell/online/MultiplayerLobbyLayer.h"

using engine::Ref;
using engine::Vector3;

Ref<MultiplayerTrainingSelectLayer> MultiplayerTrainingSelectLayer::Build(const Ref<engine::GameObject>& root) {
  auto go = screen_parts::AddScreen(root, "TrainingSelect", "Training Room");
  auto layer = go->AddComponent<MultiplayerTrainingSelectLayer>();
  const Ref<MultiplayerTrainingSelectLayer> self = layer;
  screen_parts::AddButton(go, "RandomMatch", "Random Match", Vector3(760, 540, 0), [self] {
    if (self) self->OnRandomMatch();
  });
  screen_parts::AddButton(go, "PlayWithFriends", "With Friends", Vector3(1160, 540, 0), [self] {
    if (self) self->OnPlayWithFriends();
  });
  screen_parts::AddButton(go, "Back", "Back", Vector3(200, 980, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return layer;
}

void MultiplayerTrainingSelectLayer::Show(const MultiplayerRooms::RoomInfo& room) {
  roomInfo = room;
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
}

void MultiplayerTrainingSelectLayer::OnRandomMatch() {
  if (!lobbyLayer) return;
  // The room from the last Show stays stored after use, so a repeated click searches in the same
  // room. If Show was never called, the lobby gets only the Training type.
  if (roomInfo) {
    lobbyLayer->FindMatch(*roomInfo);
  } else {
    lobbyLayer->FindMatch(MultiplayerRoomType::Training);
  }
}

void MultiplayerTrainingSelectLayer::OnPlayWithFriends() {
  if (friendsLayer) {
    if (auto navigation = NavigationManager::instance()) navigation->Push(friendsLayer->gameObject(), true);
  }
}

void MultiplayerTrainingSelectLayer::OnEnable() {
  const auto navigation = TableTennisMainNavigation::instance();
  if (!navigation) return;
  if (const Ref<CharacterDisplayView> view = navigation->characterView) {
    view->ShowUIBackground();
    view->ShowCarbonPanel(false);
  }
  // The room select screen sets the diamonds header when it is enabled, so this screen has to set
  // its own each time it shows.
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
}
