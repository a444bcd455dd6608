#include "services/backend/UrlBuilder.h"

#include <gtest/gtest.h>

#include "engine/WallClock.h"
#include "save/records/CloudSyncRecords.h"
#include "services/backend/Hash.h"
#include "services/backend/ProtoRequest.h"
#include "services/backend/ServerRequest.h"

namespace {

using Backend = ZbServerRequestsBackend;
using engine::WallClock;

// 2001-02-03T04:05:06Z.
constexpr int64_t kFixedTicks = WallClock::kUnixEpochTicks + 981173106LL * WallClock::kTicksPerSecond;

TEST(HashTest, IsTheBase64OfTheSha256Digest) {
  EXPECT_EQ(Hash::getHashSha256("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(Hash::getHashSha256("").size(), 44u);
}

TEST(UrlBuilderTest, WritesTheStampAndPlatformFirstThenThePairsInOrderEscaped) {
  engine::ScopedWallClock clock(kFixedTicks);
  Backend::UrlBuilder builder("http://127.0.0.1:8080/");
  builder.addPath("cs/get")
      .addParams("app", "T T")
      .addParams("pid", "a/b:c")
      .addParams("n", 7)
      .addParams("none", std::nullopt);
  EXPECT_EQ(builder.ToString(),
            "http://127.0.0.1:8080/cs/get?timestamp=2001-02-03T04%3A05%3A06.0000000Z&run_platform=android"
            "&app=T%20T&pid=a%2Fb%3Ac&n=7");
  // A name added twice keeps its first value.
  builder.addParams("app", "other");
  EXPECT_NE(builder.ToString().find("app=T%20T"), std::string::npos);
  EXPECT_EQ(builder.ToString().find("other"), std::string::npos);
  // UTF-8 bytes are escaped one by one, upper-case.
  EXPECT_EQ(Backend::UrlBuilder::Escape("é~-._ +&="), "%C3%A9~-._%20%2B%26%3D");
}

TEST(UrlBuilderTest, SignsThePathQueryBodyAndKeyAsWorkedByHand) {
  engine::ScopedWallClock clock(kFixedTicks);
  Backend::UrlBuilder builder("http://127.0.0.1:8080/");
  builder.addPath("cs/get").addParams("app", "T T").addParams("pid", "a/b:c");
  builder.addParams("file", std::vector<std::optional<std::string>>{"x", std::nullopt, "y"});
  builder.addData("{\"k\":1}");
  // printf '%s' '/cs/get?timestamp=...&ap=pub%2B1&file=x&file=y{"k":1}secret' | openssl dgst -sha256 -binary | base64
  EXPECT_EQ(builder.SignAndToString("pub+1", "secret"),
            "http://127.0.0.1:8080/cs/get?timestamp=2001-02-03T04%3A05%3A06.0000000Z&run_platform=android"
            "&app=T%20T&pid=a%2Fb%3Ac&ap=pub%2B1&file=x&file=y&sig=zYYEdaMeMEwK4LjRKduprBzpvDcvxshzHQA9WeiFFzw%3D");
}

TEST(UrlBuilderTest, TheSignatureCoversTheBodyAndChangesWithTheStamp) {
  engine::ScopedWallClock clock(kFixedTicks);
  auto signedUrl = [](const std::string& body) {
    Backend::UrlBuilder builder("https://host.invalid/base/");
    builder.addPath("cs/update").addParams("pid", "1").addData(body);
    return builder.SignAndToString("pub", "key");
  };
  const std::string a = signedUrl("one");
  const std::string b = signedUrl("two");
  EXPECT_EQ(a.substr(0, a.find("&sig=")), b.substr(0, b.find("&sig=")));
  EXPECT_NE(a, b);
  // Without a body the signed text is the path and query after the host, then the key.
  Backend::UrlBuilder plain("https://host.invalid/base/");
  plain.addPath("x");
  const std::string url = plain.SignAndToString("pub", "key");
  const std::string query = url.substr(0, url.find("&sig="));
  const size_t path = std::string("https://host.invalid").size();
  const std::string expected = Backend::UrlBuilder::Escape(Hash::getHashSha256(query.substr(path) + "key"));
  EXPECT_EQ(query.substr(path, 8), "/base/x?");
  EXPECT_EQ(url.substr(url.find("&sig=") + 5), expected);

  const std::string first = signedUrl("one");
  WallClock::Advance(1);
  EXPECT_NE(signedUrl("one"), first);
}

TEST(CacheKeyTest, TakesOutTheChangingAndSecretValuesOnly) {
  const struct {
    const char* url;
    const char* key;
  } cases[] = {
      {"http://h/p?timestamp=1&run_platform=android&ap=k&sig=abc%3D",
       "http://h/p?timestamp&run_platform=android&ap=k&sig"},
      {"http://h/login/fb?timestamp=1&accessToken=secret&sig=s", "http://h/login/fb?timestamp&accessToken&sig"},
      // A "sig" inside a path or a value does not keep the signature in the key.
      {"http://h/signup?timestamp=1&design=sig&sig=s", "http://h/signup?timestamp&design=sig&sig"},
      {"http://h/images/a.png", "http://h/images/a.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(Backend::ServerRequest::CacheKeyOf(c.url), c.key) << c.url;
}

TEST(ReplayAddressTest, AFullAddressIsKeptWithPlusesElseTheStoreBuildsIt) {
  using Replay = Backend::LeaderboardDataRequest<CloudSyncData>;
  EXPECT_EQ(Replay("http://store/", "Table Tennis", "12", "r 1").url,
            "http://store/event_replays/Table+Tennis/event_id_12/r 1");
  EXPECT_EQ(Replay("http://store/", "tt", "12", "https://x/a b").url, "https://x/a+b");
  EXPECT_EQ(Replay("http://given/").GetUrl(), "http://given/");
}

}  // namespace
