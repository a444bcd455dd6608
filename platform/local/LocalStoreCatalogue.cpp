#include "platform/local/LocalStoreCatalogue.h"

#include "engine/Json.h"

const LocalStoreCatalogue::Product* LocalStoreCatalogue::Find(const std::string& productId) const {
  for (const Product& product : products) {
    if (product.productId == productId) return &product;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, LocalStoreCatalogue::Product& product) {
  using P = LocalStoreCatalogue::Product;
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Add("productId", &P::productId)
                                                    .Add("price", &P::price)
                                                    .Add("currencyCode", &P::currencyCode)
                                                    .Add("priceAmountMicros", &P::priceAmountMicros);
  fields.Read(j, product);
}

void from_json(const nlohmann::json& j, LocalStoreCatalogue& catalogue) {
  static const engine::json::Fields<LocalStoreCatalogue> fields =
      engine::json::Fields<LocalStoreCatalogue>().Add("products", &LocalStoreCatalogue::products);
  fields.Read(j, catalogue);
}
