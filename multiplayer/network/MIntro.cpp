/*
 * Writes a player's introduction as one flat run of fields and reads it back in the same order.
 * The fields carry no names or tags, so Write and Deserialize must change together, and a new
 * field belongs at the end behind a higher version. Send first measures the message by running
 * Write against a MessageSizer, picks what to leave out, and then runs the same Write against the
 * real network. On the way in, each list's count is checked before any entry is read.
 */
#include "multiplayer/network/MIntro.h"

#include "engine/Log.h"
#include "multiplayer/network/MessageSizer.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

namespace {

// The order here must stay the same as in ReadPrize, or the values after the first difference land
// in the wrong fields.
void WritePrize(ZbNetwork& n, const Lead::Leaderboard::Prize& p) {
  n.AddInt(p.prize_rank);
  n.AddInt(p.prize_cash);
  n.AddInt(p.prize_coins);
  n.AddString(p.name);
  n.AddInt(p.min_rank);
  n.AddInt(p.max_rank);
  n.AddString(p.min_rank_value_type);
  n.AddString(p.max_rank_value_type);
  n.AddInt(p.prize_group_id);
  n.AddString(p.rewards);
}

void ReadPrize(ZbNetwork& n, Lead::Leaderboard::Prize& p) {
  p.prize_rank = n.GetInt();
  p.prize_cash = n.GetInt();
  p.prize_coins = n.GetInt();
  n.GetString(p.name);
  p.min_rank = n.GetInt();
  p.max_rank = n.GetInt();
  n.GetString(p.min_rank_value_type);
  n.GetString(p.max_rank_value_type);
  p.prize_group_id = n.GetInt();
  n.GetString(p.rewards);
}

// A count from the peer, or 0 (and the message marked bad) when it is out of bounds.
int32_t BoundedCount(ZbNetwork& n, int32_t max) {
  const int32_t count = n.GetInt();
  // Checked before any entry is read, so a count such as -1 or 1000000 never drives a loop or
  // grows a list.
  if (count < 0 || count > max) {
    engine::Log::Warning("Intro with a list of " + std::to_string(count) + " entries: skipped");
    n.MarkMessageBad();
    // Zero makes the caller's loop run no rounds, and the bad mark also stops the later list
    // loops.
    return 0;
  }
  return count;
}

}  // namespace

void MIntro::Write(ZbNetwork& n, Trim trim) const {
  n.BeginWrite(static_cast<int32_t>(ZbNetworkMessageType::Intro));
  n.AddInt(version);
  n.AddFloat(timeStamp);
  n.AddInt(myFlag);
  n.AddString(myName);
  n.AddFloat(eloRank);
  n.AddInt(multiplayerWins);
  n.AddInt(multiplayerLoses);
  n.AddInt(level);
  n.AddInt(opponentCoins);
  n.AddString(supportRoomNameGUID);
  n.AddFloatRange(remoteMoveSpeed);
  n.AddFloatRange(remoteJumpSpeed);
  n.AddInt(remoteShotsToMinSpeed);
  n.AddString(remoteRacketId);
  n.AddInt(remoteLookGender);
  // The count goes ahead of its entries. It has to stay within kMaxLooks, or the receiving side
  // marks the message bad; the skills and leads below follow the same rule with their own limits.
  n.AddInt(static_cast<int32_t>(remoteLooks.size()));
  for (const CharacterLookProperty& look : remoteLooks) {
    n.AddInt(look.activeIndex);
    n.AddInt(look.type);
  }
  n.AddInt(static_cast<int32_t>(remoteSkills.size()));
  for (const SkillLevel& skill : remoteSkills) {
    n.AddFloat(skill.level);
    n.AddInt(skill.skillTypeInt);
    n.AddInt(static_cast<int32_t>(skill.type));
  }
  n.AddString(opponentPid);
  n.AddFloat(normalizedVisualSpeed);
  // Leaving out the picture still writes an empty string, so shoeId and what follows keep their
  // places.
  n.AddString(trim.withoutPicture ? std::string_view() : std::string_view(opponentImageUrl));
  n.AddString(shoeId);
  const bool withPosition = playerPosition.has_value() && !trim.withoutPosition;
  // The flag is written in both cases, since the reader needs it to know whether a position
  // follows.
  n.AddBool(withPosition);
  if (withPosition) {
    const PlayerPositions::PlayerPosition& p = *playerPosition;
    n.AddString(p.name);
    n.AddString(p.playerId);
    n.AddString(p.stars);
    n.AddString(p.country);
    n.AddString(p.imageUrl);
    n.AddString(p.score);
    n.AddInt(static_cast<int32_t>(p.leadPositions.size()));
    for (const auto& lead : p.leadPositions) {
      n.AddString(lead.leadName);
      n.AddInt(lead.leaderboardIndex);
      n.AddInt(lead.totalInLead);
      n.AddBool(lead.prize.has_value());
      if (lead.prize) WritePrize(n, *lead.prize);
    }
  }
  n.EndWrite();
}

// Measuring with Write itself keeps the size in step with the fields: a field added there is
// counted here too.
size_t MIntro::EncodedSize(Trim trim) const {
  MessageSizer sizer;
  Write(sizer, trim);
  return sizer.size();
}

// Tries the full message, then drops one part at a time. If it takes 1100 bytes in full and 900
// without the position, the first check fails, the second passes and the picture stays. Exactly
// 1024 bytes still fits.
MIntro::Trim MIntro::TrimToFit() const {
  Trim trim;
  if (EncodedSize(trim) <= kMaxMessageSize) return trim;
  trim.withoutPosition = true;
  if (EncodedSize(trim) <= kMaxMessageSize) return trim;
  trim.withoutPicture = true;
  return trim;
}

void MIntro::Send(ZbNetwork& network) const {
  const Trim trim = TrimToFit();
  // The picture is dropped only after the position, so this one test covers every trimmed message.
  if (trim.withoutPosition) {
    engine::Log::Warning(trim.withoutPicture ? "Intro too long: sent without its leaderboard place and picture"
                                             : "Intro too long: sent without its leaderboard place");
  }
  Write(network, trim);
  network.Send(true, 0);
}

// Fills the record in place, so one record can take message after message. Where an older version
// ends the read early, the later fields are not touched.
void MIntro::Deserialize(ZbNetwork& n) {
  version = n.GetInt();
  timeStamp = n.GetFloat();
  myFlag = n.GetInt();
  n.GetString(myName);
  eloRank = n.GetFloat();
  multiplayerWins = n.GetInt();
  multiplayerLoses = n.GetInt();
  level = n.GetInt();
  opponentCoins = n.GetInt();
  n.GetString(supportRoomNameGUID);
  remoteMoveSpeed = n.GetFloatRange();
  remoteJumpSpeed = n.GetFloatRange();
  remoteShotsToMinSpeed = n.GetInt();
  n.GetString(remoteRacketId);
  remoteLookGender = n.GetInt();

  // Cleared first because the entries are appended, and a reused record would otherwise keep those
  // of the message before.
  remoteLooks.clear();
  const int32_t looks = BoundedCount(n, kMaxLooks);
  // Also stops once the message is marked bad, so no further entries are added from it.
  for (int32_t i = 0; i < looks && !n.isMessageBad(); ++i) {
    CharacterLookProperty look;
    look.activeIndex = n.GetInt();
    look.type = n.GetInt();
    remoteLooks.push_back(look);
  }
  remoteSkills.clear();
  const int32_t skills = BoundedCount(n, kMaxSkills);
  for (int32_t i = 0; i < skills && !n.isMessageBad(); ++i) {
    SkillLevel skill;
    skill.level = n.GetFloat();
    skill.skillTypeInt = n.GetInt();
    skill.type = static_cast<SkillType>(n.GetInt());
    remoteSkills.push_back(skill);
  }
  if (version <= 1) return;
  n.GetString(opponentPid);
  normalizedVisualSpeed = n.GetFloat();
  n.GetString(opponentImageUrl);
  // A version 2 message ends here, with shoeId and playerPosition left as they were.
  if (version < 3) return;
  n.GetString(shoeId);
  if (version < 4) return;
  // Reset before the flag is read, so a sender without a position leaves none behind from an
  // earlier message.
  playerPosition.reset();
  if (!n.GetBool()) return;
  PlayerPositions::PlayerPosition& p = playerPosition.emplace();
  n.GetString(p.name);
  n.GetString(p.playerId);
  n.GetString(p.stars);
  n.GetString(p.country);
  n.GetString(p.imageUrl);
  n.GetString(p.score);
  const int32_t leads = BoundedCount(n, kMaxLeads);
  for (int32_t i = 0; i < leads && !n.isMessageBad(); ++i) {
    PlayerPositions::PlayerPosition::LeadPosition lead;
    n.GetString(lead.leadName);
    lead.leaderboardIndex = n.GetInt();
    lead.totalInLead = n.GetInt();
    // The prize is created only when its flag is true, and ReadPrize then fills it where it
    // stands.
    if (n.GetBool()) ReadPrize(n, lead.prize.emplace());
    p.leadPositions.push_back(std::move(lead));
  }
}
