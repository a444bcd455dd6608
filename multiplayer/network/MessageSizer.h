#pragma once

#include <cstddef>
#include <string_view>

#include "multiplayer/network/ZbNetwork.h"

// A writer that only counts the bytes a message would take in the room facade's framing.
class MessageSizer : public ZbNetwork {
 public:
  void BeginWrite(int32_t) override { size_ = kHeaderSize; }
  void AddInt(int32_t) override { size_ += 4; }
  void AddFloat(float) override { size_ += 4; }
  void AddBool(bool) override { size_ += 1; }
  void AddString(std::string_view value) override {
    size_t n = value.size();
    do {
      ++size_;
      n >>= 7;
    } while (n != 0);
    size_ += value.size();
  }
  size_t size() const { return size_; }

 private:
  size_t size_ = 0;
};
