#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/DisplayBackend.h"
#include "engine/display/GlSceneDrawer.h"

union SDL_Event;

namespace engine {

// A desktop window (SDL2) with an OpenGL 3.3 core context. The mouse is the touch screen: a
// press, its drags and its release are finger 0; Escape is the back key; while the engine's
// keyboard is open (a text field is being edited) SDL's text input is on and its typed text is
// the keyboard's; the window's drawn size
// (its pixels, also on a display that scales windows) is the screen's, from its opening and at
// every resize. Frames are shown at the display's refresh (vsync) when it has one.
class WindowBackend final : public DisplayBackend {
 public:
  // Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
  static bool DisplayAvailable();
  // An open window, or null with a logged error: at the screen's size, or with `fitDisplay` at
  // the largest 16:9 size up to 1920x1080 that fits nine tenths of the display's usable area.
  static std::unique_ptr<WindowBackend> Create(bool keepFrames, bool fitDisplay = false);
  // The 16:9 size that fits a display's usable area as above.
  static std::pair<int, int> FittingSize(int usableWidth, int usableHeight);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  std::string_view name() const override { return "window"; }
  void PollEvents() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;
  bool closeRequested() const override { return closeRequested_; }
  int drawCallsLastFrame() const override { return drawer_ ? drawer_->drawCalls() : 0; }

  // Turns one SDL event into engine input or a screen change; true for a request to close.
  // Public so that the event path can be shown without a window.
  static bool HandleEvent(const SDL_Event& event);
  // Starts SDL's text input when the engine's keyboard is open and stops it when it is closed.
  static void FollowKeyboard();
  // Drains SDL's event queue through HandleEvent; true when a close was asked.
  static bool DrainEvents();
  // The screen's size from the window's drawn size; mouse points are scaled from the window's
  // points to its pixels by the same ratio.
  static void FollowDrawableSize(void* window);

 private:
  WindowBackend() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool keepFrames_ = false;
  bool closeRequested_ = false;
  std::vector<uint8_t> lastFrame_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  uint64_t lastPresent_ = 0;
  std::unique_ptr<GlSceneDrawer> drawer_;
};

}  // namespace engine
