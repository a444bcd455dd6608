/*
 * Places the camera for a serve. Each update combines the player's ground position with the ball's
 * position into a target, aims that target at a shifted look-at point, and hands both to
 * StandardEase. The player is looked up once, in Start, so Update does nothing when the options
 * held none. The offsets and scales are read from JSON together with the fields shared by the
 * behaviours.
 */
#include "presentation/camera/TTCameraBehaviourServeCamera.h"

#include "engine/Json.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "presentation/camera/CameraBehaviourFields.h"

void TTCameraBehaviourServeCamera::Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
                                         TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  humanPlayer = optionsHumanPlayer();
}

void TTCameraBehaviourServeCamera::Update() {
  if (!humanPlayer) return;
  const engine::Vector3 player = humanPlayer->playerPos();
  // The player's own height is dropped, so the target's height comes from offsetFromPlayer.y and
  // the ball alone.
  const engine::Vector3 g{player.x, 0.0f, player.z};
  const engine::Ref<MatchBall> ball = matchBall();
  // Without a ball every ball term becomes zero and the pose rests on the configured offsets.
  const engine::Vector3 b = ball ? ball->transform()->position() : engine::Vector3::zero();
  const float s = static_cast<float>(humanPlayer->tableSide);
  // Multiplying by the table side mirrors the z offset: with offset 3, a player at z -2 on side -1
  // gives -5, and one at z 2 on side 1 gives 5. The x offset is not mirrored.
  const engine::Vector3 target{offsetFromPlayer.x + g.x, offsetFromPlayer.y + b.y * offsetYScale,
                               offsetFromPlayer.z * s + g.z};
  const engine::Vector3 look{lookAtPosition.x + b.x * offsetXScale, lookAtPosition.y + b.y * lookAtScale,
                             lookAtPosition.z};
  // The rotation is worked out from the target, not from where the camera is now, so the aim is
  // exact only once the camera has arrived.
  StandardEase(target, engine::Quaternion::LookRotation(look - target));
}

void from_json(const nlohmann::json& j, TTCameraBehaviourServeCamera& b) {
  using K = TTCameraBehaviourServeCamera;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("offsetFromPlayer", &K::offsetFromPlayer)
                                                    .Add("lookAtPosition", &K::lookAtPosition)
                                                    .Add("offsetYScale", &K::offsetYScale)
                                                    .Add("lookAtScale", &K::lookAtScale)
                                                    .Add("offsetXScale", &K::offsetXScale);
  fields.Read(j, b);
}
