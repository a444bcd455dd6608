/*
 * Checks, against an in-memory file store, that OnConflict makes an ad log already in use drop its
 * counts for those in the replaced file.
 */
#include "shell/sync/TableTennisConflictResolver.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "save/records/ProtoSerializer.h"
#include "save/testing/MemoryFileStore.h"
#include "services/ads/InAppAdLog.h"

namespace {

class TableTennisConflictResolverTest : public engine::testing::EngineTest {
 protected:
  // The base fixture is set up first, then the memory store is registered as the file service.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Services::Put<ZbFileIO>(files);
  }
  static AdLogModel& Entry() {
    AdConfigModel ad;
    ad.actionLink = "com.example.other";
    return *InAppAdLog::Instance().LogForAd(ad);
  }

  std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();
};

// After the taken files replace the local ones, the running ad log counts on from the new file.
TEST_F(TableTennisConflictResolverTest, TheRunningAdLogReadsTheReplacedFile) {
  // The running log holds 7 and the file will hold 3, so a skipped reload would still show 7.
  Entry().timesClicked = 7;
  InAppAdsLogModel taken;
  AdLogModel& entry = taken.adLog.emplace_back();
  entry.adLink = "com.example.other";
  entry.timesClicked = 3;
  files->files[InAppAdLog::filename] = ProtoSerializer::Encode(taken).value();
  TableTennisConflictResolver().OnConflict();
  EXPECT_EQ(Entry().timesClicked, 3);
}

}  // namespace
