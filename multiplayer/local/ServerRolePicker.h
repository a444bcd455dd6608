#pragma once

#include <functional>
#include <memory>

#include "core/Seam.h"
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

  // The seam QuitScene calls: the menu scene (filled by the shell); empty does nothing.
  struct MenuLoader : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  void OnPickGameRole();
  void QuitScene();

  void OnEnable() override;
  void OnBackPressed() override { QuitScene(); }
};
