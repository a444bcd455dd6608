#include "services/backend-standin/BackendStandIn.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "services/backend-standin/SqliteDatabase.h"
#include "services/backend/UrlBuilder.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/MessageRecords.h"
#include "services/models/Pid.h"

namespace {

using services::testing::StandInTest;
using Builder = ZbServerRequestsBackend::UrlBuilder;

// Helpers shared by the tests. They take the server as a parameter, so the same code works on the
// fixture's server and on one made by StartOwn.
class StandInServerTest : public StandInTest {
 protected:
  // A server of the test's own with the given options (keys filled in).
  std::unique_ptr<BackendStandIn> StartOwn(BackendStandIn::Options options) {
    // Overwrites any keys in the options, so that targets made by Signed, which uses the same
    // pair, are accepted.
    options.privateKey = kPrivateKey;
    options.publicKey = kPublicKey;
    auto own = std::make_unique<BackendStandIn>(options);
    std::string reason;
    // A failed start is recorded but does not stop the test; the server is returned either way.
    EXPECT_TRUE(own->Start(&reason)) << reason;
    return own;
  }

  // Starts from the default options, so a test names just the settings it depends on.
  static BackendStandIn::Options With(const std::function<void(BackendStandIn::Options&)>& set) {
    BackendStandIn::Options options;
    set(options);
    return options;
  }

  // The signed target ("/path?...&sig=...") of the path with the pairs and the body.
  static std::string Signed(const BackendStandIn& at, const std::string& path,
                            const std::vector<std::pair<std::string, std::string>>& pairs,
                            const std::string& body = "") {
    Builder builder(at.baseUrl());
    builder.addPath(path);
    for (const auto& [key, value] : pairs) builder.addParams(key, value);
    // The body goes in before signing. An upload must then be sent with this same text, or the
    // server answers 403.
    if (!body.empty()) builder.addData(body);
    return Target(builder.SignAndToString(kPublicKey, kPrivateKey), at);
  }

  static std::string Target(const std::string& url, const BackendStandIn& at) {
    // Cuts off the base address and puts one slash back, which relies on baseUrl ending in a
    // slash: what follows it, "cs/get?...", becomes "/cs/get?...".
    return "/" + url.substr(at.baseUrl().size());
  }

  static std::string Nonce(const BackendStandIn& at) {
    httplib::Client client("127.0.0.1", at.port());
    auto answer = client.Get("/client/nonce");
    // A failed fetch gives an empty nonce, so the trouble shows up as a wrong status in the
    // request that uses it.
    return answer && answer->status == 200 ? answer->body : std::string();
  }

  // Status of the request (0 when it got no answer).
  static int Send(const BackendStandIn& at, const std::string& method, const std::string& target,
                  const std::string& body = "") {
    httplib::Client client("127.0.0.1", at.port());
    // A server that stalls makes the call return 0 after five seconds instead of hanging the test.
    client.set_read_timeout(5, 0);
    // Any method other than POST and PUT is sent as GET, and the body is then dropped.
    httplib::Result answer = method == "POST"  ? client.Post(target.c_str(), body, "text/plain")
                             : method == "PUT" ? client.Put(target.c_str(), body, "text/plain")
                                               : client.Get(target.c_str());
    return answer ? answer->status : 0;
  }

  // A save with a single file, as the Base64 text an upload carries. The revision tells two saves
  // apart in the checks.
  static std::string Payload(const std::string& key, int revision, const std::string& data) {
    CloudSyncData payload;
    CloudSyncData::CloudSyncFile file;
    file.key = key;
    file.revision = revision;
    file.data = data;
    payload.files.push_back(file);
    return ProtoIO::SerializeToByte64(&payload).value_or("");
  }

  static std::string Upload(const BackendStandIn& at, const std::string& pid, const std::string& body,
                            const std::string& nonce) {
    return Signed(at, "cs/update", {{"app", kAppName}, {"pid", pid}, {"nonce", nonce}}, body);
  }
};

// Stores revision 1, then sends uploads of which each breaks one rule. The expected status tells
// the rule: 400 for a malformed value, 403 for the signature, 409 for the nonce. The save must
// equal the first one after every case.
TEST_F(StandInServerTest, HostileRequestsAreRefusedWithTheStateUnchanged) {
  const std::string good = Payload("player.bytes", 1, "AAAA");
  ASSERT_EQ(Send(*server, "POST", Upload(*server, "7", good, Nonce(*server)), good), 200);
  const auto before = server->StoredSave(kAppName, "7");
  ASSERT_TRUE(before);

  const std::string newer = Payload("player.bytes", 2, "BBBB");
  struct Case {
    const char* what;
    std::function<std::string(const std::string& nonce)> target;
    std::string body;
    int status;
  };
  // This nonce is spent by a successful download, which makes it the replayed one below.
  const std::string used = Nonce(*server);
  ASSERT_EQ(Send(*server, "GET", Signed(*server, "cs/get", {{"app", kAppName}, {"pid", "7"}, {"nonce", used}})), 200);
  // Most cases carry revision 2, so an upload accepted by mistake would change the stored save and
  // be noticed.
  const std::vector<Case> cases = {
      {"huge value", [&](auto n) { return Upload(*server, std::string(5000, '7'), newer, n); }, newer, 400},
      {"value not UTF-8", [&](auto n) { return Upload(*server, "7\xff", newer, n); }, newer, 400},
      {"non-numeric snapshot id",
       [&](auto n) {
         // The signature is correct here, so the refusal can come only from the snapshot id, which
         // starts with digits but is not a number.
         return Signed(*server, "cs/update",
                       {{"app", kAppName}, {"pid", "7"}, {"nonce", n}, {"snapshotId", "12abc"}, {"snapshotGUID", "g"}},
                       newer);
       },
       newer, 400},
      {"bad Base64", [&](auto n) { return Upload(*server, "7", "@@@@", n); }, "@@@@", 400},
      {"Base64 with a line break", [&](auto n) { return Upload(*server, "7", newer + "\n", n); }, newer + "\n", 400},
      {"unsigned", [&](auto n) { return "/cs/update?app=tt%20test&pid=7&nonce=" + n; }, newer, 403},
      {"tampered",
       [&](auto n) {
         // The player id is changed after signing, and the old signature stays in the target.
         std::string target = Upload(*server, "7", newer, n);
         return target.replace(target.find("pid=7"), 5, "pid=8");
       },
       newer, 403},
      {"another body than signed", [&](auto n) { return Upload(*server, "7", good, n); }, newer, 403},
      {"replayed nonce", [&](auto) { return Upload(*server, "7", newer, used); }, newer, 409},
      {"invented nonce", [&](auto) { return Upload(*server, "7", newer, "00112233"); }, newer, 409},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh nonce, so a 400 or 403 is not caused by a spent one. The last two
    // cases ignore it on purpose.
    EXPECT_EQ(Send(*server, "POST", c.target(Nonce(*server)), c.body), c.status) << c.what;
    EXPECT_EQ(server->StoredSave(kAppName, "7"), before) << c.what;
  }

  // SQL metacharacters are a plain value: they make a player of their own and touch no other.
  const std::string odd = "7' OR '1'='1";
  EXPECT_EQ(Send(*server, "POST", Upload(*server, odd, newer, Nonce(*server)), newer), 200);
  EXPECT_EQ(server->StoredSave(kAppName, "7"), before);
  // Stops the test here if nothing was stored, because the next line reads through the optional.
  ASSERT_TRUE(server->StoredSave(kAppName, odd));
  EXPECT_EQ(server->StoredSave(kAppName, odd)->files.at(0).revision, 2);
}

// First shows that a request signed now passes a window of 60 seconds, then sends hand-signed ones
// with other timestamps. The client's builder sets the timestamp itself, so the signature has to
// be rebuilt here.
TEST_F(StandInServerTest, ASignedTimestampOutsideTheWindowIsRefused) {
  auto own = StartOwn(With([&](auto& o) { o.timestampWindow = std::chrono::seconds(60); }));
  EXPECT_EQ(Send(*own, "GET", Signed(*own, "users/getId", {{"installId", "a"}, {"app", kAppName}})), 200);
  // Signed by hand as the client signs: the target up to "&sig=", the body, then the private key.
  auto signedWith = [&](const std::string& timestamp) {
    const std::string query = "/users/getId?timestamp=" + Builder::Escape(timestamp) +
                              "&run_platform=android&installId=a&app=tt%20test&ap=" + kPublicKey;
    // A GET has no body, so the private key follows the query directly. The SHA-256 digest of this
    // text, in Base64 and escaped, becomes the sig value.
    const std::string text = query + kPrivateKey;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return query + "&sig=" + Builder::Escape(base64::Encode(std::span<const uint8_t>(digest, length)));
  };
  httplib::Client client("127.0.0.1", own->port());
  // Among these are a time long past, a word that is no date and a time far ahead.
  for (const std::string& stamp : {std::string("2020-01-01T00:00:00.0000000Z"), std::string("yesterday"),
                                   std::string("2099-01-01T00:00:00Z"), std::string("")}) {
    auto answer = client.Get(signedWith(stamp).c_str());
    ASSERT_TRUE(answer) << stamp;
    EXPECT_EQ(answer->status, 403) << stamp;
    // A bad signature would give 403 too, so the answer must name the timestamp to show that the
    // hand-made signature was right.
    EXPECT_NE(answer->body.find("timestamp"), std::string::npos) << answer->body;
  }
  // Four refusals for four stamps: the accepted request at the start is not counted.
  EXPECT_EQ(own->refusals(), 4);
  own->Stop();
}

// Sends one signed target with the wrong methods first. The later POST with the same nonce gets
// 200, which shows that the 405 answers did not spend it, and the repeat gets 409 because that
// POST did.
TEST_F(StandInServerTest, AWrongMethodGets405AndLeavesTheNonceUnused) {
  const std::string body = Payload("player.bytes", 1, "AAAA");
  const std::string nonce = Nonce(*server);
  const std::string target = Upload(*server, "7", body, nonce);
  EXPECT_EQ(Send(*server, "GET", target), 405);
  EXPECT_EQ(Send(*server, "PUT", target, body), 405);
  EXPECT_EQ(Send(*server, "POST", "/client/nonce"), 405);
  EXPECT_EQ(Send(*server, "POST", target, body), 200);
  EXPECT_EQ(Send(*server, "POST", target, body), 409);
}

TEST_F(StandInServerTest, ABodyAboveTheLimitGets413) {
  // 2,097,152 characters of well-formed Base64, correctly signed and with a fresh nonce, which
  // leaves the size as the reason for the refusal.
  const std::string big(2 * 1024 * 1024, 'A');
  EXPECT_EQ(Send(*server, "POST", Upload(*server, "7", big, Nonce(*server)), big), 413);
  EXPECT_FALSE(server->StoredSave(kAppName, "7"));
}

// Opens 12 connections that never finish their request against 8 workers, and expects normal
// requests to be answered meanwhile.
TEST_F(StandInServerTest, TricklingClientsAreCutOffAndNeverStallTheOthers) {
  auto own = StartOwn(With([](auto& o) {
    o.readDeadline = std::chrono::milliseconds(600);
    o.workers = 8;
  }));
  // More slow clients than workers.
  std::vector<int> slow;
  for (int i = 0; i < 12; ++i) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(own->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Sends the 27 bytes of the request line without the blank line that ends the headers, so the
    // server has to go on waiting.
    ASSERT_GT(send(sock, "GET /client/time HTTP/1.1\r\n", 27, MSG_NOSIGNAL), 0);
    slow.push_back(sock);
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    while (trickling) {
      // One byte every 50 ms keeps each connection active, so a limit on the silence between bytes
      // would not trigger; the deadline has to cover the whole read. MSG_NOSIGNAL is needed
      // because the server closes these sockets while the loop still writes, and SIGPIPE would end
      // the test process.
      for (int sock : slow) send(sock, "X", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  // Each slow client is cut off by its deadline, so the others are answered all the same.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(*own, "GET", "/client/time"), 200) << i;
  // The server has closed every slow connection (after an error answer, if any).
  trickling = false;
  // The thread must be finished before the sockets are closed below, or it could write to a
  // descriptor number that is already in use again.
  trickle.join();
  for (int sock : slow) {
    bool closed = false;
    // Reads past any error answer until the connection ends. Both 0 (closed) and -1 (reset) from
    // recv count as closed, while five seconds without an event leave the flag false and fail the
    // check.
    for (int reads = 0; reads < 100 && !closed; ++reads) {
      pollfd entry{sock, POLLIN, 0};
      char buffer[512];
      if (poll(&entry, 1, 5000) <= 0) break;
      closed = recv(sock, buffer, sizeof buffer, 0) <= 0;
    }
    EXPECT_TRUE(closed);
  }
  for (int sock : slow) close(sock);
  own->Stop();
}

TEST_F(StandInServerTest, CountersAndNoncesAreBoundedAndNoncesExpire) {
  // 300 different unknown paths share one counter, so made-up paths cannot make the table of
  // counters grow.
  for (int i = 0; i < 300; ++i) Send(*server, "GET", "/junk/" + std::to_string(i));
  EXPECT_EQ(server->RequestCount("junk/5"), 0);
  EXPECT_EQ(server->RequestCount("(other)"), 300);

  auto own = StartOwn(With([&](auto& o) { o.maxOpenNonces = 5; }));
  std::vector<std::string> nonces;
  // With room for 5, issuing 8 pushes out the three oldest: indexes 0 to 2 are gone and 3 to 7
  // remain.
  for (int i = 0; i < 8; ++i) nonces.push_back(Nonce(*own));
  EXPECT_EQ(own->openNonces(), 5);
  auto download = [&](const std::string& nonce) {
    return Send(*own, "GET", Signed(*own, "cs/get", {{"app", kAppName}, {"pid", "7"}, {"nonce", nonce}}));
  };
  EXPECT_EQ(download(nonces.front()), 409);  // pushed out by the newer ones
  EXPECT_EQ(download(nonces.back()), 200);
  own->AdvanceClock(std::chrono::minutes(11));
  // Index 5 was neither pushed out nor spent, so only its age can explain the 409.
  EXPECT_EQ(download(nonces[5]), 409);  // expired
  EXPECT_EQ(own->openNonces(), 0);
  own->Stop();
}

TEST_F(StandInServerTest, ARestartOnTheSameFileAnswersTheSame) {
  // The process id in the name keeps test runs at the same time apart, and the removal clears a
  // file left by an earlier process with that id.
  const auto path = std::filesystem::temp_directory_path() / ("standin-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(path);
  // The player id the server gives to an install id, or an empty text when the request or the
  // decoding fails.
  auto getId = [&](const BackendStandIn& at, const std::string& install) {
    httplib::Client client("127.0.0.1", at.port());
    auto answer = client.Get(Signed(at, "users/getId", {{"installId", install}, {"app", kAppName}}).c_str());
    std::optional<Pid> pid;
    if (answer && answer->status == 200) {
      ProtoIO::LoadFromByteStream(std::span(reinterpret_cast<const uint8_t*>(answer->body.data()), answer->body.size()),
                                  pid);
    }
    return pid && pid->pid ? *pid->pid : std::string();
  };
  std::string first;
  std::optional<CloudSyncData> stored;
  {
    // The inner block destroys the first server before the second one opens the same file.
    auto own = StartOwn(With([&](auto& o) { o.databasePath = path.string(); }));
    first = getId(*own, "device-a");
    ASSERT_FALSE(first.empty());
    const std::string body = Payload("player.bytes", 3, "AAAA");
    ASSERT_EQ(Send(*own, "POST", Upload(*own, first, body, Nonce(*own)), body), 200);
    own->PutImage("me.png", {1, 2, 3});
    stored = own->StoredSave(kAppName, first);
    own->Stop();
  }
  auto again = StartOwn(With([&](auto& o) { o.databasePath = path.string(); }));
  EXPECT_EQ(getId(*again, "device-a"), first);
  // A new install must get a new id, so the match above is not just one fixed answer for
  // everybody.
  EXPECT_NE(getId(*again, "device-b"), first);
  EXPECT_EQ(again->StoredSave(kAppName, first), stored);
  httplib::Client client("127.0.0.1", again->port());
  auto image = client.Get("/images/me.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->body, std::string("\x01\x02\x03"));
  again->Stop();
  std::filesystem::remove(path);
}

TEST_F(StandInServerTest, AFileOfAnotherSchemaOrNoDatabaseIsRefusedClearly) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto other = dir / ("standin-v7-" + std::to_string(getpid()) + ".db");
  const auto junk = dir / ("standin-junk-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(other);
  {
    // Makes a valid database whose schema version is 7. The block closes it before the server
    // tries to open the file.
    auto db = SqliteDatabase::Open(other.string(), nullptr);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->ExecuteScript("CREATE TABLE t(x); PRAGMA user_version = 7;", nullptr));
  }
  {
    std::FILE* file = std::fopen(junk.string().c_str(), "wb");
    std::fputs("this is not a database, just some text long enough to be read as a header......", file);
    std::fclose(file);
  }
  for (const auto& [file, words] : {std::pair{other, std::string("schema version 7")}, {junk, std::string("")}}) {
    BackendStandIn::Options options;
    options.privateKey = kPrivateKey;
    options.publicKey = kPublicKey;
    options.databasePath = file.string();
    // Built directly and not through StartOwn, which expects the start to succeed; that is why the
    // keys are filled in by hand.
    BackendStandIn refused(options);
    std::string reason;
    EXPECT_FALSE(refused.Start(&reason)) << file;
    EXPECT_NE(reason.find(words), std::string::npos) << reason;
    // Whatever the cause, a failed start has to give a reason; the exact version is looked for in
    // the schema case.
    EXPECT_FALSE(reason.empty());
    std::filesystem::remove(file);
  }
}

TEST_F(StandInServerTest, EveryRequestIsLoggedWithItsStatusAndNoSecret) {
  std::mutex mutex;
  std::vector<std::string> lines;
  BackendStandIn::Options options;
  options.log = [&](const std::string& line) {
    // The server may call the log from several threads at once, so the list needs the lock.
    std::lock_guard lock(mutex);
    lines.push_back(line);
  };
  auto own = StartOwn(options);
  const std::string nonce = Nonce(*own);
  Send(*own, "GET", Signed(*own, "cs/get", {{"app", kAppName}, {"pid", "7"}, {"nonce", nonce}}));
  // Repeats the same nonce on purpose, to get a 409 line next to the 200 line.
  Send(*own, "GET", Signed(*own, "cs/get", {{"app", kAppName}, {"pid", "7"}, {"nonce", nonce}}));
  Send(*own, "GET", "/nowhere?x=1");
  const std::string big(2 * 1024 * 1024, 'A');
  // The nonce "n" was not issued by the server, yet 413 is expected: the size is judged before the
  // nonce.
  Send(*own, "POST", Upload(*own, "7", big, "n"), big);
  // The list is read without the lock from here on, so the server must be stopped first.
  own->Stop();
  // A line is written once its answer has gone, so two close requests may log in either order.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected = {"GET /client/nonce 200", "GET /cs/get 200", "GET /cs/get 409",
                                       "GET /nowhere 404", "POST /cs/update 413"};
  std::sort(expected.begin(), expected.end());
  // An exact match, so the query must be missing from each line: "/nowhere?x=1" is logged as
  // "/nowhere".
  EXPECT_EQ(lines, expected);
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(kPrivateKey), std::string::npos);
    EXPECT_EQ(line.find("sig"), std::string::npos);
  }
}

// Moves the server's clock instead of waiting, with competitions one hour long, and follows the
// index and the time left.
TEST_F(StandInServerTest, TheActiveCompetitionFollowsTheStandInsClockAndOutlivesARestart) {
  const auto path = std::filesystem::temp_directory_path() / ("standin-comp-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(path);
  auto active = [&](const BackendStandIn& at) {
    httplib::Client client("127.0.0.1", at.port());
    auto answer = client.Get(Signed(at, "comp/active", {{"app", kAppName}}).c_str());
    std::optional<CompetitionMessage> message;
    if (answer && answer->status == 200) {
      ProtoIO::LoadFromByteStream(std::span(reinterpret_cast<const uint8_t*>(answer->body.data()), answer->body.size()),
                                  message);
    }
    // A failed request gives index -1, which matches none of the expected values.
    return message.value_or(CompetitionMessage{-1, -1, {}});
  };
  auto options = With([&](auto& o) {
    o.databasePath = path.string();
    o.competitionLength = std::chrono::hours(1);
  });
  {
    auto own = StartOwn(options);
    const auto first = active(*own);
    EXPECT_EQ(first.competitionIndex, 1);
    // The timestamp field holds the seconds left, not a date: 3600 at the start and 1800 after 30
    // minutes. The tolerance of 5 allows for the time the test itself takes.
    EXPECT_NEAR(static_cast<double>(first.compEndTimestamp), 3600.0, 5.0);
    own->AdvanceClock(std::chrono::minutes(30));
    EXPECT_EQ(active(*own).competitionIndex, 1);
    EXPECT_NEAR(static_cast<double>(active(*own).compEndTimestamp), 1800.0, 5.0);
    // Past the end the next one runs; three hours on, the one after the skipped ones.
    own->AdvanceClock(std::chrono::minutes(31));
    EXPECT_EQ(active(*own).competitionIndex, 2);
    // The clock is now 4 hours and 1 minute on: four full hours have passed, so the fifth
    // competition runs although nobody asked for the third or fourth.
    own->AdvanceClock(std::chrono::hours(3));
    EXPECT_EQ(active(*own).competitionIndex, 5);
    own->Stop();
  }
  // The same options again, so the second server gets the same file and the same competition
  // length.
  auto again = StartOwn(options);
  // A restart on the same file answers the same competition (the stored ones stay).
  EXPECT_EQ(active(*again).competitionIndex, 5);
  // Without a signature the request is refused, as on the other signed paths.
  EXPECT_EQ(Send(*again, "GET", "/comp/active?app=x"), 403);
  again->Stop();
  std::filesystem::remove(path);
}

}  // namespace
