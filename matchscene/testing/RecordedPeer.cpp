/*
 * Replays one side of a recorded match against a live one. The connection made in the constructor
 * polls incoming messages into Deserialize, which updates counters, flags and the score, and
 * answers the first start sync. Update walks the stream in order and asks Handshake or Mark
 * whether a record may pass; a false answer leaves next_ where it is, so the same record is tried
 * again on the next frame. Until a start sync has arrived, Update does nothing.
 */
#include "matchscene/testing/RecordedPeer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

namespace match_testing {

using Kind = ZbNetworkMessageType;

namespace {
constexpr int32_t K(Kind k) { return static_cast<int32_t>(k); }

void PutInt(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

}  // namespace

RecordedPeer::RecordedPeer(std::unique_ptr<RoomServiceClient> client, RecordedStream stream)
    : net_(std::move(client), "app-id"), stream_(std::move(stream)) {
  net_.Init();
  poll_ = net_.onMessageReceived().Connect([this](ZbNetwork& n) {
    while (n.HasData()) n.PollMessage(*this);
  });
  // The clock starts at the recording's last start sync (the start of its match), else at its
  // first message.
  for (const RecordedMessage& m : stream_.messages) {
    if (m.kind == K(Kind::InitGameSync)) clock_ = m.time;
  }
  if (clock_ == 0.0f && !stream_.messages.empty()) clock_ = stream_.messages.front().time;
}

void RecordedPeer::SendHeader(int32_t kind) {
  net_.Send(kind, true, 0);
  if (kind >= 0 && kind < 17) ++sent[kind];
}

void RecordedPeer::SendRecorded(const RecordedMessage& m) {
  bytes_.clear();
  // The recorded payload has no header, so one is rebuilt here: length, protocol version, kind.
  // The length counts the header as well as the payload.
  PutInt(bytes_, static_cast<int32_t>(ZbNetwork::kHeaderSize + m.payload.size()));
  PutInt(bytes_, ZbNetwork::protocolVersion);
  PutInt(bytes_, m.kind);
  bytes_.insert(bytes_.end(), m.payload.begin(), m.payload.end());
  net_.client().RaiseEvent(1, bytes_, m.reliable, m.channel);
  if (m.kind >= 0 && m.kind < 17) ++sent[m.kind];
  if (m.kind == K(Kind::GameScoreSync)) {
    // A sent sync is already in the peer's space, so it is stored as it is, whereas Deserialize
    // has to mirror an incoming one.
    if (const auto sync = ScoreSyncFromPayload(m.payload)) {
      score = *sync;
      hasScore = true;
    }
    ++syncsSent;
  }
}

void RecordedPeer::Deserialize(int32_t kind, ZbNetwork& n) {
  if (kind >= 0 && kind < 17) ++received[kind];
  switch (static_cast<Kind>(kind)) {
    case Kind::InitGameSync:
      if (!started_) {
        started_ = true;
        SendHeader(K(Kind::InitGameSync));
      }
      return;
    case Kind::StartServe: askReceived_ = true; return;
    case Kind::StartServeRecived: answerReceived_ = true; return;
    case Kind::GameScoreSync: {
      MGameScoreSync sync;
      sync.Deserialize(n);
      if (n.isMessageBad()) return;
      score = MirroredScoreSync(sync);
      hasScore = true;
      ++syncsReceived;
      return;
    }
    default: return;
  }
}

bool RecordedPeer::Handshake(const RecordedMessage& m) {
  if (m.kind == K(Kind::StartServe)) {
    // Handshake runs again each frame while held, and announced_ keeps the announcement from going
    // out twice. Clearing answerReceived_ first stops an answer left over from an earlier serve
    // from releasing this one.
    if (!announced_) {
      announced_ = true;
      answerReceived_ = false;
      SendHeader(K(Kind::StartServe));
    }
    if (!answerReceived_) return false;
    answerReceived_ = false;
    announced_ = false;
    return true;
  }
  // A recorded answer: the local side has to have announced its serve.
  if (!askReceived_) return false;
  // Using up the request makes the next recorded answer wait for a new announcement. One that
  // arrives early stays in the flag until its record is reached.
  askReceived_ = false;
  SendHeader(K(Kind::StartServeRecived));
  return true;
}

bool RecordedPeer::Mark(const RecordedMessage& m, float dt) {
  const std::optional<MGameScoreSync> sync =
      m.kind == K(Kind::GameScoreSync) ? ScoreSyncFromPayload(m.payload) : std::nullopt;
  if (!sync) return true;
  // The sum of both totals is the same from either side, so it can be compared without mirroring.
  const int total = sync->p1TotalPoints + sync->p2TotalPoints;
  const int have = hasScore ? score.p1TotalPoints + score.p2TotalPoints : 0;
  if (have >= total) {
    markHeld_ = 0.0f;
    return true;  // the local side judged it
  }
  // With dt 0.5, three calls wait and bring markHeld_ to 1.5; the fourth gives the point.
  if (markHeld_ < kJudgeGraceSeconds) {
    markHeld_ += dt;
    return false;
  }
  markHeld_ = 0.0f;
  RecordedMessage own;
  own.time = m.time;
  own.kind = m.kind;
  // The mark is in the local side's space, so it is mirrored before the peer sends it as its own.
  own.payload = ScoreSyncPayload(MirroredScoreSync(*sync));
  SendRecorded(own);
  ++pointsGivenForTheLocalSide;
  return true;
}

void RecordedPeer::Update(float dt) {
  if (!started_) return;
  clock_ += dt;
  while (next_ < stream_.messages.size()) {
    const RecordedMessage& m = stream_.messages[next_];
    if (m.kind == K(Kind::InitGameSync)) {
      ++next_;  // answered live
      continue;
    }
    if (m.time > clock_) return;
    if (m.received) {
      if (!Mark(m, dt)) {
        // Setting the clock back keeps the wait from eating into the recorded gaps: after a
        // two-second hold at 10.0, a record at 10.4 still goes out about 0.4 s after the release.
        clock_ = m.time;
        return;
      }
      ++next_;
      continue;
    }
    if (m.kind == K(Kind::StartServe) || m.kind == K(Kind::StartServeRecived)) {
      if (!Handshake(m)) {
        // Held: the clock stays at the handshake's recorded time.
        heldFor += dt;
        clock_ = m.time;
        return;
      }
      heldFor = 0.0f;
      ++next_;
      continue;
    }
    SendRecorded(m);
    ++next_;
  }
}

}  // namespace match_testing
