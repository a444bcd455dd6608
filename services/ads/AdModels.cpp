/*
 * Describes the ad records to the record serializer: each table ties a wire number and a field
 * name to a member pointer. ProtoSerializer turns a record into bytes and back by these tables,
 * and nested records such as the ads inside a bundle model bring in their own table. The tables
 * are function-local statics, built on the first call and shared for the rest of the run. A member
 * that is missing from its table still takes part in operator== but is not carried through the
 * bytes.
 */
#include "services/ads/AdModels.h"

#include "save/records/RecordDescriptor.h"

// The parameter has no name because its type alone selects this overload. The list holds the
// values that may pass: a new ActionLinkType enumerator must be added here too, or records holding
// it fail to encode and decode.
const EnumDescriptor& ProtoEnumDescriptor(ActionLinkType) {
  static const EnumDescriptor d("ProtoModels.ActionLinkType", {0, 1});
  return d;
}

const RecordDescriptor<AdConfigModel>& AdConfigModel::Descriptor() {
  using M = AdConfigModel;
  // The numbers are the wire identity of the fields, so a renumbered field would misread bytes
  // already stored. A key is number * 8 + wire type: actionLink gives 1 * 8 + 2 = 0x0A, linkType
  // gives 2 * 8 + 0 = 0x10.
  static const RecordDescriptor<M> d("ProtoModels.AdConfigModel",
                                     {
                                         Field(1, "actionLink", &M::actionLink),
                                         Field(2, "linkType", &M::linkType),
                                         Field(3, "iconImage", &M::iconImage),
                                         Field(4, "badgeImage", &M::badgeImage),
                                         Field(5, "weight", &M::weight),
                                         Field(6, "minWeight", &M::minWeight),
                                         Field(7, "impressionsToMinWeight", &M::impressionsToMinWeight),
                                         Field(8, "clicksToMinWeight", &M::clicksToMinWeight),
                                         Field(9, "groupIndex", &M::groupIndex),
                                     });
  return d;
}

const RecordDescriptor<MessageAdConfigModel>& MessageAdConfigModel::Descriptor() {
  using M = MessageAdConfigModel;
  // Numbers count per record: 4 is the screenshot here but the badge in AdConfigModel, so the
  // bytes of one record must not be decoded as the other.
  static const RecordDescriptor<M> d("ProtoModels.MessageAdConfigModel",
                                     {
                                         Field(1, "actionLink", &M::actionLink),
                                         Field(2, "linkType", &M::linkType),
                                         Field(3, "iconImage", &M::iconImage),
                                         Field(4, "screenshotImage", &M::screenshotImage),
                                         Field(5, "minVersion", &M::minVersion),
                                         Field(6, "playedGamesBeforeShow", &M::playedGamesBeforeShow),
                                         Field(7, "maxNumShows", &M::maxNumShows),
                                         Field(8, "playedGamesBeforeShowAgain", &M::playedGamesBeforeShowAgain),
                                         Field(9, "adUID", &M::adUID),
                                         Field(10, "title", &M::title),
                                         Field(11, "subtitle", &M::subtitle),
                                         Field(12, "message", &M::message),
                                     });
  return d;
}

const RecordDescriptor<InAppAdsModel>& InAppAdsModel::Descriptor() {
  using M = InAppAdsModel;
  // Both ad lists are repeated records, and their order in the vector is the order of the ads.
  static const RecordDescriptor<M> d("ProtoModels.InAppAdsModel", {
                                                                      Field(1, "adConfig", &M::adConfig),
                                                                      Field(2, "secondsTillPoll", &M::secondsTillPoll),
                                                                      Field(3, "serverURL", &M::serverURL),
                                                                      Field(4, "campaignName", &M::campaignName),
                                                                      Field(5, "columnsTip", &M::columnsTip),
                                                                      Field(6, "adMessageConfig", &M::adMessageConfig),
                                                                  });
  return d;
}

const RecordDescriptor<AdLogModel>& AdLogModel::Descriptor() {
  using M = AdLogModel;
  // adLink is the key InAppAdLog indexes by; an entry without it stays in the list but cannot be
  // looked up.
  static const RecordDescriptor<M> d("ProtoModels.AdLogModel",
                                     {
                                         Field(1, "adLink", &M::adLink),
                                         Field(2, "timesShown", &M::timesShown),
                                         Field(3, "timesClicked", &M::timesClicked),
                                         Field(4, "gamesPlayedWhenLastClick", &M::gamesPlayedWhenLastClick),
                                     });
  return d;
}

const RecordDescriptor<InAppAdsLogModel>& InAppAdsLogModel::Descriptor() {
  using M = InAppAdsLogModel;
  static const RecordDescriptor<M> d(
      "ProtoModels.InAppAdsLogModel",
      {
          Field(1, "adLog", &M::adLog),
          Field(2, "lastSuccessfullsuccessPollUnixTimestamp", &M::lastSuccessfullsuccessPollUnixTimestamp),
          Field(3, "lastInterstitialClick", &M::lastInterstitialClick),
      });
  return d;
}
