/*
 * Runs the two asset getters against real JSON files in a temporary folder that serves as the
 * resource root. AssetSingletonTest writes a file, calls a probe's getter and then unloads,
 * destroys or resets to see whether the next call reuses, reloads or answers null.
 * LoadedSingletonTest builds on the same fixture, so both share the root folder and its cleanup.
 * The probes count Init calls, puts and loads, which separates an asset taken from the slot from a
 * fresh load.
 */
#include "core/AssetSingleton.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"

namespace {

// The getter loads by type name and WriteAsset writes SettingsProbe.json, so the type name and the
// file name must stay in step.
class SettingsProbe : public AssetSingleton<SettingsProbe> {
 public:
  static constexpr const char* kTypeName = "SettingsProbe";
  // Static because a reload makes a new object: a count kept in the object would start at 0 again
  // and hide the second Init.
  static inline int inits = 0;
  // The default differs from the 4, 5 and 9 the tests use, so a level that was not read from the
  // file shows up.
  int level = 1;
  void Init() override { ++inits; }
};

// Found through the argument's namespace by nlohmann's lookup, so it has to stay beside
// SettingsProbe. The field table is built on the first call and reused.
void from_json(const nlohmann::json& j, SettingsProbe& s) {
  static const auto fields = engine::json::Fields<SettingsProbe>().Add("level", &SettingsProbe::level);
  fields.Read(j, s);
}

namespace fs = std::filesystem;

class AssetSingletonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("tt-asset-singleton-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
    // The counter outlives a test, so each one starts it from 0.
    SettingsProbe::inits = 0;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Resources::SetRoot("");
    std::error_code error;
    // The error_code overload reports a failed removal instead of throwing, so leftover files do
    // not fail a test.
    fs::remove_all(root_, error);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load; a second call replaces the file's content.
  void WriteAsset(const std::string& text) { std::ofstream(root_ / "SettingsProbe.json") << text; }
  fs::path root_;
};

TEST_F(AssetSingletonTest, LoadsByTypeNameAndInitialisesOnce) {
  WriteAsset(R"({"level": 4})");
  engine::LogCapture log;
  auto settings = SettingsProbe::instance();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->level, 4);
  EXPECT_EQ(SettingsProbe::inits, 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Loading singleton from SettingsProbe"));
  log.Clear();
  // The slot still holds a live asset, so the getter returns before its log line and before Init.
  EXPECT_EQ(SettingsProbe::instance(), settings);
  EXPECT_EQ(SettingsProbe::inits, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetSingletonTest, AnUnloadedAssetIsLoadedAgain) {
  WriteAsset(R"({"level": 4})");
  auto first = SettingsProbe::instance();
  engine::Resources::Unload("SettingsProbe");
  WriteAsset(R"({"level": 5})");
  engine::LogCapture log;
  auto second = SettingsProbe::instance();
  ASSERT_TRUE(second);
  // The test still holds first, so the new asset cannot reuse its address and the comparison is
  // meaningful.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->level, 5);
  EXPECT_EQ(SettingsProbe::inits, 2);
  EXPECT_TRUE(log.Has("Loading singleton from SettingsProbe"));
}

// Destroying runs OnDestroy, which sets applicationIsQuitting. The getter then returns null ahead
// of its log line, and asking twice shows that the first null answer changes nothing.
TEST_F(AssetSingletonTest, ADestroyedAssetLeavesTheGetterNullWithoutALine) {
  WriteAsset("{}");
  auto settings = SettingsProbe::instance();
  engine::ScriptableObject::Destroy(settings);
  engine::LogCapture log;
  EXPECT_FALSE(SettingsProbe::instance());
  EXPECT_FALSE(SettingsProbe::instance());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(SettingsProbe::applicationIsQuitting);
}

TEST_F(AssetSingletonTest, AMissingAssetIsLoggedAndNotInitialised) {
  engine::LogCapture log;
  EXPECT_FALSE(SettingsProbe::instance());
  EXPECT_EQ(SettingsProbe::inits, 0);
  // The getter itself logs only at Info level, so this one error comes from the failed load.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // Once the file is there, the next call loads it.
  WriteAsset("{}");
  // A failed load leaves no live asset in the slot and does not set the quitting flag, so the
  // getter tries again.
  EXPECT_TRUE(SettingsProbe::instance());
}

TEST_F(AssetSingletonTest, AnAssetPutInIsUsedWithoutALoadUntilTheReset) {
  WriteAsset(R"({"level": 4})");
  auto own = std::make_shared<SettingsProbe>();
  own->level = 9;
  engine::Services::Put<SettingsProbe>(own);
  engine::LogCapture log;
  EXPECT_EQ(SettingsProbe::instance(), own);
  // Init belongs to the load path; an asset put in from outside is handed back as it is.
  EXPECT_EQ(SettingsProbe::inits, 0);
  EXPECT_TRUE(log.lines().empty());

  // The reset empties the slot, so the level goes from the 9 put in to the 4 in the file, and Init
  // runs for the first time.
  engine::Runtime::Reset();
  auto loaded = SettingsProbe::instance();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->level, 4);
  EXPECT_EQ(SettingsProbe::inits, 1);
  // A destroyed asset keeps the getter null only until the next reset.
  engine::ScriptableObject::Destroy(loaded);
  EXPECT_FALSE(SettingsProbe::instance());
  engine::Runtime::Reset();
  EXPECT_TRUE(SettingsProbe::instance());
}

// Its getter is asked for the first time only after its asset, loaded by name, was destroyed.
class LoadedByNameProbe : public AssetSingleton<LoadedByNameProbe> {
 public:
  static constexpr const char* kTypeName = "LoadedByNameProbe";
};

void from_json(const nlohmann::json&, LoadedByNameProbe&) {}

// Without a getter call, OnDestroy is what registers the reset hook, while the reset is already
// under way. The flag reads false afterwards only if that hook still runs within the same reset.
TEST_F(AssetSingletonTest, AnAssetLoadedByNameAndDestroyedByAResetLeavesTheGetterWorking) {
  std::ofstream(root_ / "LoadedByNameProbe.json") << "{}";
  ASSERT_TRUE(engine::Resources::Load<LoadedByNameProbe>("LoadedByNameProbe"));
  engine::Runtime::Reset();  // destroys the cached asset
  EXPECT_FALSE(LoadedByNameProbe::applicationIsQuitting);
  EXPECT_TRUE(LoadedByNameProbe::instance());
}

// The loaded kind: an asset by its kAssetName, numbered on every put.
class TableProbe : public engine::ScriptableObject, public LoadedSingleton<TableProbe> {
 public:
  static constexpr const char* kAssetName = "Tables/TableProbe";
  int level = 1;
  int numbered = 0;
  // The count lives in the object, so a newly loaded asset starts at 0 and reads 1 after its first
  // put.
  void OnSetInstance() { ++numbered; }
};

void from_json(const nlohmann::json& j, TableProbe& t) {
  static const auto fields = engine::json::Fields<TableProbe>().Add("level", &TableProbe::level);
  fields.Read(j, t);
}

// Its own load sets the asset up.
class TunedProbe : public engine::ScriptableObject, public LoadedSingleton<TunedProbe> {
 public:
  int level = 1;
  static inline int loads = 0;
  // Declaring this makes the getter skip the kAssetName path, which is why the class has no
  // kAssetName.
  static std::shared_ptr<TunedProbe> LoadInstance() {
    ++loads;
    auto tuned = engine::Resources::Load<TunedProbe>("TableProbe");
    // A missing asset stays null and goes back to the getter unchanged.
    if (tuned) tuned->level *= 10;
    return tuned;
  }
};

void from_json(const nlohmann::json& j, TunedProbe& t) {
  static const auto fields = engine::json::Fields<TunedProbe>().Add("level", &TunedProbe::level);
  fields.Read(j, t);
}

class LoadedSingletonTest : public AssetSingletonTest {
 protected:
  void WriteTable(const std::string& text) {
    fs::create_directories(root_ / "Tables");
    std::ofstream(root_ / "Tables" / "TableProbe.json") << text;
  }
};

TEST_F(LoadedSingletonTest, LoadsByTheAssetNameAgainOnceUnloadedOrDestroyed) {
  engine::LogCapture log;
  EXPECT_FALSE(TableProbe::instance());  // missing: nothing is kept
  EXPECT_FALSE(TableProbe::HasInstance());
  WriteTable(R"({"level": 4})");
  auto first = TableProbe::instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->level, 4);
  EXPECT_EQ(first->numbered, 1);
  EXPECT_EQ(TableProbe::instance(), first);
  // The second call found the asset in the slot and made no new put, so the count stays at 1.
  EXPECT_EQ(first->numbered, 1);

  engine::Resources::Unload("Tables/TableProbe");
  WriteTable(R"({"level": 5})");
  auto second = TableProbe::instance();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->level, 5);

  // Unlike AssetSingleton, a destroyed asset does not leave the getter null.
  engine::ScriptableObject::Destroy(second);
  auto third = TableProbe::instance();
  ASSERT_TRUE(third);
  EXPECT_NE(third, second);
  EXPECT_EQ(third->numbered, 1);
}

TEST_F(LoadedSingletonTest, AnAssetPutInIsUsedUntilTheResetAndAClassMayLoadItsOwnWay) {
  WriteTable(R"({"level": 4})");
  auto own = std::make_shared<TableProbe>();
  own->level = 9;
  TableProbe::SetInstance(own);
  EXPECT_EQ(TableProbe::instance(), own);
  // One put by SetInstance; the getter call above added none.
  EXPECT_EQ(own->numbered, 1);
  engine::Runtime::Reset();
  ASSERT_TRUE(TableProbe::instance());
  EXPECT_EQ(TableProbe::instance()->level, 4);

  TunedProbe::loads = 0;
  std::ofstream(root_ / "TableProbe.json") << R"({"level": 3})";
  ASSERT_TRUE(TunedProbe::instance());
  // The file's 3 times 10 gives 30. A second trip through LoadInstance would raise loads to 2, so
  // the count shows that the slot answered.
  EXPECT_EQ(TunedProbe::instance()->level, 30);
  EXPECT_EQ(TunedProbe::loads, 1);
}

}  // namespace
