#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/config/GameConstants.h"
#include "match/setup/GameDoneListener.h"
#include "match/setup/MatchParameters.h"
#include "save/records/CareerDAO.h"

// The earlier career, the asset "CareerSettings": groups of opponents, each worth up to three
// stars by the winning margin; a group opens when every opponent of the one before has a star.
// Kept in "careerDao.bytes" (an unreadable file is kept aside first). An opponent's match carries
// a game-done listener that records its stars when the first-generation match is won.
class CareerSettings : public AssetSingleton<CareerSettings> {
 public:
  struct CareerGroup;

  struct CareerOpponent {
    GameConstants::Flags flag{};
    std::string name;
    int scoreDiffFor2Stars = 0;
    int scoreDiffFor3Stars = 0;
    int roomLook = 0;
    int aiDefinitionIndex = 0;
    int pointsToWinGame = 11;
    int gamesToWinMatch = 1;
    // Bound at load; the previous opponent of the group is at index - 1.
    CareerGroup* group = nullptr;
    int index = 0;
    CareerSettings* settings = nullptr;

    CareerGroupStageDAO* model() const;
    const CareerOpponent* previous() const;
    int starCount() const;
    void SetStarCount(int stars) const;
    bool isActive() const;
    int StarCountForScoreDiff(int scoreDiff) const;
    // The opponent's match; with the loaded asset's opponent, the game-done listener that records
    // the result (it keeps the asset alive until then).
    std::shared_ptr<MatchParameters::MatchParams> ToMatchParameters() const;
    // The first-generation match's end: the margin (-1 when the opponent won) is recorded.
    void OnGameDone(bool opponentWon, int totalPointsDifference) const;
    void OnGameDone(const GameDoneMatch& match) const;
  };

  struct CareerGroup {
    std::string groupName;
    std::vector<CareerOpponent> opponents;
    int index = 0;
    CareerSettings* settings = nullptr;

    CareerGroupDAO* model() const;
    int collectedStarCount() const;
    int totalStarCount() const { return 3 * static_cast<int>(opponents.size()); }
    bool isActive() const;
    void SetActive(bool active) const;
    bool isPassed() const;
  };

  static constexpr const char* kTypeName = "CareerSettings";
  static constexpr const char* kFileName = "careerDao.bytes";

  std::vector<CareerGroup> groups;
  std::optional<CareerDAO> model;

  void Init() override { ReloadModel(); }
  void ReloadModel();
  void Save() const;
  void CheckPassedGroupsAndActivateNewOnes();
  void UpdateCareerWithGame(const CareerOpponent& opponent, int scoreDiff);
};

void from_json(const nlohmann::json& j, CareerSettings::CareerOpponent& opponent);
void from_json(const nlohmann::json& j, CareerSettings::CareerGroup& group);
void from_json(const nlohmann::json& j, CareerSettings& settings);
