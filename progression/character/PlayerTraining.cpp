/*
 * Runs one timed training at a time over the save record. A start first settles any finished
 * training, then charges, writes the finish time and the boosts into the record and registers a
 * scheduler trigger. The trigger leads back to the apply step, which moves the boosts into the
 * player's stats, saves and then calls the subscribers. Since finish time and boosts live in the
 * record, a training can be picked up again from a loaded one.
 */
#include "progression/character/PlayerTraining.h"

#include <algorithm>

#include "core/actions/ZbScheduler.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

PlayerTraining::PlayerTraining(PlayerModel& model, OnSave onSave, PlayerStats& playerStats)
    : model_(&model), onSave_(std::move(onSave)), playerStats_(&playerStats) {}

bool PlayerTraining::StartTraining(const TrainingConfig::Training& training) {
  // The record has one finish time for all waiting boosts. Finished ones must be applied before it
  // is overwritten, or they would wait for the new training too.
  ApplyTrainingIfFinished();
  if (!isTrainingFinished()) {
    engine::Log::Warning("Training " + training.trainingName + " refused: a training is running");
    return false;
  }
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (training.price > 0 && wallet != nullptr) {
    switch (training.currencyType) {
      case CurrencyType::zbdollars: wallet->BuyItemDollars(training.price); break;
      case CurrencyType::coins: wallet->BuyItemCoins(training.price); break;
      case CurrencyType::diamonds:
        // Checked before anything is spent, so a refusal here costs neither diamonds nor energy.
        if (!wallet->CanBuyItemWithPrice(training.price, CurrencyType::diamonds)) {
          engine::Log::Warning("Training " + training.trainingName + " refused: not enough diamonds");
          return false;
        }
        wallet->BuyItem(training.price, CurrencyType::diamonds);
        break;
    }
  }
  if (const auto energy = EnergyManager::instance()) energy->SpendEnergy(training.energyCost);
  const TimeSpan duration = GetTrainingDurationForPlayer(training.GetTrainingDuration());
  // Set before the save and the scheduling below, which both need it: a 30-minute start at 10:00
  // stores 10:30.
  model_->timeToTrainingFinished = engine::WallClock::LocalNowTicks() + duration.count();
  SaveNewTraining(training);
  AddTrainingToScheduler();
  if (training.price > 0) {
    // Named after the first boost's skill, or Attack when the training has no boosts; free
    // trainings are not reported.
    const std::string stat =
        TrainingConfig::NameOf(training.statUpdateInfo.empty() ? PlayerStatsManager::SkillType::Attack
                                                               : training.statUpdateInfo.front().skillType);
    if (const auto analytics = Analytics::instance()) analytics->MoneySpentOnTraining(stat, training.price);
  }
  return true;
}

PlayerTraining::TimeSpan PlayerTraining::GetTrainingDurationForPlayer(TimeSpan baseDuration) const {
  // A negative duration becomes zero, so the finish time is never set before the start.
  return std::max(baseDuration, TimeSpan::zero());
}

void PlayerTraining::SaveNewTraining(const TrainingConfig::Training& training) {
  for (const TrainingConfig::StatUpdateInfo& s : training.statUpdateInfo) {
    // The index belongs to the skill or the attribute enum depending on the type, so the two
    // stored fields must be read together.
    const int32_t index =
        s.trainingType == TrainingType::Skill ? static_cast<int32_t>(s.skillType) : static_cast<int32_t>(s.attrType);
    model_->activeTraining.push_back(Training{s.trainingType, index, s.totalBoost()});
  }
  DoOnSave();
}

void PlayerTraining::AddTrainingToScheduler() {
  const auto scheduler = ZbScheduler::instance();
  // Without a scheduler the boosts stay in the record; the next start after the finish time
  // applies them.
  if (!scheduler) return;
  // The scheduler outlives the player's accessor: a trigger of a dropped training does nothing.
  scheduler->AddListener(
      [this, alive = std::weak_ptr<const int>(alive_)] {
        if (!alive.expired()) ApplyTrainingIfFinished();
      },
      model_->timeToTrainingFinished);
}

// Can be called at any time and repeatedly: with the list emptied by the first run, a second
// trigger finds nothing to add.
void PlayerTraining::ApplyTrainingIfFinished() {
  if (!isTrainingFinished() || !HasWaitingBoosts()) return;
  // Taken out first: each update saves the whole record.
  const std::vector<Training> records = std::move(model_->activeTraining);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  model_->activeTraining.clear();
  for (const Training& r : records) {
    if (r.trainingType == TrainingType::Attribute) {
      playerStats_->UpdateAttribute(r.statVal, static_cast<PlayerStatsManager::AttributeType>(r.statIndex));
    } else if (r.trainingType == TrainingType::Skill) {
      playerStats_->UpdateSkill(r.statVal, static_cast<PlayerStatsManager::SkillType>(r.statIndex));
    }
  }
  DoOnSave();
  engine::Log::Info("Training finished");
  // Iterates over a copy, so a callback may add or remove subscribers; such a change counts from
  // the next finish.
  const auto listeners = onTrainingFinished_;
  for (const auto& [id, callback] : listeners) {
    if (callback) callback();
  }
}

bool PlayerTraining::isTrainingFinished() const {
  return engine::WallClock::LocalNowTicks() >= model_->timeToTrainingFinished;
}

PlayerTraining::TimeSpan PlayerTraining::TimeTillTrainingFinished() const {
  // Gives zero for a finished training instead of a negative span.
  if (isTrainingFinished()) return TimeSpan::zero();
  return TimeSpan(model_->timeToTrainingFinished - engine::WallClock::LocalNowTicks());
}

bool PlayerTraining::HasWaitingBoosts() const { return !model_->activeTraining.empty(); }

int PlayerTraining::AddOnTrainingFinished(OnTrainingFinished callback) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a later subscriber.
  const int id = nextListenerId_++;
  onTrainingFinished_.emplace_back(id, std::move(callback));
  return id;
}

void PlayerTraining::RemoveOnTrainingFinished(int id) {
  std::erase_if(onTrainingFinished_, [id](const auto& entry) { return entry.first == id; });
}
