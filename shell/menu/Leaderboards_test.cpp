// The menu scene's competition screens against a stand-in back end on 127.0.0.1: the leaderboards
// and league screens fetch and show the seeded boards, a failing fetch shows the unavailable
// league, and a finished competition is paid once with two winnings callers switched on, then
// shown in the prizes pop-up and on the finished boards; the profile screen's own caller starts
// only when the screen first shows.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/ZbSocialGaming.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/leaderboards/CompetitionButtons.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/NewLeaderboardLayer.h"
#include "social/leaderboards/PrizesPopUpLayer.h"
#include "social/leaderboards/WinningsCaller.h"
#include "social/leaderboards/ZbPrizesBackend.h"
#include "social/profile/ProfileLayer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using engine::GameObject;
using engine::Ref;
using services::testing::StandInTest;

// Opens the real menu scene against a local test server and reads the results from the screens,
// the wallet and the server's request counts. Most tests call Seed and then Open; Seed comes first
// because the menu starts fetching as soon as it is up. Replies arrive over several frames, so a
// test steps until a cached reply or a screen name appears before it checks anything.
class MenuLeaderboardsTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    ZbPlayerSettings::ResetInstance();
    // A new config for each test, since some tests change its leaderboard id.
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  // Runs roughly in the reverse order of SetUp: the player accessor goes while the base fixture is
  // still up, and the rooms and config are dropped last.
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    // Clears a quit request a test may have left behind, so it does not reach the next test.
    engine::Application::CancelQuit();
    ZbPlayerSettings::ResetInstance();
    StandInTest::TearDown();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }

  // Runs the backend's coroutine and steps frames until its callback fires, then returns the id
  // the backend cached. It uses EXPECT because ASSERT cannot be used in a function that returns a
  // value; Seed checks for an empty id instead.
  std::string Pid() {
    auto backend = ZbServerRequestsBackend::instance();
    bool done = false;
    backend->StartCoroutine(backend->GetPlayerId([&done](ZbServerRequestsBackend::ServerRequest&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return backend->cachedPlayerId();
  }

  // The player ("Ann", Ireland) fourth of five on the world board.
  void Seed() {
    pid = Pid();
    ASSERT_FALSE(pid.empty());
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    const auto* ireland = GameConstants::instance().CountryForName("ireland");
    ASSERT_NE(ireland, nullptr);
    model.flag = static_cast<int32_t>(ireland->flag);
    model.shownMainMenuTutorial = true;
    model.version = 1;
    // Saved as well as changed in memory, so a reload of the player finds the same flag and
    // tutorial state.
    ZbPlayerSettings::instance().Save();
    for (const auto& [id, country, score] : {std::tuple{"a", "france", 900}, std::tuple{"b", "france", 800},
                                             std::tuple{"c", "spain", 700}, std::tuple{"e", "spain", 100}}) {
      ASSERT_TRUE(server->AddScore(kAppName, {id, std::string("Player ") + id, country, score}));
    }
    // 500 falls between 700 and 100, which makes the player fourth on the world board. No other
    // seeded score is from Ireland, so the same entry is first on the Irish board.
    ASSERT_TRUE(server->AddScore(kAppName, {pid, "Ann Smith", "ireland", 500}));
  }

  // The extra frame lets the new scene run once before a test looks things up in it.
  void Open() {
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
    engine::Runtime::Step(0.016f);
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  // Calls the button's handlers directly instead of sending a touch, so it does not prove that the
  // button is visible or reachable. The frame after it lets the opened screen update.
  static void Press(const std::string& path) {
    auto button = Find(path)->GetComponent<ui::Button>();
    ASSERT_TRUE(button);
    for (const auto& click : button->onClick) click();
    engine::Runtime::Step(0.016f);
  }
  // An empty stack gives an empty name, so a comparison fails cleanly instead of dereferencing
  // null.
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }

  // Turns a table into text in child order, such as "4. Ann" for a player and "[Champion]" for a
  // prize header. Inactive rows are skipped, as are rows of neither kind, so only what the table
  // shows is compared.
  static std::vector<std::string> Places(const Ref<ui::Table>& table) {
    std::vector<std::string> out;
    for (int i = 0; i < table->transform()->childCount(); ++i) {
      auto row = table->transform()->GetChild(i)->gameObject();
      if (!row->activeSelf()) continue;
      if (auto entry = row->GetComponent<LeaderboardEntry>())
        out.push_back(entry->rankLabel->text() + " " + entry->nameLabel->text());
      else if (auto header = row->GetComponent<PrizeHeader>())
        out.push_back("[" + header->prizeName->text() + "]");
    }
    return out;
  }

  // Filled by Seed, and empty in a test that does not call it.
  std::string pid;
  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(MenuLeaderboardsTest, TheCompetitionButtonOpensTheFetchedBoardsAndTheLeagueScreenItsRanges) {
  Seed();
  Open();
  const auto competition = Find("MainMenu/Competition")->GetComponent<CompetitionButton>();
  ASSERT_TRUE(StepUntil([&] { return competition->cachedRequest != nullptr; }));
  engine::Runtime::Step(0.6f);
  // Searching backwards from position 0 can match only at the start, so this checks that the label
  // begins with the caption, whatever league name follows.
  EXPECT_EQ(competition->label->text().rfind("League:\n", 0), 0u) << competition->label->text();
  // The League button shows the player under its caption: name, ability and the saved flag.
  EXPECT_EQ(Find("MainMenu/LeagueButton/Name")->GetComponent<ui::Label>()->text(),
            ZbPlayerSettings::instance().GetName());
  EXPECT_EQ(Find("MainMenu/LeagueButton/Ability")->GetComponent<ui::Label>()->text(),
            "Ability: " + ZbPlayerSettings::instance().GetDisplayEloRating());
  EXPECT_EQ(Find("MainMenu/LeagueButton/Flag")->GetComponent<ui::Sprite>()->spriteName(),
            GameConstants::instance().CountryForName("ireland")->spriteName);

  Press("MainMenu/Competition");
  EXPECT_EQ(Top(), "Leaderboards");
  const auto boards = navigation->leaderboards->GetComponent<LeaderboardsLayer>();
  ASSERT_TRUE(StepUntil([&] { return boards->cachedLead != nullptr; }));
  // The stand-in's segmented world board: its ranges with their players, the player fourth.
  ASSERT_EQ(boards->cachedLead->leaderboards.size(), 2u);
  EXPECT_EQ(boards->leagueNameLabel->text(), "World League");
  const auto places = Places(boards->leadTable);
  // Rows show the first word of each name: "Player a" becomes "Player" and "Ann Smith" becomes
  // "Ann". The four other players therefore look alike here, and only the player's own place can
  // be told from the text.
  const std::vector<std::string> expected = {"1. Player", "2. Player", "3. Player", "4. Ann", "5. Player"};
  EXPECT_EQ(places, expected);
  EXPECT_TRUE(boards->leadEntryObject->activeSelf());
  EXPECT_EQ(boards->playerEntry->rankLabel->text(), "4.");
  EXPECT_EQ(boards->tabButtons[1]->thisLabel->text(), "Country");
  // The Irish board: the player alone.
  boards->tabButtons[1]->OnClick();
  // Checked straight after the tab click with no frames stepped, so the country rows have to come
  // from the reply already cached.
  EXPECT_EQ(Places(boards->leadTable), (std::vector<std::string>{"1. Ann"}));
  navigation->Pop(false, true);
  engine::Runtime::Step(0.016f);

  Press("MainMenu/LeagueButton");
  EXPECT_EQ(Top(), "League");
  const auto league = navigation->leagueLeaderboards->GetComponent<NewLeaderboardLayer>();
  ASSERT_TRUE(StepUntil([&] { return league->cachedLead != nullptr; }));
  // This screen puts prize headers between the players, so the test checks the first row and
  // searches for the player instead of comparing the whole list.
  const auto rows = Places(league->leadTable);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "[Champion]");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "4. Ann"), rows.end());
  EXPECT_EQ(league->tabButtons.size(), 2u);
  // Reopened without a reply in between: asked again.
  const int asked = server->RequestCount("comp/segmentedLead");
  navigation->Pop(false, true);
  Press("MainMenu/LeagueButton");
  // Compares with the count taken before the screen closed, since earlier screens have already
  // used the same request. More than one new request would pass too.
  EXPECT_TRUE(StepUntil([&] { return server->RequestCount("comp/segmentedLead") > asked; }));
}

// The name looks like a colour tag. Had the label read it as markup, the tag would be missing from
// the processed text; the single run shows that the text was not split into styled parts either.
TEST_F(MenuLeaderboardsTest, TheLeagueButtonShowsAMarkupNameAsTyped) {
  Seed();
  ZbPlayerSettings::instance().Model().name = "[FF0000]Ann";
  ZbPlayerSettings::instance().Save();
  Open();
  const auto name = Find("MainMenu/LeagueButton/Name")->GetComponent<ui::Label>();
  EXPECT_EQ(name->processedText(), "[FF0000]Ann");
  EXPECT_EQ(name->runs().size(), 1u);
}

TEST_F(MenuLeaderboardsTest, AFailingFetchShowsTheUnavailableLeague) {
  Seed();
  // Set before the menu opens, because the menu fetches by itself and an early success could leave
  // boards to show.
  server->SetFault("comp/segmentedLead", BackendStandIn::Fault{500, "down", "text/plain"});
  Open();
  Press("MainMenu/Competition");
  const auto boards = navigation->leaderboards->GetComponent<LeaderboardsLayer>();
  // Waits for the loading text to go, not for a cached reply, which a failed fetch does not bring.
  // The next check then tells failure from success.
  ASSERT_TRUE(StepUntil([&] { return boards->leagueNameLabel->text() != "League Loading"; }));
  EXPECT_EQ(boards->leagueNameLabel->text(), "League Unavailable");
  EXPECT_FALSE(boards->timerObject->activeSelf());
  EXPECT_TRUE(boards->leadEntryUnavailableObject->activeSelf());
  EXPECT_FALSE(boards->prizesPanel->activeSelf());
  EXPECT_EQ(boards->usedRankingRows(), 0);
}

TEST_F(MenuLeaderboardsTest, AFinishedCompetitionIsPaidOnceShownInThePopUpThenOnTheFinishedBoards) {
  Seed();
  // 24 * 7 + 1 = 169 hours, a week and an hour. It comes after seeding, so the scores belong to
  // the competition that has now ended.
  server->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  Open();
  // The balances are read before any caller is switched on, so the later checks measure only what
  // the prizes add.
  WalletManager& wallet = *ZbPlayerSettings::instance().walletManager();
  const int32_t coins = wallet.CurrencyCount(CurrencyType::coins);
  const int32_t cash = wallet.CurrencyCount(CurrencyType::zbdollars);
  // The menu's caller, and a second one as another screen would hold.
  ASSERT_TRUE(navigation->winningsCaller);
  auto other = GameObject::Create("OtherCaller");
  auto second = other->AddComponent<WinningsCaller>();
  const auto first = navigation->winningsCaller->GetComponent<WinningsCaller>();
  // Both callers use the same window and layer, so they differ only in when they are switched on.
  second->prizesWindow = first->prizesWindow;
  second->prizesLayer = first->prizesLayer;
  UITools::SetActive(navigation->winningsCaller, true);
  ASSERT_TRUE(StepUntil([&] { return Top() == "PrizesPopUp"; }));
  // The pop-up is already open; the extra frames give a second payment time to happen, so that the
  // totals below would catch it.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  // World: fourth place, Top 10 (1000 coins, 5 cash); Ireland: first (1000 coins, 10 cash).
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::coins), coins + 2000);
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::zbdollars), cash + 15);
  const auto popup = first->prizesLayer;
  EXPECT_EQ(popup->shownRows(), 2);
  // There is one row for each board the player won on, with the world board first.
  EXPECT_EQ(popup->winningsEntries[0]->compName->text(), "World League");
  // The second caller switched on later finds nothing to pay.
  other->SetActive(true);
  // The prizes were taken by the first caller, so these frames should leave the coins as they
  // were.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::coins), coins + 2000);

  // Taken before the pop-up closes, so the check further down can show that the finished boards
  // came without another request.
  const int asked = server->RequestCount("comp/segmentedLead");
  navigation->Pop(false, true);
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(Top(), "Leaderboards");
  const auto boards = navigation->leaderboards->GetComponent<LeaderboardsLayer>();
  // Asserted without waiting: the boards shown under the pop-up must already hold their data.
  ASSERT_TRUE(boards->cachedLead);
  // The display covers the world board alone, so it reads 1000 coins as "1k" and not the 2000 paid
  // for both boards.
  EXPECT_EQ(boards->winningsDisplay->coins->text(), "1k");
  EXPECT_EQ(boards->playerEntry->rankLabel->text(), "4.");
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(server->RequestCount("comp/segmentedLead"), asked);
  // A restart pays nothing more.
  const int32_t after = wallet.CurrencyCount(CurrencyType::coins);
  Restart();
  // The wallet is fetched again because the restart may have replaced the one held by reference;
  // the earlier balance was copied as a number.
  EXPECT_EQ(ZbPlayerSettings::instance().walletManager()->CurrencyCount(CurrencyType::coins), after);
  // The balance alone could not show a prize that is still waiting to be paid, so the pending
  // prizes are checked as well.
  EXPECT_EQ(ZbPrizesBackend::instance()->GetPrizesIfCompFinished(), nullptr);
}

// The competition is already over when the menu opens, so prizes are waiting throughout. The test
// shows that the profile screen's caller stays off until the screen is opened, and that the two
// callers together still pay once.
TEST_F(MenuLeaderboardsTest, TheProfileScreenSwitchesItsOwnCallerOnWhenFirstShownAndItPaysOnce) {
  Seed();
  server->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  Open();
  WalletManager& wallet = *ZbPlayerSettings::instance().walletManager();
  const int32_t coins = wallet.CurrencyCount(CurrencyType::coins);
  const auto profile = navigation->GetObject<ProfileLayer>();
  ASSERT_TRUE(profile);
  const Ref<GameObject> own = profile->winningsCaller;
  ASSERT_TRUE(own);
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  // Nothing asks for prizes before the screen shows.
  EXPECT_FALSE(own->activeSelf());
  // Counts requests at the server, which would also reveal a caller that asked without changing
  // the wallet.
  EXPECT_EQ(server->RequestCount("comp/getPrizes"), 0);
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::coins), coins);

  Press("MainMenu/Profile");
  EXPECT_TRUE(own->activeSelf());
  // Opening the profile is enough to bring up the pop-up; nothing else in this test has switched a
  // caller on yet.
  ASSERT_TRUE(StepUntil([&] { return Top() == "PrizesPopUp"; }));
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::coins), coins + 2000);
  // The menu's caller, switched on afterwards, finds nothing left to pay.
  UITools::SetActive(navigation->winningsCaller, true);
  // The same total after these frames shows that a prize paid through one screen is not paid again
  // through another.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::coins), coins + 2000);
}

// Needs no seeded player or scores, since the view belongs to the platform and not to the test
// server.
TEST_F(MenuLeaderboardsTest, TheRankingsButtonShowsOnlyWithAGamesPlatformLeaderboardAndOpensItsView) {
  Open();
  const auto social = navigation->startLayer->transform()->Find("SocialLead");
  ASSERT_TRUE(social);
  // No leaderboard configured: a button hides itself.
  ConfigBase::instance().leaderboardId.clear();
  auto unsupported = GameObject::Create("Unsupported");
  // The button decides while it is being added, as no frame is stepped before the check. The id
  // therefore has to be cleared first.
  unsupported->AddComponent<SocialLeadButton>();
  EXPECT_FALSE(unsupported->activeSelf());
  // Set again before the menu's own button is used, because this id is the one expected in the
  // call below.
  ConfigBase::instance().leaderboardId = "CgkI-board";
  const auto button = social->gameObject()->GetComponent<SocialLeadButton>();
  ASSERT_TRUE(button);
  // The view is the games platform's own, on Android.
  auto android = ScriptedAndroid::Install();
  // Dropped after the scripted bridge is installed, so the next use builds a new instance on that
  // bridge and not one made earlier.
  ZbSocialGaming::ResetInstance();
  button->OnClick();
  // Compares the whole list of recorded calls, so an extra call to the platform would fail the
  // test as well as a missing one.
  EXPECT_EQ(android->Lines(),
            (std::vector<std::string>{"ZbGooglePlayServices.MotorDisplayLeaderboard(\"CgkI-board\")"}));
}

}  // namespace
