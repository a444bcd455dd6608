#include "presentation/ads/UIAdPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "presentation/ads/AdItemButton.h"
#include "screens/UITools.h"
#include "services/ads/AdBundle.h"
#include "ui/AtlasLibrary.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

constexpr int kButtonSize = 120;
// Rows shown at once: the four ads of the default bundle.
constexpr int kRows = 4;
constexpr int kDepth = 12;

void BuildItem(engine::Ref<engine::GameObject> root) {
  auto sprite = root->AddComponent<ui::Sprite>();
  sprite->SetAtlas(UIAdPanel::kAtlasName);
  sprite->SetDimensions(kButtonSize, kButtonSize);
  sprite->SetDepth(kDepth);
  root->AddComponent<ui::Collider>();
  auto button = root->AddComponent<ui::Button>();
  auto item = root->AddComponent<AdItemButton>();
  item->sprite = sprite;
  // Inside the button's corner, so that the table's cells are the buttons' size.
  auto badge = UITools::Child(root, "Badge", engine::Vector3(kButtonSize / 2 - 24, kButtonSize / 2 - 24, 0))
                   ->AddComponent<ui::Sprite>();
  badge->SetAtlas(UIAdPanel::kAtlasName);
  badge->SetDimensions(40, 40);
  badge->SetDepth(kDepth + 1);
  item->badge = badge;
  button->onClick.push_back([item] {
    if (item) item->OnClick();
  });
}

}  // namespace

engine::Ref<UIAdPanel> UIAdPanel::Build(const engine::Ref<engine::GameObject>& parent, engine::Vector3 localPosition) {
  if (!engine::Templates::Exists(kItemTemplate)) engine::Templates::Register(kItemTemplate, &BuildItem);
  auto object = UITools::Child(parent, "AdPanel", localPosition);
  // Off while it is put together: the panel is built when it first comes on, with its table.
  object->SetActive(false);
  auto clip = object->AddComponent<ui::Panel>();
  clip->SetDepth(kDepth);
  clip->clipping = true;
  // Cells are the button and 5 on each side; the first aligns 10 below the top.
  const float cell = kButtonSize + 10;
  clip->clipSize = engine::Vector2(cell, kRows * cell + 10);
  object->AddComponent<ui::ScrollView>();
  auto panel = object->AddComponent<UIAdPanel>();
  panel->table =
      UITools::Child(object, "Table", engine::Vector3(-cell / 2, clip->clipSize.y / 2, 0))->AddComponent<ui::Table>();
  panel->table->columns = 1;
  panel->table->padding = engine::Vector2(5, 5);
  object->SetActive(true);
  return panel;
}

void UIAdPanel::Awake() {
  auto bundleOwner = AdBundle::instance();
  if (!bundleOwner) return;
  const AdBundle::Bundle& bundle = bundleOwner->GetBundle();
  if (!bundle.texture) return;
  engine::Log::Info("Bundle text " + bundle.text.value_or(""));
  atlas = bundle.atlas ? *bundle.atlas : ui::UIAtlas{};
  atlas.name = kAtlasName;
  atlas.textureWidth = bundle.texture->width();
  atlas.textureHeight = bundle.texture->height();
  atlasTexture = bundle.texture;
  ++atlasChanges;
  // The ad buttons' sprites show their regions of the bundle's picture.
  shownAtlas = std::make_shared<const ui::UIAtlas>(atlas);
  ui::AtlasLibrary::Set(shownAtlas, atlasTexture);

  const std::vector<AdConfigModel> ads = ChooseAdsToDisplay();
  firstAdObject = {};
  int count = 0;
  for (const AdConfigModel& ad : ads) {
    if (!table) break;
    const engine::Ref<engine::GameObject> made = engine::Templates::Instantiate(itemTemplate, table->transform());
    if (!made) continue;
    made->SetName(std::to_string(count));
    made->SetActive(true);
    ++count;
    const engine::Ref<AdItemButton> button = made->GetComponent<AdItemButton>();
    if (!button) continue;
    button->Init(ad);
    if (!firstAdObject) firstAdObject = made;
  }
  if (table) table->Reposition();
}

void UIAdPanel::OnDestroy() {
  if (shownAtlas) ui::AtlasLibrary::Remove(shownAtlas->name, shownAtlas.get());
}

void UIAdPanel::OnEnable() {
  if (!firstAdObject) return;
  StopAllCoroutines();
  StartCoroutine(UITools::DoAlignToTopOnScroll(firstAdObject->GetComponent<ui::Widget>(),
                                               gameObject()->GetComponent<ui::ScrollView>(), 10, 4));
}

std::vector<AdConfigModel> UIAdPanel::ChooseAdsToDisplay() {
  auto bundleOwner = AdBundle::instance();
  if (!bundleOwner) return {};
  const AdBundle::Bundle& bundle = bundleOwner->GetBundle();
  if (!bundle.model) return {};
  std::vector<AdConfigModel> available = bundle.model->adConfig;
  std::vector<AdConfigModel> chosen;
  const size_t n = available.size();
  while (chosen.size() < n && !available.empty()) AddRandomAdToChosenAds(available, chosen);
  chosen.insert(chosen.end(), available.begin(), available.end());
  return chosen;
}

void UIAdPanel::AddRandomAdToChosenAds(std::vector<AdConfigModel>& available, std::vector<AdConfigModel>& chosen) {
  float total = 0;
  for (const AdConfigModel& ad : available) total += AdBundle::GetWeight(ad);
  float r = random ? random(total) : engine::Random::Range(0.0f, total);
  int idx = -1;
  bool stopped = false;
  for (const AdConfigModel& ad : available) {
    r -= AdBundle::GetWeight(ad);
    ++idx;
    if (r <= 0) {
      stopped = true;
      break;
    }
  }
  if (!stopped) idx = static_cast<int>(available.size()) - 1;
  if (idx < 0 || idx >= static_cast<int>(available.size())) return;
  chosen.push_back(available[static_cast<size_t>(idx)]);
  if (static_cast<size_t>(idx) != available.size() - 1) available[static_cast<size_t>(idx)] = available.back();
  available.pop_back();
}

void UIAdPanel::FilterOutAllInstalledApps(std::vector<AdConfigModel>& list,
                                          const std::function<bool(const std::string&)>& isAppInstalled) {
  std::vector<AdConfigModel> kept;
  for (const AdConfigModel& ad : list) {
    if (ad.linkType == ActionLinkType::PublisherLink ||
        (isAppInstalled && isAppInstalled(ad.actionLink.value_or("")))) {
      kept.push_back(ad);
    }
  }
  list = std::move(kept);
}
