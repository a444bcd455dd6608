#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ScriptableObject.h"
#include "services/ads/AdModels.h"

// Editable mirror of AdConfigModel in the authored default bundle.
struct AdConfigModelDao {
  std::optional<std::string> actionLink;
  ActionLinkType linkType = ActionLinkType::AppLink;
  std::optional<std::string> iconImage;
  std::optional<std::string> badgeImage;
  float weight = 0;
  float minWeight = 0;
  int32_t impressionsToMinWeight = 0;
  int32_t clicksToMinWeight = 0;
  int32_t groupIndex = 0;

  AdConfigModel toAdConfigModel() const;
  static AdConfigModelDao FromAdConfigModel(const AdConfigModel& model);
};

// Editable mirror of MessageAdConfigModel in the authored default bundle.
struct MessageAdConfigModelDao {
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

  MessageAdConfigModel toMessageAdConfigModel() const;
  static MessageAdConfigModelDao FromMessageAdConfigModel(const MessageAdConfigModel& model);
};

// The model of the authored default ad bundle, loaded by the name ConfigBase::inAppAdsName.
class InAppAdsConfig : public engine::ScriptableObject {
 public:
  // The authored asset, the value of ConfigBase::inAppAdsName in "Config".
  static constexpr const char* kAssetName = "TableTennisAds";
  // The bundle endpoint's path on the maker's web host, and the endpoint used when no host is set.
  static constexpr const char* kEndpointPath = "inappads/adbundle.php";
  static constexpr const char* kDefaultServerURL = "https://ads.zarbogames.example/inappads/adbundle.php";

  // Empty: the endpoint on the maker's web host (AdBundle::DefaultEndpoint).
  std::string serverURL;
  int32_t secondsBetweenPolls = 43200;
  std::vector<AdConfigModelDao> adConfigDao;
  std::vector<MessageAdConfigModelDao> adMessageConfigDao;
  std::string campaignName = "ad";
  int32_t columnsTip = 0;

  InAppAdsModel toProtoModel() const;
};

void from_json(const nlohmann::json& j, AdConfigModelDao& ad);
void from_json(const nlohmann::json& j, MessageAdConfigModelDao& ad);
void from_json(const nlohmann::json& j, InAppAdsConfig& config);
