#pragma once

#include "ui/UICamera.h"

namespace ui {

// Tells the screen-resize listeners that the screen changed size, as the event system does when
// it sees a new size (tests that change what a listener reads instead).
struct ScreenResizeForTests {
  static void Raise() { UICamera::screenResized().Raise(); }
};

}  // namespace ui
