#include "services/backend/CatalogueRequest.h"

namespace backend_catalogue {

const ZbServerConstants& Constants() {
  static const ZbServerConstants none;
  const auto constants = ZbServerConstants::instance();
  return constants ? *constants : none;
}

ZbServerRequestsBackend::UrlBuilder At(const std::string& path) {
  ZbServerRequestsBackend::UrlBuilder builder(Constants().urlBase);
  builder.addPath(path);
  return builder;
}

std::string Signed(ZbServerRequestsBackend::UrlBuilder& builder) {
  const ZbServerConstants& c = Constants();
  return builder.SignAndToString(c.publicKey, c.privateKey);
}

}  // namespace backend_catalogue
