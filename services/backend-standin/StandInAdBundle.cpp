/*
 * Answers the ad bundle request with a tar archive that is either put in by PutAdBundle or built
 * at the first request from three asset files. Both ways fill adBundle_ together with
 * adBundleUnixSeconds_, the second it was stored, and later requests reuse that pair.
 * AdBundleArchive weighs the client's time against the stamp to choose between 406 and the whole
 * archive.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/ads/AdArchive.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/backend-standin/StandInRoutes.h"

namespace {

// None when the file cannot be opened; an empty file gives an empty vector, which still counts as
// read.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::vector<uint8_t>> BackendStandIn::AuthoredAdBundle(const std::string& baseUrl) {
  const char* dir = std::getenv("TT_ASSETS_DIR");
  if (!dir || !*dir) return std::nullopt;
  const std::filesystem::path assets(dir);
  auto picture = ReadFile(assets / "ads.png");
  auto text = ReadFile(assets / "ads.txt");
  auto config = ReadFile(assets / (std::string(InAppAdsConfig::kAssetName) + ".json"));
  if (!picture || !text || !config) return std::nullopt;
  InAppAdsModel model;
  try {
    InAppAdsConfig asset;
    from_json(nlohmann::json::parse(config->begin(), config->end()), asset);
    model = asset.toProtoModel();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Replaces whatever address the asset carries, so the encoded config names this server's own
  // bundle path.
  model.serverURL = baseUrl + kAdBundlePath;
  const std::string encoded = standin::Encode(model);
  return ad_archive::WriteUstar({{"ads.png", std::move(*picture)},
                                 {"ads.txt", std::move(*text)},
                                 {"config.bytes", std::vector<uint8_t>(encoded.begin(), encoded.end())}},
                                standin::RealNowMs() / 1000);
}

void BackendStandIn::PutAdBundle(std::vector<uint8_t> archive) {
  std::lock_guard lock(mutex_);
  adBundle_ = std::move(archive);
  adBundleUnixSeconds_ = standin::RealNowMs() / 1000;
}

BackendStandIn::Answer BackendStandIn::AdBundleArchive(const httplib::Request& request) {
  if (!adBundle_) {
    adBundle_ = AuthoredAdBundle(baseUrl());
    adBundleUnixSeconds_ = standin::RealNowMs() / 1000;
    if (!adBundle_) return Text(404, "no ad bundle");
  }
  // "t" may come twice (the client repeats it); the last one counts.
  const size_t count = request.get_param_value_count("t");
  const std::string t = count > 0 ? request.get_param_value("t", count - 1) : std::string();
  char* end = nullptr;
  const long long clientTime = t.empty() ? 0 : std::strtoll(t.c_str(), &end, 10);
  // With a stamp of 1000, "1000" is answered 406 and "999" gets the archive. So does "1000x",
  // because strtoll stops before the end of the text.
  if (!t.empty() && end && *end == '\0' && clientTime >= adBundleUnixSeconds_) return Text(406, "bundle is current");
  return Answer{200, std::string(adBundle_->begin(), adBundle_->end()), "application/x-tar"};
}
