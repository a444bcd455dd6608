#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Sprite;
}
class AcceptConnectionsHandler;

// The first screen of the racket demonstration: the game role offers this phone on the local
// link and waits for a controller (the game calibration opens when one connects); the back key
// returns to the menu scene.
class ServerRolePicker : public UILayer {
 public:
  engine::Ref<ui::Sprite> gameButton;
  engine::Vector3 testEulerInitDir{0, 0, 1};
  engine::Vector3 testEulerFinalDir{1, 0, 0};
  std::shared_ptr<AcceptConnectionsHandler> acceptor;

  // What QuitScene calls: the menu scene (set by the shell); unset does nothing.
  static void SetMenuLoader(std::function<void()> loader) { menuLoader_() = std::move(loader); }

  void OnPickGameRole();
  void QuitScene();

  void OnEnable() override;
  void OnBackPressed() override { QuitScene(); }

 private:
  static std::function<void()>& menuLoader_() {
    static std::function<void()> loader;
    return loader;
  }
};
