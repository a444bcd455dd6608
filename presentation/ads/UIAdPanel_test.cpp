/*
 * Runs the ad panel, its tap handling and the top-banner anchor on the test engine, with ads
 * served from an archive held in memory. A test writes an archive into the fixture's file store,
 * builds a panel that reads it through the registered services, and then checks the drawn order,
 * the buttons or the recorded store calls. The file store and the menu are shared between fixture
 * and services, so a test can change the bundle or read the opened pages while the panel uses
 * them. After a runtime reset both services have to be registered again before a panel is built.
 */
#include "presentation/ads/UIAdPanel.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/ads/AdItemButton.h"
#include "presentation/ads/TopAdsAnchor.h"
#include "save/records/ProtoSerializer.h"
#include "save/testing/MemoryFileStore.h"
#include "screens/UITools.h"
#include "services/ads/AdBundle.h"
#include "services/ads/InAppAdLog.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/ads/testing/AdArchiveFixtures.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Records store requests instead of opening pages; the "publisher " prefix keeps the two kinds
// apart in one list, in call order.
class RecordingSupportMenu : public LocalSupportMenu {
 public:
  std::vector<std::string> opened;
  void OpenStoreUrl(const std::string& packageName, const std::string&) override { opened.push_back(packageName); }
  void OpenPublisherStoreUrl(const std::string& publisherName, const std::string&) override {
    opened.push_back("publisher " + publisherName);
  }
};

// An empty link leaves actionLink unset rather than holding an empty string, which is how the
// tests make an ad that cannot be opened. The icon name is then just "icon-".
AdConfigModel Ad(const std::string& link, float weight, const std::string& badge = "") {
  AdConfigModel ad;
  if (!link.empty()) ad.actionLink = link;
  ad.iconImage = "icon-" + link;
  ad.badgeImage = badge;
  ad.weight = weight;
  return ad;
}

class AdPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Services::Put<ZbFileIO>(files);
    engine::Services::Put<ZbSupportMenu>(menu);
  }
  // The bundle in use: a picture, the sprite sheet and a model of these ads.
  void UseBundle(const std::vector<AdConfigModel>& ads, bool withPicture = true) {
    // Each call replaces the archive under the same name, so the last bundle written before a
    // panel loads is the one that counts. Without the picture the archive still holds a valid
    // sheet and model, which isolates the missing-picture case.
    InAppAdsModel model;
    model.adConfig = ads;
    const auto encoded = *ProtoSerializer::Encode(model);
    std::vector<ad_fixtures::Bytes> members = {
        ad_fixtures::Member("ads.txt", ad_fixtures::Text(ad_fixtures::AtlasText())),
        ad_fixtures::Member("config.bytes", encoded)};
    if (withPicture) members.push_back(ad_fixtures::Member("ads.png", ad_fixtures::Png(16, 8)));
    files->files[std::string(InAppAdsConfig::kAssetName) + ".zip"] = ad_fixtures::Archive(members);
  }
  // The order the panel draws with every random value r.
  std::vector<std::string> Order(float r) {
    // A new panel for each call keeps draws independent. The replaced source ignores its argument,
    // so r reaches the draw unscaled; an ad without a link appears as "".
    auto panel = GameObject::Create("Chooser")->AddComponent<UIAdPanel>();
    panel->random = [r](float) { return r; };
    std::vector<std::string> links;
    for (const auto& ad : panel->ChooseAdsToDisplay()) links.push_back(ad.actionLink.value_or(""));
    return links;
  }
  // Reads the table's direct children in sibling order, so the index in the result is the display
  // position; children without an AdItemButton are passed over.
  static std::vector<Ref<AdItemButton>> Buttons(const Ref<UIAdPanel>& panel) {
    std::vector<Ref<AdItemButton>> out;
    const Ref<engine::Transform> table = panel->table->transform();
    for (int i = 0; i < table->childCount(); ++i) {
      if (auto button = table->GetChild(i)->gameObject()->GetComponent<AdItemButton>()) out.push_back(button);
    }
    return out;
  }

  std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();
  std::shared_ptr<RecordingSupportMenu> menu = std::make_shared<RecordingSupportMenu>();
};

TEST_F(AdPanelTest, TheWeightedDrawTakesEveryAdOnceInItsEdgeCases) {
  UseBundle({Ad("a", 0), Ad("b", 0), Ad("c", 0), Ad("d", 0)});
  // The expected order fits a draw that fills the gap of the taken ad with the last one: [a b c d]
  // gives a, [d b c] gives d, [c b] gives c, and b remains.
  EXPECT_EQ(Order(0), (std::vector<std::string>{"a", "d", "c", "b"})) << "all weights 0: the first each round";
  UseBundle({Ad("light", 0), Ad("heavy", 1)});
  engine::Runtime::Reset();
  // Registers the file store and the menu again for the reset runtime, before the next panel asks
  // for them.
  SetUp();
  UseBundle({Ad("light", 0), Ad("heavy", 1)});
  EXPECT_EQ(Order(0), (std::vector<std::string>{"light", "heavy"})) << "the zero-weight ad first at r = 0";
  EXPECT_EQ(Order(0.5f), (std::vector<std::string>{"heavy", "light"}));
  EXPECT_EQ(Order(1), (std::vector<std::string>{"heavy", "light"}));
}

TEST_F(AdPanelTest, ASeededSourceRepeatsItsOrderAndHeavierAdsComeFirstMoreOften) {
  UseBundle({Ad("a", 1), Ad("b", 2), Ad("c", 7)});
  // This panel keeps its default random source, so InitState decides the order. Reusing one panel
  // for every draw also shows that drawing does not use up the ads of the model.
  auto panel = GameObject::Create("Chooser")->AddComponent<UIAdPanel>();
  auto draw = [&](int seed) {
    engine::Random::InitState(seed);
    std::string order;
    for (const auto& ad : panel->ChooseAdsToDisplay()) order += *ad.actionLink;
    return order;
  };
  int cFirst = 0;
  int aFirst = 0;
  for (int seed = 1; seed <= 400; ++seed) {
    const std::string order = draw(seed);
    // Stops the test before order[0] is read from a string that might be empty.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(draw(seed), order) << "seed " << seed;
    cFirst += order[0] == 'c';
    aFirst += order[0] == 'a';
  }
  // The weights add up to 1 + 2 + 7 = 10, so c should lead in 7/10 and a in 1/10 of the draws.
  // Over 400 draws the standard deviations are about 0.023 and 0.015, so both tolerances are a
  // little over three of them.
  EXPECT_NEAR(cFirst / 400.0, 0.7, 0.08);
  EXPECT_NEAR(aFirst / 400.0, 0.1, 0.05);
}

TEST_F(AdPanelTest, ThePanelShowsEachAdWithItsPictureAndBadgeAndATapOpensItsStorePage) {
  menu->SetNetworkConnected(true);
  // Only the first ad has weight, so it leads. The two ads of weight 0 may follow in either order:
  // both lack a badge and only one has a link, so the checks below hold either way.
  UseBundle({Ad("com.example.a", 1, "badge"), Ad("com.example.b", 0), Ad("", 0)});
  auto holder = GameObject::Create("Menu");
  auto panel = UIAdPanel::Build(holder, {});
  engine::Runtime::Step();
  EXPECT_EQ(panel->atlas.name, UIAdPanel::kAtlasName);
  EXPECT_EQ(panel->atlas.textureWidth, 16) << "the atlas takes the bundle's picture";
  EXPECT_NE(panel->atlas.GetSprite("icon-a"), nullptr);
  const auto buttons = Buttons(panel);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->gameObject()->name(), "0");
  EXPECT_EQ(panel->firstAdObject, buttons[0]->gameObject());
  EXPECT_EQ(buttons[0]->sprite->spriteName(), "icon-com.example.a");
  EXPECT_EQ(buttons[0]->sprite->atlas(), UIAdPanel::kAtlasName);
  EXPECT_TRUE(buttons[0]->badge->gameObject()->activeSelf());
  EXPECT_EQ(buttons[0]->badge->spriteName(), "badge");
  EXPECT_FALSE(buttons[1]->badge->gameObject()->activeSelf()) << "an empty badgeImage hides the badge";

  for (const auto& button : buttons) button->OnClick();
  EXPECT_EQ(menu->opened, (std::vector<std::string>{"com.example.a", "com.example.b"}))
      << "the ad without a link opens nothing";
  const auto& log = InAppAdLog::Instance().model().adLog;
  ASSERT_GE(log.size(), 2u);
  // Adding the first two entries makes the check independent of which tapped ad was logged first.
  EXPECT_EQ(log[0].timesClicked + log[1].timesClicked, 2);
}

TEST_F(AdPanelTest, WithoutAPictureOrAdsThePanelStaysEmptyAndStartsNoScrolling) {
  for (bool picture : {false, true}) {
    SCOPED_TRACE(picture);
    // Each round lacks one thing: the first has an ad but no picture, the second a picture but no
    // ads.
    UseBundle(picture ? std::vector<AdConfigModel>{} : std::vector<AdConfigModel>{Ad("com.example.a", 1)}, picture);
    engine::Runtime::Reset();
    engine::Services::Put<ZbFileIO>(files);
    engine::Services::Put<ZbSupportMenu>(menu);
    auto panel = UIAdPanel::Build(GameObject::Create("Menu"), {});
    engine::Runtime::Step();
    EXPECT_TRUE(Buttons(panel).empty());
    EXPECT_FALSE(panel->firstAdObject);
    // Switching off and on puts the empty panel through being enabled again. Afterwards the table
    // has been laid out once if the bundle had a picture, and not at all if it had none.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->table->repositionCount(), picture ? 1 : 0);
  }
}

TEST_F(AdPanelTest, FilterKeepsPublishersAndInstalledApps) {
  std::vector<AdConfigModel> ads = {Ad("installed", 1), Ad("missing", 1), Ad("pub", 1)};
  ads[2].linkType = ActionLinkType::PublisherLink;
  // An app ad stays when the predicate returns true for its link, so "installed" stays and
  // "missing" goes. The publisher ad stays although the predicate returns false for "pub".
  UIAdPanel::FilterOutAllInstalledApps(ads, [](const std::string& app) { return app == "installed"; });
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].actionLink, "installed");
  EXPECT_EQ(ads[1].actionLink, "pub");
}

TEST_F(AdPanelTest, TheTopAnchorMovesTheWidgetByTheBannerOnBothScreenSizes) {
  const struct {
    int width;
    int height;
    float rootHeight;
    bool onlyTop;
    float usedAdHeight;
    float dy;
    int shownHeight;
  } cases[] = {
      {1280, 720, 720, false, 120, -120, 300},  // doubled: the larger side is at least 800
      {640, 360, 1080, false, 60, -180, 300},   // 60 px are 180 UI units on 1080
      {1280, 720, 720, true, 120, -60, 180},    // the top edge alone: the widget shrinks
  };
  // With both edges moved the shift is usedAdHeight * rootHeight / height: 60 * 1080 / 360 = 180.
  // With the top edge alone, a widget spanning 750 to 1050 around 900 loses 120 at the top and
  // spans 750 to 930, so its centre drops by 60 to 840.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    engine::Screen::SetResolution(c.width, c.height);
    auto go = GameObject::Create("Title");
    go->transform()->SetLocalPosition({500, 900, 0});
    auto widget = go->AddComponent<ui::Sprite>();
    widget->SetDimensions(200, 300);
    auto anchor = go->AddComponent<TopAdsAnchor>();
    anchor->rootHeight = c.rootHeight;
    anchor->onlyIncludeTopAnchor = c.onlyTop;
    engine::Runtime::Step();
    EXPECT_EQ(anchor->usedAdHeight, c.usedAdHeight);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 900 + c.dy);
    EXPECT_EQ(widget->height(), c.shownHeight);
    // Placed once; after a layer change once more, and the same place again.
    engine::Runtime::Step();
    EXPECT_FALSE(anchor->enabled());
    anchor->ScreenSizeChanged();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 900 + c.dy);
    // Removes the title at once, so no anchor of this case remains when the next one changes the
    // resolution.
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
