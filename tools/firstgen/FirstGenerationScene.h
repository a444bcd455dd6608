#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace firstgen {

class GameStartScript;

// The scene "FirstGenerationMatch": the first-generation start script with its templates (ball,
// human, computer and online players, rooms), the in-match display and the match camera. The
// headless match plays it with --match --generation=first.
class FirstGenerationScene {
 public:
  static constexpr const char* kScene = "FirstGenerationMatch";
  static constexpr const char* kBallTemplate = "FirstGenerationBall";
  static constexpr const char* kHumanTemplate = "FirstGenerationHuman";
  static constexpr const char* kAiTemplate = "FirstGenerationAi";
  static constexpr const char* kRemoteTemplate = "FirstGenerationRemote";

  // Registers the templates, the scene and the headless generation "first".
  static void Register();
  // The templates alone (the scene and the tests build on them).
  static void RegisterTemplates();
  // Builds the scene's objects under a new root; the start script runs at its Start.
  static engine::Ref<GameStartScript> Build();

 private:
  static void BuildScene();
  static void BuildHeadless();
};

}  // namespace firstgen
