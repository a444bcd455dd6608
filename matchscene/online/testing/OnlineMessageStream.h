#pragma once

// An online match in the game's own match scene fed an arbitrary stream of in-match messages from
// the other phone, through the in-process room hub: the local player on autopilot, the peer a
// bare room facade that sends what the stream says. The stream is read as records of
//   frames (1 byte: 0-3 frames stepped first), kind (1 byte, modulo 18), fields (1 byte, modulo
//   40), then that many 4-byte little-endian words (ints, or the bits of floats),
// until it ends or 900 frames have run. After every frame the match must be sound: the game time
// scale finite and positive, the score one the game type's rules allow.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/CommandLine.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/screens/IntroLayer.h"

namespace match_testing {

class OnlineMessageStream {
 public:
  static constexpr int kMaxFrames = 900;

  // What went wrong in the last Feed (empty when the match stayed sound).
  std::string problem;
  // Messages of the stream the match's controller read, of known kinds and not.
  int received = 0;

  // Plays the stream into a fresh online match; false with `problem` set when it broke the match.
  bool Feed(std::span<const uint8_t> stream) {
    problem.clear();
    received = 0;
    engine::Runtime::Reset();
    engine::Random::InitState(7);
    engine::CommandLine::Set("autopilot", std::string("1"));
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    RoomHub hub;
    auto local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
    local->Init();
    ZbNetwork::SetInstance(local);
    ZbNetworkRoomService peer(hub.NewClient(), "app-id");
    peer.Init();
    const bool met = Meet(*local, peer);
    bool sound = met;
    if (!met) problem = "the phones did not meet";
    if (met) sound = Play(stream, peer);
    engine::Runtime::Reset();
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    engine::CommandLine::Set("autopilot", std::nullopt);
    return sound;
  }

 private:
  static bool StepUntil(int frames, const auto& done) {
    for (int i = 0; i < frames && !done(); ++i) engine::Runtime::Step();
    return done();
  }
  static bool Meet(ZbNetworkRoomService& local, ZbNetworkRoomService& peer) {
    if (!local.Start("tabletennis") || !peer.Start("tabletennis")) return false;
    if (!StepUntil(600, [&] { return local.isReady() && peer.isReady(); })) return false;
    if (!local.CreateRoom("stream-room", "", 2, false)) return false;
    if (!StepUntil(600, [&] { return local.client().roomName() == "stream-room" && local.isReady(); })) return false;
    if (!peer.JoinRoom("stream-room")) return false;
    return StepUntil(600, [&] { return local.ConnectedPlayers() == 1 && peer.ConnectedPlayers() == 1; });
  }

  bool Play(std::span<const uint8_t> stream, ZbNetworkRoomService& peer) {
    auto params = std::make_shared<MatchParameters::MatchParams>();
    params->player1Name = "anna lee";
    params->player2Name = "Bo";
    params->matchType = MatchType::MultiPlayer;
    params->pointsToWinGame = 11;
    params->gamesToWinMatch = 1;
    params->multiplayerParams.activeTag = 0;
    params->multiplayerParams.supportRoomNameGUID = "tabletennis-support";
    MatchParameters::InitParameters(params);
    MatchSceneContent content = MatchSceneContent::Build();
    engine::Runtime::Step();
    const engine::Ref<TableTennisMultiplayerMatchController> online =
        content.match().As<TableTennisMultiplayerMatchController>();
    const engine::Ref<TableTennisClassic> classic =
        online ? online->gameType.As<TableTennisClassic>() : engine::Ref<TableTennisClassic>();
    if (!classic) {
      problem = "no online match";
      return false;
    }
    size_t at = 0;
    const auto byte = [&]() -> uint32_t { return at < stream.size() ? stream[at++] : 0; };
    int frames = 0;
    while (at < stream.size() && frames < kMaxFrames) {
      for (uint32_t f = byte() % 4; f > 0 && frames < kMaxFrames; --f, ++frames) {
        if (!Frame(content, *classic)) return false;
      }
      peer.BeginWrite(static_cast<int32_t>(byte() % 18));
      for (uint32_t n = byte() % 40; n > 0 && at < stream.size(); --n) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) word |= byte() << (8 * b);
        peer.AddInt(static_cast<int32_t>(word));
      }
      peer.EndWrite();
      peer.Send(true, 0);
    }
    // The last messages land.
    for (int i = 0; i < 30; ++i) {
      if (!Frame(content, *classic)) return false;
    }
    for (int n : online->receivedKinds) received += n;
    return true;
  }

  bool Frame(MatchSceneContent& content, TableTennisClassic& classic) {
    engine::Runtime::Step();
    if (content.intro && content.intro->touchToContinue && content.intro->touchToContinue->activeSelf()) {
      content.intro->OnTouchToContinue();
    }
    const float scale = ZbGameTime::gameTimescale();
    if (!std::isfinite(scale) || scale <= 0.0f) {
      problem = "game time scale " + std::to_string(scale);
      return false;
    }
    MGameScoreSync own;
    own.p1Points = classic.classic.score[0].points;
    own.p2Points = classic.classic.score[1].points;
    own.p1TotalPoints = classic.classic.score[0].totalPoints;
    own.p2TotalPoints = classic.classic.score[1].totalPoints;
    own.p1Games = classic.classic.score[0].games;
    own.p2Games = classic.classic.score[1].games;
    const std::string why = classic.classic.SyncProblem(own);
    if (!why.empty()) {
      problem = "score out of the rules: " + why;
      return false;
    }
    return true;
  }
};

}  // namespace match_testing
