#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/Services.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"
#include "save/testing/MemoryFileStore.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/ZbServerConstants.h"
#include "social/friends/FriendProfileConfig.h"

// Header-only, so that a fuzz target needs no test support library.
namespace fuzz_friend_profiles {

inline constexpr const char* kCareerKey = "cs.bytes";

inline void CheckProfile(const FriendProfileConfig::FriendProfileWrapper& profile) {
  int64_t total = 0;
  for (const auto& score : profile.careerScore.stageScores) total += score.stars;
  const int64_t capped = std::clamp<int64_t>(total, INT32_MIN, INT32_MAX);
  if (profile.starsCollected() != capped) __builtin_trap();
}

}  // namespace fuzz_friend_profiles

// The friends' profiles fuzz check over one input: read as the back end's profiles answer, every
// friend gives a profile (its career decoded or empty, its stars summed without overflow); read as
// a friend's career file text, the profile holds what the codec reads, or an empty career when the
// text is too long or does not decode. Traps on a broken rule.
inline void FuzzFriendProfiles(std::span<const uint8_t> input) {
  using fuzz_friend_profiles::CheckProfile;
  using fuzz_friend_profiles::kCareerKey;
  if (!engine::Services::Get<ZbFileIO>()) engine::Services::Put<ZbFileIO>(std::make_shared<MemoryFileStore>());
  if (!ZbServerConstants::HasInstance()) ZbServerConstants::SetInstance(std::make_shared<ZbServerConstants>());
  auto config = std::make_shared<FriendProfileConfig>();
  config->profileFiles = {{FriendProfileConfig::ProfileFileHandle::CareerStage, kCareerKey}};
  FriendProfileConfig::SetInstance(config);

  // The back end's answer.
  ZbServerRequestsBackend::ZbServerGetFriendProfiles request({kCareerKey});
  request.ParseResponse(input);
  if (const FriendsProfiles* reply = request.GetResponse<FriendsProfiles>()) {
    for (const FriendsProfiles::FriendProfileData& entry : reply->profiles) {
      const FriendProfileConfig::FriendProfileWrapper profile(entry);
      if (profile.fbIdForApp != entry.id.value_or(std::string())) __builtin_trap();
      CheckProfile(profile);
    }
  }

  // The input as a friend's career file text.
  FriendsProfiles::FriendProfileData entry;
  entry.id = "f";
  auto& file = entry.files.emplace_back();
  file.key = kCareerKey;
  file.data = std::string(reinterpret_cast<const char*>(input.data()), input.size());
  const FriendProfileConfig::FriendProfileWrapper profile(entry);
  CheckProfile(profile);
  std::optional<CareerScoreDAO> expected;
  if (input.empty() || input.size() > FriendProfileConfig::FriendProfileWrapper::kMaxCareerTextSize ||
      !ProtoIO::LoadFromBase64String(*file.data, expected) || !expected) {
    if (!(profile.careerScore == CareerScoreDAO{})) __builtin_trap();
  } else if (ProtoSerializer::Encode(profile.careerScore) != ProtoSerializer::Encode(*expected)) {
    __builtin_trap();
  }
}
