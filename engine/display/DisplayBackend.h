#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;

// The 2D drawing the screen toolkit asks of a backend, in screen pixels (origin bottom left).
// Calls come in back-to-front order; a clip rectangle limits what follows until it is changed.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A filled rectangle in a colour (alpha blended).
  virtual void FillRect(Rect rect, Color color) = 0;
  // A picture (one the image cache loaded, say), tinted by colour; false when it cannot be drawn.
  virtual bool DrawPicture(Rect rect, const Texture2D& picture, Color tint) = 0;
  // A region of a picture (`source` in its pixels from the top left: an atlas's sprite).
  virtual bool DrawPicture(Rect rect, const Texture2D& picture, Rect source, Color tint) = 0;
  // The same tinted from one colour along its top edge to another along its bottom; without its own
  // a canvas tints it in their mean.
  virtual bool DrawPictureShaded(Rect rect, const Texture2D& picture, Rect source, Color top, Color bottom) {
    return DrawPicture(rect, picture, source, (top + bottom) * 0.5f);
  }
  // A line of text whose baseline starts at (x, y), `size` pixels high; returns its width.
  virtual float DrawText(float x, float y, float size, std::string_view text, Color color) = 0;
  // Width of a line of text at a size, without drawing it.
  virtual float TextWidth(float size, std::string_view text) = 0;
  // Limits the drawing that follows to a rectangle; null clears the limit.
  virtual void SetClip(const Rect* clip) = 0;
  // A turned quad by its corners (bottom-left, top-left, top-right, bottom-right) in a colour, and
  // a picture's region on one; without their own a canvas draws the corners' bounds.
  virtual void FillQuad2D(const std::array<Vector2, 4>& corners, Color color) { FillRect(BoundsOf(corners), color); }
  virtual bool DrawPictureQuad2D(const std::array<Vector2, 4>& corners, const Texture2D& picture, Rect source,
                                 Color tint) {
    return DrawPicture(BoundsOf(corners), picture, source, tint);
  }
  static Rect BoundsOf(const std::array<Vector2, 4>& corners);
};

// A flat frame standing in the world: the world point of its origin and the world vectors of
// one of its units to the right and up.
struct WorldPlane {
  Vector3 origin;
  Vector3 right;
  Vector3 up;
  Vector3 At(float x, float y) const { return origin + right * x + up * y; }
};

// Flat pictures standing in the 3D world (marks lying on the table), drawn through the main
// camera over the scene's solids and hidden behind nearer ones. Corners are world points:
// bottom-left, top-left, top-right, bottom-right of the picture.
class WorldCanvas {
 public:
  virtual ~WorldCanvas() = default;
  virtual void FillQuad(const std::array<Vector3, 4>& corners, Color color) = 0;
  // A region of a picture (`source` in its pixels from the top left); false when it cannot be drawn.
  virtual bool DrawPictureQuad(const std::array<Vector3, 4>& corners, const Texture2D& picture, Rect source,
                               Color tint) = 0;
  // A line of text lying in a plane, its baseline starting at the plane's point (x, y), `size`
  // units high; returns its width in the plane's units.
  virtual float DrawTextInPlane(const WorldPlane& plane, float x, float y, float size, std::string_view text,
                                Color color) = 0;
  // Width of a line of text at a size, in the same units.
  virtual float TextWidth(float size, std::string_view text) = 0;
};

// Where the frames go and where input comes from: a null backend (headless, the default), the
// off-screen backend (frames drawn by Mesa into memory) and the desktop window. Main thread only.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual std::string_view name() const = 0;
  // Before each frame: window events become engine input (InputInjector) and screen changes.
  virtual void PollEvents() {}
  // After each frame: the scene drawn through its cameras, then the overlays.
  virtual void Present() {}
  // Writes the last presented frame as a PNG picture; false with a logged error when it cannot.
  virtual bool SaveScreenshot(const std::string& path);
  // Whether the user closed the window.
  virtual bool closeRequested() const { return false; }
  // Draw calls of the last presented frame (0 for a backend that draws nothing).
  virtual int drawCallsLastFrame() const { return 0; }
};

// The backend in use and the painters of the 2D layers above the scene.
class Display {
 public:
  static DisplayBackend& backend();
  // An empty pointer puts the null backend back.
  static void SetBackend(std::unique_ptr<DisplayBackend> backend);
  // A painter draws its layer onto the canvas after the scene; painters run in the order added.
  // Returns an id for RemoveOverlay.
  static int AddOverlay(std::function<void(Canvas&)> painter);
  static void RemoveOverlay(int id);
  // Runs every overlay on a canvas (backends call it once per frame).
  static void PaintOverlays(Canvas& canvas);
  // A painter of what stands in the world, run after the scene's solids with the main camera's
  // view, in the order added. Returns an id for RemoveWorldPainter.
  static int AddWorldPainter(std::function<void(WorldCanvas&)> painter);
  static void RemoveWorldPainter(int id);
  static void PaintWorld(WorldCanvas& canvas);
  // Where a point of the screen's layer (the screen-space trails, which stand with the screens'
  // widgets) lies in pixels: set by the screen toolkit's scaler; pixels themselves without one.
  using ScreenMapping = Vector3 (*)(Vector3);
  static void SetScreenMapping(ScreenMapping mapping);
  static Vector3 ScreenLayerToPixels(Vector3 point);
  // The null backend again (the overlays stay: they are registered once at start-up).
  static void Reset();
};

}  // namespace engine
