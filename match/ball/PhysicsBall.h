#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/ball/HitParameters.h"
#include "match/ball/MatchBall.h"
#include "match/flight/FlightSequence.h"
#include "match/table/HitObjectTag.h"

namespace engine {
class AudioSource;
class Rigidbody;
class Transform;
struct PhysicMaterial;
}  // namespace engine
class MatchControllerInterface;
class RallyContext;
class TableTennisPlayerBase;

// The match ball. While a shot or a serve toss is in the air it is kinematic and follows its
// flight sequence in game time, at most a 24th of a second of game time per frame; when the
// recorded flight ends it is handed to the engine's rigid body with the flight's last velocity
// and spin. It plays its contact sounds, queues its contacts during the flight step and tells the
// match after it, and reports a missed serve.
// The object also carries a Rigidbody (added before this component), a SphereCollider and the
// AudioSource its sounds play on.
class PhysicsBall : public MatchBall {
 public:
  // A sound the ball played (the last one is kept).
  struct PlayedSound {
    std::string clip;
    float volume = 0.0f;
    float pitch = 1.0f;
  };

  // Called after a step that queued contacts (the match binds its own); it reads them with
  // contacts().
  OnContactsQueued onContactsQueued;
  // The record of the last shot, stamped by the hitting player.
  HitParameters hitParams;
  engine::Ref<MatchControllerInterface> match;
  // Sound clips by name; authored on the ball template.
  std::vector<std::string> ballHitTableSounds;
  std::vector<std::string> ballHitPaddleSounds;
  std::vector<std::string> ballHitFloorSounds;
  std::vector<std::string> shoeSqueekSounds;
  float pitch = 1.0f;
  OnMissedServe onMissedServe;
  // The ball's flight; its radius is the ball's radius for everyone.
  FlightSequence flightSequence;
  // Seconds of toss time since the serve toss began.
  float timer = 0.0f;
  std::shared_ptr<engine::PhysicMaterial> tablePhysicMaterial;
  bool wasFlightActiveAtLastUpdate = false;
  engine::Vector3 lastVelocity;
  // Revolutions per second.
  engine::Vector3 lastAngularVelocity;
  // Running mean of the share of each frame's game time the ball could use (1 at 24 frames a
  // second or faster).
  float framerateScale = 1.0f;
  float baseTimeScale = 1.0f;
  float racketTimeScale = 1.0f;
  engine::Vector3 prevPosition;
  bool startedServe = false;
  engine::Vector3 oldGravity;
  float visualSpinMultiplier = 1.0f;
  // Degrees per frame of roll across the direction of travel that is always shown.
  float visualSpinMinimum = 10.0f;
  int64_t updateCount = 1;
  // Radius of the random spin of a serve toss, revolutions per second.
  float maxServeSpin = 10.0f;
  float remoteFrameTimescale = 1.0f;

  PhysicsBall();
  // Gives the sequence's flights back to their pool while the context still holds it.
  ~PhysicsBall() override;

  void BindMatch(engine::Ref<MatchControllerInterface> theMatch, std::shared_ptr<RallyContext> rally,
                 OnContactsQueued onContactsQueuedCallback, OnMissedServe onMissedServeCallback) override;
  std::span<const Contact> contacts() const override { return contacts_; }
  // The rally context of the match the ball was bound to; a ball that no match was bound to (a
  // tool's, a test's) makes one of its own on first use. The ball keeps it while it lives.
  RallyContext& rally();
  // The ball will hold flights of `rally`'s pool (a hitter's context): it keeps that context too
  // while it lives. In a match it is the ball's own, and nothing changes.
  void KeepFlightsOf(const std::shared_ptr<RallyContext>& rally);
  bool isBallInGame() const override { return isBallInGame_; }
  void SetBallInGame(bool inGame) override { isBallInGame_ = inGame; }
  // The current flight is a serve; set by the hitting player.
  bool isServeBall() const override { return isServeBall_; }
  void SetServeBall(bool serve) { isServeBall_ = serve; }
  engine::Ref<TableTennisPlayerBase> playerThatHitBall() const override { return playerThatHitBall_; }
  void SetPlayerThatHitBall(engine::Ref<TableTennisPlayerBase> player) { playerThatHitBall_ = std::move(player); }
  float hitQuality() const override { return hitParams.quality; }
  bool HasStageFromTableSide(int tableSide) const override;

  engine::Vector3 position() const;
  // Moves the ball and remembers the resulting world position in prevPosition.
  void SetPosition(engine::Vector3 worldPosition);
  engine::Vector3 localPosition() const;
  void SetLocalPosition(engine::Vector3 localPosition);

  // Held by a hand or the ball machine: kinematic, no flight, parented there.
  void ParentToObject(const engine::Ref<engine::Transform>& parent);
  // Kinematic (velocity zeroed) or dynamic with gravity.
  void SetKinematic(bool isKinematic);
  // The serve toss from the ball's position, played by the flight sequence. remoteTimescale > 0
  // is the remote device's frame-rate share; local servers pass -1 (this ball's share is used).
  void StartServe(engine::Vector3 velocity, float remoteTimescale);
  // A toss left to the engine's physics.
  void StartServe(float velY);
  // The server strikes the tossed ball.
  void HitOnServe();
  // The flight sequence's contact callback: plays the contact's sound and queues the contact
  // (not during a serve toss). Nothing is judged inside the flight step.
  void ReportCollision(engine::Vector3 hitPoint, engine::Vector3 hitVel, HitObjectTag hitObject);
  // The end of the flight step: tells the match when contacts are queued, then empties the queue.
  void DeliverContacts();
  void ResetTimescale();
  float totalTimeScale() const { return baseTimeScale * racketTimeScale; }

  // Plays the clip once on the ball's audio source at the volume, the source's pitch set to pitch.
  void PlaySound(const std::string& clip, float volume);
  // The audio source on the ball's object (cached after the first lookup; empty without one).
  engine::Ref<engine::AudioSource> audioSource();
  // A clip chosen at random from each list (empty when the list is).
  const std::string& ballHitTable() const;
  const std::string& ballHitFloor() const;
  const std::string& paddleHitBall() const;
  const std::string& shoeSqueek() const;
  // The shared surface material of the ball's collider (null when it has none).
  std::shared_ptr<engine::PhysicMaterial> myMaterial() const;
  engine::Ref<engine::Rigidbody> cachedRigidbody();
  const PlayedSound& lastSound() const { return lastSound_; }
  int soundsPlayed() const { return soundsPlayed_; }

  void Awake() override;
  void Update() override;

 private:
  bool isServeBall_ = false;
  bool isBallInGame_ = false;
  engine::Ref<TableTennisPlayerBase> playerThatHitBall_;
  engine::Ref<engine::Rigidbody> _cachedRigidbody;
  engine::Ref<engine::AudioSource> audioSource_;
  PlayedSound lastSound_;
  int soundsPlayed_ = 0;
  // Contacts of the current step, oldest first; emptied (capacity kept) at the step's end.
  std::vector<Contact> contacts_;
  // Dropped before the flight sequence member goes; the destructor has emptied the sequence by then.
  std::shared_ptr<RallyContext> rally_;
  // Other contexts whose pools' flights the sequence may hold.
  std::vector<std::shared_ptr<RallyContext>> otherRallies_;
};
