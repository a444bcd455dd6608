/*
 * Applies friends' gifts and social requests that arrive as message attachments. Each handler's
 * Refusal returns an empty string for an acceptable attachment and otherwise the reason. Execute
 * asks Refusal before it changes anything, so a bad argument stops the whole attachment, and then
 * passes the values to the player's managers. GetHandlers ties the two handlers to their function
 * keys.
 */
#include "progression/economy/TableTennisGiftHandlerConfig.h"

#include <cmath>
#include <memory>

#include "core/CurrencyType.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"

namespace {

// Both ends are allowed: with a bound of 100, 0 and 100 pass, while -1 and 101 return a reason.
std::string RefuseAmount(const char* what, int32_t amount, int64_t bound) {
  if (amount >= 0 && amount <= bound) return "";
  return std::string(what) + " " + std::to_string(amount) + " is outside 0.." + std::to_string(bound);
}

// The sign is free: with a bound of 100, -100 passes and 100.5 does not. NaN and infinities are
// refused by the finite test.
std::string RefuseFraction(const char* what, float amount, float bound) {
  if (std::isfinite(amount) && std::fabs(amount) <= bound) return "";
  return std::string(what) + " is not a number within +-" + std::to_string(bound);
}

}  // namespace

std::string ZbFacebookGiftHandler::Refusal(const Attachment& attachment) const {
  // The length check comes first because the checks below index args[0] to args[2].
  if (std::string refusal = RefuseShort(attachment, 3); !refusal.empty()) return refusal;
  const int64_t energyBound = static_cast<int64_t>(EnergyManager::Config().maxEnergy);
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // Without a wallet the bound is 0, so a gift with any coins or cash is refused, energy included.
  const int64_t coinsBound = wallet != nullptr ? wallet->MaxCurrencyCount(CurrencyType::coins) : 0;
  const int64_t cashBound = wallet != nullptr ? wallet->MaxCurrencyCount(CurrencyType::zbdollars) : 0;
  if (std::string r = RefuseAmount("energy", attachment.args[0].intArg, energyBound); !r.empty()) return r;
  if (std::string r = RefuseAmount("coins", attachment.args[1].intArg, coinsBound); !r.empty()) return r;
  return RefuseAmount("cash", attachment.args[2].intArg, cashBound);
}

void ZbFacebookGiftHandler::Execute(const Attachment& attachment) {
  if (const std::string refusal = Refusal(attachment); !refusal.empty()) {
    engine::Log::Warning("facebook gift ignored: " + refusal);
    return;
  }
  engine::Log::Info("facebook gift");
  if (const engine::Ref<EnergyManager> energy = EnergyManager::instance()) {
    energy->GainEnergy(static_cast<float>(attachment.args[0].intArg));
  }
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // Still reachable after the check: a gift of energy alone passes with no wallet.
  if (wallet == nullptr) return;
  wallet->AddCurrency(CurrencyType::coins, attachment.args[1].intArg);
  wallet->AddCurrency(CurrencyType::zbdollars, attachment.args[2].intArg);
}

std::string ZbFacebookSocialRequestHandler::Refusal(const Attachment& attachment) const {
  if (std::string refusal = RefuseShort(attachment, 2); !refusal.empty()) return refusal;
  if (std::string r = RefuseFraction("popularity", attachment.args[0].floatArg, kMaxPopularity); !r.empty()) return r;
  return RefuseFraction("mood", attachment.args[1].floatArg, kMaxMood);
}

void ZbFacebookSocialRequestHandler::Execute(const Attachment& attachment) {
  if (const std::string refusal = Refusal(attachment); !refusal.empty()) {
    engine::Log::Warning("facebook social request ignored: " + refusal);
    return;
  }
  engine::Log::Info("facebook social request");
  PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  if (stats == nullptr) return;
  // Popularity and mood are guarded separately, so a missing one does not hold back the other.
  if (PlayerStats* player = stats->playerStats()) {
    player->UpdateAttribute(attachment.args[0].floatArg, PlayerStatsManager::AttributeType::Popularity);
  }
  if (PlayerMood* mood = stats->playerMood()) mood->UpdateMood(attachment.args[1].floatArg);
}

TableTennisGiftHandlerConfig::Handlers TableTennisGiftHandlerConfig::GetHandlers() const {
  // Each call creates new handler objects.
  return {{kGiftKey, std::make_shared<ZbFacebookGiftHandler>()},
          {kSocialKey, std::make_shared<ZbFacebookSocialRequestHandler>()}};
}

void from_json(const nlohmann::json& j, TableTennisGiftHandlerConfig& config) {
  // The cast selects the base class's overload; without it this function would call itself without
  // end.
  from_json(j, static_cast<ZbMessageHandlerConfig&>(config));
}
