#include "presentation/ads/AdItemButton.h"

#include "engine/GameObject.h"
#include "services/ads/AdBundle.h"
#include "ui/Sprite.h"

void AdItemButton::Init(const AdConfigModel& ad) {
  model = ad;
  sprite = gameObject()->GetComponent<ui::Sprite>();
  if (sprite) sprite->SetSpriteName(ad.iconImage.value_or(""));
  if (!badge) return;
  const std::string badgeImage = ad.badgeImage.value_or("");
  if (!badgeImage.empty()) {
    badge->SetSpriteName(badgeImage);
    badge->gameObject()->SetActive(true);
  } else {
    badge->gameObject()->SetActive(false);
  }
}

void AdItemButton::OnClick() {
  if (!model || !model->actionLink || model->actionLink->empty()) return;
  if (auto bundle = AdBundle::instance()) bundle->ReportAdClick(*model);
}
