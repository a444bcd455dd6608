#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/CloudSyncRecords.h"
#include "services/models/FriendsRecords.h"

// The authored asset "ZbServerAssets/FriendProfileConfig": which files of a friend's cloud save
// are fetched with the friends' profiles, and under which key the career file lies.
class FriendProfileConfig : public engine::ScriptableObject, public LoadedSingleton<FriendProfileConfig> {
 public:
  static constexpr const char* kAssetName = "ZbServerAssets/FriendProfileConfig";

  // Stored by number.
  enum class ProfileFileHandle { CareerStage = 0 };
  struct ProfileFile {
    ProfileFileHandle handle = ProfileFileHandle::CareerStage;
    // The key of the file in a cloud save (CloudSyncData.CloudSyncFile.key).
    std::string fileKey;
  };

  // One social profile, the player's own or a friend's; profiles are matched by fbIdForApp.
  class FriendProfileWrapper {
   public:
    FriendProfileWrapper() = default;
    FriendProfileWrapper(CareerScoreDAO careerScore, std::string name, std::string id, std::string url)
        : careerScore(std::move(careerScore)),
          playerName(std::move(name)),
          pictureUrl(std::move(url)),
          fbIdForApp(std::move(id)) {}
    // The longest career file text a friend's profile decodes; a longer one is not read.
    static constexpr size_t kMaxCareerTextSize = 256 * 1024;
    // A friend of the back end's answer, with the career read from the file the config names
    // (an empty career when the file is missing, empty, too long or unreadable).
    explicit FriendProfileWrapper(const FriendsProfiles::FriendProfileData& entry);

    // The data of the first file with the key; empty when none.
    static std::string GetFileDataForKey(const std::vector<CloudSyncData::CloudSyncFile>& files,
                                         const std::string& key);
    // The stage score of the name, made and added when there is none.
    CareerScoreDAO::StageScore& GetStageScore(const std::string& name);

    int starsCollected() const;
    int maxStageReached() const { return careerScore.maxStageReached; }

    CareerScoreDAO careerScore;
    // The full name on the social network.
    std::string playerName;
    // May be empty.
    std::string pictureUrl;
    std::string fbIdForApp;
  };

  std::vector<ProfileFile> profileFiles;
  // The working list GetProfileFiles refills.
  std::vector<std::string> filenames;

  // The keys of profileFiles in order (the same list object on every call).
  const std::vector<std::string>& GetProfileFiles();
  // The key of the first file with the handle; empty when none.
  std::string GetKeyForFile(ProfileFileHandle handle) const;
};

void from_json(const nlohmann::json& j, FriendProfileConfig::ProfileFile& file);
void from_json(const nlohmann::json& j, FriendProfileConfig& config);
