#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/TypeName.h"

// How a module reaches up to one above it: the higher module's registration fills a seam at
// start-up, the lower one calls through it. Each seam is a type with one slot, as a locator:
// Seam<T>::Emplace puts its implementation in, Find or Value read it, Reset empties it.
//
// The registrations are process-wide: an engine reset keeps them. A module's registration opens
// its level first (SeamRegistry::OpenLevel("progression")); every seam first filled while that
// level is the latest belongs to it. At shutdown the levels unregister in reverse, the last
// opened first, and inside a level the seams filled last are emptied first, so tear-down mirrors
// start-up.
class SeamRegistry {
 public:
  // Opens the registration level of `module`; seams first filled from now on belong to it.
  static void OpenLevel(std::string module);
  // The open levels, lowest first (a level opened before any module's is named "").
  static std::vector<std::string> levels();
  // How many levels are open: a mark for UnregisterTo.
  static size_t levelCount();
  // Unregisters the levels after the first `mark` ones, the last opened first: each level's seams
  // are emptied, the latest filled first, and the level is closed.
  static void UnregisterTo(size_t mark);
  // Unregisters every level (shutdown).
  static void UnregisterAll() { UnregisterTo(0); }

 private:
  template <class T>
  friend class Seam;
  // Notes that a seam was filled: it belongs to the latest level until it is emptied.
  static void Record(void (*empty)());
  // Forgets a seam emptied outside the tear-down.
  static void Forget(void (*empty)());
};

// The slot of seam T. An interface is filled with its implementation
// (Seam<PlayerSources>::Emplace<SavedPlayerSources>()); a seam that is one function is a type of
// its own over SeamCall (below).
template <class T>
class Seam {
 public:
  using Handle = std::shared_ptr<T>;

  // Makes an Impl (T or a subclass) from `args` and puts it in, dropping the one before.
  template <class Impl = T, class... Args>
  static Impl& Emplace(Args&&... args) {
    static_assert(std::is_base_of_v<T, Impl>, "a seam holds T or a subclass of T");
    auto made = std::make_shared<Impl>(std::forward<Args>(args)...);
    Impl& kept = *made;
    Reset(std::move(made));
    return kept;
  }
  // Puts `handle` in (null empties): what Handle() gave puts a previous implementation back.
  static void Reset(Handle handle) {
    if (!handle) {
      Reset();
      return;
    }
    if (!recorded()) {
      recorded() = true;
      SeamRegistry::Record(&EmptyForTearDown);
    }
    slot() = std::move(handle);
  }
  // Empties the slot.
  static void Reset() {
    if (recorded()) {
      recorded() = false;
      SeamRegistry::Forget(&EmptyForTearDown);
    }
    Handle dropped = std::move(slot());
  }
  static bool HasValue() { return slot() != nullptr; }
  // The implementation, or null when nothing is registered.
  static T* Find() { return slot().get(); }
  // The implementation; the seam must be filled (a registration every build makes).
  static T& Value() {
    if (T* found = Find()) return *found;
    engine::Log::Error("Nothing registered for " + engine::TypeNameOf<T>() + ": its module's registration fills it");
    std::abort();
  }
  // A share of what is in, to put back later with Reset(handle).
  static Handle Share() { return slot(); }

 private:
  static Handle& slot() {
    static Handle held;
    return held;
  }
  static bool& recorded() {
    static bool is = false;
    return is;
  }
  static void EmptyForTearDown() {
    recorded() = false;
    Handle dropped = std::move(slot());
  }
};

// A seam that is one function: each seam is a type of its own, so it has a slot of its own.
//   struct PlayerNameSource : SeamCall<std::string()> { using SeamCall::SeamCall; };
//   Seam<PlayerNameSource>::Emplace(&saved_player::Name);
//   if (const auto* source = Seam<PlayerNameSource>::Find()) name = (*source)();
template <class Signature>
class SeamCall;

template <class R, class... Args>
class SeamCall<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_base_of_v<SeamCall, std::decay_t<F>> && std::is_invocable_r_v<R, F&, Args...>) SeamCall(F call)
      : call_(std::move(call)) {}  // NOLINT: a function converts to its seam

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

 private:
  std::function<R(Args...)> call_;
};
