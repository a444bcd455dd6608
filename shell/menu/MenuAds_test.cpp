#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "match/setup/MenuParameters.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/ads/AdItemButton.h"
#include "presentation/ads/TopAdsAnchor.h"
#include "presentation/ads/UIAdPanel.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "services/ads/AdBundle.h"
#include "services/ads/InAppAdLog.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/ads/testing/AdArchiveFixtures.h"
#include "services/backend-standin/BackendStandIn.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

using engine::Ref;

class RecordingSupportMenu : public LocalSupportMenu {
 public:
  std::vector<std::string> opened;
  void OpenStoreUrl(const std::string& packageName, const std::string&) override { opened.push_back(packageName); }
};

// The game's menu scene with the ad server of the back-end stand-in on 127.0.0.1.
class MenuAdsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    server = std::make_unique<BackendStandIn>(BackendStandIn::Options::WithKeys("private", "public"));
    std::string reason;
    ASSERT_TRUE(server->Start(&reason)) << reason;
    setenv("TT_ADS_URL", (server->baseUrl() + BackendStandIn::kAdBundlePath).c_str(), 1);
    UseClient();
  }
  void TearDown() override {
    unsetenv("TT_ADS_URL");
    server->Stop();
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  void UseClient() {
    ConfigBase::instance().inAppAdsName = InAppAdsConfig::kAssetName;
    menu = std::make_shared<RecordingSupportMenu>();
    menu->SetNetworkConnected(true);
    engine::Services::Put<ZbSupportMenu>(menu);
  }
  // Opens the menu scene on the main menu and gives back its ad panel.
  Ref<UIAdPanel> OpenMainMenu() {
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    for (int i = 0; i < 10; ++i) engine::Runtime::Step();
    auto navigation = TableTennisMainNavigation::instance();
    EXPECT_TRUE(navigation && navigation->TopLayer() && navigation->TopLayer()->name() == MenuScene::kMainMenu);
    return engine::Object::FindObjectOfType<UIAdPanel>();
  }
  static std::vector<std::string> Links(const Ref<UIAdPanel>& panel) {
    std::vector<std::string> links;
    const Ref<engine::Transform> table = panel->table->transform();
    for (int i = 0; i < table->childCount(); ++i) {
      auto button = table->GetChild(i)->gameObject()->GetComponent<AdItemButton>();
      if (button && button->model) links.push_back(button->model->actionLink.value_or(""));
    }
    return links;
  }
  static void Tap(const Ref<engine::GameObject>& object) {
    const engine::Rect r = object->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }

  std::unique_ptr<BackendStandIn> server;
  std::shared_ptr<RecordingSupportMenu> menu;
};

TEST_F(MenuAdsTest, TheMainMenuShowsTheAdsDownloadsANewerBundleAndATapOpensTheStorePage) {
  using namespace ad_fixtures;
  server->PutAdBundle(Archive({Member("ads.png", Png(16, 8)), Member("ads.txt", Text(AtlasText())),
                               Member("config.bytes", Model({"com.example.standin.one", "com.example.standin.two"}))}));
  Ref<UIAdPanel> panel = OpenMainMenu();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Links(panel).size(), 4u) << "the authored default until a download is in";
  EXPECT_TRUE(engine::Object::FindObjectOfType<TopAdsAnchor>()) << "the main menu's title keeps below a banner";

  // Showing the main menu asked for a refresh; the download lands within frames.
  auto bundle = AdBundle::instance();
  for (int i = 0; i < 5000 && (bundle->inRequest() || bundle->pollCount() == 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Runtime::Step();
  }
  ASSERT_EQ(bundle->pollCount(), 1);
  EXPECT_EQ(server->RequestCount(BackendStandIn::kAdBundlePath), 1);
  EXPECT_EQ(bundle->GetBundle().model->adConfig.size(), 2u);

  // The newer bundle shows when the menu scene is made again.
  panel = OpenMainMenu();
  ASSERT_TRUE(panel);
  std::vector<std::string> links = Links(panel);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(panel->atlas.textureWidth, 16);
  Tap(panel->firstAdObject);
  EXPECT_EQ(menu->opened, std::vector<std::string>{links.front()});
  ASSERT_FALSE(InAppAdLog::Instance().model().adLog.empty());
  AdConfigModel tapped;
  tapped.actionLink = links.front();
  EXPECT_EQ(InAppAdLog::Instance().LogForAd(tapped)->timesClicked, 1);
}

}  // namespace
