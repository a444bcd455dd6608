/*
 * Runs the ball machine as a command-line tool that reports a chosen number of shots and quits.
 * Register builds the scene from the settings asset and leaves the machine inactive; Start reads
 * the shot count, hangs a reporting callback on the machine and only then activates it. From there
 * the machine fires by itself, the callback prints each shot and counts it, and Update ends the
 * program when the count is reached.
 */
#include "tools/benches/BallShooterTool.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/PhysicsBall.h"
#include "tools/ToolOptions.h"
#include "tools/benches/BallShooter.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}
}  // namespace

// The limits are checked after the read, so they hold for defaults too. An xRange of 1 lets the
// aim reach the table's side edges, and a larger one would aim past them.
void from_json(const nlohmann::json& j, BallShooterSettings& settings) {
  using S = BallShooterSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("position", &S::position)
                                                    .Add("heightAboveNetRange", &S::heightAboveNetRange)
                                                    .Add("strengthRange", &S::strengthRange)
                                                    .Add("spinRange", &S::spinRange)
                                                    .Add("timeScale", &S::timeScale)
                                                    .Add("durationTillShot", &S::durationTillShot)
                                                    .Add("xRange", &S::xRange);
  fields.Read(j, settings);
  engine::json::RequireWithin("timeScale", settings.timeScale, 0.01, 100);
  engine::json::RequireWithin("durationTillShot", settings.durationTillShot, 0.05, 60);
  engine::json::RequireWithin("xRange", settings.xRange, 0, 1);
}

void BallShooterTool::Register() {
  engine::Resources::RegisterAssetType<BallShooterSettings>(BallShooterSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<BallShooterTool> tool = root->AddComponent<BallShooterTool>();
    const auto settings = engine::Resources::Load<BallShooterSettings>(BallShooterSettings::kTypeName);
    // Leaves the tool without a shooter, which Start takes as the sign that the settings are
    // missing.
    if (!settings) return;
    engine::Ref<engine::GameObject> ballObject = engine::GameObject::Create("Ball", root->transform());
    // Kinematic, so the physics engine does not move the ball with forces of its own.
    ballObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::Ref<PhysicsBall> ball = ballObject->AddComponent<PhysicsBall>();
    engine::Ref<engine::GameObject> machine = engine::GameObject::Create("Machine", root->transform());
    machine->transform()->SetPosition(settings->position);
    // Switched off before the component is added, so the machine does not run with default values
    // while its fields are being filled. Its time scale in particular is read only once, in Awake.
    machine->SetActive(false);
    engine::Ref<BallShooter> shooter = machine->AddComponent<BallShooter>();
    shooter->ball = ball;
    shooter->heightAboveNetRange = settings->heightAboveNetRange;
    shooter->strengthRange = settings->strengthRange;
    shooter->spinRange = settings->spinRange;
    shooter->timeScale = settings->timeScale;
    shooter->durationTillShot = settings->durationTillShot;
    shooter->xRange = settings->xRange;
    tool->shooter = shooter;
  });
}

// Quits with 1 when there is no machine and with 2 when the shot count is unusable; the count is 3
// by default and may run from 1 to 100.
void BallShooterTool::Start() {
  if (!shooter) {
    engine::Log::Error("The ball machine cannot start without its settings BallShooter");
    engine::Application::Quit(1);
    return;
  }
  const std::optional<std::int64_t> shots = ToolOptions::Integer("shots", 3, 1, 100);
  if (!shots) {
    engine::Application::Quit(2);
    return;
  }
  shots_ = static_cast<int>(*shots);
  // The callback is stored in the shooter, so it holds a Ref to the tool and tests both before it
  // uses them.
  engine::Ref<BallShooterTool> self(this);
  shooter->onShotBall = [self] {
    if (!self || !self->shooter) return;
    BallShooter& s = *self->shooter;
    const FlightSequence& flight = s.ball->flightSequence;
    // The position at the end of the first stage, where the ball first comes down: a first stage
    // of 0.4 s is read at 0.4 s. An empty sequence gives a default vector.
    const engine::Vector3 down =
        flight.stageCount() > 0 ? flight.PositionAt(flight.stage(0).duration) : engine::Vector3();
    // When no speed lands, the two limits are not a landing range, so they are left out of the
    // report.
    const std::string speeds =
        s.lastLands ? ToolOptions::Fixed(s.lastSmallest, 2) + " to " + ToolOptions::Fixed(s.lastLargest, 2) + " land"
                    : std::string("no speed lands");
    engine::Log::Report("Shot " + std::to_string(s.shots) + ": " + ToolOptions::Fixed(s.lastSpeed, 2) + " m/s (" +
                        speeds + "), elevation " + ToolOptions::Fixed(s.lastAngle, 1) + ", spin " +
                        ToolOptions::Fixed(s.lastSpin, 1) + ", comes down at " + Vector(down));
    ++self->reported_;
  };
  // Activated last, because the machine's first Update fires at once and the callback has to be
  // there to count that shot.
  shooter->gameObject()->SetActive(true);
  engine::Log::Report("Ball machine at " + Vector(shooter->transform()->position()) + ", a ball every " +
                      ToolOptions::Fixed(shooter->durationTillShot, 1) + " s");
}

// With three shots and an interval of 2 s, the shots fall at about 0, 2 and 4 s, and the program
// quits after the third is reported without waiting for its flight to end. Setting shots_ to -1
// makes this happen once.
void BallShooterTool::Update() {
  if (shots_ < 0 || reported_ < shots_) return;
  shots_ = -1;
  engine::Application::Quit(0);
}
