#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// Whether a training runs, and the time left ("No Active Training", 00:00 when none).
class TrainingTimer : public engine::Component {
 public:
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> timer;

  void UpdateTimer();
  void Update() override { UpdateTimer(); }

 private:
  // Texts last written, so an unchanged second writes nothing.
  std::string shownTitle_;
  std::string shownTimer_;
};
