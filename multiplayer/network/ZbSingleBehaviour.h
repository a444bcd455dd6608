#pragma once

#include "core/BehaviourSingleton.h"

// An empty single scene component of the room facade; nothing uses it.
class ZbSingleBehaviour : public BehaviourSingleton<ZbSingleBehaviour> {};
