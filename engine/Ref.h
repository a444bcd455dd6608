#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

// Generation of every handle slot; a handle is live while its generation matches.
inline std::vector<uint32_t> gSlotGenerations;

inline bool SlotAlive(uint32_t slot, uint32_t generation) {
  return slot < gSlotGenerations.size() && gSlotGenerations[slot] == generation;
}

// Reports a use of a dead or empty handle and stops the program.
[[noreturn]] void DeadHandleAccess();

}  // namespace detail

// Weak handle to a scene object or component. It turns false once the object is destroyed;
// the engine owns every scene object, a handle never does.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit like a null pointer
  // From a live engine object (T must be complete here).
  explicit Ref(T* object) {
    if (object != nullptr) {
      const Object* base = object;
      ptr_ = object;
      slot_ = SlotOf(base);
      generation_ = GenerationOf(base);
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT: derived-to-base like pointers
      : ptr_(other.ptr_), slot_(other.slot_), generation_(other.generation_) {}

  // The object, or nullptr when empty or destroyed.
  T* get() const { return ptr_ != nullptr && detail::SlotAlive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  void Reset() { *this = Ref(); }

  // Dynamic cast; empty when the object is not a U (or is gone).
  template <class U>
  Ref<U> As() const {
    T* p = get();
    return p != nullptr ? Ref<U>(dynamic_cast<U*>(p)) : Ref<U>();
  }

  // Handles compare by the object they reach: every dead handle equals an empty one.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    const bool alive = get() != nullptr;
    const bool otherAlive = other.get() != nullptr;
    if (!alive || !otherAlive) return alive == otherAlive;
    return slot_ == other.slot_;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  T* Checked() const {
    T* p = get();
    if (p == nullptr) detail::DeadHandleAccess();
    return p;
  }
  static uint32_t SlotOf(const Object* o);
  static uint32_t GenerationOf(const Object* o);

  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
