#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::math_detail {

// "(a, b, c)" with a fixed number of decimals per component.
inline std::string FormatComponents(const float* values, int count, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  std::string out = "(";
  char buf[96];
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(values[i]));
    out += buf;
  }
  out += ')';
  return out;
}

// The same text in a buffer of its own, for lines that must not allocate (a log line each
// frame). Components beyond the buffer are cut.
class ComponentsText {
 public:
  ComponentsText(const float* values, int count, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    Append("(");
    char buf[96];
    for (int i = 0; i < count; ++i) {
      if (i > 0) Append(", ");
      std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(values[i]));
      Append(buf);
    }
    Append(")");
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  void Append(std::string_view part) {
    const size_t n = std::min(part.size(), sizeof text_ - size_);
    std::memcpy(text_ + size_, part.data(), n);
    size_ += n;
  }
  char text_[192];
  size_t size_ = 0;
};

}  // namespace engine::math_detail
