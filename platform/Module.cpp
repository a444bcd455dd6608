#include "platform/Module.h"

#include <memory>

#include "engine/Resources.h"
#include "platform/InAppPurchase.h"
#include "platform/ZbFacebook.h"
#include "platform/ZbMessageConfig.h"
#include "platform/ZbSupportMenuAndroid.h"
#include "platform/local/LocalAmazonAds.h"
#include "platform/local/LocalGameCenter.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalMoPub.h"
#include "platform/local/LocalNotifications.h"
#include "platform/local/LocalSignalsApi.h"
#include "platform/local/LocalStoreCatalogue.h"
#include "platform/local/LocalSupportMenu.h"

void RegisterPlatformModule() {
  engine::Resources::RegisterAssetType<ZbMessageConfig>(ZbMessageConfig::kAssetName);
  ZbSupportMenu::SetBackend([] { return std::make_shared<ZbSupportMenuAndroid>(); });
  ZbNotifications::SetBackend([] { return std::make_shared<LocalNotifications>(); });
  ZbGameCenter::SetBackend([] { return std::make_shared<LocalGameCenter>(); });
  IInAppPurchaseInternals::SetBackend([] { return std::make_shared<LocalInAppPurchase>(); });
  engine::Resources::RegisterAssetType<InAppPurchase>(InAppPurchase::kAssetName);
  engine::Resources::RegisterAssetType<LocalStoreCatalogue>(LocalStoreCatalogue::kAssetName);
  ZbAmazonAds::SetBackend([] { return std::make_shared<LocalAmazonAds>(); });
  ZbMoPub::SetBackend(
      [](engine::GameObject& object) -> engine::Ref<ZbMoPub> { return object.AddComponent<LocalMoPub>(); });
  ZbFacebook::SetBackend(
      [](engine::GameObject& object) -> engine::Ref<ZbFacebook> { return object.AddComponent<ZbFacebookAndroid>(); });
  ZbSignalsApi::SetBackend(
      [](engine::GameObject& object) -> engine::Ref<ZbSignalsApi> { return object.AddComponent<LocalSignalsApi>(); });
}
