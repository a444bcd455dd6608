#pragma once

#include "engine/Component.h"

// The base of screens: entered while it is the shown top of the navigation stack.
class UILayer : public engine::Component {
 public:
  // Whether the back key acts on this layer.
  bool escActivatesPop = true;
  bool isEntered = false;

  // The back key: a press this layer takes is used up, then OnBackPressed runs.
  void Update() override;
  // Pops the top layer.
  virtual void OnBackPressed();
  virtual void OnEnter() { isEntered = true; }
  virtual void OnLeave() { isEntered = false; }
  // Whether the back key was pressed this frame for this layer (entered, taking the key) and not
  // used up yet.
  bool IsBackPressed() const;
  // IsBackPressed, and the press used up: no other layer of the frame sees it, so a layer shown
  // again by this one's pop does not take the same press.
  bool TakeBackPress();
};
