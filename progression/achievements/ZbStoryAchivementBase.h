#pragma once

#include <cstdint>
#include <string>

#include "match/setup/MatchParameters.h"
#include "match/setup/MultiplayerRoomType.h"

struct AchivementDAO;
class ZbStoryAchivementsController;

// A story achievement: a step counter with a required number of steps, and the counts of steps
// reported to the player and synced. Its record is found by name.
class ZbStoryAchivementBase {
 public:
  struct GameFinishedParams {
    const MatchParameters::MatchParams* initParameters = nullptr;
    bool isPlayerWinner = false;
    int32_t coinsWon = 0;
  };

  std::string name;
  std::string description;
  std::string androidId;
  std::string iosId;
  int index = 0;
  AchivementDAO* model = nullptr;
  ZbStoryAchivementsController* achivementController = nullptr;

  virtual ~ZbStoryAchivementBase() = default;

  virtual std::string GetDescription() const { return description; }
  const std::string& achivementId() const { return androidId; }
  void Init(ZbStoryAchivementsController* controller, AchivementDAO* record, int position);
  virtual void ReportSetupFinished() {}
  virtual int32_t stepsRequired() const { return 1; }
  void Save() const;
  int32_t stepsToReport() const;
  int32_t stepsToSync() const;
  bool isReported() const;
  bool isFinished() const;
  bool isSync() const;
  float progress() const;
  // Marks every required step reported and saves.
  virtual void ReportAll();
  void reportSteps(int32_t steps);
  void syncSteps(int32_t steps);
  virtual void ReportGameFinished(const GameFinishedParams&) { CheckFinished(); }
  virtual void CheckFinished() {}

 protected:
  int32_t completed() const;
};

// The one story kind: wins, coins won or a set-up step in multiplayer. Its first report pays
// zarboDollars once.
class GenericAchivement : public ZbStoryAchivementBase {
 public:
  enum class Type { Wins = 0, CoinsWon = 1, Setup = 2 };

  Type type = Type::Wins;
  int32_t wins = 1;
  int32_t coinsWon = 100;
  int32_t zarboDollars = 10;
  bool restrictedToRoom = false;
  MultiplayerRoomType room = MultiplayerRoomType::PeeWee;

  std::string GetDescription() const override;
  void ReportSetupFinished() override;
  int32_t stepsRequired() const override;
  void ReportAll() override;
  void ReportGameFinished(const GameFinishedParams& params) override;
  static bool isInRoom(const GameFinishedParams& params, MultiplayerRoomType room);
  int32_t getQuantity(const GameFinishedParams& params) const;
};
