#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/math/Vector3.h"
#include "services/ads/AdModels.h"
#include "ui/UIAtlas.h"

namespace engine {
class GameObject;
}
namespace ui {
class ScrollView;
class Table;
}  // namespace ui

// A scrolling panel of the cross-promotion ads, built once when its object is created: one
// button (from the item template, carrying an AdItemButton) per ad of the bundle in use, in a
// weighted random order, drawing from the atlas filled from the bundle's sprite sheet. Enabling it
// scrolls the first ad to the top. Without a bundle picture it stays empty.
class UIAdPanel : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UIAdPanel";
  static constexpr const char* kItemTemplate = "AdItemButton";
  // The atlas name the ad buttons' sprites draw from.
  static constexpr const char* kAtlasName = "Ads";

  engine::Ref<ui::Table> table;
  std::string itemTemplate = kItemTemplate;
  ui::UIAtlas atlas;
  // The atlas's main texture: the bundle's picture.
  std::shared_ptr<engine::Texture2D> atlasTexture;
  int atlasChanges = 0;
  // The copy of the atlas the sprites are drawn from (kept in the atlas library while the panel lives).
  std::shared_ptr<const ui::UIAtlas> shownAtlas;
  engine::Ref<engine::GameObject> firstAdObject;

  // The random draw in [0, total], both ends included; Random::Range by default. Tests seed
  // engine::Random or put their own.
  std::function<float(float total)> random;

  // Builds the panel under `parent`: a clipped scroll view with its table, and the item template
  // registered.
  static engine::Ref<UIAdPanel> Build(const engine::Ref<engine::GameObject>& parent, engine::Vector3 localPosition);

  std::vector<AdConfigModel> ChooseAdsToDisplay();
  void AddRandomAdToChosenAds(std::vector<AdConfigModel>& available, std::vector<AdConfigModel>& chosen);
  // Keeps the publisher ads and the app ads whose app is installed (no caller).
  static void FilterOutAllInstalledApps(std::vector<AdConfigModel>& list,
                                        const std::function<bool(const std::string&)>& isAppInstalled);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
