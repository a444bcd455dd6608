/*
 * Small debug components: one sets its object's active state once, on Awake, one logs a name when
 * clicked, and one may draw a random number each frame.
 */
#include "tools/firstgen/DebugComponents.h"

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace firstgen {

void DebugOnlyActive::Awake() { gameObject()->SetActive(ConfigBase::instance().debug); }

void ButtonClickTest::OnClick() const { engine::Log::Info(buttonName); }

void FramerateSlowDown::Update() {
  if (!useConstMax) lastDraw = engine::Random::Range(minLoopIterations, maxLoopIterations);
}

}  // namespace firstgen
