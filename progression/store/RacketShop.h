#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "screens/navigation/UILayer.h"

// The racket shop's stage screen: while shown, the scene's backgrounds give way to the racket
// stage, whose environment turns about the world's up axis, and the advert banner is hidden.
class RacketShop : public UILayer {
 public:
  static constexpr const char* kTypeName = "RacketShop";

  std::vector<engine::Ref<engine::GameObject>> background;
  engine::Ref<engine::GameObject> racketShopEnv;
  engine::Ref<engine::Transform> envirnonment;
  float rotSpeed = 40.0f;
  float rotTime = 0.0f;

  // The screen named `name` under root (hidden), with its stage (hidden) under stageRoot.
  static engine::Ref<RacketShop> Build(const engine::Ref<engine::GameObject>& root, const std::string& name,
                                       const engine::Ref<engine::GameObject>& stageRoot);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
