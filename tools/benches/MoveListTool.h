#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "tools/benches/MoveListDemo.h"

// The movement demo scene's settings, the asset "MoveListDemo": the start pose and the target of
// the path search, the authored move list, the keyboard hop lists and the demo's settings.
class MoveListDemoSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "MoveListDemo";
  engine::Vector3 startPosition;
  float startYaw = 0.0f;  // degrees about the vertical; 0 faces +z
  engine::Vector3 targetPosition;
  std::vector<MoveListDemo::MoveSegment> moveList;
  std::vector<KineticAnimationsStateEnum> leftKeyAnims;
  std::vector<KineticAnimationsStateEnum> rightKeyAnims;
  float crossFadeDuration = 0.0f;
  float timeScale = 1.0f;
  bool relativeCoordinates = false;
  bool useDesiredEnd = false;
  float animatorSpeed = 1.0f;
};
// Refuses unknown move names, empty key lists and a time scale or animator speed of 0 or less.
void from_json(const nlohmann::json& j, MoveListDemoSettings& settings);

// The tool scene "MoveListDemo" (`tabletennis-tools move-list [--search]`): a player body with its
// kinetic plan and the demo, set up from "MoveListDemo". With --search the list is replaced by the
// path search's moves to the target. The list is played; the report names each move and the
// pose error once the plan has played out (or after the frame limit), then it quits.
class MoveListTool : public engine::Component {
 public:
  static constexpr const char* kScene = "MoveListDemo";
  static void Register();

  engine::Ref<MoveListDemo> demo;

  void Start() override;
  void Update() override;

 private:
  void Finish();
  int frames_ = -1;
};
