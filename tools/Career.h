#pragma once

#include "engine/Component.h"

// The early career's scene component: it holds nothing and does nothing on creation or in a
// frame. The game's career is the progression module's.
class Career : public engine::Component {};
