#include "save/store/ZbUID.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/testing/TempDataDir.h"
#include "save/store/ZbFileIO.h"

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

TEST_F(ZbUIDTest, AFileThatIsNotAShortPrintableLineGetsANewIdAndALogLine) {
  struct Case {
    const char* what;
    std::string text;
    bool kept;
  };
  const Case cases[] = {
      {"a GUID", "0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {"one character", "x", true},
      {"64 characters", std::string(64, 'a'), true},
      {"65 characters", std::string(65, 'a'), false},
      {"a 1 MB line", std::string(1 << 20, 'a'), false},
      {"binary", std::string("\x00\x01\xfe\xff", 4), false},
      {"a NUL inside", std::string("abc\0def", 7), false},
      {"several lines", "0f8fad5b-d9cb-469f-a165-70867728950e\nsecond", false},
      // Save writes no line break, so none is accepted.
      {"a trailing line break", "0f8fad5b-d9cb-469f-a165-70867728950e\n", false},
      {"a blank inside", "two words", false},
      {"a tab", "a\tb", false},
      {"DEL", "a\x7f", false},
      {"non-ASCII", "caf\xc3\xa9", false},
  };
  for (const auto& c : cases) {
    ZbUID::uid.clear();
    std::ofstream(dir_.File("zbuid.txt"), std::ios::binary | std::ios::trunc) << c.text;
    engine::LogCapture log;
    const std::string id = ZbUID::InstallId();
    if (c.kept) {
      EXPECT_EQ(id, c.text) << c.what;
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << c.what;
    } else {
      EXPECT_TRUE(IsGuid(id)) << c.what << ": " << id.substr(0, 80);
      EXPECT_TRUE(log.Contains("The install id file zbuid.txt does not hold an id")) << c.what;
    }
    EXPECT_EQ(ReadFile(dir_.File("zbuid.txt")), id) << c.what;
    EXPECT_EQ(ZbUID::ParseId(c.text).has_value(), c.kept) << c.what;
  }
}

// A store whose install id file never ends and that counts what was read of it.
class EndlessFileStore : public ZbFileIO {
 public:
  bool FileExists(const std::string&) override { return true; }
  std::unique_ptr<std::istream> FileReadStream(const std::string&) override {
    return std::make_unique<std::istream>(&endless_);
  }
  bool Write(const std::string&, const std::string& text) override {
    written = text;
    return true;
  }
  size_t bytesRead() const { return endless_.served; }
  std::string written;

 private:
  struct Endless : std::streambuf {
    char buffer[16];
    size_t served = 0;
    int_type underflow() override {
      std::fill(std::begin(buffer), std::end(buffer), 'a');
      setg(buffer, buffer, std::end(buffer));
      served += sizeof buffer;
      return traits_type::to_int_type('a');
    }
  } endless_;
};

TEST_F(ZbUIDTest, OnlyTheStartOfAnEndlessFileIsRead) {
  auto store = std::make_shared<EndlessFileStore>();
  engine::Services::Put<ZbFileIO>(store);
  const std::string id = ZbUID::InstallId();
  EXPECT_TRUE(IsGuid(id)) << id.substr(0, 80);
  EXPECT_EQ(store->written, id);
  EXPECT_LE(store->bytesRead(), ZbUID::kMaxIdLength + 16);
  engine::Services::Remove<ZbFileIO>();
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
