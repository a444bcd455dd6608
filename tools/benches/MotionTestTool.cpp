/*
 * Builds a small scene from a settings asset, lets a controller hop a character from side to side,
 * and logs how close the hand came to its goal in each hop. Register installs the scene builder,
 * which creates targets, bones and solvers, copies the settings into the controller and links that
 * controller to the tool last. Start reads the number of hops wanted and logs the setup. Update
 * then samples the hand while the IK weight rises, and a change in the controller's hop count
 * closes one hop and opens the next. The process exits with 0 when done, 1 without a controller
 * and 2 without a usable hop count.
 */
#include "tools/benches/MotionTestTool.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/AimIK.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "tools/ToolOptions.h"
#include "tools/benches/MotionTestController.h"

using engine::Vector3;

namespace {
std::string Vector(Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

// Each call copies the clips into a new animator controller, builds it and hands it out as const,
// so later changes to these settings do not reach a controller already made.
std::shared_ptr<const engine::AnimatorController> MotionTestSettings::controller() const {
  auto made = std::make_shared<engine::AnimatorController>();
  made->clips = clips;
  made->Build();
  return made;
}

// Reading comes first and the checks follow, so when a check throws, settings already holds the
// values that were read and should be dropped by the caller.
void from_json(const nlohmann::json& j, MotionTestSettings& settings) {
  using S = MotionTestSettings;
  // The field table is static: it is built on the first call and shared by later ones.
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("transitionDuration", &S::transitionDuration)
                                                    .Add("repetitions", &S::repetitions)
                                                    .Add("timeScale", &S::timeScale)
                                                    .Add("playDuration", &S::playDuration)
                                                    .Add("aimIKOn", &S::aimIKOn)
                                                    .Add("useWorldCoords", &S::useWorldCoords)
                                                    .Add("useRotation", &S::useRotation)
                                                    .Add("local", &S::local)
                                                    .Add("localToGlobal", &S::localToGlobal)
                                                    .Add("targetFrame", &S::targetFrame)
                                                    .Add("targetFrameYaw", &S::targetFrameYaw)
                                                    .Add("originalTarget", &S::originalTarget)
                                                    .Add("handTarget", &S::handTarget)
                                                    .Add("clips", &S::clips);
  fields.Read(j, settings);
  // The hop cycle waits only inside its blocks of repetitions.
  if (settings.repetitions < 1) {
    throw engine::json::SchemaError(
        "repetitions", "expected at least 1 hop to each side, got " + std::to_string(settings.repetitions));
  }
  // Values below 1 have already thrown above, so here it is the upper bound of 1000 that can still
  // refuse.
  engine::json::RequireWithin("repetitions", settings.repetitions, 1, 1000);
  engine::json::RequireWithin("transitionDuration", settings.transitionDuration, 0, 1);
  engine::json::RequireWithin("timeScale", settings.timeScale, 0.01, 100);
  engine::json::RequireWithin("playDuration", settings.playDuration, 0.01, 60);
  // Each hop name is looked up among all the clips. With clips "HopLeft" and "Idle", the first
  // pass finds its match and the second throws, naming "HopRight". An empty clip list fails on
  // "HopLeft".
  for (const char* hop : {"HopLeft", "HopRight"}) {
    bool found = false;
    for (const engine::AnimationClip& clip : settings.clips) found |= clip.name == hop;
    if (!found) throw engine::json::SchemaError("clips", std::string("no clip \"") + hop + "\"");
  }
}

void MotionTestTool::Register() {
  engine::Resources::RegisterAssetType<MotionTestSettings>(MotionTestSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<MotionTestTool> tool = root->AddComponent<MotionTestTool>();
    const auto settings = engine::Resources::Load<MotionTestSettings>(MotionTestSettings::kTypeName);
    // Leaving here keeps the tool's controller empty, which Start turns into an error and exit
    // code 1.
    if (!settings) return;
    // The targets: a turned frame holding the reference point and the point the hand should reach.
    engine::Ref<engine::Transform> frame = engine::GameObject::Create("Targets", root->transform())->transform();
    // The targets below get local positions, so moving or turning this frame carries both along
    // and keeps their distance from each other.
    frame->SetPositionAndRotation(settings->targetFrame, engine::Quaternion::Euler(0, settings->targetFrameYaw, 0));
    engine::Ref<engine::Transform> original = engine::GameObject::Create("OriginalTarget", frame)->transform();
    original->SetLocalPosition(settings->originalTarget);
    engine::Ref<engine::Transform> target = engine::GameObject::Create("HandTarget", frame)->transform();
    target->SetLocalPosition(settings->handTarget);
    // The character: its hand bone (posed by the clips) holding the racket, and the IK goal.
    engine::Ref<engine::GameObject> character = engine::GameObject::Create("Character", root->transform());
    engine::Ref<engine::Transform> hand = engine::GameObject::Create("RightHand", character->transform())->transform();
    // As a child of the hand, the racket follows whatever the clips and solvers do to it.
    engine::Ref<engine::Transform> racket = engine::GameObject::Create("Racket", hand)->transform();
    racket->SetLocalPosition({0.0f, 0.1f, 0.08f});
    // The goal hangs from the character and not from the hand, so a solver that moves the hand
    // does not drag its own goal along.
    engine::Ref<engine::Transform> goal =
        engine::GameObject::Create("HandIKTarget", character->transform())->transform();
    engine::Ref<engine::Animator> animator = character->AddComponent<engine::Animator>();
    animator->SetController(settings->controller());
    engine::Ref<engine::FullBodyBipedIK> body = character->AddComponent<engine::FullBodyBipedIK>();
    body->rightArm.bones = {hand};
    // The controller receives this same transform as handIKTarget, so the goal that Update samples
    // is the one given to the solver.
    body->rightHandEffector.target = goal;
    engine::Ref<engine::AimIK> aim = character->AddComponent<engine::AimIK>();
    aim->bone = racket;
    engine::Ref<MotionTestController> c = character->AddComponent<MotionTestController>();
    c->transitionDuration = settings->transitionDuration;
    c->repetitions = settings->repetitions;
    c->timeScale = settings->timeScale;
    c->playDuration = settings->playDuration;
    c->handTarget = target;
    c->originalTarget = original;
    c->hand = hand;
    c->handIKTarget = goal;
    c->bodyIK = body;
    c->aimIK = aim;
    // Setting and flag are joined with "or": a command-line flag can switch an option on, but
    // cannot switch off one that the asset turns on.
    c->aimIKOn = settings->aimIKOn || engine::CommandLine::Flag("aim");
    c->useWorldCoords = settings->useWorldCoords || engine::CommandLine::Flag("world-coords");
    c->useRotation = settings->useRotation || engine::CommandLine::Flag("rotation");
    c->local = settings->local || engine::CommandLine::Flag("local");
    c->localToGlobal = settings->localToGlobal;
    c->racketCentre = racket;
    // The aim solver turns the racket only when the test drives it.
    aim->SetEnabled(c->aimIKOn);
    // Start and Update take an empty controller to mean that the scene was not built, so this link
    // is made after the controller's fields are filled.
    tool->controller = c;
  });
}

void MotionTestTool::Start() {
  if (!controller) {
    engine::Log::Error("The motion test cannot start without its settings MotionTestController");
    engine::Application::Quit(1);
    return;
  }
  const std::optional<std::int64_t> hops = ToolOptions::Integer("hops", 4, 1, 100);
  if (!hops) {
    engine::Application::Quit(2);
    return;
  }
  // Until this line hops_ is -1 and Update returns at once, so a start that failed above reports
  // no hops while the application shuts down.
  hops_ = static_cast<int>(*hops);
  const MotionTestController& c = *controller;
  // The values come from the controller and not from the asset, so options switched on by flags
  // show up here.
  engine::Log::Report("Motion test: " + std::to_string(c.repetitions) + (c.repetitions == 1 ? " hop" : " hops") +
                      " to each side in turn, " + ToolOptions::Fixed(c.playDuration, 2) + " s apart at time scale " +
                      ToolOptions::Fixed(c.timeScale, 2) + "; world axes " + OnOff(c.useWorldCoords) + ", local " +
                      OnOff(c.local) + ", rotation " + OnOff(c.useRotation) + ", aim " + OnOff(c.aimIKOn));
  startTime_ = engine::Time::time();
}

void MotionTestTool::Update() {
  // A negative hops_ stands both for "not started" and for "finished".
  if (hops_ < 0 || !controller) return;
  MotionTestController& c = *controller;
  const engine::Ref<engine::Animator> animator = c.animator();
  // Last frame's values: the hand as the solvers left it and the goals they were given.
  const float weight = animator ? animator->GetFloat("IKWeight") : 0.0f;
  // Nothing is sampled before the first hop. The comparison is strict, so the first frame at the
  // highest weight wins: with weights 0, 0.6, 1, 1, 0.4 the stored pose is that of the third
  // frame.
  if (seen_ > 0 && weight > peakWeight_ && c.hand && c.handIKTarget) {
    peakWeight_ = weight;
    peakHand_ = c.hand->position();
    peakGoal_ = c.handIKTarget->position();
    peakAnimatorGoal_ = animator ? animator->GetIKPosition(engine::AvatarIKGoal::RightHand) : Vector3();
    const engine::Ref<engine::Transform> racket = c.racketCentre;
    // The angle lies between the racket's forward axis and the line from the racket to the hand
    // target, so 0 means that it points straight at it. A missing racket or target also gives 0.
    peakAim_ = racket && c.handTarget ? Vector3::Angle(racket->forward(), c.handTarget->position() - racket->position())
                                      : 0.0f;
  }
  // The sampling stands above this exit so that the closing hop gets its last reading before it is
  // reported.
  if (c.hopsStarted() == seen_) return;
  // ReportHop prints seen_, hopName_ and the peak fields, so it must run before the lines below
  // overwrite them for the new hop.
  if (seen_ > 0) ReportHop();
  seen_ = c.hopsStarted();
  hopName_ = c.lastHop();
  (c.lastHop() == "HopLeft" ? lefts_ : rights_) += seen_ <= hops_ ? 1 : 0;
  // A start below 0 lets even a weight of 0 count as the new hop's first peak.
  peakWeight_ = -1.0f;
  // A hop is closed by the start of the next one. With 4 hops wanted, the run goes on until the
  // count reaches 5: the fourth has then been reported, the fifth is left out of the left and
  // right tallies, and the summary gives 5 - 1 = 4.
  if (seen_ <= hops_) return;
  // Stops further reports if more frames run after Quit.
  hops_ = -1;
  const Vector3 at = c.transform()->position();
  engine::Log::Report("Done after " + std::to_string(seen_ - 1) + " hops (" + std::to_string(lefts_) + " left, " +
                      std::to_string(rights_) + " right) in " +
                      ToolOptions::Fixed(engine::Time::time() - startTime_, 2) + " s of scaled time: character at " +
                      Vector(at) + ", " + ToolOptions::Fixed((at - c.startPosition).magnitude(), 3) +
                      " m from its start");
  engine::Application::Quit(0);
}

void MotionTestTool::ReportHop() {
  // A hop without a sample still has a peak weight of -1, which is printed as 0.
  engine::Log::Report("Hop " + std::to_string(seen_) + " " + hopName_ + ": IKWeight peak " +
                      ToolOptions::Fixed(std::max(peakWeight_, 0.0f), 2) + ", hand " + Vector(peakHand_) + ", goal " +
                      Vector(peakGoal_) + ", " + ToolOptions::Fixed((peakGoal_ - peakHand_).magnitude(), 3) +
                      " m off; animator goal " + Vector(peakAnimatorGoal_) + "; racket " +
                      ToolOptions::Fixed(peakAim_, 1) + " degrees from the hand target");
}
