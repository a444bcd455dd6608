#pragma once

#include <string>

struct StrokeStart;

// What makes a stroke replay unusable: a value that is not finite, or a position farther than
// maxDistance from the table's centre. Empty when the message can be replayed.
std::string MStartSwipeProblem(const StrokeStart& mswipe, float maxDistance);
