#pragma once

#include "engine/math/Vector3.h"
#include "match/shot/FlightInitialConditionsSearch.h"

// The launch of a swiped stroke, once the search is set up towards its aim from p: the angle over
// the net at `height` (raised by |height|, then by 2|height|, while even the slowest ball would not
// land, unless a miss is likely anyway) and the speed `strength` of the way from the slowest to the
// fastest ball that lands (a likely miss goes further, past the fastest). The candidates fly at
// `step` seconds a step; the search's own step is left as it is.
struct StrokeLaunch {
  float angle = 0.0f;
  float speed = 0.0f;

  static StrokeLaunch Find(FlightInitialConditionsSearch& search, float height, engine::Vector3 p, float spin,
                           bool isServe, const FlightInitialConditionsSearch::SearchBoundaryFloat& speeds,
                           bool likelyMiss, float strength, float step);
};
