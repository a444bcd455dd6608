/*
 * Runs the walking demo towards a target from the command line and reports how close the body
 * gets. The scene builder makes the body, adds a "Move" state to its animator and attaches the
 * demo; Start parses the target and hands it over, and Update waits a fixed number of frames
 * before it reports. The process quits with 0 after the report and with 1 if the body has no
 * animator.
 */
#include "tools/benches/NaturalMovementTool.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"
#include "tools/benches/NaturalMovementTest.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// "X,Z" as two finite numbers.
bool ParseTarget(const std::string& text, engine::Vector3& target) {
  // Splits at the first comma, so "1,2,3" leaves "2,3" as the second part, which is refused below.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  const std::string xs = text.substr(0, comma), zs = text.substr(comma + 1);
  const float x = std::strtof(xs.c_str(), &end);
  // The end pointer must reach the terminator, which refuses "0.8m". An empty part would pass that
  // test and is checked by itself; infinities and NaN parse as numbers and are refused last.
  if (xs.empty() || *end != '\0' || !std::isfinite(x)) return false;
  const float z = std::strtof(zs.c_str(), &end);
  if (zs.empty() || *end != '\0' || !std::isfinite(z)) return false;
  // Written only once both numbers are good, so a failed parse leaves the caller's target alone.
  target = {x, 0.0f, z};
  return true;
}

// The demo plays the state "Move": the body's walk blend over "SpeedX" and "SpeedY", in a
// controller of the scene's own beside the body's states.
void GiveMoveState(engine::Animator& animator) {
  const std::shared_ptr<const engine::AnimatorController>& shared = animator.controller();
  if (!shared) return;
  // The new state goes into a copy, so other holders of the shared controller do not see it.
  auto own = std::make_shared<engine::AnimatorController>(*shared);
  // Walks the shared list while adding to the copy's, so the push cannot invalidate the loop.
  for (const engine::AnimatorController::BlendState& blend : shared->blendStates) {
    if (blend.parameterX != "SpeedX" || blend.parameterY != "SpeedY") continue;
    engine::AnimatorController::BlendState move = blend;
    move.name = "Move";
    own->blendStates.push_back(std::move(move));
    break;
  }
  // Comes after the state is added, so the build covers the complete list.
  own->Build();
  animator.SetController(std::move(own));
}
}  // namespace

void NaturalMovementTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<NaturalMovementTool> tool = root->AddComponent<NaturalMovementTool>();
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, {0, 0, -2});
    // The demo moves the body itself; the kinetic plan stays out of it.
    if (body.plan) body.plan->SetEnabled(false);
    // The tool's demo stays unset here, which Start reports as an error.
    if (!body.animator) return;
    // Must be in place before the demo's Start plays "Move".
    GiveMoveState(*body.animator);
    // Goes on the animator's own object, because the demo finds its animator among its sibling
    // components.
    tool->demo = body.animator->gameObject()->AddComponent<NaturalMovementTest>();
    tool->demo->goToPosition = true;
  });
}

void NaturalMovementTool::Start() {
  const std::optional<std::string> text = ToolOptions::Text("target", "0.8,-2.4");
  if (!text) {
    engine::Application::Quit(2);
    return;
  }
  engine::Vector3 target;
  if (!ParseTarget(*text, target)) {
    ToolOptions::Fail("--target is two numbers X,Z, not '" + *text + "'");
    return;
  }
  if (!demo) {
    engine::Log::Error("The natural movement demo needs a player body with an animator");
    engine::Application::Quit(1);
    return;
  }
  demo->position = target;
  engine::Log::Report("Steering from " + Vector(demo->transform()->position()) + " to " + Vector(target));
  // Start's early returns skip this, so frames_ stays at -1 and Update remains idle.
  frames_ = 0;
}

void NaturalMovementTool::Update() {
  if (frames_ < 0 || !demo) return;
  // Waits all 300 frames, 5 s at 60 frames a second, even if the target is reached sooner.
  if (++frames_ < 300) return;
  frames_ = -1;
  const engine::Vector3 at = demo->transform()->position();
  engine::Vector3 off = demo->position - at;
  // The distance is measured on the floor, as the steering measures it.
  off.y = 0.0f;
  const engine::Ref<engine::Animator> anim = demo->animator();
  engine::Log::Report("Reached " + Vector(at) + ", " + ToolOptions::Fixed(off.magnitude(), 3) +
                      " m from the target, SpeedX " + ToolOptions::Fixed(anim ? anim->GetFloat("SpeedX") : 0.0f, 3) +
                      ", SpeedY " + ToolOptions::Fixed(anim ? anim->GetFloat("SpeedY") : 0.0f, 3));
  engine::Application::Quit(0);
}
