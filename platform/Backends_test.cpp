/*
 * Checks which platform backend answers an interface, how a test replaces it, and what a runtime
 * reset leaves behind. The doubles below write their calls as text lines, so a test can compare
 * what was called and in which order. Plain services are replaced with engine::Services::Put,
 * while the component bridges are found in the scene, so a double for one of those is added to a
 * GameObject. Either kind must be put in after a Runtime::Reset, which drops both.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"
#include "platform/Ads.h"
#include "platform/GameNetwork.h"
#include "platform/InAppPurchase.h"
#include "platform/Notifications.h"
#include "platform/ZbAmazonAds.h"
#include "platform/ZbMoPub.h"
#include "platform/ZbNotifications.h"
#include "platform/ZbSignalsApi.h"
#include "platform/ZbSupportMenu.h"
#include "platform/local/LocalAmazonAds.h"
#include "platform/local/LocalGameCenter.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalMoPub.h"
#include "platform/local/LocalNotifications.h"
#include "platform/local/LocalSignalsApi.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"

namespace {

// Records what the game asks of the device's notifications, as calls in order.
class RecordingNotifications : public ZbNotifications {
 public:
  void CancelAllLocalNotifications() override { calls.push_back("cancel"); }
  // Only alertBody is kept, so two notifications with the same text give two equal lines.
  void ScheduleLocalNotification(const Notification& n) override { calls.push_back("schedule " + n.alertBody); }
  std::vector<std::string> calls;
};

// A device that is never online and has no data folder.
class OfflineSupportMenu : public ZbSupportMenu {
 public:
  std::string GetInternalPath() override { return ""; }
  bool isNetworkConnected() const override { return false; }
  void showRateApp(const std::string&) override {}
  void showFacebookLike() override {}
};

// Reports whatever the ready flag says and records load and show separately, so a test sees which
// of the two Ads chose.
class ReadyAmazonAds : public ZbAmazonAds {
 public:
  void loadInterstitial(const std::string& appKey) override { calls.push_back("load " + appKey); }
  void showInterstitial() override { calls.push_back("show"); }
  bool isReady() const override { return ready; }
  bool ready = true;
  std::vector<std::string> calls;
};

// The scene component counterpart of the double above. Even createInterstitial is recorded, so an
// unexpected call to it would break the comparison of the call lists.
class RecordingMoPub : public ZbMoPub {
 public:
  void createInterstitial(const std::string& adId) override { calls.push_back("create " + adId); }
  bool isReady() const override { return ready; }
  void load() override { calls.push_back("load"); }
  void show() override { calls.push_back("show"); }
  bool ready = true;
  std::vector<std::string> calls;
};

class BackendsTest : public engine::testing::EngineTest {};

TEST_F(BackendsTest, RegistrationChoosesTheLocalBackendsOncePerReset) {
  EXPECT_NE(LocalNotificationsInUse(), nullptr);
  EXPECT_NE(LocalSupportMenuInUse(), nullptr);
  EXPECT_NE(LocalGameCenterInUse(), nullptr);
  EXPECT_NE(LocalInAppPurchaseInUse(), nullptr);
  EXPECT_NE(LocalAmazonAdsInUse(), nullptr);
  // Compares addresses: two lookups must give one kept object, not a new backend for each call.
  EXPECT_EQ(&ZbNotifications::instance(), &ZbNotifications::instance());

  // The component bridges live on objects named after the interface, where answers arrive.
  auto mopub = ZbMoPub::instance();
  auto signals = ZbSignalsApi::instance();
  ASSERT_TRUE(mopub);
  ASSERT_TRUE(signals);
  EXPECT_TRUE(mopub.As<LocalMoPub>());
  EXPECT_TRUE(signals.As<LocalSignalsApi>());
  EXPECT_EQ(mopub->gameObject()->name(), "ZbMoPub");
  EXPECT_EQ(signals->gameObject()->name(), "ZbSignalsApi");
  EXPECT_FALSE(signals->shouldUseOnPlatform);

  // A reset drops the backends; the next use makes fresh ones.
  LocalNotificationsInUse()->ScheduleLocalNotification({});
  // The Ref is held across the reset on purpose, as it turns false once its component is gone. A
  // raw backend pointer gives no such sign, so LocalNotificationsInUse() is asked again below.
  engine::Runtime::Reset();
  EXPECT_FALSE(mopub);
  ASSERT_NE(LocalNotificationsInUse(), nullptr);
  // One notification was scheduled before the reset, so an empty list shows that nothing was
  // carried over.
  EXPECT_TRUE(LocalNotificationsInUse()->scheduled().empty());
  EXPECT_TRUE(ZbMoPub::instance());
}

TEST_F(BackendsTest, NotificationsScheduleThroughTheBackendATestPutsIn) {
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks + 1'000'000 * engine::WallClock::kTicksPerSecond);
  auto recording = std::make_shared<RecordingNotifications>();
  // Must come before the first use of Notifications, whose Init already calls the backend.
  engine::Services::Put<ZbNotifications>(recording);
  auto notifications = Notifications::instance();
  ASSERT_TRUE(notifications);
  recording->calls.clear();  // Init cancels what an earlier run left

  // Pausing cancels first and then schedules two reminders with the same text, so repeated pauses
  // do not pile them up. The last "cancel" in the list comes from ClearNotifications().
  notifications->OnApplicationPause(true);
  notifications->ClearNotifications();
  EXPECT_EQ(recording->calls, (std::vector<std::string>{"cancel", "schedule Tap To Play Table Tennis Now!",
                                                        "schedule Tap To Play Table Tennis Now!", "cancel"}));

  // Gone with the reset: the local backend is back and has seen none of it.
  engine::Runtime::Reset();
  // Find only looks and makes nothing, so it has to be asked before the next line brings the local
  // backend back.
  EXPECT_EQ(engine::Services::Find<ZbNotifications>(), nullptr);
  ASSERT_NE(LocalNotificationsInUse(), nullptr);
  EXPECT_TRUE(LocalNotificationsInUse()->scheduled().empty());
}

TEST_F(BackendsTest, InterstitialsReachTheAdBackendsInUse) {
  // Amazon goes first, but only with a key and a loaded ad; otherwise the network shows its own if
  // ready. With "key-1" set, Amazon not ready and the network ready, the network shows and Amazon
  // is not even told to load. Loading happens only when neither can show.
  const struct {
    const char* label;
    const char* amazonKey;
    bool amazonReady;
    bool networkReady;
    std::vector<std::string> amazonCalls;
    std::vector<std::string> networkCalls;
  } cases[] = {
      {"Amazon ready", "key-1", true, true, {"show"}, {}},
      {"Amazon not ready", "key-1", false, true, {}, {"show"}},
      {"no Amazon key", "", true, true, {}, {"show"}},
      {"nothing ready: both load", "key-1", false, false, {"load key-1"}, {"load"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Without a reset for each case, the network component of the previous case would still be in
    // the scene and the getter could find that one.
    engine::Runtime::Reset();
    auto config = std::make_shared<ConfigBase>();
    config->amazonAppKey = c.amazonKey;
    ConfigBase::SetInstance(config);
    auto amazon = std::make_shared<ReadyAmazonAds>();
    amazon->ready = c.amazonReady;
    engine::Services::Put<ZbAmazonAds>(amazon);
    // A component in the scene is the network the getter finds.
    auto network = engine::GameObject::Create("Network")->AddComponent<RecordingMoPub>();
    network->ready = c.networkReady;

    Ads ads;
    ads.ShowInterstitial();
    EXPECT_EQ(amazon->calls, c.amazonCalls);
    EXPECT_EQ(network->calls, c.networkCalls);
    // Makes sure the getter found the component added above; if it had made another, an empty call
    // list would prove nothing.
    EXPECT_EQ(ZbMoPub::instance(), network);
  }
}

}  // namespace
