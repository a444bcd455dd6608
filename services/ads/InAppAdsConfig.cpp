/*
 * Reads the authored default ad bundle from JSON and turns it into the record model that a bundle
 * carries. The from_json overloads fill the editable mirrors, the config's lists going through the
 * overloads of their elements, and toProtoModel then copies the mirrors into records. A new ad
 * field has to be added to the record, its descriptor, the mirror, both copy functions and the
 * JSON table.
 */
#include "services/ads/InAppAdsConfig.h"

#include "engine/JsonFields.h"

namespace {

// Reads the number into a plain integer first, so that an unknown value is refused before it
// becomes an enum. With 2 it throws and leaves out as it was.
void ReadLinkType(const nlohmann::json& v, ActionLinkType& out) {
  int32_t raw = 0;
  engine::json::ReadValue(v, raw);
  if (raw != 0 && raw != 1) throw engine::json::SchemaError("", "expected 0 (app) or 1 (publisher)");
  out = static_cast<ActionLinkType>(raw);
}

}  // namespace

// The values are matched by position, so their order must follow the declaration of AdConfigModel.
// Swapping impressionsToMinWeight and clicksToMinWeight would still compile, as both are int32_t.
AdConfigModel AdConfigModelDao::toAdConfigModel() const {
  return AdConfigModel{actionLink,        linkType,  iconImage, badgeImage, weight, minWeight, impressionsToMinWeight,
                       clicksToMinWeight, groupIndex};
}

// The inverse of toAdConfigModel, bound to the member order of the mirror instead.
AdConfigModelDao AdConfigModelDao::FromAdConfigModel(const AdConfigModel& m) {
  return AdConfigModelDao{
      m.actionLink,        m.linkType,  m.iconImage, m.badgeImage, m.weight, m.minWeight, m.impressionsToMinWeight,
      m.clicksToMinWeight, m.groupIndex};
}

// Positional as well: four int32_t values stand in a row here, followed by four optional texts,
// and the compiler would not notice an exchange within either group.
MessageAdConfigModel MessageAdConfigModelDao::toMessageAdConfigModel() const {
  return MessageAdConfigModel{actionLink,  linkType,
                              iconImage,   screenshotImage,
                              minVersion,  playedGamesBeforeShow,
                              maxNumShows, playedGamesBeforeShowAgain,
                              adUID,       title,
                              subtitle,    message};
}

// Together with toMessageAdConfigModel this must give back an equal record.
MessageAdConfigModelDao MessageAdConfigModelDao::FromMessageAdConfigModel(const MessageAdConfigModel& m) {
  return MessageAdConfigModelDao{m.actionLink,  m.linkType,
                                 m.iconImage,   m.screenshotImage,
                                 m.minVersion,  m.playedGamesBeforeShow,
                                 m.maxNumShows, m.playedGamesBeforeShowAgain,
                                 m.adUID,       m.title,
                                 m.subtitle,    m.message};
}

InAppAdsModel InAppAdsConfig::toProtoModel() const {
  InAppAdsModel model;
  for (const auto& ad : adConfigDao) model.adConfig.push_back(ad.toAdConfigModel());
  for (const auto& ad : adMessageConfigDao) model.adMessageConfig.push_back(ad.toMessageAdConfigModel());
  // The field changes its name and widens from 32 to 64 bits here; the default of 43200 seconds is
  // 12 hours.
  model.secondsTillPoll = secondsBetweenPolls;
  // A plain string goes into an optional, so the model's serverURL and campaignName are set even
  // when the text is empty.
  model.serverURL = serverURL;
  model.campaignName = campaignName;
  model.columnsTip = columnsTip;
  return model;
}

void from_json(const nlohmann::json& j, AdConfigModelDao& ad) {
  using A = AdConfigModelDao;
  // The table is built once and reused for every ad. linkType takes the custom reader so that the
  // range check applies.
  static const engine::json::Fields<A> fields =
      engine::json::Fields<A>()
          .Add("actionLink", &A::actionLink)
          .Custom("linkType", [](const nlohmann::json& v, A& a) { ReadLinkType(v, a.linkType); })
          .Add("iconImage", &A::iconImage)
          .Add("badgeImage", &A::badgeImage)
          .Add("weight", &A::weight)
          .Add("minWeight", &A::minWeight)
          .Add("impressionsToMinWeight", &A::impressionsToMinWeight)
          .Add("clicksToMinWeight", &A::clicksToMinWeight)
          .Add("groupIndex", &A::groupIndex);
  fields.Read(j, ad);
}

void from_json(const nlohmann::json& j, MessageAdConfigModelDao& ad) {
  using A = MessageAdConfigModelDao;
  static const engine::json::Fields<A> fields =
      engine::json::Fields<A>()
          .Add("actionLink", &A::actionLink)
          .Custom("linkType", [](const nlohmann::json& v, A& a) { ReadLinkType(v, a.linkType); })
          .Add("iconImage", &A::iconImage)
          .Add("screenshotImage", &A::screenshotImage)
          .Add("minVersion", &A::minVersion)
          .Add("playedGamesBeforeShow", &A::playedGamesBeforeShow)
          .Add("maxNumShows", &A::maxNumShows)
          .Add("playedGamesBeforeShowAgain", &A::playedGamesBeforeShowAgain)
          .Add("adUID", &A::adUID)
          .Add("title", &A::title)
          .Add("subtitle", &A::subtitle)
          .Add("message", &A::message);
  fields.Read(j, ad);
}

void from_json(const nlohmann::json& j, InAppAdsConfig& config) {
  using C = InAppAdsConfig;
  // The keys are the names of the mirror's members, not those of the record: the JSON says
  // secondsBetweenPolls where the record has secondsTillPoll.
  static const engine::json::Fields<C> fields = engine::json::Fields<C>()
                                                    .Add("serverURL", &C::serverURL)
                                                    .Add("secondsBetweenPolls", &C::secondsBetweenPolls)
                                                    .Add("adConfigDao", &C::adConfigDao)
                                                    .Add("adMessageConfigDao", &C::adMessageConfigDao)
                                                    .Add("campaignName", &C::campaignName)
                                                    .Add("columnsTip", &C::columnsTip);
  fields.Read(j, config);
}
