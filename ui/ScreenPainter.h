#pragma once

#include <vector>

namespace engine {
class Canvas;
}

namespace ui {

class Widget;

// Draws the toolkit's widgets over the scene through the drawing backend's canvas: in depth
// order (the depth of the nearest panel above, then the widget's own), each clipped by its
// nearest clipping panel. A sprite is its rectangle in its colour and shown alpha (atlas pictures
// are not drawn yet), a texture widget its picture, a label its lines in the toolkit's colour
// markup, one line per "\n", as high as the widget, aligned by its pivot.
class ScreenPainter {
 public:
  // Adds the painter to the backend's overlays (once; the screens module does it at start-up).
  static void Install();
  static void Paint(engine::Canvas& canvas);
};

}  // namespace ui
