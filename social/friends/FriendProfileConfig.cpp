/*
 * Turns a friend's back-end entry into a profile and reads the authored list of cloud-save files.
 * The constructor asks the config for the career file's key, finds that file among the entry's
 * files and decodes its text. Each step that fails leaves the default career in place, so callers
 * get a usable profile either way.
 */
#include "social/friends/FriendProfileConfig.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/Json.h"
#include "save/store/ProtoIO.h"

FriendProfileConfig::FriendProfileWrapper::FriendProfileWrapper(const FriendsProfiles::FriendProfileData& entry)
    : playerName(entry.name.value_or(std::string())), fbIdForApp(entry.id.value_or(std::string())) {
  if (entry.picture && entry.picture->data && entry.picture->data->url) pictureUrl = *entry.picture->data->url;
  std::string key;
  if (const auto config = FriendProfileConfig::instance()) key = config->GetKeyForFile(ProfileFileHandle::CareerStage);
  const std::string data = GetFileDataForKey(entry.files, key);
  std::optional<CareerScoreDAO> read;
  // The length is tested before decoding, so oversized text costs no decoding work: 262144
  // characters are still read, 262145 are not.
  if (data.empty() || data.size() > kMaxCareerTextSize) return;
  // Decoding goes into a separate optional, so a failed read cannot leave careerScore half filled.
  if (ProtoIO::LoadFromBase64String(data, read) && read) careerScore = std::move(*read);
}

std::string FriendProfileConfig::FriendProfileWrapper::GetFileDataForKey(
    const std::vector<CloudSyncData::CloudSyncFile>& files, const std::string& key) {
  for (const CloudSyncData::CloudSyncFile& file : files) {
    if (file.key == key) return file.data.value_or(std::string());
  }
  return std::string();
}

CareerScoreDAO::StageScore& FriendProfileConfig::FriendProfileWrapper::GetStageScore(const std::string& name) {
  for (CareerScoreDAO::StageScore& score : careerScore.stageScores) {
    if (score.name == name) return score;
  }
  // Asking for an unknown name grows the record; a second call with that name finds the entry made
  // here.
  CareerScoreDAO::StageScore& made = careerScore.stageScores.emplace_back();
  made.name = name;
  return made;
}

int FriendProfileConfig::FriendProfileWrapper::starsCollected() const {
  // A friend's record comes from outside: the sum is capped rather than overflowing.
  int64_t stars = 0;
  for (const CareerScoreDAO::StageScore& score : careerScore.stageScores) stars += score.stars;
  // Stars of 2147483647 and 7 add up to 2147483654 in 64 bits and come back as 2147483647.
  return static_cast<int>(std::clamp<int64_t>(stars, INT32_MIN, INT32_MAX));
}

const std::vector<std::string>& FriendProfileConfig::GetProfileFiles() {
  // Without the clear, a second call would list each key twice.
  filenames.clear();
  for (const ProfileFile& file : profileFiles) filenames.push_back(file.fileKey);
  return filenames;
}

std::string FriendProfileConfig::GetKeyForFile(ProfileFileHandle handle) const {
  for (const ProfileFile& file : profileFiles) {
    if (file.handle == handle) return file.fileKey;
  }
  return std::string();
}

void from_json(const nlohmann::json& j, FriendProfileConfig::ProfileFile& file) {
  using F = FriendProfileConfig::ProfileFile;
  static const engine::json::Fields<F> fields =
      engine::json::Fields<F>().Add("handle", &F::handle).Add("fileKey", &F::fileKey);
  fields.Read(j, file);
}

void from_json(const nlohmann::json& j, FriendProfileConfig& config) {
  static const engine::json::Fields<FriendProfileConfig> fields =
      engine::json::Fields<FriendProfileConfig>().Add("profileFiles", &FriendProfileConfig::profileFiles);
  fields.Read(j, config);
}
