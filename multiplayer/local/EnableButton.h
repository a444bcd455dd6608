#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// A button that gives way to a second panel: its own object hides and layer2 shows.
class EnableButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> layer2;

  void EnableLayer2();
};
