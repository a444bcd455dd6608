#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Object;

namespace detail {

// The part of an event's handler list a connection reaches (through a weak pointer).
class EventSlots {
 public:
  virtual ~EventSlots() = default;
  virtual bool Remove(int token) = 0;
  virtual bool Contains(int token) const = 0;
};

}  // namespace detail

// Move-only handle of one handler added with Event::Connect: the handler is removed when the
// connection is destroyed, disconnected or assigned over. It does nothing once the event is gone.
class [[nodiscard]] ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(ScopedConnection&& other) noexcept
      : slots_(std::move(other.slots_)), token_(std::exchange(other.token_, 0)) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      std::weak_ptr<detail::EventSlots> slots = std::move(other.slots_);
      const int token = std::exchange(other.token_, 0);
      Disconnect();
      slots_ = std::move(slots);
      token_ = token;
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    const std::shared_ptr<detail::EventSlots> live = slots_.lock();
    const int token = std::exchange(token_, 0);
    slots_.reset();
    if (live) live->Remove(token);
  }
  // True while the handler is on a live event (and its owner, when it has one, lives).
  bool connected() const {
    auto live = slots_.lock();
    return live && live->Contains(token_);
  }

 private:
  template <class... Args>
  friend class Event;
  ScopedConnection(std::weak_ptr<detail::EventSlots> slots, int token) : slots_(std::move(slots)), token_(token) {}

  std::weak_ptr<detail::EventSlots> slots_;
  int token_ = 0;
};

// Small multicast delegate. Add returns a token for Remove; Connect returns a ScopedConnection.
// Handlers may add or remove handlers while the event is being raised: removed ones are
// skipped, added ones wait for the next raise. A copy of an event takes the handlers added with
// Add, not the connected ones; a move takes everything, connections included.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Event() = default;
  Event(const Event& other) : state_(other.state_ ? other.state_->Clone() : nullptr) {}
  Event& operator=(const Event& other) {
    if (this != &other) state_ = other.state_ ? other.state_->Clone() : nullptr;
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() = default;

  Token Add(Handler handler) {
    if (!handler) return 0;
    return Slots().Push(std::move(handler), {}, Entry::kPlain);
  }
  // The handler stays until the returned connection ends.
  ScopedConnection Connect(Handler handler) {
    if (!handler) return {};
    const Token token = Slots().Push(std::move(handler), {}, Entry::kConnected);
    return ScopedConnection(state_, token);
  }
  // Also skipped (and dropped) once owner is destroyed, even while its memory still lives.
  ScopedConnection Connect(Ref<Object> owner, Handler handler) {
    if (!handler || !owner) return {};
    const Token token = Slots().Push(std::move(handler), owner, Entry::kOwned);
    return ScopedConnection(state_, token);
  }
  // The handler stays while owner lives: it is dropped once owner is destroyed (no connection to
  // keep).
  void AddFor(Ref<Object> owner, Handler handler) {
    if (!handler || !owner) return;
    Slots().Push(std::move(handler), owner, Entry::kOwned);
  }
  // False when the token is unknown (or already removed).
  bool Remove(Token token) { return state_ && state_->Remove(token); }
  void Clear() {
    if (!state_) return;
    for (auto& e : state_->entries) e.live = false;
    state_->live = 0;
    state_->Compact();
  }
  size_t size() const { return state_ ? state_->live : 0; }
  bool empty() const { return size() == 0; }

  void Invoke(Args... args) {
    if (!state_) return;
    // Held here: a handler may destroy the event.
    const std::shared_ptr<State> state = state_;
    RaiseScope scope{*state};
    // The list only grows while raising; handlers live on the heap, so a running one stays put.
    const size_t count = state->entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = state->entries[i];
      if (!e.live) continue;
      if (e.kind == Entry::kOwned && !e.owner) {
        state->Drop(e);
        continue;
      }
      Handler& handler = *e.handler;
      handler(args...);
    }
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    enum Kind { kPlain, kConnected, kOwned };
    Token token = 0;
    std::unique_ptr<Handler> handler;
    Ref<Object> owner;
    Kind kind = kPlain;
    bool live = true;
  };

  class State final : public detail::EventSlots {
   public:
    std::vector<Entry> entries;
    Token nextToken = 1;
    size_t live = 0;
    int raising = 0;

    Token Push(Handler handler, Ref<Object> owner, typename Entry::Kind kind) {
      const Token token = nextToken++;
      entries.push_back({token, std::make_unique<Handler>(std::move(handler)), owner, kind, true});
      ++live;
      return token;
    }
    void Drop(Entry& e) {
      e.live = false;
      --live;
    }
    bool Remove(int token) override {
      for (auto& e : entries) {
        if (e.token == token && e.live) {
          Drop(e);
          Compact();
          return true;
        }
      }
      return false;
    }
    bool Contains(int token) const override {
      for (const auto& e : entries) {
        if (e.token == token) return e.live && (e.kind != Entry::kOwned || e.owner);
      }
      return false;
    }
    // Frees removed handlers once no raise is running. A handler's destructor may remove or add
    // others (a captured connection), so each one is freed after the list is consistent again.
    void Compact() {
      if (raising > 0 || live == entries.size()) return;
      ++raising;
      while (live < entries.size()) {
        size_t keep = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
          if (!entries[i].live) continue;
          if (i != keep) std::swap(entries[keep], entries[i]);
          ++keep;
        }
        while (!entries.empty() && !entries.back().live) {
          Entry dead = std::move(entries.back());
          entries.pop_back();
        }
      }
      --raising;
    }
    std::shared_ptr<State> Clone() const {
      auto copy = std::make_shared<State>();
      copy->nextToken = nextToken;
      for (const auto& e : entries) {
        if (!e.live || e.kind != Entry::kPlain) continue;
        copy->entries.push_back({e.token, std::make_unique<Handler>(*e.handler), {}, Entry::kPlain, true});
        ++copy->live;
      }
      return copy;
    }
  };

  // Marks a raise; compacts when the outermost one ends, also when a handler throws.
  struct RaiseScope {
    State& state;
    explicit RaiseScope(State& s) : state(s) { ++state.raising; }
    ~RaiseScope() {
      --state.raising;
      state.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
  };

  State& Slots() {
    if (!state_) state_ = std::make_shared<State>();
    return *state_;
  }

  // Shared so connections can tell when the event is gone; null until the first handler.
  std::shared_ptr<State> state_;
};

}  // namespace engine
