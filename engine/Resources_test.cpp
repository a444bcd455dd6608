/*
 * Exercises asset loading through engine::Resources with JSON files on disk. The fixture gives a
 * test its own temporary folder and makes it the assets root; the test then writes files, loads
 * them by name and compares pointers, field values, cache state and captured log lines. Root,
 * cache and type registrations last for the whole process, so TearDown empties the cache and drops
 * the root, while registrations stay and are seen by later tests. OnDestroy calls are tallied in a
 * static counter that SetUp sets back to zero.
 */
#include "engine/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

struct Counter {
  static inline int destroyed = 0;
};

class TestAsset : public engine::ScriptableObject {
 public:
  // The defaults differ from the values in Partial.json and PlayerDB.json, so a default that was
  // kept can be told from a value that was read.
  int count = 3;
  std::string label = "none";

 protected:
  void OnDestroy() override { ++Counter::destroyed; }
};

// Found by argument-dependent lookup when Resources::Read calls get_to. The field table is built
// on the first call and shared by later ones; a key it does not list makes the read fail, which
// the "lable" cases rely on.
void from_json(const nlohmann::json& j, TestAsset& a) {
  static const auto fields =
      engine::json::Fields<TestAsset>().Add("count", &TestAsset::count).Add("label", &TestAsset::label);
  fields.Read(j, a);
}

class OtherAsset : public engine::ScriptableObject {};
void from_json(const nlohmann::json&, OtherAsset&) {}

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id separates test programs running at the same time, the counter separates tests
    // within one process.
    base_ = fs::temp_directory_path() / ("tt-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    root_ = base_ / "assets";
    fs::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
    Counter::destroyed = 0;
  }
  void TearDown() override {
    engine::Resources::UnloadAll();
    engine::Resources::SetRoot("");
    std::error_code error;
    fs::remove_all(base_, error);
  }
  // Replaces the file if it exists. The temporary stream closes at the end of its statement, so
  // the text is written out before a following Load reads it.
  void Write(const fs::path& relative, const std::string& text) {
    fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path base_;
  fs::path root_;
};

TEST_F(ResourcesTest, MissingKeysKeepConstructorDefaults) {
  Write("Partial.json", R"({"count": 9})");
  Write("TournamentsDefinitions/PlayerDB.json", R"({"label": "db"})");
  auto partial = engine::Resources::Load<TestAsset>("Partial");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->count, 9);
  EXPECT_EQ(partial->label, "none");
  EXPECT_EQ(partial->name(), "Partial");
  auto nested = engine::Resources::Load<TestAsset>("TournamentsDefinitions/PlayerDB");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->count, 3);
  EXPECT_EQ(nested->label, "db");
  EXPECT_EQ(nested->name(), "PlayerDB");
  EXPECT_EQ(nested->ToString(), "PlayerDB (ScriptableObject)");
}

TEST_F(ResourcesTest, BadAssetsAreLoggedAndNull) {
  Write("NotJson.json", "{ count: ");
  Write("Mistyped.json", R"({"count": "three"})");
  // Valid JSON, but an array instead of an object, so it fails in the field read and not in the
  // parser.
  Write("List.json", "[1, 2]");
  struct Case {
    const char* name;
    const char* logged;
  };
  const Case cases[] = {
      {"Missing", "not found"},          {"Folder/Missing", "not found"}, {"NotJson", "could not be read"},
      {"Mistyped", "could not be read"}, {"List", "could not be read"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<TestAsset>(c.name), nullptr) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    EXPECT_TRUE(log.Contains(c.name)) << c.name;
    EXPECT_FALSE(engine::Resources::IsLoaded(c.name)) << c.name;
  }
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefused) {
  // This file exists one level above the root, so a null result for "../Outside" comes from the
  // name check and not from a missing file.
  std::ofstream(base_ / "Outside.json") << R"({"count": 1})";
  Write("Inside.json", R"({"count": 2})");
  for (const char* name :
       {"../Outside", "a/../../Outside", "./Inside", "", "/Inside", "a//Inside", "Inside/", "..", "a\\..\\Outside"}) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<TestAsset>(name), nullptr) << name;
    EXPECT_TRUE(log.Contains("refused")) << name;
  }
  EXPECT_TRUE(engine::Resources::Load<TestAsset>("Inside"));
}

TEST_F(ResourcesTest, CachedUntilUnloaded) {
  Write("Cached.json", R"({"count": 1})");
  auto first = engine::Resources::Load<TestAsset>("Cached");
  Write("Cached.json", R"({"count": 2})");
  EXPECT_EQ(engine::Resources::Load<TestAsset>("Cached"), first);
  EXPECT_EQ(first->count, 1);

  engine::Resources::Unload("Cached");
  // The test's own pointer keeps the memory valid, yet the asset counts as dead once the cache
  // drops it.
  EXPECT_FALSE(engine::IsAlive(first));
  EXPECT_EQ(Counter::destroyed, 0);
  auto second = engine::Resources::Load<TestAsset>("Cached");
  ASSERT_TRUE(second);
  // While first is still held, a new object cannot get its address, so unequal pointers prove a
  // new asset.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->count, 2);
  EXPECT_TRUE(engine::IsAlive(second));
}

// Kept parsed files: a new asset each load, made from the first read of the file, also for a
// name that links to the same file and for a file that could not be read; off, files are read
// again.
TEST_F(ResourcesTest, KeptParsedFilesMakeNewAssetsWithoutReadingTheFileAgain) {
  Write("Kept.json", R"({"count": 1})");
  Write("Broken.json", "{ count: ");
  fs::create_directories(root_ / "Linked");
  fs::create_symlink(root_ / "Kept.json", root_ / "Linked/Kept.json");
  engine::Resources::KeepParsedFiles(true);
  auto first = engine::Resources::Load<TestAsset>("Kept");
  ASSERT_TRUE(first);
  EXPECT_FALSE(engine::Resources::Load<TestAsset>("Broken"));
  // Both files change after their first read. A second read would give 2 for Kept and a usable
  // Broken, so the old results below show that the kept contents were used.
  Write("Kept.json", R"({"count": 2})");
  Write("Broken.json", R"({"count": 3})");
  engine::Resources::UnloadAll();
  auto again = engine::Resources::Load<TestAsset>("Kept");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->count, 1);
  again->count = 7;  // a change to one asset is not kept for the next
  auto linked = engine::Resources::Load<TestAsset>("Linked/Kept");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->count, 1);
  {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<TestAsset>("Broken"));
    EXPECT_TRUE(log.Contains("could not be read"));
  }
  EXPECT_FALSE(engine::Resources::Load<TestAsset>("Missing"));

  engine::Resources::KeepParsedFiles(false);
  // Needed besides turning the keeping off: the cached Kept, changed to 7 above, and Linked/Kept
  // with 1 would otherwise be returned without a look at the files.
  engine::Resources::UnloadAll();
  EXPECT_EQ(engine::Resources::Load<TestAsset>("Kept")->count, 2);
  EXPECT_EQ(engine::Resources::Load<TestAsset>("Linked/Kept")->count, 2);
  EXPECT_EQ(engine::Resources::Load<TestAsset>("Broken")->count, 3);
}

TEST_F(ResourcesTest, ANameCachedAsAnotherTypeIsRefused) {
  // An empty object suits both types, so only the type of the cached asset can cause the refusal.
  Write("Shared.json", "{}");
  ASSERT_TRUE(engine::Resources::Load<TestAsset>("Shared"));
  engine::LogCapture log;
  EXPECT_EQ(engine::Resources::Load<OtherAsset>("Shared"), nullptr);
  EXPECT_TRUE(log.Contains("another type"));
  EXPECT_TRUE(engine::Resources::Load<TestAsset>("Shared"));
}

TEST_F(ResourcesTest, RegisteredAssetsLoadAsTheirTypeAndTheErrorNamesAssetAndKey) {
  Write("Registered.json", R"({"count": 8})");
  Write("Strict.json", R"({"count": 1, "lable": "x"})");
  engine::Resources::RegisterAssetType<TestAsset>("Registered");
  engine::Resources::RegisterAssetType<TestAsset>("Strict");
  const auto names = engine::Resources::RegisteredAssetNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Registered"), names.end());

  auto asset = std::dynamic_pointer_cast<TestAsset>(engine::Resources::LoadRegistered("Registered"));
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->count, 8);
  engine::LogCapture log;
  EXPECT_EQ(engine::Resources::LoadRegistered("Strict"), nullptr);
  EXPECT_TRUE(log.Contains("asset \"Strict\""));
  EXPECT_TRUE(log.Contains("lable: unknown key"));
  EXPECT_EQ(engine::Resources::LoadRegistered("Unregistered"), nullptr);
  EXPECT_TRUE(log.Contains("\"Unregistered\" has no registered type"));
}

TEST_F(ResourcesTest, DestroyingNotifiesOnce) {
  Write("A.json", "{}");
  Write("B.json", "{}");
  auto a = engine::Resources::Load<TestAsset>("A");
  auto b = engine::Resources::Load<TestAsset>("B");
  engine::ScriptableObject::Destroy(a);
  // A second Destroy on a dead asset must not call OnDestroy again, so the tally stays at 1.
  engine::ScriptableObject::Destroy(a);
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_FALSE(engine::IsAlive(a));
  EXPECT_FALSE(engine::Resources::IsLoaded("A"));
  EXPECT_TRUE(engine::Resources::IsLoaded("B"));
  engine::Resources::UnloadAll();
  // One call came from Destroy and one from UnloadAll; the asset destroyed earlier had already
  // left the cache, so it is not notified twice.
  EXPECT_EQ(Counter::destroyed, 2);
  EXPECT_FALSE(engine::IsAlive(b));
  EXPECT_FALSE(engine::Resources::IsLoaded("B"));
}

TEST_F(ResourcesTest, CheckingTheRegisteredAssetsReadsEachOnceAndLeavesTheCacheAsItWas) {
  engine::Resources::RegisterAssetType<TestAsset>("Checked/Catalogue");
  engine::Resources::RegisterAssetType<TestAsset>("Checked/Table");
  // Registrations from tests that ran earlier in this process are checked too, and their files
  // went with the old root. An empty object for each name makes the set readable, since absent
  // keys keep their defaults.
  for (const std::string& name : engine::Resources::RegisteredAssetNames()) Write(name + ".json", "{}");
  Write("Checked/Table.json", R"({"count": 5})");
  auto kept = engine::Resources::Load<TestAsset>("Checked/Table");
  {
    engine::LogCapture log;
    EXPECT_TRUE(engine::Resources::CheckRegistered());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
  EXPECT_FALSE(engine::Resources::IsLoaded("Checked/Catalogue"));
  EXPECT_TRUE(engine::IsAlive(kept));  // a loaded one is not read again
  EXPECT_EQ(engine::Resources::Load<TestAsset>("Checked/Table"), kept);

  // A truncated file, a refused key and a missing file: one error line each.
  const struct {
    const char* text;  // null: no file
    const char* error;
  } cases[] = {
      {R"({"count": 4, "lab)", "could not be read"},
      {R"({"count": 4, "lable": "x"})", "lable: unknown key"},
      {nullptr, "not found at"},
  };
  for (const auto& c : cases) {
    if (c.text != nullptr) {
      Write("Checked/Catalogue.json", c.text);
    } else {
      fs::remove(root_ / "Checked/Catalogue.json");
    }
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::CheckRegistered()) << c.error;
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.error;
    EXPECT_TRUE(log.Contains("asset \"Checked/Catalogue\"")) << c.error;
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
}

TEST_F(ResourcesTest, RequiredAssetsStopStartUpWithAClearMessage) {
  Write("Config.json", R"({"count": 4})");
  EXPECT_EQ(engine::Resources::LoadRequired<TestAsset>("Config")->count, 4);
  engine::LogCapture log;
  try {
    engine::Resources::LoadRequired<TestAsset>("StoreItemsConfig");
    FAIL() << "no exception";
  } catch (const engine::MissingAssetError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("\"StoreItemsConfig\""), std::string::npos) << what;
    EXPECT_NE(what.find((root_ / "StoreItemsConfig.json").string()), std::string::npos) << what;
  }
  EXPECT_TRUE(log.Contains("cannot start"));
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  // The failed load asked the application to quit with code 1; that state is static and would
  // carry over into later tests.
  engine::Application::Reset();
}

TEST_F(ResourcesTest, RootComesFromTheOptionWhenNotSet) {
  // A folder set through SetRoot wins over the option, so the one from SetUp has to go first.
  engine::Resources::SetRoot("");
  auto previous = engine::CommandLine::Option("assets-dir");
  engine::CommandLine::Set("assets-dir", root_.string());
  Write("FromOption.json", R"({"count": 5})");
  EXPECT_EQ(engine::Resources::root(), root_.string());
  auto asset = engine::Resources::Load<TestAsset>("FromOption");
  // Put back before the assertion, because a failing ASSERT_TRUE leaves the test at once and would
  // skip it.
  engine::CommandLine::Set("assets-dir", previous);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->count, 5);
}

}  // namespace
