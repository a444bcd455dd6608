/*
 * Sets up a human player who can be played by injected swipes, and the steps that drive a test
 * with it. MakeHumanRig joins a body, a camera and a recording match; SetUp adds the ball and the
 * frame rate. A test then feeds a ball, swipes, and waits for the stroke to show up in the match's
 * record.
 */
#include "match/player/testing/HumanPlayerKit.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/ball/PhysicsBall.h"
#include "match/table/Table.h"

namespace body_testing {

// Drops the depth of the projected point; swipes need just the pixel position.
engine::Vector2 HumanRig::Screen(engine::Vector3 world) const {
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

HumanRig MakeHumanRig(engine::Vector3 position) {
  HumanRig rig;
  engine::Screen::SetResolution(1280, 720);
  engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0.0f, 2.4f, -3.8f});
  cameraObject->transform()->SetRotation(engine::Quaternion::AngleAxis(28.0f, engine::Vector3::right()));
  rig.camera = cameraObject->AddComponent<engine::Camera>();
  rig.match = engine::GameObject::Create("Match")->AddComponent<RecordingMatch>();
  rig.body = MakeBody(-1, position);
  rig.human = rig.body.player->AddComponent<TableTennisHumanPlayer>();
  // The human component is added after the body was built, so its controller and serve hand are
  // linked here, before Init.
  rig.human->animController = rig.body.controller;
  rig.human->serveHand = rig.body.hand;
  rig.human->serveTossAnimSpeed = 1.0f;  // as the player's template sets it
  // Init below gets an empty match, so the player's reports reach the recording match through this
  // interface.
  rig.human->SetMatchInterface(engine::Ref<engine::Component>(rig.match.get()));
  rig.human->Init(0, -1, {}, true);
  return rig;
}

void HumanPlayerFixture::SetUp() {
  EngineTest::SetUp();
  // Feed aims with a formula that ignores air, so the vacuum has to be in force before a flight is
  // recorded.
  constants_.emplace(flight_testing::Vacuum);
  engine::Runtime::SetFrameRate(60);
  rig_ = MakeHumanRig();
  ball_ = MakeBall();
}

void HumanPlayerFixture::StepFrame() { engine::Runtime::Step(); }

void HumanPlayerFixture::SwipeOnTable(int finger, engine::Vector2 from, engine::Vector2 to, int steps) {
  // The y of the table points is world z: (0.3, -1.0) becomes (0.3, tabletopy, -1.0).
  engine::InputInjector::Swipe(finger, rig_.Screen({from.x, Table::tabletopy, from.y}),
                               rig_.Screen({to.x, Table::tabletopy, to.y}), steps);
}

void HumanPlayerFixture::Feed(float x, float z, float t) {
  // The landing height is the ball's centre, one radius of 0.02 above the table top. The flight
  // must be recorded before the player receives the ball.
  Launch(*ball_, ShotTo(-1, {x, Table::tabletopy + 0.02f, z}, t), model_);
  ball_->SetBallInGame(true);
  human().ReceiveBall(*ball_);
}

const RecordingMatch::Stroke* HumanPlayerFixture::WaitForStroke(size_t count, int frames) {
  StepUntil([&] { return rig_.match->strokes.size() >= count; }, frames);
  // Counts from 1, and gives null on a timeout. The pointer leads into the vector, so a further
  // stroke may invalidate it.
  return rig_.match->strokes.size() >= count ? &rig_.match->strokes[count - 1] : nullptr;
}

}  // namespace body_testing
