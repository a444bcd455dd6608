/*
 * Fills the platform layer's seams with their backends and registers its asset types by name. Some
 * backends are made as shared objects; MoPub, Facebook and Signals are instead added as components
 * to a game object that the caller passes in. For purchases this ties the store seam to
 * LocalInAppPurchase.
 */
#include "platform/Module.h"

#include <memory>

#include "core/Seam.h"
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
  SeamRegistry::OpenLevel("platform");
  engine::Resources::RegisterAssetType<ZbMessageConfig>(ZbMessageConfig::kAssetName);
  Seam<ZbSupportMenu::Backend>::Emplace([] { return std::make_shared<ZbSupportMenuAndroid>(); });
  Seam<ZbNotifications::Backend>::Emplace([] { return std::make_shared<LocalNotifications>(); });
  Seam<ZbGameCenter::Backend>::Emplace([] { return std::make_shared<LocalGameCenter>(); });
  Seam<IInAppPurchaseInternals::Backend>::Emplace([] { return std::make_shared<LocalInAppPurchase>(); });
  // InAppPurchase::LoadInstance loads by this same constant, so the registration has to come
  // before the first load.
  engine::Resources::RegisterAssetType<InAppPurchase>(InAppPurchase::kAssetName);
  engine::Resources::RegisterAssetType<LocalStoreCatalogue>(LocalStoreCatalogue::kAssetName);
  Seam<ZbAmazonAds::Backend>::Emplace([] { return std::make_shared<LocalAmazonAds>(); });
  // The result is a component, so it belongs to the object passed in and cannot be made without
  // one.
  Seam<ZbMoPub::Backend>::Emplace(
      [](engine::GameObject& object) -> engine::Ref<ZbMoPub> { return object.AddComponent<LocalMoPub>(); });
  Seam<ZbFacebook::Backend>::Emplace(
      [](engine::GameObject& object) -> engine::Ref<ZbFacebook> { return object.AddComponent<ZbFacebookAndroid>(); });
  Seam<ZbSignalsApi::Backend>::Emplace(
      [](engine::GameObject& object) -> engine::Ref<ZbSignalsApi> { return object.AddComponent<LocalSignalsApi>(); });
}
