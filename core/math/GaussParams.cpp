#include "core/math/GaussParams.h"

#include <cmath>

#include "core/math/GaussDistribution.h"
#include "engine/Json.h"

float GaussParams::Random() const { return mean + sigma2 * 0.5f * GaussDistribution::instance().Next(); }

void from_json(const nlohmann::json& j, GaussParams& p) {
  static const engine::json::Fields<GaussParams> fields =
      engine::json::Fields<GaussParams>().Add("mean", &GaussParams::mean).Add("sigma2", &GaussParams::sigma2);
  fields.Read(j, p);
}
