#include "save/records/CollectableItemsModel.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<CollectableItemsModel::Item>& CollectableItemsModel::Item::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::Item> d(
      "ProtoModels.CollectableItemsModel.Item",
      {
          Field(1, "name", &CollectableItemsModel::Item::name),
          Field(2, "level", &CollectableItemsModel::Item::level),
          Field(3, "currentLevelCollectedCount", &CollectableItemsModel::Item::currentLevelCollectedCount),
          Field(4, "totalCollectedCount", &CollectableItemsModel::Item::totalCollectedCount),
          Field(5, "hasBeenLookedAt", &CollectableItemsModel::Item::hasBeenLookedAt),
          Field(6, "timeOfLastRepair", &CollectableItemsModel::Item::timeOfLastRepair),
          Field(7, "numOfGamesSinceLastRepair", &CollectableItemsModel::Item::numOfGamesSinceLastRepair),
          Field(8, "isBeingRepaired", &CollectableItemsModel::Item::isBeingRepaired),
          Field(9, "hasBeenUnlocked", &CollectableItemsModel::Item::hasBeenUnlocked),
          Field(10, "hasBeenUsed", &CollectableItemsModel::Item::hasBeenUsed),
          Field(11, "hasArrived", &CollectableItemsModel::Item::hasArrived),
          Field(12, "timeWhenImportStarted", &CollectableItemsModel::Item::timeWhenImportStarted),
          Field(13, "needsToArrive", &CollectableItemsModel::Item::needsToArrive),
          Field(14, "timeWhenGotNewCueTicks", &CollectableItemsModel::Item::timeWhenGotNewCueTicks),
          Field(15, "needsToBeUnlockedByCollectingMinCards",
                &CollectableItemsModel::Item::needsToBeUnlockedByCollectingMinCards),
          Field(16, "totalNumberOfMultiplayerGamesPlayed",
                &CollectableItemsModel::Item::totalNumberOfMultiplayerGamesPlayed),
          Field(17, "timeWhenStartedUpgradingTics", &CollectableItemsModel::Item::timeWhenStartedUpgradingTics),
          Field(18, "isUpgrading", &CollectableItemsModel::Item::isUpgrading),
          Field(19, "upgradingLevel", &CollectableItemsModel::Item::upgradingLevel),
          Field(20, "lastSeenUpgradeLevel", &CollectableItemsModel::Item::lastSeenUpgradeLevel),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::TimeLimitedCard>& CollectableItemsModel::TimeLimitedCard::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::TimeLimitedCard> d(
      "ProtoModels.CollectableItemsModel.TimeLimitedCard",
      {
          Field(1, "cardName", &CollectableItemsModel::TimeLimitedCard::cardName),
          Field(2, "numberAvailable", &CollectableItemsModel::TimeLimitedCard::numberAvailable),
          Field(3, "numberPurchased", &CollectableItemsModel::TimeLimitedCard::numberPurchased),
          Field(4, "cardPlaced", &CollectableItemsModel::TimeLimitedCard::cardPlaced),
          Field(5, "noCardAvailable", &CollectableItemsModel::TimeLimitedCard::noCardAvailable),
          Field(6, "wasUnlockedWithPayment", &CollectableItemsModel::TimeLimitedCard::wasUnlockedWithPayment),
          Field(7, "hasBeenLookedAt", &CollectableItemsModel::TimeLimitedCard::hasBeenLookedAt),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::TimeLimitedCards>& CollectableItemsModel::TimeLimitedCards::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::TimeLimitedCards> d(
      "ProtoModels.CollectableItemsModel.TimeLimitedCards",
      {
          Field(1, "cards", &CollectableItemsModel::TimeLimitedCards::cards),
          Field(2, "timeWhenLastChanged", &CollectableItemsModel::TimeLimitedCards::timeWhenLastChanged),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::ConsumableChalk>& CollectableItemsModel::ConsumableChalk::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::ConsumableChalk> d(
      "ProtoModels.CollectableItemsModel.ConsumableChalk",
      {
          Field(1, "name", &CollectableItemsModel::ConsumableChalk::name),
          Field(2, "numOwned", &CollectableItemsModel::ConsumableChalk::numOwned),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::ConsumableChalks>& CollectableItemsModel::ConsumableChalks::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::ConsumableChalks> d(
      "ProtoModels.CollectableItemsModel.ConsumableChalks",
      {
          Field(1, "chalks", &CollectableItemsModel::ConsumableChalks::chalks),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::Deck>& CollectableItemsModel::Deck::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::Deck> d(
      "ProtoModels.CollectableItemsModel.Deck", {
                                                    Field(1, "items", &CollectableItemsModel::Deck::items),
                                                });
  return d;
}

const RecordDescriptor<CollectableItemsModel::VarietyItem>& CollectableItemsModel::VarietyItem::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::VarietyItem> d(
      "ProtoModels.CollectableItemsModel.VarietyItem",
      {
          Field(1, "name", &CollectableItemsModel::VarietyItem::name),
          Field(2, "varietyIndex", &CollectableItemsModel::VarietyItem::varietyIndex),
          Field(3, "owned", &CollectableItemsModel::VarietyItem::owned),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel::VarietyItems>& CollectableItemsModel::VarietyItems::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel::VarietyItems> d(
      "ProtoModels.CollectableItemsModel.VarietyItems",
      {
          Field(1, "items", &CollectableItemsModel::VarietyItems::items),
      });
  return d;
}

const RecordDescriptor<CollectableItemsModel>& CollectableItemsModel::Descriptor() {
  static const RecordDescriptor<CollectableItemsModel> d(
      "ProtoModels.CollectableItemsModel", {
                                               Field(1, "items", &CollectableItemsModel::items),
                                               Field(2, "timeLimitedCards", &CollectableItemsModel::timeLimitedCards),
                                               Field(3, "consumableChalks", &CollectableItemsModel::consumableChalks),
                                               Field(4, "cardDeck", &CollectableItemsModel::cardDeck),
                                               Field(5, "varietyItems", &CollectableItemsModel::varietyItems),
                                           });
  return d;
}
