#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/setup/MatchParameters.h"

namespace firstgen {

class GameStartScript;
class PaddleControll;

// The scene "FirstGenerationMatch": the first-generation start script with its templates (ball,
// human, computer and online players, rooms), the in-match display and the match camera. The
// headless match plays it with --match --generation=first; no menu loads it (the earlier career's
// opponent buttons play in the match scene).
class FirstGenerationScene {
 public:
  static constexpr const char* kScene = "FirstGenerationMatch";
  static constexpr const char* kBallTemplate = "FirstGenerationBall";
  static constexpr const char* kHumanTemplate = "FirstGenerationHuman";
  static constexpr const char* kAiTemplate = "FirstGenerationAi";
  static constexpr const char* kRemoteTemplate = "FirstGenerationRemote";
  // The paddle test scene: a mouse-steered paddle that fires the ball on every press.
  static constexpr const char* kPaddleScene = "FirstGenerationPaddleTest";

  // Registers the templates, the scene and the headless generation "first".
  static void Register();
  // The templates alone (the scene and the tests build on them).
  static void RegisterTemplates();
  // Builds the scene's objects under a new root; the start script runs at its Start.
  static engine::Ref<GameStartScript> Build();
  // The paddle test scene's objects; its PaddleControll.
  static engine::Ref<PaddleControll> BuildPaddleTest();

 private:
  static void BuildScene();
  static void BuildPaddleScene() { BuildPaddleTest(); }
  static void BuildHeadless();
};

}  // namespace firstgen
