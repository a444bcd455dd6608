/*
 * Retries follow unscaled time and stop once the asset is gone.
 */
#include "platform/PendingPurchaseRetry.h"

#include "engine/Time.h"
#include "platform/InAppPurchase.h"

void PendingPurchaseRetry::Update() {
  if (const auto asset = purchases.lock()) asset->RetryPendingIfDue(engine::Time::unscaledTimeAsDouble());
}
