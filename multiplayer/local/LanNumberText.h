#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The text of Vector3::Text and Quaternion::Text, "(x, y, z)" with fixed decimals, in a buffer of
// its own, written with std::to_chars: the link logs a few of these for every sample, and the
// printf family takes most of a sample's time outside the sockets. Use view() within the statement.
class LanNumberText {
 public:
  explicit LanNumberText(engine::Vector3 v, int decimals = 2) {
    const float values[3] = {v.x, v.y, v.z};
    Write(values, 3, decimals);
  }
  explicit LanNumberText(engine::Quaternion q, int decimals = 5) {
    const float values[4] = {q.x, q.y, q.z, q.w};
    Write(values, 4, decimals);
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  void Write(const float* values, int count, int decimals) {
    decimals = std::clamp(decimals, 0, 20);
    Append("(");
    for (int i = 0; i < count; ++i) {
      if (i > 0) Append(", ");
      char number[96];
      const auto written = std::to_chars(number, number + sizeof number, static_cast<double>(values[i]),
                                         std::chars_format::fixed, decimals);
      Append({number, static_cast<size_t>(written.ptr - number)});
    }
    Append(")");
  }
  void Append(std::string_view part) {
    const size_t n = std::min(part.size(), sizeof text_ - size_);
    std::memcpy(text_ + size_, part.data(), n);
    size_ += n;
  }
  char text_[192];
  size_t size_ = 0;
};
