#include "core/math/GaussDistribution.h"

#include <cmath>

#include "engine/Random.h"

namespace {

std::array<float, GaussDistribution::kTableSize> BuildTable() {
  std::array<float, GaussDistribution::kTableSize> t{};
  for (int i = 0; i < GaussDistribution::kTableSize; ++i) {
    double z = i * 0.01;
    double p = 0.5 * std::erf(z / std::sqrt(2.0));
    t[static_cast<size_t>(i)] = static_cast<float>(std::round(p * 1e5) / 1e5);
  }
  return t;
}

// e rounded to single precision: the base of the logarithm in the polar method.
constexpr double kFloatE = 2.7182817459106445;

}  // namespace

const std::array<float, GaussDistribution::kTableSize> GaussDistribution::standardNormalTable = BuildTable();

float GaussDistribution::Next() {
  if (_spareValue) {
    float spare = *_spareValue;
    _spareValue.reset();
    return spare;
  }
  float u = 0.0f, v = 0.0f, s = 0.0f;
  do {
    u = 2.0f * engine::Random::value() - 1.0f;
    v = 2.0f * engine::Random::value() - 1.0f;
    s = u * u + v * v;
  } while (s > 1.0f || s == 0.0f);
  float ln = static_cast<float>(std::log(static_cast<double>(s)) / std::log(kFloatE));
  float m = std::sqrt(-2.0f * ln / s);
  _spareValue = u * m;
  return v * m;
}

float GaussDistribution::GetStandardDeviationForProbability(float probability) {
  float p = probability < 0.0f ? 0.0f : (probability < 1.0f ? probability : 1.0f) * 0.5f;
  const auto& table = standardNormalTable;
  int lo = 0;
  int hi = kTableSize - 1;
  while (hi - lo >= 2) {
    int mid = (lo + hi) / 2;
    float at = table[static_cast<size_t>(mid)];
    if (at < p) {
      lo = mid;
    } else if (at > p) {
      hi = mid;
    } else {
      return static_cast<float>(mid) * standardNormalTableCoarsnes;
    }
  }
  float tlo = table[static_cast<size_t>(lo)];
  float thi = table[static_cast<size_t>(hi)];
  float f = 0.0f;
  if (tlo != thi) {
    f = (p - tlo) / (thi - tlo);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  }
  float zlo = static_cast<float>(lo) * standardNormalTableCoarsnes;
  float zhi = static_cast<float>(hi) * standardNormalTableCoarsnes;
  return zlo + (zhi - zlo) * f;
}

bool GaussDistribution::getDecissionWithSuccess(float success) {
  if (success == 0.0f) return false;
  success = success < 0.0f ? 0.0f : (success > 1.0f ? 1.0f : success);
  float d = Next();
  return std::fabs(d) < GetStandardDeviationForProbability(success);
}
