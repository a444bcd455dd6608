#include "engine/display/DisplayBackend.h"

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
  int nextOverlay = 1;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

}  // namespace

bool DisplayBackend::SaveScreenshot(const std::string& path) {
  Log::Error("Cannot write the screenshot " + path + ": the " + std::string(name()) + " backend draws nothing");
  return false;
}

DisplayBackend& Display::backend() { return *State().backend; }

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

void Display::Reset() { State().backend = std::make_unique<NullBackend>(); }

}  // namespace engine
