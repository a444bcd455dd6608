#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ServerRequest.h"

// Fills the competition boards of the configured back end with generated users: one leaderboard
// update per generated id from startPid to endPid, each after its own nonce, one after another.
// Each generated user is a player of the tool's own: the back end's player of an install named
// after the id (the same player again on a later run), so the boards gain players and no real
// player's entry is written over. A failed user does not stop the run; the run's failures are
// counted. A reversed or negative range sends nothing: the run ends at once, counted as failed.
class ZbLeaderboardsPopulation : public engine::Component {
 public:
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;
  using OnComplete = std::function<void()>;

  int startPid = 0;
  int endPid = 0;
  std::string nameBase;
  int level = 0;
  int startScore = 0;
  std::string updateCountry = "czech";

  int currentPid = -1;  // -1 while no run is going
  OnComplete onPopulationComplete;
  int failedUpdates = 0;  // of the last run
  // The back end's player id of each generated user of the last run, in id order; empty where
  // none could be had.
  std::vector<std::string> madePlayers;

  // The install whose back-end player is the generated user of the id.
  static std::string InstallIdFor(int generatedId);

  // Starts a run, or sends the next user of the running one.
  void UpdateLeaderboards(OnComplete onComplete);
  engine::Routine DoUpdateUser(std::shared_ptr<ZbServerRequestsBackend::UpdateRequest> update,
                               ZbServerRequestsBackend::OnComplete onComplete);
  void onRequestComplete(ServerRequest& request);
};
