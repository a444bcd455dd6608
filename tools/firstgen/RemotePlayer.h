#pragma once

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "tools/firstgen/GravityFlight.h"
#include "tools/firstgen/PlayerBase.h"

struct MHitBall;
struct MRemotePosInfo;

namespace engine {
class Transform;
}

namespace firstgen {

// The peer's player in a first-generation online match: a paddle that glides to the positions
// the peer sends, tosses the ball for the peer's serve and replays the peer's strokes. Messages
// arrive already mirrored into local space.
class RemotePlayer : public PlayerBase {
 public:
  static constexpr const char* kTypeName = "RemotePlayer";

  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  float racketY = 0.0f;
  engine::Vector3 desiredPosition;
  float racketSpeed = 20.0f;
  GravityFlight serveFlight;
  // Counts of what the peer's messages made the player do (tests read them).
  int serves = 0;
  int strokes = 0;

  engine::Vector3 racketPos() const;

  void Init(int teamTag, int tableSide, engine::Ref<MatchController> match) override;
  void SetPosition(const MRemotePosInfo& message);
  void HitBall(engine::Ref<Ball> incoming, const MHitBall& message);
  void StartServe(engine::Ref<Ball> incoming) override;
  void ReceiveBall(engine::Ref<Ball> incoming) override;
  void BallRemovedFromGame() override;

  void Update() override;
};

}  // namespace firstgen
