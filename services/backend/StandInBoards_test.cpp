// The stand-in's competitions, boards, prizes and the rest of its catalogue, through HTTP as the
// game reaches them.

#include <openssl/hmac.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "services/backend-standin/BackendStandIn.h"
#include "services/backend-standin/SqliteDatabase.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/FriendsRecords.h"
#include "services/models/LeadRecords.h"
#include "services/models/Pid.h"

// Entries print as their fields in failure messages.
static void PrintTo(const Lead::Leaderboard::Ranking& r, std::ostream* os) {
  *os << "{" << r.playerId << " #" << r.leaderboardIndex << " '" << r.name << "' stars '" << r.stars << "' "
      << r.country << " score '" << r.score << "' image '" << r.imageUrl << "'}";
}

namespace {

using services::testing::Fetch;
using services::testing::FreshNonce;
using services::testing::QueryPairs;
using services::testing::Reply;
using services::testing::SignedTarget;
using services::testing::StandInTest;

constexpr const char* kApp = StandInTest::kAppName;

// Two boards: everyone, and one per country; three prize ranges on the first.
StandInTable TestTable() {
  // The two boards share no range names or amounts, so a prize of 500, 200, 50 or 100 coins tells
  // by itself which board and range it came from. Changing an amount here changes what the prize
  // and segmented tests expect.
  std::string reason;
  auto table = StandInTable::Parse(R"({
    "boards": [
      {"name": "World", "rankRanges": [
        {"name": "First", "minRank": 1, "maxRank": 1, "coins": 500, "cash": 5},
        {"name": "Podium", "minRank": 2, "maxRank": 3, "coins": 200},
        {"name": "Top ten", "minRank": 4, "maxRank": 10, "coins": 50}]},
      {"name": "Country", "perCountry": true, "rankRanges": [
        {"name": "Best", "minRank": 1, "maxRank": 1, "coins": 100}]}],
    "exchangeRates": {"USD": 1.0, "EUR": 1.5}})",
                                   &reason);
  // A helper that returns a value cannot use ASSERT, which returns void. A parse error is
  // therefore recorded with its reason, and the default table is handed back so that the caller
  // still gets an object.
  EXPECT_TRUE(table) << reason;
  return table.value_or(StandInTable{});
}

// Turns a reply into a record, or into nothing when the status is not 200 or the bytes do not
// parse. Tests that need to tell a refusal from a malformed body have to look at the status
// themselves.
template <class T>
std::optional<T> Decode(const Reply& reply) {
  std::optional<T> record;
  if (reply.status != 200) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(reply.body.data());
  // The span only views the reply's body, so nothing is copied before parsing. The reply must
  // outlive the call, which it does even as a temporary argument, because temporaries last until
  // the end of the full expression.
  if (!ProtoIO::LoadFromByteStream(std::span<const uint8_t>(bytes, reply.body.size()), record)) return std::nullopt;
  return record;
}

// The reply holds exactly the bytes the record writer gives for what it decodes to.
::testing::AssertionResult WritersBytes(const Reply& reply) {
  // Decodes the reply and encodes the result again. Comparing bytes catches what a comparison of
  // decoded fields cannot, such as another field order or an extra field that the reader skips.
  // The global qualifier names the record type, as in the fixture, where the plain name is a
  // method.
  const auto lead = Decode<::Lead>(reply);
  if (!lead) return ::testing::AssertionFailure() << "status " << reply.status << ", or the reply does not decode";
  const auto again = ProtoIO::SerializeToByteArray(*lead);
  if (!again) return ::testing::AssertionFailure() << "the decoded reply does not encode";
  if (std::string(again->begin(), again->end()) != reply.body) {
    return ::testing::AssertionFailure() << "the writer gives " << again->size() << " other bytes than the "
                                         << reply.body.size() << " of the reply";
  }
  return ::testing::AssertionSuccess();
}

class StandInBoardsTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    own = Start({});
  }

  // Every instance gets the same keys, table and test secrets, so after a restart on the same file
  // a difference in answers can only come from the stored state or the time. A failed start is
  // recorded, and the server is returned all the same.
  std::unique_ptr<BackendStandIn> Start(const std::string& databasePath) {
    auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
    options.table = TestTable();
    options.databasePath = databasePath;
    options.testAccessToken = "good-token";
    options.storeReceiptKey = "store-key";
    options.log = [this](const std::string& line) {
      // The server calls this sink while it handles requests, and the login test reads the text
      // from the test's own thread. Both sides take the same mutex, so any new reader of the log
      // has to take it too.
      std::lock_guard lock(logMutex);
      log += line + "\n";
    };
    auto server = std::make_unique<BackendStandIn>(options);
    std::string reason;
    EXPECT_TRUE(server->Start(&reason)) << reason;
    return server;
  }

  // Signs the query anew on every call, so calling it twice sends two separate requests. A test
  // that needs the identical request again must keep the string from SignedTarget and pass it to
  // Fetch itself.
  Reply Get(const std::string& path, const QueryPairs& pairs) {
    return Fetch(*own, "GET", SignedTarget(*own, path, pairs));
  }

  // Asks for the first "top" places plus "window" places on each side of the player. The numbers
  // are strings so that tests can also send malformed ones. Inside the fixture this method hides
  // the record type of the same name, which is why the tests write the type with a leading "::".
  Reply Lead(const std::string& pid, const std::string& top, const std::string& window,
             const std::string& country = "fr") {
    return Get("comp/lead", {{"app", kApp},
                             {"pid", pid},
                             {"sR", "1200"},
                             {"country", country},
                             {"res", "protobuf"},
                             {"distAroundPlayer", "true"},
                             {"topEntries", top},
                             {"leadTotalEntries", "true"},
                             {"lv", "1"},
                             {"e", window}});
  }

  // The coins are added to the player's total and do not replace it: 25 sent for a player holding
  // 10 gives 35. The call also renames the entry, as Seed stores "Player 4" for p4 and this sends
  // "Player p4". The caller supplies the nonce so that a used one can be sent again.
  Reply Update(const std::string& pid, const std::string& coins, const std::string& nonce,
               const std::string& country = "fr") {
    return Get("comp/update", {{"app", kApp},
                               {"pid", pid},
                               {"sR", "1200"},
                               {"c", country},
                               {"nonce", nonce},
                               {"rank2", "0"},
                               {"lv", "1"},
                               {"n", "Player " + pid},
                               {"s", coins}});
  }

  Reply Prizes(const std::string& pid, const std::string& type = "nonsegmented") {
    return Get("comp/getPrizes", {{"app", kApp},
                                  {"pid", pid},
                                  {"sR", "1"},
                                  {"country", "fr"},
                                  {"distAroundPlayer", "true"},
                                  {"topEntries", "3"},
                                  {"leadTotalEntries", "true"},
                                  {"leadType", type}});
  }

  // Players "p1".. "pN" with the given coins, French, all seeded at once.
  void Seed(const std::vector<int64_t>& coins) {
    // Ids count from 1, so coins[0] belongs to p1. The country is seeded in upper case while the
    // queries send lower case, which makes each test on the country board also check that both
    // spellings reach the same board.
    std::vector<BackendStandIn::Entry> entries;
    for (size_t i = 0; i < coins.size(); ++i) {
      entries.push_back({"p" + std::to_string(i + 1), "Player " + std::to_string(i + 1), "FR", coins[i]});
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with an unseeded board, so the first failure reported is the one to read.
    ASSERT_TRUE(own->SeedBoard(kApp, entries));
  }

  // Reduces a board to player and place, counted from 0, so that a wrong order shows up in the
  // failure message without names, stars or pictures around it.
  static std::vector<std::pair<std::string, int32_t>> Ranks(const Lead::Leaderboard& board) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& r : board.rankings) out.emplace_back(r.playerId, r.leaderboardIndex);
    return out;
  }

  std::unique_ptr<BackendStandIn> own;
  std::mutex logMutex;
  std::string log;
};

TEST_F(StandInBoardsTest, ASeededBoardAnswersRanksWindowsTotalsAndSegmentedRanges) {
  // p1..p12; p4 and p5 tie (the one seeded first ranks first).
  Seed({10, 120, 30, 70, 70, 5, 90, 60, 20, 100, 40, 50});
  // By coins: p2 120, p10 100, p7 90, p4 70, p5 70, p8 60, p12 50, p11 40, p3 30, p9 20, p1 10, p6 5.
  const auto lead = Decode<::Lead>(Lead("p12", "2", "1"));
  ASSERT_TRUE(lead);
  EXPECT_EQ(lead->competitionIndex, 1);
  EXPECT_GT(lead->compEndTimestamp, 0);
  ASSERT_EQ(lead->leaderboards.size(), 2u);
  const auto& world = lead->leaderboards[0];
  EXPECT_EQ(world.name, "World");
  // The top two, then the window of one place each side of the player.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"p2", 0}, {"p10", 1}, {"p8", 5}, {"p12", 6}, {"p11", 7}};
  EXPECT_EQ(Ranks(world), expected);
  ASSERT_TRUE(world.player);
  EXPECT_EQ(world.player->leaderboardIndex, 6);
  EXPECT_EQ(world.player->score, "50");
  EXPECT_EQ(world.totalInLead, 12);
  EXPECT_EQ(world.prizes.size(), 3u);
  // The country board holds the same French players.
  EXPECT_EQ(lead->leaderboards[1].totalInLead, 12);
  // A window reaching into the top entries and past the last place lists nobody twice.
  const auto edges = Decode<::Lead>(Lead("p1", "10", "5"));
  ASSERT_TRUE(edges);
  EXPECT_EQ(edges->leaderboards[0].rankings.size(), 12u);
  // Another country's board is empty, the world board is not.
  const auto other = Decode<::Lead>(Lead("p1", "3", "1", "de"));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->leaderboards[0].totalInLead, 12);
  EXPECT_EQ(other->leaderboards[1].totalInLead, 0);
  EXPECT_TRUE(other->leaderboards[1].rankings.empty());

  // Ranges count places from 1 and include both ends, while leaderboardIndex counts from 0. So p4,
  // at index 3, is in fourth place and opens the range from 4 to 10.
  const auto segmented = Decode<CombinationLeads>(
      Get("comp/segmentedLead",
          {{"app", kApp}, {"pid", "p4"}, {"country", "fr"}, {"topEntries", "5"}, {"maxEntriesPerLead", "2"}}));
  ASSERT_TRUE(segmented);
  ASSERT_EQ(segmented->segmentedLeaderboards.size(), 2u);
  const auto& ranges = segmented->segmentedLeaderboards[0].rankRange;
  ASSERT_EQ(ranges.size(), 3u);
  // Copies out only the ids, so the checks below cover who is in a range and in what order.
  auto ids = [](const Lead::SegmentedLeaderboard::RankRange& range) {
    std::vector<std::string> out;
    for (const auto& p : range.players) out.push_back(p.playerId);
    return out;
  };
  EXPECT_EQ(ids(ranges[0]), (std::vector<std::string>{"p2"}));
  EXPECT_EQ(ids(ranges[1]), (std::vector<std::string>{"p10", "p7"}));
  // At most two of the seven places 4 to 10.
  EXPECT_EQ(ids(ranges[2]), (std::vector<std::string>{"p4", "p5"}));
  ASSERT_TRUE(ranges[1].prizes);
  EXPECT_EQ(ranges[1].prizes->prize_coins, 200);
  EXPECT_EQ(segmented->segmentedLeaderboards[0].player->leaderboardIndex, 3);
}

TEST_F(StandInBoardsTest, LeadRepliesListTheCurrentEntriesInTheRecordWritersBytes) {
  Seed({90, 80, 70, 60, 50, 40, 30, 20, 10});
  // p5 moves to the top with a picture, stars and a name of more than 127 bytes; p8 only changes
  // its name and stars.
  const std::string longName = "Zo\u00eb " + std::string(200, 'x');
  ASSERT_EQ(Get("comp/update", {{"app", kApp},
                                {"pid", "p5"},
                                {"sR", "1450"},
                                {"c", "FR"},
                                {"nonce", FreshNonce(*own)},
                                {"rank2", "0"},
                                {"lv", "1"},
                                {"n", longName},
                                {"s", "45"},
                                {"image", "http://127.0.0.1/p5.png"}})
                .status,
            200);
  ASSERT_EQ(Get("comp/update", {{"app", kApp},
                                {"pid", "p8"},
                                {"sR", "1200"},
                                {"c", "fr"},
                                {"nonce", FreshNonce(*own)},
                                {"rank2", "0"},
                                {"lv", "1"},
                                {"n", "Eight"},
                                {"s", "0"}})
                .status,
            200);
  // Places from 0: p5 95, p1 90, p2 80, p3 70, p4 60, p6 40, p7 30, p8 20, p9 10.
  const std::vector<std::string> order = {"p5", "p1", "p2", "p3", "p4", "p6", "p7", "p8", "p9"};
  // Builds the row a player must have after the two updates. Seeded coins follow from the id, as
  // p1 has 90 and p9 has 10, hence 100 minus ten times the number. For p5 the 45 coins sent are
  // added to 50, giving 95, and for p8 zero coins leave the 20 as they were. Pass only ids found
  // in the order above, as the index is the position there.
  auto expected = [&](const std::string& pid) {
    Lead::Leaderboard::Ranking r;
    r.playerId = pid;
    r.leaderboardIndex = static_cast<int32_t>(std::find(order.begin(), order.end(), pid) - order.begin());
    r.country = "fr";
    r.name = "Player " + pid.substr(1);
    r.score = std::to_string(100 - 10 * std::stoi(pid.substr(1)));
    if (pid == "p5") {
      r.name = longName;
      r.stars = "1450";
      r.score = "95";
      r.imageUrl = "http://127.0.0.1/p5.png";
    } else if (pid == "p8") {
      r.name = "Eight";
      r.stars = "1200";
    }
    return r;
  };
  // The "around" and "totals" flags are sent as distAroundPlayer and leadTotalEntries. "ranked"
  // tells whether the reply must carry the player's own row, which does not depend on that row
  // being listed.
  struct Case {
    const char* what;
    std::string pid;
    std::string top;
    std::string window;
    std::string country;
    bool around;
    bool totals;
    std::vector<std::string> listed;
    bool ranked;
  };
  // In the first case p4 is in place 4, so the window is places 3 to 5 and p2 in place 2 is
  // skipped. In the case without a window, p4 is not among the four listed yet still gets its own
  // row. An empty or unknown player id is no error: the top is listed and the player is absent.
  const std::vector<Case> cases = {
      {"a window after the top", "p4", "2", "1", "fr", true, true, {"p5", "p1", "p3", "p4", "p6"}, true},
      {"the first place, its window inside the top", "p5", "3", "2", "fr", true, true, {"p5", "p1", "p2"}, true},
      {"the last place, no top", "p9", "0", "2", "fr", true, true, {"p7", "p8", "p9"}, true},
      {"no player", "", "2", "3", "fr", true, true, {"p5", "p1"}, false},
      {"an unknown player", "p99", "1", "3", "fr", true, true, {"p5"}, false},
      {"no window and no totals", "p4", "4", "5", "fr", false, false, {"p5", "p1", "p2", "p3"}, true},
      {"a country with no board yet", "p4", "2", "1", "de", true, true, {"p5", "p1", "p3", "p4", "p6"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply reply = Get("comp/lead", {{"app", kApp},
                                          {"pid", c.pid},
                                          {"sR", "1200"},
                                          {"country", c.country},
                                          {"res", "protobuf"},
                                          {"distAroundPlayer", c.around ? "true" : "false"},
                                          {"topEntries", c.top},
                                          {"leadTotalEntries", c.totals ? "true" : "false"},
                                          {"lv", "1"},
                                          {"e", c.window}});
    // This does not stop the test, so when the bytes differ the field checks below still run and
    // show whether the content is wrong or only its encoding.
    EXPECT_TRUE(WritersBytes(reply));
    const auto lead = Decode<::Lead>(reply);
    ASSERT_TRUE(lead);
    ASSERT_EQ(lead->leaderboards.size(), 2u);
    const auto& world = lead->leaderboards[0];
    std::vector<Lead::Leaderboard::Ranking> listed;
    for (const auto& pid : c.listed) listed.push_back(expected(pid));
    EXPECT_EQ(world.rankings, listed);
    EXPECT_EQ(world.player.has_value(), c.ranked);
    if (c.ranked && world.player) {
      EXPECT_EQ(*world.player, expected(c.pid));
    }
    // A total that was not asked for reads as 0, so 0 alone does not mean that the board is empty.
    EXPECT_EQ(world.totalInLead, c.totals ? 9 : 0);
    EXPECT_EQ(world.prizes.size(), 3u);
    const auto& country = lead->leaderboards[1];
    EXPECT_EQ(country.name, "Country");
    ASSERT_EQ(country.prizes.size(), 1u);
    EXPECT_EQ(country.prizes[0].prize_coins, 100);
    // All nine players are French, so the French board must equal the world board in rows, player
    // and total. Any other country has no rows, but its prizes are still listed, as checked just
    // above.
    if (c.country == "fr") {
      EXPECT_EQ(country.rankings, world.rankings);
      EXPECT_EQ(country.player, world.player);
      EXPECT_EQ(country.totalInLead, world.totalInLead);
    } else {
      EXPECT_TRUE(country.rankings.empty());
      EXPECT_FALSE(country.player);
      EXPECT_EQ(country.totalInLead, 0);
    }
  }
  // The prize reply of the ended competition lists its boards the same way, with the prize won.
  own->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  const Reply prizes = Prizes("p5");
  EXPECT_TRUE(WritersBytes(prizes));
  const auto won = Decode<::Lead>(prizes);
  ASSERT_TRUE(won);
  ASSERT_EQ(won->leaderboards.size(), 2u);
  // The top three and the window of ten after them: everyone.
  std::vector<Lead::Leaderboard::Ranking> everyone;
  for (const auto& pid : order) everyone.push_back(expected(pid));
  EXPECT_EQ(won->leaderboards[0].rankings, everyone);
  EXPECT_EQ(won->leaderboards[0].player, expected("p5"));
  ASSERT_TRUE(won->leaderboards[0].winnings);
  // The rank of a prize counts from 1, unlike leaderboardIndex: the same player p5 has index 0 and
  // prize rank 1.
  EXPECT_EQ(won->leaderboards[0].winnings->prize_rank, 1);
  EXPECT_EQ(won->leaderboards[0].totalInLead, 9);
}

TEST_F(StandInBoardsTest, UpdatesMoveRanksAsAFullSortWould) {
  // A fixed seed makes every run send the same updates, so a failure can be repeated. Coins from 0
  // to 49 for 40 players make ties likely, and ties are where an incrementally kept rank most
  // easily goes wrong.
  std::mt19937 random(7);
  std::vector<int64_t> coins(40);
  for (auto& c : coins) c = random() % 50;
  Seed(coins);
  // Every update a new nonce; the stand-in's ranks must match a sort by coins, ties to the earlier.
  struct Row {
    // "reached" is a counter, not a time: it records the order in which players came to their
    // present coins. It is unique for each row, so the final sort has exactly one right result
    // even where coins are equal.
    int64_t coins;
    int64_t reached;
    std::string pid;
  };
  std::vector<Row> rows;
  // Seeded highest first, ties in the order given.
  std::vector<size_t> order(coins.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return coins[a] > coins[b]; });
  int64_t clock = 0;
  for (size_t i : order) rows.push_back({coins[i], ++clock, "p" + std::to_string(i + 1)});
  for (int step = 0; step < 30; ++step) {
    const size_t who = random() % rows.size();
    const int64_t add = random() % 40;
    ASSERT_EQ(Update(rows[who].pid, std::to_string(add), FreshNonce(*own)).status, 200);
    // An update of 0 coins is accepted but must not move the player behind others with the same
    // total, so the model leaves the counter alone. The rows are not sorted again inside the loop,
    // so an index keeps meaning the same player throughout.
    if (add > 0) {
      rows[who].coins += add;
      rows[who].reached = ++clock;
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.coins != b.coins ? a.coins > b.coins : a.reached < b.reached; });
  // The 100 places asked for exceed the 40 players, so the whole board comes back and every place
  // is compared, not only those near the updated players.
  const auto lead = Decode<::Lead>(Lead("p1", "100", "0"));
  ASSERT_TRUE(lead);
  const auto& board = lead->leaderboards[0];
  ASSERT_EQ(board.rankings.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(board.rankings[i].playerId, rows[i].pid) << "place " << i + 1;
    EXPECT_EQ(board.rankings[i].leaderboardIndex, static_cast<int32_t>(i));
    EXPECT_EQ(board.rankings[i].score, std::to_string(rows[i].coins));
  }
  EXPECT_TRUE(own->BoardsConsistent());
}

TEST_F(StandInBoardsTest, ACompetitionEndedByTheTestClockPaysOnce) {
  Seed({300, 200, 100, 50});
  // Before the end nobody has a prize.
  EXPECT_TRUE(Decode<::Lead>(Prizes("p1"))->leaderboards.empty());
  own->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  const auto won = Decode<::Lead>(Prizes("p1"));
  ASSERT_TRUE(won);
  EXPECT_EQ(won->competitionIndex, 1);
  ASSERT_EQ(won->leaderboards.size(), 2u);
  // With 300 coins p1 leads both boards and gets two separate prizes, 500 coins and 5 cash from
  // the world board and 100 coins from the country board.
  ASSERT_TRUE(won->leaderboards[0].winnings);
  EXPECT_EQ(won->leaderboards[0].winnings->prize_rank, 1);
  EXPECT_EQ(won->leaderboards[0].winnings->prize_coins, 500);
  EXPECT_EQ(won->leaderboards[0].winnings->prize_cash, 5);
  EXPECT_EQ(won->leaderboards[1].winnings->prize_coins, 100);
  // The segmented form shows the same prize.
  const auto segmented = Decode<CombinationLeads>(Prizes("p1", "segmented"));
  ASSERT_TRUE(segmented);
  ASSERT_FALSE(segmented->segmentedLeaderboards.empty());
  EXPECT_EQ(segmented->segmentedLeaderboards[0].winnings->prize_coins, 500);
  // Worked out once, whoever asks and however often.
  EXPECT_EQ(own->CompetitionIndex(kApp), 2);
  own->AdvanceClock(std::chrono::hours(1));
  // By now prizes have been asked for several times and the clock has moved another hour, but each
  // is stored once. p1 has two, while p3 in third place and p4 in fourth have one each, because
  // the country board pays only its first place.
  const auto stored = own->Prizes(kApp, "p1");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(own->Prizes(kApp, "p3").size(), 1u);
  EXPECT_EQ(own->Prizes(kApp, "p4").size(), 1u);

  const auto first = Decode<StatusMessage>(Get("comp/ackPrizes", {{"app", kApp}, {"pid", "p1"}}));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->success);
  // Acknowledging marks the prizes and keeps them. The stored count therefore stays at 2 while
  // prize requests stop listing them, and a later acknowledgement finds nothing open and answers
  // without success.
  const auto paid = own->Prizes(kApp, "p1");
  EXPECT_TRUE(std::all_of(paid.begin(), paid.end(), [](const auto& p) { return p.acknowledged; }));
  const auto second = Decode<StatusMessage>(Get("comp/ackPrizes", {{"app", kApp}, {"pid", "p1"}}));
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->success);
  EXPECT_EQ(own->Prizes(kApp, "p1").size(), 2u);
  EXPECT_TRUE(Decode<::Lead>(Prizes("p1"))->leaderboards.empty());
  // Another week on: the empty second competition pays nobody, the first is not paid again.
  own->AdvanceClock(std::chrono::hours(24 * 7));
  EXPECT_EQ(own->CompetitionIndex(kApp), 3);
  EXPECT_EQ(own->Prizes(kApp, "p1").size(), 2u);
  EXPECT_TRUE(Decode<::Lead>(Prizes("p1"))->leaderboards.empty());
  // The other winners still have theirs.
  EXPECT_EQ(Decode<::Lead>(Prizes("p2"))->leaderboards.size(), 1u);
}

// A signed request that carries no nonce and changes the state, sent again as it was (a retry
// after a lost answer, or a replay within the timestamp window): the first answer again and no
// second change, also from a stand-in restarted on the same file. Signed anew it is a new request,
// and a first try that was refused is not kept.
TEST_F(StandInBoardsTest, ARepeatedSignatureGetsTheFirstAnswerAndChangesNothing) {
  // The process id in the folder name keeps test processes running at the same time apart. A file
  // left by an earlier process with the same id is removed below, since its stored state would
  // change the results.
  const auto folder = std::filesystem::temp_directory_path() / ("standin-replay-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "replay.db").string();
  std::filesystem::remove(file);
  own->Stop();
  own = Start(file);
  Seed({300, 200});
  own->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  // Moving the clock stores no prizes by itself; the first request after the end works them out.
  // The prize request below is therefore a needed step, as without it the acknowledgement might
  // not find anything to pay.
  ASSERT_EQ(own->Prizes(kApp, "p1").size(), 0u);
  ASSERT_TRUE(Decode<::Lead>(Prizes("p1")));
  ASSERT_FALSE(own->Prizes(kApp, "p1").empty());

  const std::string ack = SignedTarget(*own, "comp/ackPrizes", {{"app", kApp}, {"pid", "p1"}});
  const Reply paid = Fetch(*own, "GET", ack);
  ASSERT_TRUE(Decode<StatusMessage>(paid));
  EXPECT_TRUE(Decode<StatusMessage>(paid)->success);
  // Handling the request a second time would answer without success, since the prizes are already
  // marked. An equal body shows that the stored answer was returned, so a client that lost the
  // first one still learns that it was paid.
  const Reply retried = Fetch(*own, "GET", ack);
  EXPECT_EQ(retried.status, 200);
  EXPECT_EQ(retried.body, paid.body) << "the retry of a lost answer still reads as paid";
  EXPECT_FALSE(Decode<StatusMessage>(Get("comp/ackPrizes", {{"app", kApp}, {"pid", "p1"}}))->success)
      << "signed anew: nothing is left to pay";

  // A message is accepted only for a known player, and linking an install to an id makes that
  // player known. The last part of this test relies on the same rule when p3 is refused until it
  // is linked.
  own->LinkInstall("device-p2", "p2");
  const QueryPairs gift = {{"app", kApp}, {"player_id", "p2"}, {"message_body", "gift:coins:50"}};
  const std::string insert = SignedTarget(*own, "insertMessage", gift);
  const auto inbox = [&] { return Decode<MessageList>(Get("getMessage", {{"app", kApp}, {"playerID", "p2"}})); };
  const Reply stored = Fetch(*own, "GET", insert);
  ASSERT_EQ(stored.status, 200);
  // The answers alone would not show that the message was stored once, so the inbox is counted
  // afterwards: four identical sends leave one message.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fetch(*own, "GET", insert).body, stored.body);
  ASSERT_TRUE(inbox());
  EXPECT_EQ(inbox()->messages.size(), 1u);

  own->AddChallenge(42);
  const std::string report =
      SignedTarget(*own, "createchallengereport", {{"challengeId", "42"}, {"reporterId", "p1"}, {"message", "rude"}});
  EXPECT_EQ(Fetch(*own, "POST", report, "post=post").body, "reported");
  EXPECT_EQ(Fetch(*own, "POST", report, "post=post").body, "reported");
  // Both posts answered "reported", so only the counter shows that the second one had no effect.
  EXPECT_EQ(own->Challenge(42)->reports, 1);

  // The kept answers outlive a restart on the same file.
  own->Stop();
  own = Start(file);
  EXPECT_EQ(Fetch(*own, "GET", insert).body, stored.body);
  EXPECT_EQ(inbox()->messages.size(), 1u);
  EXPECT_EQ(Get("insertMessage", gift).status, 200);
  EXPECT_EQ(inbox()->messages.size(), 2u) << "signed anew, the same message is a new one";

  // Refused the first time (no such player yet): tried again in full once the player exists.
  const QueryPairs early = {{"app", kApp}, {"player_id", "p3"}, {"message_body", "hello"}};
  // The same string is sent before and after the player exists. Had the 404 been kept like a
  // successful answer, the second try would get it again and a message refused once could never be
  // delivered with that signature.
  const std::string first = SignedTarget(*own, "insertMessage", early);
  EXPECT_EQ(Fetch(*own, "GET", first).status, 404);
  own->LinkInstall("device-p3", "p3");
  EXPECT_EQ(Fetch(*own, "GET", first).status, 200);
  EXPECT_EQ(Decode<MessageList>(Get("getMessage", {{"app", kApp}, {"playerID", "p3"}}))->messages.size(), 1u);
  own->Stop();
  own.reset();
  std::filesystem::remove_all(folder);
}

// What a transaction read may be kept (the running competition is) only while nothing has been
// rolled back since: a rollback, nested or not, and a failed commit are counted; a commit is not.
TEST(SqliteTransactionTest, CountsRollbacksAndFailedCommitsButNotCommits) {
  std::string reason;
  auto db = SqliteDatabase::Open("", &reason);
  ASSERT_TRUE(db) << reason;
  ASSERT_TRUE(db->ExecuteScript("CREATE TABLE t(v INTEGER NOT NULL)", &reason)) << reason;
  {
    SqliteTransaction committed(*db);
    db->Prepare("INSERT INTO t(v) VALUES(1)").Run();
    EXPECT_TRUE(committed.Commit());
  }
  EXPECT_EQ(db->rollbacks(), 0u);
  {
    // This transaction is deliberately never committed, so leaving the block rolls it back. The
    // inner commit succeeds but only hands its row to the outer one, so the counter stays at 0
    // until the outer block ends.
    SqliteTransaction outer(*db);
    {
      SqliteTransaction inner(*db);
      db->Prepare("INSERT INTO t(v) VALUES(2)").Run();
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(db->rollbacks(), 0u);
  }
  // The counter rises by one for the whole outer rollback, not once more for the inner transaction
  // that was lost with it. A caller comparing the counter before and after needs only to see that
  // it changed.
  EXPECT_EQ(db->rollbacks(), 1u);
  auto count = db->Prepare("SELECT count(*) FROM t");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int(0), 1) << "the inner insert went with the outer rollback";
}

TEST(StandInTable, RefusesNegativePrizesAndBrokenRanges) {
  // Each text is paired with a word that the reason must contain, so a table refused for the wrong
  // cause fails as well. The overlap case shares just place 5, which fixes that ranges include
  // both ends. The last case leaves out rankRanges, so that key is required.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"boards": [{"name": "W", "rankRanges": [{"name": "a", "minRank": 1, "maxRank": 1, "coins": -5}]}]})",
       "negative"},
      {R"({"boards": [{"name": "W", "rankRanges": [{"name": "a", "minRank": 3, "maxRank": 2}]}]})", "empty"},
      {R"({"boards": [{"name": "W", "rankRanges": [{"name": "a", "minRank": 1, "maxRank": 5},
                                                     {"name": "b", "minRank": 5, "maxRank": 9}]}]})",
       "overlap"},
      {R"({"boards": [{"name": "W", "rankRanges": []}, {"name": "W", "rankRanges": []}]})", "distinct"},
      {R"({"boards": [], "exchangeRates": {"EUR": 0}})", "above 0"},
      {R"({"boards": [{"name": "W"}]})", "unreadable"},
  };
  for (const auto& [json, words] : cases) {
    // Declared inside the loop so that each case starts with an empty reason and cannot pass on
    // the words of the case before.
    std::string reason;
    EXPECT_FALSE(StandInTable::Parse(json, &reason)) << json;
    EXPECT_NE(reason.find(words), std::string::npos) << reason;
  }
  // The shipped asset reads.
  std::string reason;
  const auto path = StandInTable::DefaultPath();
  ASSERT_TRUE(path);
  const auto shipped = StandInTable::Load(*path, &reason);
  ASSERT_TRUE(shipped) << reason;
  EXPECT_FALSE(shipped->boards.empty());
}

TEST_F(StandInBoardsTest, ARestartOnTheSameFileAnswersTheSame) {
  const auto folder = std::filesystem::temp_directory_path() / ("standin-boards-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "state.db").string();
  std::filesystem::remove(file);
  own->Stop();
  own = Start(file);
  // After the update p4 has 10 + 25 = 35 coins and stands second behind p1. The restart must
  // therefore bring back the changed order as well as the seeded entries.
  Seed({40, 30, 20, 10});
  ASSERT_EQ(Update("p4", "25", FreshNonce(*own)).status, 200);
  ServerMessages::ZbServerMessage message;
  message.title = "Hello";
  message.message = "Welcome";
  own->SendMessage(kApp, "p1", message);
  own->AddFriend("p1", "fb-2", "Two", "");
  // A friend counts as playing once the friend's social id is linked to a player, so without this
  // line the friends reply would be empty and comparing it across the restart would show little.
  own->LinkSocialId("fb-2", "p2");
  const Reply lead = Lead("p4", "2", "1");
  const Reply messages = Get("messages/getMessages", {{"app", kApp}, {"pid", "p1"}});
  const Reply friends = Get("facebook/getPlayingFriends", {{"app", kApp}, {"pid", "p1"}});
  ASSERT_EQ(lead.status, 200);
  own->Stop();
  own = Start(file);
  EXPECT_EQ(Lead("p4", "2", "1").body.substr(0, 20), lead.body.substr(0, 20));
  const auto again = Decode<::Lead>(Lead("p4", "2", "1"));
  const auto before = Decode<::Lead>(lead);
  ASSERT_TRUE(again && before);
  // The boards are compared as decoded records because the full reply also carries the seconds
  // left in the competition, which may have moved on between the two requests. The messages and
  // friends replies below are compared whole.
  EXPECT_EQ(again->leaderboards, before->leaderboards);
  EXPECT_EQ(again->competitionIndex, before->competitionIndex);
  EXPECT_EQ(Get("messages/getMessages", {{"app", kApp}, {"pid", "p1"}}).body, messages.body);
  EXPECT_EQ(Get("facebook/getPlayingFriends", {{"app", kApp}, {"pid", "p1"}}).body, friends.body);
  own->Stop();
  own.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(StandInBoardsTest, AFileOfTheFirstLayoutIsBroughtUpToTheCurrentOneWithItsPlayers) {
  const auto folder = std::filesystem::temp_directory_path() / ("standin-layout-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "old.db").string();
  std::filesystem::remove(file);
  {
    // The first layout: players, nonces, pictures, saves and competitions only.
    std::string reason;
    auto db = SqliteDatabase::Open(file, &reason);
    ASSERT_TRUE(db) << reason;
    ASSERT_TRUE(db->ExecuteScript(R"sql(
      CREATE TABLE installs(install_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
      CREATE TABLE social_ids(social_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
      CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
      CREATE TABLE nonces(nonce TEXT PRIMARY KEY, issued_ms INTEGER NOT NULL);
      CREATE INDEX nonces_by_age ON nonces(issued_ms);
      CREATE TABLE images(name TEXT PRIMARY KEY, bytes BLOB NOT NULL);
      CREATE TABLE saves(app TEXT NOT NULL, pid TEXT NOT NULL, record BLOB NOT NULL, PRIMARY KEY(app, pid));
      CREATE TABLE competitions(app TEXT NOT NULL, idx INTEGER NOT NULL, start_ms INTEGER NOT NULL,
                                end_ms INTEGER NOT NULL, PRIMARY KEY(app, idx));
      INSERT INTO counters(name, value) VALUES('next_pid', 100005);
      INSERT INTO installs(install_id, pid) VALUES('old-device', '100004');
      PRAGMA user_version = 1;)sql",
                                  &reason))
        << reason;
  }
  own->Stop();
  // Starting on the old file is what upgrades it, and everything below goes through normal
  // requests. That shows the added tables can be used, not just that the version number has
  // changed.
  own = Start(file);
  // The known install keeps its id 100004 and a new one gets 100005, the value stored in the
  // counter. Restarting the counter in an upgrade could give an existing player's id to somebody
  // else.
  const auto id = Decode<Pid>(Get("users/getId", {{"installId", "old-device"}, {"app", kApp}}));
  ASSERT_TRUE(id);
  EXPECT_EQ(id->pid.value_or(""), "100004");
  EXPECT_EQ(Decode<Pid>(Get("users/getId", {{"installId", "new-device"}, {"app", kApp}}))->pid.value_or(""), "100005");
  // The old layout had no boards, so this update creates the player's first entry. It is accepted
  // because the player is known from the installs table, and being alone puts the entry in place
  // 0.
  ASSERT_EQ(Update("100004", "10", FreshNonce(*own)).status, 200);
  EXPECT_EQ(Decode<::Lead>(Lead("100004", "5", "1"))->leaderboards[0].player->leaderboardIndex, 0);
  own->Stop();
  std::string reason;
  auto db = SqliteDatabase::Open(file, &reason);
  ASSERT_TRUE(db) << reason;
  auto version = db->Prepare("PRAGMA user_version");
  ASSERT_TRUE(version.Step());
  EXPECT_EQ(version.Int(0), BackendStandIn::kSchemaVersion);
  db.reset();
  own.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(StandInBoardsTest, AFileOfTheThirdLayoutGetsItsEntriesListedAsBefore) {
  const auto folder = std::filesystem::temp_directory_path() / ("standin-third-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "third.db").string();
  std::filesystem::remove(file);
  own->Stop();
  own = Start(file);
  Seed({40, 30, 20, 10});
  // The 25 coins are added to 20, so p3 has 45 and takes the first place from p1 with 40. Name,
  // stars and picture are set too, so that the upgrade has every listed field to carry over.
  ASSERT_EQ(Get("comp/update", {{"app", kApp},
                                {"pid", "p3"},
                                {"sR", "1300"},
                                {"c", "fr"},
                                {"nonce", FreshNonce(*own)},
                                {"rank2", "0"},
                                {"lv", "1"},
                                {"n", "Third"},
                                {"s", "25"},
                                {"image", "http://127.0.0.1/p3.png"}})
                .status,
            200);
  const Reply before = Lead("p4", "1", "2");
  ASSERT_EQ(before.status, 200);
  own->Stop();
  {
    // Back to the third layout: no heads, the rank index of then, no kept answers.
    std::string reason;
    auto db = SqliteDatabase::Open(file, &reason);
    ASSERT_TRUE(db) << reason;
    // Takes the current file back by hand, so the upgrade meets real entries. The index is dropped
    // before the column because SQLite refuses to drop a column that an index still uses. The
    // version is set last, and the next start goes by it.
    ASSERT_TRUE(db->ExecuteScript(R"sql(
      DROP TABLE signed_answers;
      DROP INDEX entries_by_rank;
      ALTER TABLE entries DROP COLUMN head;
      CREATE INDEX entries_by_rank ON entries(board_id, rank, pid, name, country, stars, image, score);
      PRAGMA user_version = 3;)sql",
                                  &reason))
        << reason;
  }
  own = Start(file);
  const Reply after = Lead("p4", "1", "2");
  EXPECT_EQ(after.status, 200);
  // The same places, names, stars, scores and pictures, byte for byte (but the seconds left).
  auto withoutTime = [](const Reply& reply) {
    auto lead = Decode<::Lead>(reply);
    if (lead) lead->compEndTimestamp = 0;
    return lead;
  };
  const auto was = withoutTime(before);
  const auto is = withoutTime(after);
  ASSERT_TRUE(was && is);
  EXPECT_EQ(ProtoIO::SerializeToByteArray(*was), ProtoIO::SerializeToByteArray(*is));
  // The top place and the window of two around p4 in place 3 cover places 0 and 1 to 3, so all
  // four upgraded entries are in this one reply.
  ASSERT_EQ(is->leaderboards[0].rankings.size(), 4u);
  EXPECT_EQ(is->leaderboards[0].rankings[0].name, "Third");
  EXPECT_EQ(is->leaderboards[0].rankings[0].stars, "1300");
  EXPECT_EQ(is->leaderboards[0].rankings[0].score, "45");
  EXPECT_EQ(is->leaderboards[0].rankings[0].imageUrl, "http://127.0.0.1/p3.png");
  // The comparison above is between records encoded again by the test. This one holds the body as
  // it was sent to the writer's bytes, so an upgraded entry stored in a slightly different form
  // would show.
  EXPECT_TRUE(WritersBytes(after));
  // Updates go on from the upgraded entries.
  ASSERT_EQ(Update("p4", "100", FreshNonce(*own)).status, 200);
  // p4 goes from 10 to 110 and passes p3 with 45. A window of 0 adds nothing beyond the top two,
  // of which p4 is now the first.
  const auto moved = Decode<::Lead>(Lead("p4", "2", "0"));
  ASSERT_TRUE(moved);
  EXPECT_EQ(Ranks(moved->leaderboards[0]), (std::vector<std::pair<std::string, int32_t>>{{"p4", 0}, {"p3", 1}}));
  EXPECT_EQ(moved->leaderboards[0].rankings[0].score, "110");
  EXPECT_TRUE(own->BoardsConsistent());
  own->Stop();
  std::string reason;
  auto db = SqliteDatabase::Open(file, &reason);
  ASSERT_TRUE(db) << reason;
  auto version = db->Prepare("PRAGMA user_version");
  ASSERT_TRUE(version.Step());
  EXPECT_EQ(version.Int(0), BackendStandIn::kSchemaVersion);
  db.reset();
  own.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(StandInBoardsTest, HostileUpdatesAreRefusedWithTheBoardUnchanged) {
  Seed({40, 30, 20});
  const std::string before = Lead("p2", "10", "5").body;
  const std::string used = FreshNonce(*own);
  // One update is accepted first, which uses up the nonce for the replay case. The board after it
  // is the state that every refused request must leave in place.
  ASSERT_EQ(Update("p3", "1", used).status, 200);
  const std::string after = Lead("p2", "10", "5").body;
  // The request is a function so that it is signed and given its nonce when its turn comes, not
  // when the list is built.
  struct Case {
    const char* what;
    std::function<Reply()> send;
    int status;
  };
  // The status tells the kinds of refusal apart: 400 for a value that is malformed or out of
  // bounds, 403 for a missing or wrong signature, 404 for an unknown player or competition, 409
  // for a used nonce. The replayed update is signed anew, so it is the nonce that stops it and no
  // kept answer is returned.
  const std::vector<Case> cases = {
      {"negative coins", [&] { return Update("p3", "-50", FreshNonce(*own)); }, 400},
      {"non-numeric coins", [&] { return Update("p3", "12abc", FreshNonce(*own)); }, 400},
      {"huge coins", [&] { return Update("p3", "99999999999999999999", FreshNonce(*own)); }, 400},
      {"coins above the bound", [&] { return Update("p3", "1000000001", FreshNonce(*own)); }, 400},
      {"SQL in the pid", [&] { return Update("p3' OR '1'='1", "500", FreshNonce(*own)); }, 404},
      {"unknown player", [&] { return Update("p99", "500", FreshNonce(*own)); }, 404},
      {"replayed nonce", [&] { return Update("p3", "1", used); }, 409},
      {"unsigned", [&] { return Fetch(*own, "GET", "/comp/update?app=tt%20test&pid=p3&s=500"); }, 403},
      {"tampered",
       [&] {
         // The value is changed from 1 to 9 after signing, so the request has a well-formed
         // signature that belongs to another query. The length stays the same, which leaves the
         // signature check as the reason for the refusal.
         std::string target =
             SignedTarget(*own, "comp/update", {{"app", kApp}, {"pid", "p3"}, {"s", "1"}, {"nonce", FreshNonce(*own)}});
         return Fetch(*own, "GET", target.replace(target.find("s=1"), 3, "s=9"));
       },
       403},
      {"bad window", [&] { return Lead("p2", "10", "x"); }, 400},
      {"window above the bound", [&] { return Lead("p2", "10", "100000"); }, 400},
      {"no such competition",
       [&] {
         return Get("comp/lead", {{"app", kApp}, {"pid", "p2"}, {"comp", "9"}});
       },
       404},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.send().status, c.status) << c.what;
    // Checked after each case, not once at the end, so the failure names the request that changed
    // the board.
    EXPECT_EQ(Lead("p2", "10", "5").body, after) << c.what;
  }
  // Shows that an accepted update does alter this reply. Without it, the equal bodies in the loop
  // could also come from a reply that never changes.
  EXPECT_NE(before, after);
  EXPECT_TRUE(own->BoardsConsistent());
}

TEST_F(StandInBoardsTest, TheSocialLoginChecksItsTokenAndNeverLogsIt) {
  auto login = [&](const std::string& token) {
    return Get("login/fb", {{"app", kApp}, {"installId", "device-a"}, {"accessToken", token}});
  };
  EXPECT_EQ(login("").status, 401);
  // This token starts with the whole valid one, so a check that compared only a prefix or stopped
  // at the expected length would let it in.
  EXPECT_EQ(login("good-tokenX").status, 401);
  EXPECT_EQ(login("bad-token-secret").status, 401);
  const auto ok = Decode<FBLogin>(login("good-token"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->fbId.value_or(""), "fb-test-user");
  ASSERT_TRUE(ok->pid);
  // The same install then has that player id.
  const auto id = Decode<Pid>(Get("users/getId", {{"installId", "device-a"}, {"app", kApp}}));
  ASSERT_TRUE(id);
  EXPECT_EQ(id->pid, ok->pid);
  std::lock_guard lock(logMutex);
  // Every token sent contains this word, and so does the parameter name accessToken, so one search
  // covers the values and the raw query. The next check proves that the log is not simply empty:
  // the path and status are there, without the query.
  EXPECT_EQ(log.find("token"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /login/fb 401"), std::string::npos) << log;
}

TEST_F(StandInBoardsTest, APurchaseTokenIsVerifiedOnce) {
  Seed({1, 1});
  auto receipt = [](const std::string& token, const std::string& product, int state) {
    return R"({"productId":")" + product + R"(","purchaseToken":")" + token + R"(","purchaseState":)" +
           std::to_string(state) + "}";
  };
  // The receipt signature is an HMAC-SHA256 over the exact receipt text, in Base64. HMAC sets the
  // length, so only the 32 bytes it wrote are encoded and not the whole buffer. Any change to the
  // text, even in spacing, needs a new signature.
  auto sign = [](const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    return base64::Encode(std::span<const uint8_t>(digest, length));
  };
  // Two signatures are involved: the store's covers the receipt and travels as a parameter, the
  // request's covers the query and the body. The body signed must be the body sent, or the request
  // would fail before the receipt is looked at.
  auto verify = [&](const std::string& pid, const std::string& token, const std::string& body,
                    const std::string& signature) {
    const std::string target = SignedTarget(*own, "ia/play/verify",
                                            {{"app", kApp},
                                             {"pid", pid},
                                             {"productId", "coins_100"},
                                             {"purchaseToken", token},
                                             {"receiptSignature", signature}},
                                            body);
    return Fetch(*own, "POST", target, body).status;
  };
  const std::string good = receipt("tok-1", "coins_100", 0);
  EXPECT_EQ(verify("p1", "tok-1", good, sign("other-key", good)), 403);
  // From here on the store signature is right and the content is wrong: another token, another
  // product, a state other than 0, then text that is not JSON. The answer is 400, while the wrong
  // key above gave 403.
  EXPECT_EQ(
      verify("p1", "tok-1", receipt("tok-2", "coins_100", 0), sign("store-key", receipt("tok-2", "coins_100", 0))),
      400);
  EXPECT_EQ(verify("p1", "tok-1", receipt("tok-1", "gems", 0), sign("store-key", receipt("tok-1", "gems", 0))), 400);
  EXPECT_EQ(
      verify("p1", "tok-1", receipt("tok-1", "coins_100", 1), sign("store-key", receipt("tok-1", "coins_100", 1))),
      400);
  EXPECT_EQ(verify("p1", "tok-1", "not json", sign("store-key", "not json")), 400);
  // None of the refused tries may leave the token stored, since the first player stored with it
  // owns it from then on.
  EXPECT_FALSE(own->VerifiedPurchase("tok-1"));
  EXPECT_EQ(verify("p1", "tok-1", good, sign("store-key", good)), 200);
  // The receipt is the first player's: it may ask again, another player is refused.
  EXPECT_EQ(verify("p1", "tok-1", good, sign("store-key", good)), 200);
  // The receipt is as valid as before, but the token already belongs to p1. Allowing the owner to
  // ask again lets a client recover from a lost answer without letting one purchase pay two
  // players.
  EXPECT_EQ(verify("p2", "tok-1", good, sign("store-key", good)), 409);
  const auto stored = own->VerifiedPurchase("tok-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->first, "p1");
  EXPECT_EQ(stored->second, "coins_100");
}

TEST_F(StandInBoardsTest, MessagesChallengesFriendsAndTheExchangeKeepTheirState) {
  Seed({5, 4, 3});
  // Messages and their read marks.
  ServerMessages::ZbServerMessage message;
  message.title = "Prize";
  message.message = "You won";
  message.type = "event";
  const int64_t id = own->SendMessage(kApp, "p1", message);
  const auto inbox = Decode<ServerMessages>(Get("messages/getMessages", {{"app", kApp}, {"pid", "p1"}}));
  ASSERT_TRUE(inbox);
  ASSERT_EQ(inbox->messages.size(), 1u);
  EXPECT_EQ(inbox->messages[0].requestId.value_or(""), std::to_string(id));
  EXPECT_EQ(Decode<MessageList>(Get("messageforevent", {{"app", kApp}, {"playerId", "p1"}}))->messages.size(), 1u);
  // The list of ids is checked before anything is marked. The bad text starts with a plausible
  // number, so a parser that read only the leading digits would accept it.
  EXPECT_EQ(Get("messages/markAsRead", {{"app", kApp}, {"pid", "p1"}, {"requestIds", "1;DROP"}}).status, 400);
  EXPECT_FALSE(own->MessageRead(id));
  EXPECT_TRUE(Decode<StatusMessage>(
                  Get("messages/markAsRead", {{"app", kApp}, {"pid", "p1"}, {"requestIds", std::to_string(id)}}))
                  ->success);
  EXPECT_TRUE(own->MessageRead(id));
  // The two message lists treat reading differently: a server message disappears from this reply
  // once read, while an app message, checked below, stays listed with its flag set.
  EXPECT_TRUE(Decode<ServerMessages>(Get("messages/getMessages", {{"app", kApp}, {"pid", "p1"}}))->messages.empty());
  ASSERT_EQ(Get("insertMessage", {{"app", kApp}, {"player_id", "p2"}, {"message_body", "hi"}}).status, 200);
  const auto list = Decode<MessageList>(Get("getMessage", {{"app", kApp}, {"playerID", "p2"}}));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->messages.size(), 1u);
  EXPECT_FALSE(list->messages[0].is_read);
  EXPECT_TRUE(Decode<StatusMessage>(
                  Get("updateMessage", {{"message_id", std::to_string(list->messages[0].message_id)}, {"pid", "p2"}}))
                  ->success);
  EXPECT_TRUE(Decode<MessageList>(Get("getMessage", {{"app", kApp}, {"playerID", "p2"}}))->messages[0].is_read);

  // Challenges count once per nonce.
  own->AddChallenge(42);
  const std::string nonce = FreshNonce(*own);
  EXPECT_EQ(Get("setlikelevel", {{"challengeId", "42"}, {"nonce", nonce}}).status, 200);
  // The second like is signed anew, so it counts as a different request and is stopped by its
  // nonce. A kept answer would have been a 200.
  EXPECT_EQ(Get("setlikelevel", {{"challengeId", "42"}, {"nonce", nonce}}).status, 409);
  EXPECT_EQ(Get("setlikelevel", {{"challengeId", "43"}, {"nonce", FreshNonce(*own)}}).status, 404);
  EXPECT_EQ(Get("setratinglevel", {{"challengeId", "42"}, {"rating", "6"}, {"nonce", FreshNonce(*own)}}).status, 400);
  EXPECT_EQ(Get("setratinglevel", {{"challengeId", "42"}, {"rating", "4"}, {"nonce", FreshNonce(*own)}}).status, 200);
  EXPECT_EQ(Get("incDownloadCount", {{"challengeId", "42"}, {"nonce", FreshNonce(*own)}}).status, 200);
  const std::string report =
      SignedTarget(*own, "createchallengereport", {{"challengeId", "42"}, {"reporterId", "p1"}, {"message", "rude"}});
  EXPECT_EQ(Fetch(*own, "POST", report, "post=post").body, "reported");
  // Only accepted requests count: one like of the two sent for challenge 42, and the rating of 4
  // but not the refused 6, so one rating with a sum of 4.
  const auto counts = own->Challenge(42);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->likes, 1);
  EXPECT_EQ(counts->ratings, 1);
  EXPECT_EQ(counts->ratingSum, 4);
  EXPECT_EQ(counts->downloads, 1);
  EXPECT_EQ(counts->reports, 1);
  const std::string like = FreshNonce(*own);
  EXPECT_EQ(Get("likereplay", {{"app", kApp}, {"playerId", "p1"}, {"eventId", "ev"}, {"nonce", like}}).status, 200);
  EXPECT_EQ(Get("likereplay", {{"app", kApp}, {"playerId", "p1"}, {"eventId", "ev"}, {"nonce", like}}).status, 409);
  EXPECT_EQ(own->ReplayLikes(kApp, "ev"), 1);

  // Friends: one plays, one can be invited; the profiles carry the asked files of who plays.
  own->AddFriend("p1", "fb-2", "Two", "http://pictures/two.png");
  own->AddFriend("p1", "fb-9", "Nine", "");
  // The link moves fb-2 from the friends who can be invited to those who play, while fb-9 has none
  // and stays invitable. The two replies below split the same friends without overlap.
  own->LinkSocialId("fb-2", "p2");
  own->SetProfile("p1", "One", "http://pictures/one.png");
  const auto playing = Decode<InvitableFriends>(Get("facebook/getPlayingFriends", {{"app", kApp}, {"pid", "p1"}}));
  ASSERT_TRUE(playing);
  ASSERT_EQ(playing->data.size(), 1u);
  EXPECT_EQ(playing->data[0].name.value_or(""), "Two");
  const auto invitable =
      Decode<InvitableFriends>(Get("facebook/getInvitableFriends", {{"app", kApp}, {"pid", "p1"}, {"pages", "2"}}));
  ASSERT_TRUE(invitable);
  ASSERT_EQ(invitable->data.size(), 1u);
  EXPECT_EQ(invitable->data[0].id.value_or(""), "fb-9");
  EXPECT_EQ(
      Decode<FBPlayerProfile>(Get("facebook/getPlayerProfile", {{"app", kApp}, {"pid", "p1"}}))->name.value_or(""),
      "One");
  // No file names are asked for, and the friend who plays is still listed. fb-9 does not appear,
  // as it has no player id under which a profile could be kept.
  const auto profiles = Decode<FriendsProfiles>(Get("cs/getProfiles", {{"app", kApp}, {"pid", "p1"}}));
  ASSERT_TRUE(profiles);
  EXPECT_EQ(profiles->myName.value_or(""), "One");
  ASSERT_EQ(profiles->profiles.size(), 1u);
  EXPECT_EQ(profiles->profiles[0].id.value_or(""), "p2");

  // The exchange: unsigned, rates of the table, amounts strict.
  const auto euros = Decode<CurrencyExchange>(Fetch(*own, "GET", "/ia/exchange?currency=EUR&amount=2.5"));
  ASSERT_TRUE(euros);
  EXPECT_EQ(euros->currency.value_or(""), "USD");
  EXPECT_DOUBLE_EQ(euros->amount, 3.75);
  // A currency missing from the table is 404, while a bad amount is 400. 1e999 is well-formed but
  // too large for a double, so it must be refused and not turned into infinity. Leaving out the
  // currency is also 400, with no default assumed.
  EXPECT_EQ(Fetch(*own, "GET", "/ia/exchange?currency=XYZ&amount=1").status, 404);
  EXPECT_EQ(Fetch(*own, "GET", "/ia/exchange?currency=EUR&amount=1e999").status, 400);
  EXPECT_EQ(Fetch(*own, "GET", "/ia/exchange?currency=EUR&amount=-1").status, 400);
  EXPECT_EQ(Fetch(*own, "GET", "/ia/exchange?amount=1").status, 400);
}

}  // namespace
