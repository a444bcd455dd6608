/*
 * Carries a career stage from authored JSON through a match to saved rewards. The from_json
 * functions fill stages and their parameters, GetMatchParameters turns those into the settings of
 * the next match, and the stage goes along as that match's events delegate. StartMatch then counts
 * the game and stamps its time, and MatchComplete scores the outcome, pays coins, moves progress
 * on and returns the screen to show. Stars, runs and coins live in the PlayerCareer and
 * ZbPlayerSettings singletons and not in the stage, so a change there has to be followed by a Save
 * on the singleton that holds it.
 */
#include "progression/career/PlayerCareerStageDefinition.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/ZbFormat.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/kinetic/KineticPlanElement.h"
#include "platform/Analytics.h"
#include "progression/Social.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/CareerProgressEvents.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/challenges/HitTargetsDrills.h"
#include "save/records/PlayerModel.h"

using GameParameters = PlayerCareerStageDefinition::GameParameters;
using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
using TimeSpan = PlayerCareerStageDefinition::TimeSpan;
using ShowScreen = MatchEndScreen::ShowScreen;

namespace {

// Career coins bypass the wallet's cap but never wrap.
void AddCareerCoins(int amount) {
  // Changes the balance in memory only; the callers save ZbPlayerSettings once they have paid.
  if (amount == 0) return;
  int32_t& coins = ZbPlayerSettings::instance().Model().coins;
  // Added up in 64 bits so that the clamp sees the true total: 2147483640 plus 20 does not fit an
  // int32 and is held at 2147483647.
  const int64_t sum = static_cast<int64_t>(coins) + amount;
  coins = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Takes the report as a member pointer so that one null check serves every event; without an
// Analytics instance the event is dropped.
void ReportAnalytics(void (Analytics::*report)(const std::string&), const std::string& name) {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) (analytics.get()->*report)(name);
}

std::shared_ptr<PlayerCareerStages> Asset() { return PlayerCareerStages::instance(); }

std::string PlayerName() { return ZbFormat::FirstLetterToUpper(ZbPlayerSettings::instance().GetName()); }

}  // namespace

// ---- References

std::shared_ptr<StageDefinition> PlayerCareerStageDefinition::PlayerCareerStageId::stage() const {
  // An index outside the list still gives a stage: in a list of five, 9 gives the last and -1 the
  // first. Callers can't use null to detect a bad index.
  const std::shared_ptr<PlayerCareerStages> asset = Asset();
  if (!asset) return nullptr;
  const auto& list = asset->List(listType);
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The result points into the asset's own list, so it is good only while the asset lives and its
// groups are not changed. A negative index means no group and is turned away before the clamp,
// which therefore needs only an upper bound.
const PlayerCareerStageDefinition::StageGroupDefinition* PlayerCareerStageDefinition::StageGroupId::group() const {
  const std::shared_ptr<PlayerCareerStages> asset = Asset();
  if (index < 0 || !asset || asset->stageGroups.empty()) return nullptr;
  return &asset->stageGroups[static_cast<size_t>(std::min(index, static_cast<int>(asset->stageGroups.size()) - 1))];
}

// ---- Game parameters

int GameParameters::GetStarCount(int d) const {
  // The highest threshold is tested first, so the thresholds must rise. With the defaults 0, 1 and
  // 2, a difference of 0 gives one star, 1 gives two and 2 gives three; -5 still gives one, as the
  // one-star threshold plays no part here.
  if (d >= pointDifferenceTreeStars) return 3;
  return d < pointDifferenceTwoStars ? 1 : 2;
}

// Unlike GetStarCount this honours the one-star threshold: with the defaults, -1 gives no star and
// 0 gives one.
int GameParameters::GetStarCountWithZero(int d) const {
  if (d >= pointDifferenceTreeStars) return 3;
  if (d >= pointDifferenceTwoStars) return 2;
  if (d >= pointDifferenceOneStars) return 1;
  return 0;
}

// Finds the pair of thresholds around d, then adds the share of the way between them to the stars
// already earned. With thresholds 2, 5 and 9, d = 7 lies between 5 and 9: base 2 plus 2/4 gives
// 2.5, and d = 1 gives 0 plus 1/2.
float GameParameters::GetStarCountProgress(int d) const {
  if (d >= pointDifferenceTreeStars) return 3.0f;
  int base = 0;
  int lower = 0;
  int upper = pointDifferenceOneStars;
  if (d >= pointDifferenceTwoStars) {
    base = 2;
    lower = pointDifferenceTwoStars;
    upper = pointDifferenceTreeStars;
  } else if (d >= pointDifferenceOneStars) {
    base = 1;
    lower = pointDifferenceOneStars;
    upper = pointDifferenceTwoStars;
  }
  // Met when the one-star threshold is 0 and d is negative; the span is then empty and must not be
  // divided by.
  if (lower == upper) return static_cast<float>(base);
  const float share = static_cast<float>(d - lower) / static_cast<float>(upper - lower);
  // The clamp matters for a negative d below a positive one-star threshold, whose share would
  // otherwise pull the result under 0.
  return static_cast<float>(base) + std::clamp(share, 0.0f, 1.0f);
}

// Counts above 3 pay as 3, and zero or less pays nothing.
int GameParameters::GetCoinsForStars(int stars) const {
  if (stars >= 3) return coins3Star;
  if (stars == 2) return coins2Star;
  if (stars == 1) return coins1Star;
  return 0;
}

// Both fields add up, so 1 minute and 30 seconds become 90 seconds, or 900,000,000 ticks.
TimeSpan GameParameters::timeout() const {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::minutes(timeoutMinutes) +
                                              std::chrono::seconds(timeoutSeconds));
}

// With a timeout of 10 minutes, a stage started 4 minutes ago gives 6 minutes, and one started 12
// minutes ago gives -2 minutes, so any value of zero or less means no wait.
TimeSpan GameParameters::GetTimeTillNextMatch(const StageDefinition& stage) const {
  if (stage.stageScore().stars > 0) return TimeSpan(-1);
  return timeout() - stage.timeSincePlayed();
}

std::shared_ptr<MatchParameters::MatchParams> GameParameters::GetMatchParameters() const {
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = pointsToWinGame;
  params->gamesToWinMatch = gamesToWinMatch;
  // The match gets its own copy of the player. Without an opponent, or when the reference finds no
  // player, the default opponent, name and flag stay as they are.
  if (const PlayerDB::TournamentPlayer* player = opponent ? opponent->player() : nullptr) {
    params->opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(*player);
    params->player2Name = player->playerName;
    params->player2Flag = static_cast<int>(player->flag);
  }
  params->p1Type = p1Type;
  params->p2Type = p2Type;
  params->hitTargetsDefinition = hitTargetsDefinition;
  params->ballsAvailable = ballsAvailable;
  // Shares this object with the match when a shared_ptr owns it. Otherwise lock() gives null and a
  // copy is passed instead, so the match never holds a pointer to parameters that it doesn't keep
  // alive.
  std::shared_ptr<const GameParameters> self = weak_from_this().lock();
  params->gameParams = self ? self : std::make_shared<GameParameters>(*this);
  params->matchType = matchType;
  params->racketOverride = racketOverride;
  params->shoeOverride = shoeOverride;
  return params;
}

std::shared_ptr<MatchParameters::MatchParams> GameParameters::GetMatchParameters(const StageDefinition& stage) const {
  std::shared_ptr<MatchParameters::MatchParams> params = GetMatchParameters();
  // Only these two stage types replace the match type set in the parameters; a tutorial gets its
  // type in StageDefinition::GetMatchParameters.
  if (stage.type == StageType::ReturnBalls) params->matchType = MatchType::ReturnBalls;
  if (stage.type == StageType::HitTargets) params->matchType = MatchType::HitTargets;
  return params;
}

// Fields are copied by hand, so a new field keeps its default in the clone until it is added here.
// The opponent and the hit-targets definition are cloned too, which keeps the two objects from
// sharing them.
std::shared_ptr<GameParameters> GameParameters::Clone() const {
  auto copy = std::make_shared<GameParameters>();
  if (opponent) copy->opponent = std::make_shared<Events::PlayerId>(opponent->Clone());
  if (hitTargetsDefinition)
    copy->hitTargetsDefinition = std::make_shared<HitTargetsDefinition>(hitTargetsDefinition->Clone());
  copy->pointsToWinGame = pointsToWinGame;
  copy->gamesToWinMatch = gamesToWinMatch;
  copy->pointDifferenceOneStars = pointDifferenceOneStars;
  copy->pointDifferenceTwoStars = pointDifferenceTwoStars;
  copy->pointDifferenceTreeStars = pointDifferenceTreeStars;
  copy->coins1Star = coins1Star;
  copy->coins2Star = coins2Star;
  copy->coins3Star = coins3Star;
  copy->energyRequired = energyRequired;
  copy->timeoutMinutes = timeoutMinutes;
  copy->timeoutSeconds = timeoutSeconds;
  copy->p1Type = p1Type;
  copy->p2Type = p2Type;
  copy->matchType = matchType;
  return copy;
}

// ---- Stage

CareerScoreDAO::StageScore& StageDefinition::stageScore() const {
  // Looked up by stageId, so two stages with the same id would share one record. Don't hold the
  // reference over calls that may add records.
  return PlayerCareer::instance().GetStageScore(stageId);
}

PlayerCareer::StageProgress StageDefinition::stageProgress() const {
  return PlayerCareer::instance().GetStageProgress(stageId);
}

TimeSpan StageDefinition::timeSincePlayed() const {
  // Both times are UTC in 100-nanosecond ticks, so the difference needs no conversion.
  return TimeSpan(engine::WallClock::UtcNowTicks() - stageProgress().stage().lastPlayedTime);
}

bool StageDefinition::isActive() const {
  if (isOptional) {
    const std::shared_ptr<StageDefinition> previous = prevStage.stage();
    // An optional stage opens once the stage before it has a star. Since a clamped reference can
    // resolve to the stage itself, that case counts as having no predecessor and the stage stays
    // closed.
    return previous && previous.get() != this && previous->stageScore().stars > 0;
  }
  // Normal stages open in order: with maxStageReached at 3, indices 0 to 3 are open and 3 is the
  // current one.
  return index <= PlayerCareer::instance().maxStageReached;
}

bool StageDefinition::isCurrent() const { return !isOptional && index == PlayerCareer::instance().maxStageReached; }

bool StageDefinition::hasEnoughTeamMembersToPlay() const {
  if (!requiresMyTeam) return true;
  // The login is checked before the team is counted, so without it the stage stays shut even when
  // minMyTeamMembers is 0.
  if (!ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) return false;
  return teamCount() >= minMyTeamMembers;
}

int StageDefinition::teamCount() {
  const TeamCountSource* source = Seam<TeamCountSource>::Find();
  return source ? (*source)() : 0;
}

// Picks the sub-stage by the number of games played in the run. With three sub-stages, 1 played
// gives the second; 3 played means the run is over, so it is reset before the choice. Asking for
// the sub-stage can thus change the stored progress.
const StageDefinition::SubStageDefinition* StageDefinition::GetActiveSubstage() {
  if (subStages.empty()) return nullptr;
  PlayerCareer::StageProgress progress = stageProgress();
  const int count = static_cast<int>(subStages.size());
  if (progress.isLost() || progress.stage().playedGames >= count) progress.Reset();
  // The count is read again here because the reset may have changed it, and clamped so that a bad
  // stored value can't index outside the list.
  return &subStages[static_cast<size_t>(std::clamp(progress.stage().playedGames, 0, count - 1))];
}

std::shared_ptr<MatchParameters::MatchParams> StageDefinition::GetMatchParameters() {
  std::shared_ptr<MatchParameters::MatchParams> params;
  // The tutorial is decided first, so its sub-stages are not consulted and no run is reset for it.
  if (type == StageType::Tutorial) {
    params = gameParams->GetMatchParameters(*this);
    params->matchType = MatchType::Tutorial;
  } else if (const SubStageDefinition* active = GetActiveSubstage()) {
    params = active->gameParams->GetMatchParameters(*this);
  } else {
    params = gameParams->GetMatchParameters(*this);
  }
  params->arenaName = arenaName;
  // The stage must be owned by a shared_ptr, as shared_from_this throws std::bad_weak_ptr
  // otherwise. The match's parameters then keep the stage alive.
  params->eventsDelegate = shared_from_this();
  return params;
}

void StageDefinition::StartMatch(MatchControllerInterface& match) {
  engine::Log::Info("MATCH STARTED");
  PlayerCareer& career = PlayerCareer::instance();
  PlayerCareer::StageProgress progress = stageProgress();
  // Counted at the start and not at the end, so a match that is left early has still used up its
  // place in the run, while wonGames has not moved.
  if (!subStages.empty()) progress.stage().playedGames += 1;
  // Restarts the wait that GetTimeTillNextMatch measures.
  progress.stage().lastPlayedTime = engine::WallClock::UtcNowTicks();
  bool paidTutorial = false;
  // Merely starting a tutorial passes it: the next stage opens, and a stage without stars gets its
  // first one with the one-star coins. The check on maxStageReached keeps a replay from moving
  // progress or paying again.
  if (match.Outcome().kind == MatchOutcome::Kind::Tutorial && !isOptional && career.maxStageReached <= index) {
    career.maxStageReached = index + 1;
    CareerScoreDAO::StageScore& score = stageScore();
    if (score.stars == 0) {
      AddCareerCoins(gameParams->coins1Star);
      paidTutorial = true;
    }
    // Keeps a better earlier result: 3 stars stay 3.
    score.stars = std::max(score.stars, 1);
  }
  career.Save();
  // The coins of a stage shown as passed are kept at once.
  if (paidTutorial) ZbPlayerSettings::instance().Save();
  // For a stage with sub-stages the event name ends in the number of the game within the run. It
  // was raised above, so the first game of "cup" is reported as "cup1".
  ReportAnalytics(&Analytics::StageStarted,
                  stageId + (subStages.empty() ? "" : std::to_string(progress.stage().playedGames)));
  CareerProgressEvents::StageMatchStarted().Raise();
}

// Lost matches return early, before any stars, coins or wins are written. What is left by the end
// of the switch counts as passed, with d as the measure that the star thresholds are held against.
std::optional<MatchEndScreen> StageDefinition::MatchComplete(MatchControllerInterface& match) {
  engine::Log::Info("MATCH COMPLETE");
  PlayerCareer& career = PlayerCareer::instance();
  const MatchOutcome outcome = match.Outcome();
  const std::shared_ptr<PlayerCareerStages> asset = Asset();
  int d = 0;
  switch (outcome.kind) {
    case MatchOutcome::Kind::Tutorial: {
      CareerScoreDAO::StageScore& score = stageScore();
      // If StartMatch has already given the star, progress isn't moved a second time; only the
      // stars rise to 3.
      if (score.stars <= 0 && !isOptional) {
        career.maxStageReached += 1;
        CareerProgressEvents::StagePassed().Raise();
      }
      score.stars = 3;
      career.Save();
      return TutorialCompleteScreen();
    }
    case MatchOutcome::Kind::Classic:
      if (!outcome.isGameWon) return LoseClassicScreen();
      // Team 0 is the player's side. A match won by the other side brings up the trainer as long
      // as hasShownTrainingTutorial is false, and the usual losing screen after that.
      if (outcome.winnerTeamTag != 0) {
        const bool shown = ZbPlayerSettings::instance().Model().hasShownTrainingTutorial;
        MenuParameters::InitParameters()->showTrainingTutorial = !shown;
        if (shown) return LoseClassicScreen();
        return MatchEndScreen::TrainerMessage(
            "Time To Train!", "Time to Train! To be defeated, but not to give in, is Victory!", "Train Now");
      }
      // The margin over the whole match: 11 points to 7 gives 4.
      d = outcome.playerTotalPoints - outcome.opponentTotalPoints;
      break;
    case MatchOutcome::Kind::HitTargets:
      d = outcome.targetsHit;
      // Reaching the threshold exactly is enough to pass. The stage's own parameters decide this,
      // even where a sub-stage's parameters give the stars further down.
      if (d < gameParams->pointDifferenceOneStars) return LoseHitTargetsScreen(outcome);
      break;
    case MatchOutcome::Kind::ReturnBalls:
      d = outcome.maxReturnedBalls;
      if (d < gameParams->pointDifferenceOneStars) return LoseReturnBallsScreen(outcome);
      break;
    // Goes on with d = 0, which still earns at least one star, since GetStarCount never returns 0.
    case MatchOutcome::Kind::Other: break;
  }

  int coins = 0;
  const SubStageDefinition* subStage = nullptr;
  if (!subStages.empty()) {
    PlayerCareer::StageProgress progress = stageProgress();
    CareerProgressDAO::Stage& run = progress.stage();
    const int count = static_cast<int>(subStages.size());
    // The number of wins so far is also the index of the sub-stage just won: with one earlier win
    // this is index 1, the second.
    const int w = std::clamp(run.wonGames, 0, count - 1);
    subStage = &subStages[static_cast<size_t>(w)];
    const GameParameters& p = *subStage->gameParams;
    const int s = p.GetStarCount(d);
    CareerProgressDAO::SubStage& rec = progress.GetSubStageProgress(w);
    // playerScore holds the stars of this run and opponentScore the best stars over all runs.
    rec.playerScore = s;
    rec.opponentScore = std::max(rec.opponentScore, s);
    // Read before the maximum is raised below, since both the coins and the analytics event depend
    // on this run getting further than any before it. With a maximum of 1, winning the first game
    // again pays nothing, and winning the second pays.
    const int prevMax = run.maxWonGames;
    run.wonGames = w + 1;
    if (run.wonGames > prevMax) {
      coins = p.GetCoinsForStars(s);
      AddCareerCoins(coins);
    }
    run.maxWonGames = std::max(prevMax, run.wonGames);
    // Until the last sub-stage is won, the stage itself gets no stars and the next stage stays as
    // it was, so the screen shows 0 new stars.
    if (run.wonGames < count) {
      career.Save();
      ZbPlayerSettings::instance().Save();
      MatchEndScreen screen = WinScreen(subStage, outcome, 0, coins, s);
      if (run.maxWonGames > prevMax) ReportAnalytics(&Analytics::StageEnd, stageId + std::to_string(run.playedGames));
      return screen;
    }
    // For a finished run the measure becomes the sum of the stars of its games: 2, 3 and 1 give 6.
    // The stage's own thresholds are therefore counted in stars here, not in points.
    d = 0;
    for (int i = 0; i < count; ++i) d += progress.GetSubStageProgress(i).playerScore;
  }

  CareerScoreDAO::StageScore& firstLook = stageScore();
  // A stage without stars is being passed for the first time. This has to be tested before the new
  // stars are written below, or progress would never move on.
  if (firstLook.stars <= 0 && !isOptional) {
    career.maxStageReached += 1;
    CareerProgressEvents::StagePassed().Raise();
    if (asset && career.maxStageReached < static_cast<int>(asset->stages.size())) {
      // maxStageReached was raised just above, so it is already the index of the stage that opens.
      // Stamping that stage now makes its timeout run from this moment, though it has not been
      // played.
      const std::shared_ptr<StageDefinition>& next = asset->stages[static_cast<size_t>(career.maxStageReached)];
      if (next->startsWithTimeout) next->stageProgress().stage().lastPlayedTime = engine::WallClock::UtcNowTicks();
    }
  }
  // Fetched again: the lookups above may have grown the score list.
  CareerScoreDAO::StageScore& score = stageScore();
  const int s = gameParams->GetStarCount(d);
  const int old = score.stars;
  // The stage's coins are paid on the first pass only. With the default rewards, one star pays 10,
  // and a later replay with three stars pays nothing more but shows two new stars.
  if (old <= 0) {
    const int paid = gameParams->GetCoinsForStars(s);
    AddCareerCoins(paid);
    // Added to what the last sub-stage paid, so the screen shows one total: 15 for the game and 20
    // for the stage appear as 35.
    coins += paid;
    ReportAnalytics(&Analytics::StageEnd, stageId);
  }
  // A weaker replay can't lower the stored stars.
  score.stars = std::max(old, s);
  career.Save();
  ZbPlayerSettings::instance().Save();
  MatchEndScreen screen = WinScreen(subStage, outcome, old < s ? s - old : 0, coins, s);
  // Sent after the new stars are stored, so that they can count in the total.
  if (const engine::Ref<Social> social = Social::instance()) social->submitScore(career.TotalNumberOfStars());
  return screen;
}

// ---- Result screens

MatchEndScreen StageDefinition::TutorialCompleteScreen() {
  // Values go in by position: stars of this result, coins, then newly won stars, as in WinScreen.
  // The coins paid by StartMatch are not shown here.
  return {"Tutorial",
          "Tutorial Complete",
          "Great job! You are ready to face your first opponent",
          3,
          0,
          3,
          ShowScreen::Career,
          false,
          MatchEndScreen::Kind::ResultDialog,
          {}};
}

MatchEndScreen StageDefinition::LoseReturnBallsScreen(const MatchOutcome& outcome) const {
  return {name,
          "You Lose",
          "Returns: " + std::to_string(outcome.maxReturnedBalls) + " Return " +
              std::to_string(gameParams->pointDifferenceOneStars) + " balls to advance to the next level!",
          0,
          0,
          0,
          ShowScreen::None,
          false,
          MatchEndScreen::Kind::ResultDialog,
          {}};
}

MatchEndScreen StageDefinition::LoseHitTargetsScreen(const MatchOutcome& outcome) const {
  return {name,
          "So Close!",
          "So Close! Hits: " + std::to_string(outcome.targetsHit) + " Hit " +
              std::to_string(gameParams->pointDifferenceOneStars) +
              " targets to pass this level! You can do it next time!",
          0,
          0,
          0,
          ShowScreen::None,
          false,
          MatchEndScreen::Kind::ResultDialog,
          {}};
}

// Used for a lost match and also for one that ended without a winner.
MatchEndScreen StageDefinition::LoseClassicScreen() {
  const std::string n = PlayerName();
  std::string headline;
  std::string text;
  if (!subStages.empty()) {
    PlayerCareer::StageProgress progress = stageProgress();
    // Wins rise only on a victory, so this index names the sub-stage just lost: after one win it
    // is the second.
    const int w = std::clamp(progress.stage().wonGames, 0, static_cast<int>(subStages.size()) - 1);
    progress.GetSubStageProgress(w);
    const std::string x = subStages[static_cast<size_t>(w)].name;
    headline = ZbFormat::RandomFrom({"Stopped in the " + x, "Loses in the " + x});
    text = ZbFormat::RandomFrom({"Good show from " + n + ", unfortunate drop off in the " + x + ".",
                                 "A great run from " + n + ", but loses concentration in the " + x + ".",
                                 " Great potential from " + n + ".", "You are bound to make it next time"});
  } else {
    headline = ZbFormat::RandomFrom({"Better luck next time!", "Good game."});
    text = ZbFormat::RandomFrom({"Good show from " + n + ", will make it next time.",
                                 "A great run from " + n + ", but loses concentration in the end.",
                                 n + " shows to have great potential.", "You are bound to make it next time"});
  }
  return {name, headline, text, 0, 0, 0, ShowScreen::None, true, MatchEndScreen::Kind::ResultDialog, {}};
}

// stars is the number newly won and activeStars the number this result earned, so a replay that
// improves nothing has stars at 0 while activeStars is still shown.
MatchEndScreen StageDefinition::WinScreen(const SubStageDefinition* subStage, const MatchOutcome& outcome, int stars,
                                          int coins, int activeStars) const {
  const std::string n = PlayerName();
  const std::string stageName = subStage ? subStage->name : name;
  std::string title = stageName;
  std::string text =
      ZbFormat::RandomFrom({"Great Work!", "Awesome Game!", "Spectacular job!", "The crowd is estatic!"});
  const bool classic = outcome.kind == MatchOutcome::Kind::Classic;
  if (classic && subStage) {
    // The position comes from pointer arithmetic, so subStage must point into this stage's own
    // subStages and not to a copy.
    const auto position = static_cast<size_t>(subStage - subStages.data());
    if (position + 1 < subStages.size()) {
      const std::string next = subStages[position + 1].name;
      title = ZbFormat::RandomFrom(
          {"What a game for " + n + "!", "What a great Win for " + n + "!", n + " breaks through to " + next});
      text = ZbFormat::RandomFrom(
          {"What a great victory for " + n + " in the " + name + ".",
           "A tough battle for " + n + ", and an awesome win!", "One of the great games this season for " + n + "!",
           "One of the best games this season, a great win from " + n,
           "A superb victory for " + n + ", played great Table Tennis today!", n + " brakes to the " + next});
    } else {
      title = n + " Wins " + name + "!";
      text = ZbFormat::RandomFrom(
          {"Spectacular Win for " + n + "!", "Finished first in " + name + "! The crowd is estatic!"});
    }
  } else if (classic) {
    // The opponent may be unset or not found; its name is then empty in the texts below.
    const PlayerDB::TournamentPlayer* opponent = gameParams->opponent ? gameParams->opponent->player() : nullptr;
    const std::string o = opponent ? opponent->playerName : std::string();
    title = n + " Wins against " + o + "!";
    text = ZbFormat::RandomFrom({"What a great victory for " + n + " against " + o + ".",
                                 "A tough battle for " + n + ", and an awesome win!",
                                 "One of the best games this season, a great game from " + n + "!",
                                 "A superb victory for " + n + ", played some great Table Tennis today!"});
  } else if (outcome.kind == MatchOutcome::Kind::ReturnBalls) {
    // Puts the measured result in front of the random praise; the title stays the stage's name.
    text = "Max Returns: " + std::to_string(outcome.maxReturnedBalls) + " " + text;
  } else if (outcome.kind == MatchOutcome::Kind::HitTargets) {
    text = "Hits: " + std::to_string(outcome.targetsHit) + " " + text;
  }
  return {title,
          stageName,
          text,
          activeStars,
          coins,
          stars,
          ShowScreen::Career,
          classic,
          MatchEndScreen::Kind::ResultDialog,
          {}};
}

// The parameters and sub-stages are cloned as well, so editing the copy leaves this stage alone.
// The index stays 0 until Init is called.
std::shared_ptr<StageDefinition> StageDefinition::Clone() const {
  auto copy = std::make_shared<StageDefinition>();
  copy->position = position;
  copy->stageId = stageId;
  copy->name = name;
  copy->arenaName = arenaName;
  copy->isOptional = isOptional;
  copy->requiresMyTeam = requiresMyTeam;
  copy->minMyTeamMembers = minMyTeamMembers;
  copy->startsWithTimeout = startsWithTimeout;
  copy->prevGroup = prevGroup.Clone();
  copy->nextGroup = nextGroup.Clone();
  copy->coachSays = coachSays;
  copy->prevStage = prevStage.Clone();
  copy->type = type;
  copy->flag = flag;
  copy->minAvgDifference = minAvgDifference;
  copy->gameParams = gameParams->Clone();
  for (const SubStageDefinition& sub : subStages) copy->subStages.push_back(sub.Clone());
  return copy;
}

// ---- Reading the asset

namespace {

// An override can be written as a plain string, handed to its constructor, or as an object with
// named fields.
void ReadOverride(const nlohmann::json& v, PlayerCareerStageDefinition::PlayerEquipmentOverride& o) {
  if (v.is_string()) {
    o = PlayerCareerStageDefinition::PlayerEquipmentOverride(v.get<std::string>());
  } else {
    static const engine::json::Fields<PlayerCareerStageDefinition::PlayerEquipmentOverride> fields =
        engine::json::Fields<PlayerCareerStageDefinition::PlayerEquipmentOverride>()
            .Add("shouldUseOverride", &PlayerCareerStageDefinition::PlayerEquipmentOverride::shouldUseOverride)
            .Add("storeItemName", &PlayerCareerStageDefinition::PlayerEquipmentOverride::storeItemName);
    fields.Read(v, o);
  }
}

}  // namespace

void from_json(const nlohmann::json& j, GameParameters& p) {
  // The table is static, so it is built at the first read and used again for later ones.
  static const engine::json::Fields<GameParameters> fields =
      engine::json::Fields<GameParameters>()
          .Custom("opponent",
                  [](const nlohmann::json& v, GameParameters& g) {
                    // A new object is made for each read, so another holder of the earlier
                    // opponent doesn't see it change.
                    g.opponent = std::make_shared<Events::PlayerId>();
                    engine::json::ReadValue(v, *g.opponent);
                  })
          .Custom("drill",
                  [](const nlohmann::json& v, GameParameters& g) {
                    // A hit-targets stage plays an authored drill, named here.
                    const auto drills = engine::Resources::Load<HitTargetsDrills>(HitTargetsDrills::kTypeName);
                    const HitTargetsDrills::Drill* drill = drills ? drills->Find(v.get<std::string>()) : nullptr;
                    // A missing drill list and an unknown drill name both stop the read with the
                    // name in the error, so a wrong name shows up on loading and not when the
                    // match starts.
                    if (drill == nullptr) throw std::runtime_error("no drill '" + v.get<std::string>() + "'");
                    // Cloned so that these parameters own their targets and don't share the
                    // drill's.
                    g.hitTargetsDefinition = std::make_shared<HitTargetsDefinition>(drill->definition->Clone());
                  })
          .Add("pointsToWinGame", &GameParameters::pointsToWinGame)
          .Add("ballsAvailable", &GameParameters::ballsAvailable)
          .Add("gamesToWinMatch", &GameParameters::gamesToWinMatch)
          .Add("pointDifferenceOneStars", &GameParameters::pointDifferenceOneStars)
          .Add("pointDifferenceTwoStars", &GameParameters::pointDifferenceTwoStars)
          .Add("pointDifferenceTreeStars", &GameParameters::pointDifferenceTreeStars)
          .Add("coins1Star", &GameParameters::coins1Star)
          .Add("coins2Star", &GameParameters::coins2Star)
          .Add("coins3Star", &GameParameters::coins3Star)
          .Add("energyRequired", &GameParameters::energyRequired)
          .Add("coinsRequired", &GameParameters::coinsRequired)
          .Add("timeoutMinutes", &GameParameters::timeoutMinutes)
          .Add("timeoutSeconds", &GameParameters::timeoutSeconds)
          .Add("p1Type", &GameParameters::p1Type)
          .Add("p2Type", &GameParameters::p2Type)
          .Add("matchType", &GameParameters::matchType)
          .Custom("shoeOverride", [](const nlohmann::json& v, GameParameters& g) { ReadOverride(v, g.shoeOverride); })
          .Custom("racketOverride",
                  [](const nlohmann::json& v, GameParameters& g) { ReadOverride(v, g.racketOverride); });
  fields.Read(j, p);
}

void from_json(const nlohmann::json& j, PlayerCareerStageDefinition::StageGroupDefinition& g) {
  using G = PlayerCareerStageDefinition::StageGroupDefinition;
  static const engine::json::Fields<G> fields = engine::json::Fields<G>()
                                                    .Add("position", &G::position)
                                                    .Add("name", &G::name)
                                                    .Add("numberOfStarsToOpen", &G::numberOfStarsToOpen)
                                                    .Add("color", &G::color);
  fields.Read(j, g);
}

// The index and isOptional are not among the fields read here; Init sets the index.
void from_json(const nlohmann::json& j, StageDefinition& s) {
  using S = StageDefinition;
  using Sub = S::SubStageDefinition;
  // Being static, this table can be used in the subStages lambda below, which captures nothing.
  static const engine::json::Fields<Sub> subFields =
      engine::json::Fields<Sub>().Add("name", &Sub::name).Custom("gameParams", [](const nlohmann::json& v, Sub& sub) {
        engine::json::ReadValue(v, *sub.gameParams);
      });
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("position", &S::position)
          .Add("stageId", &S::stageId)
          .Add("name", &S::name)
          .Add("arenaName", &S::arenaName)
          .Add("requiresMyTeam", &S::requiresMyTeam)
          .Add("minMyTeamMembers", &S::minMyTeamMembers)
          .Add("startsWithTimeout", &S::startsWithTimeout)
          .Custom("prevGroup", [](const nlohmann::json& v, S& st) { st.prevGroup.index = v.get<int>(); })
          .Custom("nextGroup", [](const nlohmann::json& v, S& st) { st.nextGroup.index = v.get<int>(); })
          .Add("coachSays", &S::coachSays)
          .Custom("prevStage",
                  [](const nlohmann::json& v, S& st) {
                    // at() throws when either key is missing. The index may be out of range, as
                    // stage() clamps it on use.
                    st.prevStage.listType = static_cast<PlayerCareerStageDefinition::PlayerCareerStageId::ListType>(
                        v.at("listType").get<int>());
                    st.prevStage.index = v.at("index").get<int>();
                  })
          .Add("type", &S::type)
          .Add("flag", &S::flag)
          .Add("minAvgDifference", &S::minAvgDifference)
          .Custom("gameParams", [](const nlohmann::json& v, S& st) { engine::json::ReadValue(v, *st.gameParams); })
          .Custom("subStages", [](const nlohmann::json& v, S& st) {
            // Cleared first so that reading into a stage that already has sub-stages replaces them
            // and doesn't append.
            st.subStages.clear();
            for (const nlohmann::json& item : v) {
              Sub sub;
              subFields.Read(item, sub);
              st.subStages.push_back(std::move(sub));
            }
          });
  fields.Read(j, s);
}
