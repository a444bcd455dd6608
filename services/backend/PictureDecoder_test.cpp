#include "services/backend/PictureDecoder.h"

#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;

// A picture of one colour in JPEG bytes (grey when components is 1).
std::vector<uint8_t> Jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, int components = 3,
                          bool progressive = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Null and zero make jpeg_mem_dest allocate the buffer itself with malloc, so it is copied into
  // the vector and released with free below.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width * components));
  for (int x = 0; x < width; ++x) {
    if (components == 1) {
      row[x] = r;
    } else {
      row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    }
  }
  // One row serves for the whole picture; the write call advances next_scanline, which ends the
  // loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

// JPEG is lossy, so a channel may come back up to 6 away from what was encoded: 200 accepts 194 to
// 206.
bool Near(int a, int b) { return std::abs(a - b) <= 6; }

TEST(PictureDecoder, JpegPicturesDecodeToRgba) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // The expected colour after decoding. A grey picture has one sample for each pixel, repeated
    // in all three channels, hence 120, 120, 120.
    int r, g, b;
  };
  const std::vector<Case> cases = {
      {"colour", Jpeg(5, 3, 200, 40, 90), 200, 40, 90},
      {"grey", Jpeg(5, 3, 120, 0, 0, 1), 120, 120, 120},
      {"progressive", Jpeg(5, 3, 10, 220, 30, 3, true), 10, 220, 30},
  };
  for (const auto& c : cases) {
    auto picture = picture_decoder::Decode(c.bytes);
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_EQ(picture->width(), 5) << c.what;
    EXPECT_EQ(picture->height(), 3) << c.what;
    const auto& px = picture->pixels();
    ASSERT_EQ(px.size(), 5u * 3u * 4u);
    EXPECT_TRUE(Near(px[0], c.r) && Near(px[1], c.g) && Near(px[2], c.b) && px[3] == 255)
        << c.what << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
  }
}

TEST(PictureDecoder, BrokenOrForeignBytesGiveNoPicture) {
  std::vector<uint8_t> cut = Jpeg(8, 8, 1, 2, 3);
  // A third of so small a file ends among the header tables, before any image data, so libjpeg
  // reports an error instead of filling in missing rows.
  cut.resize(cut.size() / 3);
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {0xFF, 0xD8}, {0xFF, 0xD8, 0xFF, 0x00, 0x01}, cut, {'G', 'I', 'F', '8', '9', 'a'}};
  // The empty and two-byte inputs are too short for IsJpeg and, like the GIF header, go to
  // Texture2D::LoadImage; the other two pass the signature check and fail inside libjpeg.
  for (const auto& bytes : bad) EXPECT_EQ(picture_decoder::Decode(bytes), nullptr) << bytes.size();
}

using PictureDownloadTest = services::testing::StandInTest;

TEST_F(PictureDownloadTest, AFriendsPictureIsDecodedByItsBytesNotItsName) {
  // 2 x 2 pixels of 4 bytes need exactly 16 bytes.
  auto png = engine::Texture2D(2, 2, std::vector<uint8_t>(16, 77)).EncodeToPNG();
  ASSERT_TRUE(png);
  server->PutImage("friend.png", Jpeg(4, 2, 30, 60, 240));
  server->PutImage("friend.jpg", *png);
  // The widths differ, 4 for the JPEG and 2 for the PNG, so the width shows which picture came
  // back.
  for (const auto& [name, width] : {std::pair{"friend.png", 4}, std::pair{"friend.jpg", 2}}) {
    auto request = std::make_shared<Backend::TextureRequest>(server->baseUrl() + "images/" + name);
    bool done = false;
    request->onComplete = [&done](Backend::ServerRequest&) { done = true; };
    ZbRequestLimitter::instance()->Add(request);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(request->status, Status::Success) << name << ": " << request->errorMessage();
    ASSERT_NE(request->response(), nullptr) << name;
    EXPECT_EQ(request->response()->width(), width) << name;
  }
}

}  // namespace
