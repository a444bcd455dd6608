/*
 * Runs the ad log through AdBundle against an in-memory file store and a menu that records opened
 * links. The tests compare the log in memory with the bytes in the store, which separates what was
 * counted from what was saved. Each test gets its own store and menu, registered before the log is
 * first used because its constructor already loads and may write the file.
 */
#include "services/ads/InAppAdLog.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "platform/local/LocalSupportMenu.h"
#include "save/records/ProtoSerializer.h"
#include "save/testing/MemoryFileStore.h"
#include "services/ads/AdBundle.h"

namespace {

// The local support menu that also records which store pages were opened.
class RecordingSupportMenu : public LocalSupportMenu {
 public:
  // One line per opened link in call order; the first word tells which of the two calls was made.
  std::vector<std::string> opened;
  void OpenStoreUrl(const std::string& packageName, const std::string& provider) override {
    opened.push_back("app " + packageName + " " + provider);
  }
  void OpenPublisherStoreUrl(const std::string& publisherName, const std::string& provider) override {
    opened.push_back("publisher " + publisherName + " " + provider);
  }
};

class InAppAdLogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Services::Put<ZbFileIO>(files);
    engine::Services::Put<ZbSupportMenu>(menu);
  }
  // Decodes the stored bytes, not the live log, so unsaved changes do not show. The file must
  // exist and be readable: at() throws for a missing name.
  InAppAdsLogModel Saved() const {
    return *ProtoSerializer::Decode<InAppAdsLogModel>(files->files.at(InAppAdLog::filename));
  }

  std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();
  std::shared_ptr<RecordingSupportMenu> menu = std::make_shared<RecordingSupportMenu>();
};

// A null link leaves actionLink unset, which gives an ad without a log key.
AdConfigModel Ad(const char* link, ActionLinkType type = ActionLinkType::AppLink) {
  AdConfigModel ad;
  if (link) ad.actionLink = link;
  ad.linkType = type;
  ad.weight = 2.5f;
  return ad;
}

TEST_F(InAppAdLogTest, AMissingLogIsMadeAndWrittenAtOnce) {
  InAppAdLog::Instance();
  ASSERT_TRUE(files->files.count(InAppAdLog::filename));
  EXPECT_EQ(Saved(), InAppAdsLogModel{});
}

TEST_F(InAppAdLogTest, ClicksOpenTheStoreByLinkTypeAndCountOnlyWithANetwork) {
  auto bundle = AdBundle::instance();
  menu->SetNetworkConnected(true);
  bundle->ReportAdClick(Ad("com.example.a"));
  // For a publisher link the log key is the publisher's name, since the key is actionLink whatever
  // the link type.
  bundle->ReportAdClick(Ad("Example Games", ActionLinkType::PublisherLink));
  menu->SetNetworkConnected(false);
  bundle->ReportAdClick(Ad("com.example.a"));
  EXPECT_EQ(menu->opened.size(), 3u) << "a click opens the link even without a network";
  EXPECT_EQ(menu->opened[1], "publisher Example Games " + ConfigBase::instance().rateProvider);
  // Three links were opened, but the last click came without a network, so the first ad's count
  // stays at 1.
  const InAppAdsLogModel saved = Saved();
  ASSERT_EQ(saved.adLog.size(), 2u);
  EXPECT_EQ(saved.adLog[0].adLink, "com.example.a");
  EXPECT_EQ(saved.adLog[0].timesClicked, 1);
  EXPECT_EQ(saved.adLog[1].timesClicked, 1);
}

TEST_F(InAppAdLogTest, ShowsAreCountedAndTwoAdsOfOneLinkShareAnEntry) {
  auto bundle = AdBundle::instance();
  // The first ad makes entry 0 and the second entry 1; the third finds entry 0 again and raises it
  // to 2. The ad without a link gets no entry.
  bundle->ReportShownAds({Ad("com.example.a"), Ad("com.example.b"), Ad("com.example.a"), Ad(nullptr)});
  MessageAdConfigModel fullScreen;
  fullScreen.actionLink = "com.example.c";
  fullScreen.adUID = "interstitial-1";
  bundle->ReportShown(fullScreen);
  MessageAdConfigModel noId;
  // A full-screen ad is keyed by adUID, so its link alone does not give it an entry.
  noId.actionLink = "com.example.d";
  bundle->ReportShown(noId);
  const InAppAdsLogModel saved = Saved();
  ASSERT_EQ(saved.adLog.size(), 3u) << "an ad without its key is not counted";
  EXPECT_EQ(saved.adLog[0].timesShown, 2);
  EXPECT_EQ(saved.adLog[1].timesShown, 1);
  EXPECT_EQ(saved.adLog[2].adLink, "interstitial-1");
  EXPECT_EQ(AdBundle::GetWeight(Ad("com.example.z")), 2.5f);
  EXPECT_EQ(InAppAdLog::Instance().model().adLog.size(), 4u) << "the weight look-up makes the entry, unsaved";
  EXPECT_EQ(Saved().adLog.size(), 3u);
}

TEST_F(InAppAdLogTest, AfterAReloadTheCountersGoOnFromTheFile) {
  InAppAdsLogModel file;
  file.adLog.push_back(AdLogModel{"com.example.a", 5, 2, 0});
  file.adLog.push_back(AdLogModel{"com.example.a", 9, 9, 0});  // a second entry of the link is not indexed
  file.lastSuccessfullsuccessPollUnixTimestamp = 1234;
  files->files[InAppAdLog::filename] = *ProtoSerializer::Encode(file);
  InAppAdLog& log = InAppAdLog::Instance();
  // The explicit reload makes the test independent of whether the log was constructed before the
  // file was put in place.
  log.ReloadModel();
  EXPECT_EQ(log.lastSuccessfullPollUnixTimestamp(), 1234);
  menu->SetNetworkConnected(true);
  AdBundle::instance()->ReportAdClick(Ad("com.example.a"));
  // The index keeps the first position of a repeated link, so the click raises 2 to 3 there and
  // the second entry keeps its 9.
  EXPECT_EQ(Saved().adLog[0].timesClicked, 3);
  EXPECT_EQ(Saved().adLog[1].timesClicked, 9);
  // The setter writes the file itself; no Save() call is needed for the new time to appear in the
  // store.
  log.setLastSuccessfullPollUnixTimestamp(99);
  EXPECT_EQ(Saved().lastSuccessfullsuccessPollUnixTimestamp, 99);
}

}  // namespace
