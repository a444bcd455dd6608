#include "match/ball/PhysicsBall.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/ZbDebug.h"
#include "core/ZbGameTime.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightMath.h"
#include "match/flight/GravityBallFlight.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

constexpr float kTwoPi = 2.0f * 3.1415927f;

const std::string& RandomClip(const std::vector<std::string>& clips) {
  static const std::string none;
  if (clips.empty()) return none;
  return clips[static_cast<size_t>(engine::Random::Sounds().Range(0, static_cast<int>(clips.size())))];
}

// The direction of travel, or zero for a ball at rest.
Vector3 Direction(Vector3 velocity) {
  return velocity.magnitude() > 0.00001f ? velocity.normalized() : Vector3::zero();
}

}  // namespace

PhysicsBall::PhysicsBall() : oldGravity(engine::Physics::gravity) { contacts_.reserve(2); }

void PhysicsBall::Awake() {
  SetKinematic(true);
  flightSequence.onCollision = [this](Vector3 hitPoint, Vector3 hitVel, HitObjectTag hitObject) {
    ReportCollision(hitPoint, hitVel, hitObject);
  };
  ResetTimescale();
  framerateScale = 1.0f;
  updateCount = 1;
}

PhysicsBall::~PhysicsBall() { flightSequence.ClearStages(); }

void PhysicsBall::BindMatch(engine::Ref<MatchControllerInterface> theMatch, std::shared_ptr<RallyContext> rally,
                            OnContactsQueued onContactsQueuedCallback, OnMissedServe onMissedServeCallback) {
  match = std::move(theMatch);
  // The flights held so far may be the old context's: it stays kept.
  if (rally_ && rally_ != rally) otherRallies_.push_back(rally_);
  rally_ = std::move(rally);
  onContactsQueued = std::move(onContactsQueuedCallback);
  onMissedServe = std::move(onMissedServeCallback);
}

void PhysicsBall::DeliverContacts() {
  if (!contacts_.empty() && onContactsQueued) onContactsQueued(*this);
  contacts_.clear();
}

RallyContext& PhysicsBall::rally() {
  if (!rally_) rally_ = std::make_shared<RallyContext>();
  return *rally_;
}

void PhysicsBall::KeepFlightsOf(const std::shared_ptr<RallyContext>& rally) {
  if (!rally || rally == rally_) return;
  if (std::find(otherRallies_.begin(), otherRallies_.end(), rally) == otherRallies_.end()) {
    otherRallies_.push_back(rally);
  }
}

bool PhysicsBall::HasStageFromTableSide(int tableSide) const {
  return flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide)) != nullptr;
}

Vector3 PhysicsBall::position() const { return transform()->position(); }

void PhysicsBall::SetPosition(Vector3 worldPosition) {
  transform()->SetPosition(worldPosition);
  prevPosition = transform()->position();
}

Vector3 PhysicsBall::localPosition() const { return transform()->localPosition(); }

void PhysicsBall::SetLocalPosition(Vector3 local) {
  transform()->SetLocalPosition(local);
  prevPosition = transform()->position();
}

engine::Ref<engine::Rigidbody> PhysicsBall::cachedRigidbody() {
  if (!_cachedRigidbody) _cachedRigidbody = GetComponent<engine::Rigidbody>();
  return _cachedRigidbody;
}

std::shared_ptr<engine::PhysicMaterial> PhysicsBall::myMaterial() const {
  const engine::Ref<engine::Collider> collider = GetComponent<engine::Collider>();
  return collider ? collider->sharedMaterial : nullptr;
}

void PhysicsBall::SetKinematic(bool isKinematic) {
  if (engine::Ref<engine::Rigidbody> body = cachedRigidbody()) {
    body->isKinematic = isKinematic;
    body->useGravity = !isKinematic;
    if (isKinematic) body->velocity = Vector3::zero();
  }
  wasFlightActiveAtLastUpdate = false;
}

void PhysicsBall::ParentToObject(const engine::Ref<engine::Transform>& parent) {
  SetKinematic(true);
  flightSequence.ClearStages();
  transform()->SetParent(parent);
}

void PhysicsBall::StartServe(Vector3 velocity, float remoteTimescale) {
  engine::Log::Info("start serve velocity: " + velocity.ToString());
  remoteFrameTimescale = remoteTimescale > 0.0f ? remoteTimescale : framerateScale;
  flightSequence.ClearStages();
  GravityBallFlight* flight = rally().pool.GetFlightFromPool<GravityBallFlight>();
  flight->gravity = engine::Physics::gravity;
  const Vector3 spin = engine::Random::insideUnitSphere() * maxServeSpin;
  ZbDebug::DebugLog(spin);

  FlightParams start;
  start.position = position();
  start.velocity = velocity;
  start.angularVelocity = spin;
  flight->SetInitialConditions(start, this);
  flight->Reset();

  // When the toss would come down to height 0.
  float duration = 0.0f;
  if (!flight_math::LargerParabolaRoot(0.5f * engine::Physics::gravity.y, velocity.y, start.position.y, duration) ||
      !(duration > 0.0f)) {
    duration = 0.0f;
  }
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, duration);
  ZbDebug::DebugLog("serve flight duration: " + std::string(digits, written.ptr));
  flightSequence.AddStage(flight, start, duration, false, HitObjectTag::None);
  flightSequence.timeToLand = duration;
  flightSequence.landingPos = {start.position.x, 0.0f, start.position.z};
  flightSequence.Reset();
  timer = 0.0f;
  wasFlightActiveAtLastUpdate = false;
  startedServe = true;
}

void PhysicsBall::StartServe(float velY) {
  SetKinematic(false);
  if (engine::Ref<engine::Rigidbody> body = cachedRigidbody()) body->velocity = {0.0f, velY, 0.0f};
  timer = 0.0f;
  startedServe = true;
}

void PhysicsBall::HitOnServe() {
  SetKinematic(true);
  if (engine::Ref<engine::Rigidbody> body = cachedRigidbody()) body->velocity = Vector3::zero();
  startedServe = false;
}

void PhysicsBall::ReportCollision(Vector3 hitPoint, Vector3 hitVel, HitObjectTag hitObject) {
  PlaySound(hitObject == HitObjectTag::Table ? ballHitTable() : ballHitFloor(), 1.0f);
  if (startedServe) return;
  contacts_.push_back({hitPoint, hitVel, hitObject});
}

void PhysicsBall::ResetTimescale() {
  ZbGameTime::SetGameTimescale(1.0f);
  baseTimeScale = 1.0f;
  racketTimeScale = 1.0f;
}

void PhysicsBall::PlaySound(const std::string& clip, float volume) {
  lastSound_.clip = clip;
  lastSound_.volume = volume;
  lastSound_.pitch = pitch;
  ++soundsPlayed_;
  if (const engine::Ref<engine::AudioSource> source = audioSource()) {
    source->pitch = pitch;
    source->PlayOneShot(clip, volume);
  }
}

engine::Ref<engine::AudioSource> PhysicsBall::audioSource() {
  if (!audioSource_) audioSource_ = GetComponent<engine::AudioSource>();
  return audioSource_;
}

const std::string& PhysicsBall::ballHitTable() const { return RandomClip(ballHitTableSounds); }
const std::string& PhysicsBall::ballHitFloor() const { return RandomClip(ballHitFloorSounds); }
const std::string& PhysicsBall::paddleHitBall() const { return RandomClip(ballHitPaddleSounds); }
const std::string& PhysicsBall::shoeSqueek() const { return RandomClip(shoeSqueekSounds); }

void PhysicsBall::Update() {
  const float r = flightSequence.radius;
  {
    const Vector3 p = position();
    SetPosition({p.x, p.y > r ? p.y : r, p.z});
  }

  // The ball never advances more than one 24th of a second of game time per frame.
  const float scale = totalTimeScale();
  float step = scale * ZbGameTime::cappedDeltaTime();
  const float full = ZbGameTime::deltaTime() * scale;
  if (full != 0.0f) {
    const float ratio = step / full;
    if (!std::isnan(ratio)) {
      framerateScale = (ratio + framerateScale * static_cast<float>(updateCount)) / static_cast<float>(updateCount + 1);
    }
  }
  ++updateCount;

  if (startedServe) {
    // The toss runs at the server's pace, without the cap.
    step = ZbGameTime::deltaTime() * remoteFrameTimescale;
    timer += step;
    if (position().y < Table::tabletopy * 0.5f) {
      ZbDebug::DebugLog("missed serve");
      startedServe = false;
      if (onMissedServe) onMissedServe();
    }
  }

  flightSequence.Update(step);
  DeliverContacts();

  const Vector3 up = Vector3::up();
  if (flightSequence.isActive()) {
    transform()->SetPosition(flightSequence.Position());
    const Vector3 velocity = flightSequence.Velocity();
    const Vector3 direction = Direction(velocity);
    const Vector3 spin = flightSequence.AngularVelocity();
    const Vector3 euler = spin * (visualSpinMultiplier * engine::Time::deltaTime() * 360.0f) -
                          Vector3::Cross(direction, up) * visualSpinMinimum;
    transform()->Rotate(euler, engine::Space::World);
    lastVelocity = velocity;
    lastAngularVelocity = spin;
    wasFlightActiveAtLastUpdate = true;
  } else if (wasFlightActiveAtLastUpdate) {
    wasFlightActiveAtLastUpdate = false;
    const Vector3 p = position();
    SetPosition({p.x, p.y > r ? p.y : r, p.z});
    SetKinematic(false);
    if (engine::Ref<engine::Rigidbody> body = cachedRigidbody()) {
      const Vector3 direction = Direction(flightSequence.Velocity());
      body->velocity = lastVelocity;
      body->angularVelocity =
          lastAngularVelocity * (kTwoPi * visualSpinMultiplier) - Vector3::Cross(direction, up) * visualSpinMinimum;
    }
    lastVelocity = Vector3::zero();
    lastAngularVelocity = Vector3::zero();
  }
}
