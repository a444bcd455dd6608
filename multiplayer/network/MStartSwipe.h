#pragma once

#include "match/kinetic/StrokeStart.h"

// The in-match message with which the opponent's device announces the start of a stroke; the
// remote player's body replays it as it is.
struct MStartSwipe : StrokeStart {};
