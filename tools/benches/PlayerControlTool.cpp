/*
 * Plays a rally without a person at the controls: it builds a scene with a player, a ball and a
 * ball machine from JSON settings, injects one mouse swipe per ball and reports each return. The
 * registered scene builder wires the objects together and leaves the machine inactive; Start
 * checks the options and switches it on. Update then runs every frame, watching the counters of
 * the shooter and the bench to notice new balls and returns, and advancing the swipe. frames_ is
 * the shared clock, and swipeFrame_ holds the frame a swipe began or -1 when none is under way.
 * The run ends through Finish, either with the wanted returns or at the frame limit.
 */
#include "tools/benches/PlayerControlTool.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"
#include "tools/benches/BallShooter.h"
#include "tools/benches/BallShooterTool.h"

namespace {

std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// The settings name strokes by text, and an unknown name stops the read with an error instead of
// leaving the default stroke in place.
void ReadStroke(const nlohmann::json& v, PlayerControl::HitAnimationParams& p) {
  const std::string name = v.get<std::string>();
  const std::optional<HitAnimationsStateEnum> value = kinetic_names::HitByName(name);
  if (!value) throw engine::json::SchemaError("", "unknown stroke animation '" + name + "'");
  p.hitEnum = *value;
}

void ReadHitType(const nlohmann::json& v, PlayerControl::HitAnimationParams& p) {
  const std::string name = v.get<std::string>();
  // Tries each enum value in turn, which relies on the hit types being numbered from 0 to
  // kHitTypeCount - 1 without gaps.
  for (int i = 0; i < HitParamsDB::kHitTypeCount; ++i) {
    if (name == HitParamsDB::HitTypeName(static_cast<HitParamsDB::HitType>(i))) {
      p.type = static_cast<HitParamsDB::HitType>(i);
      return;
    }
  }
  throw engine::json::SchemaError("", "unknown hit type '" + name + "'");
}

// ChoosePlan accepts only speeds above 0 and up to hitSpeedRange.max, so a stroke with a maximum
// of 0 could never be chosen. Such a setting is rejected at load, with a path such as
// hitAnimations[2].hitSpeedRange. The negated comparison catches NaN as well.
void RequireStrokes(const char* key, const std::vector<PlayerControl::HitAnimationParams>& list) {
  if (list.empty()) throw engine::json::SchemaError(key, "expected at least one stroke");
  for (size_t i = 0; i < list.size(); ++i) {
    if (!(list[i].hitSpeedRange.max > 0.0f)) {
      throw engine::json::SchemaError(std::string(key) + "[" + std::to_string(i) + "].hitSpeedRange",
                                      "the fastest stroke speed (max) must be above 0");
    }
  }
}

}  // namespace

// The JSON library finds this overload by the type of its argument, so it also reads the elements
// of the two stroke lists. The field table is static and built on the first call. Members without
// an entry, such as bounceOff, maxPower and powerStrength, are not read from the settings.
void from_json(const nlohmann::json& j, PlayerControl::HitAnimationParams& params) {
  using P = PlayerControl::HitAnimationParams;
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Custom("hitEnum", ReadStroke)
                                                    .Add("group", &P::group)
                                                    .Add("useHitFromDB", &P::useHitFromDB)
                                                    .Custom("type", ReadHitType)
                                                    .Add("strengthRange", &P::strengthRange)
                                                    .Add("heightAboveNetRange", &P::heightAboveNetRange)
                                                    .Add("spinRange", &P::spinRange)
                                                    .Add("useHeightMinMax", &P::useHeightMinMax)
                                                    .Add("heightMin", &P::heightMin)
                                                    .Add("heightMax", &P::heightMax)
                                                    .Add("hitSpeedRange", &P::hitSpeedRange);
  fields.Read(j, params);
}

// Reads the fields first and checks them afterwards, so the checks see the final values, whether
// they came from the file or not. A new setting needs an entry here and, if the bench uses it, a
// line in ApplyTo.
void from_json(const nlohmann::json& j, PlayerControlSettings& settings) {
  using S = PlayerControlSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("position", &S::position)
                                                    .Add("hitAnimations", &S::hitAnimations)
                                                    .Add("backHitAnimations", &S::backHitAnimations)
                                                    .Add("useIK", &S::useIK)
                                                    .Add("usePowerControl", &S::usePowerControl)
                                                    .Add("startPower", &S::startPower)
                                                    .Add("updatePowerContiually", &S::updatePowerContiually)
                                                    .Add("timeIsPower", &S::timeIsPower)
                                                    .Add("alwaysShowArrow", &S::alwaysShowArrow)
                                                    .Add("arrowHeightRange", &S::arrowHeightRange)
                                                    .Add("mouseSpeedRange", &S::mouseSpeedRange)
                                                    .Add("timeMultRange", &S::timeMultRange)
                                                    .Add("animatorSpeed", &S::animatorSpeed)
                                                    .Add("maxMoveSpeed", &S::maxMoveSpeed)
                                                    .Add("maxHitAnimatorSpeed", &S::maxHitAnimatorSpeed)
                                                    .Add("symDeltaTime", &S::symDeltaTime)
                                                    .Add("crossFadeDuration", &S::crossFadeDuration)
                                                    .Add("cameraOffset", &S::cameraOffset)
                                                    .Add("cameraSpeed", &S::cameraSpeed)
                                                    .Add("swipeLead", &S::swipeLead);
  fields.Read(j, settings);
  // Both lists must have strokes, because the swipe's direction decides which one the planning
  // uses.
  RequireStrokes("hitAnimations", settings.hitAnimations);
  RequireStrokes("backHitAnimations", settings.backHitAnimations);
  engine::json::RequireWithin("startPower", settings.startPower, 0, 1);
  engine::json::RequireWithin("animatorSpeed", settings.animatorSpeed, 0.05, 10);
  // The lower bounds above 0 matter for the speeds and the time step: the planning divides by the
  // move speed derived from maxMoveSpeed and by maxHitAnimatorSpeed, and symDeltaTime is the step
  // handed to the hit point search. A cross-fade, a camera speed or a swipe lead of 0 is allowed.
  engine::json::RequireWithin("maxMoveSpeed", settings.maxMoveSpeed, 0.05, 20);
  engine::json::RequireWithin("maxHitAnimatorSpeed", settings.maxHitAnimatorSpeed, 0.05, 20);
  engine::json::RequireWithin("symDeltaTime", settings.symDeltaTime, 0.005, 1);
  engine::json::RequireWithin("crossFadeDuration", settings.crossFadeDuration, 0, 1);
  engine::json::RequireWithin("cameraSpeed", settings.cameraSpeed, 0, 100);
  engine::json::RequireWithin("swipeLead", settings.swipeLead, 0, 1);
}

// Copies the values the bench itself uses. position and swipeLead are left out: the scene builder
// places the body with the first and hands the second to the tool.
void PlayerControlSettings::ApplyTo(PlayerControl& bench) const {
  bench.hitAnimations = hitAnimations;
  bench.backHitAnimations = backHitAnimations;
  bench.useIK = useIK;
  bench.usePowerControl = usePowerControl;
  bench.startPower = startPower;
  bench.updatePowerContiually = updatePowerContiually;
  bench.timeIsPower = timeIsPower;
  bench.alwaysShowArrow = alwaysShowArrow;
  bench.arrowHeightRange = arrowHeightRange;
  bench.mouseSpeedRange = mouseSpeedRange;
  bench.timeMultRange = timeMultRange;
  bench.animatorSpeed = animatorSpeed;
  bench.maxMoveSpeed = maxMoveSpeed;
  bench.maxHitAnimatorSpeed = maxHitAnimatorSpeed;
  bench.symDeltaTime = symDeltaTime;
  bench.crossFadeDuration = crossFadeDuration;
  bench.cameraOffset = cameraOffset;
  bench.cameraSpeed = cameraSpeed;
}

// Must run before the scene is loaded by name. The builder given to RegisterScene does its work
// when the scene is built, so the settings are loaded then and not here.
void PlayerControlTool::Register() {
  engine::Resources::RegisterAssetType<PlayerControlSettings>(PlayerControlSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<PlayerControlTool> tool = root->AddComponent<PlayerControlTool>();
    const auto settings = engine::Resources::Load<PlayerControlSettings>(PlayerControlSettings::kTypeName);
    const auto machineSettings = engine::Resources::Load<BallShooterSettings>(BallShooterSettings::kTypeName);
    // Leaving early keeps tool->bench empty, which Start reports as an error with exit status 1.
    // The same happens below when the body has no plan.
    if (!settings || !machineSettings) return;
    engine::Ref<engine::GameObject> ballObject = engine::GameObject::Create("Ball", root->transform());
    // Kinematic, so that physics forces do not move the ball; its path comes from the flight
    // sequence.
    ballObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::Ref<PhysicsBall> ball = ballObject->AddComponent<PhysicsBall>();
    // The ball object has the ball's size: the stroke's racket face sits half of it behind the centre.
    const float diameter = 2.0f * ball->flightSequence.radius;
    ballObject->transform()->SetLocalScale({diameter, diameter, diameter});

    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, settings->position);
    if (!body.plan) return;
    engine::Ref<PlayerControl> bench = body.plan->gameObject()->AddComponent<PlayerControl>();
    settings->ApplyTo(*bench);
    bench->ball = ball;

    engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera", root->transform());
    bench->camera = cameraObject->AddComponent<engine::Camera>();
    // The camera starts 1.6 above the player's position and 1.2 towards negative z, pitched by 30
    // degrees.
    cameraObject->transform()->SetPosition(settings->position + engine::Vector3(0.0f, 1.6f, -1.2f));
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    bench->marker = engine::GameObject::Create("BounceMarker", root->transform())->transform();
    bench->marker1 = engine::GameObject::Create("HitMarker", root->transform())->transform();

    engine::Ref<engine::GameObject> machine = engine::GameObject::Create("Machine", root->transform());
    machine->transform()->SetPosition(machineSettings->position);
    // Deactivated before the shooter is added, so that it does not run while its ball, player and
    // ranges are still unset. Start activates it once the options are known to be good.
    machine->SetActive(false);
    engine::Ref<BallShooter> shooter = machine->AddComponent<BallShooter>();
    shooter->ball = ball;
    // Shooter and bench refer to each other: the bench takes the time scale from the shooter when
    // it plans a stroke, and the tool reaches the machine through bench->shooter.
    shooter->player = bench;
    shooter->heightAboveNetRange = machineSettings->heightAboveNetRange;
    shooter->strengthRange = machineSettings->strengthRange;
    shooter->spinRange = machineSettings->spinRange;
    shooter->timeScale = machineSettings->timeScale;
    shooter->durationTillShot = machineSettings->durationTillShot;
    shooter->xRange = machineSettings->xRange;
    bench->shooter = shooter;
    tool->bench = bench;
    tool->swipeLead = settings->swipeLead;
  });
}

// Exit status 1 means the scene could not be built, 2 that an option gave no value. In both cases
// the machine stays inactive and no ball is shot.
void PlayerControlTool::Start() {
  if (!bench || !bench->shooter) {
    engine::Log::Error("The player control bench needs the settings PlayerControl and BallShooter and a player body");
    engine::Application::Quit(1);
    return;
  }
  const std::optional<std::int64_t> returns = ToolOptions::Integer("returns", 3, 1, 50);
  const std::optional<std::string> draw = ToolOptions::Text("draw", "");
  if (!returns || !draw) {
    engine::Application::Quit(2);
    return;
  }
  wanted_ = static_cast<int>(*returns);
  drawPath_ = *draw;
  // Comes last, after wanted_ and drawPath_ are set, because balls can arrive from here on and
  // Update compares the returns with wanted_.
  bench->shooter->gameObject()->SetActive(true);
  engine::Log::Report("Player at " + Vector(bench->transform()->position()) + " against the ball machine at " +
                      Vector(bench->shooter->transform()->position()) + ", " +
                      std::to_string(bench->hitAnimations.size()) + " strokes and " +
                      std::to_string(bench->backHitAnimations.size()) + " back strokes");
}

// Plays one swipe over five frames, one mouse event in each: press, three moves, release. On a
// screen 1000 wide and 500 high with swipeSide_ 1 it runs from (500, 75) to (520, 200), and the
// first move lands near (506.7, 116.7). It is called again each frame until it resets swipeFrame_.
void PlayerControlTool::Swipe() {
  const engine::Ref<engine::Camera> camera = bench->camera;
  if (!camera) return;
  const float w = camera->pixelWidth();
  const float h = camera->pixelHeight();
  // Up the screen is towards the far end; the sideways share aims left or right of the middle.
  const int step = frames_ - swipeFrame_;
  const engine::Vector2 from(0.5f * w, 0.15f * h);
  const engine::Vector2 to(0.5f * w + swipeSide_ * 0.02f * w, 0.4f * h);
  const auto at = [&](float t) { return engine::Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t); };
  if (step == 0) {
    engine::InputInjector::MouseDown(0, from);
  } else if (step <= 3) {
    // The moves stand at one, two and three thirds of the way, so the pointer is already at the
    // end when the button is released a frame later.
    engine::InputInjector::MouseMove(at(static_cast<float>(step) / 3.0f));
  } else {
    engine::InputInjector::MouseUp(0, to);
    // Marks the swipe as over, which stops the calls from Update and lets a later ball start a new
    // one.
    swipeFrame_ = -1;
  }
}

// The drawing is written only when a path was given, and a failed write turns even a successful
// rally into status 1.
void PlayerControlTool::Finish(int status) {
  if (!drawPath_.empty()) {
    if (!drawing_.Write(drawPath_))
      status = 1;
    else
      engine::Log::Report("Drawing written to " + drawPath_);
  }
  // Update returns at once on a negative wanted_, so a frame that still runs after the quit
  // request neither reports nor finishes again.
  wanted_ = -1;
  engine::Application::Quit(status);
}

// The order of the steps matters: a new ball clears swipedThisBall_ before the swipe test, so its
// swipe can begin in the same frame, and returns are counted before the frame limit is checked, so
// a last return on the final frame still counts.
void PlayerControlTool::Update() {
  if (wanted_ < 0 || !bench || !bench->ball) return;
  ++frames_;
  const PhysicsBall& ball = *bench->ball;
  const FlightSequence& flight = ball.flightSequence;

  // Before the first shot the flight has no stages and so no position to draw.
  if (flight.stageCount() > 0) {
    const engine::Vector3 now = flight.Position();
    drawing_.color = bench->ballFlyingTowardsMe ? engine::Color(1, 0.5f, 0, 1) : engine::Color(0, 0.6f, 1, 1);
    // The first position only becomes the start of the next segment; without the flag a line would
    // be drawn from the initial value of lastBall_.
    if (haveLastBall_) drawing_.DrawLine(lastBall_, now);
    lastBall_ = now;
    haveLastBall_ = true;
  }

  // The shot counter rising is the sign of a new ball. The report takes the bounce time, the
  // meeting point and the miss flag from the bench's own planning.
  if (bench->shooter && bench->shooter->shots > balls_) {
    balls_ = bench->shooter->shots;
    swipedThisBall_ = false;
    engine::Log::Report("Ball " + std::to_string(balls_) + " coming: " +
                        (bench->lastPlanMissed ? std::string("no stroke reaches it")
                                               : "bounces at " + ToolOptions::Fixed(bench->perfectHitTime, 2) +
                                                     " s, met at " + Vector(bench->hitPosition)));
    if (!bench->lastPlanMissed) {
      drawing_.color = engine::Color(1, 1, 0, 1);
      drawing_.DrawSphere(bench->hitPosition, 0.03f);
    }
  }

  // One swipe per ball, begun swipeLead seconds of flight before the bounce. With perfectHitTime
  // 0.8 and swipeLead 0.1 the press comes on the first frame at or after 0.7, and the release four
  // frames later.
  if (bench->ballFlyingTowardsMe && !swipedThisBall_ && swipeFrame_ < 0 &&
      flight.flightTime >= bench->perfectHitTime - swipeLead) {
    swipedThisBall_ = true;
    swipeFrame_ = frames_;
    // A random share from -1 to 1 shifts the end of the swipe by up to 2 percent of the screen
    // width, so the returns are not all aimed alike.
    swipeSide_ = engine::Random::Range(-1.0f, 1.0f);
  }
  if (swipeFrame_ >= 0) Swipe();

  if (bench->returns > reported_) {
    // Takes over the bench's counter instead of adding one, so the number reported matches the
    // bench even if it rose by more than one.
    reported_ = bench->returns;
    const HitParamsDB::TimingRange* band = nullptr;
    // The band stays null when there is no database or the timing fits no range, and the report
    // then says so in place of the band's message.
    if (const auto db = HitParamsDB::instance()) band = db->timing.GetTimingRange(bench->GetTiming(), 0, 200, *db);
    engine::Log::Report("Return " + std::to_string(reported_) + ": swiped " +
                        ToolOptions::Fixed(bench->GetTiming(), 2) + " s from the bounce (" +
                        (band != nullptr ? band->message : std::string("no band")) + "), power " +
                        ToolOptions::Fixed(bench->desiredPower, 2) + ", aimed at " + Vector(bench->lastAimPoint) +
                        " at " + ToolOptions::Fixed(bench->lastReturnSpeed, 2) + " m/s");
    drawing_.color = engine::Color(1, 0, 0, 1);
    drawing_.DrawSphere(bench->hitPosition, 0.03f);
    if (reported_ >= wanted_) {
      engine::Log::Report("Rally: " + std::to_string(reported_) + " returns of " + std::to_string(balls_) + " balls");
      Finish(0);
      // Without this return, a rally completed on the last permitted frame would go on to the
      // limit check below and finish a second time with status 1.
      return;
    }
  }
  // Ends a run whose returns never reach the wanted number, for instance when the planning keeps
  // missing. The status is 1, so a calling script can tell it from a full rally.
  if (frames_ >= kMaxFrames) {
    engine::Log::Report("Rally: " + std::to_string(reported_) + " returns of " + std::to_string(balls_) +
                        " balls within 30 s, " + std::to_string(wanted_) + " wanted");
    Finish(1);
  }
}
