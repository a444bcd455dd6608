/*
 * Casts a ray from the pointer onto a horizontal plane at table height and places the paddle, the
 * camera and, on a press, the ball from that one hit point. Update works in that order, so the
 * ball starts exactly where the paddle was just put. An early return leaves all three as they
 * stood the frame before.
 */
#include "tools/firstgen/PaddleControll.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "match/setup/MenuParameters.h"
#include "match/table/Table.h"
#include "shell/ScreenNavigation.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/CameraController.h"
#include "tools/firstgen/PlayerBase.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

void PaddleControll::Awake() {
  plane_.normal = Vector3::up();
  plane_.distance = -tableTopY;
}

void PaddleControll::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::None);
    }
    return;
  }
  const bool pressed = input.GetIsButtonDown();
  if (!input.isMouseDown() || !cam || !cam->camera()) return;
  plane_.distance = -tableTopY;
  const engine::Ray ray = cam->camera()->ScreenPointToRay(input.MousePosition());
  float enter = 0.0f;
  if (!plane_.Raycast(ray, enter)) return;
  const Vector3 hit = ray.GetPoint(enter);
  // Beyond the net line the paddle stops at z = 0: with side -1, a hit at z = -0.8 keeps its depth
  // and one at 0.4 gives 0.
  const Vector3 paddle{hit.x, hit.y, PlayerBase::SignZeroPositive(hit.z) == static_cast<float>(side) ? hit.z : 0.0f};
  if (racket) {
    racket->SetPosition(paddle);
    // Full tilt is reached half a unit from the middle: x = 0.25 gives -30 degrees, x = 0.5 or
    // more gives -60.
    racket->SetRotation(Quaternion::AngleAxis(
        -60.0f * PlayerBase::SignZeroPositive(hit.x) * std::min(2.0f * std::fabs(hit.x), 1.0f), Vector3::forward()));
  }
  const Vector3 eye{0.3f * hit.x, cameraDisplace.y, cameraDisplace.z};
  cam->SetTarget(eye, Quaternion::LookRotation(Vector3{0.0f, tableTopY, 0.0f} - eye), cam->initialFOV);
  if (pressed && ball) {
    ball->SetPosition(paddle);
    ball->MakeKinematic();
    // Negating side aims at the opposite half: side -1 lands at +0.5 * halfLength. The empty
    // reference leaves the stroke without a hitter.
    ball->HitBall({0.0f, Table::tabletopy, -static_cast<float>(side) * 0.5f * Table::halfLength}, Table::netHeight,
                  0.5f, 10.0f, 0.0f, {}, true, 0.0f, 1.0f, 1.0f);
  }
}

}  // namespace firstgen
