#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/CurrencyType.h"
#include "core/math/FloatRange.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Color.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MultiplayerRoomType.h"

// The online rooms: the authored asset "MultiplayerRooms". It is the events delegate of online
// matches.
class MultiplayerRooms : public engine::ScriptableObject,
                         public LoadedSingleton<MultiplayerRooms>,
                         public MatchEventsDelegate {
 public:
  struct RoomInfo {
    std::string roomSprite;
    bool useRibbonSprite = true;
    std::string ribbonSprite;
    engine::Color ribbonColor = engine::Color(1, 1, 1, 1);
    std::string coinSprite;
    int fee = 0;
    int prize = 0;
    MultiplayerRoomType room = MultiplayerRoomType::PeeWee;
    std::string roomName;
    std::string overrideWinMsgOnCard;
    std::string overrideFeeMsgOnCard;
    std::string arenaName;
    int maxStarRankForEntry = 0;
    float influenceOfSkill = 0.0f;
    float skillOffset = 0.0f;
    float inflounceOfEquipment = 0.0f;
    bool shouldReportToServer = false;
    bool shouldShowIntro = false;
    float racketInfluence = 0.0f;
    float shoeInfluence = 0.0f;
    int score = 0;
    int EloRatingK = 0;
    FloatRange maxSkillDifference{-1000.0f, 1000.0f};

    // What the room sets of a match played in it.
    MatchParameters::MatchParams::RoomSettings MatchSettings() const {
      return {EloRatingK, influenceOfSkill, skillOffset, inflounceOfEquipment, arenaName};
    }
  };

  struct KFactorRange {
    float minRating = 0.0f;
    float maxRating = 10000.0f;
    int priority = 0;
    bool isDefault = false;
    float k = 32.0f;
    bool useMultiplayerMatchesRange = false;
    int minMatchesPlayed = 0;
    int maxMatchesPlayed = 0;

    bool CanUse(float rating, int numberOfMatchesPlayed) const;
  };

  std::vector<RoomInfo> rooms;
  CurrencyType multiplayerCurrencyType = CurrencyType::coins;
  std::vector<KFactorRange> kFactorRanges;

  static constexpr const char* kAssetName = "MultiplayerRooms";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // The first room of the type, or null.
  const RoomInfo* FindRoomByType(MultiplayerRoomType room) const;
  // The first fitting range of the highest priority; else the first default range, else the
  // first range; null for no ranges.
  const KFactorRange* GetKFactorRange(float rating, int numberOfMatchesPlayed) const;

  void StartMatch(MatchControllerInterface& match) override;
  void MatchComplete(MatchControllerInterface& match) override;
};

void from_json(const nlohmann::json& j, MultiplayerRooms::RoomInfo& room);
void from_json(const nlohmann::json& j, MultiplayerRooms::KFactorRange& range);
void from_json(const nlohmann::json& j, MultiplayerRooms& rooms);
