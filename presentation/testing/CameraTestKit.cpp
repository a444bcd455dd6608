/*
 * Builds the scene objects that camera tests need: a camera rig, a still ball and a human player
 * that does not update itself.
 */
#include "presentation/testing/CameraTestKit.h"

#include "engine/Transform.h"
#include "match/kinetic/KineticPlan.h"

namespace camera_testing {

CameraRig MakeCameraRig(std::shared_ptr<CameraBehavioursDB> db, FakeMatch* match) {
  CameraRig rig;
  rig.object = engine::GameObject::Create("Main Camera");
  // Kept inactive while it is put together, so the controller first becomes active with its
  // database and match state already set.
  rig.object->SetActive(false);
  rig.camera = rig.object->AddComponent<engine::Camera>();
  rig.controller = rig.object->AddComponent<TTCameraController>();
  rig.controller->database = std::move(db);
  if (match != nullptr) {
    // The lambdas hold the raw pointer and read the fields at each call, so a test's later changes
    // are seen without setting the state again.
    rig.controller->SetMatchState(
        {[match] { return match->paused; }, [match] { return match->timeScale; }, [match] { return match->ball; }});
  }
  rig.object->SetActive(true);
  return rig;
}

engine::Ref<StillBall> MakeBall(engine::Vector3 position) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  object->transform()->SetPosition(position);
  return object->AddComponent<StillBall>();
}

engine::Ref<TableTennisHumanPlayer> MakeHuman(engine::Vector3 position, int side) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Human");
  engine::GameObject::Create("Body", object->transform());
  const engine::Ref<TableTennisHumanPlayer> human = object->AddComponent<TableTennisHumanPlayer>();
  // Both the player and its plan, if it has one, are switched off before the position is set.
  human->SetEnabled(false);
  if (const engine::Ref<KineticPlan> plan = human->kineticPlan()) plan->SetEnabled(false);
  human->SetPlayerPosition(position);
  human->tableSide = side;
  return human;
}

}  // namespace camera_testing
