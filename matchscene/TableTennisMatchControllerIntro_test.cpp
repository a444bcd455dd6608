/*
 * Checks the intro controller against a started match, then the hand-over from each kind of
 * player. The fixture's game type only counts its hooks, so a count that stays put shows that an
 * event never reached the match's rules. Player 1's intro player records its calls in order, and
 * the tests read that list to see what the controller asked of it. The last test needs no match
 * and calls AddIntroPlayer directly.
 */
#include "matchscene/TableTennisMatchControllerIntro.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/HitBallParams.h"
#include "match/player/TableTennisAIPlayer.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisIntroPlayer.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/online/TableTennisRemotePlayer.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/testing/MatchTestKit.h"

namespace {

using namespace match_testing;

// Stands in for the rules: the hooks count instead of judging, so no point is decided through them
// while a test runs.
class CountingGameType : public TableTennisGameTypeBase {
 public:
  int hits = 0;
  int contacts = 0;
  int misses = 0;
  int starts = 0;
  void Init(engine::Ref<TableTennisMatchController> m, std::shared_ptr<MatchParameters::MatchParams> p) override {
    TableTennisGameTypeBase::Init(m, p);
    // Team tags follow the order of creation, so the human on side -1 gets tag 0 and the opponent
    // on side 1 gets tag 1.
    m->CreateHumanPlayer(-1, true);
    m->CreateOpponentPlayer(1, true);
  }
  void StartMatch(int) override { ++starts; }
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&) override { ++hits; }
  void OnBallHitObject(MatchBall&, const engine::Vector3&, const engine::Vector3&, HitObjectTag) override {
    ++contacts;
  }
  void PlayerWillMissShot(TableTennisPlayerBase&) override { ++misses; }
};

// An intro player that records what the intro controller asks of it.
class RecordingIntroPlayer : public TableTennisIntroPlayer {
 public:
  // Calls in order of arrival. The overrides do not call the base versions, so a recorded
  // StartServe or Reset has no other effect.
  std::vector<std::string> calls;
  void Reset() override { calls.push_back("Reset"); }
  void StartServe(MatchBall&) override { calls.push_back("StartServe"); }
  void AwaitServe() override { calls.push_back("AwaitServe"); }
  void BallRemovedFromGame() override { calls.push_back("BallRemovedFromGame"); }
  void OpponentWillMissShot(TableTennisPlayerBase&) override { calls.push_back("OpponentWillMissShot"); }
  void OpponentChosenHitPlan(TableTennisPlayerBase& opponent,
                             const PlayerAnimationsController::HitPlan& plan) override {
    // Player 0 choosing a plan with hitIndex 2 is recorded as "OpponentChosenHitPlan 0 2".
    calls.push_back("OpponentChosenHitPlan " + std::to_string(opponent.teamTag) + " " + std::to_string(plan.hitIndex));
  }
};

class IntroControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FreshMatchParams();
    scene = BuildMatchScene(true);
    gameType = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
    scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
    // The second player's object already carries its intro player; the first gets a new one.
    scene.player(1).gameObject()->AddComponent<RecordingIntroPlayer>();
    // The recorder has to be on the object before this call: AddIntroPlayer looks for an existing
    // intro player first and adds a plain one only when it finds none.
    intro = TableTennisMatchControllerIntro::Create(*scene.match());
    ASSERT_TRUE(intro);
  }
  TableTennisIntroPlayer& IntroPlayer(int tag) { return *intro->players[tag].As<TableTennisIntroPlayer>(); }
  // Works for index 1 only, since the intro player at index 0 is not a recorder.
  std::vector<std::string>& Calls1() { return intro->players[1].As<RecordingIntroPlayer>()->calls; }
  MatchBall& IntroBall() { return *intro->ball; }

  engine::LogCapture log;
  MatchScene scene;
  engine::Ref<CountingGameType> gameType;
  engine::Ref<TableTennisMatchControllerIntro> intro;
};

TEST_F(IntroControllerTest, CreateBindsTheMatchAndAddsIntroPlayers) {
  EXPECT_TRUE(log.Has("Init started"));
  EXPECT_TRUE(log.Has("TABLE SIDE -1"));
  EXPECT_TRUE(log.Has("TABLE SIDE 1"));
  ASSERT_EQ(intro->players.size(), 2u);
  EXPECT_TRUE(intro->gameType == scene.match()->gameType);
  EXPECT_TRUE(intro->ui == scene.match()->ui);
  // The ball is the one part not shared, so the demonstration leaves the match's own ball alone.
  EXPECT_FALSE(intro->ball == scene.match()->ball);
  EXPECT_TRUE(IntroPlayer(0).gameObject() == scene.match()->GetPlayer(0)->gameObject());
  EXPECT_EQ(IntroPlayer(1).tableSide, 1);
  EXPECT_EQ(IntroPlayer(1).teamTag, 1);
  EXPECT_TRUE(IntroPlayer(0).canAlwaysHit);
  EXPECT_TRUE(IntroPlayer(0).match == intro);
  // The real match's game type was started once, by the real match only.
  EXPECT_EQ(gameType->starts, 1);
}

TEST_F(IntroControllerTest, OnlyAFloorContactEndsTheRallyAndPlayerZeroServes) {
  // The single Reset comes from Create, which leaves AddIntroPlayer's reset argument at true.
  EXPECT_EQ(Calls1(), (std::vector<std::string>{"Reset"}));
  EXPECT_FALSE(intro->players[0].As<RecordingIntroPlayer>());
  // Player 1 serves first, so the later change of server to player 0 shows up in the recorded
  // calls.
  intro->StartServe(IntroPlayer(1));
  EXPECT_EQ(Calls1().back(), "StartServe");
  const int contactsBefore = gameType->contacts;
  auto& ball = static_cast<ScriptedBall&>(IntroBall());
  // Set by hand because the recorder's StartServe does nothing with the ball; the last check then
  // sees the floor contact clear it.
  ball.inGame = true;
  for (HitObjectTag tag : {HitObjectTag::Table, HitObjectTag::Net, HitObjectTag::None}) ball.Report(tag, 0.5f);
  EXPECT_EQ(Calls1().back(), "StartServe");
  EXPECT_TRUE(ball.inGame);
  ball.Report(HitObjectTag::Floor, 2.0f);
  // The intro's OnBallHitObject passes nothing on, so four reported contacts leave the game type's
  // count unchanged.
  EXPECT_EQ(gameType->contacts, contactsBefore);
  // Both players cleared the ball, then player 0 serves and player 1 waits.
  const std::vector<std::string> expected = {"Reset", "StartServe", "BallRemovedFromGame", "AwaitServe"};
  // Comparing the whole list also proves that the table, net and None contacts added no call
  // between StartServe and BallRemovedFromGame.
  EXPECT_EQ(Calls1(), expected);
  EXPECT_FALSE(ball.inGame);
}

TEST_F(IntroControllerTest, MissedServeAndMissedShots) {
  // A missed toss: player 0 serves again; a miss is told to the other player only.
  scene.ball().MissServe();  // the real match's ball: its game type hears it, the intro does not
  auto& ball = static_cast<ScriptedBall&>(IntroBall());
  ball.MissServe();
  // AwaitServe at player 1 is the visible sign that player 0 was given the serve.
  EXPECT_EQ(Calls1().back(), "AwaitServe");
  intro->PlayerWillMissShot(IntroPlayer(0));
  EXPECT_EQ(Calls1().back(), "OpponentWillMissShot");
  EXPECT_EQ(gameType->misses, 0);
}

TEST_F(IntroControllerTest, HitsReachTheRealGameType) {
  // The intro controller does not override this method; the inherited one passes the stroke to the
  // shared game type, whose hook takes the physics flight form.
  intro->OnPlayerHitBall(IntroPlayer(0), HitBallParams{});
  EXPECT_EQ(gameType->hits, 1);
}

TEST_F(IntroControllerTest, AChosenHitPlanIsToldToTheHitter) {
  PlayerAnimationsController::HitPlan plan;
  plan.hitIndex = 2;
  intro->OnPlayerChosenHitPlan(IntroPlayer(0), plan);
  EXPECT_EQ(Calls1().back(), "OpponentChosenHitPlan 0 2");
}

class IntroHandOverTest : public engine::testing::EngineTest {};

TEST_F(IntroHandOverTest, EachPlayerKindHandsOverItsOwnPart) {
  enum class Kind { Computer, Human, Remote, Other };
  struct Row {
    const char* what;
    Kind kind;
    int expectedIndex;
    engine::Vector3 expectedOffset;
  };
  // A value no player in the table carries, so finding it afterwards means that nothing was handed
  // over.
  const engine::Vector3 untouched{7.0f, 7.0f, 7.0f};
  const std::vector<Row> rows = {
      {"computer avatar", Kind::Computer, 4, {0.1f, 0.2f, 0.3f}},
      {"local avatar", Kind::Human, 0, {0.4f, 0.5f, 0.6f}},
      {"online avatar", Kind::Remote, 0, {-0.0964f, -0.0163f, 0.0f}},
      {"racket-only", Kind::Other, 7, untouched},
  };
  for (const Row& r : rows) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(r.what);
    engine::Ref<TableTennisPlayerBase> player;
    switch (r.kind) {
      case Kind::Computer: {
        auto ai = go->AddComponent<TableTennisAIPlayer>();
        ai->aiDefinition.index = 4;
        ai->serveOffsetPosition = {0.1f, 0.2f, 0.3f};
        player = ai;
        break;
      }
      case Kind::Human: {
        auto human = go->AddComponent<TableTennisHumanPlayer>();
        human->serveOffsetPosition = {0.4f, 0.5f, 0.6f};
        player = human;
        break;
      }
      // No offset is set here, so the one expected in the table comes from the remote player
      // itself.
      case Kind::Remote: player = go->AddComponent<TableTennisRemotePlayer>(); break;
      case Kind::Other: player = go->AddComponent<StandInPlayer>(); break;
    }
    player->teamTag = 1;
    player->tableSide = 1;
    player->serveHand = engine::GameObject::Create("Hand", go->transform())->transform();
    player->animController = go->AddComponent<PlayerAnimationsController>();
    // Two sources, one fewer than the three Init tops up to, so the check below can tell
    // handed-over sources from added ones.
    for (int i = 0; i < 2; ++i) {
      player->audioSources.push_back(
          engine::GameObject::Create("Sound", go->transform())->AddComponent<engine::AudioSource>());
    }
    // An intro player left on the object by an earlier intro.
    auto earlier = go->AddComponent<TableTennisIntroPlayer>();
    earlier->aiDefinition.index = 7;
    earlier->serveOffsetPosition = untouched;
    // A new controller for each row, never initialised, so its player list starts empty.
    auto introMatch = engine::GameObject::Create("Intro")->AddComponent<TableTennisMatchControllerIntro>();

    engine::Ref<TableTennisIntroPlayer> intro = TableTennisMatchControllerIntro::AddIntroPlayer(*player, *introMatch);
    // The component already on the object is reused; a second one would leave the earlier values
    // unread.
    ASSERT_TRUE(intro == earlier) << r.what;
    EXPECT_EQ(intro->aiDefinition.index, r.expectedIndex) << r.what;
    EXPECT_EQ(intro->serveOffsetPosition, r.expectedOffset) << r.what;
    EXPECT_TRUE(intro->serveHand == player->serveHand) << r.what;
    EXPECT_TRUE(intro->animController == player->animController) << r.what;
    // The player's sources come first; Init tops them up to the player's three.
    ASSERT_EQ(intro->audioSources.size(), 3u) << r.what;
    EXPECT_TRUE(std::equal(player->audioSources.begin(), player->audioSources.end(), intro->audioSources.begin()))
        << r.what;
    EXPECT_EQ(intro->teamTag, 1);
    EXPECT_TRUE(intro->canAlwaysHit);
    // Checked before the second call, because AddPlayer appends without looking for duplicates.
    ASSERT_EQ(introMatch->players.size(), 1u);
    // A second intro over the same player keeps one copy of each sound source.
    TableTennisMatchControllerIntro::AddIntroPlayer(*player, *introMatch);
    // Both sources are found already present and Init has nothing to top up, so the count stays 3;
    // copying them again would give 5.
    EXPECT_EQ(intro->audioSources.size(), 3u) << r.what;
  }
}

}  // namespace
