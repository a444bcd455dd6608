#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Texture2D.h"
#include "services/ads/AdArchive.h"
#include "services/ads/AdModels.h"
#include "ui/UIAtlas.h"

class WebRequest;

// The cross-promotion ad bundle: the sprite sheet of the ads, its text and the model listing the
// ads. The authored default ("ads" and the InAppAdsConfig asset named ConfigBase::inAppAdsName)
// serves until a newer bundle is downloaded from the ad server as a TAR archive and cached in
// "<bundle name>.zip". A poll is due when the model's interval has passed since the last
// successful poll; each frame at most every 30 s checks whether one is due. One download at a
// time. A bundle that does not read as a whole, or holds none of the three parts, is refused:
// the bundle in use and its cached file stay. A failed poll is tried again after a back-off
// that starts at three minutes and doubles up to the interval.
class AdBundle : public BehaviourSingleton<AdBundle> {
 public:
  static constexpr const char* kTypeName = "AdBundle";
  static constexpr float minimalTimeBetweenPolls = 30;
  static constexpr const char* adsResourcesName = "ads";
  static constexpr const char* adsTextureFilename = "ads.png";
  static constexpr const char* adsTextureAtlasFilename = "ads.txt";
  static constexpr const char* adsConfigFilename = "config.bytes";
  // Seconds between polls while no bundle model names its own interval (12 h).
  static constexpr int64_t kDefaultSecondsTillPoll = 43200;
  // The first wait after a failed poll.
  static constexpr int64_t kFirstRetrySeconds = 180;

  struct Bundle {
    std::shared_ptr<engine::Texture2D> texture;
    std::optional<std::string> text;
    std::shared_ptr<const ui::UIAtlas> atlas;  // read from text
    std::optional<InAppAdsModel> model;
    bool empty() const { return !texture && !text && !model; }
  };

  // Told of a refresh; both calls are optional.
  class AdBundleLoadingListener {
   public:
    virtual ~AdBundleLoadingListener() = default;
    virtual void OnRequestStarted(const WebRequest&) {}
    virtual void OnBundleLoadingComplete() {}
  };
  using Listener = std::shared_ptr<AdBundleLoadingListener>;

  // The bundle in use: the cached download first, the authored default second.
  const Bundle& GetBundle();
  // Polls when the network is there and a poll is due (or forced); the listener hears of the end
  // in every case.
  void TryToRefreshBundle(bool force, Listener listener);
  // Starts the download unless one is running.
  void LoadFromURL(const std::string& url, Listener listener);

  // Opens the ad's link by its type; true when the network is available.
  bool AdClick(ActionLinkType linkType, const std::string& link);
  bool AdClick(const AdConfigModel& ad);
  bool AdClick(const MessageAdConfigModel& ad);
  // Opens the link and counts the click when the network is available.
  void ReportAdClick(const AdConfigModel& ad);
  void ReportAdClick(const MessageAdConfigModel& ad);
  void ReportShown(const MessageAdConfigModel& ad);
  void ReportShownAds(const std::vector<AdConfigModel>& ads);
  static float GetWeight(const AdConfigModel& ad);

  std::string GetAdBundleName() const;
  bool isNetworkAvailable() const;
  std::string adBundleCachedFilename() const { return GetAdBundleName() + ".zip"; }
  // The endpoint asked when the bundle names no acceptable one: the "ads-url" option
  // (TT_ADS_URL), else the authored asset's serverURL, else "inappads/adbundle.php" on the back
  // end's host (ZbServerConstants::urlBase), else InAppAdsConfig::kDefaultServerURL.
  std::string DefaultEndpoint() const;
  // The address a poll asks: the endpoint with its query ("?app=<name>&t=<file time>").
  std::string PollUrl() const;

  // Reads a bundle archive; none, with the reason, when any part of it is refused.
  struct ReadBundle {
    std::optional<Bundle> bundle;
    std::string error;
  };
  static ReadBundle BundleFromStream(std::span<const uint8_t> archive, const ad_archive::Limits& limits = {});

  // UTC seconds.
  static int64_t unixTimestampNow();
  // The cached file's last write (UTC seconds), 0 without one.
  int64_t unixTimestampOfMyAdBundle() const;

  bool inRequest() const { return request_ != nullptr; }
  // Polls sent so far.
  int pollCount() const { return pollCount_; }

  AdBundle();
  ~AdBundle() override;
  AdBundle(const AdBundle&) = delete;
  AdBundle& operator=(const AdBundle&) = delete;

  void Update() override;

 private:
  void LoadBundleFromCache();
  void LoadBundleFromDefault();
  void FinishDownload();
  void PollFailed();
  static void Complete(const Listener& listener);

  std::optional<Bundle> bundle_;
  float timeToNextPoll_ = 0;
  std::unique_ptr<WebRequest> request_;
  Listener requestListener_;
  int pollCount_ = 0;
  int64_t retryAfter_ = 0;  // UTC second before which a failed poll is not tried again
  int64_t retryWait_ = 0;   // the wait after the next failure
};
