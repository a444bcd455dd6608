/*
 * Plays whole matches and drills through the headless scene with the local player on its
 * autopilot, then checks the report, the scene and the log they leave behind. Play and PlayDrill
 * fill the command line, and Run seeds the random numbers, loads the scene, steps the engine frame
 * by frame and copies the report into a Result. The engine runtime, the command line and the
 * settings and parameter singletons are shared by the whole process, so they are reset before each
 * played match and around each test. Statistics over several seeds are read back from the report's
 * text lines, which ties the parsing helpers to the wording of those lines. The later tests call
 * the option, opponent and parameter functions directly, without playing.
 */
#include "shell/HeadlessMatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchOpponent.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/camera/CameraChangeButton.h"
#include "presentation/camera/CameraPositioningController.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/FollowObjectOnScreen.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/RotateTowardsCamera.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "shell/MatchReport.h"
#include "ui/EventSystem.h"
#include "ui/InputControl.h"
#include "ui/Label.h"

namespace {

using engine::CommandLine;

// Play leaves its scene loaded when it returns, so a test may still look up cameras and other
// objects until the next Play, PlayDrill or Reset takes them away.
class HeadlessMatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // The command line is cleared here and not in Reset, because Reset also runs inside Play just
  // before the options are set. Without the clearing, options such as racket or drill would carry
  // over into the next test.
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  // Puts the shared state back to its start: the runtime first, then the player settings, and null
  // parameters for match and menu, so that nothing chosen for one match reaches the next.
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }

  // A copy of what the tests need from the report, so it stays usable after the scene is gone.
  // Index 0 of pointsWon is the local player and index 1 the opponent. A Result with finished
  // false means that the match never started or hit the frame limit.
  struct Result {
    std::vector<std::string> lines;
    int pointsWon[2] = {0, 0};
    int longestRally = 0;
    int strokes = 0;
    bool finished = false;
    // Rally strokes struck before the ball bounced on the striker's half.
    int strokesBeforeTheBounce = 0;
  };

  // Plays the headless scene to its end (at most an hour of match time) and keeps the report.
  static Result Play(const std::string& opponent, int seed, int points = 11, bool racket = false, int fps = 60) {
    // Several tests call Play many times, so each call starts from a clean runtime and an empty
    // command line. Otherwise a racket option from an earlier call would still be set for a body
    // match.
    Reset();
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    CommandLine::Set("opponent", opponent);
    CommandLine::Set("points", std::to_string(points));
    if (racket) CommandLine::Set("racket", std::string());
    return Run(seed, fps);
  }
  static Result PlayDrill(const std::string& drill, int seed) {
    Reset();
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    // Only the drill is set, since ReadOptions refuses a drill given together with an opponent,
    // points, games or racket.
    CommandLine::Set("drill", drill);
    return Run(seed);
  }
  // Expects the command line to hold the match or drill options already. The seed is set before
  // the scene is loaded, so random numbers drawn while the scene is built also come from it, which
  // the test of two equal matches relies on.
  static Result Run(int seed, int fps = 60) {
    CommandLine::Set("autopilot", std::string("1"));
    engine::Random::InitState(seed);
    engine::Runtime::SetFrameRate(fps);
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    Result result;
    engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
    // No report means that the scene was not built, for example for an unknown opponent. The empty
    // Result has finished false, so the callers' ASSERT_TRUE stops the test there.
    if (!report) return result;
    report->quitWhenDone = false;
    // Every rally stroke must come after the ball's bounce on the striker's half.
    const engine::Ref<TableTennisGameStartScript> starter =
        engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    // The handlers below hold references to result and bounced, so the connections must not
    // outlive this call; keeping them in a local vector ties them to it.
    std::vector<engine::ScopedConnection> watching;
    bool bounced = false;
    // The limit counts frames: 60 * 3600 = 216000 is an hour at 60 frames a second and more at a
    // lower rate. A match that reaches it leaves finished false and does not hang the test.
    for (int frame = 0; frame < 60 * 3600 && !report->finished; ++frame) {
      // The match may not exist yet right after the scene is loaded, so this is tried before each
      // step until it does. Once the vector is filled the block is skipped, which keeps a stroke
      // from being counted twice.
      if (watching.empty() && starter && starter->match) {
        const engine::Ref<TableTennisMatchController> match = starter->match;
        watching.push_back(match->strokePlayed().Connect(
            [&result, &bounced, match](TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&) {
              // A serve is struck without a bounce before it, so it is exempt. Any other stroke
              // needs a bounce since the previous stroke, and each stroke, serves included, clears
              // the flag for the next one.
              const bool serve = match->ball && match->ball->isServeBall();
              if (!serve && !bounced) ++result.strokesBeforeTheBounce;
              bounced = false;
            }));
        watching.push_back(match->ballContact().Connect([&bounced, match](HitObjectTag tag, engine::Vector3 position) {
          // A touch of the half away from the last striker is the receiver's bounce.
          if (tag != HitObjectTag::Table || !match->ball) return;
          const engine::Ref<TableTennisPlayerBase> hitter = match->ball->playerThatHitBall();
          // The comparison needs tableSide to be 1 or -1. With a hitter on side -1, a touch at z =
          // 0.9 gives 1 == 1 and counts, while the first touch of that hitter's serve at z = -0.9
          // gives -1 and is ignored. A touch at exactly z = 0 belongs to side 1.
          if (hitter && (position.z >= 0.0f ? 1 : -1) == -hitter->tableSide) bounced = true;
        }));
      }
      engine::Runtime::Step();
    }
    result.lines = report->lines;
    result.pointsWon[0] = report->pointsWon[0];
    result.pointsWon[1] = report->pointsWon[1];
    result.strokes = report->strokes;
    result.finished = report->finished;
    for (const std::string& line : result.lines) {
      const size_t served = line.find(" served, ");
      if (served == std::string::npos) continue;
      // " served, " is 9 characters long, so the number starts at served + 9, and stoi stops at
      // the first character that is not a digit. "Point 3: Club served, 7 strokes, ..." gives 7.
      result.longestRally = std::max(result.longestRally, std::stoi(line.substr(served + 9)));
    }
    return result;
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
  // during both resets.
  TempDataDir dir;
};

// Only the two ends of the ladder are compared, by a margin of 0.1, because two matches a rung are
// too few to order neighbouring rungs. The test of ten matches a rung does that.
TEST_F(HeadlessMatchTest, EveryOpponentPlaysToTheEndAndTheStrongerWinMorePoints) {
  double weakShare = 0, strongShare = 0;
  int weakPoints[2] = {0, 0};
  for (int opponent = 0; opponent < 5; ++opponent) {
    int won[2] = {0, 0};
    for (int seed : {1, 2}) {
      const Result r = Play(std::to_string(opponent), seed);
      SCOPED_TRACE("opponent " + std::to_string(opponent) + " seed " + std::to_string(seed));
      ASSERT_TRUE(r.finished);
      ASSERT_FALSE(r.lines.empty());
      // rfind with position 0 can match only at the start of the line, so this is a test for a
      // prefix.
      EXPECT_EQ(r.lines.back().rfind("Match over: ", 0), 0u) << r.lines.back();
      EXPECT_GE(r.longestRally, 4) << "rallies of several strokes";
      const int total = r.pointsWon[0] + r.pointsWon[1];
      // The report holds one line for each point and one closing line, so an 11 to 7 match has 19
      // lines.
      EXPECT_EQ(static_cast<int>(r.lines.size()), total + 1);
      // The match is a single game, so the winner's points are those of that game. They may exceed
      // 11 when the game is extended.
      EXPECT_GE(std::max(r.pointsWon[0], r.pointsWon[1]), 11);
      won[0] += r.pointsWon[0];
      won[1] += r.pointsWon[1];
    }
    EXPECT_GT(won[0], 0);
    EXPECT_GT(won[1], 0) << "no opponent loses every point";
    // The opponent's share of the points over both seeds: 22 points to 14 gives 14 / 36, about
    // 0.39.
    const double share = static_cast<double>(won[1]) / (won[0] + won[1]);
    if (opponent == 0) {
      weakShare = share;
      weakPoints[0] = won[0];
      weakPoints[1] = won[1];
    }
    if (opponent == 4) strongShare = share;
  }
  EXPECT_GT(strongShare, weakShare + 0.1) << "weakest won " << weakPoints[1] << " of " << weakPoints[0] + weakPoints[1];
}

// The strokes of each point of a report.
std::vector<int> RallyLengths(const std::vector<std::string>& lines) {
  // One entry for each point, in the order played. The closing line has no " served, " and is
  // skipped.
  std::vector<int> lengths;
  for (const std::string& line : lines) {
    const size_t served = line.find(" served, ");
    if (served != std::string::npos) lengths.push_back(std::stoi(line.substr(served + 9)));
  }
  return lengths;
}

// One point of a report: "Point N: SERVER served, K strokes, ENDING (LOSER), point to WINNER, ...".
struct PointLine {
  // Server, loser and winner are the names as printed, so they can be compared with each other to
  // tell who lost or won on whose serve.
  std::string server, ending, loser, winner;
  int strokes = 0;
};
std::vector<PointLine> PointLines(const std::vector<std::string>& lines) {
  std::vector<PointLine> points;
  for (const std::string& line : lines) {
    const size_t colon = line.find(": ");
    const size_t served = line.find(" served, ");
    // Each search starts where the one before it ended, and a failed one passes npos on to the
    // rest. Checking close afterwards therefore covers served, comma and open as well.
    const size_t comma = served == std::string::npos ? served : line.find(", ", served + 9);
    const size_t open = comma == std::string::npos ? comma : line.find(" (", comma);
    const size_t close = open == std::string::npos ? open : line.find("), point to ", open);
    if (line.rfind("Point ", 0) != 0 || colon == std::string::npos || close == std::string::npos) continue;
    // "Point 3: Club served, 2 strokes, long (Rookie), point to Club, ..." gives server Club,
    // strokes 2, ending "long", loser Rookie and winner Club.
    PointLine p;
    p.server = line.substr(colon + 2, served - colon - 2);
    p.strokes = std::stoi(line.substr(served + 9));
    p.ending = line.substr(comma + 2, open - comma - 2);
    p.loser = line.substr(open + 2, close - open - 2);
    // "), point to " is 12 characters long. If no comma follows the winner's name, the count
    // passed to substr is far too large and substr takes the rest of the line.
    const size_t to = close + 12;
    p.winner = line.substr(to, line.find(", ", to) - to);
    points.push_back(p);
  }
  return points;
}

// Plays 50 matches, ten seeds against each of five rungs. Counters declared outside the rung loop
// cover the whole ladder, while those inside it start again for each rung.
TEST_F(HeadlessMatchTest, TheRungsTakeMorePointsUpTheLadderInRalliesOfTableTennisLength) {
  std::vector<double> shares;
  int points = 0, shortPoints = 0, longPoints = 0;
  int serveNotReturned = 0, serverWon = 0, errors = 0, longErrors = 0, wideErrors = 0, netErrors = 0;
  for (int opponent = 0; opponent < 5; ++opponent) {
    int won[2] = {0, 0};
    int rungPoints = 0, rungShort = 0, rungLong = 0;
    // Ten matches a rung: with fewer, one rung's share wanders by more than the step between two.
    for (int seed = 21; seed <= 30; ++seed) {
      const Result r = Play(std::to_string(opponent), seed);
      ASSERT_TRUE(r.finished) << "opponent " << opponent << " seed " << seed;
      won[0] += r.pointsWon[0];
      won[1] += r.pointsWon[1];
      for (int strokes : RallyLengths(r.lines)) {
        ++points;
        shortPoints += strokes <= 3 ? 1 : 0;
        longPoints += strokes >= 10 ? 1 : 0;
        ++rungPoints;
        rungShort += strokes <= 3 ? 1 : 0;
        rungLong += strokes >= 10 ? 1 : 0;
      }
      for (const PointLine& p : PointLines(r.lines)) {
        const bool error = p.ending == "long" || p.ending == "wide" || p.ending == "into the net";
        // Counts a serve that nobody touched (one stroke, "not returned") and a return that failed
        // (two strokes, an error, lost by the receiver). A serve that itself goes into the net has
        // one stroke and another ending, so it is not counted.
        serveNotReturned +=
            (p.strokes == 1 && p.ending == "not returned") || (p.strokes == 2 && p.loser != p.server && error) ? 1 : 0;
        serverWon += p.winner == p.server ? 1 : 0;
        errors += error ? 1 : 0;
        longErrors += p.ending == "long" ? 1 : 0;
        wideErrors += p.ending == "wide" ? 1 : 0;
        netErrors += p.ending == "into the net" ? 1 : 0;
      }
    }
    SCOPED_TRACE("opponent " + std::to_string(opponent));
    ASSERT_GT(rungPoints, 0);
    // The limits for one rung are looser than those for the whole ladder further down (0.2 against
    // 0.35 for short points, 0.25 against 0.15 for long ones), since a single rung has a fifth of
    // the matches and its own style of play.
    EXPECT_GE(static_cast<double>(rungShort) / rungPoints, 0.2) << "points over by the third stroke";
    EXPECT_LE(static_cast<double>(rungLong) / rungPoints, 0.25) << "points of ten strokes or more";
    shares.push_back(static_cast<double>(won[1]) / (won[0] + won[1]));
  }
  // A match's share varies by about 12 points, so ten matches give a rung's share a spread of about
  // 4, while neighbouring rungs lie 6 to 10 apart: a step is told from the noise over two rungs,
  // and a single step only when it goes clearly the wrong way.
  std::string all;
  for (double share : shares) all += " " + std::to_string(share);
  SCOPED_TRACE("the computer's shares of the points, weakest rung first:" + all);
  for (size_t i = 1; i < shares.size(); ++i) {
    // Shares of 0.35, 0.42 and 0.40 pass: the last step falls by 0.02, within the 0.03 allowed,
    // and 0.40 is still above the 0.35 two rungs down.
    EXPECT_GT(shares[i], shares[i - 1] - 0.03) << "rung " << i << " clearly easier than rung " << i - 1;
    if (i >= 2) {
      EXPECT_GT(shares[i], shares[i - 2]) << "rung " << i << " takes no more points than rung " << i - 2;
    }
  }
  EXPECT_GE(shares.back() - shares.front(), 0.2) << "the ladder spans too little";
  EXPECT_LT(shares.front(), 0.45) << "the weakest rung loses most points";
  EXPECT_GT(shares.back(), 0.55) << "the strongest rung wins most points";
  const double shortShare = static_cast<double>(shortPoints) / points;
  const double longShare = static_cast<double>(longPoints) / points;
  EXPECT_GE(shortShare, 0.35) << "points over by the third stroke";
  EXPECT_LE(longShare, 0.15) << "points of ten strokes or more";
  const double notReturned = static_cast<double>(serveNotReturned) / points;
  EXPECT_GE(notReturned, 0.05) << "serves not returned";
  EXPECT_LE(notReturned, 0.2) << "serves not returned";
  const double serverShare = static_cast<double>(serverWon) / points;
  EXPECT_GE(serverShare, 0.45) << "points won by the server";
  EXPECT_LE(serverShare, 0.65) << "points won by the server";
  ASSERT_GT(errors, 0);
  EXPECT_GT(longErrors, 0);
  EXPECT_GT(wideErrors, 0);
  EXPECT_GE(static_cast<double>(netErrors) / errors, 0.1) << "errors into the net";
}

TEST_F(HeadlessMatchTest, AtAnyFrameRateEveryMatchEndsAndNoStrokeComesBeforeTheBounce) {
  // Below 24 frames a second the rally slows down with the ball's capped step instead of letting
  // strokes and moves run ahead of it.
  for (const bool racket : {false, true}) {
    for (const int fps : {8, 10, 15, 24, 60}) {
      SCOPED_TRACE(std::string(racket ? "racket" : "body") + " match at " + std::to_string(fps) + " fps");
      // The two kinds of match look their opponents up in different lists, so each needs a name
      // from its own.
      const Result r = racket ? Play("Medium", 5, 3, true, fps) : Play("Club", 5, 3, false, fps);
      ASSERT_TRUE(r.finished);
      EXPECT_EQ(r.lines.back().rfind("Match over: ", 0), 0u) << r.lines.back();
      EXPECT_GE(std::max(r.pointsWon[0], r.pointsWon[1]), 3);
      EXPECT_EQ(r.strokesBeforeTheBounce, 0);
      // Rallies end: no point lasts more than a few dozen strokes.
      EXPECT_LT(r.longestRally, 60);
      // Each point has at least its serve, so there cannot be fewer strokes than points.
      EXPECT_GE(r.strokes, r.pointsWon[0] + r.pointsWon[1]);
    }
  }
}

// Checks how the scene is put together, not how a match goes, so a few frames are enough and Play
// is not used.
TEST_F(HeadlessMatchTest, TheGamesMatchSceneHoldsTheCameraButtonsTheTouchAreaTheArenaAndTheHudsFollowers) {
  CommandLine::Set("match", std::string());
  CommandLine::Set("autopilot", std::string("1"));
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  for (int frame = 0; frame < 3; ++frame) engine::Runtime::Step();
  const engine::Ref<TableTennisGameStartScript> starter =
      engine::Object::FindObjectOfType<TableTennisGameStartScript>();
  ASSERT_TRUE(starter);
  ASSERT_TRUE(starter->ui);
  const MatchUI& hud = *starter->ui;

  // The camera group button drives the scene's match camera: a click steps the group and saves it.
  ASSERT_TRUE(hud.cameraChangeButton);
  const engine::Ref<CameraChangeButton> change = hud.cameraChangeButton->GetComponent<CameraChangeButton>();
  ASSERT_TRUE(change);
  EXPECT_EQ(change->cameraController, starter->cameraController);
  const std::vector<CameraGroupType> groups = CameraBehavioursDB::instance()->UsedCameraGroupTypes();
  // With a single group a click would have nowhere to go, and the check that the active group
  // changed would fail for the wrong reason.
  ASSERT_GE(groups.size(), 2u);
  const CameraGroupType before = starter->cameraController->activeGroup;
  change->OnClick();
  EXPECT_NE(starter->cameraController->activeGroup, before);
  // The value 1 after one click depends on the settings having been reset before the test.
  EXPECT_EQ(ZbPlayerSettings::instance().Model().usedCameraView, 1);
  EXPECT_EQ(change->label->text(), CameraGroupName(starter->cameraController->activeGroup));

  // The racket view button is built (shown in racket matches only), and so is the touch area.
  ASSERT_TRUE(hud.cameraButton);
  EXPECT_FALSE(hud.cameraButton->gameObject()->activeSelf());
  ASSERT_TRUE(hud.inputControl);
  EXPECT_TRUE(hud.inputControl->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hud.inputControl->gameObject()->GetComponent<ui::Collider>());

  // The components the engine drives: the mark facing the camera, its caption and the camera's
  // positioning component.
  ASSERT_TRUE(hud.markerSphere);
  EXPECT_TRUE(hud.markerSphere->gameObject()->GetComponent<RotateTowardsCamera>());
  const engine::Ref<FollowObjectOnScreen> follow = engine::Object::FindObjectOfType<FollowObjectOnScreen>();
  ASSERT_TRUE(follow);
  EXPECT_EQ(follow->transformToFollow, hud.markerSphere);
  EXPECT_TRUE(starter->cameraController->gameObject()->GetComponent<CameraPositioningController>());

  // The arena look of the match (the default one) is applied to the scene's arena parts.
  ASSERT_TRUE(starter->arenaCustomizer);
  EXPECT_EQ(starter->arenaCustomizer->appliedLook, ArenaCustomizations::instance()->arenas.front().lookName);
  EXPECT_EQ(starter->arenaCustomizer->modelTransforms.size(), 4u);
}

TEST_F(HeadlessMatchTest, TheRacketMatchShowsTheCameraViewButtonWhichStepsTheSavedView) {
  CommandLine::Set("match", std::string());
  CommandLine::Set("racket", std::string());
  CommandLine::Set("autopilot", std::string("1"));
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  // Enough frames for the racket camera to have taken over, which the check of activePositionType
  // below requires before the button is clicked.
  for (int frame = 0; frame < 120; ++frame) engine::Runtime::Step();
  const engine::Ref<TableTennisGameStartScript> starter =
      engine::Object::FindObjectOfType<TableTennisGameStartScript>();
  ASSERT_TRUE(starter && starter->ui && starter->ui->cameraButton);
  const engine::Ref<CameraButton> button = starter->ui->cameraButton;
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  ASSERT_EQ(starter->cameraController->activePositionType, TTCameraController::GameplayIntervalType::RacketCamera);
  // The saved field is the one the camera group button writes in a body match; here the button's
  // label shows its number instead of a group name.
  const int view = ZbPlayerSettings::instance().Model().usedCameraView;
  button->OnClick();
  EXPECT_NE(ZbPlayerSettings::instance().Model().usedCameraView, view);
  EXPECT_EQ(button->label->text(), std::to_string(ZbPlayerSettings::instance().Model().usedCameraView));
  // The racket camera goes on (started again for the new view).
  EXPECT_EQ(starter->cameraController->activePositionType, TTCameraController::GameplayIntervalType::RacketCamera);
  EXPECT_TRUE(starter->cameraController->cameraBehaviour());
}

// The whole text of both reports is compared, so state that survives the reset between the two
// matches shows up as soon as it changes a point.
TEST_F(HeadlessMatchTest, AFixedSeedPlaysTheSameMatchTwice) {
  const Result first = Play("Club", 9, 3);
  const Result second = Play("Club", 9, 3);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.lines, second.lines);
}

// The human player moves the game's own match camera through its rallies: serve, receive, the
// coming ball, and the camera's views of a miss (its shot off the table, the opponent's miss).
TEST_F(HeadlessMatchTest, TheHumanPlayerMovesTheGamesMatchCameraThroughItsRallies) {
  // Must exist before Play, because the camera views are logged while the match runs.
  engine::LogCapture log;
  const Result match = Play("League", 7, 11);
  ASSERT_TRUE(match.finished);
  for (const char* view : {"Camera behaviour: Serve from behind", "Camera behaviour: Receive serve from behind",
                           "Camera behaviour: Behind the player"}) {
    EXPECT_TRUE(log.Has(view)) << view;
  }
  // Which of the two views appears depends on how the points end, so either is accepted.
  EXPECT_TRUE(log.Has("Camera behaviour: Missed table") || log.Has("Camera behaviour: Winning shot slow motion"));
  const engine::Ref<TTCameraController> camera = engine::Object::FindObjectOfType<TTCameraController>();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->cameraOptions.player.As<TableTennisHumanPlayer>()) << "the camera works for the human player";
}

TEST_F(HeadlessMatchTest, ARacketOnlyMatchAndADrillPlayToTheirEnds) {
  engine::LogCapture log;
  const Result racket = Play("Medium", 4, 3, true);
  ASSERT_TRUE(racket.finished);
  // The racket view films it from behind the player's end.
  EXPECT_TRUE(log.Has("Camera behaviour: Racket view"));
  // The camera is that of the racket match, still loaded after Play. It has to be examined before
  // PlayDrill below resets the runtime.
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  EXPECT_LT(camera->transform()->position().z, -3.0f);
  EXPECT_GE(racket.pointsWon[0] + racket.pointsWon[1], 3);
  EXPECT_EQ(racket.lines.back().rfind("Match over: ", 0), 0u) << racket.lines.back();
  EXPECT_GE(racket.longestRally, 2);

  const Result drill = PlayDrill("ForehandBasics", 4);
  ASSERT_TRUE(drill.finished);
  // A drill writes no line for each ball, only its closing one.
  ASSERT_EQ(drill.lines.size(), 1u);
  EXPECT_EQ(drill.lines[0].rfind("Drill over: ForehandBasics, ", 0), 0u) << drill.lines[0];
  EXPECT_NE(drill.lines[0].find(" of 10 targets hit, "), std::string::npos) << drill.lines[0];
}

// The targets hit of a drill's report line "Drill over: NAME, N of M targets hit, S stars".
int TargetsHit(const std::vector<std::string>& lines) {
  // The number follows the first comma: "Drill over: ForehandBasics, 7 of 10 targets hit, ..."
  // gives 7. Without such a line the result is -1, which keeps a missing report apart from a score
  // of 0.
  for (const std::string& line : lines) {
    const size_t comma = line.find(", ");
    if (line.rfind("Drill over: ", 0) == 0 && comma != std::string::npos) return std::stoi(line.substr(comma + 2));
  }
  return -1;
}

// The autopilot times and aims each return with its own spread: every drill's score is a real
// one that moves with the seed, high for the easy drill, and the side targets are reached.
TEST_F(HeadlessMatchTest, DrillScoresVaryWithTheSeedAndTheSideTargetsAreReached) {
  struct Case {
    const char* drill;
    int balls;
    int leastMean;  // the lowest mean score of the seeds that still plays the drill well
  };
  for (const Case& c : {Case{"ForehandBasics", 10, 6}, Case{"LeftAndRight", 12, 4}, Case{"QualityReturns", 10, 5}}) {
    std::vector<int> scores;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
      const Result r = PlayDrill(c.drill, seed);
      ASSERT_TRUE(r.finished) << c.drill << " seed " << seed;
      const int hit = TargetsHit(r.lines);
      ASSERT_GE(hit, 0) << c.drill << " seed " << seed;
      EXPECT_LE(hit, c.balls);
      scores.push_back(hit);
    }
    // Both are iterators into scores, valid because the loop above has added six entries.
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    int sum = 0;
    for (int s : scores) sum += s;
    SCOPED_TRACE(std::string(c.drill) + ": " + std::to_string(*low) + " to " + std::to_string(*high));
    EXPECT_GT(*low, 0) << "every seed hits some targets";
    EXPECT_LT(*low, *high) << "the score moves with the seed";
    // Multiplying the mean by the number of seeds avoids a rounding division. ForehandBasics needs
    // 6 * 6 = 36 hits of 60, so a sum of 35 fails.
    EXPECT_GE(sum, c.leastMean * static_cast<int>(scores.size()));
  }
}

// Against the racket-only opponents the autopilot takes points at every level, the most from
// the weakest.
TEST_F(HeadlessMatchTest, TheAutopilotWinsPointsFromEveryRacketOpponentMostFromTheWeakest) {
  // These are the autopilot's shares (won[0]), not the opponent's as in the ladder tests, so they
  // must fall as the opponents get stronger.
  std::vector<double> shares;
  for (const char* opponent : {"Easy", "Medium", "Hard"}) {
    int won[2] = {0, 0};
    for (int seed : {1, 2, 3}) {
      const Result r = Play(opponent, seed, 11, true);
      ASSERT_TRUE(r.finished) << opponent << " seed " << seed;
      won[0] += r.pointsWon[0];
      won[1] += r.pointsWon[1];
    }
    SCOPED_TRACE(std::string(opponent) + ": " + std::to_string(won[0]) + " of " + std::to_string(won[0] + won[1]));
    EXPECT_GE(won[0], 3) << "the autopilot wins points";
    shares.push_back(static_cast<double>(won[0]) / (won[0] + won[1]));
  }
  EXPECT_GT(shares[0], shares[1]) << "more against Easy than against Medium";
  EXPECT_GT(shares[1], shares[2]) << "more against Medium than against Hard";
  EXPECT_GT(shares[2], 0.05) << "Hard still loses points";
  EXPECT_GT(shares[0], shares[2] + 0.15) << "the levels differ plainly";
}

TEST_F(HeadlessMatchTest, OpponentsAreFoundByIndexOrNameAndUnknownOnesNamed) {
  Reset();
  EXPECT_EQ(HeadlessMatch::FindOpponent("0"), 0);
  EXPECT_EQ(HeadlessMatch::FindOpponent("4"), 4);
  EXPECT_EQ(HeadlessMatch::FindOpponent("Champion"), 4);
  // Index 5 is one past the last rung, names are matched with their case, and "1x" shows that a
  // number with anything after it is not taken as an index.
  for (const char* bad : {"5", "-1", "champion", "Nobody", "1x"}) {
    // A new capture for each name, so a message from an earlier attempt cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_FALSE(HeadlessMatch::FindOpponent(bad).has_value()) << bad;
    EXPECT_TRUE(log.Contains(std::string("No opponent '") + bad + "' in the ladder (0 Rookie, 1 Club")) << bad;
  }
  // The flag selects the list: index 1 is Club on the ladder and Medium among the racket
  // opponents, and a name from one list is unknown in the other.
  EXPECT_EQ(HeadlessMatch::FindOpponent("Hard", true), 2);
  EXPECT_EQ(HeadlessMatch::FindOpponent("1", true), 1);
  {
    engine::LogCapture log;
    EXPECT_FALSE(HeadlessMatch::FindOpponent("Rookie", true).has_value());
    EXPECT_TRUE(log.Contains("No opponent 'Rookie' among the racket opponents (0 Easy, 1 Medium, 2 Hard)"));
  }
  engine::LogCapture log;
  EXPECT_FALSE(HeadlessMatch::MakeDrillParams("Nope"));
  EXPECT_TRUE(log.Contains("No drill 'Nope' (ForehandBasics, LeftAndRight, QualityReturns)"));
}

// Loading the scene still returns normally. The failure shows in the absent report, the quit
// request and exit code 2, which a calling script can tell from success.
TEST_F(HeadlessMatchTest, AnUnknownOpponentQuitsWithAFailureInsteadOfPlaying) {
  CommandLine::Set("match", std::string());
  CommandLine::Set("opponent", std::string("Nobody"));
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  EXPECT_FALSE(engine::Object::FindObjectOfType<MatchReport>());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 2);
}

TEST_F(HeadlessMatchTest, CountsMustBeWholeNumbersInRange) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  // Points are refused at 0 and at 100, and games at 10. An empty value counts as unusable rather
  // than as the default, and racket is a bare switch that refuses a value.
  for (const Case& c :
       {Case{"points", "21", true}, Case{"points", "0", false}, Case{"points", "100", false},
        Case{"points", "7.5", false}, Case{"points", "", false}, Case{"games", "3", true}, Case{"games", "10", false},
        Case{"games", "-2", false}, Case{"opponent", "", false}, Case{"drill", "", false}, Case{"racket", "yes", false},
        Case{"drill", "ForehandBasics", true}}) {
    CommandLine::Clear();
    CommandLine::Set(c.name, std::string(c.value));
    engine::LogCapture log;
    EXPECT_EQ(HeadlessMatch::ReadOptions().has_value(), c.ok) << c.name << "=" << c.value;
    if (!c.ok) {
      // The two wordings are for options with a bad value and for the switch that was given one.
      EXPECT_TRUE(log.Contains(std::string("Invalid --") + c.name) ||
                  log.Contains(std::string("--") + c.name + " takes no value"))
          << c.name << "=" << c.value;
    }
  }
  for (const char* other : {"racket", "opponent", "points", "games"}) {
    CommandLine::Clear();
    CommandLine::Set("drill", std::string("ForehandBasics"));
    // Each option gets a value that is valid by itself, empty for racket and 2 for the others, so
    // the refusal can come only from combining it with the drill.
    CommandLine::Set(other, std::string(other == std::string("racket") ? "" : "2"));
    engine::LogCapture log;
    EXPECT_FALSE(HeadlessMatch::ReadOptions()) << other;
    EXPECT_TRUE(log.Has(std::string("--drill plays a drill alone: leave out --") + other)) << other;
  }
  CommandLine::Clear();
  CommandLine::Set("points", std::string("5"));
  CommandLine::Set("games", std::string("2"));
  const auto options = HeadlessMatch::ReadOptions();
  ASSERT_TRUE(options);
  // The opponent comes from the index argument: the options still hold the default opponent "0",
  // yet index 2 gives League.
  const auto params = HeadlessMatch::MakeParams(*options, 2);
  EXPECT_EQ(params->pointsToWinGame, 5);
  EXPECT_EQ(params->gamesToWinMatch, 2);
  EXPECT_EQ(params->player2Name, "League");
  ASSERT_TRUE(params->opponentDefinition);
  EXPECT_EQ(params->opponentDefinition->AiDefinitionIndex(), 2);
  EXPECT_TRUE(params->eventsDelegate);
}

}  // namespace
