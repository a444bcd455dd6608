#pragma once

#include <functional>

#include "core/Seam.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class IntroLayer;
class MatchUI;
class MultiplayerGameDone;
class TableTennisGameStartScript;
class TableTennisGameTypeBase;
class TTCameraController;
class TableTennisMatchController;
class TextMessagesDisplay;

// The match scene's own objects: the main camera with the match camera controller (and the camera positioning
// component that nothing drives), the table's and floor's colliders, the arena's parts with the customizer that
// applies the match's look, the start script with the ball, ball machine and player templates (one per player kind),
// the game types by match type (the tutorial's with its steps), and the in-match display, whose camera buttons drive
// the match camera. The start script starts the match of the stored parameters once the scene is built.
class MatchSceneContent {
 public:
  static constexpr const char* kBallTemplate = "MatchBall";
  static constexpr const char* kBallMachineTemplate = "BallMachine";
  static constexpr const char* kPlayerAudioTemplate = "PlayerAudio";
  // The online opponent: full-body and racket-only.
  static constexpr const char* kRemotePlayerTemplate = "RemotePlayer";
  static constexpr const char* kRemoteRacketPlayerTemplate = "RemoteRacketPlayer";

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Camera> camera;
  engine::Ref<TTCameraController> cameraController;
  engine::Ref<TableTennisGameStartScript> starter;
  engine::Ref<MatchUI> ui;
  engine::Ref<TextMessagesDisplay> messages;
  engine::Ref<MultiplayerGameDone> gameDone;
  engine::Ref<IntroLayer> intro;

  // Registers the templates and builds everything under a new root "Match".
  static MatchSceneContent Build();
  // The display alone under parent: two score boards, centre messages, result screen, intro and
  // the buttons the rules show and hide.
  static MatchSceneContent BuildDisplay(const engine::Ref<engine::GameObject>& parent);

  // The seam of a developer game type that a higher module fills at start-up: the builder adds
  // its component under the given parent, and the start script lists it as its test match, which
  // it picks only with its test switch (--test-match, or the environment's TT_TEST_MATCH).
  struct TestGameTypeBuilder
      : SeamCall<engine::Ref<TableTennisGameTypeBase>(const engine::Ref<engine::GameObject>& parent)> {
    using SeamCall::SeamCall;
  };
  static bool TestMatchRequested();

  // The running match, once the start script has started it.
  engine::Ref<TableTennisMatchController> match() const;
};
