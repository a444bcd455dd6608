/*
 * Runs in two phases, told apart by hasStartedFly: first it eases the camera to the initial pose,
 * then it carries it along the ellipse by advancing one angle. Start works out the starting and
 * final angles, so it has to run before Update. From the frame in which the final angle is
 * reached, Update reports to the controller that the behaviour is done.
 */
#include "presentation/camera/TTCameraBehaviourFlyAroundObject.h"

#include "engine/Json.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "presentation/camera/CameraBehaviourFields.h"
#include "presentation/camera/TTCameraController.h"

using engine::Mathf;

void TTCameraBehaviourFlyAroundObject::Start(engine::Ref<engine::Camera> cam,
                                             engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  const engine::Vector3 d = initialPos - ellipseCentre;
  // Only the horizontal part counts, since the angle is measured about the vertical axis.
  const engine::Vector3 v{d.x, 0.0f, d.z};
  const float length = v.magnitude();
  // Acos gives 0 to pi and does not see the sign of x: offsets (3, -4) and (-3, -4) in x and z
  // both give acos(-0.8), about 2.498. The length test avoids a division by zero when the initial
  // position is right above the centre, and the clamp keeps rounding from leaving Acos's range.
  currentAngleWrtZ = length > 0.0f ? Mathf::Acos(Mathf::Clamp(v.z / length, -1.0f, 1.0f)) : 0.0f;
  // Cleared because the object is reused and would otherwise skip the move into place the second
  // time.
  hasStartedFly = false;
  // Despite the name this is the final angle, start plus sweep, and not a full turn.
  angleForFullRevolution = currentAngleWrtZ + sweepAngleBeforeDone;
}

void TTCameraBehaviourFlyAroundObject::Update() {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!t) return;
  const bool inPlace =
      (t->position() - initialPos).magnitude() < numericTol && (t->eulerAngles() - initialRot).magnitude() < numericTol;
  // Once the flight has begun the place is no longer checked, because flying takes the camera away
  // from the initial pose.
  if (!hasStartedFly && !inPlace) {
    const engine::Vector3 p = t->position();
    t->SetPosition(p + (initialPos - p) * Mathf::Clamp01(dt() * moveIntoPositionSpeed));
    // Here baseCircleRotationSpeed acts as an easing rate per second, while in flight it is
    // degrees per second, so changing it affects both phases. At 0 the rotation never eases into
    // place.
    t->SetRotation(
        engine::Quaternion::Lerp(t->rotation(), engine::Quaternion::Euler(initialRot), dt() * baseCircleRotationSpeed));
    return;
  }
  FlyAroundCourt();
  if (currentAngleWrtZ >= angleForFullRevolution && cameraController) cameraController->BehaviourDone();
  hasStartedFly = true;
}

void TTCameraBehaviourFlyAroundObject::FlyAroundCourt() {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!t) return;
  // Converted to radians for Sin and Cos: 90 degrees per second over 1/60 s is 1.5 degrees, about
  // 0.026.
  currentAngleWrtZ += baseCircleRotationSpeed * dt() * Mathf::PI / 180.0f;
  // The height is the one the camera already has, so it stays where the move into place left it.
  t->SetPosition({xSemiAxis * Mathf::Sin(currentAngleWrtZ), t->position().y, zSemiAxis * Mathf::Cos(currentAngleWrtZ)});
  // Turning about the world's up axis keeps the camera's downward tilt, and the step is the same
  // angle as above, in degrees.
  t->Rotate(engine::Vector3::up(), baseCircleRotationSpeed * dt(), engine::Space::World);
}

void from_json(const nlohmann::json& j, TTCameraBehaviourFlyAroundObject& b) {
  using K = TTCameraBehaviourFlyAroundObject;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("ellipseCentre", &K::ellipseCentre)
                                                    .Add("zSemiAxis", &K::zSemiAxis)
                                                    .Add("xSemiAxis", &K::xSemiAxis)
                                                    .Add("moveIntoPositionSpeed", &K::moveIntoPositionSpeed)
                                                    .Add("baseCircleRotationSpeed", &K::baseCircleRotationSpeed)
                                                    .Add("initialPos", &K::initialPos)
                                                    .Add("initialRot", &K::initialRot)
                                                    .Add("numericTol", &K::numericTol)
                                                    .Add("sweepAngleBeforeDone", &K::sweepAngleBeforeDone);
  fields.Read(j, b);
}
