#pragma once

// What a record header needs: the forward declarations of the descriptors, the box of a nested
// record and the store of kept unknown fields. The encoding engine itself is RecordDescriptor.h,
// included by the records' .cpp files only. See RecordDescriptor.h for how a record is declared.

#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class EnumDescriptor;
template <typename T>
class RecordDescriptor;

// A record type whose table describes exactly it (a type derived from a record is not one).
template <typename T>
concept SavedRecord = std::same_as < decltype(T::Descriptor()),
        const RecordDescriptor<T>
& > ;

// Raw unknown fields (header and payload) kept by a record, in the order they were read.
using ProtoExtensionStore = std::vector<uint8_t>;

// A nested record that may be none: an optional value held on the heap, so that a record header
// can name a nested record type it only forward declares. Copies are deep; two boxes are equal
// when both are none or both hold equal records.
template <typename R>
class Nested {
 public:
  Nested() = default;
  Nested(const R& value) { emplace(value); }        // NOLINT: implicit like std::optional
  Nested(R&& value) { emplace(std::move(value)); }  // NOLINT
  Nested(const Nested& other) {
    if (other.ptr_) ptr_ = Ptr(other.ops()->clone(*other.ptr_), Deleter{other.ops()});
  }
  Nested(Nested&& other) noexcept = default;
  Nested& operator=(const Nested& other) {
    if (this != &other) *this = Nested(other);
    return *this;
  }
  Nested& operator=(Nested&& other) noexcept = default;
  ~Nested() = default;

  template <typename... Args>
  R& emplace(Args&&... args) {
    ptr_ = Ptr(new R(std::forward<Args>(args)...), Deleter{&OpsFor()});
    return *ptr_;
  }
  void reset() { ptr_.reset(); }

  bool has_value() const { return ptr_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  R& operator*() { return *ptr_; }
  const R& operator*() const { return *ptr_; }
  R* operator->() { return ptr_.get(); }
  const R* operator->() const { return ptr_.get(); }
  R* get() { return ptr_.get(); }
  const R* get() const { return ptr_.get(); }

  friend bool operator==(const Nested& a, const Nested& b) {
    if (!a.ptr_ || !b.ptr_) return !a.ptr_ && !b.ptr_;
    return a.ops()->equal(*a.ptr_, *b.ptr_);
  }

 private:
  // Made where R is complete (emplace), so the header only needs a declaration of R.
  struct Ops {
    R* (*clone)(const R&);
    void (*destroy)(R*);
    bool (*equal)(const R&, const R&);
  };
  struct Deleter {
    const Ops* ops = nullptr;
    void operator()(R* p) const { ops->destroy(p); }
  };
  using Ptr = std::unique_ptr<R, Deleter>;

  static const Ops& OpsFor() {
    static const Ops ops{
        [](const R& r) { return new R(r); },
        [](R* r) { delete r; },
        [](const R& a, const R& b) {
          if constexpr (std::equality_comparable<R>) {
            return a == b;
          } else {
            return &a == &b;
          }
        },
    };
    return ops;
  }
  const Ops* ops() const { return ptr_.get_deleter().ops; }

  Ptr ptr_{nullptr, Deleter{}};
};
