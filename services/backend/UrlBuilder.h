#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/backend/ZbServerRequestsBackend.h"

// Builds one back-end address: the base, the paths, then "timestamp" and "run_platform" and the
// request's own pairs in the order added, each value percent-encoded. The signed form adds "ap"
// and a "sig" over the path, the query, the body text and the private key. Made anew per address.
class ZbServerRequestsBackend::UrlBuilder {
 public:
  explicit UrlBuilder(std::string hostName);

  static const char* GetTimestampAttributeName() { return "timestamp"; }

  // A name added twice keeps its first value (the second is refused with an error line). A none
  // value is left out of the address.
  UrlBuilder& addParams(const std::string& name, std::optional<std::string> value);
  UrlBuilder& addParams(const std::string& name, const char* value) { return addParams(name, std::string(value)); }
  UrlBuilder& addParams(const std::string& name, int value);
  UrlBuilder& addParams(const std::string& name, double value);
  UrlBuilder& addParams(const std::string& name, float value);
  UrlBuilder& addParams(const std::string& name, std::vector<std::optional<std::string>> values);
  UrlBuilder& addPath(const std::string& path);
  // The body text that the signature covers; not written into the address.
  UrlBuilder& addData(std::string text);

  std::string ToString() const;
  // Adds "ap" = publicKey, then appends "sig". The signed text and the key never leave here.
  std::string SignAndToString(const std::string& publicKey, const std::string& privateKey);

  const std::string& data() const { return data_; }

  // RFC 3986 escaping of a value: letters, digits and "-._~" stay, every other byte is %XX.
  static std::string Escape(std::string_view text);

 private:
  std::string Build(bool logNulls) const;

  std::string urlBase_;
  std::vector<std::pair<std::string, std::optional<std::string>>> paramPairs_;
  std::vector<std::pair<std::string, std::vector<std::optional<std::string>>>> paramListPairs_;
  std::string data_;
};
