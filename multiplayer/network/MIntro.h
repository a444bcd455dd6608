#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "save/records/PlayerModelRecords.h"
#include "services/models/PositionRecords.h"

class ZbNetwork;

// The versioned introduction each peer sends once both are in a room (message kind 1).
//
// The writer writes every field whatever `version` holds; the reader stops after the skills for
// version 1 or less, after the picture link for 2 and after the shoe for 3. Counts read from a
// peer are bounded (kMaxLooks, kMaxSkills, kMaxLeads); a larger or negative count marks the
// message bad. A message that would pass the 1024-byte buffer is never cut: Send leaves out the
// leaderboard position (its flag written false), then, if still too long, the picture link
// (written empty); an intro still too long is not sent.
struct MIntro {
  static constexpr int32_t currentVersion = 4;
  static constexpr int32_t kMaxLooks = 32;
  static constexpr int32_t kMaxSkills = 64;
  static constexpr int32_t kMaxLeads = 16;
  static constexpr size_t kMaxMessageSize = 1024;

  int32_t version = 0;
  float timeStamp = 0;
  int32_t myFlag = 0;
  std::string myName;
  float eloRank = 0;
  int32_t multiplayerWins = 0;
  int32_t multiplayerLoses = 0;
  int32_t level = 0;
  int32_t opponentCoins = 0;
  std::string supportRoomNameGUID;
  FloatRange remoteMoveSpeed;
  FloatRange remoteJumpSpeed;
  int32_t remoteShotsToMinSpeed = 0;
  std::string remoteRacketId;
  int32_t remoteLookGender = 0;
  std::vector<CharacterLookProperty> remoteLooks;
  std::vector<SkillLevel> remoteSkills;
  std::string opponentPid;
  float normalizedVisualSpeed = 0;
  std::string opponentImageUrl;
  std::string shoeId;
  std::optional<PlayerPositions::PlayerPosition> playerPosition;

  static bool HasPidInIntro(int32_t v) { return v > 1; }
  static bool CanUseSkillInfoScreen(int32_t v) { return v > 1; }
  static bool ShouldSwitchStartingPlayerOnRematch(int32_t v) { return v > 1; }
  static bool HasShoeId(int32_t v) { return v > 2; }
  static bool HasPlayerPosition(int32_t v) { return v > 3; }
  // Does nothing.
  template <class Room>
  void SetRoom(const Room&) {}

  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);

  // What Send leaves out to stay within the buffer.
  struct Trim {
    bool withoutPosition = false;
    bool withoutPicture = false;
  };
  // The message's size in bytes with these parts left out.
  size_t EncodedSize(Trim trim) const;
  // The parts Send leaves out (both set and still too long: not sent).
  Trim TrimToFit() const;

  bool operator==(const MIntro&) const = default;

 private:
  void Write(ZbNetwork& network, Trim trim) const;
};
