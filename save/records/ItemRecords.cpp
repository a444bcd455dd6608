#include "save/records/ItemRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<OwnedItemDAO>& OwnedItemDAO::Descriptor() {
  static const RecordDescriptor<OwnedItemDAO> d("ProtoModels.OwnedItemDAO",
                                                {
                                                    Field(1, "name", &OwnedItemDAO::name),
                                                    Field(2, "purchaseTime", &OwnedItemDAO::purchaseTime),
                                                    Field(3, "lastCheckTime", &OwnedItemDAO::lastCheckTime),
                                                    Field(4, "timeLeft", &OwnedItemDAO::timeLeft),
                                                    Field(5, "totalDuration", &OwnedItemDAO::totalDuration),
                                                    Field(6, "count", &OwnedItemDAO::count),
                                                });
  return d;
}

const RecordDescriptor<UsedItemDAO>& UsedItemDAO::Descriptor() {
  static const RecordDescriptor<UsedItemDAO> d("ProtoModels.UsedItemDAO",
                                               {
                                                   Field(1, "name", &UsedItemDAO::name),
                                                   Field(2, "purchaseTime", &UsedItemDAO::purchaseTime),
                                                   Field(3, "lastCheckTime", &UsedItemDAO::lastCheckTime),
                                                   Field(4, "timeLeft", &UsedItemDAO::timeLeft),
                                                   Field(5, "totalDuration", &UsedItemDAO::totalDuration),
                                                   Field(6, "count", &UsedItemDAO::count),
                                               });
  return d;
}

const RecordDescriptor<OwnedItemsDAO>& OwnedItemsDAO::Descriptor() {
  static const RecordDescriptor<OwnedItemsDAO> d("ProtoModels.OwnedItemsDAO",
                                                 {
                                                     Field(1, "ownedItems", &OwnedItemsDAO::ownedItems),
                                                     Field(2, "usedItems", &OwnedItemsDAO::usedItems),
                                                 });
  return d;
}
