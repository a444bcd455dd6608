/*
 * Keeps one bundle in use and replaces it only as a whole. Update runs a timer that leads through
 * TryToRefreshBundle and LoadFromURL to one pending request, and FinishDownload reads the reply,
 * swaps the bundle in and caches the raw bytes. GetBundle fills the bundle lazily, from the cached
 * file or else the authored default. Poll times live in InAppAdLog, while the back-off lives in
 * this object and starts afresh with it. Clicks and views are counted in the same log.
 */
#include "services/ads/AdBundle.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/config/ConfigBase.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/ZbSupportMenu.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/Base64.h"
#include "save/store/ZbFileIO.h"
#include "services/ads/AdAtlas.h"
#include "services/ads/InAppAdLog.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/backend/PictureDecoder.h"
#include "services/backend/WebRequest.h"
#include "services/backend/ZbServerConstants.h"

namespace {

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The local stand-in of the tests and developer runs; never leaves the machine.
bool IsLoopback(const std::string& url) {
  // The ':' or '/' after the address is part of the match, so a host that merely begins with it,
  // such as "127.0.0.1.example", does not pass.
  return StartsWith(url, "http://127.0.0.1:") || StartsWith(url, "http://127.0.0.1/");
}

// None means the file did not open; a file that opens but is empty gives an empty vector.
std::optional<std::vector<uint8_t>> ReadAuthoredFile(const std::string& file) {
  std::ifstream in(engine::Resources::root() + "/" + file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

AdBundle::AdBundle() = default;

AdBundle::~AdBundle() = default;

int64_t AdBundle::unixTimestampNow() { return engine::WallClock::UnixSeconds(); }

int64_t AdBundle::unixTimestampOfMyAdBundle() const {
  ZbFileIO& store = ZbFileIO::instance();
  const std::string name = adBundleCachedFilename();
  if (!store.FileExists(name)) return 0;
  const int64_t ticks = store.LastWriteTimeUTC(name);
  // Converts the store's ticks to Unix seconds. A write time before 1970 would come out negative
  // and is reported as 0, the same as no file.
  return std::max<int64_t>(0, (ticks - engine::WallClock::kUnixEpochTicks) / engine::WallClock::kTicksPerSecond);
}

std::string AdBundle::GetAdBundleName() const { return ConfigBase::instance().inAppAdsName; }

bool AdBundle::isNetworkAvailable() const { return ZbSupportMenu::instance().isNetworkConnected(); }

std::string AdBundle::DefaultEndpoint() const {
  if (auto url = engine::CommandLine::Option("ads-url", "TT_ADS_URL"); url && !url->empty()) return *url;
  if (auto asset = engine::Resources::Load<InAppAdsConfig>(GetAdBundleName()); asset && !asset->serverURL.empty()) {
    return asset->serverURL;
  }
  // The maker's web host: the back end's.
  if (auto constants = ZbServerConstants::instance(); constants && !constants->urlBase.empty()) {
    std::string base = constants->urlBase;
    if (base.back() != '/') base += '/';
    return base + InAppAdsConfig::kEndpointPath;
  }
  return InAppAdsConfig::kDefaultServerURL;
}

std::string AdBundle::PollUrl() const {
  std::string url = DefaultEndpoint();
  // The option has to win over the bundle in use as well, so it is looked up again here; an empty
  // value counts as not set, as in DefaultEndpoint.
  const bool overridden = engine::CommandLine::Option("ads-url", "TT_ADS_URL").value_or("") != "";
  if (!overridden && bundle_ && bundle_->model && bundle_->model->serverURL) {
    // A downloaded bundle may move the endpoint, but only to an https address.
    const std::string& named = *bundle_->model->serverURL;
    if (StartsWith(named, "https://") || IsLoopback(named)) url = named;
  }
  if (ConfigBase::instance().useHttpsForAdBundles && StartsWith(url, "http://") && !IsLoopback(url)) {
    url = "https://" + url.substr(7);
  }
  return url + "?app=" + ConfigBase::EscapeQueryValue(GetAdBundleName()) +
         "&t=" + std::to_string(unixTimestampOfMyAdBundle());
}

const AdBundle::Bundle& AdBundle::GetBundle() {
  // A cache that is missing or unreadable leaves bundle_ unset, and the default sets it without
  // conditions, so the dereference below is valid. The reference returned points into bundle_,
  // whose contents change when a later download is accepted.
  if (!bundle_) LoadBundleFromCache();
  if (!bundle_) LoadBundleFromDefault();
  return *bundle_;
}

void AdBundle::LoadBundleFromCache() {
  ZbFileIO& store = ZbFileIO::instance();
  const std::string name = adBundleCachedFilename();
  if (!store.FileExists(name)) return;
  const std::optional<std::vector<uint8_t>> bytes = store.Read(name);
  if (!bytes) {
    engine::Log::Warning("Exception the cached ad bundle " + name + " cannot be read");
    return;
  }
  ReadBundle read = BundleFromStream(*bytes);
  // A cached archive that reads without error but holds no known part must not count as loaded, or
  // the authored default would never get its turn.
  if (!read.bundle || read.bundle->empty()) {
    engine::Log::Warning("Exception " + (read.error.empty() ? std::string("empty bundle") : read.error));
    return;
  }
  bundle_ = std::move(read.bundle);
  engine::Log::Info("AdBundle loaded from Cache");
}

void AdBundle::LoadBundleFromDefault() {
  const std::string name = GetAdBundleName();
  auto asset = engine::Resources::Load<InAppAdsConfig>(name);
  engine::Log::Info("Load Bundle From Default " + std::string(asset ? name : "none") + " name " + name);
  Bundle bundle;
  // Without the asset a default-constructed model is used, so code that asks for the model still
  // finds one.
  bundle.model = asset ? asset->toProtoModel() : InAppAdsModel{};
  if (auto picture = ReadAuthoredFile(std::string(adsResourcesName) + ".png")) {
    bundle.texture = engine::Texture2D::LoadImage(*picture);
  }
  if (auto text = ReadAuthoredFile(std::string(adsResourcesName) + ".txt")) {
    bundle.text = std::string(text->begin(), text->end());
    // Here a text that does not parse only leaves the atlas out and the text stays, whereas
    // BundleFromStream refuses the whole archive for it.
    if (auto atlas = ad_atlas::Parse(*bundle.text)) bundle.atlas = std::make_shared<const ui::UIAtlas>(*atlas);
  } else {
    bundle.text = std::string();
  }
  engine::Log::Info(std::string("Loaded Bundle Model Exists ") + (asset ? "True" : "False"));
  bundle_ = std::move(bundle);
}

// Parts collect in a local bundle that moves into the result only after the last entry, so an
// early return carries a reason and no bundle. An archive with only unknown entries is no error
// here: it gives a bundle whose empty() is true, which callers must test for themselves.
AdBundle::ReadBundle AdBundle::BundleFromStream(std::span<const uint8_t> archive, const ad_archive::Limits& limits) {
  engine::Log::Info("Tar Bundle from stream");
  ReadBundle out;
  ad_archive::ReadResult read = ad_archive::Read(archive, limits);
  if (!read.ok()) {
    out.error = read.error;
    return out;
  }
  Bundle bundle;
  for (ad_archive::Entry& entry : read.entries) {
    engine::Log::Info("FILENAME: " + entry.name + " size " + std::to_string(entry.data.size()));
    switch (entry.kind) {
      case ad_archive::Kind::Picture: {
        bundle.texture = picture_decoder::Decode(entry.data);
        engine::Log::Info(std::string("texture ") + (bundle.texture ? "True" : "False"));
        if (!bundle.texture) {
          out.error = "the picture " + entry.name + " does not decode";
          return out;
        }
        break;
      }
      case ad_archive::Kind::Text: {
        std::string text(entry.data.begin(), entry.data.end());
        // Parsed before anything is stored, and the text is moved into the bundle only after the
        // parse and the log line have used it.
        auto atlas = ad_atlas::Parse(text);
        if (!atlas) {
          out.error = "the sprite sheet text " + entry.name + " is not JSON";
          return out;
        }
        engine::Log::Info("Text " + text);
        bundle.atlas = std::make_shared<const ui::UIAtlas>(std::move(*atlas));
        bundle.text = std::move(text);
        break;
      }
      case ad_archive::Kind::Model: {
        engine::Log::Info("MODEL BUFFER " + base64::Encode(entry.data));
        auto model = ProtoSerializer::Decode<InAppAdsModel>(entry.data);
        if (!model) {
          out.error = "the model " + entry.name + " does not decode";
          return out;
        }
        engine::Log::Info("model server " + model->serverURL.value_or(""));
        bundle.model = std::move(model);
        break;
      }
      // Unknown entries are passed over and do not cause a refusal.
      case ad_archive::Kind::Other: break;
    }
  }
  out.bundle = std::move(bundle);
  return out;
}

void AdBundle::Update() {
  // The timer starts at 0, so the first frame already checks. The 30 seconds only space out the
  // checks; whether a request goes out is decided in TryToRefreshBundle.
  if (timeToNextPoll_ <= 0) {
    timeToNextPoll_ = minimalTimeBetweenPolls;
    TryToRefreshBundle(false, nullptr);
  }
  timeToNextPoll_ -= engine::Time::unscaledDeltaTime();
  // Tested each frame, apart from the timer, so a finished download is taken up without waiting
  // for the next check.
  if (request_ && request_->isDone()) FinishDownload();
}

void AdBundle::TryToRefreshBundle(bool force, Listener listener) {
  if (!isNetworkAvailable()) {
    Complete(listener);
    return;
  }
  const int64_t now = unixTimestampNow();
  const int64_t last = InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp();
  // PollUrl looks at bundle_ but does not load it, so this call must come first for a cached
  // bundle's own endpoint to be used.
  const Bundle& bundle = GetBundle();
  const int64_t interval = bundle.model ? bundle.model->secondsTillPoll : kDefaultSecondsTillPoll;
  // Both the interval and the back-off must have run out: with a last success at 1000 and an
  // interval of 43200, nothing is due before 44200. Forcing skips both tests, but not the network
  // test above.
  const bool due = now - last >= interval && now >= retryAfter_;
  if (!due && !force) {
    Complete(listener);
    return;
  }
  const std::string url = PollUrl();
  engine::Log::Info("URL " + url);
  LoadFromURL(url, std::move(listener));
}

void AdBundle::LoadFromURL(const std::string& url, Listener listener) {
  // The second caller is told of the end at once, although the first download is still running.
  if (request_) {
    Complete(listener);
    return;
  }
  const std::string full = url + "&t=" + std::to_string(unixTimestampOfMyAdBundle());
  engine::Log::Info("AdURL: " + full);
  request_ = WebRequest::Get(full);
  ++pollCount_;
  requestListener_ = std::move(listener);
  if (requestListener_) {
    // Whatever the listener throws stops here, so the check for an already finished request still
    // runs.
    try {
      requestListener_->OnRequestStarted(*request_);
    } catch (...) {
    }
  }
  // A request can be done on return, in which case the listener hears of the end before this call
  // returns.
  if (request_->isDone()) FinishDownload();
}

void AdBundle::FinishDownload() {
  // Request and listener are moved out first, so inRequest() is false by the time the listener is
  // called and it may start another refresh from there.
  std::unique_ptr<WebRequest> request = std::move(request_);
  Listener listener = std::move(requestListener_);
  const long status = request->responseCode();
  // Tested before the error branch, so this status counts as a successful poll even if the request
  // also reports an error or has no body.
  if (status == 406) {
    // The server says the cached bundle is current.
    engine::Log::Info("Ad bundle is current");
    InAppAdLog::Instance().setLastSuccessfullPollUnixTimestamp(unixTimestampNow());
    retryWait_ = 0;
    retryAfter_ = 0;
  } else if (!request->error().empty() || !request->bytes()) {
    engine::Log::Warning("Error " + request->error());
    PollFailed();
  } else {
    const std::vector<uint8_t>& bytes = *request->bytes();
    ReadBundle read = BundleFromStream(bytes);
    if (!read.bundle) {
      engine::Log::Warning("Error the ad bundle is refused: " + read.error);
      PollFailed();
    } else if (read.bundle->empty()) {
      engine::Log::Warning("Error the ad bundle holds no known part");
      PollFailed();
    } else {
      bundle_ = std::move(read.bundle);
      // The reply is stored as received, and its write time becomes the "t" of later polls. If the
      // write fails, the new bundle still serves for this run.
      if (!ZbFileIO::instance().Write(adBundleCachedFilename(), bytes)) {
        engine::Log::Warning("The ad bundle could not be cached");
      }
      InAppAdLog::Instance().setLastSuccessfullPollUnixTimestamp(unixTimestampNow());
      retryWait_ = 0;
      retryAfter_ = 0;
      engine::Log::Info("Successfull loading of AdBundle");
    }
  }
  Complete(listener);
}

void AdBundle::PollFailed() {
  const Bundle& bundle = GetBundle();
  // The cap is never below the first wait, so a model with a very short interval cannot push
  // retries under 180 seconds.
  const int64_t interval =
      std::max<int64_t>(bundle.model ? bundle.model->secondsTillPoll : kDefaultSecondsTillPoll, kFirstRetrySeconds);
  // With an interval of 600 the waits run 180, 360, 600, 600. A wait of 0 means that no failure
  // has followed the last success.
  retryWait_ = retryWait_ == 0 ? kFirstRetrySeconds : std::min(retryWait_ * 2, interval);
  retryAfter_ = unixTimestampNow() + retryWait_;
}

void AdBundle::Complete(const Listener& listener) {
  if (!listener) return;
  try {
    listener->OnBundleLoadingComplete();
  } catch (...) {
  }
}

// The link is opened whether or not there is a network; the result only tells the caller whether
// to count the click.
bool AdBundle::AdClick(ActionLinkType linkType, const std::string& link) {
  const std::string& provider = ConfigBase::instance().rateProvider;
  if (linkType == ActionLinkType::PublisherLink) {
    ZbSupportMenu::instance().OpenPublisherStoreUrl(link, provider);
  } else {
    ZbSupportMenu::instance().OpenStoreUrl(link, provider);
  }
  return isNetworkAvailable();
}

bool AdBundle::AdClick(const AdConfigModel& ad) { return AdClick(ad.linkType, ad.actionLink.value_or("")); }

bool AdBundle::AdClick(const MessageAdConfigModel& ad) { return AdClick(ad.linkType, ad.actionLink.value_or("")); }

void AdBundle::ReportAdClick(const AdConfigModel& ad) {
  // This call opens the link, so it must run once per click. Offline, neither the count nor the
  // save happens.
  if (!AdClick(ad)) return;
  InAppAdLog& log = InAppAdLog::Instance();
  if (AdLogModel* entry = log.LogForAd(ad)) ++entry->timesClicked;
  log.Save();
}

void AdBundle::ReportAdClick(const MessageAdConfigModel& ad) {
  if (!AdClick(ad)) return;
  InAppAdLog& log = InAppAdLog::Instance();
  if (AdLogModel* entry = log.LogForAd(ad)) ++entry->timesClicked;
  log.Save();
}

void AdBundle::ReportShown(const MessageAdConfigModel& ad) {
  InAppAdLog& log = InAppAdLog::Instance();
  if (AdLogModel* entry = log.LogForAd(ad)) ++entry->timesShown;
  log.Save();
}

void AdBundle::ReportShownAds(const std::vector<AdConfigModel>& ads) {
  InAppAdLog& log = InAppAdLog::Instance();
  for (const AdConfigModel& ad : ads) {
    if (AdLogModel* entry = log.LogForAd(ad)) ++entry->timesShown;
  }
  // One save covers the whole list, not one for each ad.
  log.Save();
}

float AdBundle::GetWeight(const AdConfigModel& ad) {
  InAppAdLog::Instance().LogForAd(ad);
  return ad.weight;
}
