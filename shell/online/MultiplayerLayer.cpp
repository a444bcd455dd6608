/*
 * Runs the friends lobby screen, from choosing to create or join up to the loading of the online
 * match. Build assembles three sub-screens, of which ShowOnly shows one or none, and a matchmaker
 * child whose callbacks are wired in Awake. OnEnable resets the screen, starts the matchmaker and
 * asks the back end for the player id. The buttons pass a number to the matchmaker; its match
 * callback only raises isCutsceneFinished, and Update acts on that flag once the id is known too.
 */
#include "shell/online/MultiplayerLayer.h"

#include <optional>
#include <utility>

#include "engine/Log.h"
#include "platform/ZbInput.h"
#include "platform/ZbSupportMenu.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/OnlineIntro.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

using engine::Ref;
using engine::Vector3;

Ref<MultiplayerLayer> MultiplayerLayer::Build(const Ref<engine::GameObject>& root) {
  using screen_parts::AddButton;
  auto go = screen_parts::AddScreen(root, "PlayWithFriends", "");
  auto layer = go->AddComponent<MultiplayerLayer>();
  // The title label doubles as the status line: matchmaker status, the network warning and "JOIN
  // MATCH" are all written into it.
  if (auto title = go->transform()->Find("Title")) layer->text = title->gameObject()->GetComponent<ui::Label>();
  const Ref<MultiplayerLayer> self = layer;
  layer->createOrJoinGameScreen = UITools::Child(go, "CreateOrJoin");
  AddButton(layer->createOrJoinGameScreen, "Create", "Create Match", Vector3(760, 540, 0), [self] {
    if (self) self->OnCreateRoom();
  });
  AddButton(layer->createOrJoinGameScreen, "Join", "Join Match", Vector3(1160, 540, 0), [self] {
    if (self) self->OnJoinRoomSelect();
  });
  layer->joinGameScreen = UITools::Child(go, "JoinGame");
  // The number field: a tap opens the platform's keyboard, whose text comes back into it.
  auto entry =
      screen_parts::AddSprite(layer->joinGameScreen, "MatchNumber", "input-field", Vector3(960, 620, 0), 700, 90, 2)
          ->gameObject();
  entry->AddComponent<ui::Collider>();
  layer->joinGameName = entry->AddComponent<ui::UIInput>();
  layer->joinGameName->label = screen_parts::AddLabel(entry, "Text", "", {}, 3);
  entry->AddComponent<ZbInput>();
  AddButton(layer->joinGameScreen, "Submit", "Join", Vector3(960, 460, 0), [self] {
    if (self) self->OnJoinRoomSubmit();
  });
  layer->createGameScreen = UITools::Child(go, "CreatedGame");
  screen_parts::AddLabel(layer->createGameScreen, "Caption", "Match Number", Vector3(960, 640, 0));
  layer->gameName = screen_parts::AddLabel(layer->createGameScreen, "Number", "", Vector3(960, 560, 0));
  // Back hangs on the screen itself and not on a sub-screen, so it stays available while
  // ShowOnly(nullptr) hides the other three.
  AddButton(go, "Back", "Back", Vector3(200, 980, 0), [self] {
    if (self) self->OnBack();
  });
  layer->matchmaker = UITools::Child(go, "Matchmaker")->AddComponent<FriendsMatchmaker>();
  return layer;
}

// The callbacks are wired only if matchmaker is already assigned. They hold a reference to the
// layer and test it before use, because the matchmaker calls them later.
void MultiplayerLayer::Awake() {
  if (!matchmaker) return;
  matchmaker->exchange.lobby = IntroExchange::Lobby::Friends;
  online_intro::Attach(matchmaker->exchange);
  matchmaker->exchange.introTimeStamp = matchmaker->exchange.DrawTimeStamp(10.0f);
  const Ref<MultiplayerLayer> self(this);
  matchmaker->onStatus = [self](const std::string& line) {
    if (self) UITools::ChangeText(self->text, line);
  };
  // A refused number leads back to the join screen with an emptied entry, even when there is no
  // dialog to show the reason.
  matchmaker->onRefused = [self](const std::string& title, const std::string& body) {
    if (!self) return;
    if (const auto dialog = TableTennisDialog::instance()) dialog->ShowOk(title, body, "Ok", nullptr);
    self->ResetEntry();
    self->OnJoinRoomSelect();
  };
  // Only the flag is set here; loading waits for Update, which also checks that the player id has
  // arrived.
  matchmaker->onMatched = [self] {
    if (self) self->isCutsceneFinished = true;
  };
}

// The result is a reference, so the case without a matchmaker needs a static empty string; a
// temporary would dangle. An empty result means the id is not known yet.
const std::string& MultiplayerLayer::pid() const {
  static const std::string none;
  return matchmaker ? matchmaker->exchange.pid : none;
}

// Null hides all three sub-screens, as happens while a room is being created or joined.
void MultiplayerLayer::ShowOnly(const Ref<engine::GameObject>& screen) {
  for (const Ref<engine::GameObject>& sub : {createOrJoinGameScreen, joinGameScreen, createGameScreen}) {
    if (sub) sub->SetActive(sub == screen);
  }
}

// The hint goes into the label only, while the value that OnJoinRoomSubmit reads is emptied.
void MultiplayerLayer::ResetEntry() {
  if (!joinGameName) return;
  joinGameName->SetValue("");
  UITools::ChangeText(joinGameName->label, FriendsMatchmaker::kEmptyEntry);
}

// Both flags are cleared first, so that a match loaded on an earlier visit neither blocks nor
// triggers a new one. Without a network the method stops before Begin, leaving the sub-screens
// hidden; Ok in the dialog then pops two layers.
void MultiplayerLayer::OnEnable() {
  loading_ = false;
  isCutsceneFinished = false;
  gameType = GameType::FindMatch;
  if (const auto navigation = TableTennisMainNavigation::instance()) {
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
    if (const Ref<CharacterDisplayView> view = navigation->characterView)
      view->ShowView(CharacterDisplayView::ViewType::NameSelectView, false);
  }
  ShowOnly(nullptr);
  ResetEntry();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  if (settings.Model().version <= 0) settings.UpdateModel();
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    UITools::ChangeText(text, "You need to be connected to a network...");
    if (const auto dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("No internet connection",
                     "Internet connection is needed for multiplayer! Please connect to the internet and try again.",
                     "Ok", [](bool) {
                       if (auto navigation = NavigationManager::instance()) navigation->PopMultiple(2, true);
                     });
    }
    return;
  }
  if (matchmaker) {
    // Update switches this object off before a match loads, so a later visit has to switch it on
    // again before Begin.
    matchmaker->gameObject()->SetActive(true);
    matchmaker->exchange.arenaName = arenaName;
    matchmaker->Begin();
  }
  ShowOnly(createOrJoinGameScreen);
  // The intro needs the player id; the match number of a created match is that id.
  RequestPid(nullptr);
}

// Calls then at once when the id is known, otherwise after the back end has answered with one.
// Without a backend or matchmaker, or when the request fails or brings an empty id, then is not
// called and the stored id stays empty.
void MultiplayerLayer::RequestPid(std::function<void(const std::string&)> then) {
  if (!pid().empty()) {
    if (then) then(pid());
    return;
  }
  const Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  if (!backend || !matchmaker) return;
  const Ref<MultiplayerLayer> self(this);
  backend->StartCoroutine(backend->GetPlayerId([self, then](ZbServerRequestsBackend::ServerRequest& request) {
    // The answer comes from a coroutine, so the layer and its matchmaker are checked again on
    // arrival.
    if (!self || !self->matchmaker) return;
    auto* id = dynamic_cast<ZbServerRequestsBackend::IdRequest*>(&request);
    // A request of another type makes the cast null and counts as having no id.
    const std::optional<std::string> pid = id != nullptr ? id->GetPid() : std::nullopt;
    if (request.status != ZbServerRequestsBackend::ServerRequest::RequestStatus::Success || !pid || pid->empty())
      return;
    self->matchmaker->exchange.pid = *pid;
    if (then) then(*pid);
  }));
}

// The player id serves as the match number: the same string is shown to be read out and passed to
// CreateMatch. If OnEnable's request has already stored it, the created-match screen appears
// within this call.
void MultiplayerLayer::OnCreateRoom() {
  UITools::ChangeText(text, "Creating room...");
  ShowOnly(nullptr);
  const Ref<MultiplayerLayer> self(this);
  RequestPid([self](const std::string& id) {
    if (!self || !self->matchmaker) return;
    self->ShowOnly(self->createGameScreen);
    UITools::ChangeText(self->gameName, id);
    self->matchmaker->CreateMatch(id);
  });
}

void MultiplayerLayer::OnJoinRoomSelect() {
  ShowOnly(joinGameScreen);
  UITools::ChangeText(text, "JOIN MATCH");
}

void MultiplayerLayer::OnJoinRoomSubmit() {
  if (!matchmaker || !joinGameName) return;
  const std::string typed = joinGameName->value();
  if (!FriendsMatchmaker::CheckNumber(typed)) {
    matchmaker->JoinMatch(typed);  // refused: its dialog and the entry reset
    return;
  }
  // Hiding comes before JoinMatch, so that if the number is refused during the call, the join
  // screen shown again by onRefused is not hidden afterwards.
  ShowOnly(nullptr);
  matchmaker->JoinMatch(typed);
}

void MultiplayerLayer::OnBack() {
  if (matchmaker) matchmaker->Stop();
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

// The back key takes the same path as the button, so the matchmaker is stopped before the layer is
// popped.
void MultiplayerLayer::OnBackPressed() { OnBack(); }

void MultiplayerLayer::Update() {
  UILayer::Update();
  // With the id still missing the flag stays up, and the load happens on a later frame. loading_
  // keeps a second load from starting until OnEnable clears it.
  if (loading_ || !isCutsceneFinished || pid().empty() || !matchmaker) return;
  isCutsceneFinished = false;
  loading_ = true;
  // This is a copy, so filling in the own id leaves the exchange's parameters unchanged.
  MatchParameters::MatchParams::MultiplayerParams params = matchmaker->exchange.p;
  params.player1Pid = pid();
  // The room connection stays for the match.
  matchmaker->gameObject()->SetActive(false);
  if (const Ref<ScreenNavigation> navigation = ScreenNavigation::instance())
    navigation->LoadMultiplayerMatch(params, nullptr);
  matchmaker->MatchLoading();
}

void MultiplayerLayer::OnDisable() {
  // The connection stays (a dialog over the screen, or the match loading).
  isCutsceneFinished = false;
}
