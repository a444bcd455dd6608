// The friends' profiles fuzz check over its seeds and over answers built here: a friend whose
// career text decodes, one whose text is too long to be read, and one with no career file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"
#include "social/friends/FriendProfileConfig.h"
#include "social/testing/FuzzFriendProfiles.h"

namespace {

using Wrapper = FriendProfileConfig::FriendProfileWrapper;

class FriendProfilesSeedsTest : public engine::testing::EngineTest {};

TEST_F(FriendProfilesSeedsTest, EverySeedAndBuiltAnswerPassesTheCheck) {
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/FriendProfiles_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FuzzFriendProfiles(bytes);
    ++seeds;
  }
  EXPECT_GE(seeds, 5);

  CareerScoreDAO career;
  career.maxStageReached = 3;
  career.stageScores.emplace_back().stars = INT32_MAX;
  career.stageScores.emplace_back().stars = 7;
  const std::string text = ProtoIO::SerializeToByte64(&career).value_or("");
  FriendsProfiles reply;
  const auto add = [&](const std::string& id, std::optional<std::string> data) {
    auto& friendEntry = reply.profiles.emplace_back();
    friendEntry.id = id;
    friendEntry.name = "Friend " + id;
    if (data) {
      auto& file = friendEntry.files.emplace_back();
      file.key = "cs.bytes";
      file.data = std::move(data);
    }
  };
  add("read", text);
  // The same record padded past the bound: not decoded at all.
  std::string longText = text;
  while (longText.size() <= Wrapper::kMaxCareerTextSize) longText += text;
  add("long", longText);
  add("none", std::nullopt);
  const auto encoded = ProtoSerializer::Encode(reply);
  ASSERT_TRUE(encoded);
  FuzzFriendProfiles(*encoded);

  auto config = FriendProfileConfig::instance();
  ASSERT_TRUE(config);
  config->profileFiles = {{FriendProfileConfig::ProfileFileHandle::CareerStage, "cs.bytes"}};
  const Wrapper read(reply.profiles[0]);
  EXPECT_EQ(read.maxStageReached(), 3);
  // The stars of an outside record are capped, not overflowed.
  EXPECT_EQ(read.starsCollected(), INT32_MAX);
  EXPECT_EQ(Wrapper(reply.profiles[1]).careerScore, CareerScoreDAO{});
  EXPECT_EQ(Wrapper(reply.profiles[2]).careerScore, CareerScoreDAO{});
}

}  // namespace
