#pragma once

#include "engine/JsonFields.h"
#include "presentation/camera/TTCameraBehaviour.h"

// The authored fields every kind of camera behaviour shares; situations and groups are read from
// their names ("WinShot", "Group2") or their numbers.
const engine::json::Fields<TTCameraBehaviour>& CameraBehaviourBaseFields();
