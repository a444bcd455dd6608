#pragma once

#include <string>

#include "engine/Component.h"

namespace firstgen {

// Small developer components of the debug screens, beside the display's AiTestButton. The cheats
// and the test-rooms screen are in DeveloperCheats.h, in a developer build only.

// Shows its object only when the configuration's debug flag is set.
class DebugOnlyActive : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DebugOnlyActive";
  void Awake() override;
};

// A click writes its name to the log.
class ButtonClickTest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ButtonClickTest";
  std::string buttonName;
  void OnClick() const;
};

// Its click does nothing: an access token is never shown.
class ShowAccessToken : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShowAccessToken";
  void OnClick() const {}
};

// With useConstMax off it draws one random count a frame from [min, max); nothing else.
class FramerateSlowDown : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FramerateSlowDown";
  int maxLoopIterations = 0;
  int minLoopIterations = 0;
  bool useConstMax = true;
  int lastDraw = 0;
  void Update() override;
};

// Empty on purpose: no members, and nothing uses it.
class ThisIsAnErrorOnPurpose {};

}  // namespace firstgen
