/*
 * Runs the particle flights as coroutines. Each one starts by raising the panel and blocking
 * input, sets up the emitter, waits for the flight time in real time, then undoes the blocking and
 * calls the completion. AnimationStart and AnimationEnd must stay paired, since the end restores
 * what the start changed: panel depth, touch blocker and back key.
 */
#include "progression/economy/PanelLayerControl.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/UIAnimTools.h"
#include "screens/navigation/NavigationManager.h"

void PanelLayerControl::Awake() {
  // Remembered before a flight changes the depth, because AnimationEnd puts this value back.
  if (panel) panelDepth_ = panel->depth();
}

float PanelLayerControl::FlightTime(float duration) const {
  if (!particles) return duration;
  // Emission stops at the duration or when the particles run out, whichever is sooner. With a life
  // of 1 s, a rate of 0.05 and 20 particles, a duration of 2 gives 1 + min(2, 1) = 2 s.
  return particles->maxLifeTime + std::min(duration, particles->spwnRate * static_cast<float>(particles->maxParticles));
}

void PanelLayerControl::AnimationStart(const engine::Ref<ui::Widget>& visible) {
  if (panel && visible) {
    const engine::Ref<ui::Panel> below = visible->GetComponentInParent<ui::Panel>();
    // One above the panel that holds the widget; a widget outside any panel counts as depth 0, so
    // the header goes to 1.
    panel->SetDepth((below ? below->depth() : 0) + 1);
  }
  if (screenInteractionBlock) screenInteractionBlock->SetActive(true);
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->enableEscape = false;
}

void PanelLayerControl::AnimationEnd() {
  if (panel) panel->SetDepth(panelDepth_);
  if (screenInteractionBlock) screenInteractionBlock->SetActive(false);
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->enableEscape = true;
}

void PanelLayerControl::StartEmitter(engine::Vector3 from, engine::Ref<engine::Transform> to, float duration,
                                     const std::string& spriteName) {
  if (!particles) return;
  particles->transform()->SetPosition(from);
  particles->travelTo = std::move(to);
  particles->duration = duration;
  if (particles->sprites.empty()) particles->sprites.push_back(spriteName);
  particles->SetSpriteName(spriteName);
  particles->Reset();
}

void PanelLayerControl::ShowParticlesOnFill(engine::Ref<ui::Widget> visible, engine::Ref<ui::Widget> source,
                                            engine::Ref<ui::Sprite> fill, engine::Ref<ui::Label> label, int from,
                                            int to, std::string stringTemplate, float fromFill, float toFill,
                                            float duration, std::string spriteName, Completion completion) {
  // The coroutine takes its arguments by value, so they live in its frame and outlast this call.
  // Reference parameters could dangle after the first wait.
  StartCoroutine(Flight(std::move(visible), std::move(source), std::move(fill), std::move(label), from, to,
                        std::move(stringTemplate), fromFill, toFill, duration, std::move(spriteName),
                        std::move(completion)));
}

void PanelLayerControl::ShowParticles(engine::Ref<ui::Widget> visible, engine::Vector3 from, engine::Vector3 to,
                                      std::string spriteName, float duration, Completion completion) {
  StartCoroutine(PointFlight(std::move(visible), from, to, std::move(spriteName), duration, std::move(completion)));
}

engine::Routine PanelLayerControl::Flight(engine::Ref<ui::Widget> visible, engine::Ref<ui::Widget> source,
                                          engine::Ref<ui::Sprite> fill, engine::Ref<ui::Label> label, int from, int to,
                                          std::string stringTemplate, float fromFill, float toFill, float duration,
                                          std::string spriteName, Completion completion) {
  AnimationStart(visible);
  // Equal fills count as a gain, so the particles then fly from the visible widget to the source.
  const bool isLost = toFill < fromFill;
  engine::Log::Info(std::string("Is Lost ") + (isLost ? "True" : "False"));
  const engine::Ref<ui::Widget>& start = isLost ? source : visible;
  const engine::Ref<ui::Widget>& end = isLost ? visible : source;
  if (start) {
    StartEmitter(start->transform()->position(), end ? end->transform() : engine::Ref<engine::Transform>(), duration,
                 spriteName);
  }
  const float t = FlightTime(duration);
  // Label and fill run as coroutines of their own beside the flight and share its time, so number
  // and bar finish together.
  if (label) StartCoroutine(UIAnimTools::DoFillLabelFromTo(label, from, to, stringTemplate, t));
  if (fill) StartCoroutine(UIAnimTools::DoFillFromTo(fill, fromFill, toFill, t));
  // The extra 0.2 s lets the two counting coroutines reach their end values before input comes
  // back.
  co_await UIAnimTools::DoWaitRealTime(t + 0.2f);
  AnimationEnd();
  // Called after AnimationEnd, so a completion that starts another flight does not have its
  // blocker and depth undone by this one.
  if (completion) completion();
}

engine::Routine PanelLayerControl::PointFlight(engine::Ref<ui::Widget> visible, engine::Vector3 from,
                                               engine::Vector3 to, std::string spriteName, float duration,
                                               Completion completion) {
  AnimationStart(visible);
  if (particles) {
    particles->transform()->SetPosition(from);
    // Clears a target left by an earlier Flight on the same emitter, as this flight aims at a
    // fixed point. Only x and y of that point are used.
    particles->travelTo = {};
    particles->travelToPosition = engine::Vector2(to.x, to.y);
    particles->duration = duration;
    if (particles->sprites.empty()) particles->sprites.push_back(spriteName);
    particles->SetSpriteName(spriteName);
    particles->Reset();
  }
  // No counting coroutines run here, so the wait has no extra margin.
  co_await UIAnimTools::DoWaitRealTime(FlightTime(duration));
  AnimationEnd();
  if (completion) completion();
}
