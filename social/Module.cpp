#include "social/Module.h"

#include "engine/Resources.h"
#include "match/setup/MatchParameters.h"
#include "social/friends/FriendProfileConfig.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/CustomisationConfig.h"
#include "social/profile/CardProfile.h"
#include "social/profile/ProfileIdDisplay.h"

void RegisterSocialModule() {
  engine::Resources::RegisterAssetType<CustomisationConfig>(CustomisationConfig::kAssetName);
  engine::Resources::RegisterAssetType<AILooksDB>(AILooksDB::kAssetName);
  engine::Resources::RegisterAssetType<FriendProfileConfig>(FriendProfileConfig::kAssetName);
  engine::Resources::RegisterAssetType<ProfileIdDisplay::Constants>(ProfileIdDisplay::Constants::kAssetName);
  engine::Resources::RegisterAssetType<CardProfile::Gains>(CardProfile::Gains::kAssetName);
  MatchParameters::MatchParams::localPlayerSource().onlineName = &FriendProfilesManager::PlayerName;
}
