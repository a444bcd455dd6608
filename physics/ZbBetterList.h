#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace ZbPhysics {

namespace detail {
// Logs a list's misuse and ends the program: a bad index is a caller's fault that would
// otherwise read or write outside the list.
[[noreturn]] inline void ListFault(const std::string& what) {
  engine::Log::Error(what);
  std::abort();
}
}  // namespace detail

// A growable array that never shrinks on its own: the first Add makes 32 slots, every later
// growth doubles. Clear keeps the storage and its contents, so a list refilled each step
// allocates nothing once it has grown. Elements are held by value.
template <class T>
class ZbBetterList {
 public:
  // Greater than zero when left belongs after right.
  using CompareFunc = std::function<int(const T& left, const T& right)>;

  // A forward enumeration that reads the list's size and storage afresh at every advance:
  // elements added meanwhile are visited, removed ones are not. It cannot be restarted.
  class Enumerator {
   public:
    explicit Enumerator(const ZbBetterList& list) : list_(&list) {}
    bool MoveNext() {
      if (state_ == 0) {
        state_ = -1;
        if (!list_->buffer_) return false;
        index_ = 0;
      } else if (state_ == 1) {
        state_ = -1;
        ++index_;
      } else {
        return false;
      }
      if (index_ < list_->size_) {
        current_ = list_->buffer_[index_];
        state_ = 1;
        return true;
      }
      return false;
    }
    const T& Current() const { return current_; }

   private:
    const ZbBetterList* list_;
    int state_ = 0;
    int index_ = 0;
    T current_{};
  };

  // Range-for over the enumeration above (each element is a copy).
  class Iterator {
   public:
    explicit Iterator(const ZbBetterList* list) : enumerator_(*list) { done_ = !enumerator_.MoveNext(); }
    Iterator() : enumerator_(empty()) {}
    const T& operator*() const { return enumerator_.Current(); }
    Iterator& operator++() {
      done_ = !enumerator_.MoveNext();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return done_ != other.done_; }

   private:
    static const ZbBetterList& empty() {
      static const ZbBetterList list;
      return list;
    }
    Enumerator enumerator_;
    bool done_ = true;
  };

  ZbBetterList() = default;
  ZbBetterList(const ZbBetterList& other) { *this = other; }
  ZbBetterList& operator=(const ZbBetterList& other) {
    if (this == &other) return *this;
    Release();
    if (other.buffer_) {
      buffer_ = std::make_unique<T[]>(static_cast<size_t>(other.capacity_));
      capacity_ = other.capacity_;
      for (int i = 0; i < capacity_; ++i) buffer_[i] = other.buffer_[i];
      size_ = other.size_;
    }
    return *this;
  }
  ZbBetterList(ZbBetterList&& other) noexcept
      : buffer_(std::move(other.buffer_)),
        capacity_(std::exchange(other.capacity_, 0)),
        size_(std::exchange(other.size_, 0)) {}
  ZbBetterList& operator=(ZbBetterList&& other) noexcept {
    buffer_ = std::move(other.buffer_);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  int Count() const { return size_; }
  // The storage's length; 0 without storage.
  int capacity() const { return capacity_; }
  bool hasStorage() const { return buffer_ != nullptr; }

  // Index checked against Count (not the capacity): a bad index logs and ends the program.
  T& operator[](int i) {
    CheckIndex(i);
    return buffer_[i];
  }
  const T& operator[](int i) const {
    CheckIndex(i);
    return buffer_[i];
  }

  // 32 slots for a list without storage, else twice the capacity; the old slots move to the front.
  void AllocateMore() {
    long long wanted = buffer_ ? 2LL * capacity_ : 32;
    if (wanted < 32) wanted = 32;
    if (wanted > INT_MAX) wanted = INT_MAX;
    if (wanted <= capacity_) detail::ListFault("ZbBetterList cannot grow beyond " + std::to_string(capacity_));
    auto fresh = std::make_unique<T[]>(static_cast<size_t>(wanted));
    if (buffer_ && size_ > 0) {
      for (int i = 0; i < capacity_; ++i) fresh[i] = std::move(buffer_[i]);
    }
    buffer_ = std::move(fresh);
    capacity_ = static_cast<int>(wanted);
  }

  void Add(const T& item) {
    if (!buffer_ || size_ == capacity_) AllocateMore();
    buffer_[size_++] = item;
  }

  void AddRange(const ZbBetterList* other) {
    if (other == nullptr) return;
    for (int i = 0; i < other->size_; ++i) Add(other->buffer_[i]);
  }

  // An index at or beyond Count appends; a full list grows first.
  void Insert(int index, const T& item) {
    if (index < 0) detail::ListFault("ZbBetterList.Insert at negative index " + std::to_string(index));
    if (!buffer_ || size_ == capacity_) AllocateMore();
    if (index >= size_) {
      Add(item);
      return;
    }
    for (int i = size_; i > index; --i) buffer_[i] = std::move(buffer_[i - 1]);
    buffer_[index] = item;
    ++size_;
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  // Removes the first element equal to item.
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    RemoveSlot(i);
    return true;
  }

  void RemoveAt(int index) {
    if (index < 0) detail::ListFault("ZbBetterList.RemoveAt at negative index " + std::to_string(index));
    if (!buffer_ || index >= size_) return;
    RemoveSlot(index);
  }

  // The last element, its slot reset; the default value for an empty list.
  T Pop() {
    if (!buffer_ || size_ == 0) return T{};
    --size_;
    T item = std::move(buffer_[size_]);
    ResetSlot(size_);
    return item;
  }

  // Storage of exactly Count slots (none when empty); a full list is left alone.
  void Trim() {
    if (size_ <= 0) {
      Release();
      return;
    }
    if (size_ < capacity_) {
      auto fresh = std::make_unique<T[]>(static_cast<size_t>(size_));
      for (int i = 0; i < size_; ++i) fresh[i] = std::move(buffer_[i]);
      buffer_ = std::move(fresh);
      capacity_ = size_;
    }
  }

  // Trims, then lends out the list's own storage (empty for an empty list).
  std::span<T> ToArray() {
    Trim();
    if (!buffer_) return {};
    return std::span<T>(buffer_.get(), static_cast<size_t>(capacity_));
  }

  // Count 0; the storage and what it holds stay.
  void Clear() { size_ = 0; }

  void Release() {
    buffer_.reset();
    capacity_ = 0;
    size_ = 0;
  }

  // Bubble sort, stable; an ordered list costs one pass.
  template <class Compare>
  void Sort(Compare&& compare) {
    const int max = size_ - 1;
    int start = 0;
    while (start < max) {
      bool changed = false;
      for (int j = start; j < max; ++j) {
        if (compare(buffer_[j], buffer_[j + 1]) > 0) {
          std::swap(buffer_[j], buffer_[j + 1]);
          changed = true;
        } else if (!changed) {
          start = j == 0 ? 0 : j - 1;
        }
      }
      if (!changed) return;
    }
  }

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  Iterator begin() const { return Iterator(this); }
  Iterator end() const { return Iterator(); }

 private:
  // The first element equal to item, or -1.
  int IndexOf(const T& item) const {
    if (!buffer_) return -1;
    const T* begin = buffer_.get();
    const T* found = std::find(begin, begin + size_, item);
    return found == begin + size_ ? -1 : static_cast<int>(found - begin);
  }
  void CheckIndex(int i) const {
    if (i < 0 || i >= size_) {
      detail::ListFault("ZbBetterList index " + std::to_string(i) + " is outside its " + std::to_string(size_) +
                        " elements");
    }
  }
  // Moves the later elements one slot down and resets the slot left at the end (slot i is
  // overwritten, or is that slot).
  void RemoveSlot(int i) {
    --size_;
    std::move(buffer_.get() + i + 1, buffer_.get() + size_ + 1, buffer_.get() + i);
    ResetSlot(size_);
  }
  // A vacated slot lets go of what it held. An element that can be copied bit by bit holds
  // nothing to let go of, and no slot at or beyond Count can be read, so its slot is left as is.
  void ResetSlot(int i) {
    if constexpr (!std::is_trivially_copyable_v<T>) buffer_[i] = T{};
  }

  std::unique_ptr<T[]> buffer_;
  int capacity_ = 0;
  int size_ = 0;
};

}  // namespace ZbPhysics
