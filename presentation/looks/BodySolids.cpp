/*
 * Builds a figure out of plain meshes under a character's transforms. Add places legs, torso and
 * head as children of the body and hangs the hand and racket solids on the bones it is given, so
 * they move with whatever poses those bones. The arm is one skinned mesh stretched between a new
 * Shoulder object and the hand. AddToCharacter finds or makes a hand bone, wraps the character as
 * a Body without a racket and goes through Add.
 */
#include "presentation/looks/BodySolids.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/display/PrimitiveMeshes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "match/kinetic/PlayerAnimationSet.h"

using engine::Vector3;

namespace {

// The hand's place at bind, below the shoulder.
constexpr Vector3 kRestHand{BodySolids::kShoulder.x, BodySolids::kShoulder.y - 0.55f, BodySolids::kShoulder.z};

engine::Ref<engine::GameObject> Solid(const char* name, const engine::Ref<engine::Transform>& parent,
                                      const std::shared_ptr<engine::Mesh>& mesh, Vector3 position, Vector3 size,
                                      engine::Color color) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  go->AddComponent<engine::Renderer>()->material.color = color;
  return go;
}

}  // namespace

std::shared_ptr<engine::Mesh> BodySolids::ArmMesh() {
  // Built on the first call and kept, so all arms share one mesh and can be recognised by its
  // pointer.
  static const std::shared_ptr<engine::Mesh> arm = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    const float h = kArmThickness * 0.5f;
    // Cube corners: bit 0 is x, bit 1 y, bit 2 z.
    for (const Vector3 centre : {kShoulder, kRestHand}) {
      // No vertices yet means the first pass, the shoulder, so vertices 0 to 7 follow bone 0 and 8
      // to 15 follow bone 1.
      const int bone = mesh->vertices.empty() ? 0 : 1;
      for (int corner = 0; corner < 8; ++corner) {
        // With h = 0.04, corner 5 (binary 101) of the shoulder cube is (0.24 + 0.04, 1.38 - 0.04,
        // 0 + 0.04) = (0.28, 1.34, 0.04).
        mesh->vertices.push_back(centre + Vector3((corner & 1) ? h : -h, (corner & 2) ? h : -h, (corner & 4) ? h : -h));
        engine::BoneWeight w;
        w.boneIndex0 = bone;
        w.weight0 = 1.0f;
        mesh->boneWeights.push_back(w);
      }
    }
    // Each cube's faces, then a quad swept along each of the cube's twelve edges.
    constexpr std::array<std::array<int, 4>, 6> faces = {
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    auto quad = [&mesh](int a, int b, int c, int d) {
      mesh->triangles.insert(mesh->triangles.end(), {a, b, c, a, c, d});
    };
    for (const int offset : {0, 8}) {
      for (const auto& f : faces) quad(f[0] + offset, f[1] + offset, f[2] + offset, f[3] + offset);
    }
    for (int a = 0; a < 8; ++a) {
      for (const int bit : {1, 2, 4}) {
        // An edge is taken only from its end with the bit clear, so each is swept once: 8 corners
        // times 3 axes, halved, is 12. Edge 0-1 gives the quad 0, 1, 9, 8.
        if ((a & bit) != 0) continue;
        const int b = a | bit;
        quad(a, b, b + 8, a + 8);
      }
    }
    // Bind poses: the inverse of each bone's place in the body's frame at rest.
    mesh->bindposes = {engine::Matrix4x4::Translate(-kShoulder), engine::Matrix4x4::Translate(-kRestHand)};
    return mesh;
  }();
  return arm;
}

void BodySolids::Add(const PlayerTemplates::Body& body, engine::Color shirt, float alpha) {
  shirt.a = alpha;
  const auto tint = [alpha](engine::Color color) {
    color.a = alpha;
    return color;
  };
  if (!body.body) return;
  const auto cube = engine::PrimitiveMeshes::Cube();
  const engine::Ref<engine::Transform> t = body.body->transform();
  Solid("LegLeft", t, cube, {-0.11f, 0.42f, 0.0f}, {0.13f, 0.84f, 0.15f}, tint(kPantsColor));
  Solid("LegRight", t, cube, {0.11f, 0.42f, 0.0f}, {0.13f, 0.84f, 0.15f}, tint(kPantsColor));
  // With a cube one unit high, the torso starts at 1.14 - 0.3 = 0.84, just where the legs end
  // (0.42 + 0.42).
  Solid("Torso", t, cube, {0.0f, 1.14f, 0.0f}, {0.4f, 0.6f, 0.22f}, shirt);
  Solid("Head", t, engine::PrimitiveMeshes::Sphere(), {0.0f, 1.62f, 0.0f}, {0.24f, 0.27f, 0.24f}, tint(kSkinColor));
  engine::Ref<engine::GameObject> shoulder = engine::GameObject::Create("Shoulder", t);
  shoulder->transform()->SetLocalPosition(kShoulder);
  if (body.hand) {
    Solid("HandSolid", body.hand, cube, Vector3::zero(), {0.08f, 0.08f, 0.08f}, tint(kSkinColor));
    engine::Ref<engine::GameObject> arm = engine::GameObject::Create("Arm", t);
    const engine::Ref<engine::SkinnedMeshRenderer> skin = arm->AddComponent<engine::SkinnedMeshRenderer>();
    skin->sharedMesh = ArmMesh();
    // The order must match the bone indices and bind poses in ArmMesh: shoulder 0, hand 1.
    skin->bones = {shoulder->transform(), body.hand};
    skin->material.color = shirt;
  }
  if (body.racket) {
    engine::Ref<engine::GameObject> blade = Solid("RacketSolid", body.racket, engine::PrimitiveMeshes::Cylinder(),
                                                  Vector3::zero(), {0.15f, 0.01f, 0.16f}, tint(kRubberColor));
    // The blade is thin (0.01) along its own y; a quarter turn about x lays that thin side along
    // the racket bone's z.
    blade->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right()));
  }
}

void BodySolids::AddToCharacter(const engine::Ref<engine::GameObject>& character, engine::Color shirt) {
  if (!character) return;
  const engine::Ref<engine::Transform> root = character->transform();
  // The Torso that Add makes marks a character as done; without this check a second call would
  // stack another set of solids.
  if (root->Find("Torso")) return;
  PlayerTemplates::Body body;
  body.body = character;
  body.hand = root->Find(PlayerAnimationSet::kHandBone);
  if (!body.hand) {
    body.hand = engine::GameObject::Create(PlayerAnimationSet::kHandBone, root)->transform();
    // The same point as the hand's bind pose, 1.38 - 0.55 = 0.83 high, so the arm starts
    // undeformed.
    body.hand->SetLocalPosition(kRestHand);
  }
  Add(body, shirt);
}
