/*
 * Runs one substage of a skill challenge from the tap to the result. OnClick compares the
 * substage's index with the run's wonGames and then charges and starts, offers a paid continue, or
 * refuses. ShowMatch hands this object to the match as its events delegate. StartMatch then raises
 * playedGames and MatchComplete raises wonGames on a win, so a match begun and not won leaves
 * played ahead of won, which is how a lost run looks. Init must have set skill and substage before
 * a match starts.
 */
#include "progression/challenges/PlayerSkillTrainButton.h"

#include <algorithm>

#include "core/Seam.h"
#include "engine/Log.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/shot/LoopParams.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/challenges/ChallengeFailDialog.h"
#include "progression/challenges/ComponentEventsDelegate.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/SkillMatchLoading.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

namespace {

constexpr float kCardBeforeMatchSeconds = 1.5f;
constexpr float kCardAfterWinSeconds = 0.5f;
constexpr float kCardAfterLossSeconds = 1.0f;

// Closes whatever is on top of the navigation stack, so callers depend on the order in which
// screens and dialogs were opened.
void PopTop() {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

}  // namespace

void PlayerSkillTrainButton::Init(const Item& item, const Substage& sub) {
  skill = &item;
  substage = &sub;
  PlayerCareer::StageProgress run = item.progress();
  run.MakeSane(std::nullopt);
  engine::Log::Info("played-" + std::to_string(run.stage().playedGames) + " won-" +
                    std::to_string(run.stage().wonGames));
  const auto& p = *sub.gameParams;
  UITools::ChangeText(titleLabel, sub.name);
  UITools::SetActive(priceLabel, p.coinsRequired > 0);
  UITools::ChangeText(priceLabel, std::to_string(p.coinsRequired) + " (Coin)");
  UITools::ChangeText(energyLabel, std::to_string(p.energyRequired) + "%");
  // The number of wins is also the index of the next substage: with 2 won, substages 0 and 1 are
  // passed, 2 is next and 3 is locked.
  const int won = run.stage().wonGames;
  if (sub.index == won) {
    activeStyle.Apply();
  } else if (sub.index > won) {
    locketStyle.Apply();
  } else {
    passedStyle.Apply();
  }
  // Has to follow the state style, because each of those hides the cup and this one shows it
  // again.
  if (sub.isLast()) lastStyle.Apply();
  if (sub.index == won) {
    UITools::ChangeText(buttonLabel, "Start");
  } else if (sub.index > won && sub.index == run.stage().maxWonGames) {
    UITools::ChangeText(buttonLabel, "Start Here");
  }
  // maxWonGames is the index just past the furthest win. With wonGames 0 and maxWonGames 2,
  // substage 0 offers "Start", substage 2 "Start Here", and substage 1 has no play button.
  const bool playable = sub.index == won || (sub.index > won && sub.index == run.stage().maxWonGames);
  // The label is a child of the sprite in the layer's buttons, so switching the sprite covers
  // both. The label is switched by itself only where there is no sprite.
  if (buttonSprite) {
    UITools::SetActive(buttonSprite, playable);
  } else if (buttonLabel) {
    UITools::SetActive(buttonLabel, playable);
  }
  PlayerCareerDialog::SetStarCount(stars, run.GetSubStageProgress(sub.index).playerScore);
}

void PlayerSkillTrainButton::Message(const std::string& header, const std::string& text) {
  lastMessage = text;
  if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance())
    dialog->ShowOk(header, text, "Ok", nullptr);
}

void PlayerSkillTrainButton::OnClick() {
  lastMessage.clear();
  if (!skill || !substage) return;
  PlayerCareer::StageProgress run = skill->progress();
  const int i = substage->index;
  const int won = run.stage().wonGames;
  const auto& p = *substage->gameParams;
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (i == won) {
    const engine::Ref<EnergyManager> energy = EnergyManager::instance();
    if (!energy || !energy->HasEnoughEnergy(static_cast<float>(p.energyRequired))) {
      lastMessage = "Not enough energy";
      if (const engine::Ref<EnergyDialog> dialog = EnergyDialog::instance()) dialog->Show(std::nullopt);
      return;
    }
    // Both checks stand before either charge, so a player who is short of coins does not lose
    // energy.
    if (!wallet || !wallet->CanBuyItemWithPrice(p.coinsRequired, CurrencyType::coins)) {
      lastMessage = "Not enough coins";
      TableTennisDialog::ShowNotEnoughCoins(p.coinsRequired, CurrencyType::coins);
      return;
    }
    // Paid for the attempt, not for the win: MatchComplete gives nothing back after a loss.
    if (p.energyRequired >= 1) energy->SpendEnergy(static_cast<float>(p.energyRequired));
    if (p.coinsRequired > 0) wallet->BuyItem(p.coinsRequired, CurrencyType::coins);
    ShowMatch();
    return;
  }
  if (i < won) {
    Message("Stage Passed", "You already passed this stage");
    return;
  }
  // Only an index above won gets here, so a match with maxWonGames means that an earlier run came
  // further than this one.
  if (i == run.stage().maxWonGames) {
    // The continue: coins only, no energy.
    const int price = skill->CoinsForContinue(i);
    const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
    if (!dialog) return;
    engine::Ref<PlayerSkillTrainButton> self(this);
    lastMessage = "Continue from your best place (" + substage->name + ") for " + std::to_string(price) + "(Coin)?";
    dialog->ShowYesNo("Continue from here?", lastMessage, "Yes", "No", [self, price, i](bool yes) {
      // Pops the question first; later, the pop would close the dialog or the screen that the
      // answer opens.
      PopTop();
      if (!yes || !self || !self->skill) return;
      // The question is shown without a look at the balance, so the check is made here, on the
      // same price that the text named.
      WalletManager* w = ZbPlayerSettings::instance().walletManager();
      if (!w || !w->CanBuyItemWithPrice(price, CurrencyType::coins)) {
        TableTennisDialog::ShowNotEnoughCoins(price, CurrencyType::coins);
        return;
      }
      // Sets played and won to i, which makes this substage the next one, so the match that
      // follows is counted like an ordinary start.
      self->skill->ContinueFromSubstage(i);
      w->BuyItem(price, CurrencyType::coins);
      if (const auto analytics = Analytics::instance()) {
        analytics->MoneySpentOnSkillContinue(self->skill->nameId, self->substage->name);
      }
      self->lastMessage.clear();
      self->ShowMatch();
    });
    return;
  }
  Message("Locked", "Win previous stages to unlock this one");
}

void PlayerSkillTrainButton::ShowMatch() {
  std::shared_ptr<MatchParameters::MatchParams> params = substage->gameParams->GetMatchParameters();
  params->eventsDelegate =
      std::make_shared<ComponentEventsDelegate<PlayerSkillTrainButton>>(engine::Ref<PlayerSkillTrainButton>(this));
  // The level is the one tied to this item, not the one the player has earned so far, so the skill
  // can be tried before the item is passed.
  if (substage->useSkill) {
    const PlayerSkills::SkillGroupLevel* level =
        PlayerSkills::instance() ? PlayerSkills::instance()->GetSkillGroupLevel(skill) : nullptr;
    if (level && level->skillGroup == PlayerSkills::SkillGroup::LoopShot && level->loopParams) {
      params->overrideLoop = true;
      params->loopParams = level->loopParams;
    }
  }
  const engine::Ref<SkillMatchLoading> card = SkillMatchLoading::instance();
  if (!card) {
    if (const engine::Ref<GameScreen> screen = GameScreen::instance()) screen->Show(std::move(params));
    return;
  }
  // The card first; once it has played in and waited, the game screen, and the card goes.
  card->Show(*substage, kCardBeforeMatchSeconds, [card, params = std::move(params)]() mutable {
    // Moves the captured parameters out, which is why the lambda is mutable and is meant to run
    // once.
    if (const engine::Ref<GameScreen> screen = GameScreen::instance()) screen->Show(std::move(params));
    if (card) card->Hide();
  });
}

void PlayerSkillTrainButton::StartMatch(MatchControllerInterface& /*match*/) {
  PlayerCareer::StageProgress run = skill->progress();
  engine::Log::Info("Played games " + std::to_string(run.stage().playedGames));
  // Counted and saved at the start, so a match that is left halfway still counts as played and not
  // won.
  run.stage().playedGames += 1;
  PlayerCareer::instance().Save();
  if (const auto analytics = Analytics::instance()) analytics->SkillStarted(skill->nameId, substage->name);
}

void PlayerSkillTrainButton::MatchComplete(MatchControllerInterface& match) {
  const MatchOutcome outcome = match.Outcome();
  if (outcome.kind != MatchOutcome::Kind::HitTargets) return;
  const auto& p = *substage->gameParams;
  const int stars = p.GetStarCountWithZero(outcome.targetsHit);
  PlayerCareer::StageProgress run = skill->progress();
  // Zero stars is the loss. Nothing is written then, and playedGames stays one ahead of wonGames.
  if (stars > 0) {
    auto& s = run.stage();
    s.wonGames += 1;
    // Never falls when a run starts over: with a best of 2, the first win of a new run leaves it
    // at 2.
    s.maxWonGames = std::max(s.maxWonGames, s.wonGames);
    CareerProgressDAO::SubStage& sub = run.GetSubStageProgress(substage->index);
    // playerScore is the result in this run and is overwritten, while opponentScore keeps the best
    // of all runs for a later continue.
    sub.playerScore = stars;
    sub.opponentScore = std::max(sub.opponentScore, stars);
    if (substage->isLast()) {
      CareerScoreDAO::StageScore& score = skill->score();
      // GetStarsCount reads the playerScore stored just above, so this must come after it. A
      // weaker replay does not lower the item's stars.
      score.stars = std::max(score.stars, skill->GetStarsCount());
      if (const auto analytics = Analytics::instance()) analytics->SkillUnlocked(skill->nameId);
    }
    PlayerCareer::instance().Save();
  }
  const engine::Ref<SkillMatchLoading> card = SkillMatchLoading::instance();
  const engine::Ref<PlayerSkillTrainButton> self(this);
  if (stars == 0) {
    // With 10 targets needed for one star and 7 hit, the text says 3 targets left.
    lastMessage = "Challenge Failed.\n[FFFF00]" + std::to_string(p.pointDifferenceOneStars - outcome.targetsHit) +
                  " Targets Left[-]";
    const auto after = [card] {
      PopTop();  // the game screen
      if (card) card->Hide();
    };
    if (card) {
      card->ShowLose(*substage, lastMessage, kCardAfterLossSeconds, after);
    } else {
      after();
    }
  } else {
    // Left empty on the last substage, where the callback below sets the "Skill Unlocked" text
    // through Message.
    lastMessage = substage->isLast() ? "" : "Challenge Passed!";
    const auto after = [card, self] {
      PopTop();  // the game screen
      // The message waits for both pops; shown between them, its dialog would be closed in place
      // of the challenge screen.
      if (self && self->substage && self->substage->isLast()) {
        PopTop();  // the challenge screen
        self->Message("Skill Unlocked",
                      self->skill->name + " Unlocked! Great Work, you can use this skill now in the game!");
      }
      if (card) card->Hide();
    };
    if (card) {
      card->ShowWin(*substage, stars, kCardAfterWinSeconds, after);
    } else {
      after();
    }
  }
  if (const auto analytics = Analytics::instance()) analytics->SkillEnd(skill->nameId, substage->name, stars > 0);
}

void PlayerSkillTrainButton::OnMoreBallsOffered(bool bought, const engine::Ref<ChallengeFailDialog>& dialog) {
  if (bought) {
    if (GameScreen::Stage* stage = Seam<GameScreen::Stage>::Find()) stage->ResumeWithBalls(kMoreBalls);
    return;
  }
  PopTop();
  if (dialog) dialog->SwitchScreen();
}
