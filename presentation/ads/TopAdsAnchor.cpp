#include "presentation/ads/TopAdsAnchor.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

void TopAdsAnchor::Awake() {
  engine::Ref<TopAdsAnchor> self(this);
  resized_ = ui::UICamera::onScreenResize().Connect([self] {
    if (self) self->ScreenSizeChanged();
  });
  layerChanged_ = NavigationManager::onLayerChanged().Connect([self] {
    if (self) self->ScreenSizeChanged();
  });
}

void TopAdsAnchor::OnDestroy() {
  resized_ = {};
  layerChanged_ = {};
}

void TopAdsAnchor::Start() {
  maxCount = 0;
  mWidget = gameObject()->GetComponent<ui::Widget>();
  if (mWidget) {
    authoredY_ = transform()->localPosition().y;
    authoredHeight_ = mWidget->height();
  }
  started = true;
  usedAdHeight = adHeight;
  if (static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height())) >= screenDimensionFor2x) {
    usedAdHeight *= 2;
  }
  Place();
}

void TopAdsAnchor::Update() { Place(); }

void TopAdsAnchor::Place() {
  if (maxCount > 0) {
    SetEnabled(false);
    return;
  }
  ++maxCount;
  const int screenHeight = engine::Screen::height();
  if (screenHeight <= 0) return;
  const int h = static_cast<int>(usedAdHeight * rootHeight / static_cast<float>(screenHeight));
  if (h != 0) {
    const int top = topOffset;
    const int bottom = bottomOffset;
    topOffset = -h;
    if (!onlyIncludeTopAnchor) bottomOffset = bottom - h - top;
  }
  ApplyAnchors();
}

void TopAdsAnchor::ScreenSizeChanged() {
  maxCount = 0;
  if (started) Place();
}

void TopAdsAnchor::ApplyAnchors() {
  if (!mWidget) return;
  // The edges as authored, moved by their offsets; the pivot keeps its share of the height.
  const float pivotY = ui::PivotOffset(mWidget->pivot()).y;
  const int height = authoredHeight_ + topOffset - bottomOffset;
  mWidget->SetDimensions(mWidget->width(), std::max(0, height));
  engine::Vector3 position = transform()->localPosition();
  position.y = authoredY_ + static_cast<float>(bottomOffset) + static_cast<float>(topOffset - bottomOffset) * pivotY;
  transform()->SetLocalPosition(position);
}
