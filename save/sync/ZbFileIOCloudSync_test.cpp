/*
 * Checks how the facade is chosen, how long it lives and which notification texts it recognises.
 * The last test walks a table of configured kinds with one maker seam filled and another emptied,
 * and loads a second scene after each to see whether the facade survives.
 */
#include "save/sync/ZbFileIOCloudSync.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/testing/SeamOverride.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "save/store/ZbFileIO.h"

namespace {

class ZbFileIOCloudSyncTest : public engine::testing::EngineTest {};

TEST_F(ZbFileIOCloudSyncTest, TheBaseFacadeIsThePlainLocalStoreOnItsOwnObject) {
  auto facade = ZbFileIOCloudSync::instance();
  ASSERT_TRUE(facade);
  EXPECT_EQ(facade->gameObject()->name(), "ZbFileIOCloudSync");
  EXPECT_EQ(&facade->GetDefaultFileIO(), &ZbFileIO::instance());
  EXPECT_EQ(&facade->GetCloudFileIO(), &ZbFileIO::instance());
  EXPECT_FALSE(facade->IsInConflict("player.bytes"));
  EXPECT_EQ(ZbFileIOCloudSync::instance(), facade) << "later calls give the same facade";
}

TEST_F(ZbFileIOCloudSyncTest, AFacadeGoneWithItsSceneIsMadeAgain) {
  auto first = ZbFileIOCloudSync::instance();
  engine::Object::DestroyImmediate(first->gameObject());
  // The handle turns false once its object is destroyed, which is how instance() knows to make a
  // new facade.
  EXPECT_FALSE(first);
  auto second = ZbFileIOCloudSync::instance();
  EXPECT_TRUE(second);
}

TEST(ZbFileIOCloudSyncNotifications, ExactlyTheTwoTexts) {
  EXPECT_TRUE(ZbFileIOCloudSync::isCloudSyncNotification("CloudSync.NewData"));
  EXPECT_TRUE(ZbFileIOCloudSync::isCloudSyncNotification("CloudSync.DataUploaded"));
  // Near misses: a prefix, other letter case and a trailing space all fail, since the whole text
  // must match.
  for (const char* text : {"", "CloudSync", "cloudsync.newdata", "CloudSync.NewData ", "Like.Success"}) {
    EXPECT_FALSE(ZbFileIOCloudSync::isCloudSyncNotification(text)) << text;
  }
}

}  // namespace

namespace {

// Its type shows that the facade came from the maker, and its flag that the maker's own set-up
// ran.
class MarkedKind : public ZbFileIOCloudSync {
 public:
  static constexpr const char* kTypeName = "MarkedKind";
  bool initialised = false;
};

class CloudSyncKindTest : public engine::testing::EngineTest {
 protected:
  void Use(ConfigBase::ZbFileIOCloudSyncTypes kind) {
    auto config = std::make_shared<ConfigBase>();
    config->cloudSyncType = kind;
    ConfigBase::SetInstance(config);
  }
};

TEST_F(CloudSyncKindTest, TheConfigurationChoosesTheKindAndOnlyTheSyncingKindsOutliveTheirScene) {
  using Kind = ConfigBase::ZbFileIOCloudSyncTypes;
  const SeamOverride<ZbFileIOCloudSync::KindMaker<Kind::ZbCloudSync>> keepPerFile;
  const SeamOverride<ZbFileIOCloudSync::KindMaker<Kind::WhisperSync>> keepWhisperSync;
  Seam<ZbFileIOCloudSync::KindMaker<Kind::ZbCloudSync>>::Emplace([](engine::GameObject& object) {
    auto kind = object.AddComponent<MarkedKind>();
    kind->initialised = true;
    return engine::Ref<ZbFileIOCloudSync>(kind);
  });
  // A kind whose maker no module registered.
  Seam<ZbFileIOCloudSync::KindMaker<Kind::WhisperSync>>::Reset();
  // A warning needs a syncing kind without a maker. Local only and the value 7 match no syncing
  // kind, so no maker is looked up and nothing is logged.
  const struct {
    const char* label;
    Kind kind;
    bool marked;
    bool warned;
    bool kept;
  } cases[] = {
      {"a registered kind", Kind::ZbCloudSync, true, false, true},
      {"a kind not in this build", Kind::WhisperSync, false, true, false},
      {"local only", Kind::ZbSaveLocalOnly, false, false, false},
      {"an unknown value", static_cast<Kind>(7), false, false, false},
  };
  engine::SceneManager::RegisterScene("One", [] {});
  engine::SceneManager::RegisterScene("Two", [] {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::SceneManager::LoadSceneNow("One");
    // The first row's facade outlives its scene; without this reset the next row would get it back
    // and its own kind would not be read.
    ZbFileIOCloudSync::SetInstance({});
    Use(c.kind);
    engine::LogCapture log;
    auto facade = ZbFileIOCloudSync::instance();
    ASSERT_TRUE(facade);
    auto* marked = dynamic_cast<MarkedKind*>(facade.get());
    EXPECT_EQ(marked != nullptr, c.marked);
    if (marked) {
      EXPECT_TRUE(marked->initialised);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    // Holds for the marked kind too, because it does not override the base file access.
    EXPECT_EQ(&facade->GetDefaultFileIO(), &ZbFileIO::instance());
    engine::SceneManager::LoadSceneNow("Two");
    EXPECT_EQ(static_cast<bool>(facade), c.kept);
    // When the facade is gone, this call makes a new one in the second scene, so the comparison is
    // false.
    EXPECT_EQ(ZbFileIOCloudSync::instance() == facade, c.kept);
  }
}

}  // namespace
