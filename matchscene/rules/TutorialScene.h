#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

class TutorialGameType;

// The tutorial match's part of the match scene: the game type and its chain of steps, each step
// on an inactive child object, in the order the steps' texts assume (the return first, the
// summary last), with the aiming step's target areas.
namespace TutorialScene {
engine::Ref<TutorialGameType> Build(const engine::Ref<engine::GameObject>& parent);
}
