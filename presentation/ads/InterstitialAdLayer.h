#pragma once

#include <optional>

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"
#include "services/ads/AdModels.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A full-screen layer showing one full-screen ad with OK and Cancel. Nothing in the game chooses
// a full-screen ad yet (AdBundle has no such choice), so nothing shows this layer.
class InterstitialAdLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "InterstitialAdLayer";

  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> subtitles;
  engine::Ref<ui::Sprite> icon;
  engine::Ref<ui::Sprite> screenshot;
  std::optional<MessageAdConfigModel> model;

  // Shows the ad on top of the navigation stack and counts the showing; nothing without a
  // network.
  void ShowAd(const MessageAdConfigModel& ad);
  void OnOK();
  void OnCancel();
};
