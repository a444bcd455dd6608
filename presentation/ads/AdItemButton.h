#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/ads/AdModels.h"

namespace ui {
class Sprite;
}

// One ad of the ad panel: its picture, a badge over it when the ad names one, and a tap that
// opens the ad's store page through the support menu (counted by the ad log with a network).
class AdItemButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AdItemButton";

  std::optional<AdConfigModel> model;
  engine::Ref<ui::Sprite> sprite;
  engine::Ref<ui::Sprite> badge;

  void Init(const AdConfigModel& ad);
  void OnClick();
};
