#pragma once

// The back-end client's local state: its saved cache of answers and its last known player id.
// Local only, plain records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// Saved cache of back-end answers ("requestFileCache.bytes") or of images ("imageCache.bytes").
struct RequestCache {
  struct Request {
    std::optional<std::string> key;
    // The cached bytes as Base64 text.
    std::optional<std::string> bytesString;
    // Local-clock ticks at which the entry expires.
    int64_t ticksToExpire = 0;

    bool operator==(const Request&) const = default;
    static const RecordDescriptor<Request>& Descriptor();
  };

  std::vector<Request> requests;

  bool operator==(const RequestCache&) const = default;
  static const RecordDescriptor<RequestCache>& Descriptor();
};

// "backendStorage.bytes".
struct RequestsBackendStorage {
  std::optional<std::string> lastKnownPid;

  bool operator==(const RequestsBackendStorage&) const = default;
  static const RecordDescriptor<RequestsBackendStorage>& Descriptor();
};
