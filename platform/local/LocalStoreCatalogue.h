#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// What the local billing service sells (the authored asset "LocalStoreCatalogue"): each product's
// id with its localised price text, currency code and price in millionths.
class LocalStoreCatalogue : public engine::ScriptableObject, public LoadedSingleton<LocalStoreCatalogue> {
 public:
  struct Product {
    std::string productId;
    std::string price;
    std::string currencyCode = "EUR";
    int64_t priceAmountMicros = 0;
  };

  static constexpr const char* kAssetName = "LocalStoreCatalogue";

  std::vector<Product> products;

  const Product* Find(const std::string& productId) const;
};

void from_json(const nlohmann::json& j, LocalStoreCatalogue::Product& product);
void from_json(const nlohmann::json& j, LocalStoreCatalogue& catalogue);
