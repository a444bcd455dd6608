#include "social/Module.h"

#include <vector>

#include "core/Seam.h"
#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/dialogue/DialogueTree.h"
#include "match/setup/MatchParameters.h"
#include "progression/career/CareerProgressEvents.h"
#include "social/friends/FriendProfileConfig.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/CustomisationConfig.h"
#include "social/profile/CardProfile.h"
#include "social/profile/Conversations.h"
#include "social/profile/ProfileIdDisplay.h"
#include "social/profile/RateSettings.h"

namespace {

// The social module's connections to the career's events, kept for as long as its registration.
struct CareerListeners {
  std::vector<engine::ScopedConnection> connections;
};

}  // namespace

void RegisterSocialModule() {
  SeamRegistry::OpenLevel("social");
  engine::Resources::RegisterAssetType<CustomisationConfig>(CustomisationConfig::kAssetName);
  engine::Resources::RegisterAssetType<AILooksDB>(AILooksDB::kAssetName);
  engine::Resources::RegisterAssetType<FriendProfileConfig>(FriendProfileConfig::kAssetName);
  engine::Resources::RegisterAssetType<ProfileIdDisplay::Constants>(ProfileIdDisplay::Constants::kAssetName);
  engine::Resources::RegisterAssetType<CardProfile::Gains>(CardProfile::Gains::kAssetName);
  Seam<MatchParameters::MatchParams::OnlinePlayerName>::Emplace(&FriendProfilesManager::PlayerName);
  // The story conversations and their trees.
  engine::Resources::RegisterAssetType<StoryConversations>(StoryConversations::kAssetName);
  for (const char* tree : StoryConversations::kDialogues) {
    engine::Resources::RegisterAssetType<engine::dialogue::DialogueTreeAsset>(tree);
  }
  // The rating prompt's counters follow the career.
  engine::Resources::RegisterAssetType<RateSettings>(RateSettings::kTypeName);
  CareerListeners listeners;
  listeners.connections.push_back(CareerProgressEvents::stageMatchStarted().Connect([] {
    if (auto settings = RateSettings::instance()) settings->OnGameStarted();
  }));
  listeners.connections.push_back(CareerProgressEvents::stagePassed().Connect([] {
    if (auto settings = RateSettings::instance()) settings->OnStagePassed();
  }));
  Seam<CareerListeners>::Emplace(std::move(listeners));
}
