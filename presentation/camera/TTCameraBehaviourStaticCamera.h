#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// A fixed shot: cuts to its pose at the start and holds it.
class TTCameraBehaviourStaticCamera : public TTCameraBehaviour {
 public:
  engine::Vector3 lookAtPoint;
  engine::Vector3 position;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  const char* kindName() const override { return "StaticCamera"; }

 private:
  engine::Quaternion poseRotation() const;
};

void from_json(const nlohmann::json& j, TTCameraBehaviourStaticCamera& b);
