/*
 * Holds one process-wide display state: the backend in use, the painters of the 2D and world
 * layers, and an optional screen mapping. A backend hands its canvas to PaintOverlays or
 * PaintWorld, which run the registered painters over it in the order added. Nothing here locks, so
 * calls have to stay on one thread.
 */
#include "engine/display/DisplayBackend.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

class NullBackend final : public DisplayBackend {
 public:
  std::string_view name() const override { return "null"; }
};

struct DisplayState {
  std::unique_ptr<DisplayBackend> backend = std::make_unique<NullBackend>();
  std::vector<std::pair<int, std::function<void(Canvas&)>>> overlays;
  std::vector<std::pair<int, std::function<void(WorldCanvas&)>>> worldPainters;
  // Overlays and world painters take their ids from this one counter, so an id from one list
  // matches nothing in the other: the first overlay may get 1 and the first world painter 2.
  int nextOverlay = 1;
  Display::ScreenMapping screenMapping = nullptr;
};

// Built on the first call, so code that registers a painter during static initialisation finds it
// ready.
DisplayState& State() {
  static DisplayState state;
  return state;
}

}  // namespace

Rect Canvas::BoundsOf(const std::array<Vector2, 4>& corners) {
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool DisplayBackend::SaveScreenshot(const std::string& path) {
  Log::Error("Cannot write the screenshot " + path + ": the " + std::string(name()) + " backend draws nothing");
  return false;
}

DisplayBackend& Display::backend() { return *State().backend; }

// The previous backend is destroyed by the assignment, so a reference kept from backend() ends
// here.
void Display::SetBackend(std::unique_ptr<DisplayBackend> backend) {
  State().backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

int Display::AddOverlay(std::function<void(Canvas&)> painter) {
  DisplayState& state = State();
  const int id = state.nextOverlay++;
  state.overlays.emplace_back(id, std::move(painter));
  return id;
}

void Display::RemoveOverlay(int id) {
  auto& overlays = State().overlays;
  std::erase_if(overlays, [id](const auto& entry) { return entry.first == id; });
}

void Display::PaintOverlays(Canvas& canvas) {
  for (auto& [id, painter] : State().overlays) {
    // A clip left by one painter would cut off the next one's drawing, hence the clearing before
    // each and after the last.
    canvas.SetClip(nullptr);
    painter(canvas);
  }
  canvas.SetClip(nullptr);
}

int Display::AddWorldPainter(std::function<void(WorldCanvas&)> painter) {
  DisplayState& state = State();
  const int id = state.nextOverlay++;
  state.worldPainters.emplace_back(id, std::move(painter));
  return id;
}

void Display::RemoveWorldPainter(int id) {
  auto& painters = State().worldPainters;
  std::erase_if(painters, [id](const auto& entry) { return entry.first == id; });
}

void Display::PaintWorld(WorldCanvas& canvas) {
  for (auto& [id, painter] : State().worldPainters) painter(canvas);
}

void Display::SetScreenMapping(ScreenMapping mapping) { State().screenMapping = mapping; }

Vector3 Display::ScreenLayerToPixels(Vector3 point) {
  const ScreenMapping mapping = State().screenMapping;
  return mapping != nullptr ? mapping(point) : point;
}

void Display::Reset() { State().backend = std::make_unique<NullBackend>(); }

}  // namespace engine
