#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayBackend.h"
#include "engine/display/GlSceneDrawer.h"

namespace engine {

// Frames drawn by Mesa's off-screen renderer (OSMesa, OpenGL 3.3 core) into memory at the
// screen's size; no window and no display needed. Input comes only from InputInjector.
class OffscreenBackend final : public DisplayBackend {
 public:
  // A backend with its context made current, or null with a logged error.
  static std::unique_ptr<OffscreenBackend> Create();
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  std::string_view name() const override { return "offscreen"; }
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;
  int drawCallsLastFrame() const override { return drawer_->drawCalls(); }

  // The last frame's pixels, RGBA rows from the top, at its size.
  std::vector<uint8_t> Pixels() const;
  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }
  GlSceneDrawer& drawer() { return *drawer_; }

 private:
  OffscreenBackend() = default;
  // Resizes the buffer to the screen's size and makes the context current on it.
  bool MakeCurrent();
  void* context_ = nullptr;
  std::vector<uint8_t> buffer_;
  int width_ = 0;
  int height_ = 0;
  // Made and dropped while the context is current.
  std::unique_ptr<GlSceneDrawer> drawer_ = std::make_unique<GlSceneDrawer>();
};

// Writes RGBA rows from the top as a PNG file; false with a logged error.
bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t> rgba);

}  // namespace engine
