#pragma once

#include <vector>

namespace engine {
class Canvas;
}

namespace ui {

class Widget;

// Draws the toolkit's widgets through the drawing backend: in depth order (the depth of the
// nearest panel above, then the widget's own), over the scene and each clipped by its nearest
// clipping panel, or, under a world-space panel, as flat pictures where they stand in the world.
// A sprite is its atlas picture's region when the atlas library holds the atlas with a picture,
// else its rectangle in its colour and shown alpha (borders, tiling and fill amounts are not
// drawn yet), a texture widget its picture, a label its lines in the toolkit's colour markup,
// laid out as its overflow says and aligned by its pivot. Labels in the world are not drawn yet.
class ScreenPainter {
 public:
  // Adds the painter to the backend's overlays (once; the screens module does it at start-up).
  static void Install();
  static void Paint(engine::Canvas& canvas);
};

}  // namespace ui
