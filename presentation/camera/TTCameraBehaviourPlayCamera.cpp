/*
 * Turns the human player's hit data into a ground point and eases the camera to a pose behind it.
 * Update picks the point, and UpdateCameras derives distance, height and view direction from it.
 * Start must run first, because it fetches the player that Update depends on.
 */
#include "presentation/camera/TTCameraBehaviourPlayCamera.h"

#include "engine/Json.h"
#include "engine/math/Mathf.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraBehaviourFields.h"

using engine::Mathf;

void TTCameraBehaviourPlayCamera::Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
                                        TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  humanPlayer = optionsHumanPlayer();
}

void TTCameraBehaviourPlayCamera::Update() {
  if (!humanPlayer) return;
  engine::Vector3 p;
  if (humanPlayer->ballFlyingTowardsMe) {
    p = usePlayerPosition ? humanPlayer->playerPositionWhenHit : humanPlayer->hitPosition;
  } else if (updateWhenBallNotGoingTowardsPlayer) {
    p = humanPlayer->playerPos();
    // Adds the reach of the last hit to the present position: a player at 0.2 who hit at 0.9 while
    // standing at 0.4 gives 0.7.
    if (!usePlayerPosition) p.x += humanPlayer->hitPosition.x - humanPlayer->playerPositionWhenHit.x;
  } else {
    // No easing happens in this case, so the camera stays where it is.
    return;
  }
  UpdateCameras({p.x, 0.0f, p.z});
}

void TTCameraBehaviourPlayCamera::UpdateCameras(engine::Vector3 p) {
  const float H = Table::halfLength;
  // The method is public and can run without a player: side 1 and the point's own x then stand in.
  const float s = humanPlayer ? static_cast<float>(humanPlayer->tableSide) : 1.0f;
  const float a = p.z + Mathf::Abs(offsetFromHitPoint.z) * s;
  // Keeps the sign of a but holds the camera at least minDistance halves from the net. With a half
  // length of 1.4 and minDistance 1, an a of -0.8 becomes -1.4.
  const float z = Mathf::Sign(a) * Mathf::Max(Mathf::Abs(a), minDistance * H);
  const float k = Mathf::Clamp01(lookStraightStrength);
  const float playerX = humanPlayer ? humanPlayer->playerPos().x : p.x;
  // Shifts sideways according to which side of the point the player stands on; equal x counts as
  // positive.
  const float ex = playerX - p.x >= 0.0f ? offsetFromHitPoint.x : -offsetFromHitPoint.x;
  const float r = useOrigPositionForOffset ? Mathf::Abs(p.z) : Mathf::Abs(z);
  const float t = distanceRange.InverseLerp(r / H);
  const float h = heightRange.Lerp(t);
  const engine::Vector3 target{p.x + ex, p.y + offsetFromHitPoint.y + h, z};
  // Strength 0 looks at lookAtPoint.x and strength 1 straight ahead of the offset point; 0.5
  // between 0 and 0.8 gives 0.4.
  const engine::Vector3 look{lookAtPoint.x + (p.x + offsetFromHitPoint.x - lookAtPoint.x) * k, lookAtPoint.y,
                             lookAtPoint.z};
  StandardEase(target, engine::Quaternion::LookRotation(look - target));
}

void from_json(const nlohmann::json& j, TTCameraBehaviourPlayCamera& b) {
  using K = TTCameraBehaviourPlayCamera;
  static const engine::json::Fields<K> fields =
      engine::json::Fields<K>()
          .Include(CameraBehaviourBaseFields())
          .Add("offsetFromHitPoint", &K::offsetFromHitPoint)
          .Add("distanceRange", &K::distanceRange)
          .Add("minDistance", &K::minDistance)
          .Add("heightRange", &K::heightRange)
          .Add("lookAtPoint", &K::lookAtPoint)
          .Add("lookStraightStrength", &K::lookStraightStrength)
          .Add("usePlayerPosition", &K::usePlayerPosition)
          .Add("updateWhenBallNotGoingTowardsPlayer", &K::updateWhenBallNotGoingTowardsPlayer)
          .Add("useOrigPositionForOffset", &K::useOrigPositionForOffset);
  fields.Read(j, b);
}
