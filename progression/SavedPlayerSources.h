#pragma once

#include "match/player/PlayerSources.h"

// The match players' sources as the saved player and the store catalogue give them: the saved
// stats and loop level, the equipped gear (online pulled by the room's influence), the catalogue's
// gear of a career opponent, and the racket-only racket kept in the saved player.
class SavedPlayerSources : public PlayerSources {
 public:
  float LocalSkillPoints(PlayerSkillType type, float fallback) override;
  std::optional<LoopParams> LocalLoopParams() override;
  std::unique_ptr<RacketAdapter> LocalRacket(std::optional<MultiplayerRoomType> onlineRoom) override;
  std::unique_ptr<ShoeAdapter> LocalShoe(std::optional<MultiplayerRoomType> onlineRoom) override;
  std::unique_ptr<RacketAdapter> RacketWithId(const std::string& id) override;
  std::unique_ptr<ShoeAdapter> ShoeWithId(const std::string& id) override;
  std::unique_ptr<ShoeAdapter> FirstShoe() override;
  int UsedRacket() override;
  void SetUsedRacket(int index) override;
};
