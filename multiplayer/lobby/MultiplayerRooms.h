#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "core/math/FloatRange.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Color.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MultiplayerRoomType.h"

class MatchControllerInterface;

// The online rooms: the authored asset "MultiplayerRooms". It is the events delegate of online
// matches: it charges the room's fee when a match starts and settles rating, prize and the record
// of recently played opponents when the match is won, each once per match.
//
// A started match counts as lost until it is won, its rating too: the loss's rating is saved when
// the match starts, so a side that never finishes (its game killed, its connection gone for good)
// keeps the loss while the other side wins; a win then rates from the rating the match started
// with, and one account on both sides gets that rating back.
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

  // What the settlement changes of the saved player: a seam the module that keeps the player fills
  // at start-up. Without one, fees, prizes, counts and the rating stay as they are.
  class Account {
   public:
    virtual ~Account() = default;
    virtual int Balance(CurrencyType type) = 0;
    // Stops at a zero balance.
    virtual void TakeFee(int fee, CurrencyType type) = 0;
    virtual void PayPrize(int prize, CurrencyType type) = 0;
    // A started ranked match counts as a loss until it is won.
    virtual void CountStartedMatch() = 0;
    // Turns the started match's loss into a win.
    virtual void CountWin() = 0;
    virtual float Rating() = 0;
    virtual float RatingCap() = 0;
    virtual void UpdateRating(float score, float opponentRating) = 0;
    // The same update from the given rating instead of the current one (one save).
    virtual void UpdateRatingFrom(float rating, float score, float opponentRating) = 0;
    // Puts the rating back (saved at once).
    virtual void SetRating(float rating) = 0;
  };

  // What the last settlement did (the headless online match prints it).
  struct Settlement {
    bool settled = false;  // a classic match was won by either side
    bool won = false;
    bool sameAccount = false;
    float ratingBefore = 0;
    float ratingAfter = 0;
    float opponentRating = 0;  // the peer's rating as it entered the update
    int fee = 0;               // taken when the match started
    int prize = 0;
    bool shouldUpdateLeaderboards = true;
  };

  static constexpr float kMinOpponentRating = 300;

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

  // The fee and the started match's loss; once per match controller (a rematch is a new one).
  void StartMatch(MatchControllerInterface& match) override;
  // Rating, prize and the once-a-day leaderboard rule, then the controller's result flow; a
  // second call for the same match changes nothing.
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override;

  const Settlement& lastSettlement() const { return lastSettlement_; }

  // Non-empty, at most 64 characters of letters, digits, '-' and '_'.
  static bool IsWellFormedPid(const std::string& pid);
  // The two sides are one account: the peer's intro carries ids and both are equal, non-empty and
  // well formed.
  static bool IsSameAccount(int peerIntroVersion, const std::string& player1Pid, const std::string& player2Pid);
  // The peer's claimed rating held to [kMinOpponentRating, cap]; a non-finite one is the floor.
  static float ClampOpponentRating(float rating, float cap);

 private:
  engine::Ref<MatchControllerInterface> chargedMatch_;
  engine::Ref<MatchControllerInterface> settledMatch_;
  Settlement lastSettlement_;
  int lastFee_ = 0;
  // The started match's loss is in the saved rating; the rating it started with.
  bool heldAsLost_ = false;
  float ratingAtStart_ = 0;
};

void from_json(const nlohmann::json& j, MultiplayerRooms::RoomInfo& room);
void from_json(const nlohmann::json& j, MultiplayerRooms::KFactorRange& range);
void from_json(const nlohmann::json& j, MultiplayerRooms& rooms);
