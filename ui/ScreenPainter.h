#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Canvas;
}

namespace ui {

class Label;
class Widget;

// Draws the toolkit's widgets through the drawing backend: in depth order (the depth of the
// nearest panel above, then the widget's own), over the scene and each clipped by its nearest
// clipping panel, or, under a world-space panel, flat in the world where they stand (labels too).
// Screen widgets stand in reference units, mapped to pixels by the canvas scaler. A sprite is its
// atlas picture's region when the atlas library holds the atlas with a picture (sliced by the
// atlas sprite's borders, the corners keeping their size, tiled at the region's size, or filled
// from the left edge to its fill amount of the width), else its skin style tinted by its colour
// (a filled one as long as its fill; other fill directions are not drawn). A texture widget is
// its picture, a label its lines in the toolkit's colour markup, laid out as its overflow says
// and aligned by its pivot, in the skin's text colour that reads on what lies under it unless it
// has a colour of its own, with a plate behind text that lies over the scene. World-space
// widgets are not clipped.
class ScreenPainter {
 public:
  // Adds the painter to the backend's overlays (once; the screens module does it at start-up).
  static void Install();
  static void Paint(engine::Canvas& canvas);

  // A label as the last frame painted it: its text's box in pixels, the colour of its text
  // outside the markup, whether that colour (or markup) is the label's own rather than the
  // skin's, and whether a plate lay behind it.
  struct PaintedLabel {
    const Label* label = nullptr;
    engine::Rect text;
    engine::Color color;
    bool ownColor = false;
    bool plate = false;
    // An opaque widget painted over the text's middle afterwards, which hides it, and the first
    // painted over any of it; null when none.
    const Widget* coveredBy = nullptr;
    const Widget* overlappedBy = nullptr;
    // The opaque widget of the label's own panel painted afterwards over the largest part of the
    // text (its letters lost there, wherever it lies; touching the box by its lines' leading, a
    // sixth of its height, does not count), and that part's area in pixels; null when none.
    const Widget* ownPanelOverlap = nullptr;
    float ownPanelOverlapArea = 0.0f;
  };
  // The last frame's labels; what was painted over them is worked out at the first read after
  // the frame (read them before the widgets change).
  static const std::vector<PaintedLabel>& lastLabels();
  // Off for a frame without text (what lies under the labels); on by default.
  static void SetTextShown(bool shown);
  // A screen widget's rectangle in pixels (through the canvas scaler).
  static engine::Rect ScreenRectOf(const Widget& widget);
};

}  // namespace ui
