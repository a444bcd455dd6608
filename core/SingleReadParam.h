#pragma once

#include <utility>

// One value that a reader takes once: reading clears isSet but keeps the value.
template <class T>
class SingleReadParam {
 public:
  bool isSet() const { return isSet_; }
  const T& param() {
    isSet_ = false;
    return param_;
  }
  void param(T value) {
    isSet_ = true;
    param_ = std::move(value);
  }

 private:
  bool isSet_ = false;
  T param_{};
};
