/*
 * Starts with a cut to an offset from the player, then eases to a point on a circle around the
 * spot where the player stood, looking at the head throughout. Start stores that spot once, while
 * the head is looked up again on each update, so a player who walks off turns the camera but does
 * not move its destination. Without a player or a camera transform, neither step moves the camera.
 */
#include "presentation/camera/TTCameraBehaviourZoomToPlayer.h"

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "match/player/TableTennisPlayerBase.h"
#include "presentation/camera/CameraBehaviourFields.h"

using engine::Mathf;

engine::Vector3 TTCameraBehaviourZoomToPlayer::FindFace() const {
  if (!cameraOptions.player) return engine::Vector3::zero();
  // The head is searched for by name below the player's transform on each call, so an animated
  // head is followed.
  const engine::Ref<engine::Transform> head = cameraOptions.player->transform()->FindDeep("HEAD");
  return head ? head->position() : engine::Vector3::zero();
}

void TTCameraBehaviourZoomToPlayer::Start(engine::Ref<engine::Camera> cam,
                                          engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!cameraOptions.player || !t) return;
  const engine::Vector3 playerPosition = cameraOptions.player->playerPos();
  t->SetPosition(playerPosition + initialPositionOffset);
  posToAim = playerPosition;
  facePosition = FindFace();
  // Needs the position set above: the direction is taken from the camera's new place to the face.
  t->SetRotation(engine::Quaternion::LookRotation(facePosition + lookAtOffset - t->position()));
}

void TTCameraBehaviourZoomToPlayer::Update() {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!cameraOptions.player || !t) return;
  facePosition = FindFace();
  // Angle 0 puts the camera on the player's +z side and 90 on the +x side: distance 2, height 1.5
  // and angle 90 give the offset (2, 1.5, 0).
  const float radians = angle * Mathf::Deg2Rad;
  EasePosition(posToAim + engine::Vector3(horizontalDistance * Mathf::Sin(radians), height,
                                          horizontalDistance * Mathf::Cos(radians)));
  // Aimed from the camera's current position, not its destination, so the wanted rotation changes
  // as the camera travels.
  EaseRotation(engine::Quaternion::LookRotation(facePosition + lookAtOffset - t->position()));
  // The field of view is set at once, not eased like the pose.
  camera->fieldOfView = fov;
}

void from_json(const nlohmann::json& j, TTCameraBehaviourZoomToPlayer& b) {
  using K = TTCameraBehaviourZoomToPlayer;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("initialPositionOffset", &K::initialPositionOffset)
                                                    .Add("angle", &K::angle)
                                                    .Add("horizontalDistance", &K::horizontalDistance)
                                                    .Add("height", &K::height)
                                                    .Add("lookAtOffset", &K::lookAtOffset);
  fields.Read(j, b);
}
