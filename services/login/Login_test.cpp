#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "save/store/ZbFileIOMotor.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/login/APIRequest.h"
#include "services/login/ZbGameServices.h"
#include "services/login/ZbUser.h"

namespace {

using namespace ZarboGames::GameServices;
using services::testing::StandInTest;

// The key setting for the test's span.
class LoginKey {
 public:
  explicit LoginKey(const char* key) {
    if (key != nullptr) {
      setenv(TokenCipher::kKeySetting, key, 1);
    } else {
      unsetenv(TokenCipher::kKeySetting);
    }
  }
  ~LoginKey() { unsetenv(TokenCipher::kKeySetting); }
};

class LoginTest : public StandInTest {
 protected:
  APIConfig Api(const std::string& publicKey = kPublicKey) const {
    APIConfig config;
    config.baseURL = server->baseUrl() + "gs/v1/";
    config.publicKey = publicKey;
    return config;
  }
  // Logs the user in again and waits; true when the completion came.
  bool Relogin(ZbUser& user, const APIConfig& config, double timeoutSeconds = 10.0) {
    bool done = false;
    user.ReloginUser(
        config, [&](ZbUser&) { done = true; }, timeoutSeconds);
    return StepUntil([&] { return done; });
  }
  std::string FileText() const {
    const auto found = files->files.find(ZbUser::DefaultFilename);
    return found == files->files.end() ? "" : std::string(found->second.begin(), found->second.end());
  }
  // No log line holds the text.
  static void ExpectNotLogged(const engine::LogCapture& log, const std::string& secret) {
    ASSERT_FALSE(secret.empty());
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }

  LoginKey key{"a login key for the tests"};
};

TEST(LoginUriTest, PathsResolveAsUriReferences) {
  struct Case {
    const char* base;
    const char* resolved;
  };
  for (const Case& c :
       {Case{"http://h:1/gs/v1/", "http://h:1/gs/v1/auth/nonce"}, Case{"http://h:1/gs/v1", "http://h:1/gs/auth/nonce"},
        Case{"http://h:1", "http://h:1/auth/nonce"}, Case{"http://h:1/", "http://h:1/auth/nonce"},
        Case{"https://h/api/?x=1", "https://h/api/auth/nonce"}}) {
    EXPECT_EQ(APIRequest::ResolveUri(c.base, "auth/nonce"), c.resolved) << c.base;
  }
}

TEST_F(LoginTest, ADeviceIdLoginThenARefreshWithTheStoredToken) {
  engine::LogCapture log;
  ZbUser user;
  const std::string device = user.deviceId();
  EXPECT_EQ(device.size(), 36u);
  EXPECT_EQ(user.deviceId(), device);
  ASSERT_TRUE(Relogin(user, Api()));
  ASSERT_TRUE(user.isLoggedIn());
  const std::string userId = user.userId();
  const std::string access = user.userAccessToken();
  const std::string refresh = user.model.refreshToken.value_or("");
  ASSERT_FALSE(refresh.empty());
  EXPECT_TRUE(log.Contains("by device id"));

  // On disk the tokens are sealed; the device id and user id are not secrets.
  const std::string onDisk = FileText();
  EXPECT_EQ(onDisk.find(access), std::string::npos);
  EXPECT_EQ(onDisk.find(refresh), std::string::npos);
  EXPECT_NE(onDisk.find(TokenCipher::kPrefix), std::string::npos);
  EXPECT_NE(onDisk.find(device), std::string::npos);

  // A new run reads them back and refreshes: same user, a new access token.
  ZbUser again;
  EXPECT_EQ(again.model.refreshToken, refresh);
  EXPECT_EQ(again.deviceId(), device);
  ASSERT_TRUE(Relogin(again, Api()));
  EXPECT_TRUE(again.isLoggedIn());
  EXPECT_EQ(again.userId(), userId);
  EXPECT_NE(again.userAccessToken(), access);
  EXPECT_EQ(again.model.refreshToken, refresh);
  EXPECT_TRUE(log.Contains("by refresh token"));
  for (const std::string& secret : {access, refresh, again.userAccessToken()}) ExpectNotLogged(log, secret);

  again.Logout();
  EXPECT_FALSE(again.isLoggedIn());
  EXPECT_EQ(ZbUser().model.refreshToken, refresh);
}

TEST_F(LoginTest, ARefusedRefreshFallsBackToTheDeviceId) {
  for (const std::string stored : {"not-a-token", "   "}) {
    engine::LogCapture log;
    ZbUser user;
    user.model.refreshToken = stored;
    ASSERT_TRUE(Relogin(user, Api()));
    EXPECT_TRUE(user.isLoggedIn()) << stored;
    EXPECT_NE(user.model.refreshToken, stored);
    EXPECT_TRUE(log.Contains("by device id"));
    // A blank token is not sent at all.
    EXPECT_EQ(log.Contains("refresh refused (401 unknown refresh token)"), stored != "   ") << stored;
  }
}

TEST_F(LoginTest, RefusedOrEmptyAnswersEndTheLoginAsAFailure) {
  struct Case {
    const char* what;
    std::string publicKey;
    std::string faultPath;
    BackendStandIn::Fault fault;
  };
  for (const Case& c :
       {Case{"wrong key", "another key", "", {}},
        Case{"an empty 200 nonce", kPublicKey, "gs/v1/auth/nonce", {200, "", "application/json"}},
        Case{"a JSON error body with status 200",
             kPublicKey,
             "gs/v1/auth/deviceid",
             {200, R"({"message": "later"})", "application/json"}},
        Case{"a 500 with tokens",
             kPublicKey,
             "gs/v1/auth/deviceid",
             {500, R"({"user_id": "u", "access_token": "a", "refresh_token": "r"})", "application/json"}}}) {
    if (!c.faultPath.empty()) server->SetFault(c.faultPath, c.fault);
    ZbUser user;
    user.model.userId = "earlier";
    user.model.accessToken = "earlier-token";
    ASSERT_TRUE(Relogin(user, Api(c.publicKey))) << c.what;
    EXPECT_FALSE(user.isLoggedIn()) << c.what;
    EXPECT_EQ(user.userId(), "") << c.what;
    EXPECT_EQ(user.userAccessToken(), "") << c.what;
    if (!c.faultPath.empty()) server->SetFault(c.faultPath, std::nullopt);
  }
}

TEST_F(LoginTest, ARequestThatGetsNoAnswerTimesOut) {
  ZbUser user;
  server->HoldAnswers(true);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Relogin(user, Api(), 0.3));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_FALSE(user.isLoggedIn());
  server->HoldAnswers(false);
}

TEST_F(LoginTest, RequestsRunOneStepAFrameAndLeaveTheListWhenDone) {
  auto gs = ZbGameServices::instance();
  auto nonce = API::NonceRequest(Api());
  nonce->Run(*gs);
  EXPECT_EQ(gs->runningCount(), 1u);
  EXPECT_TRUE(nonce->isRunning());
  ASSERT_TRUE(StepUntil([&] { return nonce->isComplete(); }));
  EXPECT_EQ(nonce->status(), RequestStatus::Success);
  ASSERT_TRUE(nonce->response());
  EXPECT_FALSE(nonce->response()->nonce.empty());
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(gs->runningCount(), 0u);

  // An unknown path answers 404 with a message.
  auto unknown = std::make_shared<APIRequestJSON<NonceResponse>>(Api());
  unknown->Get("auth/none");
  unknown->Run(*gs);
  ASSERT_TRUE(StepUntil([&] { return unknown->isComplete(); }));
  EXPECT_EQ(unknown->status(), RequestStatus::Error);
  EXPECT_EQ(unknown->responseCode, 404);
  EXPECT_EQ(unknown->ErrorResponse(), "unknown endpoint");
}

TEST_F(LoginTest, SealedTokensNeedTheirKey) {
  ZbUser user;
  ASSERT_TRUE(Relogin(user, Api()));
  ASSERT_TRUE(user.isLoggedIn());
  const std::string device = user.model.deviceId.value_or("");
  {
    LoginKey other("another key");
    engine::LogCapture log;
    ZbUser reread;
    EXPECT_FALSE(reread.isLoggedIn());
    EXPECT_FALSE(reread.model.refreshToken.has_value());
    EXPECT_EQ(reread.deviceId(), device);
    EXPECT_TRUE(log.Contains("cannot be opened with the login key"));
  }
  TokenCipher cipher("k");
  const std::string sealed = cipher.Seal("secret");
  EXPECT_TRUE(TokenCipher::IsSealed(sealed));
  EXPECT_EQ(cipher.Open(sealed), "secret");
  EXPECT_NE(cipher.Seal("secret"), sealed);
  std::string damaged = sealed;
  const size_t at = std::string(TokenCipher::kPrefix).size() + 20;
  damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
  EXPECT_EQ(cipher.Open(damaged), std::nullopt);
  EXPECT_EQ(TokenCipher("").Open(sealed), std::nullopt);
  EXPECT_EQ(TokenCipher("").Seal("secret"), "secret");
}

TEST_F(LoginTest, WithoutAKeyTheFileIsTheOwnersAlone) {
  LoginKey none(nullptr);
  auto disk = std::make_shared<ZbFileIOMotor>();
  engine::Services::Put<ZbFileIO>(disk);
  ZbUser user;
  ASSERT_TRUE(Relogin(user, Api()));
  ASSERT_TRUE(user.isLoggedIn());
  ASSERT_TRUE(disk->Flush());
  struct stat info {};
  ASSERT_EQ(stat(ZbFileIOMotor::FullPath(ZbUser::DefaultFilename).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(ZbUser().userAccessToken(), user.userAccessToken());
}

}  // namespace
