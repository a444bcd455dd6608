#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "match/setup/MultiplayerRoomType.h"
#include "multiplayer/network/MIntro.h"

class ZbNetwork;

// The own intro as the online match's parameters keep it (MultiplayerParams::intro).
struct IntroRecord : MatchSetupRecord {
  explicit IntroRecord(MIntro introIn) : intro(std::move(introIn)) {}
  MIntro intro;
  static const MIntro* Of(const MatchParameters::MatchParams::MultiplayerParams& mp);
};

// The intro exchange of both lobbies: each side sends one intro once both are in a room, and from
// the two intros both derive, with no further message, who serves first (the side with the
// greater time stamp) and the support room's name (that side's). The receiver then fills the
// online match's parameters from the peer's intro. Equal stamps accept nothing: both draw new
// stamps and send again.
class IntroExchange {
 public:
  enum class Lobby { Ranked, Friends };
  // A ranked intro's level carries the rating (at most the rating cap), a friends intro's the
  // player level.
  static constexpr int kMaxPeerLevel = 99999;
  static constexpr int kMaxPeerCoins = 999'999'999;

  Lobby lobby = Lobby::Ranked;
  MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
  std::string arenaName;  // the friends lobby's arena
  float introTimeStamp = 0;
  std::string pid;
  std::string supportRoomNameGUID;
  bool isHandShakeSent = false;
  bool isHandShakeReceived = false;
  MatchParameters::MatchParams::MultiplayerParams p;
  // The ranked lobby's own leaderboard place, sent with the intro.
  std::optional<PlayerPositions::PlayerPosition> ownPosition;

  // The own intro but its player id and place (the lobby builds it from the saved player).
  std::function<MIntro()> createIntro;
  // The opponent's skills record from its intro (RemoteStats); may be empty.
  std::function<std::shared_ptr<const MatchSetupRecord>(const MIntro&)> makeRemoteSkills;
  // Seconds since the scene was loaded.
  std::function<float()> now;
  // Raised once with the accepted peer intro.
  std::function<void(const MIntro&)> onAccepted;

  // now() plus a uniform random value from 0 to spread.
  float DrawTimeStamp(float spread) const;
  // Clears the flags and the record (the stamp stays).
  void Reset();
  // Sends the own intro; false (flag set, nothing sent) while the player id is unknown.
  bool SendIntro(ZbNetwork& network);
  void OnIntro(const MIntro& peer, ZbNetwork& network);

  // The first server's tag counted from the own side: 1 (the peer) when the own stamp is not
  // greater.
  static int ActiveTag(float ownStamp, float peerStamp) { return ownStamp <= peerStamp ? 1 : 0; }
  static const std::string& SupportRoom(float ownStamp, const std::string& ownName, float peerStamp,
                                        const std::string& peerName) {
    return ownStamp > peerStamp ? ownName : peerName;
  }
  // The peer's leaderboard place from its intro, under its player id; none when the intro carries
  // none or any entry is out of range (index < 0, total < 0 or index >= total), so that the
  // place is asked from the server instead.
  static std::optional<PlayerPositions::PlayerPosition> PeerPlace(const MIntro& peer);
  // "Opponent" for an empty name, and for "You", the name of a player who has not chosen one
  // (on the peer's screen it would name the local player).
  static std::string GetName(const std::string& name) { return name.empty() || name == "You" ? "Opponent" : name; }

 private:
  MIntro BuildIntro() const;
};
