/*
 * Turns JPEG bytes into an RGBA texture through libjpeg and passes other bytes to the engine's own
 * image loader. The leading bytes pick the path. ReadJpeg fills a vector owned by DecodeJpeg, and
 * a failure there, whether libjpeg jumps out or a check fails, comes back as false and then as a
 * null texture.
 */
#include "services/backend/PictureDecoder.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace picture_decoder {

namespace {

// libjpeg reports errors through a callback that must not return: jump back out of the read.
struct ErrorManager {
  // Must stay the first member: OnError gets a pointer to base and casts it to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

}  // namespace

bool IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

// Reads the picture into rgba (a caller's object, so that the jump leaves it well defined), the
// way libjpeg's own example does.
bool ReadJpeg(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  // Fills in the default handlers, so the two overrides must come after it.
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.output_message = OnMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Runs after setjmp, so that an error raised here already has a place to land.
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Reading the header resets the output format, so it is chosen here, before decompression
  // starts.
  info.out_color_space = JCS_EXT_RGBA;
  // Widened first: 60000 x 60000 is 3,600,000,000, too much for a 32-bit int.
  const int64_t pixels = static_cast<int64_t>(info.image_width) * info.image_height;
  if (pixels <= 0 || pixels > engine::Texture2D::kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 4;
  rgba.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline itself; at width 5 the stride is 20, so row 2 starts at
    // byte 40.
    JSAMPROW row = rgba.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture2D> DecodeJpeg(std::span<const uint8_t> bytes) {
  if (!IsJpeg(bytes)) return nullptr;
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  if (!ReadJpeg(bytes, rgba, width, height)) return nullptr;
  return std::make_shared<engine::Texture2D>(width, height, std::move(rgba));
}

std::shared_ptr<engine::Texture2D> Decode(std::span<const uint8_t> bytes) {
  if (IsJpeg(bytes)) return DecodeJpeg(bytes);
  return engine::Texture2D::LoadImage(bytes);
}

}  // namespace picture_decoder
