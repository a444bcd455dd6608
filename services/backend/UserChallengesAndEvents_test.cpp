// User challenges made by players, online events and replays: the paths the game carries as
// configuration, sent by the client's own request machinery (address below the base, signed, the
// flows' id and nonce) to the running stand-in.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "save/store/ProtoIO.h"
#include "services/backend/CatalogueRequest.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/WebRequest.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/OnlineEventRecords.h"
#include "services/models/UserChallengeRecords.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::Fetch;
using services::testing::FreshNonce;
using services::testing::QueryPairs;
using services::testing::Reply;
using services::testing::SignedTarget;
using services::testing::StandInTest;

// A signed request of one configured path: "app", its own keys in order, then "pid" and "nonce"
// from the flows when asked for; a body goes out as a signed text POST.
template <class T>
class PathRequest : public Backend::ProtoRequest<T>, public Backend::PidSetRequest, public Backend::NonceSetRequest {
 public:
  PathRequest(std::string path, QueryPairs keys, bool withPid, bool withNonce, std::string body = "")
      : path_(std::move(path)),
        keys_(std::move(keys)),
        withPid_(withPid),
        withNonce_(withNonce),
        body_(std::move(body)) {}

  void SetPid(const std::string& value) override { pid = value; }
  void SetNonce(const std::string& value) override { nonce = value; }

  std::string GetUrl() override {
    auto builder = backend_catalogue::At(path_);
    builder.addParams("app", backend_catalogue::Constants().appName);
    for (const auto& [key, value] : keys_) builder.addParams(key, value);
    if (withPid_) builder.addParams("pid", pid);
    if (withNonce_) builder.addParams("nonce", nonce);
    builder.addData(body_);
    return backend_catalogue::Signed(builder);
  }
  std::unique_ptr<WebRequest> CreateQuery() override {
    if (body_.empty()) return WebRequest::Get(GetUrl());
    return WebRequest::PostRaw(GetUrl(), std::vector<uint8_t>(body_.begin(), body_.end()),
                               {{"Content-Type", "text/plain"}});
  }

  std::string pid;
  std::string nonce;

 private:
  std::string path_;
  QueryPairs keys_;
  bool withPid_;
  bool withNonce_;
  std::string body_;
};

template <class T>
std::optional<T> Decode(const Reply& reply) {
  std::optional<T> record;
  if (reply.status != 200) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(reply.body.data());
  if (!ProtoIO::LoadFromByteStream(std::span<const uint8_t>(bytes, reply.body.size()), record)) return std::nullopt;
  return record;
}

class UserChallengesAndEventsTest : public StandInTest {
 protected:
  Backend& backend() { return *Backend::instance(); }
  const ZbServerConstants& constants() { return *ZbServerConstants::instance(); }

  // Sends the request through the flow that gives it what it asks for and waits for its end.
  template <class T>
  std::shared_ptr<PathRequest<T>> Send(std::shared_ptr<PathRequest<T>> request, bool withPid, bool withNonce) {
    bool done = false;
    auto onDone = [&done](Backend::ServerRequest&) { done = true; };
    if (withPid && withNonce) {
      backend().ExecuteRequestAllInterfacesRequest(request, onDone);
    } else if (withNonce) {
      backend().ExecuteRequestWithNonce(request, onDone);
    } else if (withPid) {
      backend().ExecuteRequestWithPid(request, onDone);
    } else {
      backend().ExecuteRequest(request, onDone);
    }
    EXPECT_TRUE(StepUntil([&done] { return done; }));
    return request;
  }
  template <class T>
  std::shared_ptr<PathRequest<T>> Send(const std::string& path, QueryPairs keys, bool withPid, bool withNonce,
                                       std::string body = "") {
    return Send(std::make_shared<PathRequest<T>>(path, std::move(keys), withPid, withNonce, std::move(body)), withPid,
                withNonce);
  }

  // The player id the flows have learnt.
  std::string MyPid() { return backend().cachedPlayerId(); }

  static OnlineEvent Event(const std::string& id, int64_t start, int64_t end) {
    OnlineEvent event;
    event.eventId = id;
    event.name = "Event " + id;
    event.startTimeTimestamp = start;
    event.endTimeTimestamp = end;
    OnlineEvent::DataPoint point;
    point.name = "stage";
    point.data_string = "3";
    event.data.push_back(point);
    return event;
  }
};

TEST_F(UserChallengesAndEventsTest, AChallengeIsMadeListedScoredAndDownloaded) {
  UserChallengeDetails::UserChallengeBody made;
  made.title = "Corner drill";
  made.stage_id = "stage-4";
  made.max_leaderboard_entries = 3;
  // What the back end keeps itself is not taken from the player.
  made.challenge_id = 999;
  made.likes = 50;
  made.creator = 1;
  const std::string body = *ProtoIO::SerializeToByte64(&made);

  auto create = Send<UserChallengeList>(constants().createUserChallengePath, {}, true, true, body);
  ASSERT_EQ(create->status, Status::Success) << create->errorMessage();
  ASSERT_NE(create->response(), nullptr);
  ASSERT_EQ(create->response()->challenges.size(), 1u);
  const auto& stored = create->response()->challenges[0];
  const std::string pid = MyPid();
  EXPECT_NE(stored.challenge_id, 999);
  EXPECT_EQ(stored.likes, 0);
  EXPECT_EQ(stored.title, "Corner drill");
  EXPECT_EQ(stored.app, kAppName);
  EXPECT_EQ(std::to_string(stored.creator), pid);
  EXPECT_GT(stored.created_date, 0);
  const std::string id = std::to_string(stored.challenge_id);

  // Listed for the app and for its maker.
  for (const std::string& path : {constants().getUserChallengePath, constants().getChallengesForPlayerPath}) {
    SCOPED_TRACE(path);
    auto list = Send<UserChallengeList>(path, {}, true, false);
    ASSERT_EQ(list->status, Status::Success) << list->errorMessage();
    ASSERT_EQ(list->response()->challenges.size(), 1u);
    EXPECT_EQ(list->response()->challenges[0], stored);
  }

  // Scores: the best is kept, and only a better one asks for the replay.
  auto score = [&](const std::string& value) {
    return Send<LeaderboardUpdateResponse>(constants().userChallengeReportScorePath,
                                           {{"challengeId", id}, {"score", value}}, true, true);
  };
  auto first = score("12.5");
  ASSERT_EQ(first->status, Status::Success) << first->errorMessage();
  EXPECT_TRUE(first->response()->shouldUploadReplay);
  ASSERT_EQ(first->response()->leaderboards.size(), 1u);
  EXPECT_EQ(first->response()->leaderboards[0].player_id, pid);
  EXPECT_EQ(first->response()->leaderboards[0].score, 12.5f);
  auto lower = score("3");
  ASSERT_EQ(lower->status, Status::Success) << lower->errorMessage();
  EXPECT_FALSE(lower->response()->shouldUploadReplay);
  EXPECT_EQ(lower->response()->leaderboards, first->response()->leaderboards);

  // A download is counted through the game's own request, and the single challenge carries its board.
  auto count = std::make_shared<Backend::UserChallengeIncrementDownloadRequest>();
  count->challengeId = id;
  bool counted = false;
  backend().ExecuteRequestWithNonce(count, [&counted](Backend::ServerRequest&) { counted = true; });
  ASSERT_TRUE(StepUntil([&counted] { return counted; }));
  EXPECT_EQ(count->status, Status::Success) << count->errorMessage();
  auto single = Send<UserChallengeList>(constants().getSingleChallengePath, {{"challengeId", id}}, false, false);
  ASSERT_EQ(single->status, Status::Success) << single->errorMessage();
  ASSERT_EQ(single->response()->challenges.size(), 1u);
  EXPECT_EQ(single->response()->challenges[0].download_count, 1);
  EXPECT_EQ(single->response()->challenges[0].leaderboards, first->response()->leaderboards);

  // Another player's list of own challenges is empty; an unknown challenge is an error.
  server->LinkInstall("other-install", "555");
  const Reply others =
      Fetch(*server, "GET", SignedTarget(*server, "getchallengesforplayer", {{"app", kAppName}, {"pid", "555"}}));
  ASSERT_EQ(others.status, 200);
  EXPECT_TRUE(Decode<UserChallengeList>(others)->challenges.empty());
  auto unknown = Send<UserChallengeList>(constants().getSingleChallengePath, {{"challengeId", "424242"}}, false, false);
  EXPECT_EQ(unknown->status, Status::Error);
}

TEST_F(UserChallengesAndEventsTest, AnEventIsListedWhileItRunsAndKeepsEachPlayersBestAndReplay) {
  const Reply time = Fetch(*server, "GET", "/client/time");
  ASSERT_EQ(time.status, 200);
  const int64_t now = std::stoll(time.body) / 1000;
  server->PutOnlineEvent(kAppName, Event("e1", now - 60, now + 3600));
  server->PutOnlineEvent(kAppName, Event("later", now + 7200, now + 9000));
  server->PutOnlineEvent("another app", Event("e2", now - 60, now + 3600));

  auto events = Send<OnlineEventsList>(constants().getOnlineEventsPath, {}, false, false);
  ASSERT_EQ(events->status, Status::Success) << events->errorMessage();
  ASSERT_EQ(events->response()->eventsList.size(), 1u);
  EXPECT_EQ(events->response()->eventsList[0], Event("e1", now - 60, now + 3600));
  EXPECT_GE(events->response()->serverTimeTimestamp, now);
  EXPECT_LE(events->response()->serverTimeTimestamp, now + 60);

  auto score = Send<LeaderboardUpdateResponse>(constants().updateOnlineEventsPath, {{"eventId", "e1"}, {"score", "40"}},
                                               true, true);
  ASSERT_EQ(score->status, Status::Success) << score->errorMessage();
  EXPECT_TRUE(score->response()->shouldUploadReplay);

  // The replay goes up once asked for, shows on the board and comes down from the replay store.
  CloudSyncData replay;
  CloudSyncData::CloudSyncFile frame;
  frame.key = "rally";
  frame.revision = 7;
  replay.files.push_back(frame);
  auto upload = Send<StatusMessage>(constants().uploadLeadDataPath, {{"eventId", "e1"}}, true, true,
                                    *ProtoIO::SerializeToByte64(&replay));
  ASSERT_EQ(upload->status, Status::Success) << upload->errorMessage();
  ASSERT_TRUE(upload->response()->success);
  const std::string replayId = upload->response()->message;

  auto board =
      Send<LeaderboardUpdateResponse>(constants().getOnlineEventsLeaderboardsPath, {{"eventId", "e1"}}, false, false);
  ASSERT_EQ(board->status, Status::Success) << board->errorMessage();
  ASSERT_EQ(board->response()->leaderboards.size(), 1u);
  EXPECT_EQ(board->response()->leaderboards[0].player_id, MyPid());
  EXPECT_EQ(board->response()->leaderboards[0].score, 40.0f);
  EXPECT_EQ(board->response()->leaderboards[0].replayFile, replayId);

  ZbServerConstants::instance()->replayStoreUrl = server->baseUrl();
  auto download = std::make_shared<Backend::LeaderboardDataRequest<CloudSyncData>>("e1", replayId);
  ASSERT_TRUE(Run(download));
  ASSERT_EQ(download->status, Status::Success) << download->errorMessage();
  ASSERT_NE(download->response(), nullptr);
  EXPECT_EQ(*download->response(), replay);
  // Another event's or app's address does not reach it.
  for (const std::string& address : {server->baseUrl() + "event_replays/tt+test/event_id_e2/" + replayId,
                                     server->baseUrl() + "event_replays/another+app/event_id_e1/" + replayId,
                                     server->baseUrl() + "event_replays/tt+test/event_id_e1/" + replayId + "x"}) {
    auto wrong = std::make_shared<Backend::LeaderboardDataRequest<CloudSyncData>>(address);
    ASSERT_TRUE(Run(wrong));
    EXPECT_EQ(wrong->status, Status::Error) << address;
  }

  // Once over, the event is no longer listed and takes no scores; its board stays readable.
  server->AdvanceClock(std::chrono::seconds(3601));
  auto after = Send<OnlineEventsList>(constants().getOnlineEventsPath, {}, false, false);
  ASSERT_EQ(after->status, Status::Success);
  EXPECT_TRUE(after->response()->eventsList.empty());
  auto late = Send<LeaderboardUpdateResponse>(constants().updateOnlineEventsPath, {{"eventId", "e1"}, {"score", "90"}},
                                              true, true);
  EXPECT_EQ(late->status, Status::Error);
  auto still =
      Send<LeaderboardUpdateResponse>(constants().getOnlineEventsLeaderboardsPath, {{"eventId", "e1"}}, false, false);
  ASSERT_EQ(still->status, Status::Success);
  EXPECT_EQ(still->response()->leaderboards, board->response()->leaderboards);
}

TEST_F(UserChallengesAndEventsTest, HostileRequestsAreRefusedWithTheBoardsUnchanged) {
  server->LinkInstall("install-a", "700");
  const Reply time = Fetch(*server, "GET", "/client/time");
  const int64_t now = std::stoll(time.body) / 1000;
  server->PutOnlineEvent(kAppName, Event("e1", now - 60, now + 3600));
  UserChallengeDetails::UserChallengeBody made;
  made.title = "t";
  const Reply created = Fetch(
      *server, "POST",
      SignedTarget(*server, "createuserchallenge", {{"app", kAppName}, {"pid", "700"}, {"nonce", FreshNonce(*server)}},
                   *ProtoIO::SerializeToByte64(&made)),
      *ProtoIO::SerializeToByte64(&made));
  ASSERT_EQ(created.status, 200) << created.body;
  const std::string id = std::to_string(Decode<UserChallengeList>(created)->challenges.at(0).challenge_id);

  auto boards = [&] {
    return Fetch(*server, "GET", SignedTarget(*server, "geteventslead", {{"app", kAppName}, {"eventId", "e1"}})).body +
           Fetch(*server, "GET", SignedTarget(*server, "getchallengefromid", {{"challengeId", id}})).body +
           Fetch(*server, "GET", SignedTarget(*server, "getuserchallenge", {{"app", kAppName}})).body;
  };
  ASSERT_EQ(
      Fetch(
          *server, "GET",
          SignedTarget(
              *server, "updatechallengescore",
              {{"app", kAppName}, {"pid", "700"}, {"eventId", "e1"}, {"score", "10"}, {"nonce", FreshNonce(*server)}}))
          .status,
      200);
  const std::string before = boards();

  const std::string used = FreshNonce(*server);
  ASSERT_EQ(Fetch(*server, "GET",
                  SignedTarget(*server, "uploadleaderboard",
                               {{"challengeId", id}, {"pid", "700"}, {"score", "1"}, {"nonce", used}}))
                .status,
            200);
  const std::string afterFirst = boards();

  struct Case {
    const char* what;
    std::string method;
    std::string target;
    std::string body;
    int status;
  };
  auto signedEvent = [&](const std::string& score, const std::string& eventId = "e1") {
    return SignedTarget(
        *server, "updatechallengescore",
        {{"app", kAppName}, {"pid", "700"}, {"eventId", eventId}, {"score", score}, {"nonce", FreshNonce(*server)}});
  };
  auto signedChallenge = [&](const std::string& challenge, const std::string& score, const std::string& nonce) {
    return SignedTarget(*server, "uploadleaderboard",
                        {{"challengeId", challenge}, {"pid", "700"}, {"score", score}, {"nonce", nonce}});
  };
  const std::string unsignedTarget = "/updatechallengescore?app=tt%20test&pid=700&eventId=e1&score=99";
  std::string tampered = signedEvent("5");
  tampered.replace(tampered.find("score=5"), 7, "score=9");
  const std::vector<Case> cases = {
      {"not a number", "GET", signedEvent("12abc"), "", 400},
      {"negative", "GET", signedEvent("-1"), "", 400},
      {"huge", "GET", signedEvent("1e10"), "", 400},
      {"not finite", "GET", signedEvent("inf"), "", 400},
      {"nan", "GET", signedEvent("nan"), "", 400},
      {"SQL in the event", "GET", signedEvent("50", "e1' OR '1'='1"), "", 404},
      {"unknown player", "GET",
       SignedTarget(*server, "updatechallengescore",
                    {{"app", kAppName},
                     {"pid", "1' OR 1=1 --"},
                     {"eventId", "e1"},
                     {"score", "50"},
                     {"nonce", FreshNonce(*server)}}),
       "", 404},
      {"unsigned", "GET", unsignedTarget, "", 403},
      {"tampered", "GET", tampered, "", 403},
      {"replayed nonce", "GET", signedChallenge(id, "50", used), "", 409},
      {"bad challenge id", "GET", signedChallenge(id + "x", "50", FreshNonce(*server)), "", 400},
      {"unknown challenge", "GET", signedChallenge("99999", "50", FreshNonce(*server)), "", 404},
      {"wrong method", "POST", signedEvent("50"), "x", 405},
      {"bad Base64 challenge", "POST",
       SignedTarget(*server, "createuserchallenge", {{"app", kAppName}, {"pid", "700"}, {"nonce", FreshNonce(*server)}},
                    "not base64!"),
       "not base64!", 400},
      {"bad Base64 replay", "POST",
       SignedTarget(*server, "savedata",
                    {{"app", kAppName}, {"pid", "700"}, {"eventId", "e1"}, {"nonce", FreshNonce(*server)}}, "AA=A"),
       "AA=A", 400},
      {"replay path outside", "GET", "/event_replays/../images/x", "", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply reply = Fetch(*server, c.method, c.target, c.body);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_EQ(boards(), afterFirst);
  }
  EXPECT_NE(before, afterFirst);
}

}  // namespace
