/*
 * Declares the button that switches between a hired and an available view and carries out the
 * purchase.
 */
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
}
class TrainingAspectLayer;

// Hires the trainer, who doubles every training's boosts, for cash.
class BuyTrainerButton : public engine::Component {
 public:
  // May stay empty; OnBuy refreshes it only when set.
  engine::Ref<TrainingAspectLayer> trainingLayer;
  engine::Ref<engine::GameObject> hired;
  engine::Ref<engine::GameObject> available;
  engine::Ref<ui::Label> priceLabel;
  // One value for the label, the question, the funds check and the charge.
  int32_t cost = 20;

  static engine::Ref<BuyTrainerButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                             engine::Vector3 position);

  void Init();
  void ShowHired();
  void ShowAvailable();
  void OnClick();
  void OnBuy(bool success);

  // Ownership may change while hidden, so it is read again.
  void OnEnable() override { Init(); }
};
