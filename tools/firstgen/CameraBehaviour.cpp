/*
 * Works out where the match camera should stand and look, and eases it there a little each frame.
 * The base class does the easing and asks its virtual methods for the desired pose; subclasses
 * supply that pose, and the human player's camera also replaces the easing. Start has to bind a
 * camera first, since Update does nothing without one.
 */
#include "tools/firstgen/CameraBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/table/Table.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

void CameraBehaviour::Start(engine::Ref<engine::Camera> theCamera, bool instant) {
  camera = theCamera;
  if (instant && camera) camera->transform()->SetPositionAndRotation(DesiredPosition(), DesiredRotation());
}

void CameraBehaviour::Update() {
  if (!camera) return;
  const float dt = engine::Time::deltaTime();
  const auto t = camera->transform();
  // Each frame covers a share of the remaining distance: at moveSpeed 2 and a 0.02 s frame, 4
  // percent. The clamp makes a very long frame arrive at the goal instead of passing it.
  t->SetPosition(Vector3::Lerp(t->position(), DesiredPosition(), std::clamp(dt * moveSpeed, 0.0f, 1.0f)));
  t->SetRotation(Quaternion::Lerp(t->rotation(), DesiredRotation(), dt * rotSpeed));
}

// The direction is taken from the desired position, not from where the camera is while still
// easing.
Quaternion LookAtCamera::DesiredRotation() const { return Quaternion::LookRotation(lookPosition - cameraPosition); }

HumanPlayerCamera::HumanPlayerCamera(const CameraSettings::HumanCamera& s)
    : cameraDisplace(s.cameraDisplace),
      camLookAtYDisplace(s.camLookAtYDisplace),
      camFOV(s.camFOV),
      camPosZFactor(s.camPosZFactor),
      viewDirectionFactor(s.viewDirectionFactor),
      camPosXFactor(s.camPosXFactor),
      zRange(s.zRange),
      racketx(s.racketx),
      racketxReturn(s.racketxReturn),
      returnMoveSpeed(s.returnMoveSpeed),
      returnMoveRot(s.returnMoveRot),
      usePlayerStear(s.usePlayerStear),
      durationTillPlayerStearFullyActive(s.durationTillPlayerStearFullyActive),
      xtoz(s.xtoz),
      serveViewDirectionFactor(s.serveViewDirectionFactor) {
  // These three belong to the base class, so they cannot go in the initializer list. The player is
  // not part of the settings; until humanPlayer is set, the desired position is just
  // cameraDisplace.
  position = static_cast<CameraPosition>(s.position);
  moveSpeed = s.moveSpeed;
  rotSpeed = s.rotSpeed;
}

Vector3 HumanPlayerCamera::Desired(bool& peak, float& f) const {
  peak = false;
  f = 0.0f;
  const HumanPlayer* hp = humanPlayer.get();
  if (hp == nullptr) return cameraDisplace;
  // Used as a sign on z, which mirrors the whole pose to the player's end of the table.
  const float s = static_cast<float>(hp->tableSide);
  const float half = Table::halfLength;
  const Ball* ball = hp->match ? hp->match->ball.get() : nullptr;
  if (hp->ball && hp->ball->flightPlan.reboundStage != nullptr && !hp->isInServe) {
    peak = true;
    const Vector3 q = hp->highestPositionAfterRebound;
    const float x = q.x * camPosXFactor + cameraDisplace.x;
    // With s = 1, the default factor 0.75 and a peak halfway between net and table end, f is 0.375
    // and the camera moves forward by 0.375 of a half length. A peak behind the table end makes f
    // negative and moves it back, within zRange.
    f = std::clamp(camPosZFactor * (half * s - q.z) / half, zRange.min, zRange.max);
    return {x, cameraDisplace.y, (cameraDisplace.z + half) * s - f * half + xtoz * std::fabs(x) * s};
  }
  const engine::Ref<PlayerBase> other = hp->match ? hp->match->Other(*hp) : engine::Ref<PlayerBase>();
  float c = 0.0f;
  // The order matters: the player's own serve follows the ball, the opponent's serve follows the
  // player's racket, and a ball on its way to the opponent follows the racket damped by
  // racketxReturn. In any other state the camera returns to its plain sideways offset.
  if (hp->ball && hp->isInServe) {
    c = hp->ball->position().x * racketx;
  } else if (other && other->isInServe) {
    c = hp->racketPos().x * racketx;
  } else if (ball != nullptr && ball->isBallInGame && !hp->ball) {
    c = hp->racketPos().x * racketx * racketxReturn;
  }
  const float x = c + cameraDisplace.x;
  return {x, cameraDisplace.y, (cameraDisplace.z + half) * s + xtoz * std::fabs(x) * s};
}

Vector3 HumanPlayerCamera::DesiredPosition() const {
  bool peak = false;
  float f = 0.0f;
  return Desired(peak, f);
}

Quaternion HumanPlayerCamera::DesiredRotation() const {
  bool peak = false;
  float f = 0.0f;
  const Vector3 p = Desired(peak, f);
  const HumanPlayer* hp = humanPlayer.get();
  float lx = 0.0f;
  float lz = 0.0f;
  if (hp != nullptr) {
    const float s = static_cast<float>(hp->tableSide);
    const Ball* ball = hp->match ? hp->match->ball.get() : nullptr;
    const engine::Ref<PlayerBase> other = hp->match ? hp->match->Other(*hp) : engine::Ref<PlayerBase>();
    if (peak) {
      lx = p.x * viewDirectionFactor;
      // The look point gets the same z shift as the camera in Desired, so the distance between
      // them along z stays constant and the view does not tilt as the camera moves in. These
      // branches must keep the order used in Desired, or the position and the view would follow
      // different cases.
      lz = -f * Table::halfLength + xtoz * std::fabs(p.x) * s;
    } else if (hp->ball && hp->isInServe) {
      lx = hp->ball->position().x * racketx * serveViewDirectionFactor;
    } else if (other && other->isInServe) {
      lx = hp->racketPos().x * racketx * serveViewDirectionFactor;
    } else if (ball != nullptr && ball->isBallInGame && !hp->ball) {
      lx = hp->racketPos().x * racketx * racketxReturn;
    }
  }
  const Vector3 look{lx, Table::tabletopy + camLookAtYDisplace, lz};
  return Quaternion::LookRotation(look - p);
}

void HumanPlayerCamera::Update() {
  if (!camera) return;
  const HumanPlayer* hp = humanPlayer.get();
  const Ball* ball = hp != nullptr && hp->match ? hp->match->ball.get() : nullptr;
  // The faster or slower pace depends on whose turn it is: moveSpeed while the player has the ball
  // or none is in game, returnMoveSpeed while the ball is with the opponent or no player is set.
  const bool own = hp != nullptr && (hp->ball || ball == nullptr || !ball->isBallInGame);
  const float speed = own ? moveSpeed : returnMoveSpeed;
  const float k = speed * engine::Time::unscaledDeltaTime();
  const float a = std::clamp(k, 0.0f, 1.0f);
  const auto t = camera->transform();
  t->SetPosition(Vector3::Lerp(t->position(), DesiredPosition(), a));
  // Rotation and field of view share the pace of the move; rotSpeed plays no part in this
  // override.
  t->SetRotation(Quaternion::Lerp(t->rotation(), DesiredRotation(), k));
  camera->fieldOfView += (camFOV - camera->fieldOfView) * a;
}

}  // namespace firstgen
