/*
 * Runs the ranked lobby, from searching for an opponent through the versus cut-scene to the
 * loading of the match. FindMatch stores the room and pushes the screen, OnEnable opens the
 * matchmaker, and its callbacks drive the rest: SetUp resets the boards and plays the opening,
 * OnMatched fills in the opponent. The versus scene needs both the opening's end and the opponent,
 * in either order. Update loads the match once that scene is over, the player id is known and the
 * opponent's intro has been received. open_ marks the time in which the lobby may still do so.
 */
#include "shell/online/MultiplayerLobbyLayer.h"

#include <memory>
#include <utility>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/cutscene/Cutscene.h"
#include "platform/Analytics.h"
#include "platform/ZbSupportMenu.h"
#include "presentation/lobby/UISpinner.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "shell/ScreenNavigation.h"
#include "shell/online/OnlineIntro.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::Ref;
using engine::Vector3;

// Falls back to "Rating" both when the settings are missing and when they hold no such string.
std::string RatingText() {
  const auto settings = SettingsUI::instance();
  return settings ? settings->GetString("Rating").value_or("Rating") : std::string("Rating");
}

// A cut-scene of the given length whose start writes the text into the label.
Ref<engine::Cutscene> AddCutscene(const Ref<engine::GameObject>& parent, const std::string& name, float length,
                                  const Ref<ui::Label>& label, const std::string& text) {
  auto cutscene = UITools::Child(parent, name)->AddComponent<engine::Cutscene>();
  cutscene->length = length;
  // The event keeps its own label reference and copy of the text, because it is triggered long
  // after AddCutscene has returned.
  struct SetText : engine::CutsceneEvent {
    Ref<ui::Label> to;
    std::string text;
    void Trigger() override { UITools::ChangeText(to, text); }
  };
  auto set = std::make_shared<SetText>();
  set->to = label;
  set->text = text;
  cutscene->actions.push_back(set);
  return cutscene;
}

}  // namespace

Ref<MultiplayerLobbyLayer> MultiplayerLobbyLayer::Build(const Ref<engine::GameObject>& root) {
  using screen_parts::AddLabel;
  auto go = screen_parts::AddScreen(root, "MultiplayerLobby", "");
  auto lobby = go->AddComponent<MultiplayerLobbyLayer>();
  if (auto title = go->transform()->Find("Title")) lobby->titleLabel = title->gameObject()->GetComponent<ui::Label>();
  lobby->text = AddLabel(go, "Status", "", Vector3(960, 120, 0));
  // The player's board, left.
  auto mine = UITools::Child(go, "PlayerBoard", Vector3(480, 560, 0));
  lobby->myFlag = screen_parts::AddSprite(mine, "Flag", "", Vector3(0, 160, 0), 120, 80, 2);
  lobby->name = AddLabel(mine, "Name", "", Vector3(0, 60, 0));
  lobby->wins = AddLabel(mine, "Wins", "", Vector3(0, 0, 0));
  lobby->score = AddLabel(mine, "Score", "", Vector3(0, -60, 0));
  lobby->level = AddLabel(mine, "Level", "", Vector3(0, -120, 0));
  lobby->display1 = LeaderboardPositionDisplay::Build(mine, "Place", Vector3(0, -180, 0));
  // The opponent's board, right, with the flag spinner.
  auto theirs = UITools::Child(go, "OpponentBoard", Vector3(1440, 560, 0));
  lobby->spinner = UISpinner::Build(UITools::Child(theirs, "Spinner", Vector3(0, 160, 0))->transform());
  lobby->opponentName = AddLabel(theirs, "Name", "", Vector3(0, 60, 0));
  lobby->opponentLevel = AddLabel(theirs, "Level", "", Vector3(0, -60, 0));
  lobby->display2 = LeaderboardPositionDisplay::Build(theirs, "Place", Vector3(0, -180, 0));
  lobby->vsLabel = AddLabel(go, "VS", "VS", Vector3(960, 560, 0));
  lobby->fee = AddLabel(go, "Fee", "", Vector3(760, 260, 0));
  lobby->win = AddLabel(go, "Win", "", Vector3(1160, 260, 0));
  lobby->pot = UITools::Child(go, "Pot", Vector3(960, 380, 0));
  lobby->potLabel = AddLabel(lobby->pot, "Label", "", {});
  // The pot starts hidden; StartPotAnim shows it for a room with a fee, and SetUp hides it again
  // for the next search.
  lobby->pot->SetActive(false);
  lobby->questionsPanelSlot = UITools::Child(go, "QuestionsPanel", Vector3(960, 820, 0));
  const Ref<MultiplayerLobbyLayer> self = lobby;
  lobby->backButton = screen_parts::AddButton(go, "Back", "Back", Vector3(200, 980, 0), [self] {
                        // The button does nothing while connected. The test sits here and not in
                        // OnBack, so OnApplicationPause can still leave a connected room.
                        if (self && !self->isConnected()) self->OnBack();
                      })->gameObject();
  // The cut-scenes: the opening, and the versus of a paid and of a free room.
  lobby->introAnim = AddCutscene(go, "IntroAnim", 1.0f, lobby->vsLabel, "VS");
  lobby->potAnim = AddCutscene(go, "PotAnim", 2.0f, lobby->potLabel, "");
  lobby->freePotAnim = AddCutscene(go, "FreePotAnim", 1.5f, lobby->vsLabel, "VS");
  lobby->matchmaker = UITools::Child(go, "Matchmaker")->AddComponent<RankedMatchmaker>();
  return lobby;
}

void MultiplayerLobbyLayer::Awake() {
  // Leaving has to go through the matchmaker, so the pop is done in onLeft below and not directly
  // by the key.
  escActivatesPop = false;
  if (!matchmaker) return;
  matchmaker->exchange.lobby = IntroExchange::Lobby::Ranked;
  online_intro::Attach(matchmaker->exchange);
  matchmaker->exchange.introTimeStamp = matchmaker->exchange.DrawTimeStamp(10.0f);
  const Ref<MultiplayerLobbyLayer> self(this);
  matchmaker->onStatus = [self](const std::string& line) {
    if (self) UITools::ChangeText(self->text, line);
  };
  matchmaker->onSetUp = [self] {
    if (self) self->SetUp();
  };
  matchmaker->onMatched = [self] {
    if (self) self->OnMatched();
  };
  matchmaker->onLeft = [self] {
    if (!self) return;
    // open_ goes down before the pop, so from here on Update cannot start a match and a pause does
    // not call OnBack again.
    self->open_ = false;
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  };
  matchmaker->exchange.onAccepted = [self](const MIntro& peer) {
    if (!self) return;
    // The opponent's place: from the intro when it carries one, else from the server.
    if (const auto manager = LeaderboardPositionInfoManager::instance()) {
      // A place carried by the intro is handed to the manager before display2 asks for the
      // player's info below.
      if (auto place = IntroExchange::PeerPlace(peer)) manager->AddPlayerPositionFromExternalSource(*place);
    }
    if (self->display2) self->display2->FetchPlayerInfo(peer.opponentPid, std::nullopt);
  };
  for (const Ref<engine::Cutscene>& cutscene : {introAnim, potAnim, freePotAnim}) {
    if (!cutscene) continue;
    const bool opening = cutscene == introAnim;
    // One handler serves three scenes: the end of either versus scene lets Update load the match,
    // while the end of the opening only clears the way for the versus scene. The connections are
    // kept in cutsceneEnds_.
    cutsceneEnds_.push_back(cutscene->onFinished().Connect([self, opening] {
      if (!self) return;
      if (!opening) {
        self->isCutsceneFinished = true;
        return;
      }
      self->introAnimFinished = true;
      // Whichever comes last starts the versus scene. If the opponent's intro is in by the time
      // the opening ends, it starts here; if the opening ended first, OnMatched starts it.
      if (self->matchmaker && self->matchmaker->exchange.isHandShakeReceived) self->StartPotAnim();
    }));
  }
}

// The fields are set before the push because OnEnable passes roomType on to the matchmaker. The
// stored room takes precedence over the lookup by type in SetUp and StartPotAnim.
void MultiplayerLobbyLayer::FindMatch(const MultiplayerRooms::RoomInfo& room) {
  info = room;
  roomType = room.room;
  gameType = GameType::FindMatch;
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
}

void MultiplayerLobbyLayer::FindMatch(MultiplayerRoomType type) {
  // Dropping the stored room keeps an earlier search's fee and prize off the boards; the room is
  // then looked up by type.
  info.reset();
  roomType = type;
  gameType = GameType::FindMatch;
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
}

// May return null, for instance without a MultiplayerRooms instance. SetUp then shows a fee and
// prize of 0, and StartPotAnim treats the room as free.
const MultiplayerRooms::RoomInfo* MultiplayerLobbyLayer::GetRoomInfo() const {
  const auto rooms = MultiplayerRooms::instance();
  return rooms ? rooms->FindRoomByType(roomType) : nullptr;
}

bool MultiplayerLobbyLayer::isConnected() const { return matchmaker && matchmaker->isConnected(); }

const std::string& MultiplayerLobbyLayer::pid() const {
  // Backs the returned reference when there is no matchmaker; a temporary would dangle.
  static const std::string none;
  return matchmaker ? matchmaker->exchange.pid : none;
}

void MultiplayerLobbyLayer::SetQuestionsPanel(const Ref<engine::GameObject>& panel) {
  if (panel && questionsPanelSlot) panel->transform()->SetParent(questionsPanelSlot->transform(), false);
}

// The order matters: the matchmaker is switched on, since Update switches it off before a match,
// and is given the room type and skill level before Open. Without a network neither Open nor
// RequestPid is reached.
void MultiplayerLobbyLayer::OnEnable() {
  if (!matchmaker) return;
  if (const auto manager = LeaderboardPositionInfoManager::instance()) manager->ClearPlayerCache();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // A model without a version is updated first, because the skill level below and the labels in
  // SetUp are read from the settings.
  if (settings.Model().version <= 0) settings.UpdateModel();
  matchmaker->gameObject()->SetActive(true);
  matchmaker->roomType = roomType;
  matchmaker->exchange.roomType = roomType;
  open_ = true;
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    UITools::ChangeText(text, "You need to be connected to a network...");
    if (const auto dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("No internet connection", "No internet connection! Please connect to the internet and try again.",
                     "Ok", [](bool) {
                       if (auto navigation = NavigationManager::instance()) navigation->PopMultiple(2, true);
                     });
    }
    return;
  }
  matchmaker->skillLevel = settings.GetLobbyEloRating();
  matchmaker->Open();
  RequestPid();
}

// Called by the matchmaker through onSetUp to bring the screen back to its searching state. Both
// cut-scene flags are cleared, so that a new search does not inherit the end of an earlier scene.
void MultiplayerLobbyLayer::SetUp() {
  if (pot) pot->SetActive(false);
  if (backButton) backButton->SetActive(true);
  isCutsceneFinished = false;
  introAnimFinished = false;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const PlayerModel& model = settings.Model();
  const std::string own = FriendProfilesManager::PlayerName();
  // The name "Anonymous" is shown as "You". Escaping keeps characters of a player's name from
  // being read as colour markup.
  UITools::ChangeText(
      name, ui::ColorMarkup::Escape(ZbFormat::ScoreNameFormat(own == "Anonymous" ? std::string("You") : own)));
  if (myFlag) myFlag->SetSpriteName(GameConstants::Instance().CountryForFlag(model.flag).spriteName);
  UITools::ChangeText(wins, "Wins: " + std::to_string(model.multiplayerWins));
  const std::string rating = RatingText() + ": " + settings.GetDisplayEloRating();
  UITools::ChangeText(score, rating);
  UITools::ChangeText(level, rating);
  UITools::ChangeText(opponentName, ZbFormat::ScoreNameFormat("Searching..."));
  UITools::ChangeText(opponentLevel, RatingText() + ": ?");
  // Hidden until OnMatched has a real rating to show.
  if (opponentLevel) opponentLevel->gameObject()->SetActive(false);
  const MultiplayerRooms::RoomInfo* room = info ? &*info : GetRoomInfo();
  UITools::ChangeText(fee, ZbFormat::FormatPrice(room ? room->fee : 0, false));
  UITools::ChangeText(win, ZbFormat::FormatWinnings(room ? room->prize : 0, 1000000, 1000));
  UITools::ChangeText(titleLabel, (room ? room->roomName : RankedMatchmaker::RoomTypeName(roomType)) + " Match");
  UITools::ChangeText(vsLabel, "VS");
  if (spinner) spinner->StartSpinning();
  // All three scenes are stopped before the opening plays, so a versus scene left from an earlier
  // opponent cannot run beside it.
  for (const Ref<engine::Cutscene>& cutscene : {introAnim, potAnim, freePotAnim}) {
    if (cutscene) cutscene->Stop();
  }
  if (introAnim) introAnim->Play();
}

// A known id needs no request and only refreshes the player's place. Otherwise the id is stored
// when the back end answers; after a failed or empty answer it stays empty, and Update does not
// load a match without it.
void MultiplayerLobbyLayer::RequestPid() {
  const Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  if (!backend || !matchmaker || !matchmaker->exchange.pid.empty()) {
    if (matchmaker && display1 && !matchmaker->exchange.pid.empty())
      display1->FetchPlayerInfo(matchmaker->exchange.pid, std::nullopt);
    return;
  }
  const Ref<MultiplayerLobbyLayer> self(this);
  backend->StartCoroutine(backend->GetPlayerId([self](ZbServerRequestsBackend::ServerRequest& request) {
    if (!self || !self->matchmaker) return;
    auto* id = dynamic_cast<ZbServerRequestsBackend::IdRequest*>(&request);
    const std::optional<std::string> pid = id != nullptr ? id->GetPid() : std::nullopt;
    if (request.status != ZbServerRequestsBackend::ServerRequest::RequestStatus::Success || !pid || pid->empty())
      return;
    self->matchmaker->exchange.pid = *pid;
    if (self->display1) self->display1->FetchPlayerInfo(*pid, std::nullopt);
  }));
}

// Runs from the matchmaker's own callback, which is why matchmaker is used without a null check.
void MultiplayerLobbyLayer::OnMatched() {
  const auto& p = matchmaker->exchange.p;
  UITools::ChangeText(opponentName, ui::ColorMarkup::Escape(ZbFormat::ScoreNameFormat(p.opponentName)));
  if (opponentLevel) opponentLevel->gameObject()->SetActive(true);
  UITools::ChangeText(opponentLevel, RatingText() + ": " + ZbPlayerSettings::GetDisplayEloRating(p.eloRank));
  if (spinner) spinner->StopSpinWithSprite(p.opponentFlag, p.opponentImageUrl);
  // While the opening still plays, nothing starts here; its end handler starts the versus scene
  // instead.
  if (introAnimFinished) StartPotAnim();
}

// The fee decides the scene: with a fee of 100 the pot appears with the prize and potAnim plays,
// with a fee of 0 or no room freePotAnim plays and the pot stays hidden. Both are stopped first,
// so a repeated call starts over instead of overlapping.
void MultiplayerLobbyLayer::StartPotAnim() {
  const MultiplayerRooms::RoomInfo* room = info ? &*info : GetRoomInfo();
  const bool paid = room != nullptr && room->fee > 0;
  if (potAnim) potAnim->Stop();
  if (freePotAnim) freePotAnim->Stop();
  if (paid && pot) {
    pot->SetActive(true);
    UITools::ChangeText(potLabel, ZbFormat::FormatWinnings(room->prize, 1000000, 1000));
  }
  if (const Ref<engine::Cutscene> versus = paid ? potAnim : freePotAnim) {
    versus->Play();
  } else {
    // With no scene to play, no end handler would run, so the flag is set directly; otherwise
    // Update would wait forever.
    isCutsceneFinished = true;
  }
  if (backButton) backButton->SetActive(false);
}

void MultiplayerLobbyLayer::Update() {
  if (!open_ || !matchmaker) return;
  // The own place goes out with the intro.
  if (!matchmaker->exchange.isHandShakeSent && display1) matchmaker->exchange.ownPosition = display1->myPosition;
  if (isCutsceneFinished && !pid().empty() && matchmaker->exchange.isHandShakeReceived) {
    // Both are cleared before loading, so the load starts once, and a pause during it no longer
    // calls OnBack.
    isCutsceneFinished = false;
    open_ = false;
    MatchParameters::MatchParams::MultiplayerParams params = matchmaker->exchange.p;
    params.player1Pid = pid();
    // The room connection stays for the match.
    matchmaker->gameObject()->SetActive(false);
    if (const Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMultiplayerMatch(params, GetRoomInfo());
    }
    matchmaker->MatchLoading();
  }
}

// Only asks the matchmaker to leave; the screen is popped in onLeft.
void MultiplayerLobbyLayer::OnBack() {
  if (matchmaker) matchmaker->Leave();
}

// The argument is ignored, so the lobby is left on any pause notification, whether it reports
// pausing or resuming, as long as it is open and visible.
void MultiplayerLobbyLayer::OnApplicationPause(bool /*paused*/) {
  if (open_ && gameObject()->activeInHierarchy()) OnBack();
}

void MultiplayerLobbyLayer::OnDisable() {
  open_ = false;
  // Once the opponent's intro is in, the matchmaker is not stopped, because the match about to
  // load needs the room connection. An idle one has nothing to stop.
  if (matchmaker && matchmaker->phase() != RankedMatchmaker::Phase::Idle && !matchmaker->exchange.isHandShakeReceived)
    matchmaker->Stop();
  for (const Ref<engine::Cutscene>& cutscene : {introAnim, potAnim, freePotAnim}) {
    if (cutscene) cutscene->Stop();
  }
}
