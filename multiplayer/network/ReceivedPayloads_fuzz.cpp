// Feeds arbitrary received payloads (each a 2-byte little-endian size, then that many bytes) to
// the room facade and reads them with every message kind's reader and the lobbies' reader:
// nothing crashes, reads stay inside the buffer, and the buffer never holds more than 1024 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/Log.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/StandardDeserializer.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

// Reads every kind the way the match and the lobbies do.
class EveryKind : public ZbNetworkDeserializer {
 public:
  void Deserialize(int32_t kind, ZbNetwork& n) override {
    switch (static_cast<ZbNetworkMessageType>(kind)) {
      case ZbNetworkMessageType::Intro:
      case ZbNetworkMessageType::HandShakeMessage: lobby.Deserialize(kind, n); break;
      case ZbNetworkMessageType::AcceptRematch: MRematchAccept().Deserialize(n); break;
      case ZbNetworkMessageType::MultiplayerMessage: MPresetMessage().Deserialize(n); break;
      case ZbNetworkMessageType::HitBallMessage: MHitBall().Deserialize(n); break;
      case ZbNetworkMessageType::MRacketPos: MRemotePosInfo().Deserialize(n); break;
      case ZbNetworkMessageType::GameScoreSync: MGameScoreSync().Deserialize(n); break;
      case ZbNetworkMessageType::HitBallPhysicsMessage: MHitBallAvatar().Deserialize(n); break;
      case ZbNetworkMessageType::StartSwipe: MStartSwipe().Deserialize(n); break;
      case ZbNetworkMessageType::StartServeToss: MStartServeToss().Deserialize(n); break;
      default: break;
    }
  }
  StandardDeserializer lobby;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // dropped payloads log warnings by design
  static RoomHub hub;
  ZbNetworkRoomService network(hub.NewClient(), "fuzz");
  network.Init();
  EveryKind reader;
  reader.lobby.onIntro = [](const MIntro& intro) {
    if (intro.remoteLooks.size() > MIntro::kMaxLooks || intro.remoteSkills.size() > MIntro::kMaxSkills) std::abort();
  };
  size_t at = 0;
  while (at + 2 <= size) {
    const size_t n = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    const size_t take = n < size - at ? n : size - at;
    network.OnMessage(std::span<const uint8_t>(data + at, take));
    at += take;
    if (network.readLength() > 1024) std::abort();
    // Read one message now and then, like a lobby; the rest wait in the buffer.
    if ((n & 1) == 0) network.PollMessage(reader);
  }
  while (network.PollMessage(reader)) {
  }
  return 0;
}
