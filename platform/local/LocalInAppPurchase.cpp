#include "platform/local/LocalInAppPurchase.h"

#include "core/ZbFormat.h"
#include "engine/Log.h"

void LocalInAppPurchase::QueryInventory() {
  lastQuery_ = ZbFormat::Implode(consumableIds, ",");
  engine::Log::Info("Query inventory: " + lastQuery_);
}
