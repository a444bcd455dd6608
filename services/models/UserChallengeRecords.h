#pragma once

// The records of challenges that players make and share, their score boards and the replies to
// score uploads. Nothing in the game sends or reads them; they keep fields they do not know.

#include <cstdint>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// Declares no fields: read, it keeps every field as unknown and writes them back.
struct UserChallengeDetails {
  // The player beside a score.
  struct PlayerInfo {
    std::string player_name;
    std::string imageUrl;
    int64_t score1 = 0;
    float score2 = 0.0f;
    std::string player_flag;
    ProtoExtensionStore extensions;

    bool operator==(const PlayerInfo&) const = default;
    static const RecordDescriptor<PlayerInfo>& Descriptor();
  };

  // One score on a challenge's board (the back end's own lower-case name).
  struct userchallengeleaderboard {
    std::string player_id;
    float score = 0.0f;
    Nested<PlayerInfo> playerinfo;
    std::string replayFile;
    ProtoExtensionStore extensions;

    bool operator==(const userchallengeleaderboard&) const = default;
    static const RecordDescriptor<userchallengeleaderboard>& Descriptor();
  };

  // One user-made challenge.
  struct UserChallengeBody {
    std::string app;
    int64_t creator = 0;
    int64_t difficulty_rating = 0;
    int64_t likes = 0;
    int64_t dislikes = 0;
    int64_t download_count = 0;
    std::string title;
    std::string description;
    int64_t created_date = 0;
    std::string challengefile_url;
    std::string screenshot_url;
    std::string verifyreplay;
    std::string verifylevel;
    std::vector<userchallengeleaderboard> leaderboards;
    int64_t challenge_id = 0;
    std::string name;
    std::string stage_id;
    std::string creator_name;
    std::string creator_avatar_url;
    std::string creator_country;
    int64_t status = 0;
    std::string image_format;
    int64_t difficulty_ratings_count = 0;
    int64_t difficulty_rating_long = 0;
    int32_t max_leaderboard_entries = 0;
    int32_t max_challenge_score = 0;
    std::string version;
    std::string screenshot_url_shareable;
    ProtoExtensionStore extensions;

    bool operator==(const UserChallengeBody&) const = default;
    static const RecordDescriptor<UserChallengeBody>& Descriptor();
  };

  ProtoExtensionStore extensions;

  bool operator==(const UserChallengeDetails&) const = default;
  static const RecordDescriptor<UserChallengeDetails>& Descriptor();
};

struct UserChallengeList {
  std::vector<UserChallengeDetails::UserChallengeBody> challenges;
  ProtoExtensionStore extensions;

  bool operator==(const UserChallengeList&) const = default;
  static const RecordDescriptor<UserChallengeList>& Descriptor();
};

// The answer to a challenge score upload.
struct LeaderboardUpdateResponse {
  std::vector<UserChallengeDetails::userchallengeleaderboard> leaderboards;
  int32_t responseCode = 0;
  bool shouldUploadReplay = false;
  ProtoExtensionStore extensions;

  bool operator==(const LeaderboardUpdateResponse&) const = default;
  static const RecordDescriptor<LeaderboardUpdateResponse>& Descriptor();
};

// The numeric board entry: both fields 64-bit numbers, unlike the nested type of the same name.
struct userchallengeleaderboard {
  int64_t player_id = 0;
  int64_t score = 0;
  ProtoExtensionStore extensions;

  bool operator==(const userchallengeleaderboard&) const = default;
  static const RecordDescriptor<userchallengeleaderboard>& Descriptor();
};

struct UserChallengeLeaderboardResponse {
  std::vector<userchallengeleaderboard> leaderboards;
  int32_t responseCode = 0;
  ProtoExtensionStore extensions;

  bool operator==(const UserChallengeLeaderboardResponse&) const = default;
  static const RecordDescriptor<UserChallengeLeaderboardResponse>& Descriptor();
};
