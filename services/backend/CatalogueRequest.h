#pragma once

// What the catalogue's request classes share: the constants in force, addresses below the base,
// signing, the plain GET, and the app name with the player id that the flows set.

#include <memory>
#include <string>

#include "services/backend/ProtoRequest.h"
#include "services/backend/UrlBuilder.h"
#include "services/backend/ZbServerConstants.h"

namespace backend_catalogue {

// A builder of an address at the path below the constants' base.
ZbServerRequestsBackend::UrlBuilder At(const std::string& path);
// The address signed with the constants' keys.
std::string Signed(ZbServerRequestsBackend::UrlBuilder& builder);

}  // namespace backend_catalogue

// A request sent as a plain GET of its address.
template <class Base>
class ZbServerRequestsBackend::GetRequest : public Base {
 public:
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(this->GetUrl()); }
};

// A record request of the app for the player whose id the flows set: "app" and "pid".
template <class T>
class ZbServerRequestsBackend::PlayerRecordRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequestPid<T>> {
 public:
  PlayerRecordRequest() : app(backend_catalogue::Constants().appName) {}

  std::string app;
  std::string pid;

  void SetPid(const std::string& value) override { pid = value; }
};
