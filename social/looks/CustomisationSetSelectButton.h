#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/CustomisationConfig.h"

class CustomisationSelectLayer;

// One tab button of the outfit screen: a click opens its look-set type; its selector mark shows
// while that type is the screen's active tab.
class CustomisationSetSelectButton : public engine::Component {
 public:
  CustomisationConfig::LookSetType myType = CustomisationConfig::LookSetType::Face;
  engine::Ref<CustomisationSelectLayer> layer;
  engine::Ref<engine::GameObject> selector;

  void OnClickToChangeSet();
  void Update() override;

 private:
  int shown_ = -1;  // the selector's state last set: -1 none yet, 0 hidden, 1 shown
};
