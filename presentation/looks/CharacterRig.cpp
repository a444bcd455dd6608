#include "presentation/looks/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FullBodyBipedIK.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;
using Bone = CharacterMeshes::Bone;

namespace {

constexpr float kRad2Deg = 57.2957795f;

Vector3 Bind(Bone bone) { return CharacterMeshes::BindPosition(bone); }

// The turn that takes a bone's direction at bind to where it points now.
Quaternion Aim(Vector3 bindDirection, Vector3 now) { return Quaternion::FromToRotation(bindDirection, now); }

}  // namespace

engine::Ref<CharacterRig> CharacterRig::AddTo(const engine::Ref<engine::GameObject>& root,
                                              const engine::Ref<engine::Transform>& hand, Stance stance) {
  if (!root) return {};
  engine::Ref<CharacterRig> rig = root->GetComponent<CharacterRig>();
  if (rig) return rig;
  rig = root->AddComponent<CharacterRig>();
  rig->hand = hand;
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

void CharacterRig::Pose() {
  for (const auto& bone : bones) {
    if (!bone) return;
  }
  const engine::Transform& root = *transform();
  const bool ready = stance == Stance::Ready;
  const Vector3 grip = hand ? root.InverseTransformPoint(hand->position()) : CharacterMeshes::Fist(1);

  // The torso turns towards the hand about the spine and leans over a low hand.
  const float around = std::atan2(grip.x, grip.z) * kRad2Deg;
  const float yaw = ready ? std::clamp((around - 60.0f) * 0.5f, -35.0f, 30.0f) : 0.0f;
  const float lean = ready ? 8.0f + std::clamp((1.05f - grip.y) * 30.0f, -8.0f, 14.0f) : 0.0f;
  const float sink = ready ? std::clamp(0.04f + (1.0f - grip.y) * 0.08f, 0.02f, 0.09f) : 0.0f;
  const Quaternion hipsTurn = Quaternion::AngleAxis(yaw * 0.35f, Vector3::up());
  const Quaternion chestTurn =
      Quaternion::AngleAxis(yaw, Vector3::up()) * Quaternion::AngleAxis(lean, Vector3::right());
  const Quaternion headTurn =
      Quaternion::AngleAxis(yaw * 0.4f, Vector3::up()) * Quaternion::AngleAxis(-lean * 0.6f, Vector3::right());
  const Vector3 hips = Bind(Bone::Hips) + Vector3(0.0f, -sink, -lean * 0.002f);
  const Vector3 chest = hips + hipsTurn * (Bind(Bone::Chest) - Bind(Bone::Hips));
  const Vector3 head = chest + chestTurn * (Bind(Bone::Head) - Bind(Bone::Chest));
  const auto set = [this](Bone bone, Vector3 position, Quaternion turn) {
    const engine::Ref<engine::Transform>& t = bones[bone];
    t->SetLocalPosition(position);
    t->SetLocalRotation(turn);
  };
  set(Bone::Hips, hips, hipsTurn);
  set(Bone::Chest, chest, chestTurn);
  set(Bone::Head, head, headTurn);

  // Arms: from the turned shoulders to the hands, elbows out and back.
  for (const int side : {1, -1}) {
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
      target = chest + chestTurn * Vector3(-0.2f, -0.3f, 0.3f);
    } else {
      target = shoulder + chestTurn * (fistBind - shoulderBind);
    }
    const float upper = Vector3::Distance(shoulderBind, elbowBind);
    const float lower = Vector3::Distance(elbowBind, fistBind);
    const Vector3 pole = chestTurn * Vector3(0.7f * static_cast<float>(side), -0.6f, -0.5f);
    const Vector3 elbow = Bend(shoulder, target, upper, lower, pole);
    set(upperBone, shoulder, Aim(elbowBind - shoulderBind, elbow - shoulder));
    // The forearm stretches a little when the hand is out of reach, so the fist stays on it.
    const float stretch = std::clamp(Vector3::Distance(elbow, target) / lower, 1.0f, 1.35f);
    const Vector3 along = fistBind - elbowBind;
    const engine::Ref<engine::Transform>& fore = bones[lowerBone];
    fore->SetLocalPosition(elbow);
    fore->SetLocalRotation(Aim(Vector3(along.x, along.y * stretch, along.z), target - elbow));
    fore->SetLocalScale({1.0f, stretch, 1.0f});
  }

  // Legs: from the hips to the feet on the floor, knees forward.
  for (const int side : {1, -1}) {
    const Bone thigh = side > 0 ? Bone::ThighRight : Bone::ThighLeft;
    const Bone shin = side > 0 ? Bone::ShinRight : Bone::ShinLeft;
    const Bone foot = side > 0 ? Bone::FootRight : Bone::FootLeft;
    const Vector3 hip = hips + hipsTurn * (Bind(thigh) - Bind(Bone::Hips));
    const Vector3 ankleBind = CharacterMeshes::Ankle(side);
    const Vector3 ankle =
        ready ? Vector3(0.17f * static_cast<float>(side), ankleBind.y, side > 0 ? -0.03f : 0.05f) : ankleBind;
    const float upper = Vector3::Distance(Bind(thigh), Bind(shin));
    const float lower = Vector3::Distance(Bind(shin), ankleBind);
    const Vector3 knee = Bend(hip, ankle, upper, lower, Vector3(0.25f * static_cast<float>(side), 0.0f, 1.0f));
    set(thigh, hip, Aim(Bind(shin) - Bind(thigh), knee - hip));
    set(shin, knee, Aim(ankleBind - Bind(shin), ankle - knee));
    set(foot, ankle, Quaternion::identity());
  }
}
