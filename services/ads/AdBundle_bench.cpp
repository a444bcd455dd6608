// Taking a 2 MB ad bundle (the archive read, the PNG decode, the sprite sheet's text and the
// model), against the PNG decode of the same picture alone, and against the 16.7 ms frame that
// takes a finished download. Run with --benchmark_repetitions to see the spread.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "save/records/ProtoSerializer.h"
#include "services/ads/AdArchive.h"
#include "services/ads/AdBundle.h"
#include "services/backend/PictureDecoder.h"

namespace {

// A sprite sheet of noise, which PNG barely compresses: about 2 MB.
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> png = [] {
    std::mt19937 random(7);
    std::vector<uint8_t> rgba(724 * 724 * 4);
    for (auto& b : rgba) b = static_cast<uint8_t>(random());
    return *engine::Texture2D(724, 724, std::move(rgba)).EncodeToPNG();
  }();
  return png;
}

const std::vector<uint8_t>& Bundle() {
  static const std::vector<uint8_t> archive = [] {
    std::string text = R"({"frames":{)";
    InAppAdsModel model;
    for (int i = 0; i < 40; ++i) {
      const std::string name = "icon-" + std::to_string(i);
      if (i > 0) text += ",";
      text += "\"" + name + ".png\":{\"frame\":{\"x\":" + std::to_string(i * 18) +
              ",\"y\":0,\"w\":16,\"h\":16},\"spriteSourceSize\":{\"x\":0,\"y\":0,\"w\":16,\"h\":16},"
              "\"sourceSize\":{\"w\":16,\"h\":16}}";
      AdConfigModel ad;
      ad.actionLink = "com.example.app" + std::to_string(i);
      ad.iconImage = name;
      ad.weight = 1;
      model.adConfig.push_back(ad);
    }
    text += "}}";
    const std::vector<uint8_t> encoded = *ProtoSerializer::Encode(model);
    return ad_archive::WriteUstar({{"ads.png", Picture()},
                                   {"ads.txt", std::vector<uint8_t>(text.begin(), text.end())},
                                   {"config.bytes", encoded}});
  }();
  return archive;
}

void BM_PictureDecodeAlone(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    auto picture = picture_decoder::Decode(Picture());
    benchmark::DoNotOptimize(picture);
  }
  state.counters["bytes"] = static_cast<double>(Picture().size());
}
BENCHMARK(BM_PictureDecodeAlone)->Unit(benchmark::kMillisecond);

// The archive read alone (entries into memory), the share of the whole that is not decoding.
void BM_ReadArchiveAlone(benchmark::State& state) {
  for (auto _ : state) {
    auto read = ad_archive::Read(Bundle());
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadArchiveAlone)->Unit(benchmark::kMillisecond);

void BM_TakeBundle(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    auto read = AdBundle::BundleFromStream(Bundle());
    if (!read.bundle || !read.bundle->texture || !read.bundle->atlas || !read.bundle->model) {
      state.SkipWithError("the bundle did not read");
      break;
    }
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(Bundle().size());
}
BENCHMARK(BM_TakeBundle)->Unit(benchmark::kMillisecond);

}  // namespace
