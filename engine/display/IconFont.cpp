/*
 * Looks icon names up in a table parsed from a CSS style sheet and draws code points into white
 * textures through one FreeType face. The table and the face are each made on first use and then
 * kept, so a later change to the environment variables or files has no effect. CodePoint answers 0
 * for an unknown name and Render answers null for 0, so the one's result can go straight into the
 * other.
 */
#include "engine/display/IconFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const char* fallback) {
  if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  return fallback;
}

// ".fa-star:before {\n  content: "\f005";\n}": every name before a content line takes its code.
std::map<std::string, uint32_t, std::less<>> ReadStyleSheet(const std::string& path) {
  std::map<std::string, uint32_t, std::less<>> codes;
  std::ifstream in(path);
  // An unreadable sheet gives an empty table, so names then look up as 0 while "U+" codes still
  // work.
  if (!in) return codes;
  std::stringstream text;
  text << in.rdbuf();
  const std::string css = text.str();
  std::vector<std::string> pending;
  size_t i = 0;
  while (i < css.size()) {
    if (css.compare(i, 4, ".fa-") == 0) {
      size_t end = i + 4;
      while (end < css.size() && (std::isalnum(static_cast<unsigned char>(css[end])) || css[end] == '-')) ++end;
      // Only names followed by ":before" wait for a code; a plain class such as ".fa-lg {" is
      // skipped. Several selectors before one content line all wait together and become aliases.
      if (css.compare(end, 7, ":before") == 0) pending.push_back(css.substr(i + 4, end - i - 4));
      i = end;
      continue;
    }
    if (css.compare(i, 8, "content:") == 0) {
      const size_t slash = css.find('\\', i);
      const size_t line = css.find('\n', i);
      // The backslash must stand on the content line itself, or a later rule's code would be
      // taken. On a last line without a newline, npos is the largest value and the test still
      // holds.
      if (slash != std::string::npos && slash < line) {
        // Parsing stops at the closing quote: "\f005" gives 0xF005.
        const uint32_t code = static_cast<uint32_t>(std::strtoul(css.c_str() + slash + 1, nullptr, 16));
        // emplace keeps the first code when a name comes twice.
        for (const std::string& name : pending) codes.emplace(name, code);
      }
      pending.clear();
      i += 8;
      continue;
    }
    // A rule that ends without content must not pass its names on to the next one.
    if (css[i] == '}') pending.clear();
    ++i;
  }
  return codes;
}

struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool tried = false;
  ~Font() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

Font& TheFont() {
  // Never destroyed: pictures may be asked for while statics go away at exit.
  static Font& font = *new Font();
  if (!font.tried) {
    // Set before the attempt, so a failure is logged once and not retried.
    font.tried = true;
    const std::string path = IconFont::DefaultFontPath();
    if (FT_Init_FreeType(&font.library) != 0 || FT_New_Face(font.library, path.c_str(), 0, &font.face) != 0) {
      Log::Warning("Cannot read the icon font " + path + ": icons are drawn as plain shapes");
      font.face = nullptr;
    }
  }
  return font;
}

}  // namespace

std::string IconFont::DefaultFontPath() {
  return EnvOr("TT_ICON_FONT", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");
}

std::string IconFont::DefaultStyleSheetPath() {
  return EnvOr("TT_ICON_CSS", "/usr/share/fonts-font-awesome/css/font-awesome.css");
}

uint32_t IconFont::CodePoint(std::string_view name) {
  // A bare "U+" is looked up as a name; "U+F005" gives 0xF005.
  if (name.size() > 2 && (name.substr(0, 2) == "U+" || name.substr(0, 2) == "u+")) {
    return static_cast<uint32_t>(std::strtoul(std::string(name.substr(2)).c_str(), nullptr, 16));
  }
  static const auto& codes = *new std::map<std::string, uint32_t, std::less<>>(ReadStyleSheet(DefaultStyleSheetPath()));
  const auto it = codes.find(name);
  return it == codes.end() ? 0 : it->second;
}

std::shared_ptr<Texture2D> IconFont::Render(uint32_t codePoint, int size) {
  Font& font = TheFont();
  if (font.face == nullptr || codePoint == 0) return nullptr;
  // A size of 4 is drawn at 8, and one of 1000 at 512.
  size = std::clamp(size, 8, 512);
  FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(size));
  const FT_UInt index = FT_Get_Char_Index(font.face, codePoint);
  // Index 0 is the font's missing-glyph box, which must not pass for an icon.
  if (index == 0 || FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0) return nullptr;
  // This refers to the face's single glyph slot, which the next load overwrites, so the pixels are
  // copied out below.
  const FT_Bitmap& bitmap = font.face->glyph->bitmap;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  if (width <= 0 || height <= 0) return nullptr;
  // A pixel of margin keeps the edges' filtering clean.
  const int w = width + 2, h = height + 2;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      // Transparent pixels are white too, so filtering at the edges blends in no dark colour.
      p[0] = p[1] = p[2] = 255;
      const int gx = x - 1, gy = y - 1;
      // A 10 by 12 glyph fills a 12 by 14 picture, whose pixel (1, 1) reads glyph pixel (0, 0).
      // Rows are stepped by pitch, which can exceed the width.
      if (gx >= 0 && gy >= 0 && gx < width && gy < height) p[3] = bitmap.buffer[gy * bitmap.pitch + gx];
    }
  }
  return std::make_shared<Texture2D>(w, h, std::move(rgba));
}

}  // namespace engine
