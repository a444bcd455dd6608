#pragma once

#include "platform/local/LocalAmazonAds.h"
#include "platform/local/LocalGameCenter.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalNotifications.h"
#include "platform/local/LocalSupportMenu.h"

// The local backend of each bridge when it is the one in use, else null (a test put its own in).
inline LocalAmazonAds* LocalAmazonAdsInUse() { return dynamic_cast<LocalAmazonAds*>(&ZbAmazonAds::instance()); }
inline LocalGameCenter* LocalGameCenterInUse() { return dynamic_cast<LocalGameCenter*>(&ZbGameCenter::instance()); }
inline LocalInAppPurchase* LocalInAppPurchaseInUse() {
  return dynamic_cast<LocalInAppPurchase*>(&IInAppPurchaseInternals::instance());
}
inline LocalNotifications* LocalNotificationsInUse() {
  return dynamic_cast<LocalNotifications*>(&ZbNotifications::instance());
}
inline LocalSupportMenu* LocalSupportMenuInUse() { return dynamic_cast<LocalSupportMenu*>(&ZbSupportMenu::instance()); }
