/*
 * Shows the racket shop as a screen with a separate scene environment behind it. Showing the
 * screen swaps the usual background for that environment and hides the ad banner, hiding it
 * reverses both, and Update turns the environment while the screen runs.
 */
#include "progression/store/RacketShop.h"

#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "platform/Ads.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

engine::Ref<RacketShop> RacketShop::Build(const engine::Ref<engine::GameObject>& root, const std::string& name,
                                          const engine::Ref<engine::GameObject>& stageRoot) {
  auto go = UITools::Child(root, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(32);
  auto shop = go->AddComponent<RacketShop>();
  {
    auto back = UITools::Child(go, "Back", {200, 100, 0});
    back->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
    back->AddComponent<ui::Collider>();
    back->AddComponent<ui::Button>()->onClick.push_back([] {
      if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
    });
    auto label = UITools::Child(back, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(180, 60);
    UITools::ChangeText(label, "Back");
  }
  // The environment hangs under the stage and not under the screen, so hiding the screen does not
  // hide it; OnEnable and OnDisable switch it.
  shop->racketShopEnv = UITools::Child(stageRoot, name + "Env");
  shop->racketShopEnv->SetActive(false);
  shop->envirnonment = UITools::Child(shop->racketShopEnv, "Environment")->transform();
  return shop;
}

void RacketShop::OnEnable() {
  for (const auto& object : background) UITools::SetActive(object, false);
  UITools::SetActive(racketShopEnv, true);
  Ads::instance().hideBanner(true);
}

void RacketShop::OnDisable() {
  for (const auto& object : background) UITools::SetActive(object, true);
  UITools::SetActive(racketShopEnv, false);
  Ads::instance().hideBanner(false);
}

void RacketShop::Update() {
  UILayer::Update();
  rotTime += engine::Time::deltaTime();
  // The angle comes from the total time, so it does not depend on the frame rate: 2 s at a speed
  // of 10 gives 20.
  if (envirnonment) envirnonment->SetRotation(engine::Quaternion::Euler(0.0f, rotTime * rotSpeed, 0.0f));
}
