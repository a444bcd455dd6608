/*
 * Shows frames in an SDL window with an OpenGL context and turns SDL events into the engine's
 * touches, keys and text. PollEvents drains the queue and remembers a request to close; Present
 * draws, optionally keeps a copy for screenshots, swaps and holds the frame rate. Window sizes and
 * mouse positions come in points while the screen counts pixels, so a shared scale, renewed when
 * the window's size changes, links the two.
 */
#include "engine/display/WindowBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/display/OffscreenBackend.h"

namespace engine {
namespace {

void* SdlLoader(const char* name) { return SDL_GL_GetProcAddress(name); }

// Window points per drawn pixel (above 1 on a display that scales windows up).
struct PointScale {
  float x = 1.0f;
  float y = 1.0f;
};
// One scale for the whole process, so the free function ScreenPoint can reach it without a
// backend.
PointScale& Scale() {
  static PointScale scale;
  return scale;
}

// SDL's window rows run from the top; the engine's screen from the bottom.
Vector2 ScreenPoint(int x, int y) {
  const PointScale& s = Scale();
  // At scale 1 and a height of 1080, window row 0 becomes 1079 and row 1079 becomes 0.
  return {static_cast<float>(x) * s.x, static_cast<float>(Screen::height() - 1) - static_cast<float>(y) * s.y};
}

KeyCode KeyOf(SDL_Keycode key) {
  // SDL's letter and digit codes run without gaps, and KeyCode must do so too: SDLK_c is A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key and acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    // HandleEvent drops None, so keys not listed here never reach the game.
    default: return KeyCode::None;
  }
}

}  // namespace

bool WindowBackend::DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Answers true only when the program is asked to quit. The left mouse button plays the part of
// finger 0.
bool WindowBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        InputInjector::Touch(0, ScreenPoint(event.button.x, event.button.y), TouchPhase::Began);
      }
      break;
    case SDL_MOUSEMOTION:
      // Movement without the left button held is no touch and is ignored.
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
        InputInjector::Touch(0, ScreenPoint(event.motion.x, event.motion.y), TouchPhase::Moved);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        InputInjector::Touch(0, ScreenPoint(event.button.x, event.button.y), TouchPhase::Ended);
      }
      break;
    case SDL_TEXTINPUT: InputInjector::Text(event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats are kept from KeyDown, so a held key counts as one press.
      if (event.key.repeat != 0) {
        // A held Backspace keeps deleting while the keyboard types.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE && Input::keyboardOpen()) {
          InputInjector::Text(std::string(1, Input::kDeleteCharacter));
        }
      } else {
        if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
          event.type == SDL_KEYDOWN ? InputInjector::KeyDown(key) : InputInjector::KeyUp(key);
        }
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 && event.window.data2 > 0) {
        SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
        if (window != nullptr) {
          // The event carries points, so the size in pixels is asked of the window itself.
          FollowDrawableSize(window);
        } else {
          // Without a window to ask, the event's own size is taken and the scale stays as it was.
          Screen::SetResolution(event.window.data1, event.window.data2);
        }
      }
      break;
    default: break;
  }
  return false;
}

void WindowBackend::FollowKeyboard() {
  const bool open = Input::keyboardOpen();
  // SDL is called only when the two states differ, not on each poll.
  if (open == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (open) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool WindowBackend::DrainEvents() {
  // HandleEvent stands first in the loop's "or", so events queued after a quit are still handled
  // and not short-circuited away.
  bool close = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) close = HandleEvent(event) || close;
  return close;
}

std::pair<int, int> WindowBackend::FittingSize(int usableWidth, int usableHeight) {
  // Nine tenths of the usable area at 16:9, at most 1920 wide. An area of 1366 by 728 allows 1229
  // by width and 1164 by height, so the window is 1164 by 654.
  const int width = std::min({1920, usableWidth * 9 / 10, usableHeight * 9 / 10 * 16 / 9});
  // The floor wins even over a smaller display: the least size is 320 by 180.
  const int fitted = std::max(320, width);
  return {fitted, fitted * 9 / 16};
}

void WindowBackend::FollowDrawableSize(void* handle) {
  auto* window = static_cast<SDL_Window*>(handle);
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  SDL_GL_GetDrawableSize(window, &pixels, &pixelsHigh);
  // A window without a drawable area leaves the last scale and resolution in place.
  if (pixels <= 0 || pixelsHigh <= 0) return;
  // Pixels divided by points: 2560 pixels across 1280 points give 2.
  Scale() = {points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f,
             pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.0f};
  // The resolution is set only on a real change.
  if (pixels != Screen::width() || pixelsHigh != Screen::height()) Screen::SetResolution(pixels, pixelsHigh);
}

std::unique_ptr<WindowBackend> WindowBackend::Create(bool keepFrames, bool fitDisplay) {
  // Tested before SDL starts, so this failure leaves nothing to shut down.
  if (!DisplayAvailable()) {
    Log::Error("No display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)");
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  backend->keepFrames_ = keepFrames;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  int width = Screen::width(), height = Screen::height();
  SDL_Rect usable;
  // If the display's bounds cannot be had, the screen's present size is kept.
  if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    std::tie(width, height) = FittingSize(usable.w, usable.h);
  }
  SDL_Window* window =
      SDL_CreateWindow("Table tennis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    // The destructor shuts SDL down only when it has a window, so this path must do it itself,
    // after the error text is read.
    SDL_Quit();
    return nullptr;
  }
  // From here on the destructor cleans up, and later failures can simply return null.
  backend->window_ = window;
  backend->context_ = SDL_GL_CreateContext(window);
  if (backend->context_ == nullptr) {
    Log::Error(std::string("The window gives no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made current. If vsync is
  // refused, the wait in Present still limits the rate.
  SDL_GL_SetSwapInterval(1);
  // SDL types text from the start; here only while a field has the keyboard.
  FollowKeyboard();
  // The size the window got (a window manager may hold it smaller than asked) is the screen's.
  FollowDrawableSize(window);
  backend->drawer_ = std::make_unique<GlSceneDrawer>();
  // Needs the context current to load the OpenGL functions.
  if (!backend->drawer_->Init(&SdlLoader)) return nullptr;
  return backend;
}

WindowBackend::~WindowBackend() {
  if (context_ != nullptr) {
    // The drawer is released with its own context current, then the context goes, then the window.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    drawer_.reset();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_Quit();
  }
}

void WindowBackend::PollEvents() {
  FollowKeyboard();
  // DrainEvents stands first so the queue is emptied even after a close was requested; once set,
  // the request stays.
  closeRequested_ = DrainEvents() || closeRequested_;
}

void WindowBackend::Present() {
  int width = 0;
  int height = 0;
  // Asked anew for each frame, so drawing fits the window even before a resize event is handled.
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
  drawer_->DrawFrame(width, height);
  if (keepFrames_) {
    // Read before the swap, since the back buffer's content is undefined afterwards.
    lastFrame_ = drawer_->ReadPixels(width, height);
    lastWidth_ = width;
    lastHeight_ = height;
  }
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  // Without vsync the frames keep the game's frame rate.
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // The floor of 1 avoids a division by zero. With a billion ticks a second and 60 frames, a frame
  // lasts 16,666,666 ticks.
  const Uint64 frame = frequency / static_cast<Uint64>(std::max(1, Runtime::frameRate()));
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no earlier one to measure from. If 10,000,000 of those ticks have passed,
  // the rest comes to 6 whole milliseconds, rounded down.
  if (lastPresent_ != 0 && now - lastPresent_ < frame) {
    SDL_Delay(static_cast<Uint32>((frame - (now - lastPresent_)) * 1000 / frequency));
  }
  // Read again after the wait, so the next frame is measured from the end of this one.
  lastPresent_ = SDL_GetPerformanceCounter();
}

bool WindowBackend::SaveScreenshot(const std::string& path) {
  // With no kept frame, because keepFrames was off or nothing has been presented yet, the base
  // class answers.
  if (lastFrame_.empty()) return DisplayBackend::SaveScreenshot(path);
  // Uses the size stored with the frame, as the window may have been resized since. WritePng gets
  // a copy, so the same frame can be saved again.
  return WritePng(path, lastWidth_, lastHeight_, lastFrame_);
}

}  // namespace engine
