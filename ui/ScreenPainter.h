#pragma once

#include <vector>

namespace engine {
class Canvas;
}

namespace ui {

class Widget;

// Draws the toolkit's widgets through the drawing backend: in depth order (the depth of the
// nearest panel above, then the widget's own), over the scene and each clipped by its nearest
// clipping panel, or, under a world-space panel, flat in the world where they stand (labels too).
// A sprite is its atlas picture's region when the atlas library holds the atlas with a picture,
// else its rectangle in its colour and shown alpha: sliced by the atlas sprite's borders (the
// corners keep their size), tiled at the region's size, or filled from the left edge to its fill
// amount of the width (other fill directions are not drawn). A texture widget is its picture, a
// label its lines in the toolkit's colour markup, laid out as its overflow says and aligned by
// its pivot. World-space widgets are not clipped.
class ScreenPainter {
 public:
  // Adds the painter to the backend's overlays (once; the screens module does it at start-up).
  static void Install();
  static void Paint(engine::Canvas& canvas);
};

}  // namespace ui
