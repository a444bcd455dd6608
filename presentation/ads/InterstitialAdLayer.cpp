#include "presentation/ads/InterstitialAdLayer.h"

#include "engine/GameObject.h"
#include "platform/ZbSupportMenu.h"
#include "screens/navigation/NavigationManager.h"
#include "services/ads/AdBundle.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void InterstitialAdLayer::ShowAd(const MessageAdConfigModel& ad) {
  if (!ZbSupportMenu::instance().isNetworkConnected()) return;
  model = ad;
  if (title) title->SetText(ad.title.value_or(""));
  if (subtitles) subtitles->SetText(ad.subtitle.value_or(""));
  if (icon) icon->SetSpriteName(ad.iconImage.value_or(""));
  if (screenshot) screenshot->SetSpriteName(ad.screenshotImage.value_or(""));
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
  if (auto bundle = AdBundle::instance()) bundle->ReportShown(ad);
}

void InterstitialAdLayer::OnOK() {
  if (model) {
    if (auto bundle = AdBundle::instance()) bundle->ReportAdClick(*model);
  }
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

void InterstitialAdLayer::OnCancel() {
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
