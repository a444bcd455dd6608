#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A picture held as 8-bit RGBA pixels, rows from the top. Reads and writes PNG (libpng); other
// image formats are not read.
class Texture2D {
 public:
  Texture2D(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }

  // The picture in PNG bytes; none for a picture that has no pixels or cannot be encoded.
  std::optional<std::vector<uint8_t>> EncodeToPNG() const;

  // Decodes PNG bytes; none for bytes that are no PNG picture, or for a picture larger than
  // kMaxPixels.
  static std::shared_ptr<Texture2D> LoadImage(std::span<const uint8_t> bytes);

  static constexpr int64_t kMaxPixels = 4096 * 4096;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
