#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/cutscene/Cutscene.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/network/MIntro.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/FacadeTestKit.h"
#include "platform/Analytics.h"
#include "platform/ZbKeyboardInput.h"
#include "platform/ZbSupportMenu.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/lobby/UISpinner.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/TriviaController.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/ControlTapper.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/MultiplayerLayer.h"
#include "shell/online/MultiplayerLobbyLayer.h"
#include "shell/online/MultiplayerRoomsCreate.h"
#include "shell/online/RoomSelectButton.h"
#include "shell/online/RoomSelectRules.h"
#include "shell/testing/ControlTaps.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::Ref;
using services::testing::StandInTest;

// A room service that connects and enters lobbies but never answers a join or a create.
class QuietService : public facade_testing::SpyClient {
 public:
  // With auto-join on, connecting is enough to get the joined-lobby report; with it off, the
  // report comes only from JoinLobby.
  bool Connect(const std::string& appId, const std::string& appName) override {
    SpyClient::Connect(appId, appName);
    if (autoJoinLobby()) Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  // Any lobby asked for is reported as joined, so a search gets past this step to its random join,
  // which then stays open until a test calls Enter.
  bool JoinLobby(const TypedLobby& lobby) override {
    SpyClient::JoinLobby(lobby);
    Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
};

// The game's menu scene with the back-end stand-in and a quiet room service: the online tab, the
// room cards, the lobbies.
class OnlineScreensTest : public StandInTest {
 protected:
  // The base fixture goes first, as the steps below build on it. The room service has to be the
  // ZbNetwork instance before a test loads the scene, so that the lobby's search reaches the spy.
  void SetUp() override {
    StandInTest::SetUp();
    ZbPlayerSettings::ResetInstance();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::ResetInstance();  // the authored rooms
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    auto owned = std::make_unique<QuietService>();
    // Taken before the move, after which owned is null.
    spy = owned.get();
    net = std::make_shared<ZbNetworkRoomService>(std::move(owned), "app-id");
    net->Init();
    ZbNetwork::SetInstance(net);
    // Forces the connected state, so the tests do not depend on the machine's own network. With
    // another kind of support menu the cast gives null and the step is skipped.
    if (auto* local = dynamic_cast<LocalSupportMenu*>(&ZbSupportMenu::instance())) local->SetNetworkConnected(true);
  }
  // Takes back what SetUp put into shared state, so that nothing leaks into the next test. The
  // service itself lives on in net after ZbNetwork lets go of it, which keeps spy valid until the
  // fixture is destroyed.
  void TearDown() override {
    if (auto* local = dynamic_cast<LocalSupportMenu*>(&ZbSupportMenu::instance()))
      local->SetNetworkConnected(std::nullopt);
    ZbNetwork::SetInstance(nullptr);
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    ZbPlayerSettings::ResetInstance();
    StandInTest::TearDown();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }

  // Starts the request as a coroutine, steps frames until its callback has run, then returns the
  // id the back end has cached. The check is an EXPECT because ASSERT cannot be used in a function
  // that returns a value; callers therefore test the id for being empty.
  std::string Pid() {
    auto backend = ZbServerRequestsBackend::instance();
    bool done = false;
    backend->StartCoroutine(backend->GetPlayerId([&done](ZbServerRequestsBackend::ServerRequest&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return backend->cachedPlayerId();
  }
  // Saves the player's state and credits the tokens before the scene loads, so the menu starts
  // with both in place. With firstVisit the multiplayer tutorial counts as not yet shown, which
  // brings the welcome dialog and the gift. The tokens are added to what the wallet already holds,
  // so the balance afterwards need not equal them.
  void Open(int tokens, bool firstVisit) {
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.multiplayerTutorialShown = !firstVisit;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    const auto rooms = MultiplayerRooms::instance();
    ASSERT_TRUE(rooms);
    // Balance uses the account without a null check, so its presence is made sure of here.
    ASSERT_NE(Seam<MultiplayerRooms::Account>::Find(), nullptr);
    if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager())
      wallet->AddCurrency(rooms->multiplayerCurrencyType, tokens);
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
    // One frame for the freshly loaded scene before a test presses anything.
    engine::Runtime::Step(0.016f);
  }
  int Balance() const {
    const auto rooms = MultiplayerRooms::instance();
    return Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType);
  }
  // Paths are relative to the menu's UI root, which is named after the scene with " UI" added. A
  // missing object fails the test with its path, and the empty reference still goes back to the
  // caller.
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  // Calls the click handlers directly, without a pointer or a hit test, then steps one frame so
  // the change of screen can take effect. It shows what a button does, not whether a tap would
  // reach it.
  static void Press(const std::string& path) {
    auto found = Find(path);
    ASSERT_TRUE(found);
    auto button = found->GetComponent<ui::Button>();
    ASSERT_TRUE(button) << path;
    for (const auto& click : button->onClick) click();
    engine::Runtime::Step(0.016f);
  }
  // An empty name stands for no top layer, so a comparison fails with a readable message instead
  // of using a null layer.
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }
  // Matches the whole name of the call, so "join" does not find "join lobby" or "join random". The
  // pointers lead into the spy's own list and should be read before more frames run, since new
  // calls may move the entries.
  std::vector<const facade_testing::SpyClient::Call*> CallsOf(const std::string& what) const {
    std::vector<const facade_testing::SpyClient::Call*> found;
    for (const auto& c : spy->calls) {
      if (c.what == what) found.push_back(&c);
    }
    return found;
  }
  // Gives an empty text both for a missing dialog and for a missing label.
  static std::string DialogText() {
    const auto dialog = TableTennisDialog::instance();
    return dialog && dialog->textLabel ? dialog->textLabel->text() : "";
  }
  static std::string DialogHeader() {
    const auto dialog = TableTennisDialog::instance();
    return dialog && dialog->headerLabel ? dialog->headerLabel->text() : "";
  }

  // Borrowed: the client belongs to the service in net.
  QuietService* spy = nullptr;
  std::shared_ptr<ZbNetworkRoomService> net;
  Ref<TableTennisMainNavigation> navigation;
};

// From the main menu's online tab: the first visit's gift, the room cards, a card's click into
// the ranked lobby, whose search runs with the room's lobby name and widening bands while the
// spinner turns and the player's own place shows; the back button leaves it.
TEST_F(OnlineScreensTest, TheOnlineTabLeadsThroughTheRoomCardsToTheRankedSearch) {
  // Fetched before the scene loads, because the player's own score is filed under this id and the
  // lobby looks the place up by it.
  const std::string pid = Pid();
  ASSERT_FALSE(pid.empty());
  // 900 points against 500 put the player second on the board, which is index 1 because the
  // leaderboard index counts from zero.
  ASSERT_TRUE(server->AddScore(kAppName, {"a", "Player a", "france", 900}));
  ASSERT_TRUE(server->AddScore(kAppName, {pid, "Ann Smith", "ireland", 500}));
  Open(100, true);
  // Read after Open, so the 100 tokens are already included and the rise of 150 checked below is
  // the gift alone.
  const int before = Balance();
  ASSERT_TRUE(navigation->winningsCaller);
  EXPECT_FALSE(navigation->winningsCaller->activeSelf());

  Press("MainMenu/Tabs/MultiplayerTab");
  // Making the room cards switches the menu's winnings caller on.
  EXPECT_TRUE(navigation->winningsCaller->activeSelf());
  // The lobby holds the trivia panel in its slot, closed.
  const auto lobbyScreen = navigation->GetObject<MultiplayerLobbyLayer>();
  ASSERT_TRUE(lobbyScreen && lobbyScreen->trivia);
  EXPECT_EQ(lobbyScreen->trivia->transform()->parent(), lobbyScreen->questionsPanelSlot->transform());
  EXPECT_TRUE(lobbyScreen->showTrivia);
  EXPECT_EQ(DialogHeader(), "Welcome to Multiplayer") << "the first visit's trainer dialog over the rooms";
  EXPECT_EQ(DialogText(), room_select::FirstVisitText());
  TableTennisDialog::instance()->OnOk();
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(Top(), "RoomSelect");
  EXPECT_EQ(Balance(), before + 150);

  // One card per room, named from "b" on, the authored rooms' texts.
  const auto rooms = MultiplayerRooms::instance();
  // The alignment check further down needs a second card, so one room would not do.
  ASSERT_GE(rooms->rooms.size(), 2u);
  for (size_t i = 0; i < rooms->rooms.size(); ++i) {
    // The letter follows the room's index in the list: 0 gives "b", 1 gives "c", 2 gives "d". The
    // later presses work out a card's path in the same way.
    const auto card = Find("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + i)));
    ASSERT_TRUE(card);
    const auto button = card->GetComponent<RoomSelectButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->roomNameLabel->text(), rooms->rooms[i].roomName);
    EXPECT_EQ(button->roomType, rooms->rooms[i].room);
  }

  // A new player (level 3 or lower) gets the second card aligned to the row's left edge.
  const auto create = Find("RoomSelect")->GetComponent<MultiplayerRoomsCreate>();
  ASSERT_TRUE(create);
  // Gives the screen a few more frames to settle its row before the alignment is read.
  for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.016f);
  EXPECT_TRUE(create->isAligned);
  ASSERT_TRUE(create->maxRoom);
  EXPECT_EQ(create->maxRoom->gameObject()->name(), "c");
  // World position minus local position takes out the view's own shift, so the result does not
  // depend on how far the row has moved. Half the clip width then leads from the middle of the
  // visible part to its left edge.
  const float rowLeft = create->view->transform()->position().x - create->view->transform()->localPosition().x + 960 -
                        create->view->clipSize.x / 2;
  // A card's position is its centre, so half its width is taken off to compare left edges. The
  // tolerance of half a unit absorbs rounding.
  EXPECT_NEAR(create->maxRoom->transform()->position().x - RoomSelectButton::kWidth / 2.0f,
              rowLeft + MultiplayerRoomsCreate::kAlignMargin, 0.5f);

  // The Pee Wee card: its lobby searches.
  size_t peeWee = 0;
  while (peeWee < rooms->rooms.size() && rooms->rooms[peeWee].room != MultiplayerRoomType::PeeWee) ++peeWee;
  // The loop stops at the list's size when no room matches, so this check has to come before the
  // index is used.
  ASSERT_LT(peeWee, rooms->rooms.size());
  Press("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + peeWee)));
  ASSERT_EQ(Top(), "MultiplayerLobby");
  const auto lobby = Find("MultiplayerLobby")->GetComponent<MultiplayerLobbyLayer>();
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->titleLabel->text(), rooms->rooms[peeWee].roomName + " Match");
  EXPECT_TRUE(lobby->spinner->state.spinning);
  // Waits for two separate things, the search reaching its random join and the player's board
  // getting its answer, because the checks below need both.
  ASSERT_TRUE(StepUntil([&] { return !CallsOf("join random").empty() && !lobby->display1->isLoading(); }));
  const auto lobbies = CallsOf("join lobby");
  ASSERT_FALSE(lobbies.empty());
  // The latest lobby joined is the one that matters, as earlier joins may be in the list too.
  EXPECT_EQ(lobbies.back()->name, RankedMatchmaker::RoomName(MultiplayerRoomType::PeeWee));
  EXPECT_EQ(lobby->pid(), pid);
  ASSERT_TRUE(lobby->display1->myPosition);
  ASSERT_FALSE(lobby->display1->myPosition->leadPositions.empty());
  EXPECT_EQ(lobby->display1->myPosition->leadPositions.front().leaderboardIndex, 1);
  EXPECT_EQ(lobby->display1->myLabel->text(), "Podium") << "the stand-in's prize of second place";
  // The spy leaves the random join unanswered, so the search cannot have moved on.
  EXPECT_EQ(lobby->matchmaker->phase(), RankedMatchmaker::Phase::Searching);

  // Counted just before leaving, so that a greater count afterwards comes from the quit.
  const size_t reported = Analytics::instance()->composedEvents().size();
  Press("MultiplayerLobby/Back");
  EXPECT_EQ(Top(), "RoomSelect");
  EXPECT_EQ(lobby->matchmaker->phase(), RankedMatchmaker::Phase::Idle);
  EXPECT_GT(Analytics::instance()->composedEvents().size(), reported) << "the lobby's quit is reported";

  // A second visit gives nothing.
  Press("RoomSelect/Back");
  Press("MainMenu/Tabs/MultiplayerTab");
  EXPECT_EQ(Top(), "RoomSelect");
  // Still 150 above the start and not 300: the gift is given once.
  EXPECT_EQ(Balance(), before + 150);
}

// Another player in the room: the intros are exchanged, the spinner stops on the opponent's flag,
// the intro's place shows on the opponent's board, and the paid room's versus cut-scene plays; the
// match loads only once it has ended, with the lobby's parameters and the match found reported.
TEST_F(OnlineScreensTest, TheOpponentsIntroStopsTheSpinnerAndTheMatchLoadsAfterTheVersusCutScene) {
  const std::string pid = Pid();
  ASSERT_FALSE(pid.empty());
  // Not a first visit, so neither the welcome dialog nor the gift comes in between. The tokens are
  // there for the paid room's fee.
  Open(100, false);
  Press("MainMenu/Tabs/MultiplayerTab");
  const auto rooms = MultiplayerRooms::instance();
  size_t peeWee = 0;
  while (peeWee < rooms->rooms.size() && rooms->rooms[peeWee].room != MultiplayerRoomType::PeeWee) ++peeWee;
  ASSERT_LT(peeWee, rooms->rooms.size());
  Press("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + peeWee)));
  const auto lobby = Find("MultiplayerLobby")->GetComponent<MultiplayerLobbyLayer>();
  ASSERT_TRUE(lobby);
  // Enter below answers this join, so the search must have asked for it first.
  ASSERT_TRUE(StepUntil([&] { return !CallsOf("join random").empty(); }));

  spy->Enter();
  // The peer's stamp is derived from this side's own, which is read once the handshake has gone
  // out.
  ASSERT_TRUE(StepUntil([&] { return lobby->matchmaker->exchange.isHandShakeSent; }));
  MIntro peer;
  peer.version = MIntro::currentVersion;
  // One above this side's stamp, so the two cannot be equal and the peer's is the greater; the
  // match's activeTag at the end depends on that.
  peer.timeStamp = lobby->matchmaker->exchange.introTimeStamp + 1;
  peer.myName = "[00ff00]Rival";
  peer.myFlag = 3;
  peer.eloRank = 1400;
  peer.opponentPid = "peer-9";
  peer.supportRoomNameGUID = "support-of-peer";
  PlayerPositions::PlayerPosition place;
  place.leadPositions.emplace_back();
  // The index counts from zero, so 4 is shown as "5 place" on the opponent's board.
  place.leadPositions.back().leaderboardIndex = 4;
  place.leadPositions.back().totalInLead = 50;
  peer.playerPosition = place;
  // Handed straight to the exchange as if it had come over the network, so no second client is
  // needed.
  lobby->matchmaker->exchange.OnIntro(peer, ZbNetwork::instance());
  engine::Runtime::Step(0.016f);
  // One frame after the intro the opponent is settled, while the match itself still waits for the
  // cut-scenes.
  ASSERT_EQ(lobby->matchmaker->phase(), RankedMatchmaker::Phase::Matched);
  EXPECT_TRUE(lobby->spinner->state.avatarChosen);
  EXPECT_EQ(lobby->spinner->state.finalAvatar, 3);
  // The peer's name is shown as typed, its markup not read.
  EXPECT_EQ(lobby->opponentName->processedText(), ZbFormat::ScoreNameFormat("[00ff00]Rival"));
  EXPECT_EQ(lobby->opponentName->runs().size(), 1u);
  EXPECT_EQ(lobby->display2->myLabel->text(), "5 place") << "the intro's place, no request";

  const auto analytics = Analytics::instance();
  // The complete event text with its closing colon, because the count below compares whole
  // strings.
  const std::string found = "Multiplayer:Lobby2:PeeWee:success:";
  // Fetches the events anew on each call, since more are added while frames run.
  const auto foundReports = [&] {
    return std::count(analytics->composedEvents().begin(), analytics->composedEvents().end(), found);
  };
  // The opening cut-scene, then the paid room's versus cut-scene: no match before its end.
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.016f);
  // The 60 frames of 0.016 make 0.96 seconds, which falls inside the opening cut-scene. By then
  // the back button is gone, but the match is neither reported nor loaded.
  EXPECT_TRUE(lobby->potAnim->isPlaying());
  EXPECT_FALSE(lobby->backButton->activeSelf());
  EXPECT_EQ(foundReports(), 0);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
  // Waits for exactly one report: if two were made within the same step, the condition would never
  // hold and the test would fail.
  ASSERT_TRUE(StepUntil([&] { return foundReports() == 1; }));
  ASSERT_TRUE(StepUntil([&] { return engine::SceneManager::activeSceneName() == ScreenNavigation::kMatchScene; }));
  // Called without an argument, this gives the current parameters, the ones the lobby has filled
  // in for the match.
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  EXPECT_EQ(mp.player1Pid, pid);
  EXPECT_EQ(mp.player2Pid, "peer-9");
  EXPECT_EQ(mp.roomType, MultiplayerRoomType::PeeWee);
  EXPECT_EQ(mp.supportRoomNameGUID, "support-of-peer");
  EXPECT_EQ(mp.activeTag, 1) << "the greater stamp, the peer's, serves";
}

// A place the server could not have given (below the first or past the board's end) is not
// shown: the opponent's board asks the server instead.
TEST_F(OnlineScreensTest, AnImpossiblePlaceFromTheIntroIsAskedFromTheServer) {
  ASSERT_FALSE(Pid().empty());
  Open(100, false);
  Press("MainMenu/Tabs/MultiplayerTab");
  const auto rooms = MultiplayerRooms::instance();
  size_t peeWee = 0;
  while (peeWee < rooms->rooms.size() && rooms->rooms[peeWee].room != MultiplayerRoomType::PeeWee) ++peeWee;
  ASSERT_LT(peeWee, rooms->rooms.size());
  Press("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + peeWee)));
  const auto lobby = Find("MultiplayerLobby")->GetComponent<MultiplayerLobbyLayer>();
  ASSERT_TRUE(lobby);
  ASSERT_TRUE(StepUntil([&] { return !CallsOf("join random").empty(); }));
  spy->Enter();
  ASSERT_TRUE(StepUntil([&] { return lobby->matchmaker->exchange.isHandShakeSent; }));
  MIntro peer;
  peer.version = MIntro::currentVersion;
  peer.timeStamp = lobby->matchmaker->exchange.introTimeStamp + 1;
  peer.myName = "Rival";
  peer.opponentPid = "peer-9";
  PlayerPositions::PlayerPosition place;
  place.leadPositions.emplace_back();
  // Counted from zero, -3 would be place -2, which no board has. The total of 50 is the same as in
  // the accepted intro of the test before, so only the index is out of range.
  place.leadPositions.back().leaderboardIndex = -3;
  place.leadPositions.back().totalInLead = 50;
  peer.playerPosition = place;
  lobby->matchmaker->exchange.OnIntro(peer, ZbNetwork::instance());
  // A board that has not asked yet is not loading either, so the text is awaited as well to be
  // sure that an answer has come.
  ASSERT_TRUE(StepUntil([&] { return !lobby->display2->isLoading() && !lobby->display2->myLabel->text().empty(); }));
  EXPECT_EQ(lobby->display2->myLabel->text(), "Not Ranked ") << "the stand-in's answer for a player it does not know";
  // No position at all and a position without places are equally right; what must not remain is
  // the refused index.
  EXPECT_TRUE(!lobby->display2->myPosition || lobby->display2->myPosition->leadPositions.empty());
}

// The player's own name follows the same rule as the opponent's: a colour tag in it is plain text.
TEST_F(OnlineScreensTest, TheLobbyShowsAMarkupNameAsTyped) {
  ASSERT_FALSE(Pid().empty());
  // Set before Open, which saves the model and then loads the scene that shows the name.
  ZbPlayerSettings::instance().Model().name = "[ff0000]mia";
  Open(100, false);
  Press("MainMenu/Tabs/MultiplayerTab");
  const auto rooms = MultiplayerRooms::instance();
  size_t peeWee = 0;
  while (peeWee < rooms->rooms.size() && rooms->rooms[peeWee].room != MultiplayerRoomType::PeeWee) ++peeWee;
  ASSERT_LT(peeWee, rooms->rooms.size());
  Press("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + peeWee)));
  const auto lobby = Find("MultiplayerLobby")->GetComponent<MultiplayerLobbyLayer>();
  ASSERT_TRUE(lobby);
  // The name is put into capitals, tag included, and the brackets stay visible. Had the tag been
  // read as a colour, it would be missing from the text.
  EXPECT_EQ(lobby->name->processedText(), "[FF0000]MIA");
  EXPECT_EQ(lobby->name->runs().size(), 1u);
}

// Back from an online match the menu opens on the room select screen above the main menu.
TEST_F(OnlineScreensTest, TheMultiplayerMenuAfterAMatchIsTheRoomSelectScreen) {
  // Has to be set before Open, because the menu acts on it while the scene starts.
  MenuParameters::InitParameters()->multiplayerPush(true);
  Open(0, false);
  EXPECT_EQ(Top(), "RoomSelect");
  // The main menu and the room select screen above it, so the back button has a screen to return
  // to.
  EXPECT_EQ(navigation->HistorySize(), 2);
  // The request serves once; left set, it would send the next opening of the menu to the rooms as
  // well.
  EXPECT_FALSE(MenuParameters::InitParameters()->multiplayerPush());
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::Diamonds);
}

// The training card's choice leads to the friends lobby: empty and non-digit numbers are refused
// with the screen's texts; a number with leading zeros joins the room of that very number.
TEST_F(OnlineScreensTest, TheFriendsLobbyRefusesBadNumbersAndJoinsByTheNumberAsTyped) {
  // No tokens are added: the training card opens its choice without them.
  Open(0, false);
  Press("MainMenu/Tabs/MultiplayerTab");
  ASSERT_EQ(Top(), "RoomSelect");
  const auto rooms = MultiplayerRooms::instance();
  size_t training = 0;
  while (training < rooms->rooms.size() && rooms->rooms[training].room != MultiplayerRoomType::Training) ++training;
  ASSERT_LT(training, rooms->rooms.size());
  Press("RoomSelect/Rooms/Table/" + std::string(1, static_cast<char>('b' + training)));
  ASSERT_EQ(Top(), "TrainingSelect");
  Press("TrainingSelect/PlayWithFriends");
  ASSERT_EQ(Top(), "PlayWithFriends");
  const auto friends = Find("PlayWithFriends")->GetComponent<MultiplayerLayer>();
  ASSERT_TRUE(friends);
  // The same label serves as the title throughout and changes with each step, so it tells which
  // stage the screen is in.
  EXPECT_EQ(friends->text->text(), "PLAY WITH FRIENDS");
  Press("PlayWithFriends/CreateOrJoin/Join");
  EXPECT_EQ(friends->text->text(), "JOIN MATCH");

  // Two blanks show that spaces alone count as empty, and "12a4" shows that a single letter is
  // enough for a refusal.
  struct Case {
    const char* typed;
    const char* refusal;
  };
  for (const Case& c : {Case{"  ", "Match Number should not be empty! Please enter a Match Number."},
                        Case{"12a4", "Match Number should contain only numbers!"}}) {
    // Sets the value directly; the way through the keyboard is tested further down.
    friends->joinGameName->SetValue(c.typed);
    Press("PlayWithFriends/JoinGame/Submit");
    EXPECT_EQ(DialogHeader(), "Invalid match number") << c.typed;
    EXPECT_EQ(DialogText(), c.refusal) << c.typed;
    // After a refusal the field is back at its prompt, so the next case does not start from the
    // refused text.
    EXPECT_EQ(friends->joinGameName->label->text(), "Enter Match Number");
    TableTennisDialog::instance()->OnOk();
    engine::Runtime::Step(0.016f);
  }
  // Neither refused number may have reached the service. This also makes the single join counted
  // later the one for "007".
  EXPECT_TRUE(CallsOf("join").empty());

  // Typed as a player does: a tap on the field opens the platform's keyboard.
  Seam<ZbKeyboardInput::TextInputShower>::Emplace(
      [](const std::string&, const std::string&) { ZbKeyboardInput::NotifyOfTextInput("007", true); });
  // The replaced keyboard answers at once with "007", so the tap alone fills the field.
  EXPECT_EQ(control_taps::Tap(ControlTapper::PathOf(friends->joinGameName->gameObject())), "");
  // The seam is shared state, so the replacement is removed as soon as it has answered.
  Seam<ZbKeyboardInput::TextInputShower>::Reset();
  EXPECT_EQ(friends->joinGameName->value(), "007");
  EXPECT_EQ(friends->joinGameName->label->text(), "007");
  Press("PlayWithFriends/JoinGame/Submit");
  // Gives the join time to reach the service, and a repeated one time to show up, as exactly one
  // is expected below.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(friends->text->text(), "JOINING MATCH 007...");
  const auto joins = CallsOf("join");
  ASSERT_EQ(joins.size(), 1u);
  // The room's name is the server's app name followed by the text as typed. Going through a number
  // would turn "007" into "7" and lead to a different room.
  EXPECT_EQ(joins.front()->name, ConfigBase::instance().GetMatchServerAppName() + "007");
  // The join is still unanswered here, and the back button must work all the same.
  Press("PlayWithFriends/Back");
  EXPECT_EQ(Top(), "TrainingSelect");
}

}  // namespace
