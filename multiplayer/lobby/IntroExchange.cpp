#include "multiplayer/lobby/IntroExchange.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/network/ZbNetwork.h"

const MIntro* IntroRecord::Of(const MatchParameters::MatchParams::MultiplayerParams& mp) {
  const auto* record = dynamic_cast<const IntroRecord*>(mp.intro.get());
  return record != nullptr ? &record->intro : nullptr;
}

float IntroExchange::DrawTimeStamp(float spread) const {
  return (now ? now() : 0.0f) + engine::Random::Range(0.0f, spread);
}

void IntroExchange::Reset() {
  isHandShakeSent = false;
  isHandShakeReceived = false;
  p = {};
}

MIntro IntroExchange::BuildIntro() const {
  MIntro intro = createIntro ? createIntro() : MIntro{};
  intro.version = MIntro::currentVersion;
  intro.timeStamp = introTimeStamp;
  intro.supportRoomNameGUID = supportRoomNameGUID;
  return intro;
}

bool IntroExchange::SendIntro(ZbNetwork& network) {
  isHandShakeSent = true;
  if (pid.empty()) return false;
  MIntro intro = BuildIntro();
  intro.opponentPid = pid;
  intro.playerPosition = lobby == Lobby::Ranked ? ownPosition : std::nullopt;
  intro.Send(network);
  engine::Log::Info("Intro sent");
  return true;
}

std::optional<PlayerPositions::PlayerPosition> IntroExchange::PeerPlace(const MIntro& peer) {
  if (!peer.playerPosition) return std::nullopt;
  for (const auto& lead : peer.playerPosition->leadPositions) {
    if (lead.leaderboardIndex < 0 || lead.totalInLead < 0 || lead.leaderboardIndex >= lead.totalInLead) {
      engine::Log::Warning("Intro with place " + std::to_string(lead.leaderboardIndex) + " of " +
                           std::to_string(lead.totalInLead) + ": place asked from the server");
      return std::nullopt;
    }
  }
  PlayerPositions::PlayerPosition place = *peer.playerPosition;
  place.playerId = peer.opponentPid;
  return place;
}

void IntroExchange::OnIntro(const MIntro& peer, ZbNetwork& network) {
  if (isHandShakeReceived) return;
  if (peer.timeStamp == introTimeStamp) {
    introTimeStamp = DrawTimeStamp(20.0f);
    engine::Log::Info("Equal intro stamps: sending again");
    SendIntro(network);
    return;
  }
  if (!isHandShakeSent) SendIntro(network);

  const bool ranked = lobby == Lobby::Ranked;
  MatchParameters::MatchParams::MultiplayerParams mp;
  mp.arenaName = ranked ? std::string() : arenaName;
  mp.opponentName = GetName(peer.myName);
  mp.opponentFlag = peer.myFlag;
  mp.activeTag = ActiveTag(introTimeStamp, peer.timeStamp);
  // What the peer claims is held to the ranges the game knows before it is shown or used.
  mp.eloRank = MultiplayerRooms::ClampOpponentRating(peer.eloRank, static_cast<float>(ConfigBase::instance().eloCap));
  mp.multiplayerWins = std::max(peer.multiplayerWins, 0);
  mp.multiplayerLoses = std::max(peer.multiplayerLoses, 0);
  mp.multiplayerLosesKnown = false;
  mp.roomType = ranked ? roomType : MultiplayerRoomType::Training;
  mp.opponentLevel = std::clamp(peer.level, 0, kMaxPeerLevel);
  mp.opponentCoins = std::clamp(peer.opponentCoins, 0, kMaxPeerCoins);
  mp.multiplayerVersion = peer.version;
  mp.intro = std::make_shared<IntroRecord>(BuildIntro());
  mp.supportRoomNameGUID = SupportRoom(introTimeStamp, supportRoomNameGUID, peer.timeStamp, peer.supportRoomNameGUID);
  mp.racketId = peer.remoteRacketId;
  mp.remoteShoe.moveSpeed = peer.remoteMoveSpeed;
  mp.remoteShoe.jumpSpeed = peer.remoteJumpSpeed;
  mp.remoteShoe.shotsToMinSpeed = peer.remoteShotsToMinSpeed;
  mp.remoteShoe.normalizedVisualSpeed = peer.normalizedVisualSpeed;
  mp.remoteShoe.shoesId = peer.shoeId;
  mp.remoteLookGender = peer.remoteLookGender;
  mp.remoteLooks = std::make_shared<const std::vector<CharacterLookProperty>>(peer.remoteLooks);
  if (makeRemoteSkills) mp.remoteSkills = makeRemoteSkills(peer);
  mp.useRoomParams = ranked;
  mp.player2Pid = peer.opponentPid;
  mp.opponentImageUrl = peer.opponentImageUrl;
  mp.isRematch = false;
  p = std::move(mp);
  isHandShakeReceived = true;
  engine::Log::Info("Intro accepted: " + std::string(p.activeTag == 0 ? "local" : "opponent") + " serves first");
  if (onAccepted) onAccepted(peer);
}
