#include "core/ZbApplication.h"

#include "engine/Application.h"
#include "engine/Log.h"

void ZbApplication::OnQuitBehaviour::Run() {
  if (action) {
    action();
  } else {
    isFinished = true;
  }
}

void ZbApplication::Quit() { engine::Application::Quit(); }

void ZbApplication::AddOnQuitBehaviour(std::shared_ptr<OnQuitBehaviour> behaviour) {
  engine::Log::Info("ZbApplication.instance.AddOnQuitBehaviour");
  onQuitBehaviour = std::move(behaviour);
}

engine::RoutineHandle ZbApplication::DoQuit() {
  // The routine's first step may quit at once, and a quit outside a frame destroys this component.
  engine::Ref<ZbApplication> self(this);
  engine::RoutineHandle handle = StartCoroutine(DoQuitExecute());
  if (self) quitRoutine_ = handle;
  return handle;
}

void ZbApplication::CancelQuit() {
  engine::Log::Info("ZbApplication.instance.CancelQuit");
  if (quitRoutine_) {
    StopCoroutine(quitRoutine_);
    quitRoutine_ = {};
  }
  engine::Application::CancelQuit();
}

engine::Routine ZbApplication::DoQuitExecute() {
  engine::Log::Info("ZbApplication.instance.DoQuitExecute");
  for (;;) {
    if (!onQuitBehaviour || onQuitBehaviour->isFinished) {
      engine::Log::Info("Quitting");
      engine::Application::Quit();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}
