#include "match/player/StrokeLaunch.h"

#include <cmath>

#include "match/shot/HitParamsDB.h"

StrokeLaunch StrokeLaunch::Find(FlightInitialConditionsSearch& search, float height, engine::Vector3 p, float spin,
                                bool isServe, const FlightInitialConditionsSearch::SearchBoundaryFloat& speeds,
                                bool likelyMiss, float strength, float step) {
  using Search = FlightInitialConditionsSearch;
  const float h0 = height;
  float h = h0;
  StrokeLaunch launch;
  Search::MaxResult r;
  for (int i = 0; i < 3; ++i) {
    launch.angle = Search::GetAngle(h, 0.02f, p);
    r = search.FindMaxAcceptableVelocity(launch.angle, spin, Search::OptimumSearchType::SearchMin, isServe, speeds,
                                         step);
    if (likelyMiss || r.simResult.resultClasification == Search::SimResultClasification::In) break;
    h = h0 + std::fabs(h0) * std::pow(2.0f, static_cast<float>(i));
  }
  const float vmin = r.magnitude;
  const float vmax =
      search.FindMaxAcceptableVelocity(launch.angle, spin, Search::OptimumSearchType::SearchMax, isServe, speeds, step)
          .magnitude;
  const float f = strength * (likelyMiss ? HitParamsDB::kMissStrength : 1.0f);
  launch.speed = vmin + f * (vmax - vmin);
  return launch;
}
