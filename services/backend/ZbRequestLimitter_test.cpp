#include "services/backend/ZbRequestLimitter.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "platform/ZbImageRequestCache.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

// A nonce request that notes when the limiter starts it and when its transfer begins.
class NotedRequest : public Backend::NonceRequest {
 public:
  NotedRequest(int index, std::vector<int>* started, std::vector<int>* sent)
      : index_(index), started_(started), sent_(sent) {}
  engine::Routine RequestCoroutine() override {
    started_->push_back(index_);
    return NonceRequest::RequestCoroutine();
  }
  std::unique_ptr<WebRequest> CreateQuery() override {
    sent_->push_back(index_);
    return NonceRequest::CreateQuery();
  }

 private:
  int index_;
  std::vector<int>* started_;
  std::vector<int>* sent_;
};

std::vector<uint8_t> Png(int width, int height, uint8_t shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, shade);
  return *engine::Texture2D(width, height, std::move(rgba)).EncodeToPNG();
}

using ZbRequestLimitterTest = StandInTest;

TEST_F(ZbRequestLimitterTest, RunsFourAtOnceInTheOrderQueued) {
  engine::Ref<ZbRequestLimitter> limiter = ZbRequestLimitter::instance();
  std::vector<int> started;
  std::vector<int> sent;
  std::vector<int> completed;
  server->HoldAnswers(true);
  for (int i = 0; i < 10; ++i) {
    auto request = std::make_shared<NotedRequest>(i, &started, &sent);
    request->onComplete = [&completed, i](Backend::ServerRequest& r) {
      EXPECT_EQ(r.status, Status::Success);
      completed.push_back(i);
    };
    limiter->Add(request);
  }
  engine::Runtime::Step();  // the first four start
  EXPECT_EQ(limiter->runningCount(), 4u);
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(sent.empty());  // their first step comes in the next frame
  engine::Runtime::Step();
  EXPECT_EQ(sent, (std::vector<int>{3, 2, 1, 0}));  // stepped from the last to the first
  ASSERT_TRUE(StepUntil([&] { return server->RequestCount("client/nonce") == 4; }));
  for (int i = 0; i < 20; ++i) engine::Runtime::Step();
  EXPECT_EQ(server->RequestCount("client/nonce"), 4);
  EXPECT_EQ(limiter->pendingCount(), 6u);

  server->HoldAnswers(false);
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_LE(limiter->runningCount(), 4u);
    return completed.size() == 10;
  }));
  // Every request started in the order it was queued, never more than four at once.
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(limiter->runningCount(), 0u);
}

TEST_F(ZbRequestLimitterTest, AStoppedGroupNeverCompletesAndTheGroupIdCanBeUsedAgain) {
  engine::Ref<ZbRequestLimitter> limiter = ZbRequestLimitter::instance();
  const int group = limiter->GetGroupId();
  EXPECT_EQ(limiter->GetGroupId(), group + 1);
  server->HoldAnswers(true);
  int stoppedCalls = 0;
  for (int i = 0; i < 6; ++i) {
    auto request = std::make_shared<Backend::NonceRequest>();
    request->groupId = group;
    request->onComplete = [&](Backend::ServerRequest&) { ++stoppedCalls; };
    limiter->Add(request);
  }
  ASSERT_TRUE(StepUntil([&] { return server->RequestCount("client/nonce") == 4; }));
  limiter->StopRequestsWithGroup(group);
  EXPECT_EQ(limiter->runningCount() + limiter->pendingCount(), 0u);
  server->HoldAnswers(false);

  bool later = false;
  auto again = std::make_shared<Backend::NonceRequest>();
  again->groupId = group;
  again->onComplete = [&](Backend::ServerRequest& r) { later = r.status == Status::Success; };
  limiter->Add(again);
  ASSERT_TRUE(StepUntil([&] { return later; }));
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_EQ(stoppedCalls, 0);
}

TEST_F(ZbRequestLimitterTest, PicturesDownloadAndComeBackFromTheirFileAfterTheMemoryIsCleared) {
  server->PutImage("me.png", Png(3, 2, 200));
  server->PutImage("broken.png", {1, 2, 3});
  const std::string url = server->baseUrl() + "images/me.png";
  auto fetch = [&](const std::string& address, Backend::CacheStategy cache) {
    auto request = std::make_shared<Backend::TextureRequest>(address);
    request->cache = cache;
    bool done = false;
    request->onComplete = [&done](Backend::ServerRequest&) { done = true; };
    ZbRequestLimitter::instance()->Add(request);
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return request;
  };

  auto first = fetch(url, Backend::CacheStategy::CacheToFile);
  ASSERT_EQ(first->status, Status::Success) << first->errorMessage();
  ASSERT_NE(first->response(), nullptr);
  EXPECT_EQ(first->response()->width(), 3);
  EXPECT_EQ(first->response()->height(), 2);
  EXPECT_EQ(first->response()->pixels().front(), 200);

  // Before a match the memory is cleared; the picture still comes from its file, with no transfer.
  ZbImageRequestCache::Instance().ClearCache();
  auto second = fetch(url, Backend::CacheStategy::GetFromCache);
  ASSERT_EQ(second->status, Status::Success);
  EXPECT_EQ(second->response()->pixels(), first->response()->pixels());
  EXPECT_EQ(server->RequestCount("images/me.png"), 1);

  // The file survives a restart.
  Restart();
  auto third = fetch(url, Backend::CacheStategy::GetFromCache);
  EXPECT_EQ(third->status, Status::Success);
  EXPECT_EQ(server->RequestCount("images/me.png"), 1);

  auto broken = fetch(server->baseUrl() + "images/broken.png", Backend::CacheStategy::CacheToFile);
  EXPECT_EQ(broken->status, Status::Error);
  EXPECT_EQ(broken->errorMessage(), "The answer is no picture");
  EXPECT_EQ(broken->response(), nullptr);
  auto missing = fetch(server->baseUrl() + "images/none.png", Backend::CacheStategy::GetFromCache);
  EXPECT_EQ(missing->status, Status::Error);
  EXPECT_EQ(missing->errorMessage(), "no such picture");
  EXPECT_EQ(ZbImageRequestCache::Instance().size(), 1u);
}

TEST_F(ZbRequestLimitterTest, AnExpiredPictureIsDownloadedAgain) {
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());
  server->PutImage("p.png", Png(1, 1, 9));
  const std::string url = server->baseUrl() + "images/p.png";
  for (int round = 0; round < 2; ++round) {
    auto request = std::make_shared<Backend::TextureRequest>(url);
    request->cache = Backend::CacheStategy::CacheToFile;
    request->cacheTimeToLive = std::chrono::seconds(10);
    bool done = false;
    request->onComplete = [&done](Backend::ServerRequest&) { done = true; };
    ZbRequestLimitter::instance()->Add(request);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(request->status, Status::Success);
    engine::WallClock::Advance(11 * engine::WallClock::kTicksPerSecond);
  }
  EXPECT_EQ(server->RequestCount("images/p.png"), 2);
}

}  // namespace
