#pragma once

#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/TTCameraController.h"

namespace camera_testing {

// A ball that stays where it is put and takes no part in a rally.
class StillBall : public MatchBall {
 public:
  void BindMatch(engine::Ref<MatchControllerInterface>, std::shared_ptr<RallyContext>, OnContactsQueued,
                 OnMissedServe) override {}
  std::span<const Contact> contacts() const override { return {}; }
  bool isBallInGame() const override { return inGame; }
  void SetBallInGame(bool value) override { inGame = value; }
  bool isServeBall() const override { return false; }
  engine::Ref<TableTennisPlayerBase> playerThatHitBall() const override { return {}; }
  float hitQuality() const override { return 0.0f; }
  bool HasStageFromTableSide(int) const override { return false; }
  bool inGame = false;
};

// What the rig's match state answers; tests change it between frames.
struct FakeMatch {
  bool paused = false;
  float timeScale = 1.0f;
  engine::Ref<MatchBall> ball;
};

// The match camera: "Main Camera" with the engine camera and a controller running `db`, reading
// `match` (which must outlive the rig's use).
struct CameraRig {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Camera> camera;
  engine::Ref<TTCameraController> controller;
  engine::Ref<engine::Transform> transform() const { return object->transform(); }
};
CameraRig MakeCameraRig(std::shared_ptr<CameraBehavioursDB> db, FakeMatch* match = nullptr);

// A still ball at a position.
engine::Ref<StillBall> MakeBall(engine::Vector3 position);

// A touch-controlled human player whose own updates are off: its body stands at `position` on
// the half of `side`; tests set its fields.
engine::Ref<TableTennisHumanPlayer> MakeHuman(engine::Vector3 position, int side);

}  // namespace camera_testing
