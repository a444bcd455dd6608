#include "platform/InAppPurchase.h"

#include "core/ZbFormat.h"
#include "engine/Log.h"

void InAppPurchase::QueryInventory() {
  lastQuery_ = ZbFormat::Implode(consumableIds, ",");
  engine::Log::Info("Query inventory: " + lastQuery_);
}
