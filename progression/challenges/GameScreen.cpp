/*
 * Plays two kinds of match inside the menu, a training game or a challenge substage. Each Show
 * stores its own input, clears the other's and pushes the screen; OnEnable then picks the path by
 * which one is set. A substage goes straight to the Stage seam, while a training passes through
 * the trainer dialog to StartTrainingMatch, whose delegate brings the finished match back to
 * MatchComplete. The staged_ flag pairs that start with the clean-up in OnDisable.
 */
#include "progression/challenges/GameScreen.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/rules/HitTargetsDefinition.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/ComponentEventsDelegate.h"
#include "progression/challenges/TrainingCompleteDialog.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerTraining.h"
#include "screens/UITools.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

namespace {

// Null when there is no stats manager, so callers test the result and fall back to a level they
// already have.
PlayerStats* Stats() {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  return manager ? manager->playerStats() : nullptr;
}

}  // namespace

engine::Ref<GameScreen> GameScreen::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "GameScreen");
  auto screen = go->AddComponent<GameScreen>();
  // Found from the start, though a screen built hidden wakes only when first shown.
  SetInstance(screen);
  screen->titleLabel = UITools::Child(go, "Title", {960, 1000, 0})->AddComponent<ui::Label>();
  screen->titleLabel->SetDimensions(900, 60);
  screen->completeDialog = TrainingCompleteDialog::Build(parent);
  go->SetActive(false);
  return screen;
}

PlayerStatsManager::SkillType GameScreen::TrainedSkill(const TrainingConfig::Training& t) {
  PlayerStatsManager::SkillType type = PlayerStatsManager::SkillType::Attack;
  for (const auto& s : t.statUpdateInfo) type = s.skillType;
  return type;
}

bool GameScreen::Show(const TrainingConfig::Training& t) {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  PlayerTraining* playerTraining = manager ? manager->playerTraining() : nullptr;
  if (!playerTraining) return false;
  skillType = TrainedSkill(t);
  PlayerStats* stats = Stats();
  // Read before StartTraining, so that MatchComplete measures the gain from the level held before
  // the training.
  startLevel = stats ? stats->GetSkillValue(skillType) : 0.0f;
  engine::Log::Info("Skill type " + TrainingConfig::NameOf(skillType) + " startLevel " + std::to_string(startLevel));
  if (!playerTraining->StartTraining(t)) return false;
  // Stored only once the training is accepted, and before Push, because OnEnable reads it when the
  // screen is shown.
  training = t;
  matchParams.reset();
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->Push(gameObject(), false, true);
  }
  return true;
}

void GameScreen::Show(std::shared_ptr<MatchParameters::MatchParams> params) {
  // A training left from earlier would win in OnEnable, so it is dropped first.
  training.reset();
  matchParams = std::move(params);
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->Push(gameObject(), false, true);
  }
}

void GameScreen::OnEnable() {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  // Being enabled while not on the navigation stack starts nothing.
  if (!navigation || !navigation->ContainsLayer(gameObject())) return;
  staged_ = true;
  if (training) {
    PlayTrainingGame();
    return;
  }
  if (!matchParams) return;
  if (Stage* s = Seam<Stage>::Find()) {
    s->Prepare(matchParams->arenaName);
    s->StartMatch(matchParams);
  }
}

void GameScreen::PlayTrainingGame() {
  // The stage is prepared before the dialog appears; StartTrainingMatch relies on this and does
  // not prepare it again.
  if (Stage* s = Seam<Stage>::Find()) s->Prepare(arenaName);
  trainingGameDefinition = training->GetTrainingGameDefinition();
  if (!trainingGameDefinition) {
    engine::Log::Error("Training " + training->trainingName + ": the training config has no training games");
    return;
  }
  // Hidden while the trainer speaks; StartTrainingMatch shows it again.
  UITools::SetActive(titleLabel, false);
  UITools::ChangeText(titleLabel, trainingGameDefinition->title);
  engine::Ref<GameScreen> self(this);
  // Takes the top layer off before the match starts, whatever the dialog's answer. Without a
  // trainer dialog there is no layer to remove, so the branch below starts the match directly.
  const auto begin = [self](bool) {
    if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
    if (self) self->StartTrainingMatch();
  };
  if (const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance()) {
    trainer->ShowOk(trainingGameDefinition->title, trainingGameDefinition->description, "Begin Training", begin, 0.35f);
  } else {
    StartTrainingMatch();
  }
}

void GameScreen::StartTrainingMatch() {
  if (!trainingGameDefinition) return;
  UITools::SetActive(titleLabel, true);
  std::shared_ptr<MatchParameters::MatchParams> params = trainingGameDefinition->gameParameters->GetMatchParameters();
  params->arenaName = arenaName;
  params->matchType = MatchType::HitTargets;
  // The match parameters are shared and may outlive the screen; the delegate's handle then turns
  // the callbacks into no-ops.
  params->eventsDelegate = std::make_shared<ComponentEventsDelegate<GameScreen>>(engine::Ref<GameScreen>(this));
  // Called after the arena, match type and delegate are set, so it works on the completed
  // parameters.
  MatchParameters::InitParameters(params);
  if (Stage* s = Seam<Stage>::Find()) s->StartMatch(params);
}

// Needed because the delegate forwards the start of the match here; the screen has nothing to do
// at that point.
void GameScreen::StartMatch(MatchControllerInterface& /*match*/) {}

// Adds a star bonus on top of what the training itself gained. From level 3.2 to 3.6 the
// improvement shows as 40 percent, and three stars give a bonus of 10 percent of that gain: 10 *
// 0.4 / 100 = 0.04 more skill.
std::optional<MatchEndScreen> GameScreen::MatchComplete(MatchControllerInterface& match) {
  if (!training || !trainingGameDefinition) return std::nullopt;
  engine::Time::SetTimeScale(1.0f);
  const int hits = match.Outcome().targetsHit;
  const auto& game = *trainingGameDefinition->gameParameters;
  // The hit-targets definition's ball count takes precedence; the game's own is the fallback.
  const int balls = game.hitTargetsDefinition ? game.hitTargetsDefinition->ballsAvailable : game.ballsAvailable;
  PlayerStats* stats = Stats();
  TrainingCompleteDialog::TrainingCompleteStats result;
  result.previousSkillLevel = startLevel;
  // Without stats the level counts as unchanged, so the improvement is 0.
  const float current = stats ? stats->GetSkillValue(skillType) : startLevel;
  result.currentSkillLevel = current;
  result.training = *training;
  result.achievementString = "Hits " + std::to_string(hits) + " / " + std::to_string(balls);
  result.improvementPercent = (current - startLevel) * 100.0f;
  result.stars = game.GetStarCount(hits);
  result.bonusPercent = BonusPercent(result.stars);
  if (stats) stats->UpdateSkill(result.bonusPercent * (current - startLevel) / 100.0f, skillType);
  // Read back after the bonus, so the dialog shows the level the stats really hold; it replaces
  // the one stored in the result above.
  const float after = stats ? stats->GetSkillValue(skillType) : current;
  engine::Log::Info("Prev - prev Skill level " + std::to_string(startLevel));
  engine::Log::Info("Prev Skill level " + std::to_string(current) + " " + std::to_string(after));
  result.currentSkillLevel = after;
  lastStats = result;
  if (completeDialog) {
    completeDialog->Show(result, [] {
      if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
        navigation->PopMultiple(3, true);
      }
    });
  }
  // Reported only when a whole level is crossed: 3.8 to 4.1 reports 4, while 3.2 to 3.6 reports
  // nothing.
  if (std::floor(startLevel) < std::floor(after)) {
    if (const auto analytics = Analytics::instance()) analytics->TrainingLevel(static_cast<int>(std::floor(after)));
  }
  return std::nullopt;
}

void GameScreen::OnDisable() {
  // A disable with no staged start before it, such as the one in Build, must not clear the stage;
  // resetting the flag gives one Clear for each start.
  if (!staged_) return;
  staged_ = false;
  if (Stage* s = Seam<Stage>::Find()) s->Clear();
}
