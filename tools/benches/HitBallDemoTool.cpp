/*
 * Builds and runs the scene that plays one shot of HitBallDemo and reports how far the racket was
 * from its planned point. Start reads and checks the ball option, places the ball and queues the
 * shot; Update then waits for the demo's measurement or gives up. frames_ links the two: it stays
 * negative until a shot is queued and turns negative again once the outcome is reported.
 */
#include "tools/benches/HitBallDemoTool.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"
#include "tools/benches/HitBallDemo.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// "X,Y,Z" as three finite numbers.
bool ParseThree(const std::string& text, float out[3]) {
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    // The last part runs to the end of the text, so a fourth number stays inside it and is
    // refused: 1,2,3,4 leaves "3,4", where strtof stops at the comma.
    const size_t comma = i < 2 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) return false;
    const std::string part = text.substr(from, comma - from);
    char* end = nullptr;
    out[i] = std::strtof(part.c_str(), &end);
    // strtof reads an empty part as 0 and also accepts words such as inf and nan, hence the
    // separate tests.
    if (part.empty() || *end != '\0' || !std::isfinite(out[i])) return false;
    from = comma + 1;
  }
  return from == text.size() + 1;
}
}  // namespace

void HitBallDemoTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<HitBallDemoTool> tool = root->AddComponent<HitBallDemoTool>();
    // The player's ready spot on the negative half, facing the net.
    const engine::Vector3 ready(0, 0, -2.2f);
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, ready);
    // Leaves the tool without a demo, which Start reports with exit code 1.
    if (!body.plan) return;
    // The demo looks for its plan with GetComponent, so it has to sit on the plan's own object.
    engine::Ref<HitBallDemo> demo = body.plan->gameObject()->AddComponent<HitBallDemo>();
    demo->ball = engine::GameObject::Create("Ball", root->transform())->transform();
    // The size matters beyond looks: the demo takes half of it as the distance from the ball's
    // centre to the hit point.
    demo->ball->SetLocalScale({0.04f, 0.04f, 0.04f});
    demo->start = engine::GameObject::Create("Start", root->transform())->transform();
    demo->start->SetPosition(ready);
    demo->racketCenter = body.racket;
    tool->demo = demo;
  });
}

void HitBallDemoTool::Start() {
  const std::optional<std::string> text = ToolOptions::Text("ball", "0.3,0.4,0");
  if (!text) {
    engine::Application::Quit(2);
    return;
  }
  float values[3];
  if (!ParseThree(*text, values)) {
    ToolOptions::Fail("--ball is three numbers X,Y,Z, not '" + *text + "'");
    // frames_ is still -1 on these early returns, so Update does nothing afterwards.
    return;
  }
  // The demo's ranges: X and Z across the near end, Y from the table up to five net heights.
  if (values[0] < -1.0f || values[0] > 1.0f || values[1] < 0.0f || values[1] > 1.0f || values[2] < -1.0f ||
      values[2] > 1.0f) {
    ToolOptions::Fail("--ball takes X and Z from -1 to 1 and Y from 0 to 1, not '" + *text + "'");
    return;
  }
  if (!demo) {
    engine::Log::Error("The hit-ball demo needs a player body with its kinetic plan");
    engine::Application::Quit(1);
    return;
  }
  demo->xBall = values[0];
  demo->yBall = values[1];
  demo->zBall = values[2];
  // The ball must be in place before HitBall, which works out the target from its position.
  demo->UpdateBallPos();
  const int moves = demo->HitBall();
  engine::Log::Report("Ball at " + Vector(demo->ball->position()) + ": " + std::to_string(moves) + " moves to " +
                      Vector(demo->movePositionOnFloor) + ", then the hit");
  frames_ = 0;
}

void HitBallDemoTool::Update() {
  // Also stops a second report if further frames run after Quit.
  if (frames_ < 0 || !demo) return;
  ++frames_;
  if (demo->measured) {
    frames_ = -1;
    engine::Log::Report("Hit: racket at " + Vector(demo->realHitPoint) + ", planned " +
                        Vector(demo->calculatedHitPoint) + ", " +
                        ToolOptions::Fixed((demo->realHitPoint - demo->calculatedHitPoint).magnitude(), 3) + " m off");
    engine::Application::Quit(0);
  } else if (frames_ >= 480) {
    frames_ = -1;
    engine::Log::Report("No hit moment within 8 s");
    engine::Application::Quit(1);
  }
}
