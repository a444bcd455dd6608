/*
 * Keeps one player record in memory and mirrors it to the local store, so that setters change the
 * record and then write the whole of it. Creation has two steps: MakeInstance loads the record and
 * connects to the message bus, then Init builds managers that work on that same record and call
 * back into Save. A reload replaces the record object, so it has to move the managers over as
 * well. The rating getters and the used-item lookup may change the record in memory without
 * saving; such a change reaches the disk with the next save. Level questions go to LevelSystem on
 * each call instead of being stored here.
 */
#include "progression/ZbPlayerSettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/Analytics.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/ZbSupportMenu.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

namespace {

// A number in its shortest text form that reads back the same ("1212", "1202.5").
std::string NumberText(float value) {
  // The shortest text of a float fits easily in 32 characters, so the error code needs no check.
  // to_chars writes no closing zero; result.ptr marks the end.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// True only for a successful read of zero bytes; a file that cannot be read is not counted as
// empty.
bool IsEmptyFile(ZbFileIO& store, const std::string& name) {
  const auto bytes = store.Read(name);
  return bytes && bytes->empty();
}

}  // namespace

std::shared_ptr<ZbPlayerSettings> ZbPlayerSettings::MakeInstance() {
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<ZbPlayerSettings> settings(new ZbPlayerSettings());
  settings->ReloadModel();
  settings->notificationCenter_ = ZbNotificationCenter::instance();
  if (settings->notificationCenter_) {
    ZbPlayerSettings* self = settings.get();
    // The callback holds a plain pointer because a shared_ptr would let the object's own
    // connection keep it alive. The connection is the last member in the class, so it is destroyed
    // first, before the record and the managers that OnMessage uses.
    settings->messageConnection_ = settings->notificationCenter_->onMessage().Connect(
        [self](const std::string& message) { self->OnMessage(message); });
  }
  return settings;
}

void ZbPlayerSettings::Init() {
  // The managers come after the first load, so that load finds none to update.
  statsManager_ = std::make_unique<PlayerCharacterManager>(*model_, [this] { Save(); });
  // The managers are owned by this object, so the captured pointer stays valid for as long as they
  // can call Save.
  walletManager_ = std::make_unique<WalletManager>(*model_, [this] { Save(); });
  careerStatsManager_ = std::make_unique<TournamentCareerStats>();
}

// Constructor and destructor are defined here because the header only forward-declares the types
// held by unique_ptr, and deleting them needs the full types.
ZbPlayerSettings::ZbPlayerSettings() = default;
ZbPlayerSettings::~ZbPlayerSettings() = default;

// Destroys the previous manager, so pointers taken from statsManager() earlier must not be used
// afterwards. The new one is not pointed at the record here; only ReloadModel does that.
void ZbPlayerSettings::SetStatsManager(std::unique_ptr<PlayerStatsManager> manager) {
  statsManager_ = std::move(manager);
}
void ZbPlayerSettings::SetWalletManager(std::unique_ptr<WalletManager> manager) { walletManager_ = std::move(manager); }
void ZbPlayerSettings::SetCareerStatsManager(std::unique_ptr<TournamentCareerStats> manager) {
  careerStatsManager_ = std::move(manager);
}

// References into the old record, whether from Model(), GetPurchases() or the entry lookups, are
// invalid after this call, because the record becomes a new object.
void ZbPlayerSettings::ReloadModel() {
  ZbFileIO& store = ZbFileIO::instance();
  std::optional<PlayerModel> loaded;
  // An empty file decodes to an all-zero player; a saved player is never empty, so the file lost
  // its content and is kept aside like an unreadable one.
  if (ProtoIO::LoadFromFile(PlayerFilename, store, loaded) && IsEmptyFile(store, PlayerFilename)) {
    engine::Log::Warning(std::string(PlayerFilename) + " is empty");
    // Dropping the decoded result sends an empty file down the same path as a failed load.
    loaded.reset();
  }
  if (!loaded) {
    // Has to run before the save below, which writes to the same name and would replace the old
    // bytes.
    ProtoIO::KeepUnreadableFile(PlayerFilename, store);
    PlayerModel fresh;
    // This stamp is in UTC while the mood stamp below is in local time, so the two differ by the
    // zone offset although they are taken together.
    fresh.creationTime = engine::WallClock::UtcNowTicks();
    fresh.coins = kNewPlayerCoins;
    fresh.mood = kNewPlayerMood;
    fresh.lastTimeMoodBoost = engine::WallClock::LocalNowTicks();
    fresh.version = kNewPlayerVersion;
    fresh.musicVolume = static_cast<float>(ConfigBase::instance().initialVolumeLevel);
    fresh.sfxVolume = static_cast<float>(ConfigBase::instance().initialVolumeLevel);
    // Uses the plain save, not the cloud-sync one in Save(), so merely making a new player does
    // not mark the file for sync.
    ProtoIO::SaveToFile(PlayerFilename, store, fresh);
    loaded = std::move(fresh);
  }
  // The managers move to the new record before the old one goes.
  auto next = std::make_unique<PlayerModel>(std::move(*loaded));
  if (statsManager_) statsManager_->ReloadModel(*next);
  if (walletManager_) walletManager_->ReloadModel(*next);
  // This destroys the old record; a manager still referring to it would work on freed memory.
  model_ = std::move(next);
}

void ZbPlayerSettings::Save() { ProtoIO::SaveToFileCloudSync(PlayerFilename, *model_); }

// The flush runs only after a successful save, so true means that both steps worked.
bool ZbPlayerSettings::SaveAndFlush() {
  return ProtoIO::SaveToFileCloudSync(PlayerFilename, *model_) &&
         ZbFileIOCloudSync::instance()->GetDefaultFileIO().Flush();
}

bool ZbPlayerSettings::canCloudSync() const {
  return model_->canCloudSync || ConfigBase::instance().isFakePlayerIdOn();
}

// A negative counter counts as 0: wins -1 and loses 3 give 3.
int ZbPlayerSettings::MultiplayerMatchesPlayed() const {
  return std::max(model_->multiplayerWins, 0) + std::max(model_->multiplayerLoses, 0);
}

int ZbPlayerSettings::TotalGamesPlayed() const {
  return model_->leagueGamesPlayed + model_->arcadeGamesPlayed + model_->multiplayerWins + model_->multiplayerLoses;
}

bool ZbPlayerSettings::CanUseRate() const {
  return ZbSupportMenu::instance().isNetworkConnected() && !model_->playerRatedApp &&
         ConfigBase::instance().canUseRate && TotalGamesPlayed() > 0;
}

// Index 0 stands both for the lowest level and for a missing level asset.
int ZbPlayerSettings::Level() const {
  const auto levels = LevelSystem::instance();
  return levels ? levels->CurrentPlayerLevel().levelIndex : 0;
}

float ZbPlayerSettings::LevelProgress() const {
  const auto levels = LevelSystem::instance();
  return levels ? levels->CurrentPlayerLevel().subProgress : 0.0f;
}

std::string ZbPlayerSettings::LevelName() const {
  const auto levels = LevelSystem::instance();
  if (!levels) return {};
  const LevelSystem::DefinedPoints* point = levels->CurrentPlayerLevel().definedPoint;
  // A level without a defined point also gives the empty text.
  return point != nullptr ? point->levelName : std::string();
}

// Experience is kept in the gamesWon field. With a curve topping out at 100, a stored 99.9 plus 60
// becomes 100, not 159.9.
void ZbPlayerSettings::EarnXP(float xp) {
  float earned = model_->gamesWon + xp;
  // Without a level asset there is no top to cap at.
  if (const auto levels = LevelSystem::instance()) {
    earned = std::min(earned, static_cast<float>(levels->maxPlayerLevel.totalXPAtLevel));
  }
  model_->gamesWon = earned;
  Save();
}

bool ZbPlayerSettings::IsMaxLevelReached() const {
  const auto levels = LevelSystem::instance();
  if (!levels) return false;
  // Cut toward zero, kept inside the int range.
  const float xp = std::isnan(model_->gamesWon) ? 0.0f : model_->gamesWon;
  // Converting an out-of-range float to int is undefined, so both ends are handled first. INT_MAX
  // has no exact float form; the nearest is 2147483648, which is already too large, hence the
  // comparison with >=.
  if (xp >= 2147483648.0f) return levels->IsMaxLevelReached(INT_MAX);
  if (xp <= -2147483648.0f) return levels->IsMaxLevelReached(INT_MIN);
  return levels->IsMaxLevelReached(static_cast<int>(xp));
}

std::string ZbPlayerSettings::GetName() const {
  if (!model_->name || model_->name->empty()) return "You";
  return *model_->name;
}

void ZbPlayerSettings::SetName(const std::string& name) {
  model_->name = name;
  Save();
}

void ZbPlayerSettings::PickFlag(int flag) {
  model_->flag = flag;
  Save();
}

bool ZbPlayerSettings::isMessageFavourite(std::string_view message) const {
  const auto& list = model_->multiplayerMessages;
  return std::find(list.begin(), list.end(), message) != list.end();
}

// Equal texts are not merged: adding one twice makes two entries, and each removal takes out one.
void ZbPlayerSettings::addMultiplayerMessage(const std::string& message) {
  model_->multiplayerMessages.push_back(message);
  Save();
}

void ZbPlayerSettings::removeMultiplayerMessage(std::string_view message) {
  auto& list = model_->multiplayerMessages;
  auto it = std::find(list.begin(), list.end(), message);
  if (it != list.end()) list.erase(it);
  Save();
}

std::vector<InAppPurchaseDAO>& ZbPlayerSettings::GetPurchases() { return model_->purchases; }

void ZbPlayerSettings::AddPurchase(const InAppPurchaseDAO* purchase) {
  if (!purchase) return;
  model_->purchases.push_back(*purchase);
  Save();
}

// The change is relative and may be negative, while the time replaces the stored one.
void ZbPlayerSettings::UpdateEnergy(float energyChange, int64_t lastTimeTookEnergyTicks) {
  model_->energy += energyChange;
  model_->lastTimeTookEnergy = lastTimeTookEnergyTicks;
  Save();
}

void ZbPlayerSettings::SetEnergy(float energy, int64_t lastTimeTookEnergyTicks) {
  model_->energy = energy;
  model_->lastTimeTookEnergy = lastTimeTookEnergyTicks;
  Save();
}

// The reference points into a vector, so a later append for another type can invalidate it. Use it
// at once.
UsedItemProperty& ZbPlayerSettings::GetUsedItemProperty(int type) {
  auto& list = model_->usedItems;
  for (UsedItemProperty& entry : list) {
    if (entry.type == type) return entry;
  }
  return list.emplace_back(UsedItemProperty{type, std::string()});
}

// Not const, since asking about an unknown type adds an entry to the record.
std::string ZbPlayerSettings::IdOfUsedItem(int itemType) {
  return GetUsedItemProperty(itemType).activeId.value_or(std::string());
}

void ZbPlayerSettings::SetUsedItem(int itemType, const std::string& itemId) {
  GetUsedItemProperty(itemType).activeId = itemId;
  Save();
}

CharacterLookProperty& ZbPlayerSettings::LookPropertyForType(int type) {
  auto& list = model_->look;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].type == type) return list[i];
  }
  list.push_back(CharacterLookProperty{type, 0});
  Save();
  return list.back();
}

// For a type not yet present this writes twice: first the new entry with index 0, then the
// requested index.
void ZbPlayerSettings::SaveLookProperty(int activeIndex, int type) {
  LookPropertyForType(type).activeIndex = activeIndex;
  Save();
}

bool ZbPlayerSettings::useProfilePictureInMultiplayer() const {
  return ConfigBase::instance().useProfilePictureInMultiplayer;
}

// Zero is replaced before the clamp; otherwise an unset rating would come out as 300 instead of
// 1200. std::clamp requires the configured cap to be at least 300.
float ZbPlayerSettings::GetEloRating() {
  float rating = model_->eloRating;
  if (rating == 0) rating = kUnsetRating;
  rating = std::clamp(rating, kRatingFloor, static_cast<float>(ConfigBase::instance().eloCap));
  model_->eloRating = rating;
  return rating;
}

int ZbPlayerSettings::GetDisplayEloRatingInt(float eloRating) { return static_cast<int>(std::floor(eloRating)); }

int ZbPlayerSettings::GetDisplayEloRatingInt() { return GetDisplayEloRatingInt(GetEloRating()); }

std::string ZbPlayerSettings::GetDisplayEloRating(float eloRating) {
  const int cap = ConfigBase::instance().eloCap;
  if (eloRating >= static_cast<float>(cap)) return std::to_string(cap) + "(max)";
  return std::to_string(GetDisplayEloRatingInt(eloRating));
}

std::string ZbPlayerSettings::GetDisplayEloRating() { return GetDisplayEloRating(GetEloRating()); }

// The division is on whole numbers, so 1205 becomes 120.
int ZbPlayerSettings::GetLobbyEloRating() {
  const int rating = static_cast<int>(GetEloRating());
  return MultiplayerMatchesPlayed() < kLobbyGamesThreshold ? rating / kLobbyDivisor : rating;
}

// Applies the default and the floor but no cap: 9990 beating 9990 is stored as 10002, and
// GetEloRating brings it down to the cap when read.
void ZbPlayerSettings::UpdateEloRating(float score, float opponentEloRating) {
  float rating = model_->eloRating;
  if (rating == 0) rating = kUnsetRating;
  rating = std::max(rating, kRatingFloor);
  model_->eloRating = rating;

  float k = kDefaultKFactor;
  if (auto rooms = MultiplayerRooms::instance()) {
    // The match counters are taken as they stand, so whether the caller counts this match before
    // or after the call can decide which range applies.
    if (const auto* range = rooms->GetKFactorRange(rating, MultiplayerMatchesPlayed())) {
      k = range->k;
      engine::Log::Info("KFactor " + NumberText(k));
    }
  }
  // The expected score lies between 0 and 1, and a lead of 400 points means odds of ten to one.
  // For 1400 against 1000 it is about 0.909, so a win with K 24 adds only about 2.18.
  const float expected = 1.0f / (1.0f + std::pow(10.0f, (opponentEloRating - rating) / 400.0f));
  const float updated = rating + k * (score - expected);
  // The floor applies to the stored value, while the log below shows the result before it: losing
  // at 310 against 310 logs 298 and stores 300.
  model_->eloRating = std::max(updated, kRatingFloor);
  Save();
  engine::Log::Info("SCORE " + NumberText(score) + " opponentELO " + NumberText(opponentEloRating) + " prevElo " +
                    NumberText(rating) + " newElo " + NumberText(updated));
}

void ZbPlayerSettings::UpdateModel() {
  // The version must be tested before the next line overwrites it, or an old save would keep its
  // rating.
  if (model_->version <= 0) model_->eloRating = kUpgradedRating;
  model_->version = kUpgradedVersion;
  Save();
}

// The flags in the record make each message count once, even across restarts, since they are saved
// with it.
void ZbPlayerSettings::OnMessage(std::string_view message) {
  if (message == "Rate.Success" && !model_->playerRatedApp) {
    engine::Log::Info("Player rated app!");
    model_->playerRatedApp = true;
    Save();
    Analytics::instance();
  } else if (message == "Like.Success" && !model_->playerLikedFacebookPage) {
    // The wallet is still null between MakeInstance, which already listens, and Init.
    if (walletManager_) walletManager_->AddCurrency(CurrencyType::coins, walletManager_->CoinsForLike());
    model_->playerLikedFacebookPage = true;
    Save();
    Analytics::instance();
  }
}

std::string ZbPlayerSettings::GetPid() const {
  engine::Log::Info(model_->pid.value_or(std::string()));
  return std::string();
}

void ZbPlayerSettings::SetPid(const std::string& pid) { engine::Log::Info(pid); }
