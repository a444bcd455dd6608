/*
 * Keeps recorded messages as a text file with one message per line, and converts score syncs to
 * and from their payload bytes. Write and ReadLine must agree on the line format, just as
 * ScoreSyncPayload and ScoreSyncFromPayload must agree on the field order. MirroredScoreSync swaps
 * the two players' views, which LastScore uses to bring received syncs into the recording side's
 * space.
 */
#include "matchscene/testing/RecordedStream.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

#include "multiplayer/network/ZbByteBuffer.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

namespace match_testing {

namespace {

// Returns -1 for a character that is not a hex digit, which makes ReadLine reject the line.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A line "1.250000 9 r 0 0aff" gives time 1.25, kind 9, reliable, channel 0 and payload bytes 10
// and 255. On failure out may be partly filled, so the caller has to drop it.
bool ReadLine(const std::string& line, RecordedMessage& out) {
  std::istringstream in(line);
  std::string how;
  std::string hex;
  int channel = 0;
  if (!(in >> out.time >> out.kind >> how >> channel >> hex)) return false;
  if ((how != "r" && how != "u" && how != "in") || channel < 0 || channel > 255) return false;
  // A sixth word on the line makes it invalid.
  std::string rest;
  if (in >> rest) return false;
  out.received = how == "in";
  // The file has one word for direction and reliability together, so a received message reads back
  // as reliable.
  out.reliable = how != "u";
  out.channel = static_cast<uint8_t>(channel);
  out.payload.clear();
  // The dash stands for an empty payload; without it the line would lack its fifth word and fail
  // to parse.
  if (hex == "-") return true;
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.payload.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

}  // namespace

bool RecordedStream::Write(const std::filesystem::path& file, std::string* error) const {
  // The text goes to a neighbouring file that is renamed at the end, so a failed write leaves an
  // existing recording untouched.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    if (!out) {
      if (error) *error = "cannot write " + partial.string();
      return false;
    }
    for (const std::string& note : notes) out << "# " << note << '\n';
    char head[64];
    for (const RecordedMessage& m : messages) {
      std::snprintf(head, sizeof head, "%.6f %d %s %d ", static_cast<double>(m.time), m.kind,
                    m.received ? "in" : (m.reliable ? "r" : "u"), static_cast<int>(m.channel));
      out << head;
      if (m.payload.empty()) out << '-';
      for (const uint8_t b : m.payload) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out << kDigits[b >> 4] << kDigits[b & 15];
      }
      out << '\n';
    }
    // Flushing brings out errors from buffered writes before the rename. The enclosing block then
    // closes the stream, so the file is renamed only once it is closed.
    if (!out.flush()) {
      if (error) *error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<RecordedStream> RecordedStream::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  RecordedStream stream;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and notes are counted too, so the number in the error matches the line in the
    // file.
    ++number;
    if (line.empty()) continue;
    if (line[0] == '#') {
      // Strips the "# " that Write puts in front; a bare "#" becomes an empty note.
      stream.notes.push_back(line.size() > 2 ? line.substr(2) : std::string());
      continue;
    }
    RecordedMessage m;
    if (!ReadLine(line, m)) {
      // One bad line fails the whole read; no partial stream is returned.
      if (error) *error = file.string() + ":" + std::to_string(number) + ": not a recorded message";
      return std::nullopt;
    }
    stream.messages.push_back(std::move(m));
  }
  return stream;
}

int RecordedStream::Count(int32_t kind) const {
  return static_cast<int>(
      std::count_if(messages.begin(), messages.end(), [kind](const RecordedMessage& m) { return m.kind == kind; }));
}

RecordedStream RecordedStream::Slice(float from, float to, std::initializer_list<int32_t> kinds) const {
  RecordedStream slice;
  slice.notes = notes;
  for (const RecordedMessage& m : messages) {
    // Both ends are included, and the times are not shifted, so a slice from 5 to 8 still starts
    // at 5 or later.
    if (m.time < from || m.time > to) continue;
    // An empty list of kinds lets every kind through.
    if (kinds.size() > 0 && std::find(kinds.begin(), kinds.end(), m.kind) == kinds.end()) continue;
    slice.messages.push_back(m);
  }
  return slice;
}

MGameScoreSync MirroredScoreSync(const MGameScoreSync& s) {
  MGameScoreSync m = s;
  m.p1Points = s.p2Points;
  m.p2Points = s.p1Points;
  m.p1TotalPoints = s.p2TotalPoints;
  m.p2TotalPoints = s.p1TotalPoints;
  m.p1Games = s.p2Games;
  m.p2Games = s.p1Games;
  // Tags 0 and 1 change places, and any negative tag, meaning no winner, becomes -1 instead of
  // going through the subtraction, where -1 would turn into 2.
  m.playerTagThatWonPoint = s.playerTagThatWonPoint < 0 ? -1 : 1 - s.playerTagThatWonPoint;
  m.servingPlayerTag = 1 - s.servingPlayerTag;
  return m;
}

std::optional<MGameScoreSync> LastScore(const RecordedStream& stream) {
  std::optional<MGameScoreSync> last;
  for (const RecordedMessage& m : stream.messages) {
    if (m.kind != static_cast<int32_t>(ZbNetworkMessageType::GameScoreSync)) continue;
    // A sync that cannot be read is skipped, so the last readable one stands.
    if (const std::optional<MGameScoreSync> sync = ScoreSyncFromPayload(m.payload)) {
      last = m.received ? MirroredScoreSync(*sync) : *sync;
    }
  }
  return last;
}

std::vector<uint8_t> ScoreSyncPayload(const MGameScoreSync& s) {
  ZbByteBuffer buffer;
  // Six ints, one byte, two ints and two bytes make 24 + 1 + 8 + 2 = 35 bytes.
  for (const int32_t v : {s.p1Points, s.p2Points, s.p1TotalPoints, s.p2TotalPoints, s.p1Games, s.p2Games}) {
    buffer.WriteInt32(v);
  }
  const uint8_t setWon = s.isSetWon ? 1 : 0;
  buffer.Write(&setWon, 1);
  buffer.WriteInt32(s.playerTagThatWonPoint);
  buffer.WriteInt32(s.servingPlayerTag);
  const uint8_t flags[2] = {static_cast<uint8_t>(s.isTimeOut ? 1 : 0), static_cast<uint8_t>(s.isDisconnect ? 1 : 0)};
  buffer.Write(flags, 2);
  const std::span<const uint8_t> bytes = buffer.stored();
  return {bytes.begin(), bytes.end()};
}

std::optional<MGameScoreSync> ScoreSyncFromPayload(const std::vector<uint8_t>& payload) {
  // The field order of kind 9: six ints, a bool, two ints, two bools.
  ZbByteBuffer buffer;
  if (!buffer.Append(payload)) return std::nullopt;
  // The reads are bounded by this length, so a payload that is too short gives nullopt, while
  // extra bytes after the last field are ignored.
  const size_t end = buffer.length();
  MGameScoreSync s;
  uint8_t setWon = 0;
  uint8_t timeOut = 0;
  uint8_t disconnect = 0;
  int32_t winner = 0;
  int32_t serving = 0;
  int32_t v[6] = {};
  for (int32_t& x : v) {
    if (!buffer.ReadInt32(x, end)) return std::nullopt;
  }
  if (!buffer.Read(&setWon, 1, end) || !buffer.ReadInt32(winner, end) || !buffer.ReadInt32(serving, end) ||
      !buffer.Read(&timeOut, 1, end) || !buffer.Read(&disconnect, 1, end)) {
    return std::nullopt;
  }
  s.p1Points = v[0];
  s.p2Points = v[1];
  s.p1TotalPoints = v[2];
  s.p2TotalPoints = v[3];
  s.p1Games = v[4];
  s.p2Games = v[5];
  s.isSetWon = setWon != 0;
  s.playerTagThatWonPoint = winner;
  s.servingPlayerTag = serving;
  s.isTimeOut = timeOut != 0;
  s.isDisconnect = disconnect != 0;
  return s;
}

}  // namespace match_testing
