#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/WebRequest.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

// The path and the query keys of an address, in order.
struct Address {
  std::string path;
  std::vector<std::string> keys;
  std::string query;
};

Address Split(const std::string& url) {
  Address address;
  const size_t question = url.find('?');
  const size_t slash = url.find('/', url.find("://") + 3);
  address.path = url.substr(slash + 1, question - slash - 1);
  address.query = question == std::string::npos ? "" : url.substr(question + 1);
  size_t at = 0;
  while (at < address.query.size()) {
    size_t end = address.query.find('&', at);
    if (end == std::string::npos) end = address.query.size();
    const std::string pair = address.query.substr(at, end - at);
    address.keys.push_back(pair.substr(0, pair.find('=')));
    at = end + 1;
  }
  return address;
}

std::string Value(const Address& address, const std::string& key) {
  const std::string query = "&" + address.query;
  const size_t at = query.find("&" + key + "=");
  if (at == std::string::npos) return "(none)";
  const size_t from = at + key.size() + 2;
  return query.substr(from, query.find('&', from) - from);
}

struct Case {
  Case(const char* caseName, std::function<std::shared_ptr<Backend::ServerRequest>()> factory, std::string casePath,
       std::vector<std::string> caseKeys, std::vector<std::pair<std::string, std::string>> caseValues,
       std::string caseMethod = "GET", std::string caseBody = "", bool standIn = false)
      : name(caseName),
        make(std::move(factory)),
        path(std::move(casePath)),
        keys(std::move(caseKeys)),
        values(std::move(caseValues)),
        method(std::move(caseMethod)),
        body(std::move(caseBody)),
        answeredByStandIn(standIn) {}

  const char* name;
  std::function<std::shared_ptr<Backend::ServerRequest>()> make;
  std::string path;
  std::vector<std::string> keys;  // after run_platform; "ap" and "sig" follow unless listed
  std::vector<std::pair<std::string, std::string>> values;
  std::string method;
  std::string body;
  bool answeredByStandIn;
};

PlayerPositions TwoPlayers() {
  PlayerPositions players;
  players.players.resize(2);
  players.players[0].playerId = "7";
  players.players[1].playerId = "8";
  return players;
}

std::string SerializedTwoPlayers() {
  const PlayerPositions players = TwoPlayers();
  return ProtoIO::SerializeToByte64(&players).value_or("");
}

using RequestCatalogueTest = StandInTest;

TEST_F(RequestCatalogueTest, EachRequestSendsItsPathKeysInOrderBodyAndSignature) {
  const std::string positionsBody = SerializedTwoPlayers();
  const std::vector<Case> cases = {
      {"leaderboards, defaults",
       [] {
         auto r = std::make_shared<Backend::LeaderboardsRequest>(1200, "pl");
         r->SetPid("7");
         return r;
       },
       "comp/lead",
       {"app", "pid", "sR", "country", "res", "distAroundPlayer", "topEntries", "leadTotalEntries", "lv", "e"},
       {{"pid", "7"},
        {"sR", "1200"},
        {"res", "protobuf"},
        {"distAroundPlayer", "true"},
        {"topEntries", "5"},
        {"e", "10"}}},
      {"leaderboards, a competition and no e",
       [] {
         auto r = std::make_shared<Backend::LeaderboardsRequest>(0, "");
         r->comp = 3;
         r->e = -1;
         return r;
       },
       "comp/lead",
       {"app", "pid", "sR", "country", "res", "distAroundPlayer", "topEntries", "leadTotalEntries", "lv", "comp"},
       {{"pid", ""}, {"country", ""}, {"comp", "3"}}},
      {"segmented leaderboards",
       [] { return std::make_shared<Backend::SegmentedLeaderboardsRequest>(5, "de"); },
       "comp/segmentedLead",
       {"app", "pid", "sR", "country", "res", "distAroundPlayer", "topEntries", "maxEntriesPerLead", "leadTotalEntries",
        "lv", "e"},
       {{"maxEntriesPerLead", "5"}}},
      {"update, defaults with no name",
       [] { return std::make_shared<Backend::UpdateRequest>(10, "", "poland"); },
       "comp/update",
       {"app", "pid", "sR", "c", "rank2", "lv", "s"},
       {{"s", "0"}, {"rank2", "0"}, {"c", "poland"}}},
      {"update, everything set",
       [] {
         auto r = std::make_shared<Backend::UpdateRequest>(10, "Ann B", "poland");
         r->SetPid("7");
         r->SetNonce("n1");
         r->SetScore(40);
         r->SetImageUrl("http://x/p.png");
         r->room = "r2";
         return r;
       },
       "comp/update",
       {"app", "pid", "sR", "c", "nonce", "rank2", "lv", "n", "s", "image", "room"},
       {{"n", "Ann%20B"}, {"s", "40"}, {"nonce", "n1"}, {"image", "http%3A%2F%2Fx%2Fp.png"}}},
      {"update, an empty room and no score",
       [] {
         auto r = std::make_shared<Backend::UpdateRequest>(10, "a", "b");
         r->room = "";
         r->s = -1;
         return r;
       },
       "comp/update",
       {"app", "pid", "sR", "c", "rank2", "lv", "n"},
       {}},
      {"prizes",
       [] { return std::make_shared<Backend::GetPrizesRequest>(3, "pl"); },
       "comp/getPrizes",
       {"app", "pid", "sR", "country", "distAroundPlayer", "topEntries", "leadTotalEntries", "leadType"},
       {{"leadType", "nonsegmented"}}},
      {"segmented prizes",
       [] { return std::make_shared<Backend::GetPrizesRequestCombinationLead>(3, "pl"); },
       "comp/getPrizes",
       {"app", "pid", "sR", "country", "distAroundPlayer", "topEntries", "leadTotalEntries", "maxEntriesPerLead",
        "leadType"},
       {{"leadType", "segmented"}}},
      {"ack prizes",
       [] {
         auto r = std::make_shared<Backend::AckPrizesRequest>();
         r->SetPid("9");
         return r;
       },
       "comp/ackPrizes",
       {"app", "pid"},
       {{"pid", "9"}}},
      {"active competition",
       [] { return std::make_shared<Backend::ActiveCompetitionRequest>(); },
       "comp/active",
       {"app"},
       {{"app", "tt%20test"}},
       "GET",
       "",
       true},
      {"player positions",
       [] {
         auto r = std::make_shared<Backend::GetPlayerPositionsRequest>();
         r->AddData(TwoPlayers());
         return r;
       },
       "comp/getPositions",
       {"app", "pid", "res"},
       {{"res", "protobuf"}},
       "POST",
       positionsBody},
      {"named positions",
       [] {
         auto r = std::make_shared<Backend::AppDataPositionsRequest>();
         r->AddName("a");
         r->AddNames({"b", "c"});
         return r;
       },
       "getposition",
       {"app", "pid", "name"},
       {{"name", "a%2Cb%2Cc"}}},
      {"social login",
       [] { return std::make_shared<Backend::FacebookLoginRequest>(); },
       "login/fb",
       {"app", "installId", "accessToken"},
       {{"accessToken", ""}}},
      {"invitable friends",
       [] { return std::make_shared<Backend::FacebookInviteFriends>(); },
       "facebook/getInvitableFriends",
       {"app", "pid", "pages"},
       {{"pages", "2"}}},
      {"playing friends",
       [] { return std::make_shared<Backend::FacebookPlayingFriends>(); },
       "facebook/getPlayingFriends",
       {"app", "pid"},
       {}},
      {"player profile",
       [] { return std::make_shared<Backend::PlayerProfileRequest>(); },
       "facebook/getPlayerProfile",
       {"app", "pid"},
       {}},
      {"friends' profiles, three files after ap",
       [] {
         auto r = std::make_shared<Backend::ZbServerGetFriendProfiles>(std::vector<std::string>{"f1", "f2", "f3"});
         r->SetPid("7");
         return r;
       },
       "cs/getProfiles",
       {"app", "pid", "ap", "filename", "filename", "filename", "sig"},
       {{"filename", "f1"}}},
      {"server messages",
       [] { return std::make_shared<Backend::ZbServerPlayerMessages>(); },
       "messages/getMessages",
       {"app", "pid"},
       {}},
      {"mark messages read",
       [] { return std::make_shared<Backend::ZbServerMarkMessagesAsRead>("1,2"); },
       "messages/markAsRead",
       {"app", "pid", "requestIds"},
       {{"requestIds", "1%2C2"}}},
      {"app messages",
       [] {
         auto r = std::make_shared<Backend::AppMessagesRequest>();
         r->SetPid("7");
         return r;
       },
       "getMessage",
       {"app", "playerID"},
       {{"playerID", "7"}}},
      {"event messages",
       [] { return std::make_shared<Backend::EventMessagesRequest>("8"); },
       "messageforevent",
       {"app", "playerId"},
       {{"playerId", "8"}}},
      {"update app message",
       [] {
         auto r = std::make_shared<Backend::UpdateAppMessageRead>("m1");
         r->SetPid("7");
         return r;
       },
       "updateMessage",
       {"message_id", "pid"},
       {{"message_id", "m1"}, {"pid", "7"}}},
      {"create app message",
       [] {
         auto r = std::make_shared<Backend::CreateAppMessagesRequest>("hi");
         r->SetPid("7");
         return r;
       },
       "insertMessage",
       {"app", "player_id", "message_body"},
       {{"player_id", "7"}, {"message_body", "hi"}}},
      {"like replay, the flows' pid unused",
       [] {
         auto r = std::make_shared<Backend::LikeReplayRequest>();
         r->SetPid("7");
         r->playerId = "8";
         r->eventId = "e";
         r->SetNonce("n");
         return r;
       },
       "likereplay",
       {"app", "playerId", "eventId", "nonce"},
       {{"playerId", "8"}, {"nonce", "n"}}},
      {"like challenge",
       [] {
         auto r = std::make_shared<Backend::LikeUserChallengeRequest>();
         r->challengeId = "c";
         r->SetNonce("n");
         return r;
       },
       "setlikelevel",
       {"challengeId", "nonce"},
       {{"challengeId", "c"}}},
      {"rate challenge",
       [] {
         auto r = std::make_shared<Backend::RateUserChallengeRequest>();
         r->rating = 4;
         return r;
       },
       "setratinglevel",
       {"challengeId", "rating", "nonce"},
       {{"rating", "4"}}},
      {"count challenge download",
       [] { return std::make_shared<Backend::UserChallengeIncrementDownloadRequest>(); },
       "incDownloadCount",
       {"challengeId", "nonce"},
       {}},
      {"report challenge, a form POST",
       [] {
         auto r = std::make_shared<Backend::ReportChallenge>();
         r->SetPid("7");
         r->challengeId = "c";
         r->message = "m";
         return r;
       },
       "createchallengereport",
       {"challengeId", "reporterId", "message"},
       {{"reporterId", "7"}},
       "POST"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto request = c.make();
    const Address address = Split(request->GetUrl());
    EXPECT_EQ(address.path, c.path);
    std::vector<std::string> expected = {"timestamp", "run_platform"};
    expected.insert(expected.end(), c.keys.begin(), c.keys.end());
    if (std::find(c.keys.begin(), c.keys.end(), "sig") == c.keys.end()) expected.insert(expected.end(), {"ap", "sig"});
    EXPECT_EQ(address.keys, expected);
    EXPECT_EQ(Value(address, "ap"), kPublicKey);
    if (std::find(c.keys.begin(), c.keys.end(), "app") != c.keys.end()) {
      EXPECT_EQ(Value(address, "app"), "tt%20test");
    }
    for (const auto& [key, value] : c.values) EXPECT_EQ(Value(address, key), value) << key;

    const std::unique_ptr<WebRequest> query = request->CreateQuery();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->method(), c.method);
    EXPECT_EQ(std::string(query->requestBody().begin(), query->requestBody().end()), c.body);
    query->Dispose();

    if (c.answeredByStandIn) {
      const auto sent = c.make();
      ASSERT_TRUE(Run(sent));
      EXPECT_EQ(sent->status, Status::Success) << sent->errorMessage();
    }
  }
}

TEST_F(RequestCatalogueTest, ThePositionListSignsItsBodyAndReadsItBack) {
  Backend::GetPlayerPositionsRequest request;
  request.AddData(TwoPlayers());
  EXPECT_EQ(request.GetRequestData(), TwoPlayers());
  const std::string first = request.GetUrl();
  PlayerPositions other = TwoPlayers();
  other.players[1].playerId = "9";
  request.AddData(other);
  const std::string second = request.GetUrl();
  EXPECT_NE(first.substr(first.find("&sig=")), second.substr(second.find("&sig=")));
  request.data = "not base64!";
  EXPECT_EQ(request.GetRequestData(), PlayerPositions{});
}

TEST_F(RequestCatalogueTest, TheExchangeIsUnsignedTrimsItsCurrencyAndLeavesOutNone) {
  Backend::ExchangeCurrencyRequest request(2.5, "  EUR ");
  Address address = Split(request.GetUrl());
  EXPECT_EQ(address.path, "ia/exchange");
  EXPECT_EQ(address.keys, (std::vector<std::string>{"timestamp", "run_platform", "currency", "amount"}));
  EXPECT_EQ(Value(address, "currency"), "EUR");
  EXPECT_EQ(Value(address, "amount"), "2.5");
  EXPECT_EQ(request.cache, Backend::CacheStategy::DontCache);
  Backend::ExchangeCurrencyRequest none(1, std::nullopt);
  address = Split(none.GetUrl());
  EXPECT_EQ(address.keys, (std::vector<std::string>{"timestamp", "run_platform", "amount"}));
}

TEST_F(RequestCatalogueTest, TheSocialLoginSendsATokenOnlyWhenTheSocialNetworkIsAllowed) {
  Backend::FacebookLoginRequest::SetAccessTokenSource([] { return std::string("tok"); });
  auto config = std::make_shared<ConfigBase>();
  config->canUseFacebook = false;
  ConfigBase::SetInstance(config);
  EXPECT_EQ(Backend::FacebookLoginRequest().accessToken, "");
  config->canUseFacebook = true;
  EXPECT_EQ(Value(Split(Backend::FacebookLoginRequest().GetUrl()), "accessToken"), "tok");
  Backend::FacebookLoginRequest::SetAccessTokenSource(nullptr);
  EXPECT_EQ(Backend::FacebookLoginRequest().accessToken, "");
}

TEST_F(RequestCatalogueTest, TheActiveCompetitionIsReadFromTheStandIn) {
  auto request = std::make_shared<Backend::ActiveCompetitionRequest>();
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request->status, Status::Success) << request->errorMessage();
  ASSERT_NE(request->response(), nullptr);
  EXPECT_EQ(request->response()->competitionIndex, 1);
  EXPECT_GT(request->response()->compEndTimestamp, 0);
}

}  // namespace
