#pragma once

#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace ui {

// Lays its active children out in rows of `columns` cells (one row when 0), left to right and top
// to bottom from its own origin; every cell is as large as the largest child plus `padding` on
// each side.
class Table : public engine::Component {
 public:
  int columns = 0;
  engine::Vector2 padding;

  // Places the children now.
  void Reposition();
  int repositionCount() const { return repositionCount_; }

 private:
  int repositionCount_ = 0;
};

}  // namespace ui
