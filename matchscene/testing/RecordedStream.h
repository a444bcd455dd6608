#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "match/rules/MGameScoreSync.h"

namespace match_testing {

// One message one side of an online match sent: when (seconds since the recording began), its
// kind, how it went (reliable or not, channel) and the bytes after its 12-byte header. A
// received message is kept as a mark of what the other side said at that time (only score syncs
// are marked).
struct RecordedMessage {
  float time = 0.0f;
  int32_t kind = 0;
  bool received = false;
  bool reliable = true;
  uint8_t channel = 0;
  std::vector<uint8_t> payload;
};

// The messages of one side of an online match, in the order sent. Stored as text: lines starting
// with '#' are notes, every other line is one message,
//   <time> <kind> <r|u|in> <channel> <payload in hex, or ->
// (r and u sent reliably or not, in received)
// (time in seconds with six decimals).
struct RecordedStream {
  std::vector<std::string> notes;
  std::vector<RecordedMessage> messages;

  bool Write(const std::filesystem::path& file, std::string* error) const;
  // Null with `error` set when the file is missing or a line does not read.
  static std::optional<RecordedStream> Read(const std::filesystem::path& file, std::string* error);

  int Count(int32_t kind) const;
  // The messages of these kinds (all kinds when empty) sent from `from` up to `to` seconds.
  RecordedStream Slice(float from, float to, std::initializer_list<int32_t> kinds = {}) const;
};

// The score sync a recorded payload of kind 9 holds; null when the payload is short.
std::optional<MGameScoreSync> ScoreSyncFromPayload(const std::vector<uint8_t>& payload);
// The other side's sync as this side sees it: its own player first, the tags swapped.
MGameScoreSync MirroredScoreSync(const MGameScoreSync& sync);
// The score after the stream's last sync, sent or received, as the recording side saw it.
std::optional<MGameScoreSync> LastScore(const RecordedStream& stream);
// The payload of kind 9 for a sync (as the room facade writes it).
std::vector<uint8_t> ScoreSyncPayload(const MGameScoreSync& sync);

}  // namespace match_testing
