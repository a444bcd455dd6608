/*
 * Carries a competition's winnings through one stored record: a reply whose end has passed is
 * saved, acknowledged, raised to the listeners by the per-frame step and paid into the wallet,
 * after which the record is emptied. A reply whose end lies ahead stores no winnings; it sets
 * cachedCompEnd_, which holds back further requests until Update sees it pass. ackReceived is
 * saved with the record and gates both announcing and handing out, while notificationSent_ lives
 * in memory, so waiting winnings are announced again after a restart. Replies come through
 * callbacks that test their Ref to this object before using it.
 */
#include "social/leaderboards/ZbPrizesBackend.h"

#include <algorithm>
#include <exception>
#include <random>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/Hash.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/models/LeadRecords.h"
#include "social/leaderboards/LeaderboardsAdapter.h"

namespace {

using Status = ZbServerRequestsBackend::ServerRequest::RequestStatus;

// The mark depends on the record's content alone, so the same winnings loaded after a restart
// match the mark saved in the player. ackReceived lies outside the hashed record: acknowledging
// does not change the mark. A change to the serialised form would.
template <class T>
std::string MarkOf(const char* kind, const T& record) {
  const auto bytes = ProtoIO::SerializeToByteArray(record);
  if (!bytes) return std::string(kind);
  return std::string(kind) +
         Hash::getHashSha256(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Never a debit: a negative amount pays nothing.
int32_t Payable(int32_t amount) { return std::max(0, amount); }

}  // namespace

int ZbPrizesBackend::dataProvider() {
  const auto constants = ZbServerConstants::instance();
  return constants ? static_cast<int>(constants->prizeLeaderboardType) : 0;
}

void ZbPrizesBackend::Init() { ReloadModel(); }

void ZbPrizesBackend::ReloadModel() {
  std::optional<WinningsDAO> loaded;
  if (ProtoIO::LoadFromFile(WinningsFilename, loaded) && loaded) {
    winningsModel_ = std::move(*loaded);
    return;
  }
  winningsModel_ = WinningsDAO{};
  ProtoIO::SaveToFile(WinningsFilename, winningsModel_);
}

void ZbPrizesBackend::Save() { ProtoIO::SaveToFileCloudSync(WinningsFilename, winningsModel_); }

// The end tick itself still counts as running. Both sides must be local ticks, and 0, the value
// for "none known", is never active.
bool ZbPrizesBackend::isTimestampActive(int64_t ticks) { return ticks >= engine::WallClock::LocalNowTicks(); }

bool ZbPrizesBackend::HasActiveCompTimestamp() const {
  return cachedCompEnd_ != 0 && isTimestampActive(cachedCompEnd_);
}

// False both when no end is known and while the competition runs, so it turns true just for a
// remembered end that has passed.
bool ZbPrizesBackend::HasKnownActiveCompExpired() const {
  return cachedCompEnd_ != 0 && !isTimestampActive(cachedCompEnd_);
}

ZbPrizesBackend::TimeSpan ZbPrizesBackend::TimeToCompEnd() const {
  if (!HasActiveCompTimestamp()) return TimeSpan::zero();
  return TimeSpan(cachedCompEnd_ - engine::WallClock::LocalNowTicks());
}

// The single-board record goes before the combination, in the same order as in StoredAdapter, so
// the mark belongs to the boards that are shown and paid. Change the two together.
std::string ZbPrizesBackend::StoredMark() const {
  if (winningsModel_.winningsLead) return MarkOf("lead:", *winningsModel_.winningsLead);
  if (winningsModel_.combWinningsLead) return MarkOf("comb:", *winningsModel_.combWinningsLead);
  return {};
}

std::shared_ptr<LeaderboardsAdapter> ZbPrizesBackend::StoredAdapter() const {
  if (winningsModel_.winningsLead) return std::make_shared<LeaderboardsAdapter>(Lead(*winningsModel_.winningsLead));
  if (winningsModel_.combWinningsLead)
    return std::make_shared<LeaderboardsAdapter>(CombinationLeads(*winningsModel_.combWinningsLead));
  return nullptr;
}

bool ZbPrizesBackend::DropPaidWinnings() {
  if (!HasStoredWinnings()) return false;
  const auto& paid = ZbPlayerSettings::instance().Model().paidWinnings;
  if (!paid || *paid != StoredMark()) return false;
  engine::Log::Info("Winnings already paid; clearing them");
  ClearCachedWinningsWinnings();
  return true;
}

// Stored winnings block a new request even once acknowledged, because a finished reply overwrites
// the record and would lose a prize not yet paid.
void ZbPrizesBackend::CheckPrizes(int sR, const std::string& country) {
  if (HasStoredWinnings()) {
    if (!winningsModel_.ackReceived) SendAckPrize();
    return;
  }
  if (!HasActiveCompTimestamp()) RefreshWinnings(sR, country);
}

void ZbPrizesBackend::RefreshWinnings(int sR, const std::string& country) {
  cachedCountry_ = country;
  cachedSR_ = sR;
  const engine::Ref<ZbPrizesBackend> self(this);
  // Read once and captured, so the answer is parsed as the type that was requested even if the
  // constants change while it is under way.
  const int provider = dataProvider();
  auto done = [self, provider](ZbServerRequestsBackend::ServerRequest& request) {
    if (!self) return;
    // Raised for failed requests too. Exceptions stop here, so a throwing listener cannot keep the
    // reply below from being stored.
    try {
      self->onRefreshed_.Raise();
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("A prizes listener failed: ") + e.what());
    } catch (...) {
      engine::Log::Warning("A prizes listener failed");
    }
    if (request.status != Status::Success) return;
    int64_t seconds = 0;
    const Lead* lead = nullptr;
    const CombinationLeads* combination = nullptr;
    if (provider == 0) {
      lead = request.GetResponse<Lead>();
      if (!lead) return;
      seconds = lead->compEndTimestamp;
    } else if (provider == 1) {
      combination = request.GetResponse<CombinationLeads>();
      if (!combination) return;
      seconds = combination->compEndTimestamp;
    } else {
      engine::Log::Info("exit else");
      return;
    }
    const int64_t end = ZbServerRequestsBackend::GetDateTimeCompEnd(seconds);
    if (isTimestampActive(end)) {
      engine::Log::Info("exit still active");
      static std::mt19937 random(std::random_device{}());
      // Puts off the next request by 0 to 119 seconds: with an end of 12:00:00 and a delay of 45,
      // the competition counts as running until 12:00:45. Clients sharing one end thus do not all
      // ask in the same second. TimeToCompEnd includes this delay.
      const int64_t delay = std::uniform_int_distribution<int64_t>(0, 119)(random);
      self->cachedCompEnd_ = end + delay * engine::WallClock::kTicksPerSecond;
      return;
    }
    // Both slots are emptied first so that at most one is filled; a leftover single-board record
    // would hide a new combination in StoredMark and StoredAdapter.
    self->winningsModel_.winningsLead.reset();
    self->winningsModel_.combWinningsLead.reset();
    if (lead) self->winningsModel_.winningsLead = *lead;
    if (combination) self->winningsModel_.combWinningsLead = *combination;
    self->winningsModel_.ackReceived = false;
    // Saved before the acknowledgement goes out, so winnings the back end counts as received are
    // already on file.
    self->Save();
    self->SendAckPrize();
  };
  auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  if (provider == 0) {
    backend->GetPrizes(std::make_shared<ZbServerRequestsBackend::GetPrizesRequest>(sR, country), done);
  } else if (provider == 1) {
    backend->GetCombinationPrizes(
        std::make_shared<ZbServerRequestsBackend::GetPrizesRequestCombinationLead>(sR, country), done);
  }
}

void ZbPrizesBackend::SendAckPrize() {
  auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  const engine::Ref<ZbPrizesBackend> self(this);
  // The acknowledgement counts for the winnings stored when it was sent, not for newer ones.
  const std::string mark = StoredMark();
  backend->AckPrizes(std::make_shared<ZbServerRequestsBackend::AckPrizesRequest>(),
                     [self, mark](ZbServerRequestsBackend::ServerRequest& request) {
                       if (!self || request.status != Status::Success) return;
                       const auto* answer = request.GetResponse<StatusMessage>();
                       // If the record was cleared or replaced while the request was under way,
                       // the marks differ and the answer is ignored. A failed acknowledgement
                       // leaves ackReceived false, and the next CheckPrizes sends it again.
                       if (!answer || !answer->success || !self->HasStoredWinnings() || self->StoredMark() != mark)
                         return;
                       self->winningsModel_.ackReceived = true;
                       self->Save();
                     });
}

void ZbPrizesBackend::Update() {
  if (HasKnownActiveCompExpired()) {
    // Reset before asking, so one passed end leads to one request; otherwise this branch would run
    // again every frame until a reply came.
    cachedCompEnd_ = 0;
    CheckPrizes(cachedSR_, cachedCountry_);
    return;
  }
  if (!HasStoredWinnings() || !winningsModel_.ackReceived || notificationSent_) return;
  if (DropPaidWinnings()) return;
  // Set before raising: a listener that pays at once clears the record and this flag, and setting
  // it afterwards would silence the next competition. Winnings that meet no listener count as
  // announced too; a later caller gets them from GetPrizesIfCompFinished.
  notificationSent_ = true;
  if (onCompFinished_.empty()) return;
  const auto adapter = StoredAdapter();
  try {
    onCompFinished_.Raise(adapter);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("A competition listener failed: ") + e.what());
  } catch (...) {
    engine::Log::Warning("A competition listener failed");
  }
}

std::shared_ptr<LeaderboardsAdapter> ZbPrizesBackend::GetPrizesIfCompFinished() {
  if (isTimestampActive(cachedCompEnd_)) return nullptr;
  if (!winningsModel_.ackReceived || !HasStoredWinnings()) return nullptr;
  if (DropPaidWinnings()) return nullptr;
  return StoredAdapter();
}

void ZbPrizesBackend::ApplyWinnings(const LeaderboardsAdapter& /*shown*/, WalletManager& wallet) {
  if (!HasStoredWinnings()) {
    engine::Log::Info("No stored winnings to pay");
    notificationSent_ = false;
    return;
  }
  const std::string mark = StoredMark();
  PlayerModel& player = wallet.model();
  // When the player already holds this mark, the credit is skipped and the record is just cleared.
  if (!player.paidWinnings || *player.paidWinnings != mark) {
    // Every board is paid as its own entry, boards of the same name included.
    const auto stored = StoredAdapter();
    for (const auto& board : stored->leaderboards) {
      const auto prize = board->winnings();
      if (!prize) continue;
      // Credited without saving, so no save can hold part of the prize without the mark. Boards
      // add up: 2500 coins on one and 1000 on another give 3500.
      wallet.AddCurrencyUnsaved(CurrencyType::coins, Payable(prize->coins));
      wallet.AddCurrencyUnsaved(CurrencyType::zbdollars, Payable(prize->cash));
      wallet.AddCurrencyUnsaved(CurrencyType::diamonds, Payable(prize->tokens));
    }
    player.paidWinnings = mark;
    // The credit and the mark in one save of the player.
    wallet.DoOnSave();
  }
  // Reached only after the player's save returned; if that throws, the record stays and can still
  // be paid. Clearing first could lose the prize in a crash.
  ClearCachedWinningsWinnings();
}

void ZbPrizesBackend::ClearCachedWinningsWinnings() {
  winningsModel_.winningsLead.reset();
  winningsModel_.combWinningsLead.reset();
  winningsModel_.ackReceived = false;
  Save();
  notificationSent_ = false;
}
