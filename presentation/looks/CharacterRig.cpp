#include "presentation/looks/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "match/kinetic/PlayerAnimationSet.h"

using engine::Quaternion;
using engine::Vector3;
using Bone = CharacterMeshes::Bone;

namespace {

constexpr float kRad2Deg = 57.2957795f;
constexpr float kPi = 3.14159265f;
// How quickly the measured speed and turn rate follow the root (seconds).
constexpr float kFollowTime = 0.15f;

Vector3 Bind(Bone bone) { return CharacterMeshes::BindPosition(bone); }

// The turn that takes a bone's direction at bind to where it points now.
Quaternion Aim(Vector3 bindDirection, Vector3 now) { return Quaternion::FromToRotation(bindDirection, now); }

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

// The heading of a rotation about the vertical, in degrees.
float YawOf(Quaternion q) {
  const Vector3 f = q * Vector3::forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float Smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A limb bone's swing with the twist about its own length that brings it nearest to `wanted`
// (both in the root's frame), the twist limited; `twist` receives the degrees taken.
Quaternion Twisted(Quaternion swing, Vector3 axis, Quaternion wanted, float& twist) {
  twist = std::clamp(CharacterRig::TwistAbout(Quaternion::Inverse(swing) * wanted, axis), -CharacterRig::kMaxTwist,
                     CharacterRig::kMaxTwist);
  return swing * Quaternion::AngleAxis(twist, axis);
}

}  // namespace

engine::Ref<CharacterRig> CharacterRig::AddTo(const engine::Ref<engine::GameObject>& root,
                                              const engine::Ref<engine::Transform>& hand, Stance stance) {
  if (!root) return {};
  engine::Ref<CharacterRig> rig = root->GetComponent<CharacterRig>();
  if (rig) return rig;
  rig = root->AddComponent<CharacterRig>();
  rig->hand = hand;
  if (hand) rig->racket = hand->Find(PlayerAnimationSet::kRacketBone);
  rig->stance = stance;
  rig->bones[Bone::Root] = root->transform();
  for (int b = 1; b < CharacterMeshes::kBoneCount; ++b) {
    const auto bone = static_cast<Bone>(b);
    engine::Ref<engine::GameObject> object =
        engine::GameObject::Create(CharacterMeshes::BoneName(bone), root->transform());
    object->transform()->SetLocalPosition(Bind(bone));
    rig->bones[static_cast<size_t>(b)] = object->transform();
  }
  if (const auto ik = root->GetComponent<engine::FullBodyBipedIK>()) {
    ik->onPostUpdate = [rig] {
      if (rig) rig->Pose();
    };
  }
  rig->Pose();
  return rig;
}

std::vector<engine::Ref<engine::Transform>> CharacterRig::BoneList() const { return {bones.begin(), bones.end()}; }

Vector3 CharacterRig::Bend(Vector3 from, Vector3 target, float upper, float lower, Vector3 pole) {
  const Vector3 d = target - from;
  const float distance = d.magnitude();
  Vector3 side = pole.normalized();
  if (distance < 1e-5f) return from + side * upper;
  const Vector3 direction = d * (1.0f / distance);
  const float reach = std::clamp(distance, std::abs(upper - lower) + 1e-3f, upper + lower - 1e-4f);
  const float along = (upper * upper - lower * lower + reach * reach) / (2.0f * reach);
  const float out = std::sqrt(std::max(0.0f, upper * upper - along * along));
  side = side - direction * Vector3::Dot(side, direction);
  if (side.magnitude() < 1e-5f) side = Vector3::Cross(direction, Vector3::right());
  return from + direction * along + side.normalized() * out;
}

float CharacterRig::TwistAbout(Quaternion rotation, Vector3 axis) {
  const float along = rotation.x * axis.x + rotation.y * axis.y + rotation.z * axis.z;
  return Wrap(2.0f * std::atan2(along, rotation.w) * kRad2Deg);
}

Vector3 CharacterRig::StanceSpot(int side) const {
  const Vector3 ankle = CharacterMeshes::Ankle(side);
  if (stance == Stance::Standing) return ankle;
  return {0.17f * static_cast<float>(side), ankle.y, side > 0 ? -0.03f : 0.05f};
}

void CharacterRig::PlaceFeet() {
  const engine::Transform& root = *transform();
  const Quaternion facing = Quaternion::AngleAxis(YawOf(root.rotation()), Vector3::up());
  for (size_t i = 0; i < feet.size(); ++i) {
    Foot& foot = feet[i];
    foot = Foot{};
    foot.position = root.TransformPoint(StanceSpot(i == 0 ? 1 : -1));
    foot.facing = facing;
  }
  placed_ = true;
}

void CharacterRig::LateUpdate() { Advance(engine::Time::deltaTime()); }

void CharacterRig::Advance(float dt) {
  if (!bones[Bone::Root]) return;
  const engine::Transform& root = *transform();
  const Vector3 position = root.position();
  const float yaw = YawOf(root.rotation());
  const bool moved = measured_ && Vector3::Distance(position, lastPosition_) > kPlaceDistance;
  if (!placed_ || moved) PlaceFeet();
  if (measured_ && !moved && dt > 0.0f) {
    const float follow = std::min(1.0f, dt / kFollowTime);
    const Vector3 speed = root.InverseTransformDirection(position - lastPosition_) * (1.0f / dt);
    velocity_ = velocity_ + (Vector3(speed.x, 0.0f, speed.z) - velocity_) * follow;
    turnRate_ += (Wrap(yaw - lastYaw_) / dt - turnRate_) * follow;
  } else if (moved) {
    velocity_ = Vector3::zero();
    turnRate_ = 0.0f;
  }
  lastPosition_ = position;
  lastYaw_ = yaw;
  measured_ = true;
  StepFeet(dt);
  Pose();
}

void CharacterRig::StepFeet(float dt) {
  const engine::Transform& root = *transform();
  const Quaternion facing = Quaternion::AngleAxis(YawOf(root.rotation()), Vector3::up());
  std::array<Vector3, 2> spots;
  std::array<float, 2> off{};
  std::array<bool, 2> urgent{};
  const bool still = velocity_.magnitude() < kStillSpeed && std::abs(turnRate_) < kStillTurnRate;
  const float stepDistance = still ? kSettleDistance : kStepDistance;
  const float stepTurn = still ? kSettleTurn : kStepTurn;
  for (size_t i = 0; i < feet.size(); ++i) {
    Foot& foot = feet[i];
    spots[i] = root.TransformPoint(StanceSpot(i == 0 ? 1 : -1));
    if (foot.stepping) {
      foot.progress += dt > 0.0f ? dt / kStepTime : 0.0f;
      if (foot.progress >= 1.0f) {
        foot.stepping = false;
        foot.position = spots[i];
        foot.facing = facing;
      } else {
        const float p = Smooth01(foot.progress);
        foot.position = Vector3::Lerp(foot.from, spots[i], p) +
                        Vector3::up() * (kStepLift * std::sin(kPi * std::clamp(foot.progress, 0.0f, 1.0f)));
        foot.facing = Quaternion::Slerp(foot.fromFacing, facing, p);
      }
      continue;
    }
    const float distance = HorizontalDistance(foot.position, spots[i]);
    const float turn = Quaternion::Angle(foot.facing, facing);
    // How far past its step the foot stands, in steps' worth of distance or turn.
    off[i] = std::max(distance / stepDistance, turn / stepTurn);
    urgent[i] = distance > kHopDistance || turn > 2.0f * kStepTurn;
  }
  const auto start = [&](size_t i) {
    Foot& foot = feet[i];
    foot.stepping = true;
    foot.progress = 0.0f;
    foot.from = foot.position;
    foot.fromFacing = foot.facing;
  };
  // One foot at a time, the one further off first, unless the body has got away from both.
  const size_t first = off[0] >= off[1] ? 0 : 1;
  for (const size_t i : {first, 1 - first}) {
    if (feet[i].stepping || off[i] <= 1.0f) continue;
    if (!feet[1 - i].stepping || urgent[i]) start(i);
  }
}

// The hips and the chest as posed, in the root's frame: where the limbs hang from.
struct CharacterRig::Trunk {
  Vector3 hips;
  Quaternion hipsTurn;
  Vector3 chest;
  Quaternion chestTurn;
};

void CharacterRig::Pose() {
  for (const auto& bone : bones) {
    if (!bone) return;
  }
  const engine::Transform& root = *transform();
  const Quaternion toRoot = Quaternion::Inverse(root.rotation());
  const bool ready = stance == Stance::Ready;
  const Vector3 grip = hand ? root.InverseTransformPoint(hand->position()) : CharacterMeshes::Fist(1);
  const Quaternion handTurn = hand ? toRoot * hand->rotation() : Quaternion::identity();

  // Where the feet stand and face, in the root's frame.
  std::array<Vector3, 2> ankles;
  std::array<Quaternion, 2> footTurns;
  float feetYaw = 0.0f;
  for (size_t i = 0; i < feet.size(); ++i) {
    const int side = i == 0 ? 1 : -1;
    ankles[i] = placed_ ? root.InverseTransformPoint(feet[i].position) : StanceSpot(side);
    footTurns[i] = placed_ ? toRoot * feet[i].facing : Quaternion::identity();
    feetYaw += Wrap(YawOf(footTurns[i])) * 0.5f;
  }

  const Trunk trunk = PoseTrunk(grip, feetYaw, ready);
  for (const int side : {1, -1}) PoseArm(side, trunk, grip, handTurn, ready);
  for (size_t i = 0; i < feet.size(); ++i) PoseLeg(i == 0 ? 1 : -1, trunk, ankles[i], footTurns[i]);
}

void CharacterRig::SetBone(Bone bone, Vector3 position, Quaternion turn) {
  const engine::Ref<engine::Transform>& t = bones[bone];
  t->SetLocalPosition(position);
  t->SetLocalRotation(turn);
}

// The torso turns towards the hand about the spine and leans over a low hand and into the body's
// move; the hips twist a little towards where the feet face.
CharacterRig::Trunk CharacterRig::PoseTrunk(Vector3 grip, float feetYaw, bool ready) {
  const float around = std::atan2(grip.x, grip.z) * kRad2Deg;
  const float yaw = ready ? std::clamp((around - 60.0f) * 0.5f, -35.0f, 30.0f) : 0.0f;
  const float moveLean = std::clamp(velocity_.z * 4.0f, -6.0f, 8.0f);
  const float moveRoll = std::clamp(-velocity_.x * 5.0f, -8.0f, 8.0f);
  const float lean = (ready ? 8.0f + std::clamp((1.05f - grip.y) * 30.0f, -8.0f, 14.0f) : 0.0f) + moveLean;
  const float sink = ready ? std::clamp(0.04f + (1.0f - grip.y) * 0.08f, 0.02f, 0.09f) : 0.0f;
  const float hipsYaw = yaw * 0.35f + std::clamp(feetYaw * 0.3f, -12.0f, 12.0f);
  Trunk trunk;
  trunk.hipsTurn =
      Quaternion::AngleAxis(hipsYaw, Vector3::up()) * Quaternion::AngleAxis(moveRoll * 0.5f, Vector3::forward());
  trunk.chestTurn = Quaternion::AngleAxis(yaw, Vector3::up()) * Quaternion::AngleAxis(moveRoll, Vector3::forward()) *
                    Quaternion::AngleAxis(lean, Vector3::right());
  trunk.hips = Bind(Bone::Hips) + Vector3(0.0f, -sink, -lean * 0.002f);
  trunk.chest = trunk.hips + trunk.hipsTurn * (Bind(Bone::Chest) - Bind(Bone::Hips));
  const Vector3 head = trunk.chest + trunk.chestTurn * (Bind(Bone::Head) - Bind(Bone::Chest));
  // The head leads a turn and nods towards the racket (down for a low ball, up for a smash).
  float nod = 0.0f;
  if (racket) {
    const Vector3 look = transform()->InverseTransformPoint(racket->position()) - head;
    const float below = std::atan2(-look.y, std::hypot(look.x, look.z)) * kRad2Deg;
    nod = std::clamp((below - 40.0f) * 0.4f, -8.0f, 14.0f);
  }
  const float lead = std::clamp(turnRate_ * 0.08f, -20.0f, 20.0f);
  const Quaternion headTurn = Quaternion::AngleAxis(yaw * 0.4f + lead, Vector3::up()) *
                              Quaternion::AngleAxis(-lean * 0.6f + nod, Vector3::right());
  SetBone(Bone::Hips, trunk.hips, trunk.hipsTurn);
  SetBone(Bone::Chest, trunk.chest, trunk.chestTurn);
  SetBone(Bone::Head, head, headTurn);
  return trunk;
}

// An arm: from the turned shoulder to the hand, elbow out and back. The right fist turns with the
// hand bone about the forearm; the free fist with the chest.
void CharacterRig::PoseArm(int side, const Trunk& trunk, Vector3 grip, Quaternion handTurn, bool ready) {
  const Vector3& chest = trunk.chest;
  const Quaternion& chestTurn = trunk.chestTurn;
  const Bone upperBone = side > 0 ? Bone::UpperArmRight : Bone::UpperArmLeft;
  const Bone lowerBone = side > 0 ? Bone::ForeArmRight : Bone::ForeArmLeft;
  const Vector3 shoulderBind = CharacterMeshes::Shoulder(side);
  const Vector3 elbowBind = Bind(lowerBone);
  const Vector3 fistBind = CharacterMeshes::Fist(side);
  const Vector3 shoulder = chest + chestTurn * (shoulderBind - Bind(Bone::Chest));
  Vector3 target;
  if (side > 0) {
    target = grip;
  } else if (ready) {
    // The free arm balances: away from where the racket hand swings, and out into the move.
    const Vector3 balance{std::clamp(-(grip.x - 0.35f) * 0.35f + velocity_.x * 0.06f, -0.15f, 0.15f), 0.0f,
                          std::clamp(-(grip.z - 0.22f) * 0.3f - velocity_.z * 0.04f, -0.15f, 0.15f)};
    target = chest + chestTurn * Vector3(-0.2f, -0.3f, 0.3f) + balance;
  } else {
    target = shoulder + chestTurn * (fistBind - shoulderBind) +
             Vector3(0.0f, 0.0f, std::clamp(-velocity_.z * 0.08f, -0.12f, 0.12f));
  }
  const float upper = Vector3::Distance(shoulderBind, elbowBind);
  const float lower = Vector3::Distance(elbowBind, fistBind);
  const Vector3 pole = chestTurn * Vector3(0.7f * static_cast<float>(side), -0.6f, -0.5f);
  const Vector3 elbow = Bend(shoulder, target, upper, lower, pole);
  // The forearm stretches a little when the hand is out of reach, so the fist stays on it.
  const float stretch = std::clamp(Vector3::Distance(elbow, target) / lower, 1.0f, 1.35f);
  const Vector3 along = fistBind - elbowBind;
  const Vector3 stretched{along.x, along.y * stretch, along.z};
  float twist = 0.0f;
  const Quaternion fore =
      Twisted(Aim(stretched, target - elbow), stretched.normalized(), side > 0 ? handTurn : chestTurn, twist);
  const Vector3 upperAxis = (elbowBind - shoulderBind).normalized();
  SetBone(upperBone, shoulder,
          Aim(upperAxis, elbow - shoulder) * Quaternion::AngleAxis(twist * kUpperTwistShare, upperAxis));
  SetBone(lowerBone, elbow, fore);
  bones[lowerBone]->SetLocalScale({1.0f, stretch, 1.0f});
}

// A leg: from the hips to the foot where it stands, knee over the toes; the shin turns with the
// foot about its length.
void CharacterRig::PoseLeg(int side, const Trunk& trunk, Vector3 ankle, Quaternion footTurn) {
  const Bone thigh = side > 0 ? Bone::ThighRight : Bone::ThighLeft;
  const Bone shin = side > 0 ? Bone::ShinRight : Bone::ShinLeft;
  const Bone foot = side > 0 ? Bone::FootRight : Bone::FootLeft;
  const Vector3 hip = trunk.hips + trunk.hipsTurn * (Bind(thigh) - Bind(Bone::Hips));
  const Vector3 ankleBind = CharacterMeshes::Ankle(side);
  const float upper = Vector3::Distance(Bind(thigh), Bind(shin));
  const float lower = Vector3::Distance(Bind(shin), ankleBind);
  const Vector3 knee = Bend(hip, ankle, upper, lower, footTurn * Vector3(0.25f * static_cast<float>(side), 0.0f, 1.0f));
  // The shin stretches a little rather than leave a foot that has not stepped yet.
  const float stretch = std::clamp(Vector3::Distance(knee, ankle) / lower, 1.0f, 1.15f);
  const Vector3 along = ankleBind - Bind(shin);
  const Vector3 stretched{along.x, along.y * stretch, along.z};
  float twist = 0.0f;
  const Quaternion shinTurn = Twisted(Aim(stretched, ankle - knee), stretched.normalized(), footTurn, twist);
  const Vector3 thighAxis = (Bind(shin) - Bind(thigh)).normalized();
  SetBone(thigh, hip, Aim(thighAxis, knee - hip) * Quaternion::AngleAxis(twist * kUpperTwistShare, thighAxis));
  SetBone(shin, knee, shinTurn);
  bones[shin]->SetLocalScale({1.0f, stretch, 1.0f});
  SetBone(foot, knee + shinTurn * stretched, footTurn);
}
