/*
 * Turns room requests, server reports, pongs and stored properties into little-endian bytes and
 * back. Writer appends fields and Reader takes them in the same order, so an encoder and its
 * decoder must change together. Reader keeps a failure flag instead of throwing; its users read on
 * and check done() at the end, giving nothing for a frame that is short, too long or out of
 * bounds. Events also have a direct path, DecodeEvent and EncodeEventReport, whose byte layout
 * must stay the same as that of the general functions.
 */
#include "multiplayer/network/RoomWire.h"

#include <bit>
#include <cstring>

namespace {

// Appends fields to out without checking limits: a text longer than kMaxText or more than
// kMaxProperties entries is written in full, and Reader then refuses it.
class Writer {
 public:
  void u8(uint8_t v) { out.push_back(v); }
  // Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
  void u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void u64(uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
  void bytes(std::span<const uint8_t> b) {
    u32(static_cast<uint32_t>(b.size()));
    out.insert(out.end(), b.begin(), b.end());
  }
  void text(const std::string& s) { bytes({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }
  // A count, then for each entry its key, a kind byte (0 for a number, 1 for a text) and the
  // value. Entries go out in the map's key order, not in the order they were added.
  void props(const RoomProperties& p) {
    u32(static_cast<uint32_t>(p.size()));
    for (const auto& [key, value] : p) {
      text(key);
      if (const double* d = std::get_if<double>(&value)) {
        u8(0);
        f64(*d);
      } else {
        u8(1);
        text(std::get<std::string>(value));
      }
    }
  }
  void texts(const std::vector<std::string>& list) {
    u32(static_cast<uint32_t>(list.size()));
    for (const std::string& s : list) text(s);
  }
  std::vector<uint8_t> out;
};

// Walks the frame with a failure flag that is never reset. After a failure each number reads as 0
// and each text as empty, and the position stays put, so a caller can read a whole message and
// test once at the end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  bool ok() const { return ok_; }
  // True only when every byte was consumed, which is how trailing bytes get a frame refused.
  bool done() const { return ok_ && at_ == in_.size(); }

  uint8_t u8() {
    if (!Need(1)) return 0;
    return in_[at_++];
  }
  uint32_t u32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(in_[at_++]) << (8 * k);
    return v;
  }
  uint64_t u64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= static_cast<uint64_t>(in_[at_++]) << (8 * k);
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  double f64() { return std::bit_cast<double>(u64()); }
  // Only 0 and 1 are accepted, so a decoded flag encodes back to the same byte.
  bool flag() {
    const uint8_t v = u8();
    if (v > 1) ok_ = false;
    return v == 1;
  }
  void bytes(std::vector<uint8_t>& out, size_t max) {
    const uint32_t n = u32();
    // The length is checked before copying, so a claim of 4 GB allocates nothing. On failure out
    // keeps its old content.
    if (n > max || !Need(n)) {
      ok_ = false;
      return;
    }
    out.assign(in_.begin() + at_, in_.begin() + at_ + n);
    at_ += n;
  }
  std::string text() {
    const uint32_t n = u32();
    if (n > RoomWire::kMaxText || !Need(n)) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(in_.data() + at_), n);
    at_ += n;
    return s;
  }
  // A repeated key overwrites the earlier value, so the result can hold fewer entries than the
  // count states. The loop also stops at the first failure, returning a partial map that callers
  // discard through done().
  RoomProperties props() {
    RoomProperties p;
    const uint32_t n = u32();
    if (n > RoomWire::kMaxProperties) ok_ = false;
    for (uint32_t k = 0; k < n && ok_; ++k) {
      std::string key = text();
      const uint8_t kind = u8();
      if (kind == 0) {
        p[std::move(key)] = f64();
      } else if (kind == 1) {
        p[std::move(key)] = text();
      } else {
        ok_ = false;
      }
    }
    return p;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> list;
    const uint32_t n = u32();
    if (n > RoomWire::kMaxProperties) ok_ = false;
    for (uint32_t k = 0; k < n && ok_; ++k) list.push_back(text());
    return list;
  }

 private:
  // Compares with what is left rather than adding to at_, which could overflow: with at_ at 6 of
  // 10 bytes, 4 pass and 5 fail. at_ never passes the end, so the subtraction does not wrap.
  bool Need(size_t n) {
    if (!ok_ || n > in_.size() - at_) ok_ = false;
    return ok_;
  }
  std::span<const uint8_t> in_;
  size_t at_ = 0;
  bool ok_ = true;
};

void WriteLobby(Writer& w, const TypedLobby& lobby) {
  w.text(lobby.name);
  w.u8(static_cast<uint8_t>(lobby.type));
}

TypedLobby ReadLobby(Reader& r) {
  TypedLobby lobby;
  lobby.name = r.text();
  // An unknown type is refused by the caller.
  lobby.type = static_cast<LobbyType>(r.u8());
  return lobby;
}

}  // namespace

namespace RoomWire {

std::vector<uint8_t> Encode(const RoomRequest& q) {
  Writer w;
  w.u8(static_cast<uint8_t>(q.op));
  switch (q.op) {
    case RoomRequest::Op::Connect:
      w.text(q.appId);
      w.text(q.appName);
      w.u8(q.reliable ? 1 : 0);  // the automatic lobby join
      break;
    case RoomRequest::Op::JoinLobby: WriteLobby(w, q.lobby); break;
    case RoomRequest::Op::CreateRoom:
    case RoomRequest::Op::JoinOrCreateRoom:
      w.text(q.name);
      w.u8(q.options.isVisible ? 1 : 0);
      w.u8(q.options.isOpen ? 1 : 0);
      w.i32(q.options.maxPlayers);
      w.props(q.options.customProperties);
      w.texts(q.options.propertiesListedInLobby);
      WriteLobby(w, q.lobby);
      break;
    case RoomRequest::Op::JoinRoom: w.text(q.name); break;
    case RoomRequest::Op::JoinRandomRoom:
      w.props(q.expected);
      w.i32(q.expectedMaxPlayers);
      w.u8(static_cast<uint8_t>(q.mode));
      WriteLobby(w, q.lobby);
      w.text(q.filter);
      break;
    case RoomRequest::Op::LeaveRoom: break;
    case RoomRequest::Op::SetRoomProperties: w.props(q.expected); break;
    case RoomRequest::Op::RaiseEvent:
      w.u8(q.code);
      w.u8(q.reliable ? 1 : 0);
      w.u8(q.channel);
      w.bytes(q.content);
      break;
    case RoomRequest::Op::Ping: w.u64(q.stamp); break;
  }
  // out is a member, so without the move the return would copy it.
  return std::move(w.out);
}

std::optional<RoomRequest> DecodeRequest(std::span<const uint8_t> frame) {
  Reader r(frame);
  RoomRequest q;
  const uint8_t op = r.u8();
  // Reading an empty frame gives 0, the value of Connect, so ok() is tested along with the range.
  if (!r.ok() || op > RoomRequest::kLastOp) return std::nullopt;
  q.op = static_cast<RoomRequest::Op>(op);
  switch (q.op) {
    case RoomRequest::Op::Connect:
      q.appId = r.text();
      q.appName = r.text();
      q.reliable = r.flag();
      break;
    case RoomRequest::Op::JoinLobby: q.lobby = ReadLobby(r); break;
    case RoomRequest::Op::CreateRoom:
    case RoomRequest::Op::JoinOrCreateRoom:
      q.name = r.text();
      q.options.isVisible = r.flag();
      q.options.isOpen = r.flag();
      q.options.maxPlayers = r.i32();
      q.options.customProperties = r.props();
      q.options.propertiesListedInLobby = r.texts();
      q.lobby = ReadLobby(r);
      break;
    case RoomRequest::Op::JoinRoom: q.name = r.text(); break;
    case RoomRequest::Op::JoinRandomRoom: {
      q.expected = r.props();
      q.expectedMaxPlayers = r.i32();
      const uint8_t mode = r.u8();
      // The raw byte is checked before the cast, so q.mode holds a known mode.
      if (mode > static_cast<uint8_t>(MatchmakingMode::SerialMatching)) return std::nullopt;
      q.mode = static_cast<MatchmakingMode>(mode);
      q.lobby = ReadLobby(r);
      q.filter = r.text();
      break;
    }
    case RoomRequest::Op::LeaveRoom: break;
    case RoomRequest::Op::SetRoomProperties: q.expected = r.props(); break;
    case RoomRequest::Op::RaiseEvent:
      q.code = r.u8();
      q.reliable = r.flag();
      q.channel = r.u8();
      r.bytes(q.content, kMaxContent);
      break;
    case RoomRequest::Op::Ping: q.stamp = r.u64(); break;
  }
  if (!r.done()) return std::nullopt;
  // Requests that carry no lobby keep the Default type and pass; a byte of 3 or more from
  // ReadLobby is refused here.
  if (q.lobby.type > LobbyType::None) return std::nullopt;
  return q;
}

std::vector<uint8_t> EncodeReport(const RoomReport& report) {
  Writer w;
  w.u8(static_cast<uint8_t>(Frame::Report));
  w.u8(static_cast<uint8_t>(report.kind));
  w.u8(static_cast<uint8_t>(report.error));
  w.text(report.room);
  w.i32(report.actor);
  w.u32(static_cast<uint32_t>(report.others.size()));
  for (int a : report.others) w.i32(a);
  w.props(report.properties);
  w.u8(report.code);
  w.bytes(report.content);
  return std::move(w.out);
}

std::optional<EventView> DecodeEvent(std::span<const uint8_t> frame) {
  // op, code, reliable flag, channel, content length (4 bytes), content
  if (frame.size() < 8 || frame[0] != static_cast<uint8_t>(RoomRequest::Op::RaiseEvent) || frame[2] > 1)
    return std::nullopt;
  const uint32_t n = static_cast<uint32_t>(frame[4]) | static_cast<uint32_t>(frame[5]) << 8 |
                     static_cast<uint32_t>(frame[6]) << 16 | static_cast<uint32_t>(frame[7]) << 24;
  // The stated length must account for the whole rest: an 11-byte frame has to say 3. The size
  // check above keeps the subtraction from wrapping.
  if (n > kMaxContent || n != frame.size() - 8) return std::nullopt;
  EventView e;
  e.code = frame[1];
  e.reliable = frame[2] == 1;
  e.channel = frame[3];
  e.content = frame.subspan(8);
  return e;
}

// Field order follows EncodeReport, with the two lists empty. room and content must not point into
// out, as it is cleared before they are copied.
void EncodeEventReport(std::vector<uint8_t>& out, std::string_view room, int32_t actor, uint8_t code,
                       std::span<const uint8_t> content) {
  const auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  out.clear();
  // The exact final size, so the appends below do not reallocate: a 4-byte room and 10 bytes of
  // content give 38.
  out.reserve(3 + 4 + room.size() + 4 + 4 + 4 + 1 + 4 + content.size());
  out.push_back(static_cast<uint8_t>(Frame::Report));
  out.push_back(static_cast<uint8_t>(RoomReport::Kind::Event));
  out.push_back(static_cast<uint8_t>(RoomError::None));
  u32(static_cast<uint32_t>(room.size()));
  out.insert(out.end(), room.begin(), room.end());
  u32(static_cast<uint32_t>(actor));
  u32(0);  // no other players listed
  u32(0);  // no properties
  out.push_back(code);
  u32(static_cast<uint32_t>(content.size()));
  out.insert(out.end(), content.begin(), content.end());
}

std::vector<uint8_t> EncodePong(uint64_t stamp) {
  Writer w;
  w.u8(static_cast<uint8_t>(Frame::Pong));
  w.u64(stamp);
  return std::move(w.out);
}

std::optional<ServerFrame> DecodeServerFrame(std::span<const uint8_t> frame) {
  Reader r(frame);
  ServerFrame f;
  const uint8_t kind = r.u8();
  if (kind == static_cast<uint8_t>(Frame::Pong)) {
    f.frame = Frame::Pong;
    f.stamp = r.u64();
    return r.done() ? std::optional(f) : std::nullopt;
  }
  if (kind != static_cast<uint8_t>(Frame::Report)) return std::nullopt;
  const uint8_t reportKind = r.u8();
  const uint8_t error = r.u8();
  if (reportKind > RoomReport::kLastKind || error > static_cast<uint8_t>(RoomError::ServerError)) return std::nullopt;
  f.report.kind = static_cast<RoomReport::Kind>(reportKind);
  f.report.error = static_cast<RoomError>(error);
  f.report.room = r.text();
  f.report.actor = r.i32();
  const uint32_t others = r.u32();
  // Refused before the loop, so a false count cannot grow the list; r.ok() then ends the loop when
  // the frame runs short.
  if (others > kMaxActors) return std::nullopt;
  for (uint32_t k = 0; k < others && r.ok(); ++k) f.report.others.push_back(r.i32());
  f.report.properties = r.props();
  f.report.code = r.u8();
  r.bytes(f.report.content, kMaxContent);
  if (!r.done()) return std::nullopt;
  return f;
}

std::vector<uint8_t> EncodeProperties(const RoomProperties& properties) {
  Writer w;
  w.props(properties);
  return std::move(w.out);
}

std::optional<RoomProperties> DecodeProperties(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  RoomProperties p = r.props();
  if (!r.done()) return std::nullopt;
  return p;
}

}  // namespace RoomWire
