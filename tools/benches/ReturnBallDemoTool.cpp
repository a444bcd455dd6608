/*
 * Builds a scene with a bench, a ball and a player body, launches the ball once and reports the
 * outcome through the log and the exit code. The scene callback wires the objects together and
 * hands the finished demo to the tool, so a demo that is still null in Start means the scene could
 * not be built. Start launches and arms the frame counter. Update then waits for the demo to
 * pause, which marks the hit, or gives up.
 */
#include "tools/benches/ReturnBallDemoTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"
#include "tools/benches/BallHitTest.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/ReturnBallDemo.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}
}  // namespace

// Only registers the builder. The early returns inside it leave tool->demo unset, which Start
// turns into an error and exit code 1.
void ReturnBallDemoTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<ReturnBallDemoTool> tool = root->AddComponent<ReturnBallDemoTool>();
    const auto settings = engine::Resources::Load<BallHitTestSettings>(BallHitTestSettings::kTypeName);
    if (!settings) return;
    engine::Ref<BallHitTest> bench =
        engine::GameObject::Create("LaunchPoint", root->transform())->AddComponent<BallHitTest>();
    settings->ApplyTo(*bench);
    engine::Ref<engine::GameObject> ballObject = engine::GameObject::Create("Ball", root->transform());
    // Kinematic, so that forces do not move the body and the flight alone places the ball.
    ballObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::Ref<PhysicsBall> ball = ballObject->AddComponent<PhysicsBall>();
    // The player's ready spot on the negative half, facing the net.
    const engine::Vector3 ready(0, 0, -2.2f);
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, ready);
    if (!body.plan) return;
    // The demo must sit on the plan's own object, because it looks the plan up with GetComponent.
    engine::Ref<ReturnBallDemo> demo = body.plan->gameObject()->AddComponent<ReturnBallDemo>();
    demo->hitTest = bench;
    demo->ball = ball;
    demo->start = engine::GameObject::Create("Start", root->transform())->transform();
    demo->start->SetPosition(ready);
    demo->racketCenter = body.racket;
    tool->demo = demo;
  });
}

void ReturnBallDemoTool::Start() {
  if (!demo) {
    engine::Log::Error("The return-ball demo needs the settings BallHitTest and a player body with its kinetic plan");
    engine::Application::Quit(1);
    return;
  }
  demo->instantMove = engine::CommandLine::Flag("instant");
  // The bench's drive is too fast to be met in time: the demo loops the ball half a metre over the
  // net at the slowest speed that lands, which its speed search finds.
  demo->hitTest->aimHeightAboveNet = 0.5f;
  // The aim height and this range must be set before OptimizeVelocity, and the launch speed must
  // be settled before LaunchBall plans the hit from it.
  demo->hitTest->minMaxRange = 0.0f;
  demo->hitTest->OptimizeVelocity();
  if (!demo->LaunchBall()) {
    engine::Log::Report(
        "No hit on the player's half for the launch of BallHitTest (none in reach, or moves above 2.5x)");
    engine::Application::Quit(1);
    return;
  }
  engine::Log::Report("Ball launched from " + Vector(demo->hitTest->transform()->position()) + " at " +
                      ToolOptions::Fixed(demo->hitTest->velocityMagnitude, 2) + " m/s; hit planned at " +
                      Vector(demo->plannedHitPosition) + " plays moves at " + ToolOptions::Fixed(demo->moveSpeed, 2) +
                      "x, the hit at " + ToolOptions::Fixed(demo->hitSpeed, 2) + "x");
  // Leaving -1 arms Update; after a failed start the counter stays negative and Update does
  // nothing.
  frames_ = 0;
}

void ReturnBallDemoTool::Update() {
  if (frames_ < 0 || !demo) return;
  ++frames_;
  if (demo->paused) {
    // Back to -1, so that the result is reported once even if more frames run after Quit.
    frames_ = -1;
    const engine::Vector3 back = demo->ball->flightSequence.Velocity();
    engine::Log::Report("Hit: racket at " + Vector(demo->realHitPoint) + ", planned " +
                        Vector(demo->calculatedHitPoint) + ", " +
                        ToolOptions::Fixed((demo->realHitPoint - demo->calculatedHitPoint).magnitude(), 3) +
                        " m off; ball sent back at " + Vector(back));
    engine::Application::Quit(0);
  } else if (frames_ >= 480) {
    // 480 frames make eight seconds at 60 frames per second.
    frames_ = -1;
    engine::Log::Report("No hit moment within 8 s");
    engine::Application::Quit(1);
  }
}
