#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

// Pictures of the icons of an icon font (Font Awesome 4 from the Debian package
// fonts-font-awesome, or TT_ICON_FONT / TT_ICON_CSS when set), rendered by FreeType: an icon
// is named as the font's style sheet names it ("star" for ".fa-star") or by its code point
// ("U+F005"). Main thread only.
class IconFont {
 public:
  static std::string DefaultFontPath();
  static std::string DefaultStyleSheetPath();

  // The code point of an icon name, or 0 when the style sheet does not name it (or cannot be read).
  static uint32_t CodePoint(std::string_view name);
  // The icon's glyph as a picture `size` pixels high: white, its coverage as alpha, cut to the
  // glyph's own bounds; null (logged once) when the font cannot be read or has no such glyph.
  static std::shared_ptr<Texture2D> Render(uint32_t codePoint, int size);
};

}  // namespace engine
