/*
 * Eases the camera to a spot derived from the last stored hit point, with a fixed rotation. Hit
 * points arrive through SetupUpdate between frames, and Update works out the target anew from
 * them, so a new point shifts the target without a jump.
 */
#include "presentation/camera/TTCameraBehaviourFollowPosition.h"

#include "engine/Json.h"
#include "engine/math/Mathf.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraBehaviourFields.h"
#include "presentation/camera/TTCameraController.h"

void TTCameraBehaviourFollowPosition::Start(engine::Ref<engine::Camera> cam,
                                            engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
}

void TTCameraBehaviourFollowPosition::SetupUpdate(engine::Vector3 newHitPosition, float signX, float signZ) {
  hitPosition = newHitPosition;
  cameraOffsetSignX = signX;
  cameraOffsetSignZ = signZ;
}

engine::Vector3 TTCameraBehaviourFollowPosition::DesiredPosition() {
  const float sx = cameraOffsetSignX >= 0.0f ? 1.0f : -1.0f;
  const float oz = cameraOffsetSignZ >= 0.0f ? cameraOffset.z : -cameraOffset.z;
  // The distance from the net is limited after the offset is added, and the side is kept. With a
  // table half of 1.37, minZTableLength 1.5, a hit at z = 0.5 and an offset of +1, z1 = 1.5 is
  // raised to 2.055.
  const float z1 = hitPosition.z + oz;
  const float m = minZTableLength * Table::halfLength;
  // The hit point's own height is not used.
  return {hitPosition.x + sx * cameraOffset.x, cameraOffset.y,
          engine::Mathf::Sign(z1) * engine::Mathf::Max(engine::Mathf::Abs(z1), m)};
}

void TTCameraBehaviourFollowPosition::Update() { StandardEase(DesiredPosition(), engine::Quaternion::Euler(rotation)); }

void from_json(const nlohmann::json& j, TTCameraBehaviourFollowPosition& b) {
  using K = TTCameraBehaviourFollowPosition;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("cameraOffset", &K::cameraOffset)
                                                    .Add("rotation", &K::rotation)
                                                    .Add("minZTableLength", &K::minZTableLength);
  fields.Read(j, b);
}
