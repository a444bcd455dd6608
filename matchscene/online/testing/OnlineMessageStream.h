#pragma once

// An online match in the game's own match scene fed an arbitrary stream of in-match messages from
// the other phone, through the in-process room hub: the local player on autopilot, the peer a
// bare room facade that sends what the stream says. The stream is read as records of
//   frames (1 byte: 0-3 frames stepped first), kind (1 byte, modulo 18), fields (1 byte, modulo
//   40), then that many 4-byte little-endian words (ints, or the bits of floats),
// until it ends or 900 frames have run, then until its last messages have been read (4 to 30
// frames). After every frame the match must be sound: the game time scale finite and positive,
// the score one the game type's rules allow.
//
// Each stream plays a new match scene. The world around it (the two phones met in their room, the
// loaded assets) is made once and kept for the next stream when the stream leaves it as it began:
// the scene and every object it made gone, the world's shared instances dropped (the phones'
// facades put back), the phones still in their room with nothing left to read, the clocks' scales
// and the random state as a new world has them. Otherwise the next stream gets a new world.
//
// The matches save into a data folder of the world's own (never the player's), emptied before
// every stream: each match starts from no saved files, as on a new install.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/CommandLine.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisPlayerBase.h"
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
  // The frames after the stream's end: at least kTailFrames, and until nothing is left unread
  // (at most kMaxTailFrames).
  static constexpr int kTailFrames = 4;
  static constexpr int kMaxTailFrames = 30;

  // What went wrong in the last Feed (empty when the match stayed sound).
  std::string problem;
  // Messages of the stream the match's controller read, of known kinds and not.
  int received = 0;
  // Where the last stream left the match: the frames played, the messages read by kind and
  // dropped, the score, and the ball's and players' positions (to the bit).
  std::string outcome;
  // The worlds made so far: one, unless a stream left its world changed.
  int worldsMade = 0;

  // The folder the world's matches save into (empty without a world).
  const std::string& dataFolder() const { return dataFolder_; }

  OnlineMessageStream() = default;
  ~OnlineMessageStream() { Close(); }
  OnlineMessageStream(const OnlineMessageStream&) = delete;
  OnlineMessageStream& operator=(const OnlineMessageStream&) = delete;

  // Plays the stream into a new online match; false with `problem` set when it broke the match.
  bool Feed(std::span<const uint8_t> stream) {
    problem.clear();
    outcome.clear();
    received = 0;
    if (!world_ && !Open()) {
      problem = dataFolder_.empty() ? "no data folder could be made" : "the phones did not meet";
      Close();
      return false;
    }
    if (!EmptyDataFolder()) {
      problem = "the data folder " + dataFolder_ + " could not be emptied";
      Close();
      return false;
    }
    const bool sound = Play(stream);
    if (!Rewind()) Close();
    return sound;
  }

  // Ends the world (the facades go after it): the next stream makes a new one.
  void Close() {
    if (!world_) return;
    engine::Runtime::Reset();
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    engine::CommandLine::Set("autopilot", std::nullopt);
    engine::CommandLine::Set("data-dir", std::nullopt);
    world_.reset();
    if (!dataFolder_.empty()) {
      std::error_code error;
      std::filesystem::remove_all(dataFolder_, error);
      dataFolder_.clear();
    }
  }

 private:
  // The two phones in their room: the hub outlives both facades.
  struct World {
    RoomHub hub;
    std::shared_ptr<ZbNetworkRoomService> local;
    std::unique_ptr<ZbNetworkRoomService> peer;
  };

  bool Open() {
    engine::Runtime::Reset();
    ++worldsMade;
    if (!MakeDataFolder()) return false;
    engine::CommandLine::Set("autopilot", std::string("1"));
    world_ = std::make_unique<World>();
    world_->local = std::make_shared<ZbNetworkRoomService>(world_->hub.NewClient(), "app-id");
    world_->peer = std::make_unique<ZbNetworkRoomService>(world_->hub.NewClient(), "app-id");
    PutInstances();
    world_->local->Init();
    world_->peer->Init();
    return Meet(*world_->local, *world_->peer);
  }
  void PutInstances() {
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    ZbNetwork::SetInstance(world_->local);
  }
  // A new folder, which the command line's data folder names: in memory where the system has a
  // folder for that (a match flushes its saves to disk, which would be most of a short stream's
  // time), else under the temporary folder.
  bool MakeDataFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path(error);
      if (error) return false;
    }
    std::string pattern = (base / "tt-stream-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    dataFolder_ = pattern;
    engine::CommandLine::Set("data-dir", dataFolder_);
    return true;
  }
  // What the last match saved goes: the stores of the last world finished their writes when the
  // world's shared instances were dropped.
  bool EmptyDataFolder() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_, error)) {
      std::filesystem::remove_all(entry.path(), error);
      if (error) return false;
    }
    return !error && std::filesystem::is_empty(dataFolder_, error) && !error;
  }
  // The world as a new one holds it before its match, or false.
  bool Rewind() {
    if (!world_ || engine::Runtime::quitRequested()) return false;
    // The scene goes, and what the match made outside it (the ball, the services' objects);
    // destroying may make objects again, which the next pass takes.
    if (scene_) engine::Object::DestroyImmediate(scene_);
    scene_.Reset();
    for (int pass = 0; pass < 3; ++pass) {
      DestroyEveryObject();
      engine::Runtime::Step();
    }
    // What the match left in flight lands, unread.
    for (int i = 0; i < 5; ++i) engine::Runtime::Step();
    DestroyEveryObject();
    engine::Services::Clear();
    if (engine::Runtime::quitRequested() || !engine::Object::FindObjectsOfType<engine::Component>().empty()) {
      return false;
    }
    World& w = *world_;
    if (!w.local->isReady() || !w.peer->isReady() || w.local->ConnectedPlayers() != 1 ||
        w.peer->ConnectedPlayers() != 1 || w.local->client().roomName() != kRoom) {
      return false;
    }
    w.local->Init();
    w.peer->Init();
    PutInstances();
    ZbGameTime::SetGameTimescale(1.0f);
    engine::Time::SetTimeScale(1.0f);
    return true;
  }
  static void DestroyEveryObject() {
    for (const engine::Ref<engine::Component>& c : engine::Object::FindObjectsOfType<engine::Component>()) {
      if (!c) continue;
      engine::Ref<engine::Transform> root = c->transform();
      while (root && root->parent()) root = root->parent();
      if (root) engine::Object::DestroyImmediate(root->gameObject());
    }
  }

  static constexpr const char* kRoom = "stream-room";

  static bool StepUntil(int frames, const auto& done) {
    for (int i = 0; i < frames && !done(); ++i) engine::Runtime::Step();
    return done();
  }
  static bool Meet(ZbNetworkRoomService& local, ZbNetworkRoomService& peer) {
    if (!local.Start("tabletennis") || !peer.Start("tabletennis")) return false;
    if (!StepUntil(600, [&] { return local.isReady() && peer.isReady(); })) return false;
    if (!local.CreateRoom(kRoom, "", 2, false)) return false;
    if (!StepUntil(600, [&] { return local.client().roomName() == kRoom && local.isReady(); })) return false;
    if (!peer.JoinRoom(kRoom)) return false;
    return StepUntil(600, [&] { return local.ConnectedPlayers() == 1 && peer.ConnectedPlayers() == 1; });
  }

  bool Play(std::span<const uint8_t> stream) {
    ZbNetworkRoomService& peer = *world_->peer;
    engine::Random::InitState(7);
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
    scene_ = content.root;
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
    const auto played = [&] {
      for (int n : online->receivedKinds) received += n;
      Describe(frames, *online, *classic);
    };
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
    // The last messages land (the frame after they were sent), then what they set going plays
    // a few frames.
    for (int i = 0; i < kMaxTailFrames; ++i, ++frames) {
      if (!Frame(content, *classic)) return false;
      if (i + 1 >= kTailFrames && !world_->local->HasData()) break;
    }
    played();
    return true;
  }

  void Describe(int frames, TableTennisMultiplayerMatchController& online, TableTennisClassic& classic) {
    outcome = "frames " + std::to_string(frames) + ", read";
    for (int n : online.receivedKinds) outcome += " " + std::to_string(n);
    outcome += ", dropped " + std::to_string(online.droppedMessages) + ", score";
    for (const auto& side : classic.classic.score) {
      outcome +=
          " " + std::to_string(side.points) + "/" + std::to_string(side.totalPoints) + "/" + std::to_string(side.games);
    }
    const auto at = [this](const char* what, const engine::Ref<engine::Transform>& t) {
      if (!t) return;
      char text[160];
      const engine::Vector3 p = t->position();
      std::snprintf(text, sizeof text, ", %s %a %a %a", what, p.x, p.y, p.z);
      outcome += text;
    };
    if (online.ball) at("ball", online.ball->transform());
    for (const auto& player : online.players) {
      if (player) at("player", player->transform());
    }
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

  std::unique_ptr<World> world_;
  engine::Ref<engine::GameObject> scene_;
  std::string dataFolder_;
};

}  // namespace match_testing
