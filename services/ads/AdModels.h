#pragma once

// The records of the cross-promotion ads: the bundle's model with its ads, and the local ad log
// ("AdLog.bytes"). None of them keeps unknown fields.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

class EnumDescriptor;

// How an ad's link is opened; any other value fails the read and the write.
enum class ActionLinkType : int32_t { AppLink = 0, PublisherLink = 1 };
const EnumDescriptor& ProtoEnumDescriptor(ActionLinkType);

// One ad of the panel.
struct AdConfigModel {
  std::optional<std::string> actionLink;
  ActionLinkType linkType = ActionLinkType::AppLink;
  std::optional<std::string> iconImage;
  std::optional<std::string> badgeImage;
  float weight = 0;
  float minWeight = 0;
  int32_t impressionsToMinWeight = 0;
  int32_t clicksToMinWeight = 0;
  int32_t groupIndex = 0;

  bool operator==(const AdConfigModel&) const = default;
  static const RecordDescriptor<AdConfigModel>& Descriptor();
};

// One full-screen ad.
struct MessageAdConfigModel {
  std::optional<std::string> actionLink;
  ActionLinkType linkType = ActionLinkType::AppLink;
  std::optional<std::string> iconImage;
  std::optional<std::string> screenshotImage;
  int32_t minVersion = 0;
  int32_t playedGamesBeforeShow = 0;
  int32_t maxNumShows = 0;
  int32_t playedGamesBeforeShowAgain = 0;
  std::optional<std::string> adUID;
  std::optional<std::string> title;
  std::optional<std::string> subtitle;
  std::optional<std::string> message;

  bool operator==(const MessageAdConfigModel&) const = default;
  static const RecordDescriptor<MessageAdConfigModel>& Descriptor();
};

// A bundle's model: its ads and where and how often to look for a newer bundle.
struct InAppAdsModel {
  std::vector<AdConfigModel> adConfig;
  int64_t secondsTillPoll = 0;
  std::optional<std::string> serverURL;
  std::optional<std::string> campaignName;
  int32_t columnsTip = 0;
  std::vector<MessageAdConfigModel> adMessageConfig;

  bool operator==(const InAppAdsModel&) const = default;
  static const RecordDescriptor<InAppAdsModel>& Descriptor();
};

// One ad's counters, under its link (or a full-screen ad's id).
struct AdLogModel {
  std::optional<std::string> adLink;
  int32_t timesShown = 0;
  int32_t timesClicked = 0;
  int32_t gamesPlayedWhenLastClick = 0;

  bool operator==(const AdLogModel&) const = default;
  static const RecordDescriptor<AdLogModel>& Descriptor();
};

// The ad log: every ad's counters and the UTC second of the last successful bundle poll.
struct InAppAdsLogModel {
  std::vector<AdLogModel> adLog;
  int64_t lastSuccessfullsuccessPollUnixTimestamp = 0;
  int32_t lastInterstitialClick = 0;

  bool operator==(const InAppAdsLogModel&) const = default;
  static const RecordDescriptor<InAppAdsLogModel>& Descriptor();
};
