#pragma once

#include "engine/Component.h"

// The base of screens: entered while it is the shown top of the navigation stack.
class UILayer : public engine::Component {
 public:
  // Whether the back key acts on this layer.
  bool escActivatesPop = true;
  bool isEntered = false;

  void Update() override;
  // Pops the top layer.
  virtual void OnBackPressed();
  virtual void OnEnter() { isEntered = true; }
  virtual void OnLeave() { isEntered = false; }
  bool IsBackPressed() const;
};
