#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "services/models/PositionRecords.h"

// The known competition places by player id, kept across scenes. A place not yet known is asked
// of the back end ("comp/getPositions"), one request per look-up that misses; a failed or empty
// answer caches nothing. Places also come from elsewhere (an opponent's intro).
class LeaderboardPositionInfoManager : public BehaviourSingletonInit<LeaderboardPositionInfoManager> {
 public:
  using PlayerPosition = PlayerPositions::PlayerPosition;
  // None when the player has no place (or the request failed).
  using OnGetPlayerPositionComplete = std::function<void(const std::optional<PlayerPosition>&)>;

  std::vector<PlayerPosition> playerPositions;

  // At once when cached, else after the request.
  void GetPlayerPostion(const std::string& pid, OnGetPlayerPositionComplete onComplete);
  std::optional<PlayerPosition> TryGetPlayerFromCachedList(const std::string& pid) const;
  // Replaces the cached place of that id (the new one goes to the end); none is ignored.
  void AddPlayerPositionFromExternalSource(const std::optional<PlayerPosition>& playerPosition);
  void ClearPlayerCache();
  // Requests sent (tests read it).
  int requestsSent() const { return requestsSent_; }

  void Init() override;

 private:
  int requestsSent_ = 0;
};
