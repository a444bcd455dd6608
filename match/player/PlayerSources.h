#pragma once

#include <memory>
#include <optional>
#include <string>

#include "match/player/PlayerGear.h"
#include "match/setup/MultiplayerRoomType.h"
#include "match/shot/LoopParams.h"
#include "match/shot/PlayerSkillType.h"

// What the match's players read of the world outside the rally: the saved player's skills, loop
// level, gear and racket-only racket, and the catalogue's gear of a career opponent. A seam: the
// match module fills it with this base, with which the players play on their own numbers and
// without gear; the module that keeps the saved player and the catalogue fills it with its own.
class PlayerSources {
 public:
  virtual ~PlayerSources() = default;

  // The saved player's points in the skill; `fallback` when there is no saved player's record.
  virtual float LocalSkillPoints(PlayerSkillType /*type*/, float fallback) { return fallback; }
  // The loop-shot parameters of the saved player's current loop level; none without one.
  virtual std::optional<LoopParams> LocalLoopParams() { return std::nullopt; }
  // The local player's equipped racket and shoes; online (a room given) pulled towards the
  // catalogue's first ones by the room's influence. Never null.
  virtual std::unique_ptr<RacketAdapter> LocalRacket(std::optional<MultiplayerRoomType> /*onlineRoom*/) {
    return std::make_unique<RacketAdapter>();
  }
  virtual std::unique_ptr<ShoeAdapter> LocalShoe(std::optional<MultiplayerRoomType> /*onlineRoom*/) {
    return std::make_unique<ShoeAdapter>();
  }
  // The catalogue's racket or shoes of that id; null when there is none.
  virtual std::unique_ptr<RacketAdapter> RacketWithId(const std::string& /*id*/) { return nullptr; }
  virtual std::unique_ptr<ShoeAdapter> ShoeWithId(const std::string& /*id*/) { return nullptr; }
  // The catalogue's first shoes on sale; null when there are none.
  virtual std::unique_ptr<ShoeAdapter> FirstShoe() { return nullptr; }
  // The saved player's racket of the racket-only settings (any integer; the settings wrap it).
  virtual int UsedRacket() { return 0; }
  virtual void SetUsedRacket(int /*index*/) {}
};
