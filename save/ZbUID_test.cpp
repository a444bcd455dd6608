#include "save/ZbUID.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/testing/TempDataDir.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The hyphenated lower-case form of a random (version 4) GUID.
bool IsGuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

class ZbUIDTest : public ::testing::Test {
 protected:
  void SetUp() override { ZbUID::uid.clear(); }
  void TearDown() override { ZbUID::uid.clear(); }
  TempDataDir dir_;
};

TEST_F(ZbUIDTest, FirstStartMakesAndSavesAGuid) {
  std::string id = ZbUID::InstallId();
  EXPECT_TRUE(IsGuid(id)) << id;
  EXPECT_EQ(ReadFile(dir_.File("zbuid.txt")), id);
  // Later calls answer from memory, not the file.
  std::ofstream(dir_.File("zbuid.txt")) << "changed";
  EXPECT_EQ(ZbUID::InstallId(), id);
}

TEST_F(ZbUIDTest, AnExistingIdIsKept) {
  std::ofstream(dir_.File("zbuid.txt")) << "0f8fad5b-d9cb-469f-a165-70867728950e";
  EXPECT_EQ(ZbUID::InstallId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(ReadFile(dir_.File("zbuid.txt")), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(ZbUIDTest, AnEmptyOrUnreadableFileGetsANewId) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }},
      {"blanks", [](const std::filesystem::path& p) { std::ofstream(p) << " \n"; }},
      {"a folder in its place", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
  };
  for (const auto& c : cases) {
    ZbUID::uid.clear();
    std::filesystem::remove_all(dir_.File("zbuid.txt"));
    c.make(dir_.File("zbuid.txt"));
    std::string id = ZbUID::InstallId();
    EXPECT_TRUE(IsGuid(id)) << c.what << ": " << id;
    EXPECT_EQ(ZbUID::InstallId(), id) << c.what;
  }
  // The empty file was replaced by the new id.
  std::filesystem::remove_all(dir_.File("zbuid.txt"));
  std::ofstream{dir_.File("zbuid.txt")};
  ZbUID::uid.clear();
  std::string id = ZbUID::InstallId();
  EXPECT_EQ(ReadFile(dir_.File("zbuid.txt")), id);
}

TEST_F(ZbUIDTest, NewGuidsAreDistinctAndNotStored) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string g = ZbUID::NewGuid();
    ASSERT_TRUE(IsGuid(g)) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_TRUE(ZbUID::uid.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.File("zbuid.txt")));
}

}  // namespace
