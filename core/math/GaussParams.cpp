#include "core/math/GaussParams.h"

#include <cmath>

#include "core/math/GaussDistribution.h"
#include "engine/Json.h"

float GaussParams::Random() const { return mean + sigma2 * 0.5f * GaussDistribution::instance().Next(); }

void from_json(const nlohmann::json& j, GaussParams& p) {
  engine::json::Get(j, "mean", p.mean);
  engine::json::Get(j, "sigma2", p.sigma2);
}
