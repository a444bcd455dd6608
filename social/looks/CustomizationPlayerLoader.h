#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/AnimatorController.h"

// Places a character model into a menu scene: a switched-on instance of the template as the
// loader's child, at its origin and unturned, whose animator (on the instance's root) gets
// `animatorController` and moves the character by its root motion. It places when its object
// is created, or earlier when its builder calls Place before the object first becomes active.
class CustomizationPlayerLoader : public engine::Component {
 public:
  std::shared_ptr<const engine::AnimatorController> animatorController;
  // The character model template; empty: nothing is placed.
  std::string characterTemplate;

  void Awake() override { Place(); }
  // The placed instance; the first call places it, later ones answer the same one. Empty without
  // a template or when the template is not known. A model without an animator is placed as it
  // is (a warning is logged).
  engine::Ref<engine::GameObject> Place();
  const engine::Ref<engine::GameObject>& instance() const { return instance_; }

 private:
  engine::Ref<engine::GameObject> instance_;
};
