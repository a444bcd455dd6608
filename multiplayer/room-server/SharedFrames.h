#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Report frames shared by the send queues of their recipients: a frame is encoded once and every
// queue it waits in holds a reference. A frame whose last reference goes back to its pool keeps
// its bytes' capacity, and a queue's ring never shrinks, so a warm server allocates nothing for
// a relayed event. One thread only (the counts are plain).
class FramePool;

struct SharedFrame {
  std::vector<uint8_t> bytes;
  int refs = 0;
  FramePool* pool = nullptr;
};

class FrameRef {
 public:
  FrameRef() = default;
  explicit FrameRef(SharedFrame* f) : f_(f) {
    if (f_) ++f_->refs;
  }
  FrameRef(const FrameRef& o) : FrameRef(o.f_) {}
  FrameRef(FrameRef&& o) noexcept : f_(std::exchange(o.f_, nullptr)) {}
  FrameRef& operator=(FrameRef o) noexcept {
    std::swap(f_, o.f_);
    return *this;
  }
  ~FrameRef() { Release(); }

  std::vector<uint8_t>& bytes() const { return f_->bytes; }
  explicit operator bool() const { return f_ != nullptr; }

 private:
  inline void Release();
  SharedFrame* f_ = nullptr;
};

class FramePool {
 public:
  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // An empty frame (its capacity kept from earlier use).
  FrameRef Get() {
    if (free_.empty()) {
      all_.push_back(std::make_unique<SharedFrame>());
      all_.back()->pool = this;
      free_.push_back(all_.back().get());
    }
    SharedFrame* f = free_.back();
    free_.pop_back();
    f->bytes.clear();
    return FrameRef(f);
  }
  void Put(SharedFrame* f) {
    // A rare large frame does not keep its memory.
    if (f->bytes.capacity() > kKeptCapacity) std::vector<uint8_t>().swap(f->bytes);
    free_.push_back(f);
  }
  size_t frames() const { return all_.size(); }

 private:
  static constexpr size_t kKeptCapacity = 64 * 1024;
  std::vector<std::unique_ptr<SharedFrame>> all_;
  std::vector<SharedFrame*> free_;
};

inline void FrameRef::Release() {
  if (f_ && --f_->refs == 0) f_->pool->Put(f_);
  f_ = nullptr;
}

// A first-in first-out queue of frames on a ring that grows and never shrinks.
class FrameQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  FrameRef& front() { return ring_[head_]; }
  void push_back(FrameRef f) {
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) % ring_.size()] = std::move(f);
    ++count_;
  }
  void pop_front() {
    ring_[head_] = FrameRef();
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  void clear() {
    while (!empty()) pop_front();
  }

 private:
  void Grow() {
    std::vector<FrameRef> bigger(std::max<size_t>(8, ring_.size() * 2));
    for (size_t k = 0; k < count_; ++k) bigger[k] = std::move(ring_[(head_ + k) % ring_.size()]);
    ring_ = std::move(bigger);
    head_ = 0;
  }
  std::vector<FrameRef> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
};
