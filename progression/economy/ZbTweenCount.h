#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/cutscene/Cutscene.h"

namespace ui {
class Label;
}

// A cutscene action that counts a label from one whole number to another over its duration.
class ZbTweenCount : public engine::CutsceneAction {
 public:
  engine::Ref<ui::Label> label;
  int32_t from = 0;
  int32_t to = 0;

  void OnStart() override;
  void OnUpdate(float elapsed) override;
  void OnEnd() override;

 private:
  void Show(int64_t value);
  int64_t shown_ = INT64_MIN;
};
