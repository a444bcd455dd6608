#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "core/math/FloatRange.h"
#include "match/setup/MatchSetupRecord.h"
#include "match/setup/MatchType.h"
#include "match/setup/MultiplayerRoomType.h"
#include "match/setup/PlayerType.h"

class MatchEventsDelegate;
class GameDoneListener;
class AiPlayerDefinition;
class HitTargetsDefinition;
class MatchOpponent;
struct CharacterLookProperty;
struct LoopParams;

// The match to play next; kept in a static holder that survives scene loads.
class MatchParameters {
 public:
  class MatchParams {
   public:
    // A store item forced on the local player for one match, by name (the catalogue's
    // StoreItemsConfig::OverrideFor and OverrideItem make and read it).
    class PlayerEquipmentOverride {
     public:
      PlayerEquipmentOverride() = default;
      // Forces the named item; an empty name forces none.
      explicit PlayerEquipmentOverride(std::string itemName)
          : shouldUseOverride(true), storeItemName(std::move(itemName)) {}

      bool shouldUseOverride = false;
      std::string storeItemName;
    };

    // What an online room sets of the match: its rating factor, the weights of skill and
    // equipment and its arena.
    struct RoomSettings {
      int EloRatingK = 0;
      float influenceOfSkill = 1.0f;
      float skillOffset = 0.0f;
      float inflounceOfEquipment = 1.0f;
      std::string arenaName;
    };

    // The seam a new record reads the saved player's name and flag from, filled at start-up by
    // the module that keeps the saved player (empty name and flag 0 without).
    struct LocalPlayerSource {
      std::function<std::string()> name;
      std::function<int()> flag;
    };
    // The seam of the name the player shows online, filled by the module that keeps the
    // player's profile (empty without).
    struct OnlinePlayerName : SeamCall<std::string()> {
      using SeamCall::SeamCall;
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
      // The peer's intro, as the online lobby keeps it.
      std::shared_ptr<const MatchSetupRecord> intro;
      std::string supportRoomNameGUID;
      std::string racketId;
      ShoeParams remoteShoe;
      int remoteLookGender = 0;
      // May be absent.
      std::shared_ptr<const std::vector<CharacterLookProperty>> remoteLooks;
      // The opponent's skills from its intro (the progression module's RemoteStats::Of reads them).
      std::shared_ptr<const MatchSetupRecord> remoteSkills;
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
    // The tournament event this match belongs to (SeasonDefinitions::SeasonEvent::Of reads it).
    std::shared_ptr<const MatchSetupRecord> seasonEvent;
    std::shared_ptr<const AiPlayerDefinition> aiDefinition;
    // The career or skill stage this match plays (PlayerCareerStageDefinition::GameParameters::Of
    // reads it).
    std::shared_ptr<const MatchSetupRecord> gameParams;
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
    // The computer opponent of a career or tournament match (a PlayerDB::TournamentPlayer).
    std::shared_ptr<const MatchOpponent> opponentDefinition;
    std::shared_ptr<GameDoneListener> gameDoneListener;
    PlayerEquipmentOverride shoeOverride;
    PlayerEquipmentOverride racketOverride;
    bool overrideLoop = false;
    std::shared_ptr<const LoopParams> loopParams;

    static std::shared_ptr<MatchParams> CreateDefault();
    static std::shared_ptr<MatchParams> CreateTutorialParams();
    // Turns the record into an online match; room may be null.
    void SetMultiplayer(const MultiplayerParams& mp, const RoomSettings* room);
  };

  // The stored record; a constructor-default one is made on the first read with none stored. It
  // is kept in engine::Services, so it crosses scene loads (the shell fills it before it loads the
  // match scene) and an engine reset drops it.
  static const std::shared_ptr<MatchParams>& InitParameters();
  static void InitParameters(std::shared_ptr<MatchParams> params);
  static void ResetInitParameters() { InitParameters(MatchParams::CreateDefault()); }

 private:
  struct Stored {
    std::shared_ptr<MatchParams> params;
  };
};
