/*
 * Renders the ASCII range through FreeType into one greyscale atlas per pixel size, and measures
 * text from the stored advances. The first FaceAt opens the library and the font; later calls
 * return a cached atlas or render another size from the same open font. A failed opening is
 * remembered, so it is not tried again.
 */
#include "engine/display/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

const FontAtlas::Glyph& FontAtlas::Face::Of(char c) const {
  // The cast keeps bytes above 127 from turning negative where char is signed. Each such byte
  // gives its own '?', so a two-byte UTF-8 letter shows two.
  const auto code = static_cast<unsigned char>(c);
  return glyphs[(code >= 32 && code < 128) ? code - 32 : '?' - 32];
}

std::string FontAtlas::DefaultFontPath() {
  if (const char* font = std::getenv("TT_FONT"); font != nullptr && *font != '\0') return font;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
  // The face belongs to the library, so it has to go first.
  if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const FontAtlas::Face* FontAtlas::FaceAt(int size) {
  size = std::clamp(size, 4, 256);
  if (const auto it = faces_.find(size); it != faces_.end()) return &it->second;
  if (failed_) return nullptr;
  if (library_ == nullptr) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string path = DefaultFontPath();
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      Log::Error("Cannot read the font " + path + ": labels are not drawn");
      if (library != nullptr) FT_Done_FreeType(library);
      failed_ = true;
      return nullptr;
    }
    library_ = library;
    face_ = face;
  }
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  Face out;
  out.size = size;
  // Sixteen glyphs a row, each in a cell of the size plus a margin.
  const int cell = size + size / 2 + 2;
  // At size 16 a cell is 26 pixels and the atlas 416 by 156; 'A' (65) is glyph 33, in column 1 of
  // row 2, so at x 26, y 52.
  out.atlasWidth = cell * 16;
  out.atlasHeight = cell * 6;
  out.pixels.assign(static_cast<size_t>(out.atlasWidth * out.atlasHeight), 0);
  for (int code = 32; code < 128; ++code) {
    Glyph& glyph = out.glyphs[static_cast<size_t>(code - 32)];
    // A glyph that fails to load stays empty with a zero advance.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    glyph.x = ((code - 32) % 16) * cell;
    glyph.y = ((code - 32) / 16) * cell;
    glyph.width = std::min(static_cast<int>(slot->bitmap.width), cell);
    glyph.height = std::min(static_cast<int>(slot->bitmap.rows), cell);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    // FreeType counts advances in 64ths of a pixel: 640 is 10 pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    for (int row = 0; row < glyph.height; ++row) {
      for (int col = 0; col < glyph.width; ++col) {
        out.pixels[static_cast<size_t>((glyph.y + row) * out.atlasWidth + glyph.x + col)] =
            slot->bitmap.buffer[row * slot->bitmap.pitch + col];
      }
    }
  }
  // Map entries do not move, so pointers returned earlier survive the adding of other sizes.
  return &faces_.emplace(size, std::move(out)).first->second;
}

float FontAtlas::Width(const Face& face, std::string_view text) const {
  float width = 0.0f;
  for (char c : text) width += face.Of(c).advance;
  return width;
}

}  // namespace engine
