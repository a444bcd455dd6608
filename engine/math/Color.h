#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

// A colour of RGBA floats, nominally 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(Color32 c);  // NOLINT: implicit by design
  explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, Color x) { return x * d; }
  friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  // Equal within the vector tolerance.
  friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
  friend bool operator!=(Color x, Color y) { return !(x == y); }

  // "RGBA(1.000, 1.000, 1.000, 1.000)".
  std::string ToString(int decimals = 3) const {
    const float v[4] = {r, g, b, a};
    return "RGBA" + math_detail::FormatComponents(v, 4, decimals);
  }
};

// A colour of four bytes.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1 and rounded to the nearest step of 1/255.
  Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT: implicit

  // 0xRRGGBBAA.
  constexpr std::uint32_t rgba() const {
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | std::uint32_t{a};
  }
  static constexpr Color32 FromRgba(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
  }

  static Color32 Lerp(Color32 x, Color32 y, float t) { return Color32(Color::Lerp(x, y, t)); }

  friend constexpr bool operator==(Color32 x, Color32 y) { return x.rgba() == y.rgba(); }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

  std::string ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
  }

 private:
  static std::uint8_t ToByte(float f) { return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f)); }
};

inline constexpr Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// Hex colour text: "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
struct ColorUtility {
  // nullopt for anything else (wrong length, a non-hex digit).
  static std::optional<Color32> ParseHex32(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char ch : text) {
      int d = HexDigit(ch);
      if (d < 0) return std::nullopt;
      v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    if (text.size() == 6) v = (v << 8) | 0xFFu;
    return Color32::FromRgba(v);
  }
  static std::optional<Color> ParseHex(std::string_view text) {
    auto c = ParseHex32(text);
    if (!c) return std::nullopt;
    return Color(*c);
  }
  static bool TryParseHex(std::string_view text, Color& color) {
    auto c = ParseHex(text);
    if (c) color = *c;
    return c.has_value();
  }
  // Upper-case "RRGGBB" and "RRGGBBAA", without '#'.
  static std::string ToHtmlStringRGB(Color c) { return ToHex(Color32(c).rgba() >> 8, 6); }
  static std::string ToHtmlStringRGBA(Color c) { return ToHex(Color32(c).rgba(), 8); }

 private:
  static int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  }
  static std::string ToHex(std::uint32_t v, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
      out[static_cast<std::size_t>(i)] = kDigits[v & 0xFu];
      v >>= 4;
    }
    return out;
  }
};

}  // namespace engine
