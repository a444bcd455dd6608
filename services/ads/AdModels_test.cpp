/*
 * Checks the ad records at three levels: against generated protobuf messages, against bytes
 * written out by hand, and through the authored mirrors in InAppAdsConfig. The byte tests pin down
 * what is left out and what is refused, and the mirror test guards the positional copies.
 */
#include "services/ads/AdModels.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/ads/proto/ad_models.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;

// A record type added to AdModels needs its own line here, paired with the message of the same
// shape.
TEST(AdRecords, MatchTheStandardLibrary) {
  record_check::CrossCheck<AdConfigModel, wirecheck::AdConfigModel>();
  record_check::CrossCheck<MessageAdConfigModel, wirecheck::MessageAdConfigModel>();
  record_check::CrossCheck<InAppAdsModel, wirecheck::InAppAdsModel>();
  record_check::CrossCheck<AdLogModel, wirecheck::AdLogModel>();
  record_check::CrossCheck<InAppAdsLogModel, wirecheck::InAppAdsLogModel>();
}

TEST(AdRecords, ALinkTypeOutsideTheTwoIsRefusedBothWays) {
  // adConfig[0].linkType = 2.
  EXPECT_FALSE(ProtoSerializer::Decode<InAppAdsModel>(Bytes{0x0A, 0x02, 0x10, 0x02}));
  // The same bytes with the value 1 decode, so the refusal above comes from the value and not from
  // the framing.
  EXPECT_TRUE(ProtoSerializer::Decode<InAppAdsModel>(Bytes{0x0A, 0x02, 0x10, 0x01}));
  AdConfigModel ad;
  // The enum has a fixed underlying type, so it can hold 5 and the check is left to the encoder.
  ad.linkType = static_cast<ActionLinkType>(5);
  EXPECT_FALSE(ProtoSerializer::Encode(ad));
}

TEST(AdRecords, TheAppLinkAndZeroCountersAreLeftOutAndAnEmptyTextIsWritten) {
  AdConfigModel ad;
  EXPECT_TRUE(Encoded(ad).empty());
  // An engaged but empty text differs from an unset one: it is written as key 0x0A and length 0,
  // and must come back engaged for the round trip below to compare equal.
  ad.actionLink = "";
  EXPECT_EQ(Encoded(ad), (Bytes{0x0A, 0x00}));
  ad.linkType = ActionLinkType::PublisherLink;
  EXPECT_EQ(Encoded(ad), (Bytes{0x0A, 0x00, 0x10, 0x01}));
  EXPECT_EQ(Decoded<AdConfigModel>(Encoded(ad)), ad);
}

TEST(AdRecords, TheAuthoredMirrorsCopyEveryField) {
  // The numbers differ from each other so that two swapped neighbours of the same type would show
  // up in the comparison.
  AdConfigModel ad{"com.example.a", ActionLinkType::PublisherLink, "icon", "badge", 2.5f, 0.5f, 3, 4, 5};
  EXPECT_EQ(AdConfigModelDao::FromAdConfigModel(ad).toAdConfigModel(), ad);
  MessageAdConfigModel message{"l", ActionLinkType::PublisherLink, "i", "s", 1, 2, 3, 4, "uid", "t", "st", "m"};
  EXPECT_EQ(MessageAdConfigModelDao::FromMessageAdConfigModel(message).toMessageAdConfigModel(), message);

  InAppAdsConfig config;
  config.adConfigDao.push_back(AdConfigModelDao::FromAdConfigModel(ad));
  config.adMessageConfigDao.push_back(MessageAdConfigModelDao::FromMessageAdConfigModel(message));
  config.secondsBetweenPolls = 60;
  const InAppAdsModel model = config.toProtoModel();
  EXPECT_EQ(model.adConfig, std::vector<AdConfigModel>{ad});
  EXPECT_EQ(model.adMessageConfig, std::vector<MessageAdConfigModel>{message});
  EXPECT_EQ(model.secondsTillPoll, 60);
  EXPECT_EQ(model.serverURL, "") << "the endpoint on the maker's web host";
  EXPECT_EQ(model.campaignName, "ad");

  InAppAdsConfig read;
  EXPECT_THROW(from_json(nlohmann::json::parse(R"({"adConfigDao":[{"linkType":2}]})"), read), std::exception);
}

}  // namespace
