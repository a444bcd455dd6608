#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "presentation/camera/CameraGroupType.h"
#include "presentation/camera/TTCameraBehaviour.h"
#include "presentation/camera/TTCameraBehaviourFlyAroundObject.h"
#include "presentation/camera/TTCameraBehaviourFollowPosition.h"
#include "presentation/camera/TTCameraBehaviourLookAtBall.h"
#include "presentation/camera/TTCameraBehaviourObserveAction.h"
#include "presentation/camera/TTCameraBehaviourPlayCamera.h"
#include "presentation/camera/TTCameraBehaviourPrepareForAction.h"
#include "presentation/camera/TTCameraBehaviourRacketPlayer.h"
#include "presentation/camera/TTCameraBehaviourServeCamera.h"
#include "presentation/camera/TTCameraBehaviourStaticCamera.h"
#include "presentation/camera/TTCameraBehaviourZoomToPlayer.h"

// The authored camera behaviours ("CameraBehavioursDB"), one list per kind, and the rule that
// picks the behaviour for a camera group and a gameplay situation. The asset owns the behaviours;
// the joined list and the controller only point at them, so the lists must not change once the
// joined list is built.
class CameraBehavioursDB : public AssetSingleton<CameraBehavioursDB> {
 public:
  using CameraGroupType = ::CameraGroupType;
  using GameplayIntervalType = TTCameraBehaviour::GameplayIntervalType;

  // Work record of UsedCameraGroupTypes.
  struct CameraGroupStatus {
    CameraGroupType type = CameraGroupType::Group0;
    int32_t usedTimes = 0;
  };

  std::vector<TTCameraBehaviourPrepareForAction> prepareBehaviours;
  std::vector<TTCameraBehaviourObserveAction> observeBehaviours;
  std::vector<TTCameraBehaviourFollowPosition> followBehaviours;
  std::vector<TTCameraBehaviourFlyAroundObject> flyAroundObjectBehaviours;
  std::vector<TTCameraBehaviourPlayCamera> playCameras;
  std::vector<TTCameraBehaviourServeCamera> serveCameras;
  std::vector<TTCameraBehaviourLookAtBall> lookAtCameras;
  std::vector<TTCameraBehaviourZoomToPlayer> zoomCameras;
  std::vector<TTCameraBehaviourRacketPlayer> racketCameras;
  std::vector<TTCameraBehaviourStaticCamera> staticCameras;

  // Every behaviour, static cameras first, then the other lists in field order; built on the
  // first call, the same list afterwards.
  const std::vector<TTCameraBehaviour*>& GetAllBehaviours();
  // The groups at least one behaviour supports, in ascending value (index = saved view number).
  std::vector<CameraGroupType> UsedCameraGroupTypes();
  // The first behaviour of the joined list for the situation and the group, else the first for
  // the situation whatever its groups, else null.
  TTCameraBehaviour* GetCameraBehaviour(CameraGroupType groupType, GameplayIntervalType gameIntervalType);

 private:
  std::unique_ptr<std::vector<TTCameraBehaviour*>> allBehaviours_;
};

void from_json(const nlohmann::json& j, CameraBehavioursDB& db);
