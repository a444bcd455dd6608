/*
 * Turns the movement demo's JSON settings into a running scene and reports how far the played
 * moves end from their plan. Loading the settings checks them, the scene builder copies them into
 * a MoveListDemo on the player's body, and Start optionally searches for a path, prints the list
 * and plays it. Update then counts frames until the plan is empty or time is up, and Finish
 * reports and quits. The counter frames_ doubles as the state: it is negative before Start
 * succeeds and again after Finish, so the report is written at most once.
 */
#include "tools/benches/MoveListTool.h"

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
#include "match/kinetic/KineticPlan.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// Both errors carry an empty path, because only the caller knows where the value sits; ReadMoves
// adds the index of the entry.
KineticAnimationsStateEnum ReadMove(const nlohmann::json& j) {
  if (!j.is_string()) throw engine::json::SchemaError("", "a move is named by its animation state");
  const auto value = kinetic_names::KineticByName(j.get<std::string>());
  if (!value) throw engine::json::SchemaError("", "no move animation is named " + j.get<std::string>());
  return *value;
}

// Returns a list only when each entry has been read. A bad entry throws before the caller's
// assignment, so the settings never receive half a list.
std::vector<KineticAnimationsStateEnum> ReadMoves(const nlohmann::json& j) {
  if (!j.is_array() || j.empty()) throw engine::json::SchemaError("", "a key list needs at least one move");
  std::vector<KineticAnimationsStateEnum> moves;
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      moves.push_back(ReadMove(j[i]));
    } catch (const engine::json::SchemaError& e) {
      // The index counts from zero, so a bad third entry is reported as "[2]".
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
  return moves;
}
}  // namespace

void from_json(const nlohmann::json& j, MoveListDemo::MoveSegment& segment) {
  using M = MoveListDemo::MoveSegment;
  // Built on the first call and reused by later ones, which works because the readers capture
  // nothing.
  static const engine::json::Fields<M> fields =
      engine::json::Fields<M>()
          .Custom("animation", [](const nlohmann::json& v, M& m) { m.animation = ReadMove(v); })
          .Add("xAdjust", &M::xAdjust)
          .Add("zAdjust", &M::zAdjust);
  fields.Read(j, segment);
}

void from_json(const nlohmann::json& j, MoveListDemoSettings& settings) {
  using S = MoveListDemoSettings;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("startPosition", &S::startPosition)
          .Add("startYaw", &S::startYaw)
          .Add("targetPosition", &S::targetPosition)
          .Add("moveList", &S::moveList)
          .Custom("leftKeyAnims", [](const nlohmann::json& v, S& s) { s.leftKeyAnims = ReadMoves(v); })
          .Custom("rightKeyAnims", [](const nlohmann::json& v, S& s) { s.rightKeyAnims = ReadMoves(v); })
          .Add("crossFadeDuration", &S::crossFadeDuration)
          .Add("timeScale", &S::timeScale)
          .Add("relativeCoordinates", &S::relativeCoordinates)
          .Add("useDesiredEnd", &S::useDesiredEnd)
          .Add("animatorSpeed", &S::animatorSpeed);
  fields.Read(j, settings);
  // ReadMoves refuses an empty list that it is given, while this catches a list that is still
  // empty once the fields are read. If both are empty, the left one is named.
  if (settings.leftKeyAnims.empty() || settings.rightKeyAnims.empty()) {
    throw engine::json::SchemaError(settings.leftKeyAnims.empty() ? "leftKeyAnims" : "rightKeyAnims",
                                    "a key list needs at least one move");
  }
  // Checked after the read, so the limits apply to whatever value ends up in the settings, the
  // defaults of 1 included.
  engine::json::RequireWithin("timeScale", settings.timeScale, 0.01, 100);
  engine::json::RequireWithin("animatorSpeed", settings.animatorSpeed, 0.01, 100);
}

void MoveListTool::Register() {
  engine::Resources::RegisterAssetType<MoveListDemoSettings>(MoveListDemoSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<MoveListTool> tool = root->AddComponent<MoveListTool>();
    const auto settings = engine::Resources::Load<MoveListDemoSettings>(MoveListDemoSettings::kTypeName);
    // Leaves the tool in the scene without a demo; Start then logs the error and quits with code
    // 1.
    if (!settings) return;
    const PlayerTemplates::Body body = PlayerTemplates::BuildBody(
        engine::GameObject::Create("Player", root->transform()), -1, settings->startPosition);
    engine::Ref<engine::Transform> start = engine::GameObject::Create("Start", root->transform())->transform();
    start->SetPositionAndRotation(settings->startPosition, engine::Quaternion::Euler(0, settings->startYaw, 0));
    engine::Ref<engine::Transform> end = engine::GameObject::Create("Target", root->transform())->transform();
    end->SetPosition(settings->targetPosition);
    // The demo shares the plan's game object, so the transform that Finish reads as the reached
    // position is that of the object carrying the plan.
    engine::Ref<MoveListDemo> demo = body.plan->gameObject()->AddComponent<MoveListDemo>();
    demo->kineticPlan = body.plan;
    demo->startPositionTransform = start;
    demo->endPositionTransform = end;
    // The lists are copied, so a path search that replaces the demo's moves leaves the loaded
    // settings as they were.
    demo->moveList = settings->moveList;
    demo->leftKeyAnims = settings->leftKeyAnims;
    demo->rightKeyAnims = settings->rightKeyAnims;
    demo->crossFadeDuration = settings->crossFadeDuration;
    demo->timeScale = settings->timeScale;
    demo->relativeCoordinates = settings->relativeCoordinates;
    demo->useDesiredEnd = settings->useDesiredEnd;
    demo->animatorSpeed = settings->animatorSpeed;
    tool->demo = demo;
  });
}

void MoveListTool::Start() {
  if (!demo) {
    engine::Log::Error("The movement demo cannot start without its settings MoveListDemo");
    engine::Application::Quit(1);
    return;
  }
  // The search has to run before the loop and Play below, since both use the list it replaces.
  if (engine::CommandLine::Flag("search")) {
    demo->GoToPosition();
    engine::Log::Report("Path search to " + Vector(demo->endPositionTransform->position()) + ": " +
                        std::to_string(demo->numStepsToFind) + " steps, " + std::to_string(demo->moveList.size()) +
                        " moves");
  }
  for (const MoveListDemo::MoveSegment& segment : demo->moveList) {
    engine::Log::Report("Move " + std::string(kinetic_names::NameOf(segment.animation)) + " adjust " +
                        ToolOptions::Fixed(segment.xAdjust, 3) + ", " + ToolOptions::Fixed(segment.zAdjust, 3));
  }
  // The planned end is reported after this call, so the line shows the value as Play leaves it.
  demo->Play();
  engine::Log::Report("Planned end " + Vector(demo->endPosition));
  // Zero lets Update begin counting; on the error path above it stays at -1 and Update does
  // nothing.
  frames_ = 0;
}

void MoveListTool::Update() {
  if (frames_ < 0 || !demo || !demo->kineticPlan) return;
  // The first call makes this 1, so an empty plan can end the run from the third call on, not
  // before.
  ++frames_;
  // Done once the list has played out, or after 9 s at 60 frames a second (within the default
  // limit of 600 frames).
  if (frames_ > 2 && demo->kineticPlan->Count() == 0) Finish();
  // If the line above has already finished the run, frames_ is -1 and this test fails.
  if (frames_ >= 540) Finish();
}

void MoveListTool::Finish() {
  if (frames_ < 0) return;
  // Set before quitting, so a further Update returns at once and does not report again.
  frames_ = -1;
  engine::Log::Report("Reached " + Vector(demo->transform()->position()) + ", error " + Vector(demo->positionError) +
                      " (" + ToolOptions::Fixed(demo->positionError.magnitude(), 3) + " m)");
  engine::Application::Quit(0);
}
