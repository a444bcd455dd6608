#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

template <class... Args>
class Signal;

// The connect-only side of a Signal, which its owner hands out: a holder may connect a handler
// and end the connection, never raise the event. A connection ends when its ScopedConnection
// ends, or, connected with an owner, once that object is destroyed. A sink holds on to its
// signal: it is for connecting at once, not for keeping.
template <class... Args>
class Sink {
 public:
  using Handler = std::function<void(Args...)>;

  ScopedConnection Connect(Handler handler) { return event_->Connect(std::move(handler)); }
  // Also skipped (and dropped) once owner is destroyed.
  ScopedConnection Connect(Ref<Object> owner, Handler handler) {
    return event_->Connect(std::move(owner), std::move(handler));
  }
  // Connected for as long as owner lives: the connection ends with its owner, nobody keeps it.
  void ConnectFor(Ref<Object> owner, Handler handler) { event_->AddFor(std::move(owner), std::move(handler)); }
  // Connected for as long as the signal lives (a hook registered once for the process).
  void Add(Handler handler) { event_->Add(std::move(handler)); }
  // How many handlers are connected.
  size_t size() const { return event_->size(); }

 private:
  friend class Signal<Args...>;
  explicit Sink(Event<Args...>& event) : event_(&event) {}

  Event<Args...>* event_;
};

// An event that only its owner raises: the owner keeps the Signal private (or protected, for
// its subclasses) and hands out sink(). Handlers connected while it is raised wait for the next
// raise; disconnected ones are skipped (see Event).
template <class... Args>
class Signal {
 public:
  Sink<Args...> sink() { return Sink<Args...>(event_); }
  void Raise(Args... args) { event_.Invoke(std::forward<Args>(args)...); }
  size_t size() const { return event_.size(); }
  bool empty() const { return event_.empty(); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
