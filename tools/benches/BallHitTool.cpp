/*
 * Loads the ball-hit bench's settings from JSON, builds the tool scene around a bench and runs it
 * once from the command line. Register makes the asset type and the scene known; the scene's
 * builder creates the launch point and the ball and copies the settings onto the bench. Start then
 * reads the options, runs one drawing pass and reports what the bench holds afterwards, and Update
 * counts frames until the ball's rotation is reported and the program quits. The exit code is 0
 * for a full run, 1 when the settings or the output file fail, and 2 for an unusable option.
 */
#include "tools/benches/BallHitTool.h"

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
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tools/ToolOptions.h"
#include "tools/benches/BenchDrawing.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}
}  // namespace

// This overload and the next stay outside the unnamed namespace, in the namespace of BallHitTest,
// because the JSON library finds from_json by the type of its argument.
void from_json(const nlohmann::json& j, BallHitTest::NetHitSearch& s) {
  using S = BallHitTest::NetHitSearch;
  // The field table is static, so it is built on the first call and reused after that.
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>().Add("min", &S::min).Add("max", &S::max).Add("steps", &S::steps);
  fields.Read(j, s);
  // Zero is allowed and means a sweep without cells; only a negative count is refused.
  if (s.steps < 0) throw engine::json::SchemaError("steps", "a grid's steps cannot be negative");
}

void from_json(const nlohmann::json& j, BallHitTest::SearchBoundaryColour& c) {
  using C = BallHitTest::SearchBoundaryColour;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>().Add("min", &C::min).Add("max", &C::max);
  fields.Read(j, c);
}

namespace {
// Called by name from the Custom entries below, so the search's boundary type needs no from_json
// of its own here.
void ReadBoundary(const nlohmann::json& j, FlightInitialConditionsSearch::SearchBoundaryFloat& b) {
  using B = FlightInitialConditionsSearch::SearchBoundaryFloat;
  static const engine::json::Fields<B> fields =
      engine::json::Fields<B>().Add("min", &B::min).Add("max", &B::max).Add("steps", &B::steps);
  fields.Read(j, b);
}
}  // namespace

// A key that is missing keeps the member's default, while an unknown key raises a SchemaError. A
// new setting needs an entry here, a member in the class and a line in ApplyTo, or it never
// reaches the bench.
void from_json(const nlohmann::json& j, BallHitTestSettings& settings) {
  using S = BallHitTestSettings;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("position", &S::position)
          .Add("facing", &S::facing)
          .Add("velocityMagnitude", &S::velocityMagnitude)
          .Add("angularVelocityMagnitude", &S::angularVelocityMagnitude)
          .Add("aimHeightAboveNet", &S::aimHeightAboveNet)
          .Add("aimHeightAboveTable", &S::aimHeightAboveTable)
          .Add("symDeltaTime", &S::symDeltaTime)
          .Add("symSeqDeltaTime", &S::symSeqDeltaTime)
          .Add("isServe", &S::isServe)
          .Add("velOptimizationUseIntegrator", &S::velOptimizationUseIntegrator)
          .Add("minMaxRange", &S::minMaxRange)
          .Add("netHeightBoundariesFraction", &S::netHeightBoundariesFraction)
          .Add("heightDisplayColours", &S::heightDisplayColours)
          .Add("netSpeedBoundaries", &S::netSpeedBoundaries)
          .Add("speedDisplayColours", &S::speedDisplayColours)
          .Add("speedColourEffect", &S::speedColourEffect)
          .Custom("aimBoundaries", [](const nlohmann::json& v, S& s) { ReadBoundary(v, s.aimBoundaries); })
          .Custom("velocityBoundaries", [](const nlohmann::json& v, S& s) { ReadBoundary(v, s.velocityBoundaries); })
          .Custom("heightBoundaries", [](const nlohmann::json& v, S& s) { ReadBoundary(v, s.heightBoundaries); });
  fields.Read(j, settings);
  // The limits are checked after the read, so they cover defaults as well as given values. When
  // one throws, the settings already hold the values read, and the caller should discard them.
  engine::json::RequireWithin("symDeltaTime", settings.symDeltaTime, 1e-4, 1);
  engine::json::RequireWithin("symSeqDeltaTime", settings.symSeqDeltaTime, 1e-4, 1);
  engine::json::RequireWithin("velOptimizationUseIntegrator", settings.velOptimizationUseIntegrator, 0, 1);
}

// Leaves the fields alone that are not settings, such as the two search switches, the three path
// switches and the ball; the tool or the benchmark sets those.
void BallHitTestSettings::ApplyTo(BallHitTest& b) const {
  b.transform()->SetPosition(position);
  // A facing shorter than 1e-5 (1e-10 squared) gives no direction, so the launch point keeps the
  // rotation it has.
  if (facing.sqrMagnitude() > 1e-10f) b.transform()->SetForward(facing);
  b.velocityMagnitude = velocityMagnitude;
  b.angularVelocityMagnitude = angularVelocityMagnitude;
  b.aimHeightAboveNet = aimHeightAboveNet;
  b.aimHeightAboveTable = aimHeightAboveTable;
  b.symDeltaTime = symDeltaTime;
  b.symSeqDeltaTime = symSeqDeltaTime;
  b.isServe = isServe;
  b.velOptimizationUseIntegrator = velOptimizationUseIntegrator;
  b.minMaxRange = minMaxRange;
  b.netHeightBoundariesFraction = netHeightBoundariesFraction;
  b.heightDisplayColours = heightDisplayColours;
  b.netSpeedBoundaries = netSpeedBoundaries;
  b.speedDisplayColours = speedDisplayColours;
  b.speedColourEffect = speedColourEffect;
  b.aimBoundaries = aimBoundaries;
  b.velocityBoundaries = velocityBoundaries;
  b.heightBoundaries = heightBoundaries;
}

// The asset type is registered ahead of the scene, whose builder loads an asset of that type.
void BallHitTool::Register() {
  engine::Resources::RegisterAssetType<BallHitTestSettings>(BallHitTestSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<BallHitTool> tool = root->AddComponent<BallHitTool>();
    tool->bench = engine::GameObject::Create("LaunchPoint", root->transform())->AddComponent<BallHitTest>();
    tool->bench->ball = engine::GameObject::Create("Ball", root->transform())->AddComponent<engine::Rigidbody>();
    // Without the asset the scene is still built, with the bench at its defaults; Start looks for
    // the asset again and refuses to run.
    if (const auto settings = engine::Resources::Load<BallHitTestSettings>(BallHitTestSettings::kTypeName)) {
      settings->ApplyTo(*tool->bench);
    }
  });
}

// Quit does not leave the function, so each failure returns right after it. On those paths frames_
// stays at -1 and Update does nothing.
void BallHitTool::Start() {
  if (!bench || !engine::Resources::Load<BallHitTestSettings>(BallHitTestSettings::kTypeName)) {
    engine::Log::Error("The ball-hit bench cannot start without its settings BallHitTest");
    engine::Application::Quit(1);
    return;
  }
  bench->optimizeVelocity = engine::CommandLine::Flag("optimize");
  bench->simulateNetCollisions = engine::CommandLine::Flag("sweep");
  // No value means the option was unusable, while an empty text means that no file was asked for.
  const std::optional<std::string> draw = ToolOptions::Text("draw", "");
  if (!draw) {
    engine::Application::Quit(2);
    return;
  }
  BenchDrawing drawing;
  // The pass comes before the reports because it produces what they print: a speed search
  // overwrites velocityMagnitude, so the launch built next already has the speed that was found.
  bench->DrawGizmos(drawing);
  const FlightParams launch = bench->GetInitialConditions();
  engine::Log::Report("Launch from " + Vector(launch.position) + " at " +
                      ToolOptions::Fixed(bench->velocityMagnitude, 3) + " m/s, elevation " +
                      ToolOptions::Fixed(bench->GetAngle(), 2) + " degrees, spin " + Vector(launch.angularVelocity));
  // With both switches set the pass ran neither search, so neither this report nor the sweep's is
  // printed.
  if (bench->optimizeVelocity && !bench->simulateNetCollisions) {
    engine::Log::Report("Speed search: " + ToolOptions::Fixed(bench->velocityMagnitude, 3) + " m/s in " +
                        std::to_string(static_cast<int>(bench->totalSteps)) + " steps");
  }
  if (bench->simulateNetCollisions && !bench->optimizeVelocity) {
    engine::Log::Report("Net sweep: " + std::to_string(bench->sweepCells) + " flights");
  }
  engine::Log::Report("Flight time " + ToolOptions::Fixed(bench->flightTime, 2) + " s, sequence of " +
                      std::to_string(bench->flightSequence().stageCount()) + " stages lasting " +
                      ToolOptions::Fixed(bench->flightSequence().flightDuration(), 3) + " s");
  engine::Log::Report("Drawn " + std::to_string(drawing.lines().size()) + " lines and " +
                      std::to_string(drawing.spheres().size()) + " spheres");
  if (!draw->empty()) {
    if (!drawing.Write(*draw)) {
      engine::Application::Quit(1);
      return;
    }
    engine::Log::Report("Drawing written to " + *draw);
  }
  // Arms the frame count in Update; reached only when the settings, the options and any writing
  // succeeded.
  frames_ = 0;
}

// Counts from 0 once Start has armed it. The 60th call reports the ball's rotation, about one
// second at 60 frames per second, and setting frames_ back to -1 keeps a later call from reporting
// again.
void BallHitTool::Update() {
  if (frames_ < 0 || !bench) return;
  if (++frames_ < 60) return;
  frames_ = -1;
  engine::Log::Report("Ball turned to " + Vector(bench->ball->transform()->eulerAngles()));
  engine::Application::Quit(0);
}
