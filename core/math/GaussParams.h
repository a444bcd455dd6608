#pragma once

#include <nlohmann/json_fwd.hpp>

// One normal draw of the authored data: the draw's standard deviation is half of sigma2.
class GaussParams {
 public:
  float mean = 0.0f;
  float sigma2 = 0.0f;

  GaussParams() = default;
  GaussParams(float mean_, float sigma2_) : mean(mean_), sigma2(sigma2_) {}

  // mean + sigma2 * 0.5 * a standard normal value.
  float Random() const;
};

void from_json(const nlohmann::json& j, GaussParams& p);
