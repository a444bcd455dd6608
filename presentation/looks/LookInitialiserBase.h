#pragma once

#include "engine/Component.h"

// The base of the local player's look initialiser; it holds nothing of its own.
class LookInitialiserBase : public engine::Component {};
