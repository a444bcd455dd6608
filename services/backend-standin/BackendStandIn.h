#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "save/records/CloudSyncRecords.h"
#include "services/backend-standin/StandInTable.h"
#include "services/models/LeadRecords.h"
#include "services/models/MessageRecords.h"
#include "services/models/OnlineEventRecords.h"
#include "services/models/PositionRecords.h"
#include "services/models/UserChallengeRecords.h"

namespace httplib {
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

class ProtoWriter;
class ReadDeadlineServer;
class SqliteDatabase;

// A local stand-in for the game's back end: an HTTP server (cpp-httplib) on 127.0.0.1 that keeps
// its state in an SQLite database and answers with record bytes. It checks the signature of every
// signed request (its "ap" and its "sig" over the path, the query, the body where the client
// signs it and the private key) and the signed "timestamp" against a window around its own time,
// and issues one-use nonces that every request carrying a "nonce" must spend. One server serves
// any number of clients; installs can be linked to one player id so that two game folders share a
// cloud save.
//
// Endpoints (below the base address), each with the method and keys of the game's requests:
// players ("users/getId", "login/fb", "client/nonce", "client/time"), the cloud save ("cs/get",
// "cs/update", "cs/getProfiles"), competitions and their boards ("comp/active", "comp/lead",
// "comp/segmentedLead", "comp/update", "comp/getPrizes", "comp/ackPrizes"), positions
// ("comp/getPositions", "getposition"), the social network ("facebook/getPlayingFriends",
// "facebook/getInvitableFriends", "facebook/getPlayerProfile"), messages ("messages/getMessages",
// "messages/markAsRead", "getMessage", "messageforevent", "updateMessage", "insertMessage"), user
// challenges and replays ("setlikelevel", "setratinglevel", "incDownloadCount",
// "createchallengereport", "likereplay"), the currency exchange ("ia/exchange"), purchase
// verifications ("ia/play/verify"), "images/<name>", and the paths no request class of the game
// sends yet: user challenges made by players with their boards ("createuserchallenge",
// "getuserchallenge", "getchallengesforplayer", "getchallengefromid", "uploadleaderboard"), online
// events with their boards ("getonlineevents", "geteventslead", "updatechallengescore"), replay
// uploads ("savedata") and the replay store ("event_replays/<app>/event_id_<event>/<replay>").
//
// Boards rank by the coins a player has won in the running competition (ties: who got there
// first); ranks are kept in the entries and moved by each update, so every rank query is an index
// lookup. A competition's prizes are worked out once, at the first request after its end, from the
// rank ranges of the table; "comp/ackPrizes" pays them once. A challenge's or an event's board
// keeps each player's best score.
//
// Refusals: 400 for missing, over-long, non-UTF-8 or unreadable values, 401 for a social login
// whose token is not the test token, 403 for a bad or missing signature or public key or a
// timestamp outside the window, 404 for an unknown path, player, picture, challenge, event or
// replay, 405 for a wrong method (before any nonce is used), 409 for an unknown, expired or used
// nonce or a purchase token another player verified, 413 for a body above the limit (a body sent in chunks is refused
// as soon as it goes past it). A client that has not sent its whole request by the read deadline is cut off; slow
// clients each hold a worker of a pool that grows for them (up to a bound), so the others are answered at once.
// A repeated signature of a signed request that carries no nonce and changes the state ("insertMessage",
// "comp/ackPrizes", "createchallengereport") gets the answer of its first success and is not applied again, so a
// retry after a lost answer still succeeds. Issued nonces are bounded in number and expire; request counters are
// kept only for the known paths and the stored pictures. The private key and the social access token are never stored
// or logged.
class BackendStandIn {
 public:
  struct Options {
    std::string privateKey;
    std::string publicKey;
    // 0 picks a free port.
    int port = 0;
    // The database file that keeps the state across restarts; empty for a temporary one.
    std::string databasePath;
    // One line per request ("GET /cs/get 200"), without its query; none when empty.
    std::function<void(const std::string&)> log;
    std::chrono::milliseconds readDeadline{5000};
    // Workers kept ready, and the most there may be (one per connection being read or answered).
    size_t workers = 32;
    size_t maxWorkers = 512;
    // The most a request body may hold, however it is sent (sized or in chunks).
    size_t maxBodyBytes = 1024 * 1024;
    size_t maxOpenNonces = 10000;
    std::chrono::seconds nonceLifetime{600};
    std::chrono::seconds timestampWindow{900};
    // Competitions follow one another, each this long, from the first request of an app.
    std::chrono::seconds competitionLength{7 * 24 * 3600};
    // Boards, rank ranges, prizes and exchange rates; when none, the table of tablePath, else the
    // asset below TT_ASSETS_DIR, else no boards.
    std::optional<StandInTable> table;
    std::string tablePath;
    // The one social access token "login/fb" accepts, and the social id it stands for; with no
    // token every social login is refused.
    std::string testAccessToken;
    std::string testSocialId = "fb-test-user";
    // The key the store signs purchase receipts with (HMAC-SHA256, Base64 in "receiptSignature");
    // with none every verification is refused.
    std::string storeReceiptKey;

    // The defaults with the two keys.
    static Options WithKeys(std::string privateKey, std::string publicKey) {
      Options options;
      options.privateKey = std::move(privateKey);
      options.publicKey = std::move(publicKey);
      return options;
    }
  };

  // A fixed answer for one path, instead of the normal one.
  struct Fault {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };

  // The version of the database layout this stand-in reads and writes.
  static constexpr int kSchemaVersion = 5;

  explicit BackendStandIn(Options options);
  ~BackendStandIn();
  BackendStandIn(const BackendStandIn&) = delete;
  BackendStandIn& operator=(const BackendStandIn&) = delete;

  // Opens the database and binds 127.0.0.1, then serves on threads of its own; false (with a
  // reason) when no private key is set, the database cannot be opened or has another schema
  // version, or the port cannot be bound.
  bool Start(std::string* reason = nullptr);
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/".
  std::string baseUrl() const;

  // While held, every answer waits until released (or the server stops).
  void HoldAnswers(bool hold);
  // Answers the path (e.g. "cs/get") with the fault until cleared with none.
  void SetFault(const std::string& path, std::optional<Fault> fault);
  void PutImage(const std::string& name, std::vector<uint8_t> bytes);
  // Gives the install the player id (as a second device of that player).
  void LinkInstall(const std::string& installId, const std::string& pid);
  // Moves the stand-in's own clock (nonce lifetimes, competitions) on; the timestamp window keeps
  // real time.
  void AdvanceClock(std::chrono::seconds by);

  // Seeding and reading the state, for tests and tools.
  struct Entry {
    std::string pid;
    std::string name;
    std::string country;
    int64_t score = 0;
  };
  // Adds the coins to the player's entries in the running competition of the app, as
  // "comp/update" does (the player is made known when new); false when it cannot be stored.
  bool AddScore(const std::string& app, const Entry& entry);
  // Many new players at once, each with its score (for seeding large boards).
  bool SeedBoard(const std::string& app, const std::vector<Entry>& entries);
  // The index of the app's running competition (it may start one).
  int32_t CompetitionIndex(const std::string& app);
  struct StoredPrize {
    int32_t competition = 0;
    std::string board;
    int64_t rank = 0;
    int32_t coins = 0;
    int32_t cash = 0;
    bool acknowledged = false;
  };
  std::vector<StoredPrize> Prizes(const std::string& app, const std::string& pid) const;
  void SetProfile(const std::string& pid, const std::string& name, const std::string& pictureUrl);
  // A friend of the player on the social network; playing when the social id has a player.
  void AddFriend(const std::string& pid, const std::string& socialId, const std::string& name,
                 const std::string& pictureUrl);
  void LinkSocialId(const std::string& socialId, const std::string& pid);
  // Stores a message for the player; its id (its requestId in the answers).
  int64_t SendMessage(const std::string& app, const std::string& pid, const ServerMessages::ZbServerMessage& message);
  bool MessageRead(int64_t id) const;
  void PutPosition(const std::string& app, const Position& position);
  struct ChallengeCounts {
    int64_t likes = 0;
    int64_t ratings = 0;
    int64_t ratingSum = 0;
    int64_t downloads = 0;
    int64_t reports = 0;
  };
  void AddChallenge(int64_t id);
  std::optional<ChallengeCounts> Challenge(int64_t id) const;
  int64_t ReplayLikes(const std::string& app, const std::string& eventId) const;
  // Publishes the event (its times are seconds since 1970 on the stand-in's clock); replaces one
  // of the same id.
  void PutOnlineEvent(const std::string& app, const OnlineEvent& event);
  // The stored replay's Base64 text.
  std::optional<std::string> StoredReplay(int64_t id) const;
  // The player and product a purchase token was verified for.
  std::optional<std::pair<std::string, std::string>> VerifiedPurchase(const std::string& token) const;

  // Handles one request as if it had come over HTTP ("/path?query", the body), without a socket:
  // for the fuzz target and the benchmarks. Needs a started stand-in.
  struct Served {
    int status = 0;
    std::string body;
  };
  Served Serve(const std::string& method, const std::string& target, const std::string& body = "");
  // Every board's ranks run from 1 to its number of entries, once each, in the order of coins.
  bool BoardsConsistent() const;

  // The cross-promotion ad bundle ("inappads/adbundle.php", StandInAdBundle.cpp): a TAR archive
  // of the authored bundle below TT_ASSETS_DIR (its model naming this stand-in as its server),
  // or the archive given here, dated now; 406 when the client's "t" is not older than it.
  static constexpr const char* kAdBundlePath = "inappads/adbundle.php";
  void PutAdBundle(std::vector<uint8_t> archive);
  // The authored bundle's archive, served at baseUrl; none when the assets are missing.
  static std::optional<std::vector<uint8_t>> AuthoredAdBundle(const std::string& baseUrl);

  // The coupon check ("coupon", StandInCoupons.cpp), unsigned GET "coupon?code=<code>&ts=<ticks>":
  // a plain-text answer, the amount of a stored code (which is then used up), "redeemed" for a
  // used one and "no" for an unknown one. Codes are one-use, kept in the database.
  static constexpr const char* kCouponPath = "coupon";
  // Stores a one-use code worth the amount (replacing one of the same code, unused again).
  void PutCoupon(const std::string& code, int32_t amount);
  // Whether the code was redeemed; none when it is unknown.
  std::optional<bool> CouponRedeemed(const std::string& code) const;

  // Requests that reached the path, refused or not; unknown paths all count under "(other)".
  int RequestCount(const std::string& path) const;
  // Requests refused for their signature, timestamp or nonce.
  int refusals() const;
  // Nonces issued and not yet used or expired.
  int openNonces() const;
  std::optional<CloudSyncData> StoredSave(const std::string& app, const std::string& pid) const;

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };
  using Handler = Answer (BackendStandIn::*)(const httplib::Request&);
  // A known path with the method it answers and what it checks.
  struct Endpoint {
    const char* path;
    const char* method;
    bool isSigned;
    bool signsBody;
    bool needsNonce;
    Handler handle;
    // A signed request without a nonce that changes the state: a repeat of its signature within
    // the timestamp window gets the first success's answer and changes nothing.
    bool oncePerSignature = false;
  };
  static const Endpoint* FindEndpoint(const std::string& path);
  static Answer Text(int status, std::string text) { return Answer{status, std::move(text), "text/plain"}; }
  template <class T>
  static Answer Record(const T& record);

  bool OpenDatabase(std::string* reason);
  void Handle(const httplib::Request& request, httplib::Response& response);
  // Reads the body (at most maxBodyBytes, refused as soon as it goes past) and handles the request.
  void HandleWithBody(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& content);
  // The endpoint's answer once per signature (its oncePerSignature).
  Answer AnswerOnce(const Endpoint& endpoint, const httplib::Request& request);
  Answer Route(const std::string& path, const httplib::Request& request);
  std::optional<std::string> CheckSignature(const httplib::Request& request, bool signsBody) const;
  std::optional<std::string> CheckTimestamp(const httplib::Request& request) const;
  bool UseNonce(const std::string& nonce);
  std::string NewNonce();
  int64_t NowMs() const;
  std::string CountedPath(const std::string& path) const;

  // Players (StandInPlayers.cpp).
  std::optional<std::string> PidOf(const char* table, const std::string& id) const;
  void SetPidOf(const char* table, const std::string& id, const std::string& pid);
  bool KnownPlayer(const std::string& pid) const;
  std::string NewPid();
  std::optional<std::string> PlayerFor(const std::string& installId, const std::vector<std::string>& socialIds);
  Answer GetId(const httplib::Request& request);
  Answer FacebookLogin(const httplib::Request& request);
  Answer Nonce(const httplib::Request& request);
  Answer Time(const httplib::Request& request);

  // Cloud save and friends' profiles (StandInCloud.cpp).
  std::optional<CloudSyncData> LoadSave(const std::string& app, const std::string& pid) const;
  bool StoreSave(const std::string& app, const std::string& pid, const CloudSyncData& data);
  Answer GetSave(const httplib::Request& request);
  Answer UpdateSave(const httplib::Request& request);
  Answer FriendProfiles(const httplib::Request& request);

  // Competitions and their boards (StandInCompetitions.cpp).
  struct Competition {
    int32_t index = 0;
    int64_t startMs = 0;
    int64_t endMs = 0;
  };
  struct Ranked {
    std::string pid;
    std::string name;
    std::string country;
    std::string stars;
    std::string image;
    int64_t score = 0;
    int64_t rank = 0;
  };
  std::optional<Competition> CurrentCompetition(const std::string& app);
  std::optional<Competition> FindCompetition(const std::string& app, int32_t index) const;
  std::optional<int64_t> BoardId(const std::string& app, int32_t comp, const std::string& board,
                                 const std::string& country, bool create);
  std::string BoardCountry(const StandInTable::Board& board, const std::string& country) const;
  std::optional<Ranked> EntryOf(int64_t boardId, const std::string& pid) const;
  std::vector<Ranked> RankRange(int64_t boardId, int64_t first, int64_t last) const;
  // The entry's fields before its place (name, player id, stars, country, score) as the record
  // writer encodes them: what the entry keeps in its "head", rewritten with every change.
  static std::vector<uint8_t> EntryHead(const Ranked& entry);
  // Gives the entries of a file of an older layout their heads.
  bool FillEntryHeads(std::string* reason);
  // The entries of the ranks as "rankings" of a board, from the rank index alone.
  void WriteRankings(ProtoWriter& writer, int64_t boardId, int64_t first, int64_t last) const;
  int64_t BoardTotal(int64_t boardId) const;
  bool AddToBoard(int64_t boardId, const Ranked& entry, int64_t coins);
  bool StoreScore(const std::string& app, const Ranked& entry, const std::string& country, int64_t coins);
  // What the leaderboard and prize requests ask for.
  struct LeadQuery {
    std::string app;
    std::string pid;
    std::string country;
    int32_t topEntries = 5;
    int32_t window = 10;
    int32_t perRange = 5;
    bool aroundPlayer = true;
    bool totals = true;
    Competition competition;
  };
  std::optional<Answer> ReadLeadQuery(const httplib::Request& request, LeadQuery& query);
  // One board of a Lead reply, with the prize the player won in it when given, written straight
  // into the reply.
  void WriteBoard(ProtoWriter& writer, const LeadQuery& query, const StandInTable::Board& board,
                  const Lead::Leaderboard::Prize* winnings);
  // The Lead reply of the query's competition with the boards given.
  using BoardWon = std::pair<const StandInTable::Board*, std::optional<Lead::Leaderboard::Prize>>;
  Answer LeadAnswer(const LeadQuery& query, int64_t endSeconds, const std::vector<BoardWon>& boards);
  Lead::SegmentedLeaderboard SegmentedView(const LeadQuery& query, const StandInTable::Board& board, int32_t priority);
  int64_t SecondsLeft(const Competition& competition) const;
  Answer ActiveCompetition(const httplib::Request& request);
  Answer Leaderboards(const httplib::Request& request);
  Answer SegmentedLeaderboards(const httplib::Request& request);
  Answer UpdateScore(const httplib::Request& request);

  // Prizes (StandInPrizes.cpp).
  bool WorkOutPrizes(const std::string& app, int32_t comp);
  Answer GetPrizes(const httplib::Request& request);
  Answer AckPrizes(const httplib::Request& request);

  // Positions (StandInPositions.cpp).
  Answer PlayerPositionList(const httplib::Request& request);
  Answer AppDataPositions(const httplib::Request& request);

  // The social network's friends (StandInFriends.cpp).
  Answer PlayingFriends(const httplib::Request& request);
  Answer InvitableFriendsList(const httplib::Request& request);
  Answer PlayerProfile(const httplib::Request& request);

  // The game-services login API below "gs/v1/" (StandInGameServices.cpp).
  Answer GameServices(const std::string& path, const httplib::Request& request);

  // Messages (StandInMessages.cpp).
  Answer PlayerMessages(const httplib::Request& request);
  Answer MarkMessagesRead(const httplib::Request& request);
  Answer AppMessages(const httplib::Request& request);
  Answer EventMessages(const httplib::Request& request);
  Answer UpdateMessageRead(const httplib::Request& request);
  Answer InsertMessage(const httplib::Request& request);
  MessageList MessagesOf(const std::string& app, const std::string& pid, bool eventsOnly) const;

  // User challenges and replays (StandInChallenges.cpp).
  Answer LikeChallenge(const httplib::Request& request);
  Answer RateChallenge(const httplib::Request& request);
  Answer CountDownload(const httplib::Request& request);
  Answer ReportChallenge(const httplib::Request& request);
  Answer LikeReplay(const httplib::Request& request);
  Answer CreateUserChallenge(const httplib::Request& request);
  Answer AppChallenges(const httplib::Request& request);
  Answer PlayerChallenges(const httplib::Request& request);
  Answer SingleChallenge(const httplib::Request& request);
  Answer ChallengeScore(const httplib::Request& request);
  std::optional<UserChallengeDetails::UserChallengeBody> ChallengeBody(int64_t id, bool withBoard) const;
  UserChallengeList ChallengesWhere(const char* sql, const std::string& app, const std::string& creator) const;
  std::vector<UserChallengeDetails::userchallengeleaderboard> ChallengeBoard(int64_t id, int64_t limit) const;

  // Online events and their replays (StandInOnlineEvents.cpp).
  Answer OnlineEvents(const httplib::Request& request);
  Answer EventLeaderboard(const httplib::Request& request);
  Answer EventScore(const httplib::Request& request);
  Answer SaveReplay(const httplib::Request& request);
  Answer Replay(const std::string& path);
  std::optional<OnlineEvent> FindEvent(const std::string& app, const std::string& eventId) const;
  std::vector<UserChallengeDetails::userchallengeleaderboard> EventBoard(const std::string& app,
                                                                         const std::string& eventId) const;

  // Exchange and purchases (StandInPurchases.cpp).
  Answer ExchangeCurrency(const httplib::Request& request);
  Answer VerifyPurchase(const httplib::Request& request);

  // The coupon check (StandInCoupons.cpp).
  Answer Coupon(const httplib::Request& request);
  bool KeepCoupons();

  // The ad bundle (StandInAdBundle.cpp).
  Answer AdBundleArchive(const httplib::Request& request);
  std::optional<std::vector<uint8_t>> adBundle_;
  int64_t adBundleUnixSeconds_ = 0;

  Options options_;
  std::unique_ptr<ReadDeadlineServer> server_;
  std::unique_ptr<SqliteDatabase> db_;
  // Each app's running competition as last read or begun, good until it ends while no transaction
  // has been rolled back since (only CurrentCompetition adds competitions).
  struct RunningCompetition {
    Competition competition;
    uint64_t rollbacks = 0;
  };
  std::map<std::string, RunningCompetition, std::less<>> running_;
  // Room the Lead replies are written in, kept between them (used under mutex_).
  std::vector<uint8_t> reply_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool hold_ = false;
  bool stopping_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> requestCounts_;
  int refusals_ = 0;
  std::chrono::seconds clockOffset_{0};
  StandInTable table_;
};
