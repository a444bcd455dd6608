/*
 * Plays scripted matches through a built match scene and checks what the rules make of them:
 * points, serve order, messages, statistics, crowd, saved event progress and score
 * synchronisation. A test first fills fresh match parameters, then builds the scene, adds the
 * rules and starts the match. Strokes and ball contacts are then fed in as a list of events, and
 * engine time is run forward by hand so that delays and messages pass without real waiting.
 * Results are read from the score, the labels, the log and a recording delegate. Tests with
 * several cases reset the engine between them, while the fixture's own members live on.
 */
#include "matchscene/rules/TableTennisClassic.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/PlayedGamesManager.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TextMessagesDisplay.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;

// One scripted event of a rally.
enum class Ev { Serve0, Serve1, Return0, Return1, Bounce0, Bounce1, Net, Floor };

// Base of the match tests. Start or StartOnline has to come before Play, PlayPoint, Server or
// Points, since those reach through scene and classic, which are filled there.
class ClassicTest : public engine::testing::EngineTest {
 protected:
  // PutServices is virtual and the fixture is fully built by now, so a derived fixture's services
  // are already in place when this returns.
  void SetUp() override {
    EngineTest::SetUp();
    PutServices();
  }
  void TearDown() override {
    // The recording services are replaced before the engine goes down, so they do not reach the
    // next test.
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }
  // What the tests run on; an engine reset drops it all.
  virtual void PutServices() {
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
  }
  // A fresh engine for the next case of a test, with the fixture's services put in again.
  void ResetEngine() {
    // The reset drops the services as well, so they must be put in again before a scene is built.
    // Fixture members such as the delegate and the log are untouched, and their counts and lines
    // run on from the previous case.
    engine::Runtime::Reset();
    PutServices();
  }

  // Starts an offline match and leaves it with the first serve tossed. The parameters are set
  // before the scene is built because the rules take their limits from them at the start. An
  // ASSERT in here ends only this helper, not the test that called it.
  void Start(int gamesToWin = 1, int pointsToWin = 11, bool withDisplay = true) {
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.gamesToWinMatch = gamesToWin;
    params.pointsToWinGame = pointsToWin;
    params.eventsDelegate = delegate;
    scene = BuildMatchScene(withDisplay);
    classic = AddGameType<TableTennisClassic>(scene, MatchType::SinglePlayer);
    scene.starter->StartMatch(MatchType::SinglePlayer, classic);
    PassIntro();
    ASSERT_TRUE(scene.match());
    ASSERT_EQ(scene.match()->players.size(), 2u);
  }

  // The versus intro of two avatars ends as the disconnect handler ends it.
  void PassIntro() {
    // The first check covers a scene that has no intro, the second an intro that was not shown. In
    // both cases there is nothing to end.
    if (scene.intro && scene.intro->gameObject()->activeSelf()) scene.intro->OnShowComplete(scene.intro->myParams);
  }

  // Feeds the events in order with no engine time between them, so whatever waits for a delay or a
  // later frame is still pending when this returns.
  void Play(const std::vector<Ev>& events) {
    for (Ev e : events) {
      switch (e) {
        case Ev::Serve0: scene.Stroke(0, true); break;
        case Ev::Serve1: scene.Stroke(1, true); break;
        case Ev::Return0: scene.Stroke(0, false); break;
        case Ev::Return1: scene.Stroke(1, false); break;
        case Ev::Bounce0: scene.ball().Report(HitObjectTag::Table, kHalf0); break;
        case Ev::Bounce1: scene.ball().Report(HitObjectTag::Table, kHalf1); break;
        case Ev::Net: scene.ball().Report(HitObjectTag::Net, 0); break;
        case Ev::Floor: scene.ball().Report(HitObjectTag::Floor, 2.0f); break;
      }
    }
  }

  // Team tag of the server, or -1 while nobody is set to serve.
  int Server() const { return classic->servingPlayer ? classic->servingPlayer->teamTag : -1; }

  // One rally won by the winner: an ace for the server, a serve into the floor otherwise;
  // then the score message runs out and the next serve starts.
  void PlayPoint(int winner) {
    // The server decides which contacts are needed. With server 0 and winner 0 the ball touches
    // half 0, half 1 and the floor, which is an ace; with winner 1 it goes straight to the floor
    // and the receiver gets the point.
    const int s = Server();
    scene.Stroke(s, true);
    if (winner == s) {
      scene.ball().Report(HitObjectTag::Table, HalfOf(s));
      scene.ball().Report(HitObjectTag::Table, HalfOf(1 - s));
    }
    scene.ball().Report(HitObjectTag::Floor, 2.0f);
    // The score message lasts 3.25 s, so after 3.5 s the next serve has been tossed, unless the
    // match is over.
    engine::Runtime::RunFor(3.5f);
  }

  // An online match against the opponent with that id; the rules do not serve themselves.
  void StartOnline(PlayerType opponentType = PlayerType::avatar, const std::string& opponentId = "",
                   int gamesToWin = 3) {
    // Unlike Start, this sets no delegate, so the delegate's counts say nothing about online
    // matches.
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::MultiPlayer;
    params.gamesToWinMatch = gamesToWin;
    params.p2Type = opponentType;
    params.multiplayerParams.player2Pid = opponentId;
    scene = BuildMatchScene(true);
    classic = AddGameType<TableTennisClassic>(scene, MatchType::MultiPlayer);
    scene.starter->StartMatch(MatchType::MultiPlayer, classic);
    PassIntro();
    ASSERT_TRUE(online());
    ASSERT_EQ(scene.match()->players.size(), 2u);
  }
  engine::Ref<TableTennisMultiplayerMatchController> online() const {
    return scene.match().As<TableTennisMultiplayerMatchController>();
  }

  // The first classic is the rules object, the second its score. These are the points of the
  // current game and go back to zero when a game is won.
  int Points(int tag) const { return classic->classic.score[tag].points; }

  // Shared with the match parameters and kept over ResetEngine, so its counts add up over the
  // cases of one test.
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  MatchScene scene;
  engine::Ref<TableTennisClassic> classic;
  // Has looks through everything captured so far. A test that repeats a case and expects a line to
  // be absent must call Clear first.
  engine::LogCapture log;
};

TEST_F(ClassicTest, InitCreatesPlayersAndTellsTheDelegate) {
  Start(3, 7);
  EXPECT_EQ(classic->classic.pointsToWin, 7);
  EXPECT_EQ(classic->classic.gamesToWin, 3);
  EXPECT_EQ(delegate->starts, 1);
  EXPECT_TRUE(classic->isMatchReady);
  ASSERT_NE(classic->gameStats(), nullptr);
  // Several tests pick a counter by its position in this list, such as 6, 7 and 8, so a counter
  // inserted in the middle breaks them as well as this count.
  ASSERT_EQ(classic->gameStats()->gameStats.size(), 9u);
  EXPECT_FALSE(classic->gameStats()->gameStats[8]->shouldDisplay);
  EXPECT_EQ(Server(), 0);
  EXPECT_EQ(scene.player(0).serves, 1);
  EXPECT_TRUE(log.Has("servingPlayer: 0"));
  // Both avatars: the intro ran and the match widgets are back.
  EXPECT_TRUE(log.Has("Show Intro"));
  EXPECT_TRUE(scene.ui->pauseButton->activeSelf());
  EXPECT_TRUE(scene.ui->singlePlayerUI->activeSelf());
  EXPECT_FALSE(scene.ui->cameraChangeButton->activeSelf());
}

// One racket player is enough to skip the intro. PassIntro is deliberately not called here, so the
// serve can only come from the start of the match itself.
TEST_F(ClassicTest, RacketPlayersStartWithoutIntro) {
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.p1Type = PlayerType::racket;
  scene = BuildMatchScene(true);
  classic = AddGameType<TableTennisClassic>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, classic);
  EXPECT_FALSE(log.Has("Show Intro"));
  EXPECT_EQ(scene.player(0).serves, 1);
}

TEST_F(ClassicTest, OnlineMatchTellsTheControllerInsteadOfServing) {
  // Recorded once, before the loop. The rows that expect True show that this record outlives the
  // engine reset at the top of each round.
  PlayedGamesManager::instance().OnGamePlayed("met-today", MultiplayerRoomType::PeeWee);
  struct Row {
    PlayerType opponentType;
    std::string opponentId;
    bool intro;
    bool playedRecently;
  };
  for (const Row& r :
       {Row{PlayerType::avatar, "met-today", true, true}, Row{PlayerType::avatar, "never-met", true, false},
        Row{PlayerType::racket, "met-today", false, true}}) {
    ResetEngine();
    // Without this the "Show Intro" line of an earlier row would still be found in the last row,
    // which expects none.
    log.Clear();
    StartOnline(r.opponentType, r.opponentId);
    const std::string what = r.opponentId + (r.intro ? " with intro" : " without intro");
    EXPECT_EQ(log.Has("Show Intro"), r.intro) << what;
    // With these two flags set the rules have reported this side as ready; the checks below make
    // sure they did not also toss a serve on their own.
    EXPECT_TRUE(online()->canSendInitGameSync) << what;
    EXPECT_TRUE(online()->hasFinishedGameInit) << what;
    // The online controller starts the first rally, not the rules.
    EXPECT_EQ(scene.player(0).serves, 0) << what;
    EXPECT_FALSE(log.Has("servingPlayer:")) << what;
    EXPECT_TRUE(
        log.Has("Played against PID " + r.opponentId + " isGamePlayed = " + (r.playedRecently ? "True" : "False")))
        << what;
    // The mark follows the record alone: the last row has no intro and still expects it to be set.
    EXPECT_EQ(scene.intro->alreadyPlayed->activeSelf(), r.playedRecently) << what;
    // The match widgets are back.
    EXPECT_TRUE(scene.ui->pauseButton->activeSelf()) << what;
  }
}

TEST_F(ClassicTest, OfflineMatchAsksNoPlayedGames) {
  Start();
  EXPECT_FALSE(log.Has("Played against PID"));
  EXPECT_FALSE(scene.intro->alreadyPlayed->activeSelf());
}

// Matches of a three-stage season event, recorded in the saved tournament progress.
class ClassicSeasonTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    // Set after the base SetUp, which is early enough because the event is first used when a
    // season match starts.
    event->namedEventId = SeasonDefinitions::NamedEventId::IrelandOpen;
  }
  // Called from the base SetUp and again from every ResetEngine. The singletons are replaced by
  // new ones each time, so what carries over from match to match is what was saved in the data
  // directory.
  void PutServices() override {
    ClassicTest::PutServices();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
    ZbPlayerSettings::ResetInstance();
    auto db = std::make_shared<EventsDB>();
    db->tournaments.emplace_back().eventId = Events::EventDefinitionId::OneStarTournament;
    // Three stages give the indexes 0 to 2; a stage index of 3 therefore means that the last stage
    // has been won.
    db->tournaments.back().tournamentStages.resize(3);
    EventsDB::SetInstance(db);
    // A calendar whose first interval offers nothing: the entries come from the matches alone.
    auto calendar = std::make_shared<SeasonDefinitions>();
    calendar->seasons.emplace_back().seasonIntervals.emplace_back();
    SeasonDefinitions::SetInstance(calendar);
  }
  // Takes the singletons out in the reverse of the order in which PutServices set them, and leaves
  // the engine to the base class at the end.
  void TearDown() override {
    SeasonDefinitions::ResetInstance();
    EventsDB::ResetInstance();
    ZbPlayerSettings::ResetInstance();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
    ClassicTest::TearDown();
  }
  // Starts one stage as a match to a single game. The event may be null, and then the match
  // belongs to no season event.
  void StartSeasonMatch() {
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.gamesToWinMatch = 1;
    params.seasonEvent = event;
    scene = BuildMatchScene(true);
    classic = AddGameType<TableTennisClassic>(scene, MatchType::SinglePlayer);
    scene.starter->StartMatch(MatchType::SinglePlayer, classic);
    PassIntro();
    ASSERT_TRUE(scene.match());
  }
  // The event's entry and counts as saved.
  struct Saved {
    // The value -1 stays when the event has no saved entry, which tells "never entered" from an
    // entry at stage 0.
    int stageIndex = -1;
    bool started = false;
    bool finished = false;
    int timesPlayed = 0;
    int wins = 0;
  };
  // Reads through a newly made stats object instead of the one the match used, so the result shows
  // what was really saved. The stage belongs to the named event, while the counts are kept under
  // the event definition.
  static Saved ReadSaved() {
    TournamentCareerStats reloaded;
    Saved saved;
    if (const auto* entry = reloaded.GetActiveEvent(SeasonDefinitions::NamedEventId::IrelandOpen)) {
      saved.stageIndex = entry->stageIndex;
      saved.started = entry->isStarted;
      saved.finished = entry->isFinished;
    }
    const auto& stats = reloaded.GetGenericEventStats(Events::EventDefinitionId::OneStarTournament);
    saved.timesPlayed = stats.timesPlayed;
    saved.wins = stats.numberOfWins;
    return saved;
  }

  TempDataDir dir;
  std::shared_ptr<SeasonDefinitions::SeasonEvent> event = std::make_shared<SeasonDefinitions::SeasonEvent>();
};

// Walks one event through win, win, loss. The stage index goes 1, 2 and stays at 2, and only the
// loss leaves the event finished. No win is counted, since the last stage is never won here.
TEST_F(ClassicSeasonTest, TheEventIsReportedAtTheStartAndAdvancedAtTheEnd) {
  struct Row {
    bool won;
    int stageIndex;
    bool finished;
  };
  int played = 0;
  for (const Row& r : {Row{true, 1, false}, Row{true, 2, false}, Row{false, 2, true}}) {
    ResetEngine();
    StartSeasonMatch();
    // The play is counted at the start of the match and not again at its end, so both reads below
    // expect the same number.
    ++played;
    // Before a ball is played the match counts as started and lost.
    const Saved atStart = ReadSaved();
    EXPECT_EQ(atStart.timesPlayed, played);
    EXPECT_TRUE(atStart.started);
    // The loss is written in advance and OnGameWon corrects it. A match that is left halfway
    // therefore stays recorded as lost.
    EXPECT_TRUE(atStart.finished);
    classic->OnGameWon(r.won);
    const Saved atEnd = ReadSaved();
    EXPECT_EQ(atEnd.stageIndex, r.stageIndex) << played;
    EXPECT_EQ(atEnd.finished, r.finished) << played;
    EXPECT_EQ(atEnd.timesPlayed, played);
    EXPECT_EQ(atEnd.wins, 0);
  }
}

// Three wins bring the stage index to 3, the number of stages, and that finishes the event. The
// win count is 1 because it counts events won, while timesPlayed counts each of the three matches.
TEST_F(ClassicSeasonTest, WinningTheLastStageCountsAWin) {
  for (int stage = 0; stage < 3; ++stage) {
    ResetEngine();
    StartSeasonMatch();
    classic->OnGameWon(true);
  }
  const Saved saved = ReadSaved();
  EXPECT_EQ(saved.stageIndex, 3);
  EXPECT_TRUE(saved.finished);
  EXPECT_EQ(saved.wins, 1);
  EXPECT_EQ(saved.timesPlayed, 3);
}

TEST_F(ClassicSeasonTest, AMatchWithoutSeasonEventRecordsNothing) {
  // Must come before the start, because StartSeasonMatch copies the pointer into the match
  // parameters.
  event.reset();
  StartSeasonMatch();
  classic->OnGameWon(true);
  const Saved saved = ReadSaved();
  EXPECT_EQ(saved.stageIndex, -1);
  EXPECT_EQ(saved.timesPlayed, 0);
}

// One rally from the first serve of a match, which team 0 always makes, and the points it must
// lead to.
struct RallyCase {
  std::string name;
  std::vector<Ev> events;
  int p0, p1;  // points after the rally
};

class ClassicRally : public ClassicTest, public ::testing::WithParamInterface<RallyCase> {};

TEST_P(ClassicRally, Referee) {
  Start();
  Play(GetParam().events);
  EXPECT_EQ(Points(0), GetParam().p0);
  EXPECT_EQ(Points(1), GetParam().p1);
  // Every scripted rally ends in a point, so the ball has to be out of play whoever won it.
  EXPECT_FALSE(scene.ball().inGame);
}

using E = Ev;
// A serve must touch the server's half and then the receiver's; a return must touch the far half
// first. Once the stroke has landed, a second bounce or the floor gives its hitter the point;
// before that, the fault gives it to the other side. In ReturnOut team 1's return meets the floor
// with no bounce on half 0, so the score is 1:0. The case names become part of the test names and
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Classic, ClassicRally,
    ::testing::Values(
        RallyCase{"ServeFirstOnReceiverHalf", {E::Serve0, E::Bounce1}, 0, 1},
        RallyCase{"ServeOwnHalfThenFloor", {E::Serve0, E::Bounce0, E::Floor}, 0, 1},
        RallyCase{"Ace", {E::Serve0, E::Bounce0, E::Bounce1, E::Floor}, 1, 0},
        RallyCase{"ServeBouncesTwiceOnReceiverHalf", {E::Serve0, E::Bounce0, E::Bounce1, E::Bounce1}, 1, 0},
        RallyCase{"ReturnNotReturned", {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Bounce0, E::Floor}, 0, 1},
        RallyCase{"RallyNetTouchChangesNothing",
                  {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Net, E::Bounce0, E::Floor},
                  0,
                  1},
        RallyCase{"DoubleBounceGoesToTheHitter",
                  {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Bounce0, E::Bounce0},
                  0,
                  1},
        RallyCase{"ReturnOut", {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Floor}, 1, 0},
        RallyCase{"ReturnIntoOwnHalf", {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Bounce1}, 1, 0},
        RallyCase{
            "LongerRally",
            {E::Serve0, E::Bounce0, E::Bounce1, E::Return1, E::Bounce0, E::Return0, E::Bounce1, E::Return1, E::Floor},
            1,
            0},
        RallyCase{"ContactsAfterThePointAreIgnored", {E::Serve0, E::Bounce1, E::Bounce0, E::Bounce1, E::Floor}, 0, 1}),
    [](const ::testing::TestParamInfo<RallyCase>& info) { return info.param.name; });

// The net touch alone decides nothing; the landing on the receiver's half turns it into a let. The
// checks at 0.9 s and 1.1 s enclose the 1 s wait before the same player serves again.
TEST_F(ClassicTest, NetServeThatLandsIsALetBySameServer) {
  Start();
  Play({E::Serve0, E::Bounce0, E::Net, E::Bounce1});
  EXPECT_FALSE(scene.ball().inGame);
  EXPECT_EQ(Points(0) + Points(1), 0);
  engine::Runtime::RunFor(0.9f);
  EXPECT_EQ(scene.player(0).serves, 1);
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(scene.player(0).serves, 2);
  EXPECT_EQ(scene.player(1).serves, 0);
  EXPECT_EQ(Points(0) + Points(1), 0);
}

TEST_F(ClassicTest, RallyLogLines) {
  Start();
  EXPECT_TRUE(log.Has("StartMatch"));
  EXPECT_TRUE(log.Has("Start game True"));
  const std::string server = scene.player(0).name();
  Play({E::Serve0, E::Bounce0, E::Net});
  // The stroke line shows the state before the stroke: the serve itself brings the ball into play,
  // so it logs False and the first table contact logs True.
  EXPECT_TRUE(log.Has("Player hit ball " + server + " isBallInGame False isServeBall True"));
  EXPECT_TRUE(log.Has("Ball hit Table isBallInGame True"));
  EXPECT_TRUE(log.Has("Ball hit Net isBallInGame True"));
  Play({E::Floor});  // the receiver wins the point; later contacts find the ball out of play
  Play({E::Floor});
  EXPECT_TRUE(log.Has("Ball hit Floor isBallInGame False"));
}

// A point given while a let or a quiet-down waits cancels it: no second serve, no silence.
TEST_F(ClassicTest, APointCancelsThePendingLetAndQuietDown) {
  Start();
  Play({E::Serve0, E::Bounce0, E::Net, E::Bounce1});  // a let: the same serve again after 1 s
  classic->OnTimeOut();                               // the server loses the point meanwhile
  // A point given outside a ball contact is only decided by the rules. The match has to carry it
  // out, which the test asks for directly here.
  scene.match()->CarryDecidedPoint();
  engine::Runtime::RunFor(1.1f);
  EXPECT_EQ(scene.player(0).serves, 1);
  // The timeout notice takes 4.25 s and the score message 3.25 s, together 7.5 s. With the 1.1 s
  // above, 8.1 s have passed, so exactly one new serve is due. Team 0 has it because each player
  // serves twice.
  engine::Runtime::RunFor(7.0f);  // notice and score message, then the next rally
  EXPECT_EQ(scene.player(0).serves, 2);
  EXPECT_EQ(scene.player(1).serves, 0);
  EXPECT_EQ(Points(1), 1);

  classic->TryToActivateCrowd(true);  // quiets down within 2 s
  Play({E::Serve0, E::Bounce1});
  EXPECT_FLOAT_EQ(classic->desiredVolume, 1.0f);
  // The window is narrow: later than the 2 s of the old quiet-down, but earlier than the 3.25 s
  // after which the next serve would silence the crowd anyway.
  engine::Runtime::RunFor(2.1f);  // still inside the score message
  EXPECT_FLOAT_EQ(classic->desiredVolume, 1.0f);
}

// The counterpart of the let: the ball touches the net but never reaches the receiver's half, so
// the serve is a fault and is not repeated.
TEST_F(ClassicTest, NetServeThatMissesIsAPoint) {
  Start();
  Play({E::Serve0, E::Bounce0, E::Net, E::Floor});
  EXPECT_EQ(Points(1), 1);
}

TEST_F(ClassicTest, APointIsDecidedOnlyAfterTheBallsStep) {
  Start();
  int awarded = 0;
  // The handler writes to awarded by reference. The connection is declared after the counter and
  // so is destroyed first, and no call can reach a dead variable.
  const engine::ScopedConnection heard =
      scene.match()->pointAwarded().Connect([&awarded](const AwardPointParams&) { ++awarded; });
  const int s = Server();
  scene.Stroke(s, true);
  // Two contacts in one step: the serve's own half, then the floor (a point to the receiver).
  scene.ball().Queue(HitObjectTag::Table, HalfOf(s));
  scene.ball().Queue(HitObjectTag::Floor, 2.0f);
  EXPECT_EQ(awarded, 0) << "nothing is judged inside the step";
  EXPECT_EQ(Points(1 - s), 0);
  EXPECT_TRUE(scene.ball().isBallInGame());
  // Now both contacts are judged in the order they were queued. The serve touched its own half and
  // then the floor, so the receiver gets one point and the ball leaves play.
  scene.ball().Deliver();
  EXPECT_EQ(awarded, 1);
  EXPECT_EQ(Points(1 - s), 1);
  EXPECT_FALSE(scene.ball().isBallInGame());
}

// Every game type and tutorial step reaches the display only through PointDisplay and
// TrainingDisplay: no production file of the rules folder includes the presentation module
// (tests run from the source folder).
TEST(ClassicSourcesTest, IncludeNothingOfThePresentation) {
  int files = 0;
  // Looks at the files of this folder itself, not of folders below it. The path is relative, so
  // the working directory must be the source folder.
  for (const auto& entry : std::filesystem::directory_iterator("matchscene/rules")) {
    const std::string path = entry.path().string();
    const bool source = path.ends_with(".h") || path.ends_with(".cpp");
    if (!source || path.ends_with("_test.cpp")) continue;
    ++files;
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    int includes = 0;
    for (std::string line; std::getline(file, line);) {
      // rfind with position 0 matches only at the start of the line, so an include quoted inside a
      // comment is not counted.
      if (line.rfind("#include", 0) != 0) continue;
      ++includes;
      EXPECT_EQ(line.find("presentation/"), std::string::npos) << path << ": " << line;
    }
    // A file in which no include was found would pass the check above without having been tested
    // at all.
    EXPECT_GT(includes, 0) << path;
  }
  // Guards the loop in the same way: with few or no files read, the test would otherwise succeed
  // for nothing.
  EXPECT_GT(files, 20) << "the rules folder is read";
}

TEST_F(ClassicTest, MissedServeTossesAgainWithoutPoint) {
  Start();
  // A missed serve goes straight to the next toss with no delay, unlike a let, so the second serve
  // is there without running any time.
  scene.ball().MissServe();
  EXPECT_EQ(scene.player(0).serves, 2);
  EXPECT_EQ(Points(0) + Points(1), 0);
}

TEST_F(ClassicTest, StrokeOfABallOutOfPlayIsNotCounted) {
  Start();
  Play({E::Serve0, E::Bounce1});  // point to team 1; the ball is out of play
  scene.Stroke(1, false);
  // The serve counts as the first shot of the point. The late stroke must neither raise the number
  // nor bring the ball back into play.
  EXPECT_EQ(classic->numShotsInPoint, 1);
  EXPECT_FALSE(scene.ball().inGame);
}

TEST_F(ClassicTest, ServeOrderOverAGameAndDeuce) {
  Start(2);
  // 10-10, then 11-10, 11-11, 11-12, 11-13.
  std::vector<int> winners;
  // Alternating winners keep the lead at one point or less, so the game cannot end before 10:10.
  for (int i = 0; i < 10; ++i) {
    winners.push_back(0);
    winners.push_back(1);
  }
  for (int w : {0, 1, 1, 1}) winners.push_back(w);
  std::vector<int> servers;
  for (int w : winners) {
    // Read before the rally, because the server for the next one is already chosen when PlayPoint
    // returns.
    servers.push_back(Server());
    PlayPoint(w);
  }
  // Two serves each for the first 20 points, then one each from 10:10 on, which gives the closing
  // 0, 1, 0, 1.
  const std::vector<int> expected = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1};
  EXPECT_EQ(servers, expected);
  EXPECT_EQ(classic->classic.score[1].games, 1);
  EXPECT_EQ(Points(0) + Points(1), 0);
  // The 24 rallies, plus the first serve of the second game, which has already been tossed.
  EXPECT_EQ(scene.player(0).serves + scene.player(1).serves, 25);
  EXPECT_EQ(scene.ui->scoreBoards[1]->sets->text(), "1");
  EXPECT_EQ(scene.ui->scoreBoards[0]->sets->text(), "0");
  // The score string adds up the points of the whole match, so it still shows the finished game
  // after the current points went back to zero.
  EXPECT_EQ(classic->scoreString(), "11 - 13");
  EXPECT_EQ(delegate->completes, 0);
}

// The winners of the points in order, at least one. text1 is the score before the last point,
// text2 the score after it, and line the extra text below, empty when there is nothing special to
// say.
struct MessageCase {
  std::string name;
  std::vector<int> winners;
  int gamesToWin;
  std::string text1, text2, line;
};

class ClassicMessage : public ClassicTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ClassicMessage, ScoreMessage) {
  const MessageCase& c = GetParam();
  Start(c.gamesToWin);
  // The last point is left out because PlayPoint would let its message run out before the labels
  // can be read.
  for (size_t i = 0; i + 1 < c.winners.size(); ++i) PlayPoint(c.winners[i]);
  // The last point's message, while it shows.
  const int s = Server();
  scene.Stroke(s, true);
  // The two bounces make the ace when the server is to win. Otherwise the serve goes straight to
  // the floor below.
  if (c.winners.back() == s) Play({s == 0 ? E::Bounce0 : E::Bounce1, s == 0 ? E::Bounce1 : E::Bounce0});
  Play({E::Floor});
  engine::Runtime::RunFor(2.0f);  // both texts are in by 1.5 s; the message lasts 3.25 s
  EXPECT_EQ(scene.messages->GetLabel(0)->text(), c.text1);
  EXPECT_EQ(scene.messages->GetLabel(1)->text(), c.text2);
  EXPECT_EQ(scene.messages->message2Label->text(), c.line);
}

std::vector<int> Repeat(int winner, int n, std::vector<int> then = {}) {
  // The round brackets matter: they make n copies of winner, while braces would make a list of the
  // two numbers.
  std::vector<int> v(n, winner);
  v.insert(v.end(), then.begin(), then.end());
  return v;
}

// A point that wins a game shows the games instead of the points. The line below has an order of
// rank: ten points in a row announce the game point and not the run, and a match win hides its run
// of 11, while a game won within a match still shows it. A run is counted from the last change of
// winner, so the winners 1, 1, 0, 0 give a run of 2.
INSTANTIATE_TEST_SUITE_P(
    Classic, ClassicMessage,
    ::testing::Values(MessageCase{"FirstPoint", {0}, 1, "0 : 0", "1 : 0", ""},
                      MessageCase{"OpponentPoint", {1}, 1, "0 : 0", "0 : 1", ""},
                      MessageCase{"RunOfTwo", {0, 0}, 1, "1 : 0", "2 : 0", "2 POINTS IN A ROW"},
                      MessageCase{"RunOfThree", Repeat(0, 3), 1, "2 : 0", "3 : 0", "3 POINTS IN A ROW"},
                      MessageCase{"RunOfFive", Repeat(0, 5), 1, "4 : 0", "5 : 0", "[FFFF00]5[-] POINTS IN A ROW"},
                      MessageCase{"RunOfSeven", Repeat(0, 7), 1, "6 : 0", "7 : 0", "[00FF00]7[-] POINTS IN A ROW"},
                      MessageCase{"RunBrokenByOpponent", Repeat(0, 3, {1}), 1, "3 : 0", "3 : 1", ""},
                      MessageCase{"RunAfterOpponent", Repeat(1, 2, {0, 0}), 1, "1 : 2", "2 : 2", "2 POINTS IN A ROW"},
                      MessageCase{"GamePointLocal", Repeat(0, 10), 1, "9 : 0", "10 : 0", "GAME POINT [FFFF00]ANNA[-]"},
                      MessageCase{"GamePointOpponent", Repeat(1, 10), 1, "0 : 9", "0 : 10", "GAME POINT [FFFF00]BO[-]"},
                      MessageCase{"GameWonGoesOn", Repeat(0, 11), 2, "Games 0 : 0", "Games 1 : 0",
                                  "[00FF00]11[-] POINTS IN A ROW"},
                      MessageCase{"MatchWon", Repeat(0, 11), 1, "Games 0 : 0", "Games 1 : 0", "ANNA WINS!"},
                      MessageCase{"MatchWonByOpponent", Repeat(1, 11), 1, "Games 0 : 0", "Games 0 : 1", "BO WINS!"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// Tries both sides of the limit: 21 strokes are praised, 20 are not. The rally is the first point
// of its match, so no run of points can fill the line instead.
TEST_F(ClassicTest, LongRallyMessage) {
  for (int strokes : {21, 20}) {
    ResetEngine();
    Start();
    // Team 0 serves; the strokes alternate and each lands once on the far half.
    Play({E::Serve0, E::Bounce0, E::Bounce1});
    // Starts at 1 because the serve is stroke 0. Odd strokes belong to team 1 and even ones to
    // team 0, and each lands on the other side's half, so the rally stays valid until the floor
    // ends it.
    for (int i = 1; i < strokes; ++i) {
      const int hitter = i % 2 == 1 ? 1 : 0;
      scene.Stroke(hitter, false);
      scene.ball().Report(HitObjectTag::Table, HalfOf(1 - hitter));
    }
    Play({E::Floor});
    EXPECT_EQ(classic->numShotsInPoint, strokes);
    const std::string expected = strokes > 20 ? "WHAT A POINT! [FFFF00]21[-] HITS" : "";
    EXPECT_EQ(scene.messages->message2Label->text(), expected) << strokes;
  }
}

TEST_F(ClassicTest, ScoreBoardsFollowThePoints) {
  Start();
  for (int w : {0, 1, 0}) PlayPoint(w);
  EXPECT_EQ(scene.ui->scoreBoards[0]->score->text(), "2");
  EXPECT_EQ(scene.ui->scoreBoards[1]->score->text(), "1");
  // The difference is seen from the given team: 2 points against 1 is +1 for team 0.
  EXPECT_FLOAT_EQ(classic->GetScoreDifference(0), 1.0f);
}

TEST_F(ClassicTest, MatchEndsAfterTheWinningMessage) {
  Start(1, 3);
  PlayPoint(1);
  PlayPoint(1);
  // The first two points were served by team 0, so the third is team 1's own serve and has to be
  // won with an ace.
  ASSERT_EQ(Server(), 1);
  scene.Stroke(1, true);
  Play({E::Bounce1, E::Bounce0, E::Floor});  // team 1's ace for the third point: the match
  EXPECT_TRUE(classic->isGameWon());
  EXPECT_TRUE(classic->playerThatWon() == scene.match()->GetPlayer(1));
  // The match is already won in the score, but the delegate hears of it only when the winning
  // message has run out.
  EXPECT_EQ(delegate->completes, 0);
  engine::Runtime::RunFor(3.5f);
  EXPECT_EQ(delegate->completes, 1);
  // No further rally starts.
  EXPECT_EQ(scene.player(0).serves + scene.player(1).serves, 3);
}

TEST_F(ClassicTest, ForfeitDecidedOutsideTheScore) {
  Start(2);
  classic->classic.score[0].games = 1;
  // A result from outside overrides the score: the winner gets the games needed for the match,
  // here 2, and the loser's game is taken away. No message is waited for, so the delegate is told
  // at once.
  classic->OnGameWon(false);
  EXPECT_EQ(classic->classic.score[1].games, 2);
  EXPECT_EQ(classic->classic.score[0].games, 0);
  EXPECT_EQ(delegate->completes, 1);
}

// The player who is to serve is the one who timed out, and the other side gets the point. The
// third timeout still costs a point, while the fourth changes the text to a forfeit.
TEST_F(ClassicTest, TimeoutTexts) {
  struct Row {
    int server;
    int timeouts;
    std::string text;
  };
  for (const Row& r : {Row{0, 1, "Timeout! You lost a point!"}, Row{0, 4, "Too many timeouts, you forfeit the game!"},
                       Row{1, 3, "Opponent Timeout! You win a point!"}, Row{1, 4, "You win! Opponent disqualified."}}) {
    ResetEngine();
    Start();
    classic->SetServingPlayer(scene.match()->GetPlayer(r.server));
    scene.match()->timeoutCount[r.server] = r.timeouts;
    classic->OnTimeOut();
    scene.match()->CarryDecidedPoint();
    EXPECT_TRUE(log.Has("OnTimeOut"));
    EXPECT_EQ(Points(1 - r.server), 1) << r.text;
    engine::Runtime::RunFor(1.2f);  // the text is in after the 1 s scale-in
    EXPECT_EQ(scene.messages->GetLabel(0)->text(), r.text);
    // After the notice (4.25 s) the score message follows; its second text is in 1.5 s later.
    engine::Runtime::RunFor(4.8f);
    EXPECT_EQ(scene.messages->GetLabel(1)->text(), r.server == 0 ? "0 : 1" : "1 : 0") << r.text;
  }
}

TEST_F(ClassicTest, DisconnectTexts) {
  struct Row {
    int winner;  // -1 for nobody
    int localExits, opponentExits;
    std::string text;
  };
  for (const Row& r :
       {Row{0, 0, 1, "Opponent disconnected! You win a point!"}, Row{0, 0, 3, "You win! Opponent forfeited!"},
        Row{1, 2, 0, "Disconnected! You lost a point!"}, Row{1, 3, 0, "Too many disconnects! You forfeited the match."},
        Row{-1, 0, 0, "Both disconnected! Point repeated"}}) {
    ResetEngine();
    StartOnline();
    auto handler = engine::GameObject::Create("Disconnects")->AddComponent<DisconnectHandler>();
    online()->disconnectHandler = handler;
    handler->exits = r.localExits;
    handler->opponentExits = r.opponentExits;
    // The rows are written for this limit: two exits still cost one point, the third forfeits the
    // match.
    ASSERT_EQ(DisconnectHandler::maxExits(), 2);
    // An empty reference stands for a disconnect of both sides, where nobody gets the point.
    const auto winner = r.winner >= 0 ? scene.match()->GetPlayer(r.winner) : engine::Ref<TableTennisPlayerBase>();
    // This scores the point and returns its description without showing anything. The text appears
    // only when the description is handed to ContinueFromLastPoint below.
    const AwardPointParams point = classic->AwardPointAfterDisconnect(winner);
    EXPECT_TRUE(point.isDisconnect);
    EXPECT_FALSE(point.isTimeOut);
    EXPECT_EQ(Points(0) + Points(1), r.winner >= 0 ? 1 : 0) << r.text;
    // The controller is not told: nobody's ball was removed.
    EXPECT_NE(scene.player(0).calls.back(), "BallRemovedFromGame");
    classic->ContinueFromLastPoint(point);
    engine::Runtime::RunFor(1.2f);
    EXPECT_EQ(scene.messages->GetLabel(0)->text(), r.text);
  }
}

// With nobody to give the point to, the score stays as it is. At 10:10 the serve passes from team
// 0 to team 1; at 4:10 the same call leaves it with team 1.
TEST_F(ClassicTest, DisconnectWithoutWinnerChangesServeOnlyAtDeuce) {
  Start();
  classic->classic.score[0].points = 10;
  classic->classic.score[1].points = 10;
  classic->AwardPointAfterDisconnect({});
  EXPECT_EQ(Server(), 1);
  classic->classic.score[0].points = 4;
  classic->AwardPointAfterDisconnect({});
  EXPECT_EQ(Server(), 1);
}

TEST_F(ClassicTest, ScoreSyncTakesThePeersView) {
  Start();
  PlayPoint(0);
  const MGameScoreSync own =
      classic->ToGameScoreSync(AwardPointParams{scene.match()->GetPlayer(0), false, false, false});
  EXPECT_EQ(own.p1Points, 1);
  EXPECT_EQ(own.p1TotalPoints, 1);
  EXPECT_EQ(own.p2Points, 0);
  EXPECT_EQ(own.playerTagThatWonPoint, 0);
  EXPECT_EQ(own.servingPlayerTag, 0);

  // Each side calls itself player 1, so the peer's p1 values describe the local team 1: its 3:1
  // must arrive here as 1:3.
  MGameScoreSync peer;
  peer.p1Points = 3;
  peer.p1TotalPoints = 3;
  peer.p2Points = 1;
  peer.p2TotalPoints = 1;
  peer.playerTagThatWonPoint = 0;
  peer.servingPlayerTag = 1;
  classic->SyncGameScore(peer);
  EXPECT_EQ(Points(0), 1);
  EXPECT_EQ(Points(1), 3);
  EXPECT_EQ(Server(), 1);
  // The peer's winner (its team 0) is the local team 1 in the statistics.
  auto* runs = static_cast<GameStats::PointsScoredInARowCounter*>(classic->gameStats()->gameStats[7].get());
  // The local team 0 won the point before, so the peer's point starts a new run of one for team 1.
  EXPECT_EQ(runs->currentPointsInARowPlayer2, 1);
}

TEST_F(ClassicTest, ScoreSyncWithUnknownServerIsRefused) {
  Start();
  PlayPoint(1);
  // With two players the tags 0 and 1 are valid; these lie below, just above and far above that
  // range.
  for (int tag : {-1, 2, 99}) {
    MGameScoreSync peer;
    peer.p1Points = 5;
    peer.p1TotalPoints = 5;
    peer.servingPlayerTag = tag;
    log.Clear();
    classic->SyncGameScore(peer);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << tag;
    // The whole message is refused, not just its server: had the points been taken over first,
    // team 1 would now have 5.
    EXPECT_EQ(Points(1), 1) << tag;
    EXPECT_EQ(Points(0), 0) << tag;
    EXPECT_TRUE(classic->servingPlayer);
  }
}

TEST_F(ClassicTest, CrowdFollowsTheRally) {
  Start();
  EXPECT_FLOAT_EQ(classic->desiredVolume, 0.0f);  // a rally is being served
  // With one clip in each list the random choice has a single outcome, so the names played can be
  // compared exactly.
  classic->cheerMissSounds = {"groan"};
  classic->cheerEndSounds = {"applause"};
  scene.match()->PlayerWillMissShot(scene.player(0));
  EXPECT_EQ(classic->playedCheers, (std::vector<std::string>{"groan"}));
  scene.match()->PlayerWillMissShot(scene.player(1));
  EXPECT_FLOAT_EQ(classic->desiredVolume, 0.5f);
  Play({E::Serve0, E::Bounce1});
  EXPECT_FLOAT_EQ(classic->desiredVolume, 1.0f);
  EXPECT_EQ(classic->playedCheers, (std::vector<std::string>{"groan", "applause", "applause"}));
  // The loudness glides towards its target, so after a quarter of a second it lies strictly
  // between the old 0 and the new 1.
  engine::Runtime::Step(0.25f);
  EXPECT_GT(classic->prevDesiredVolume, 0.0f);
  EXPECT_LT(classic->prevDesiredVolume, 1.0f);
  EXPECT_GT(classic->ambientVolume(), classic->inPlayVolume);
}

// Cheers go to the first free source; a playing cheer holds back the crowd; every frame sets the
// ambient and cheer volumes from the loudness.
TEST_F(ClassicTest, CheersPlayOnFreeSourcesAndHoldBackTheCrowd) {
  Start();
  auto holder = engine::GameObject::Create("Crowd");
  classic->audioSource = holder->AddComponent<engine::AudioSource>();
  // Two sources are the fewest that show both the choice of a free one and the fallback when all
  // are busy.
  classic->cheerAudioSources = {holder->AddComponent<engine::AudioSource>(),
                                holder->AddComponent<engine::AudioSource>()};
  auto& first = *classic->cheerAudioSources[0];
  auto& second = *classic->cheerAudioSources[1];
  classic->cheerInGameSounds = {"CheerInGame01"};

  classic->PlayClip("CheerEnd01");
  classic->PlayClip("CheerEnd02");
  EXPECT_EQ(first.clip, "CheerEnd01");
  EXPECT_EQ(second.clip, "CheerEnd02");
  classic->PlayClip("CheerEnd03");  // both busy: the first source takes it
  EXPECT_EQ(first.clip, "CheerEnd03");
  EXPECT_FALSE(first.loop);
  EXPECT_TRUE(classic->isCheerPlaying());

  classic->desiredVolume = 0;
  classic->TryToActivateCrowd(true);  // a cheer is playing: nothing happens
  // Even a forced call gives way to a cheer that is still playing; force does not override that
  // check.
  EXPECT_FLOAT_EQ(classic->desiredVolume, 0.0f);
  first.Stop();
  second.Stop();
  EXPECT_FALSE(classic->isCheerPlaying());
  classic->TryToActivateCrowd(true);
  EXPECT_EQ(first.clip, "CheerInGame01");
  EXPECT_GT(classic->desiredVolume, 0.0f);

  engine::Runtime::Step(0.25f);
  EXPECT_FLOAT_EQ(classic->audioSource->volume, classic->ambientVolume());
  // The second source was stopped above and still gets its volume, since the frame sets it on the
  // cheer sources whether or not they play.
  EXPECT_FLOAT_EQ(second.volume, classic->cheerVolume());
  EXPECT_GT(second.volume, classic->cheerMinVolume);
}

// A whole match with no display at all: the rallies run on frames and the delegate hears the end.
TEST_F(ClassicTest, MatchRunsWithoutADisplay) {
  Start(2, 3, false);
  // Team 0 wins every point: an ace on its own serve, a serve into the floor by team 1.
  for (int i = 0; i < 6; ++i) {
    const int s = Server();
    scene.Stroke(s, true);
    if (s == 0) Play({E::Bounce0, E::Bounce1});
    Play({E::Floor});
    engine::Runtime::Run(2);  // without a display the next rally starts at the next frame
    // The first serve is there before the loop, so rally i leaves i + 2 serves. After the sixth
    // point the match is over and the number stays at 6.
    EXPECT_EQ(scene.player(0).serves + scene.player(1).serves, i < 5 ? i + 2 : 6) << i;
  }
  EXPECT_EQ(delegate->completes, 1);
  EXPECT_TRUE(classic->isGameWon());
  EXPECT_EQ(classic->classic.score[0].games, 2);
  // Two games of 3:0 add up to 6:0, as the string covers the whole match.
  EXPECT_EQ(classic->scoreString(), "6 - 0");
}

// The statistics of a scripted match to three points.
TEST_F(ClassicTest, StatisticsOfAScriptedMatch) {
  classic.Reset();
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.gamesToWinMatch = 1;
  params.pointsToWinGame = 3;
  params.eventsDelegate = delegate;
  scene = BuildMatchScene(true);
  classic = AddGameType<TableTennisClassic>(scene, MatchType::SinglePlayer);
  // Set between adding the rules and starting the match, which Start leaves no room for. With
  // fixed bounds the shot database is not asked: the strokes of 0.9 and 0.85 count as great, the
  // one of 0.3 as poor.
  classic->shotQualityBounds = {0.8f, 0.4f};
  scene.starter->StartMatch(MatchType::SinglePlayer, classic);
  PassIntro();
  constexpr int kSmash = 5;
  // Point 1 (team 0 serves): good serve, poor return, smash by team 0 not returned.
  scene.Stroke(0, true, 6, 0.9f);
  Play({E::Bounce0, E::Bounce1});
  scene.Stroke(1, false, 0, 0.3f);
  Play({E::Bounce0});
  scene.Stroke(0, false, kSmash, 0.85f);
  Play({E::Bounce1, E::Floor});
  engine::Runtime::RunFor(3.5f);
  // Point 2 (team 0 serves): team 1 returns the serve wide.
  scene.Stroke(0, true, 6, 0.5f);
  Play({E::Bounce0, E::Bounce1});
  scene.Stroke(1, false, 0, 0.6f, true, false);
  Play({E::Floor});
  engine::Runtime::RunFor(3.5f);
  // Point 3 (team 1 serves): team 0 smashes, team 1 returns the smash, team 0 misses.
  scene.Stroke(1, true, 6, 0.5f);
  Play({E::Bounce1, E::Bounce0});
  scene.Stroke(0, false, kSmash, 0.7f);
  Play({E::Bounce1});
  scene.Stroke(1, false, 0, 0.5f);
  Play({E::Bounce0, E::Floor});
  engine::Runtime::RunFor(3.5f);
  // Point 4 (team 1 serves): the serve goes into the floor, team 0's third point ends the match.
  scene.Stroke(1, true, 6, 0.5f);
  Play({E::Floor});
  engine::Runtime::RunFor(3.5f);

  ASSERT_EQ(delegate->completes, 1);
  EXPECT_EQ(classic->scoreString(), "3 - 1");
  struct Row {
    std::string description, v1, v2;
    bool shown;
  };
  // The points go to teams 0, 0, 1 and 0, which gives 3:1 and longest runs of 2 and 1. Team 0
  // smashes in points 1 and 3, and only the second smash comes back, so team 1 has one smash
  // return.
  const std::vector<Row> expected = {
      {"Score", "3", "1", false},
      {"Smash shots", "2", "0", true},
      {"Smash returns", "0", "1", true},
      {"Poor shots", "0", "2", true},
      {"Great shots", "2", "0", true},
      {"Total misses", "0", "1", true},
      {"Max points in a row", "2", "1", true},
  };
  const auto& stats = classic->gameStats()->gameStats;
  for (const Row& r : expected) {
    bool found = false;
    for (const auto& stat : stats) {
      // The visibility is part of the match, so a counter with the right name but the wrong flag
      // is passed over and the row fails as not found.
      if (stat->GetDescription() != r.description || stat->shouldDisplay != r.shown) continue;
      found = true;
      EXPECT_EQ(stat->ValuePlayer1(), r.v1) << r.description;
      EXPECT_EQ(stat->ValuePlayer2(), r.v2) << r.description;
    }
    EXPECT_TRUE(found) << r.description;
  }
  EXPECT_TRUE(stats[6]->IsSingleValueResult());
}

}  // namespace
