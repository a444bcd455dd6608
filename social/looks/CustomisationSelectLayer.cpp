#include "social/looks/CustomisationSelectLayer.h"

#include "engine/Transform.h"

const CustomisationSelectLayer::CustomisationView* CustomisationSelectLayer::GetActiveViewInfo() const {
  for (const CustomisationView& view : views) {
    if (view.setType == activeType) return &view;
  }
  return nullptr;
}
