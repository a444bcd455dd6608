#include "services/backend/UrlBuilder.h"

#include <chrono>
#include <cstdio>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "services/backend/Hash.h"

namespace {

// The UTC time as "2026-12-26T19:30:12.1234567Z".
std::string UtcTimestamp() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const int64_t sinceUnix = engine::WallClock::UtcNowTicks() - engine::WallClock::kUnixEpochTicks;
  const std::chrono::sys_time<Ticks> at{Ticks(sinceUnix)};
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date{day};
  const int64_t inDay = (at - day).count();
  const int64_t seconds = inDay / engine::WallClock::kTicksPerSecond;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60),
                static_cast<long long>(inDay % engine::WallClock::kTicksPerSecond));
  return text;
}

// The text with every match of "http(s)?://[^/]+" (a scheme and a host) taken out.
std::string WithoutSchemeAndHost(const std::string& url) {
  std::string out;
  size_t at = 0;
  while (at < url.size()) {
    const size_t found = url.find("http", at);
    if (found == std::string::npos) break;
    size_t after = found + 4;
    if (after < url.size() && url[after] == 's') ++after;
    if (url.compare(after, 3, "://") != 0 || after + 3 >= url.size() || url[after + 3] == '/') {
      out.append(url, at, found + 4 - at);
      at = found + 4;
      continue;
    }
    out.append(url, at, found - at);
    const size_t slash = url.find('/', after + 3);
    at = slash == std::string::npos ? url.size() : slash;
  }
  if (at < url.size()) out.append(url, at, std::string::npos);
  return out;
}

}  // namespace

ZbServerRequestsBackend::UrlBuilder::UrlBuilder(std::string hostName) : urlBase_(std::move(hostName)) {
  addParams(GetTimestampAttributeName(), UtcTimestamp());
  addParams("run_platform", "android");
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addParams(const std::string& name,
                                                                                    std::optional<std::string> value) {
  for (const auto& pair : paramPairs_) {
    if (pair.first == name) {
      engine::Log::Error("UrlBuilder: the parameter " + name + " is already set");
      return *this;
    }
  }
  paramPairs_.emplace_back(name, std::move(value));
  return *this;
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addParams(const std::string& name,
                                                                                    int value) {
  return addParams(name, std::to_string(value));
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addParams(const std::string& name,
                                                                                    double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return addParams(name, std::string(text));
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addParams(const std::string& name,
                                                                                    float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return addParams(name, std::string(text));
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addParams(
    const std::string& name, std::vector<std::optional<std::string>> values) {
  paramListPairs_.emplace_back(name, std::move(values));
  return *this;
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addPath(const std::string& path) {
  urlBase_ += path;
  return *this;
}

ZbServerRequestsBackend::UrlBuilder& ZbServerRequestsBackend::UrlBuilder::addData(std::string text) {
  data_ = std::move(text);
  return *this;
}

std::string ZbServerRequestsBackend::UrlBuilder::Escape(std::string_view text) {
  return ConfigBase::EscapeQueryValue(text);
}

std::string ZbServerRequestsBackend::UrlBuilder::Build(bool logNulls) const {
  std::string url = urlBase_;
  bool first = true;
  auto append = [&](const std::string& name, const std::string& value) {
    url += first ? "?" : "&";
    first = false;
    url += name;
    url += '=';
    url += Escape(value);
  };
  for (const auto& [name, value] : paramPairs_) {
    if (!value) {
      if (logNulls) engine::Log::Info("Problem with key = " + name + " value: \"\"");
      continue;
    }
    append(name, *value);
  }
  for (const auto& [name, values] : paramListPairs_) {
    for (const auto& value : values) {
      if (value) append(name, *value);
    }
  }
  return url;
}

std::string ZbServerRequestsBackend::UrlBuilder::ToString() const { return Build(false); }

std::string ZbServerRequestsBackend::UrlBuilder::SignAndToString(const std::string& publicKey,
                                                                 const std::string& privateKey) {
  addParams("ap", publicKey);
  const std::string url = Build(true);
  const std::string signedText = WithoutSchemeAndHost(url) + data_ + privateKey;
  return url + "&sig=" + Escape(Hash::getHashSha256(signedText));
}
