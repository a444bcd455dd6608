#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ProtoRequest.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/WebRequest.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/Pid.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

// The path and the query keys of an address, in order.
struct Address {
  // Without the leading slash: "comp/lead".
  std::string path;
  // Repeated keys are kept, so a key sent three times appears three times.
  std::vector<std::string> keys;
  // Still percent-encoded, as it stands in the address.
  std::string query;
};

Address Split(const std::string& url) {
  Address address;
  const size_t question = url.find('?');
  // Skips past "://" first, so that the slash found is the one after the host and not one of the
  // scheme's.
  const size_t slash = url.find('/', url.find("://") + 3);
  // With no question mark the count becomes huge and substr stops at the end of the text, so the
  // path is simply the rest.
  address.path = url.substr(slash + 1, question - slash - 1);
  address.query = question == std::string::npos ? "" : url.substr(question + 1);
  size_t at = 0;
  while (at < address.query.size()) {
    size_t end = address.query.find('&', at);
    if (end == std::string::npos) end = address.query.size();
    const std::string pair = address.query.substr(at, end - at);
    // A part with no "=" is kept whole as a key, because find then returns npos.
    address.keys.push_back(pair.substr(0, pair.find('=')));
    at = end + 1;
  }
  return address;
}

// Returns the still encoded value of the first occurrence of a key. A missing key gives "(none)",
// which keeps it apart from a key sent with an empty value.
std::string Value(const Address& address, const std::string& key) {
  // The added "&" lets the first key match like the others. Searching "&key=" also keeps "ap" from
  // matching "app", and "pid" from matching the end of a longer key.
  const std::string query = "&" + address.query;
  const size_t at = query.find("&" + key + "=");
  if (at == std::string::npos) return "(none)";
  // The 2 covers "&" and "=". For "&app=a&pid=7" and the key "pid", at is 6 and from is 11, where
  // "7" starts.
  const size_t from = at + key.size() + 2;
  return query.substr(from, query.find('&', from) - from);
}

// One row of the request table: how to make the request and what its address, method and body must
// be.
struct Case {
  // The defaults describe a plain GET with an empty body that is not sent. Arguments are
  // positional, so a row that sets standIn has to spell out the method and the body too.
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
  // A factory and not a finished request, so that a row can be made a second time for sending.
  std::function<std::shared_ptr<Backend::ServerRequest>()> make;
  std::string path;
  std::vector<std::string> keys;  // after run_platform; "ap" and "sig" follow unless listed
  // Only the values worth checking, written percent-encoded; the keys list alone decides which
  // keys must be present.
  std::vector<std::pair<std::string, std::string>> values;
  std::string method;
  std::string body;
  // When true, a second request from the same factory is also sent to the fixture's server and
  // must succeed.
  bool answeredByStandIn;
};

// Two players with the ids "7" and "8". Each call builds a new list, so a test may change its copy
// and still compare with the original.
PlayerPositions TwoPlayers() {
  PlayerPositions players;
  players.players.resize(2);
  players.players[0].playerId = "7";
  players.players[1].playerId = "8";
  return players;
}

// The Base64 text expected as the body of the positions POST. It is encoded here from the same
// list that the row hands to AddData.
std::string SerializedTwoPlayers() {
  const PlayerPositions players = TwoPlayers();
  return ProtoIO::SerializeToByte64(&players).value_or("");
}

using RequestCatalogueTest = StandInTest;

TEST_F(RequestCatalogueTest, EachRequestSendsItsPathKeysInOrderBodyAndSignature) {
  const std::string positionsBody = SerializedTwoPlayers();
  // Each keys list leaves out the leading "timestamp" and "run_platform", and usually the closing
  // "ap" and "sig", which the loop adds. The order of the keys is part of the check.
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
         // Setting comp adds its key at the end, while the negative e drops the "e" that the
         // default row sends with 10. The empty country and player id still go out as empty
         // values.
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
         // The optional fields show up only once set, and in the address's own order: nonce goes
         // between "c" and "rank2", while name, score, image and room follow "lv". The values are
         // escaped, so "Ann B" becomes "Ann%20B".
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
         // An empty room is left out altogether, not sent as "room=".
         r->room = "";
         // A negative score means no "s" key, whereas the default row above sends "s=0".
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
         // The list travels in the body and not in the query, so the keys hold no trace of it; the
         // request becomes a POST.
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
         // Names from both calls end up in one comma-separated value, "a,b,c", whose commas are
         // escaped as %2C.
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
         // The file names come after "ap", unlike other parameters. This row therefore lists "ap"
         // and "sig" itself, and naming "sig" stops the loop from adding the pair again. Value
         // sees only the first of the three names, "f1"; the key list proves that there are three.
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
         // The player id's key is spelled differently from one address to the next: "playerID"
         // here, "playerId" for event messages, "player_id" when creating a message. The exact
         // spelling is checked.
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
         // This address carries no "app" key, and the message id comes before the player id.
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
         // This id must not appear: only playerId, set to "8" below, is sent.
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
         // The challenge id and nonce are left unset here, yet both keys are still expected.
         // Compare the update request, which omits an unset nonce.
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
         // The id given to SetPid goes out under the key "reporterId".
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
    // Adds the row's name to a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.name);
    const auto request = c.make();
    const Address address = Split(request->GetUrl());
    EXPECT_EQ(address.path, c.path);
    // Rebuilds the whole key list. For the row with "app" and "pid" it becomes timestamp,
    // run_platform, app, pid, ap, sig; a missing, extra or misplaced key fails the comparison.
    std::vector<std::string> expected = {"timestamp", "run_platform"};
    expected.insert(expected.end(), c.keys.begin(), c.keys.end());
    if (std::find(c.keys.begin(), c.keys.end(), "sig") == c.keys.end()) expected.insert(expected.end(), {"ap", "sig"});
    EXPECT_EQ(address.keys, expected);
    EXPECT_EQ(Value(address, "ap"), kPublicKey);
    // Some addresses have no application name, so its value is checked only where the row lists
    // the key. The space in the name must arrive as %20.
    if (std::find(c.keys.begin(), c.keys.end(), "app") != c.keys.end()) {
      EXPECT_EQ(Value(address, "app"), "tt%20test");
    }
    for (const auto& [key, value] : c.values) EXPECT_EQ(Value(address, key), value) << key;

    // The query is built to look at its method and body, and is disposed of below without being
    // sent.
    const std::unique_ptr<WebRequest> query = request->CreateQuery();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->method(), c.method);
    EXPECT_EQ(std::string(query->requestBody().begin(), query->requestBody().end()), c.body);
    query->Dispose();

    if (c.answeredByStandIn) {
      // Sends a newly made request, not the one whose address and query were examined above.
      const auto sent = c.make();
      ASSERT_TRUE(Run(sent));
      EXPECT_EQ(sent->status, Status::Success) << sent->errorMessage();
    }
  }
}

// The position list is not visible in the address, so the signature is the part that has to
// reflect it. The test also decodes the stored text back into a list.
TEST_F(RequestCatalogueTest, ThePositionListSignsItsBodyAndReadsItBack) {
  Backend::GetPlayerPositionsRequest request;
  request.AddData(TwoPlayers());
  // The list survives the trip through its encoded form unchanged.
  EXPECT_EQ(request.GetRequestData(), TwoPlayers());
  const std::string first = request.GetUrl();
  PlayerPositions other = TwoPlayers();
  other.players[1].playerId = "9";
  request.AddData(other);
  const std::string second = request.GetUrl();
  // Compares from "&sig=" to the end, so that a different timestamp earlier in the address cannot
  // by itself make the texts differ.
  EXPECT_NE(first.substr(first.find("&sig=")), second.substr(second.find("&sig=")));
  // Text that cannot be decoded gives an empty list instead of an error.
  request.data = "not base64!";
  EXPECT_EQ(request.GetRequestData(), PlayerPositions{});
}

// Compares complete key lists, which is how the absence of "ap", "sig" and "app" is proved.
TEST_F(RequestCatalogueTest, TheExchangeIsUnsignedTrimsItsCurrencyAndLeavesOutNone) {
  Backend::ExchangeCurrencyRequest request(2.5, "  EUR ");
  Address address = Split(request.GetUrl());
  EXPECT_EQ(address.path, "ia/exchange");
  EXPECT_EQ(address.keys, (std::vector<std::string>{"timestamp", "run_platform", "currency", "amount"}));
  // The blanks around "  EUR " are gone before the value is encoded; otherwise %20 would show
  // here.
  EXPECT_EQ(Value(address, "currency"), "EUR");
  EXPECT_EQ(Value(address, "amount"), "2.5");
  EXPECT_EQ(request.cache, Backend::CacheStategy::DontCache);
  // With no currency the key disappears entirely and is not sent empty.
  Backend::ExchangeCurrencyRequest none(1, std::nullopt);
  address = Split(none.GetUrl());
  EXPECT_EQ(address.keys, (std::vector<std::string>{"timestamp", "run_platform", "amount"}));
}

TEST_F(RequestCatalogueTest, TheSocialLoginSendsATokenOnlyWhenTheSocialNetworkIsAllowed) {
  // Puts a token source in place first, so that the empty token below can only come from the
  // configuration.
  Seam<Backend::FacebookLoginRequest::AccessTokenSource>::Emplace([] { return std::string("tok"); });
  auto config = std::make_shared<ConfigBase>();
  config->canUseFacebook = false;
  ConfigBase::SetInstance(config);
  // The token is already decided when the request is constructed, so each step makes a new
  // request.
  EXPECT_EQ(Backend::FacebookLoginRequest().accessToken, "");
  // Changes the same object that SetInstance was given, so the next request sees the new setting.
  config->canUseFacebook = true;
  EXPECT_EQ(Value(Split(Backend::FacebookLoginRequest().GetUrl()), "accessToken"), "tok");
  Seam<Backend::FacebookLoginRequest::AccessTokenSource>::Reset();
  // The network is still allowed here, but with no source the token falls back to empty.
  EXPECT_EQ(Backend::FacebookLoginRequest().accessToken, "");
}

// Sends the request to the fixture's server and reads the decoded record, not just the status. A
// null response would mean success without an answer, so it is ruled out before the fields are
// read.
TEST_F(RequestCatalogueTest, TheActiveCompetitionIsReadFromTheStandIn) {
  auto request = std::make_shared<Backend::ActiveCompetitionRequest>();
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request->status, Status::Success) << request->errorMessage();
  ASSERT_NE(request->response(), nullptr);
  EXPECT_EQ(request->response()->competitionIndex, 1);
  EXPECT_GT(request->response()->compEndTimestamp, 0);
}

// Every request class, sent as the game sends it (a player id from the stand-in, fresh nonces, a
// known challenge), must be accepted by the running stand-in: a success with its reply model.
TEST_F(RequestCatalogueTest, EachRequestClassIsAcceptedByTheRunningStandIn) {
  // The server gets the same key pair the tests use, so that it can check the signatures on the
  // requests.
  auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
  // Has to equal the token returned by the source set below, which the social login sends.
  options.testAccessToken = "catalogue-token";
  BackendStandIn own(options);
  std::string reason;
  ASSERT_TRUE(own.Start(&reason)) << reason;
  // Turns the requests to this server instead of the fixture's, so it must come before the first
  // one is made.
  PointAt(own.baseUrl());
  Seam<Backend::FacebookLoginRequest::AccessTokenSource>::Emplace([] { return std::string("catalogue-token"); });
  auto config = std::make_shared<ConfigBase>();
  // Without this the social login would send an empty token.
  config->canUseFacebook = true;
  ConfigBase::SetInstance(config);

  // A player id has to be issued by this server before the table can use it; the later requests
  // carry it as their own.
  auto id = std::make_shared<Backend::IdRequest>();
  ASSERT_TRUE(Run(id));
  ASSERT_EQ(id->status, Status::Success) << id->errorMessage();
  // A missing id becomes an empty string, which the next line rejects, so the test stops here and
  // not in the middle of the table.
  const std::string pid = id->GetPid().value_or("");
  ASSERT_FALSE(pid.empty());
  // The like, rate, download and report rows refer to this challenge as "77", so it must exist
  // before they run.
  own.AddChallenge(77);
  Pid stored;
  stored.pid = "stored";
  // Stores a Pid record as Base64 text under an image path. The last two rows download it from
  // "images/data/pid.txt" and decode it as the same type.
  const std::string stored64 = ProtoIO::SerializeToByte64(&stored).value_or("");
  own.PutImage("data/pid.txt", std::vector<uint8_t>(stored64.begin(), stored64.end()));
  // Fetches a new nonce at each call. The rows call it inside their factories, so it is obtained
  // just before that request is sent and no two rows share one.
  auto nonce = [&] { return services::testing::FreshNonce(own); };
  // A cloud save with a single file, uploaded by one row before the next row asks for the
  // download.
  CloudSyncData save;
  save.files.emplace_back();
  save.files.back().key = "player.bytes";
  save.files.back().revision = 1;
  save.files.back().data = "AAAA";

  struct Sent {
    const char* name;
    // Called in the loop, not while the table is built. The factories capture by reference, so
    // pid, save and own must outlive the loop.
    std::function<std::shared_ptr<Backend::ServerRequest>()> make;
  };
  const std::vector<Sent> cases = {
      {"id", [&] { return std::make_shared<Backend::IdRequest>(); }},
      {"nonce", [&] { return std::make_shared<Backend::NonceRequest>(); }},
      {"server time", [&] { return std::make_shared<Backend::ServerTimeRequest>(); }},
      {"leaderboards",
       [&] {
         auto r = std::make_shared<Backend::LeaderboardsRequest>(1200, "pl");
         r->SetPid(pid);
         return r;
       }},
      {"segmented leaderboards",
       [&] {
         auto r = std::make_shared<Backend::SegmentedLeaderboardsRequest>(1200, "pl");
         r->SetPid(pid);
         return r;
       }},
      {"update",
       [&] {
         auto r = std::make_shared<Backend::UpdateRequest>(1200, "Ann", "poland");
         r->SetPid(pid);
         r->SetNonce(nonce());
         r->SetScore(40);
         return r;
       }},
      {"prizes",
       [&] {
         auto r = std::make_shared<Backend::GetPrizesRequest>(1200, "pl");
         r->SetPid(pid);
         return r;
       }},
      {"segmented prizes",
       [&] {
         auto r = std::make_shared<Backend::GetPrizesRequestCombinationLead>(1200, "pl");
         r->SetPid(pid);
         return r;
       }},
      {"ack prizes",
       [&] {
         auto r = std::make_shared<Backend::AckPrizesRequest>();
         r->SetPid(pid);
         return r;
       }},
      {"active competition", [&] { return std::make_shared<Backend::ActiveCompetitionRequest>(); }},
      {"player positions",
       [&] {
         auto r = std::make_shared<Backend::GetPlayerPositionsRequest>();
         r->SetPid(pid);
         PlayerPositions players;
         // Asks for the position of the player registered above, not of an invented one.
         players.players.emplace_back().playerId = pid;
         r->AddData(players);
         return r;
       }},
      {"named positions",
       [&] {
         auto r = std::make_shared<Backend::AppDataPositionsRequest>();
         r->AddName("a");
         return r;
       }},
      {"cloud save upload",
       [&] {
         auto r = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
         r->SetPid(pid);
         r->nonce = nonce();
         r->AddData(save);
         return r;
       }},
      {"cloud save download",
       [&] {
         auto r = std::make_shared<Backend::GetCloudSyncDataRequest>();
         r->SetPid(pid);
         r->nonce = nonce();
         return r;
       }},
      {"social login", [&] { return std::make_shared<Backend::FacebookLoginRequest>(); }},
      {"invitable friends",
       [&] {
         auto r = std::make_shared<Backend::FacebookInviteFriends>();
         r->SetPid(pid);
         return r;
       }},
      {"playing friends",
       [&] {
         auto r = std::make_shared<Backend::FacebookPlayingFriends>();
         r->SetPid(pid);
         return r;
       }},
      {"player profile",
       [&] {
         auto r = std::make_shared<Backend::PlayerProfileRequest>();
         r->SetPid(pid);
         return r;
       }},
      {"friends' profiles",
       [&] {
         auto r = std::make_shared<Backend::ZbServerGetFriendProfiles>(std::vector<std::string>{"player.bytes"});
         r->SetPid(pid);
         return r;
       }},
      {"server messages",
       [&] {
         auto r = std::make_shared<Backend::ZbServerPlayerMessages>();
         r->SetPid(pid);
         return r;
       }},
      {"mark messages read",
       [&] {
         auto r = std::make_shared<Backend::ZbServerMarkMessagesAsRead>("1,2");
         r->SetPid(pid);
         return r;
       }},
      {"app messages",
       [&] {
         auto r = std::make_shared<Backend::AppMessagesRequest>();
         r->SetPid(pid);
         return r;
       }},
      {"event messages", [&] { return std::make_shared<Backend::EventMessagesRequest>(pid); }},
      {"update app message",
       [&] {
         auto r = std::make_shared<Backend::UpdateAppMessageRead>("1");
         r->SetPid(pid);
         return r;
       }},
      {"create app message",
       [&] {
         auto r = std::make_shared<Backend::CreateAppMessagesRequest>("hello");
         r->SetPid(pid);
         return r;
       }},
      {"like replay",
       [&] {
         auto r = std::make_shared<Backend::LikeReplayRequest>();
         // The id goes into playerId directly, because this request does not send what SetPid
         // receives.
         r->playerId = pid;
         r->eventId = "event-1";
         r->SetNonce(nonce());
         return r;
       }},
      {"like challenge",
       [&] {
         auto r = std::make_shared<Backend::LikeUserChallengeRequest>();
         r->challengeId = "77";
         r->SetNonce(nonce());
         return r;
       }},
      {"rate challenge",
       [&] {
         auto r = std::make_shared<Backend::RateUserChallengeRequest>();
         r->challengeId = "77";
         r->rating = 4;
         r->SetNonce(nonce());
         return r;
       }},
      {"count challenge download",
       [&] {
         auto r = std::make_shared<Backend::UserChallengeIncrementDownloadRequest>();
         r->challengeId = "77";
         r->SetNonce(nonce());
         return r;
       }},
      {"report challenge",
       [&] {
         auto r = std::make_shared<Backend::ReportChallenge>();
         r->SetPid(pid);
         r->challengeId = "77";
         r->message = "m";
         return r;
       }},
      {"exchange", [&] { return std::make_shared<Backend::ExchangeCurrencyRequest>(2.5, "EUR"); }},
      {"Base64 data",
       [&] { return std::make_shared<Backend::ProtoBase64DataRequest<Pid>>(own.baseUrl() + "images/data/pid.txt"); }},
      {"stored replay data",
       [&] { return std::make_shared<Backend::LeaderboardDataRequest<Pid>>(own.baseUrl() + "images/data/pid.txt"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto request = c.make();
    // Rows run one at a time in table order. A failed Run ends the test, while a bad status is
    // recorded and the remaining rows still go out.
    ASSERT_TRUE(Run(request));
    EXPECT_EQ(request->status, Status::Success) << request->errorMessage();
  }
  // The server's own count, which also covers the id and nonce requests made outside the table.
  EXPECT_EQ(own.refusals(), 0);
  // One like and one report were sent for challenge 77, so a repeated delivery would show as 2.
  EXPECT_EQ(own.Challenge(77)->likes, 1);
  EXPECT_EQ(own.Challenge(77)->reports, 1);
  // Replay likes are looked up by application name and event, matching the eventId "event-1" set
  // in the table.
  EXPECT_EQ(own.ReplayLikes(kAppName, "event-1"), 1);
  // The token source lies outside this test's own objects, so it is removed to keep later tests
  // from seeing it.
  Seam<Backend::FacebookLoginRequest::AccessTokenSource>::Reset();
  own.Stop();
}

}  // namespace
