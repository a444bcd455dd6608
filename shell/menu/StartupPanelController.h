#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The panel over the menu while the first cloud sync runs; one of its four states shows.
class StartupPanelController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> syncing;
  engine::Ref<engine::GameObject> loggingIn;
  engine::Ref<engine::GameObject> cantReachServer;
  engine::Ref<engine::GameObject> versionOutOfDate;

  void Init() { Show(syncing); }
  void LogIn() { Show(loggingIn); }
  void DisplayCantReachServer() { Show(cantReachServer); }
  void DisplayVersionOutOfDate() { Show(versionOutOfDate); }
  // Takes the panel down and shows the layer below.
  void FinishStartup();
  void OnContinue() { FinishStartup(); }
  // Leaves the game without the sync on quitting.
  void OnQuit();
  void OnUpdate();

 private:
  void Show(const engine::Ref<engine::GameObject>& state);
};
