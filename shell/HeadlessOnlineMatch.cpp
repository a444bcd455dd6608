/*
 * Plays one side of an online table tennis match without a player, from the main menu through a
 * ranked or friends lobby to the result screen, then ends the process with an exit code. Prepare
 * checks the command line and fills in the settings a run needs, and Register waits for the menu
 * scene and creates the component that does the work. That component is driven by Update, which
 * holds the pace, watches the match and otherwise moves a phase machine on by one tap at a time.
 * Answers from the back end, the lobby and the scene loads arrive as callbacks that only change
 * its state; Update acts on that state in a later frame.
 */
#include "shell/HeadlessOnlineMatch.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/Seam.h"
#include "core/config/GameConstants.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "multiplayer/lobby/FriendsMatchmaker.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/ControlTapper.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "shell/HeadlessTaps.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/MultiplayerLayer.h"
#include "shell/online/MultiplayerLobbyLayer.h"
#include "shell/online/MultiplayerRoomsCreate.h"
#include "shell/online/MultiplayerTrainingSelectLayer.h"
#include "shell/online/RoomSelectButton.h"
#include "shell/online/RoomSelectRules.h"
#include "ui/Label.h"
#include "ui/UIInput.h"

namespace {

// The name the match's score board shows for the team tag; empty without one.
std::string ScoreBoardName(const TableTennisMatchController& match, int tag) {
  if (!match.ui || tag < 0 || tag >= static_cast<int>(match.ui->scoreBoards.size()) || !match.ui->scoreBoards[tag]) {
    return "";
  }
  return match.ui->scoreBoards[tag]->nameText();
}

// The text must be a number from end to end: "12" gives 12, while "12a", " 12", "+12" and a value
// too large for an int give nothing. A leading minus is accepted, so the range is left to the
// caller.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An absent option is a success that leaves value alone, so the caller's default stands. False
// comes only after the error has been logged.
bool ReadCount(const char* name, int minimum, int maximum, int& value) {
  const std::optional<std::string> text = engine::CommandLine::Option(name);
  if (!text) return true;
  const std::optional<int> number = WholeNumber(*text);
  if (!number || *number < minimum || *number > maximum) {
    engine::Log::Error("Invalid --" + std::string(name) + " value '" + *text + "': a whole number from " +
                       std::to_string(minimum) + " to " + std::to_string(maximum));
    return false;
  }
  value = *number;
  return true;
}

std::string Number(float value) {
  // snprintf cuts the text to the buffer and still terminates it, so a huge float gives a
  // shortened number and no overrun.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

using Clock = std::chrono::steady_clock;

// Nanoseconds of the system's monotonic clock, the same in every process of the machine.
std::string Stamp(Clock::time_point t) {
  return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

// The in-play messages whose send and receipt are logged with their stamps.
bool IsPlayEvent(int32_t kind) {
  using Kind = ZbNetworkMessageType;
  switch (static_cast<Kind>(kind)) {
    case Kind::HitBallMessage:
    case Kind::HitBallPhysicsMessage:
    case Kind::StartSwipe:
    case Kind::StartServeToss:
    case Kind::GameScoreSync:
    case Kind::StartServe: return true;
    // Position messages also end up here; they are tallied by WatchTraffic and not logged one by
    // one.
    default: return false;
  }
}

// Position messages one way: their count and the first and last one's time.
struct PositionTally {
  int count = 0;
  Clock::time_point first, last;
  void Add(Clock::time_point t) {
    // The first message sets both times, so a single message spans 0 seconds.
    if (count++ == 0) first = t;
    last = t;
  }
  std::string Text() const {
    // With no message both times are still equal, giving "0 over 0.00 s". Three messages at 1.0,
    // 1.5 and 3.0 s give "3 over 2.00 s".
    const double seconds = std::chrono::duration<double>(last - first).count();
    return std::to_string(count) + " over " + Number(static_cast<float>(seconds)) + " s";
  }
};

// One side of the online match: the lobby, then the match and its report, at the wall clock's
// pace. It is kept across the scene loads.
class HeadlessOnlineSide : public engine::Component {
 public:
  // Register assigns this after AddComponent has returned, and Start already reads it, so Start
  // must not run inside AddComponent.
  HeadlessOnlineMatch::Options options;

  void Start() override {
    start_ = std::chrono::steady_clock::now();
    const engine::Ref<engine::Object> owner(this);
    sceneLoaded_ =
        engine::SceneManager::sceneLoaded().Connect(owner, [this](const std::string& name) { OnSceneLoaded(name); });
    engine::Log::Report("Headless online match: room " + RankedMatchmaker::RoomTypeName(options.room) + ", " +
                        std::to_string(options.points) + " points, " + std::to_string(options.rematches) +
                        " rematches");
    const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
    if (!backend) {
      Fail("no back end");
      return;
    }
    const engine::Ref<HeadlessOnlineSide> me(this);
    // The request runs as a coroutine of the back end's object, so its answer may come after this
    // component is gone; that is why the callback tests its reference first. Until the answer
    // comes the phase stays at WaitForId and nothing is tapped.
    backend->StartCoroutine(backend->GetPlayerId([me](ZbServerRequestsBackend::ServerRequest& request) {
      if (!me) return;
      auto* id = dynamic_cast<ZbServerRequestsBackend::IdRequest*>(&request);
      // An answer of another type leaves pid unset and so counts as a failure, like a bad status
      // or an empty id.
      const std::optional<std::string> pid = id != nullptr ? id->GetPid() : std::nullopt;
      if (request.status != ZbServerRequestsBackend::ServerRequest::RequestStatus::Success || !pid || pid->empty()) {
        me->Fail("no player id from the back end");
        return;
      }
      me->OnPid(*pid);
    }));
  }

  // The order matters: pacing comes first in each frame, a pending quit stops everything after it,
  // and the end of a match is noticed even while a tap is under way. Navigation and the result
  // screen's answer wait until the tapper is idle.
  void Update() override {
    Pace();
    // A negative quitIn_ means no quit is pending. Zero quits in the next Update whose time step
    // is above zero, and 1.0 waits about a second. Passing below zero also closes this branch, so
    // Quit is called once per countdown.
    if (quitIn_ >= 0) {
      quitIn_ -= engine::Time::unscaledDeltaTime();
      if (quitIn_ < 0) engine::Application::Quit(exitCode_);
      return;
    }
    // OnSceneLoaded clears match_, so the search repeats each frame until the new scene's
    // controller exists, and its traffic is connected once.
    if (!match_) {
      match_ = FindObjectOfType<TableTennisMultiplayerMatchController>();
      if (match_) WatchTraffic(*match_);
    }
    // endReported_ is needed because hasEnded is polled every frame; without it the match would be
    // counted again and again.
    if (match_ && match_->hasEnded() && !endReported_) ReportEnd(*match_);
    // A phase sets its successor in the same step that starts its tap. This return keeps the
    // successor from running until the tap has finished.
    if (tapper_.busy()) {
      HeadlessTaps::Step(tapper_);
      return;
    }
    if (engine::Application::quitRequested()) return;
    // WaitForId and InLobby have nothing to tap on the way. InLobby lasts through the match and
    // its rematches, so the code below is where the result screen is answered.
    if (phase_ != Phase::WaitForId && phase_ != Phase::InLobby) {
      Navigate();
      return;
    }
    if (answerIn_ >= 0 && match_) {
      answerIn_ -= engine::Time::unscaledDeltaTime();
      const engine::Ref<MultiplayerGameDone> done =
          match_->ui ? match_->ui->gameDone : engine::Ref<MultiplayerGameDone>();
      if (answerIn_ < 0 && done) {
        // The result screen's controls, as a player taps them; the tap is the step.
        if (matchesEnded_ <= options.rematches) {
          // ReportEnd has already counted the match just ended. With 2 rematches, ends 1 and 2 ask
          // for another and end 3 closes the screen, which makes three matches.
          engine::Log::Report("Rematch asked");
          tapper_.Tap(ControlTapper::PathOf(done->rematchButton ? done->rematchButton->gameObject()
                                                                : engine::Ref<engine::GameObject>()),
                      "the rematch", [] { return true; });
        } else {
          // Closing the result screen: decline and go back to the multiplayer menu.
          tapper_.Tap(ControlTapper::PathOf(done->touchToContinue), "the multiplayer menu", [] { return true; });
        }
      } else if (answerIn_ < 0) {
        Fail("the match has no result screen");
      }
    }
  }

 private:
  ControlTapper tapper_;

  // Sleeps until the wall clock has caught up with the summed game time: after 60 steps of 1/60 s
  // the target is one second past Start. The target is counted from Start and not from the last
  // frame, so after a slow frame the sleep returns at once and the following frames make up the
  // delay.
  void Pace() {
    // The engine's fixed step is game time; the wall clock is held to it.
    paced_ += engine::Time::unscaledDeltaTime();
    const auto due =
        start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(paced_));
    // A frame's work: from the end of the last wait to the start of this one.
    const Clock::time_point worked = Clock::now();
    // Only frames in play are measured. In the first frame woke_ is still unset, so there is no
    // earlier wait to measure from.
    if (match_ && match_->startedGame && !match_->hasEnded() && woke_ != Clock::time_point()) {
      frameWork_.push_back(std::chrono::duration<double, std::milli>(worked - woke_).count());
    }
    std::this_thread::sleep_until(due);
    // Taken after the sleep, so that the waiting is not counted as work in the next frame.
    woke_ = Clock::now();
  }

  // The log's traffic lines: each in-play event's send and receipt with its stamp.
  void WatchTraffic(TableTennisMultiplayerMatchController& match) {
    const engine::Ref<engine::Object> owner(this);
    // traffic_ holds one connection, so the controller of a rematch takes the place of the
    // previous match's.
    traffic_ = match.traffic().Connect(owner, [this](int32_t kind, bool sent) {
      const Clock::time_point now = Clock::now();
      if (kind == static_cast<int32_t>(ZbNetworkMessageType::MRacketPos)) {
        (sent ? positionsSent_ : positionsReceived_).Add(now);
      } else if (IsPlayEvent(kind)) {
        engine::Log::Info(
            {"Online traffic: ", sent ? "sent" : "received", " kind ", std::to_string(kind), " at ", Stamp(now)});
      }
    });
  }

  // The match's position messages each way and its frames' work, on the log.
  void LogTraffic() {
    engine::Log::Info("Online traffic: position messages sent " + positionsSent_.Text() + ", received " +
                      positionsReceived_.Text());
    // Cleared before the early return below, so that a rematch starts its counts from zero in
    // either case.
    positionsSent_ = {};
    positionsReceived_ = {};
    // An empty list has no last element, and size() - 1 below would wrap round to a huge index.
    if (frameWork_.empty()) return;
    std::sort(frameWork_.begin(), frameWork_.end());
    // Picks the value at a fraction q of the sorted times. With 150 frames, 0.5 takes index 75 and
    // 0.99 takes index 148; the min keeps a q of 1 on the last element.
    const auto at = [&](double q) {
      return frameWork_[std::min(frameWork_.size() - 1,
                                 static_cast<size_t>(q * static_cast<double>(frameWork_.size())))];
    };
    engine::Log::Info("Online frames: " + std::to_string(frameWork_.size()) + " in play, work median " +
                      std::to_string(at(0.5)) + " ms, p99 " + std::to_string(at(0.99)) + " ms, max " +
                      std::to_string(frameWork_.back()) + " ms");
    frameWork_.clear();
  }

  // Only schedules the quit, which Update carries out in a later frame. Callers run on after it,
  // so they must return themselves where the next lines need what was missing.
  void Fail(const std::string& why) {
    engine::Log::Error("Headless online match: " + why);
    exitCode_ = 3;
    quitIn_ = 0;
  }

  void OnPid(const std::string& pid) {
    pid_ = pid;
    engine::Log::Report("Player id " + pid);
    // This is the one step out of WaitForId; from the next Update on, Navigate has work to do.
    phase_ = Phase::ToMainMenu;
  }

  // A null reference counts as not shown, so a tap that waits for a screen to close also finishes
  // when its object is gone.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

  // The screens a player passes from the menu to the lobby, a tap at a time.
  void Navigate() {
    const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
    switch (phase_) {
      case Phase::WaitForId:
      case Phase::InLobby: return;
      case Phase::ToMainMenu:
        // Called again each time the tapper is idle, until it reports that the main menu is
        // reached.
        if (HeadlessTaps::BackToMainMenu(tapper_)) phase_ = Phase::ToRooms;
        return;
      case Phase::ToRooms:
        tapper_.Tap("MainMenu/Tabs/MultiplayerTab", "RoomSelect");
        phase_ = Phase::FirstVisit;
        return;
      case Phase::FirstVisit: {
        // The first visit's welcome: its Ok pays the gift.
        const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
        // Moved on before the dialog is looked at, so the check is made once and a run without the
        // welcome goes straight to the room card.
        phase_ = Phase::RoomCard;
        if (dialog && Shown(dialog->dialogSceneObject) && dialog->headerLabel &&
            dialog->headerLabel->text() == kWelcome) {
          engine::Log::Report("Room select: first visit, " + std::to_string(room_select::kFirstVisitGift) + " tokens");
          tapper_.Tap(ControlTapper::PathOf(dialog->okObject), "the room select screen",
                      [dialog] { return !dialog || !Shown(dialog->dialogSceneObject); });
        }
        return;
      }
      case Phase::RoomCard: TapRoomCard(); return;
      case Phase::LobbyShown:
        WatchLobbyScreen();
        phase_ = Phase::InLobby;
        return;
      case Phase::WithFriends:
        tapper_.Tap("TrainingSelect/PlayWithFriends", "PlayWithFriends");
        phase_ = Phase::CreateOrJoin;
        return;
      case Phase::CreateOrJoin: {
        const engine::Ref<MultiplayerLayer> friends = nav ? nav->multiplayerSelectLayer->friendsLayer : nullptr;
        if (!friends) {
          Fail("no friends lobby");
          return;
        }
        // Done before the tap below, so that the wrapped handler is in place before a number can
        // be submitted.
        WatchFriendsScreen();
        // Anything other than "create" is a match number to join, already checked by ReadOptions.
        const bool create = options.friends == "create";
        const engine::Ref<engine::GameObject> next = create ? friends->createGameScreen : friends->joinGameScreen;
        tapper_.Tap(
            ControlTapper::PathOf(create ? friends->createOrJoinGameScreen->transform()->Find("Create")->gameObject()
                                         : friends->createOrJoinGameScreen->transform()->Find("Join")->gameObject()),
            create ? "the match number" : "the number entry", [next] { return Shown(next); });
        // The creating side has nothing to type and only waits for its opponent. The joining side
        // still has to open the field, type the number and submit it.
        phase_ = create ? Phase::InLobby : Phase::TypeNumber;
        return;
      }
      case Phase::TypeNumber: {
        // A tap on the field opens the keyboard; the number is typed on it, as at the window.
        const engine::Ref<ui::UIInput> entry = nav->multiplayerSelectLayer->friendsLayer->joinGameName;
        tapper_.Tap(ControlTapper::PathOf(entry ? entry->gameObject() : engine::Ref<engine::GameObject>()),
                    "the number entry", [entry] { return entry && entry->editing(); });
        phase_ = Phase::TypeText;
        return;
      }
      case Phase::TypeText: {
        const engine::Ref<ui::UIInput> entry = nav->multiplayerSelectLayer->friendsLayer->joinGameName;
        const std::string number = options.friends;
        engine::InputInjector::Text(number);
        // The step is complete only when the field has left editing and holds exactly the typed
        // number, so a lost character is not submitted. The number is captured by value because
        // the condition is tested after this function has returned.
        tapper_.PressKey(engine::KeyCode::Return, "Return", "the typed number",
                         [entry, number] { return entry && !entry->editing() && entry->value() == number; });
        phase_ = Phase::SubmitNumber;
        return;
      }
      case Phase::SubmitNumber: {
        const engine::Ref<MultiplayerLayer> friends = nav->multiplayerSelectLayer->friendsLayer;
        const engine::Ref<engine::GameObject> entry = friends->joinGameScreen;
        tapper_.Tap(ControlTapper::PathOf(entry->transform()->Find("Submit")->gameObject()), "the friends lobby",
                    [entry] { return !Shown(entry); });
        phase_ = Phase::InLobby;
        return;
      }
    }
  }

  // The room's card on the room select screen (the training room's for the friends lobby),
  // once its entry rules let the player in.
  void TapRoomCard() {
    const bool friends = !options.friends.empty();
    const MultiplayerRoomType type = friends ? MultiplayerRoomType::Training : options.room;
    const auto rooms = MultiplayerRooms::instance();
    const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(options.room) : nullptr;
    // The entry rules are tested only when both the room and an account are found; otherwise the
    // card is tapped without them.
    if (room != nullptr && Seam<MultiplayerRooms::Account>::Find() != nullptr) {
      const int balance = Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType);
      const int level = ZbPlayerSettings::instance().Level();
      // A refusal ends the run here with its reason, before any tap on the card. The other two
      // results both go on to the card.
      switch (room_select::Click(*room, balance, level)) {
        case room_select::Entry::TooGood: Fail(room_select::TooGoodText(room->maxStarRankForEntry, level)); return;
        case room_select::Entry::NotEnough:
          Fail("not enough tokens for the fee of " + std::to_string(room->fee) + " (" + std::to_string(balance) + ")");
          return;
        case room_select::Entry::TrainingChoice:
        case room_select::Entry::Lobby: break;
      }
    }
    engine::Ref<RoomSelectButton> card;
    for (const auto& creator : engine::Object::FindObjectsOfType<MultiplayerRoomsCreate>()) {
      for (const auto& c : creator->cards) {
        // Empty slots are skipped, and if several cards have the type the last one found is used.
        if (c && c->roomType == type) card = c;
      }
    }
    if (!card) {
      Fail("no card of the room " + RankedMatchmaker::RoomTypeName(type) + " on the room select screen");
      return;
    }
    const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
    if (friends) {
      WatchFriendsLobby(nav->multiplayerSelectLayer->friendsLayer->matchmaker);
      tapper_.Tap(ControlTapper::PathOf(card->gameObject()), "TrainingSelect");
      phase_ = Phase::WithFriends;
      return;
    }
    // The step and error handlers are set before the tap that opens the lobby, so that nothing
    // from its start goes unreported. The match handler has to wait for LobbyShown, because the
    // screen sets its own first.
    WatchLobby(nav->lobbyLayer);
    tapper_.Tap(ControlTapper::PathOf(card->gameObject()), "MultiplayerLobby");
    phase_ = Phase::LobbyShown;
  }

  // The lobby screen's search, reported as it goes; an unreachable room server ends the run (a
  // player's lobby would try again).
  void WatchLobby(const engine::Ref<MultiplayerLobbyLayer>& screen) {
    lobby_ = screen ? screen->matchmaker : engine::Ref<RankedMatchmaker>();
    if (!lobby_) {
      Fail("no ranked lobby");
      return;
    }
    engine::Log::Report("Lobby: skill value " + std::to_string(ZbPlayerSettings::instance().GetLobbyEloRating()) +
                        " in " + RankedMatchmaker::RoomName(options.room));
    lobby_->onStep = [](const std::string& line) { engine::Log::Report("Lobby: " + line); };
    lobby_->onError = [this](const std::string& text) {
      lobby_->Stop();
      Fail(text);
    };
  }

  // Once the lobby's screen has shown (and so set its own handlers): the screen stops its
  // spinner on the opponent's flag, reported.
  void WatchLobbyScreen() {
    // The screen's handler is kept and called first, so the screen still reacts to the match. It
    // is tested before the call because calling an empty std::function throws.
    std::function<void()> matched = lobby_->onMatched;
    lobby_->onMatched = [this, matched] {
      if (matched) matched();
      engine::Log::Report("Lobby: Spinner stops on the flag of " +
                          GameConstants::Instance().CountryForFlag(lobby_->exchange.p.opponentFlag).countryName);
    };
  }

  void WatchFriendsLobby(const engine::Ref<FriendsMatchmaker>& lobby) {
    friends_ = lobby;
    if (!friends_) {
      Fail("no friends lobby");
      return;
    }
    friends_->onStep = [](const std::string& line) { engine::Log::Report("Friends lobby: " + line); };
    friends_->onError = [this](const std::string& text) {
      friends_->Stop();
      Fail(text);
    };
  }

  // Once the friends lobby's screen has shown: a refused number ends the run after the screen
  // has shown its dialog.
  void WatchFriendsScreen() {
    std::function<void(const std::string&, const std::string&)> refused = friends_->onRefused;
    friends_->onRefused = [this, refused](const std::string& title, const std::string& text) {
      // The screen's own handler runs before Fail, which leaves the quit to a later frame.
      if (refused) refused(title, text);
      Fail(title + ": " + text);
    };
  }

  void OnSceneLoaded(const std::string& name) {
    // The menu scene counts as the end of the run only after a match has ended. The quit then
    // waits a second and gives exit code 0.
    if (matchesEnded_ > 0 && name == ScreenNavigation::kMenuScene) {
      engine::Log::Report("Back at the multiplayer menu");
      exitCode_ = 0;
      quitIn_ = 1.0f;
      return;
    }
    if (name != ScreenNavigation::kMatchScene) return;
    // Everything that belongs to one match is reset here, so that Update looks up the new
    // controller. matchesEnded_ is kept, since it counts across the rematches.
    match_.Reset();
    endReported_ = false;
    answerIn_ = -1;
    const auto& params = MatchParameters::InitParameters();
    // Set on each load of the match scene, so a rematch is played to the same number of points.
    params->pointsToWinGame = options.points;
    engine::Log::Report(std::string(params->multiplayerParams.isRematch ? "Rematch" : "Match") +
                        " starts: first server " + (params->multiplayerParams.activeTag == 0 ? "local" : "opponent"));
    engine::Ref<MatchReport> report = engine::GameObject::Create("MatchReport")->AddComponent<MatchReport>();
    // The run ends through quitIn_ once the rematches are done, so the report must not end it
    // after the first match.
    report->quitWhenDone = false;
  }

  void ReportEnd(TableTennisMultiplayerMatchController& match) {
    endReported_ = true;
    LogTraffic();
    // The score line is written for the Classic kind alone; the winner's line below follows for
    // every kind.
    if (const MatchOutcome outcome = match.Outcome(); outcome.kind == MatchOutcome::Kind::Classic) {
      const std::string local = "local " + ScoreBoardName(match, 0);
      const std::string opponent = "opponent " + ScoreBoardName(match, 1);
      engine::Log::Report("Final score: " + local + " " + std::to_string(outcome.playerTotalPoints) + " - " +
                          std::to_string(outcome.opponentTotalPoints) + " " + opponent + ", games " +
                          std::to_string(outcome.playerGames) + " - " + std::to_string(outcome.opponentGames));
    }
    engine::Log::Report(std::string("Winner: ") + (match.endedWithWin() ? "local" : "opponent"));
    if (const auto rooms = MultiplayerRooms::instance()) {
      // The same account on both sides takes precedence in the text: the leaderboard wording
      // appears only when the accounts differ.
      const MultiplayerRooms::Settlement& s = rooms->lastSettlement();
      engine::Log::Report(
          "Settlement: rating " + Number(s.ratingBefore) + " -> " + Number(s.ratingAfter) + ", opponent rating " +
          Number(s.opponentRating) + ", fee " + std::to_string(s.fee) + ", prize " + std::to_string(s.prize) +
          (s.sameAccount ? ", same account"
                         : (s.shouldUpdateLeaderboards ? ", leaderboards updated" : ", leaderboards kept")));
    }
    ++matchesEnded_;
    // The result screen's answer a moment later, as a player would give it.
    answerIn_ = 1.0f;
  }

  // A ranked run goes from RoomCard to LobbyShown and InLobby. A friends run goes from RoomCard to
  // WithFriends and CreateOrJoin, then straight to InLobby when creating, or through TypeNumber,
  // TypeText and SubmitNumber when joining.
  enum class Phase {
    WaitForId,
    ToMainMenu,
    ToRooms,
    FirstVisit,
    RoomCard,
    LobbyShown,
    WithFriends,
    CreateOrJoin,
    TypeNumber,
    TypeText,
    SubmitNumber,
    InLobby
  };
  // Compared with the dialog's header character for character, so it must change together with
  // that title or the welcome stays open.
  static constexpr const char* kWelcome = "Welcome to Multiplayer";

  Phase phase_ = Phase::WaitForId;
  std::chrono::steady_clock::time_point start_;
  // Game seconds since Start, added up frame by frame; a double keeps the rounding of many small
  // steps from building up into a drift.
  double paced_ = 0;
  std::string pid_;
  engine::Ref<RankedMatchmaker> lobby_;
  engine::Ref<FriendsMatchmaker> friends_;
  engine::Ref<TableTennisMultiplayerMatchController> match_;
  engine::ScopedConnection sceneLoaded_;
  engine::ScopedConnection traffic_;
  PositionTally positionsSent_;
  PositionTally positionsReceived_;
  std::vector<double> frameWork_;
  Clock::time_point woke_;
  bool endReported_ = false;
  int matchesEnded_ = 0;
  float quitIn_ = -1;
  float answerIn_ = -1;
  // Stays 0 for a completed run and becomes 3 through Fail; Register uses 2 for options it cannot
  // read.
  int exitCode_ = 0;
};

}  // namespace

bool HeadlessOnlineMatch::Requested() { return engine::CommandLine::Option("online").has_value(); }

// Accepts a type's exact name or its number in plain digits, so "0" names the first type but "00"
// none. The loop relies on the types being numbered from 0 without gaps, with Training last.
std::optional<MultiplayerRoomType> HeadlessOnlineMatch::ParseRoom(const std::string& text) {
  for (int i = 0; i <= static_cast<int>(MultiplayerRoomType::Training); ++i) {
    const auto type = static_cast<MultiplayerRoomType>(i);
    if (text == RankedMatchmaker::RoomTypeName(type) || text == std::to_string(i)) return type;
  }
  return std::nullopt;
}

// Reads without changing the command line, so it can run both in Prepare and again in Register. It
// stops at the first bad option, having logged it.
std::optional<HeadlessOnlineMatch::Options> HeadlessOnlineMatch::ReadOptions() {
  Options options;
  const std::string room = engine::CommandLine::Option("online").value_or(std::string());
  const std::optional<MultiplayerRoomType> type = ParseRoom(room);
  if (!type) {
    std::string names;
    for (int i = 0; i <= static_cast<int>(MultiplayerRoomType::Training); ++i) {
      names += (i == 0 ? "" : ", ") + RankedMatchmaker::RoomTypeName(static_cast<MultiplayerRoomType>(i));
    }
    engine::Log::Error("Invalid --online value '" + room + "': a room type (" + names + ") or its number");
    return std::nullopt;
  }
  options.room = *type;
  // An empty text stands for the ranked lobby; TapRoomCard chooses its path by it.
  options.friends = engine::CommandLine::Option("friends").value_or(std::string());
  if (engine::CommandLine::Option("friends") && options.friends != "create") {
    std::string refusal;
    if (!FriendsMatchmaker::CheckNumber(options.friends, &refusal)) {
      engine::Log::Error("Invalid --friends value '" + options.friends + "': create, or a match number (" + refusal +
                         ")");
      return std::nullopt;
    }
  }
  if (!ReadCount("points", 1, 99, options.points) || !ReadCount("rematches", 0, 9, options.rematches)) {
    return std::nullopt;
  }
  // Only the presence of a server is tested here; its text is not examined.
  if (!engine::CommandLine::Option("room-server", "TT_ROOM_SERVER")) {
    engine::Log::Error("--online needs the room server: give --room-server=HOST:PORT");
    return std::nullopt;
  }
  return options;
}

// All checks come before the first Set, so a refused run leaves the command line as it was.
bool HeadlessOnlineMatch::Prepare() {
  if (!ReadOptions()) return false;
  if (engine::CommandLine::Flag("match")) {
    engine::Log::Error("--online and --match are two runs: give one of them");
    return false;
  }
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--online starts in the menu: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(ScreenNavigation::kMenuScene));
  // A frame count given by the user is kept, while autopilot below is set whatever was given.
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessOnlineMatch::Register() {
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    static engine::Ref<HeadlessOnlineSide> side;
    // The menu scene loads again after the match, and side, being static, then stops a second
    // component from being made.
    if (!Requested() || scene != ScreenNavigation::kMenuScene || side) return;
    const std::optional<Options> options = ReadOptions();
    if (!options) {
      engine::Application::Quit(2);
      return;
    }
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("HeadlessOnlineSide");
    // The run passes from the menu to the match and back, and the phase, counters and connections
    // must outlive each of those loads.
    engine::Object::DontDestroyOnLoad(root);
    side = root->AddComponent<HeadlessOnlineSide>();
    side->options = *options;
  });
}
