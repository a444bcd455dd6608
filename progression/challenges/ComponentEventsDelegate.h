#pragma once

#include "engine/Ref.h"
#include "match/setup/MatchEventsDelegate.h"

class MatchControllerInterface;

// The match holds its events delegate shared; a scene component is reached through this handle,
// which does nothing once the component is gone.
template <class T>
class ComponentEventsDelegate : public MatchEventsDelegate {
 public:
  explicit ComponentEventsDelegate(engine::Ref<T> component) : component_(std::move(component)) {}
  void StartMatch(MatchControllerInterface& match) override {
    if (component_) component_->StartMatch(match);
  }
  // The component shows its own result: the match shows nothing.
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override {
    if (component_) component_->MatchComplete(match);
    return std::nullopt;
  }

 private:
  engine::Ref<T> component_;
};
