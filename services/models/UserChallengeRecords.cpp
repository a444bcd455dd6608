#include "services/models/UserChallengeRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<UserChallengeDetails::PlayerInfo>& UserChallengeDetails::PlayerInfo::Descriptor() {
  static const RecordDescriptor<UserChallengeDetails::PlayerInfo> d(
      "ProtoModels.UserChallengeDetails.PlayerInfo",
      {
          Field(1, "player_name", &UserChallengeDetails::PlayerInfo::player_name),
          Field(2, "imageUrl", &UserChallengeDetails::PlayerInfo::imageUrl),
          Field(3, "score1", &UserChallengeDetails::PlayerInfo::score1),
          Field(4, "score2", &UserChallengeDetails::PlayerInfo::score2),
          Field(6, "player_flag", &UserChallengeDetails::PlayerInfo::player_flag),
      },
      &UserChallengeDetails::PlayerInfo::extensions);
  return d;
}

const RecordDescriptor<UserChallengeDetails::userchallengeleaderboard>&
UserChallengeDetails::userchallengeleaderboard::Descriptor() {
  static const RecordDescriptor<UserChallengeDetails::userchallengeleaderboard> d(
      "ProtoModels.UserChallengeDetails.userchallengeleaderboard",
      {
          Field(1, "player_id", &UserChallengeDetails::userchallengeleaderboard::player_id),
          Field(2, "score", &UserChallengeDetails::userchallengeleaderboard::score),
          Field(3, "playerinfo", &UserChallengeDetails::userchallengeleaderboard::playerinfo),
          Field(4, "replayFile", &UserChallengeDetails::userchallengeleaderboard::replayFile),
      },
      &UserChallengeDetails::userchallengeleaderboard::extensions);
  return d;
}

const RecordDescriptor<UserChallengeDetails::UserChallengeBody>& UserChallengeDetails::UserChallengeBody::Descriptor() {
  static const RecordDescriptor<UserChallengeDetails::UserChallengeBody> d(
      "ProtoModels.UserChallengeDetails.UserChallengeBody",
      {
          Field(1, "app", &UserChallengeDetails::UserChallengeBody::app),
          Field(2, "creator", &UserChallengeDetails::UserChallengeBody::creator),
          Field(3, "difficulty_rating", &UserChallengeDetails::UserChallengeBody::difficulty_rating),
          Field(4, "likes", &UserChallengeDetails::UserChallengeBody::likes),
          Field(5, "dislikes", &UserChallengeDetails::UserChallengeBody::dislikes),
          Field(6, "download_count", &UserChallengeDetails::UserChallengeBody::download_count),
          Field(7, "title", &UserChallengeDetails::UserChallengeBody::title),
          Field(8, "description", &UserChallengeDetails::UserChallengeBody::description),
          Field(9, "created_date", &UserChallengeDetails::UserChallengeBody::created_date),
          Field(10, "challengefile_url", &UserChallengeDetails::UserChallengeBody::challengefile_url),
          Field(11, "screenshot_url", &UserChallengeDetails::UserChallengeBody::screenshot_url),
          Field(12, "verifyreplay", &UserChallengeDetails::UserChallengeBody::verifyreplay),
          Field(13, "verifylevel", &UserChallengeDetails::UserChallengeBody::verifylevel),
          Field(14, "leaderboards", &UserChallengeDetails::UserChallengeBody::leaderboards),
          Field(15, "challenge_id", &UserChallengeDetails::UserChallengeBody::challenge_id),
          Field(16, "name", &UserChallengeDetails::UserChallengeBody::name),
          Field(17, "stage_id", &UserChallengeDetails::UserChallengeBody::stage_id),
          Field(18, "creator_name", &UserChallengeDetails::UserChallengeBody::creator_name),
          Field(19, "creator_avatar_url", &UserChallengeDetails::UserChallengeBody::creator_avatar_url),
          Field(20, "creator_country", &UserChallengeDetails::UserChallengeBody::creator_country),
          Field(21, "status", &UserChallengeDetails::UserChallengeBody::status),
          Field(22, "image_format", &UserChallengeDetails::UserChallengeBody::image_format),
          Field(23, "difficulty_ratings_count", &UserChallengeDetails::UserChallengeBody::difficulty_ratings_count),
          Field(24, "difficulty_rating_long", &UserChallengeDetails::UserChallengeBody::difficulty_rating_long),
          Field(25, "max_leaderboard_entries", &UserChallengeDetails::UserChallengeBody::max_leaderboard_entries),
          Field(26, "max_challenge_score", &UserChallengeDetails::UserChallengeBody::max_challenge_score),
          Field(27, "version", &UserChallengeDetails::UserChallengeBody::version),
          Field(28, "screenshot_url_shareable", &UserChallengeDetails::UserChallengeBody::screenshot_url_shareable),
      },
      &UserChallengeDetails::UserChallengeBody::extensions);
  return d;
}

const RecordDescriptor<UserChallengeDetails>& UserChallengeDetails::Descriptor() {
  static const RecordDescriptor<UserChallengeDetails> d("ProtoModels.UserChallengeDetails", {},
                                                        &UserChallengeDetails::extensions);
  return d;
}

const RecordDescriptor<UserChallengeList>& UserChallengeList::Descriptor() {
  static const RecordDescriptor<UserChallengeList> d("ProtoModels.UserChallengeList",
                                                     {
                                                         Field(1, "challenges", &UserChallengeList::challenges),
                                                     },
                                                     &UserChallengeList::extensions);
  return d;
}

const RecordDescriptor<LeaderboardUpdateResponse>& LeaderboardUpdateResponse::Descriptor() {
  static const RecordDescriptor<LeaderboardUpdateResponse> d(
      "ProtoModels.LeaderboardUpdateResponse",
      {
          Field(1, "leaderboards", &LeaderboardUpdateResponse::leaderboards),
          Field(2, "responseCode", &LeaderboardUpdateResponse::responseCode),
          Field(3, "shouldUploadReplay", &LeaderboardUpdateResponse::shouldUploadReplay),
      },
      &LeaderboardUpdateResponse::extensions);
  return d;
}

const RecordDescriptor<userchallengeleaderboard>& userchallengeleaderboard::Descriptor() {
  static const RecordDescriptor<userchallengeleaderboard> d(
      "ProtoModels.userchallengeleaderboard",
      {
          Field(1, "player_id", &userchallengeleaderboard::player_id),
          Field(2, "score", &userchallengeleaderboard::score),
      },
      &userchallengeleaderboard::extensions);
  return d;
}

const RecordDescriptor<UserChallengeLeaderboardResponse>& UserChallengeLeaderboardResponse::Descriptor() {
  static const RecordDescriptor<UserChallengeLeaderboardResponse> d(
      "ProtoModels.UserChallengeLeaderboardResponse",
      {
          Field(1, "leaderboards", &UserChallengeLeaderboardResponse::leaderboards),
          Field(2, "responseCode", &UserChallengeLeaderboardResponse::responseCode),
      },
      &UserChallengeLeaderboardResponse::extensions);
  return d;
}
