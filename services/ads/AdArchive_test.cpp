#include "services/ads/AdArchive.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "services/ads/AdBundle.h"
#include "services/ads/testing/AdArchiveFixtures.h"

namespace {

using namespace ad_fixtures;

TEST(AdArchive, TheWriterAndTheReaderAgreeAndEntriesAreKindedByTheirEndings) {
  const Bytes archive = ad_archive::WriteUstar(
      {{"ads.png", Text("p")}, {"sheets/ads.txt", Text("t")}, {"config.bytes", Text("m")}, {"notes.md", Text("n")}},
      1'700'000'000);
  const ad_archive::ReadResult read = ad_archive::Read(archive);
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.entries.size(), 4u);
  EXPECT_EQ(read.entries[0].kind, ad_archive::Kind::Picture);
  EXPECT_EQ(read.entries[1].name, "sheets/ads.txt");
  EXPECT_EQ(read.entries[1].kind, ad_archive::Kind::Text);
  EXPECT_EQ(Bytes(read.entries[2].data.begin(), read.entries[2].data.end()), Text("m"));
  EXPECT_EQ(read.entries[3].kind, ad_archive::Kind::Other);
  EXPECT_TRUE(read.entries[3].data.empty()) << "entries of other kinds are not read";
  EXPECT_EQ(ad_archive::KindOf("ADS.PNG"), ad_archive::Kind::Other) << "endings are case-sensitive";
  EXPECT_TRUE(ad_archive::Read({}).ok()) << "an empty reply is an empty archive";
}

TEST(AdArchive, AnEntryWithinItsBoundIsReadAndTheTotalIsBounded) {
  ad_archive::Limits limits;
  limits.textBytes = 1000;
  limits.totalBytes = 1500;
  EXPECT_TRUE(ad_archive::Read(Archive({Member("a.txt", Bytes(1000, ' '))}), limits).ok());
  EXPECT_FALSE(ad_archive::Read(Archive({Member("a.txt", Bytes(1001, ' '))}), limits).ok());
  EXPECT_FALSE(
      ad_archive::Read(Archive({Member("a.txt", Bytes(800, ' ')), Member("b.txt", Bytes(800, ' '))}), limits).ok());
}

TEST(AdArchive, HostileAndBrokenArchivesAreRefusedAsAWhole) {
  for (const Refused& refused : RefusedArchives()) {
    SCOPED_TRACE(refused.label);
    const auto read = AdBundle::BundleFromStream(refused.archive);
    EXPECT_FALSE(read.bundle);
    EXPECT_NE(read.error.find(refused.reason), std::string::npos) << read.error;
  }
}

class AdBundleReading : public engine::testing::EngineTest {};

TEST_F(AdBundleReading, AGoodBundleFillsAllThreeParts) {
  const auto read = AdBundle::BundleFromStream(GoodBundle({"com.example.a", "com.example.b"}));
  ASSERT_TRUE(read.bundle) << read.error;
  ASSERT_TRUE(read.bundle->texture);
  EXPECT_EQ(read.bundle->texture->width(), 16);
  ASSERT_TRUE(read.bundle->atlas);
  const ui::UISpriteData* icon = read.bundle->atlas->GetSprite("icon-a");
  ASSERT_NE(icon, nullptr) << "the sprite is named without its .png";
  EXPECT_EQ(icon->width, 8);
  EXPECT_EQ(icon->paddingLeft, 1);
  EXPECT_EQ(icon->paddingTop, 2);
  EXPECT_EQ(icon->paddingRight, 1);
  EXPECT_EQ(icon->paddingBottom, 2);
  ASSERT_TRUE(read.bundle->model);
  ASSERT_EQ(read.bundle->model->adConfig.size(), 2u);
  EXPECT_EQ(read.bundle->model->adConfig[1].actionLink, "com.example.b");
}

TEST_F(AdBundleReading, ALaterEntryOfAKindReplacesTheEarlierAndUnknownEntriesAreIgnored) {
  const auto read = AdBundle::BundleFromStream(Archive({
      Member("config.bytes", Model({"com.example.first"})),
      Member("readme.md", Text("ignored")),
      Member("extra/ads.bin", Bytes(10, 1)),
      Member("second.bytes", Model({"com.example.second"})),
  }));
  ASSERT_TRUE(read.bundle) << read.error;
  EXPECT_FALSE(read.bundle->texture);
  EXPECT_FALSE(read.bundle->text);
  ASSERT_TRUE(read.bundle->model);
  EXPECT_EQ(read.bundle->model->adConfig.at(0).actionLink, "com.example.second");

  const auto others = AdBundle::BundleFromStream(Archive({Member("readme.md", Text("x"))}));
  ASSERT_TRUE(others.bundle);
  EXPECT_TRUE(others.bundle->empty()) << "only entries with other endings give an empty bundle";
}

}  // namespace
