#include "progression/SavedPlayerSources.h"

#include <vector>

#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/store/StoreItemAdapter.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"

namespace {

using StoreItem = StoreItemsConfig::StoreItem;

const StoreItem* UsedItem(StoreItem::ItemType type) {
  const std::shared_ptr<StoreItemsConfig> config = StoreItemsConfig::instance();
  return config ? config->GetUsedItem(type) : nullptr;
}

const StoreItem* ItemWithId(const std::string& id) {
  const std::shared_ptr<StoreItemsConfig> config = StoreItemsConfig::instance();
  return config ? config->FindItemWithId(id) : nullptr;
}

}  // namespace

float SavedPlayerSources::LocalSkillPoints(PlayerSkillType type, float fallback) {
  PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  if (stats == nullptr || stats->playerStats() == nullptr) return fallback;
  return stats->playerStats()->GetSkillValue(type);
}

std::optional<LoopParams> SavedPlayerSources::LocalLoopParams() {
  if (const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance()) {
    const PlayerSkills::SkillGroupLevel* level = skills->CurrentSkillGroupLevel(PlayerSkills::SkillGroup::LoopShot);
    if (level != nullptr && level->loopParams) return *level->loopParams;
  }
  return std::nullopt;
}

std::unique_ptr<RacketAdapter> SavedPlayerSources::LocalRacket(std::optional<MultiplayerRoomType> onlineRoom) {
  const StoreItem* item = UsedItem(StoreItem::ItemType::Racket);
  if (onlineRoom) return std::make_unique<StoreItemAdapter::MultiplayerRacket>(item, *onlineRoom);
  return std::make_unique<StoreItemAdapter::StoreRacket>(item);
}

std::unique_ptr<ShoeAdapter> SavedPlayerSources::LocalShoe(std::optional<MultiplayerRoomType> onlineRoom) {
  const StoreItem* item = UsedItem(StoreItem::ItemType::Shoe);
  if (onlineRoom) return std::make_unique<StoreItemAdapter::MultiplayerShoe>(item, *onlineRoom);
  return std::make_unique<StoreItemAdapter::StoreShoe>(item);
}

std::unique_ptr<RacketAdapter> SavedPlayerSources::RacketWithId(const std::string& id) {
  const StoreItem* item = ItemWithId(id);
  if (item == nullptr) return nullptr;
  return std::make_unique<StoreItemAdapter::StoreRacket>(item);
}

std::unique_ptr<ShoeAdapter> SavedPlayerSources::ShoeWithId(const std::string& id) {
  const StoreItem* item = ItemWithId(id);
  if (item == nullptr) return nullptr;
  engine::Log::Info("Got shoe with id " + item->name + " psn " + item->previewSpriteName);
  return std::make_unique<StoreItemAdapter::StoreShoe>(item);
}

std::unique_ptr<ShoeAdapter> SavedPlayerSources::FirstShoe() {
  const std::shared_ptr<StoreItemsConfig> config = StoreItemsConfig::instance();
  if (!config) return nullptr;
  const std::vector<const StoreItem*> shoes = config->GetItemsForType(StoreItem::ItemType::Shoe, true);
  if (shoes.empty() || shoes.front() == nullptr) return nullptr;
  return std::make_unique<StoreItemAdapter::StoreShoe>(shoes.front());
}

int SavedPlayerSources::UsedRacket() { return ZbPlayerSettings::instance().Model().usedRacket; }

void SavedPlayerSources::SetUsedRacket(int index) {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().usedRacket = index;
  player.Save();
}
