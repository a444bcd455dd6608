/*
 * Creates the menu character once from its template, puts it at the loader's origin and sets up
 * its animator.
 */
#include "social/looks/CustomizationPlayerLoader.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

engine::Ref<engine::GameObject> CustomizationPlayerLoader::Place() {
  if (instance_ || characterTemplate.empty()) return instance_;
  instance_ = engine::Templates::Instantiate(characterTemplate, transform());
  // instance_ stays empty here, so a later call tries the template again.
  if (!instance_) return instance_;
  instance_->SetActive(true);
  instance_->transform()->SetLocalPosition(engine::Vector3::zero());
  instance_->transform()->SetLocalRotation(engine::Quaternion::identity());
  const engine::Ref<engine::Animator> animator = instance_->GetComponent<engine::Animator>();
  if (!animator) {
    engine::Log::Warning(instance_->ToString() + " has no animator to play the menu character's animations");
    // Placed all the same; just the controller and root motion are skipped.
    return instance_;
  }
  animator->SetController(animatorController);
  animator->SetApplyRootMotion(true);
  return instance_;
}
