#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HitTargetsDefinition.h"
#include "core/MatchType.h"
#include "core/PlayerType.h"
#include "core/math/FloatRange.h"
#include "multiplayer/lobby/MultiplayerRoomType.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/store/StoreItemsConfig.h"

class MatchEventsDelegate;
class GameDoneListener;
class AiPlayerDefinition;
class MIntro;
class RemoteStats;
struct CharacterLookProperty;
struct LoopParams;

// The match to play next; kept in a static holder that survives scene loads.
class MatchParameters {
 public:
  class MatchParams {
   public:
    // A store item forced on the local player for one match.
    class PlayerEquipmentOverride {
     public:
      PlayerEquipmentOverride() = default;
      explicit PlayerEquipmentOverride(const StoreItemsConfig::StoreItem* item)
          : shouldUseOverride(true), storeItemName(item != nullptr ? item->name : std::string()) {}

      bool shouldUseOverride = false;
      std::string storeItemName;

      // The catalogue item of storeItemName, or null.
      const StoreItemsConfig::StoreItem* storeItem() const;
      void storeItem(const StoreItemsConfig::StoreItem* item) { storeItemName = item != nullptr ? item->name : ""; }
    };

    // The online opponent's shoe.
    struct ShoeParams {
      FloatRange moveSpeed;
      FloatRange jumpSpeed;
      int shotsToMinSpeed = 0;
      float normalizedVisualSpeed = 0.0f;
      std::string shoesId;
    };

    // The online match's set-up, written by the lobby.
    struct MultiplayerParams {
      std::string arenaName;
      std::string opponentName;
      int opponentFlag = 0;
      int activeTag = 0;
      float eloRank = 0.0f;
      int multiplayerWins = 0;
      int multiplayerLoses = 0;
      bool multiplayerLosesKnown = false;
      MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
      int opponentLevel = 0;
      int opponentCoins = 0;
      int multiplayerVersion = 0;
      std::shared_ptr<const MIntro> intro;
      std::string supportRoomNameGUID;
      std::string racketId;
      ShoeParams remoteShoe;
      int remoteLookGender = 0;
      // May be absent.
      std::shared_ptr<const std::vector<CharacterLookProperty>> remoteLooks;
      std::shared_ptr<RemoteStats> remoteSkills;
      bool useRoomParams = false;
      std::string player1Pid;
      std::string player2Pid;
      std::string opponentImageUrl;
      bool isRematch = false;
    };

    // Reads the saved player's name and flag: create only after the saved state is loaded.
    MatchParams();

    std::shared_ptr<MatchEventsDelegate> eventsDelegate;
    MatchType matchType = MatchType::SinglePlayer;
    MultiplayerParams multiplayerParams;
    int initPlayerTag = 0;
    int player1Flag = 0;
    int player2Flag = 0;
    std::string player1Name;
    std::string player2Name = "Opponent";
    PlayerType p1Type = PlayerType::avatar;
    PlayerType p2Type = PlayerType::avatar;
    int ballsAvailable = 1;
    int EloRatingK = 0;
    int roomLook = 4;
    std::shared_ptr<const SeasonDefinitions::SeasonEvent> seasonEvent;
    std::shared_ptr<const AiPlayerDefinition> aiDefinition;
    std::shared_ptr<const PlayerCareerStageDefinition::GameParameters> gameParams;
    // Empty: no arena look is applied.
    std::string arenaName;
    int pointsToWinGame = 11;
    int gamesToWinMatch = 30;
    int coinsToWin = 0;
    float skillPointsScale = 1.0f;
    float skillPointsOffset = 0.0f;
    float influenceOfEquipment = 1.0f;
    FloatRange maxSkillPointsDifference{-1000.0f, 1000.0f};
    std::shared_ptr<const HitTargetsDefinition> hitTargetsDefinition;
    std::shared_ptr<const PlayerDB::TournamentPlayer> opponentDefinition;
    std::shared_ptr<GameDoneListener> gameDoneListener;
    PlayerEquipmentOverride shoeOverride;
    PlayerEquipmentOverride racketOverride;
    bool overrideLoop = false;
    std::shared_ptr<const LoopParams> loopParams;

    static std::shared_ptr<MatchParams> CreateDefault();
    static std::shared_ptr<MatchParams> CreateTutorialParams();
    // Turns the record into an online match; room may be null.
    void SetMultiplayer(const MultiplayerParams& mp, const MultiplayerRooms::RoomInfo* room);
  };

  // The stored record; a constructor-default one is made on the first read with none stored.
  static const std::shared_ptr<MatchParams>& InitParameters();
  static void InitParameters(std::shared_ptr<MatchParams> params) { _matchParams = std::move(params); }
  static void ResetInitParameters() { _matchParams = MatchParams::CreateDefault(); }

 private:
  static inline std::shared_ptr<MatchParams> _matchParams;
};
