#include "services/backend/ZbFetchTextureIncremental.h"

#include <gtest/gtest.h>

#include "services/backend/ZbRequestCache.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using services::testing::StandInTest;
using Fetch = ZbFetchTextureIncremental;

std::vector<uint8_t> Png(uint8_t shade) {
  return *engine::Texture2D(1, 1, std::vector<uint8_t>{shade, shade, shade, 255}).EncodeToPNG();
}

struct Increment {
  std::vector<Fetch::TextureResult> results;
  bool hadList = false;
  bool finished = false;
};

using ZbFetchTextureIncrementalTest = StandInTest;

TEST_F(ZbFetchTextureIncrementalTest, FetchesSixPicturesInAnIncrementOfFourThenTwo) {
  std::vector<Fetch::TextureRequest> list;
  for (int i = 0; i < 6; ++i) {
    server->PutImage(std::to_string(i) + ".png", Png(static_cast<uint8_t>(i * 10)));
    // Picture 5 is missing: its result has no picture, and the increment still completes.
    const std::string name = i == 5 ? "missing.png" : std::to_string(i) + ".png";
    list.push_back({100 + i, server->baseUrl() + "images/" + name});
  }
  std::vector<Increment> increments;
  Fetch::instance()->GetTicketForFetchTexturesQueue(list, [&](const std::vector<Fetch::TextureResult>* r, bool done) {
    increments.push_back({r ? *r : std::vector<Fetch::TextureResult>{}, r != nullptr, done});
  });
  ASSERT_TRUE(StepUntil([&] { return increments.size() == 2; }));
  EXPECT_EQ(increments[0].results.size(), 4u);
  EXPECT_FALSE(increments[0].finished);
  EXPECT_EQ(increments[1].results.size(), 2u);
  EXPECT_TRUE(increments[1].finished);
  for (const auto& result : increments[1].results) {
    EXPECT_EQ(result.texture == nullptr, result.textureSetId == 105) << result.textureSetId;
  }
  EXPECT_EQ(Fetch::instance()->currentTicket(), -1);
  // The pictures stay in the memory cache under their address.
  EXPECT_TRUE(ZbRequestCache::Instance().Get<Fetch::Picture>(list[0].url));
}

TEST_F(ZbFetchTextureIncrementalTest, AnEmptyListIsDoneAtOnceAndTicketsGoInTurn) {
  std::vector<Increment> increments;
  const int first =
      Fetch::instance()->GetTicketForFetchTexturesQueue({}, [&](const std::vector<Fetch::TextureResult>* r, bool done) {
        increments.push_back({{}, r != nullptr, done});
      });
  ASSERT_EQ(increments.size(), 1u);
  EXPECT_FALSE(increments[0].hadList);
  EXPECT_TRUE(increments[0].finished);

  // A stopped ticket that is not current is skipped when its turn comes.
  server->PutImage("a.png", Png(1));
  server->HoldAnswers(true);
  bool secondDone = false;
  bool thirdCalled = false;
  bool fourthDone = false;
  const int second = Fetch::instance()->GetTicketForFetchTexturesQueue(
      {{1, server->baseUrl() + "images/a.png"}},
      [&](const std::vector<Fetch::TextureResult>*, bool done) { secondDone = done; });
  const int third = Fetch::instance()->GetTicketForFetchTexturesQueue(
      {{2, server->baseUrl() + "images/a.png"}},
      [&](const std::vector<Fetch::TextureResult>*, bool) { thirdCalled = true; });
  Fetch::instance()->GetTicketForFetchTexturesQueue(
      {{3, server->baseUrl() + "images/a.png"}},
      [&](const std::vector<Fetch::TextureResult>*, bool done) { fourthDone = done; });
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(Fetch::instance()->currentTicket(), second);
  Fetch::instance()->StopRequest(third);
  server->HoldAnswers(false);
  ASSERT_TRUE(StepUntil([&] { return fourthDone; }));
  EXPECT_TRUE(secondDone);
  EXPECT_FALSE(thirdCalled);
}

}  // namespace
