#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}

// The trainings on offer, as their buttons need them.
struct TrainingConfig {
  struct Training {
    std::string name;
    float energyCost = 0;
  };
};

// One training offer of a skill's training screen.
//
// A stand-in: pressing it does not start a training game yet (it only logs the training), and it
// neither checks nor takes the training's energy.
class TrainingButton : public engine::Component {
 public:
  TrainingConfig::Training training;
  engine::Ref<ui::Sprite> plusButtonSprite;

  // While the training lesson is due, removes the top layer (the lesson's highlight) first.
  void OnClick();

  // Whether the menu's training lesson is due; set by a module above (none: never due).
  static void SetLessonDueSource(std::function<bool()> source) { lessonDue_ = std::move(source); }

 private:
  static inline std::function<bool()> lessonDue_;
};
