#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/math/Vector3.h"

namespace firstgen {

// A number or vector as the stream writes it by default (integers in full, floats with six
// significant digits), in a buffer of its own: log and report lines built from it allocate
// nothing. Use it within the statement that makes it.
class NumberText {
 public:
  explicit NumberText(int i) { AppendNumber(i); }
  explicit NumberText(float f) { AppendNumber(f); }
  explicit NumberText(engine::Vector3 v) {
    AppendText("(");
    AppendNumber(v.x);
    AppendText(", ");
    AppendNumber(v.y);
    AppendText(", ");
    AppendNumber(v.z);
    AppendText(")");
  }
  std::string_view view() const { return {buffer_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: used as a log part

 private:
  void AppendText(std::string_view part) {
    const size_t n = std::min(part.size(), buffer_.size() - size_);
    std::copy_n(part.data(), n, buffer_.data() + size_);
    size_ += n;
  }
  template <typename T>
  void AppendNumber(T value) {
    std::to_chars_result written;
    if constexpr (std::is_floating_point_v<T>) {
      written =
          std::to_chars(buffer_.data() + size_, buffer_.data() + buffer_.size(), value, std::chars_format::general, 6);
    } else {
      written = std::to_chars(buffer_.data() + size_, buffer_.data() + buffer_.size(), value);
    }
    if (written.ec == std::errc()) size_ = static_cast<size_t>(written.ptr - buffer_.data());
  }

  std::array<char, 96> buffer_{};
  size_t size_ = 0;
};

}  // namespace firstgen
