#include "services/Module.h"

#include <memory>

#include "core/Seam.h"
#include "engine/Resources.h"
#include "platform/ZbImageRequestCache.h"
#include "save/records/ProtoSerializer.h"
#include "services/ads/AdModels.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/backend/ZbRequestFileCache.h"
#include "services/backend/ZbServerConstants.h"
#include "services/cloud/CloudSyncKinds.h"
#include "services/messages/ZbMessageHandlerConfig.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/FriendsRecords.h"
#include "services/models/LeadRecords.h"
#include "services/models/MessageRecords.h"
#include "services/models/OnlineEventRecords.h"
#include "services/models/Pid.h"
#include "services/models/PositionRecords.h"
#include "services/models/UserChallengeRecords.h"
#include "services/models/WinningsDAO.h"

namespace {

// Alphabetical, like every list of record types.
void AddServicesRecordTypes(ProtoSerializer::Registrar& r) {
  r.Add<CombinationLeads>();
  r.Add<CompetitionMessage>();
  r.Add<CurrencyExchange>();
  r.Add<EventLeads>();
  r.Add<FBLogin>();
  r.Add<FBPlayerProfile>();
  r.Add<FBPlayerProfile::Picture>();
  r.Add<FBPlayerProfile::Picture::Data>();
  r.Add<FriendsProfiles>();
  r.Add<FriendsProfiles::FriendProfileData>();
  r.Add<FriendsProfiles::FriendProfileData::Picture>();
  r.Add<FriendsProfiles::FriendProfileData::Picture::Data>();
  r.Add<InvitableFriends>();
  r.Add<InvitableFriends::InvitableFriend>();
  r.Add<InvitableFriends::InvitableFriend::Picture>();
  r.Add<InvitableFriends::InvitableFriend::Picture::Data>();
  r.Add<Lead>();
  r.Add<Lead::Leaderboard>();
  r.Add<Lead::Leaderboard::Prize>();
  r.Add<Lead::Leaderboard::Ranking>();
  r.Add<Lead::SegmentedLeaderboard>();
  r.Add<Lead::SegmentedLeaderboard::RankRange>();
  r.Add<Lead::SegmentedLeaderboard::RankRange::Prizes>();
  r.Add<LeaderboardUpdateResponse>();
  r.Add<MessageDetails>();
  r.Add<MessageDetails::MessageAttachment>();
  r.Add<MessageDetails::MessageBody>();
  r.Add<MessageDetails::MessagePoint>();
  r.Add<MessageList>();
  r.Add<OnlineEvent>();
  r.Add<OnlineEvent::ButtonList>();
  r.Add<OnlineEvent::DataPoint>();
  r.Add<OnlineEvent::EventMessage>();
  r.Add<OnlineEvent::InfoPanel>();
  r.Add<OnlineEventMessageList>();
  r.Add<OnlineEventsList>();
  r.Add<Pid>();
  r.Add<PlayerPositions>();
  r.Add<PlayerPositions::PlayerPosition>();
  r.Add<PlayerPositions::PlayerPosition::LeadPosition>();
  r.Add<Position>();
  r.Add<Position::positionData>();
  r.Add<Position::PositionDataValue>();
  r.Add<Positions>();
  r.Add<ServerMessages>();
  r.Add<ServerMessages::ZbServerMessage>();
  r.Add<ServerMessages::ZbServerMessage::Attachment>();
  r.Add<ServerMessages::ZbServerMessage::Attachment::Params>();
  r.Add<ServerMessages::ZbServerMessage::Sender>();
  r.Add<StatusMessage>();
  r.Add<UpdateLeadResponse>();
  r.Add<UpdateLeadResponse::LeaderboardUpdate>();
  r.Add<UpdateLeadResponse::LeaderboardUpdate::Prize>();
  r.Add<UpdateLeadResponse::LeaderboardUpdate::Ranking>();
  r.Add<userchallengeleaderboard>();
  r.Add<UserChallengeDetails>();
  r.Add<UserChallengeDetails::PlayerInfo>();
  r.Add<UserChallengeDetails::UserChallengeBody>();
  r.Add<UserChallengeDetails::userchallengeleaderboard>();
  r.Add<UserChallengeLeaderboardResponse>();
  r.Add<UserChallengeList>();
  r.Add<WinningsDAO>();
}

// The cross-promotion ads' records.
void AddAdRecordTypes(ProtoSerializer::Registrar& r) {
  r.Add<ActionLinkType>();
  r.Add<AdConfigModel>();
  r.Add<AdLogModel>();
  r.Add<InAppAdsLogModel>();
  r.Add<InAppAdsModel>();
  r.Add<MessageAdConfigModel>();
}

}  // namespace

void RegisterServicesModule() {
  SeamRegistry::OpenLevel("services");
  ProtoSerializer::AddTypes(&AddServicesRecordTypes);
  engine::Resources::RegisterAssetType<ZbServerConstants>(ZbServerConstants::kAssetName);
  engine::Resources::RegisterAssetType<ZbMessageHandlerConfig>(ZbMessageHandlerConfig::kAssetName);
  // Pictures kept on file go to a file cache of their own.
  Seam<ZbImageRequestCache::FileStoreMaker>::Emplace([](const std::string& filename) {
    auto store = std::make_unique<ZbRequestFileCache>(filename);
    store->Init();
    return std::unique_ptr<ZbImageRequestCache::FileStore>(std::move(store));
  });
  RegisterCloudSyncKinds();
  // The cross-promotion ads.
  ProtoSerializer::AddTypes(&AddAdRecordTypes);
  engine::Resources::RegisterAssetType<InAppAdsConfig>(InAppAdsConfig::kAssetName);
}
