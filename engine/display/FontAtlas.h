#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Glyphs of the printable ASCII characters rendered by FreeType from one font file, one
// greyscale atlas per pixel size. Other characters are drawn as '?'.
class FontAtlas {
 public:
  struct Glyph {
    int x = 0, y = 0;           // place in the atlas
    int width = 0, height = 0;  // bitmap size
    int bearingX = 0, bearingY = 0;
    float advance = 0.0f;
  };
  struct Face {
    int size = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<uint8_t> pixels;  // atlasWidth * atlasHeight coverage values, rows from the top
    std::array<Glyph, 96> glyphs;
    const Glyph& Of(char c) const;
  };

  // The font the labels use: DejaVu Sans from fonts-dejavu-core, or TT_FONT when set.
  static std::string DefaultFontPath();

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The face at a pixel size (made on first use); null, logged once, when the font cannot be read.
  const Face* FaceAt(int size);
  float Width(const Face& face, std::string_view text) const;

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
  bool failed_ = false;
  std::map<int, Face> faces_;
};

}  // namespace engine
