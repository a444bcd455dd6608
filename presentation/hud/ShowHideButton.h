#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// A button that turns each of its objects to the opposite of its own active state.
class ShowHideButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj;
  std::vector<engine::Ref<engine::GameObject>> objs;

  void OnClick() {
    if (obj) obj->SetActive(!obj->activeSelf());
    for (const auto& o : objs) {
      if (o) o->SetActive(!o->activeSelf());
    }
  }
};
