/*
 * Keeps the step counts of story achievements and decides when one is finished, reported or
 * synced. The counts live in a record that Init attaches, and without a record the queries fall
 * back to zero steps while the changing methods do nothing. Game and set-up events raise the
 * completed count and save through the controller; reporting raises a separate count, which also
 * serves as the mark that the cash was paid.
 */
#include "progression/achievements/ZbStoryAchivementBase.h"

#include <algorithm>

#include "core/CurrencyType.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/economy/WalletManager.h"
#include "save/records/AchievementRecords.h"

// Stores plain pointers and owns neither object, so controller and record must outlive their use
// here.
void ZbStoryAchivementBase::Init(ZbStoryAchivementsController* controller, AchivementDAO* record, int position) {
  achivementController = controller;
  model = record;
  index = position;
}

void ZbStoryAchivementBase::Save() const {
  if (achivementController != nullptr) achivementController->Save();
}

int32_t ZbStoryAchivementBase::completed() const { return model != nullptr ? model->numStepsCompleted : 0; }

// Clamped at zero because ReportAll can put the reported count ahead: 1 step completed of 3 and
// then reported in full gives 1 - 3 = -2, returned as 0.
int32_t ZbStoryAchivementBase::stepsToReport() const {
  return model != nullptr ? std::max(0, model->numStepsCompleted - model->numStepsReported) : 0;
}

int32_t ZbStoryAchivementBase::stepsToSync() const {
  return model != nullptr ? std::max(0, model->numStepsCompleted - model->numStepsSync) : 0;
}

bool ZbStoryAchivementBase::isReported() const { return model != nullptr && model->numStepsReported > 0; }

bool ZbStoryAchivementBase::isFinished() const { return completed() >= stepsRequired(); }

bool ZbStoryAchivementBase::isSync() const {
  return model == nullptr || model->numStepsCompleted - model->numStepsSync <= 0;
}

// Three of four wins give 0.75. The finished test comes first, so a requirement of zero yields 1
// without dividing.
float ZbStoryAchivementBase::progress() const {
  if (isFinished()) return 1.0f;
  return std::clamp(static_cast<float>(completed()) / static_cast<float>(std::max(stepsRequired(), 1)), 0.0f, 1.0f);
}

void ZbStoryAchivementBase::ReportAll() {
  if (model == nullptr) return;
  model->numStepsReported = stepsRequired();
  Save();
}

// Changes the record in memory only, as syncSteps does; the caller has to call Save.
void ZbStoryAchivementBase::reportSteps(int32_t steps) {
  if (model != nullptr) model->numStepsReported += steps;
}

void ZbStoryAchivementBase::syncSteps(int32_t steps) {
  if (model != nullptr) model->numStepsSync += steps;
}

std::string GenericAchivement::GetDescription() const {
  if (!description.empty()) return description;
  switch (type) {
    case Type::Wins: return "Win " + std::to_string(wins) + " games in multiplayer to continue!";
    case Type::CoinsWon: return "Win " + std::to_string(coinsWon) + "(Coin) coins in multiplayer to continue!";
    case Type::Setup: break;
  }
  return description;
}

int32_t GenericAchivement::stepsRequired() const { return type == Type::CoinsWon ? coinsWon : wins; }

void GenericAchivement::ReportSetupFinished() {
  if (model == nullptr || isFinished() || type != Type::Setup) return;
  model->numStepsCompleted += 1;
  Save();
}

// The paid check must precede the base call, which raises the reported count and would make a
// first report look like a repeat.
void GenericAchivement::ReportAll() {
  if (model == nullptr) return;
  // The cash is paid with the first report only: the reported count marks it paid.
  if (!isReported()) {
    if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) {
      wallet->AddCurrency(CurrencyType::zbdollars, zarboDollars);
    }
  }
  ZbStoryAchivementBase::ReportAll();
  // A story of no steps still counts as reported, so it never pays twice.
  if (model->numStepsReported <= 0) {
    model->numStepsReported = 1;
    Save();
  }
}

bool GenericAchivement::isInRoom(const GameFinishedParams& params, MultiplayerRoomType room) {
  return params.initParameters != nullptr && params.initParameters->matchType == MatchType::MultiPlayer &&
         params.initParameters->multiplayerParams.roomType == room;
}

int32_t GenericAchivement::getQuantity(const GameFinishedParams& params) const {
  if (type == Type::Wins) return params.isPlayerWinner ? 1 : 0;
  return std::max(params.coinsWon, 0);
}

// Returning early once finished makes the analytics event fire only on the game that crosses the
// goal. With 100 coins required, 80 completed and 50 won, the count becomes 130, uncapped, and the
// event is sent; later games change nothing.
void GenericAchivement::ReportGameFinished(const GameFinishedParams& params) {
  if (model == nullptr || isFinished()) return;
  if (restrictedToRoom && !isInRoom(params, room)) return;
  model->numStepsCompleted += getQuantity(params);
  Save();
  if (isFinished()) Analytics::instance()->ReportStoryAchivementComplete(index);
}
