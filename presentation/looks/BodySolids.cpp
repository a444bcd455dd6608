#include "presentation/looks/BodySolids.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/display/PrimitiveMeshes.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

namespace {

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
  Solid("Torso", t, cube, {0.0f, 1.14f, 0.0f}, {0.4f, 0.6f, 0.22f}, shirt);
  Solid("Head", t, engine::PrimitiveMeshes::Sphere(), {0.0f, 1.62f, 0.0f}, {0.24f, 0.27f, 0.24f}, tint(kSkinColor));
  engine::Ref<engine::GameObject> shoulder = engine::GameObject::Create("Shoulder", t);
  shoulder->transform()->SetLocalPosition({0.24f, 1.38f, 0.0f});
  if (body.hand) {
    Solid("HandSolid", body.hand, cube, Vector3::zero(), {0.08f, 0.08f, 0.08f}, tint(kSkinColor));
    engine::Ref<engine::GameObject> arm = Solid("Arm", t, cube, Vector3::zero(), Vector3::one(), shirt);
    engine::Ref<BoneLink> link = arm->AddComponent<BoneLink>();
    link->from = shoulder->transform();
    link->to = body.hand;
  }
  if (body.racket) {
    engine::Ref<engine::GameObject> blade = Solid("RacketSolid", body.racket, engine::PrimitiveMeshes::Cylinder(),
                                                  Vector3::zero(), {0.15f, 0.01f, 0.16f}, tint(kRubberColor));
    blade->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right()));
  }
}

void BoneLink::LateUpdate() {
  if (!from || !to) return;
  const Vector3 a = from->position();
  const Vector3 b = to->position();
  const Vector3 along = b - a;
  const float length = along.magnitude();
  const engine::Ref<engine::Transform> self = transform();
  self->SetPosition((a + b) * 0.5f);
  if (length > 1e-4f) self->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), along / length));
  // The arm's object sits under the body, which keeps a scale of one.
  self->SetLocalScale({thickness, length, thickness});
}
