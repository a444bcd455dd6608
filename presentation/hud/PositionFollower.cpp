/*
 * Keeps an object on the ball and switches its trail with the ball's state of play. With more than
 * one entry in the list of trails, the colour, switch and time methods work on that list;
 * otherwise they use the object's own components, which Start looks up. Until Init has given a
 * ball, following does nothing.
 */
#include "presentation/hud/PositionFollower.h"

#include "core/ZbGameTime.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"

namespace {

void TakeRgb(engine::Renderer& renderer, engine::Color col) {
  const float alpha = renderer.material.color.a;
  renderer.material.color = engine::Color(col.r, col.g, col.b, alpha);
}

}  // namespace

void PositionFollower::Start() {
  MyTransform = transform();
  myRenderer = GetComponent<engine::Renderer>();
  mySceneObject = gameObject();
  myTrailRenderer = GetComponent<engine::TrailRenderer>();
  // Kept as the base for stretching, because the renderer's own time is set to zero while the ball
  // is out of play.
  if (myTrailRenderer) trailTime = myTrailRenderer->time;
}

void PositionFollower::SetColor(engine::Color col, int newActiveIndex) {
  activeIndex = newActiveIndex;
  if (several()) {
    for (const auto& trail : trailRenderers) {
      if (trail) TakeRgb(*trail, col);
    }
  } else if (myRenderer) {
    TakeRgb(*myRenderer, col);
  }
}

bool PositionFollower::IsRendererEnabled(int index) const {
  if (several()) {
    if (index < 0 || index >= static_cast<int>(trailRenderers.size())) return false;
    const auto& trail = trailRenderers[static_cast<size_t>(index)];
    return trail && trail->enabled();
  }
  return myTrailRenderer && myTrailRenderer->enabled();
}

void PositionFollower::SetRendererEnabled(bool enabled, int trailIndex) {
  if (several()) {
    for (size_t i = 0; i < trailRenderers.size(); ++i) {
      // Switching one trail on switches the others off; with enabled false they all go off,
      // whatever the index.
      if (trailRenderers[i]) trailRenderers[i]->SetEnabled(static_cast<int>(i) == trailIndex && enabled);
    }
  } else if (myTrailRenderer) {
    myTrailRenderer->SetEnabled(enabled);
  }
}

void PositionFollower::SetTrailTime(float time) {
  if (several()) {
    for (const auto& trail : trailRenderers) {
      if (trail) trail->time = time;
    }
  } else if (myTrailRenderer) {
    myTrailRenderer->time = time;
  }
}

void PositionFollower::Follow() {
  if (pBall && MyTransform) MyTransform->SetPosition(pBall->transform()->position());
}

void PositionFollower::Update() {
  Follow();
  if (!disableRenderWhenBallNotInGame || !myTrailRenderer || !pBall) return;
  const bool inGame = pBall->isBallInGame();
  const bool on = IsRendererEnabled(activeIndex);
  // Acts only when the trail and the ball disagree, so the time is set at a switch and not on each
  // frame.
  if (on && !inGame) {
    SetRendererEnabled(false, activeIndex);
    SetTrailTime(0.0f);
  } else if (!on && inGame) {
    SetRendererEnabled(true, activeIndex);
    // Slow motion lengthens the trail time so the trail keeps its length in real time.
    const float scale = engine::Time::timeScale() * ZbGameTime::gameTimescale();
    // A base of 0.3 with both scales at 0.5 gives 0.3 / 0.25 = 1.2. At a scale of zero the base is
    // used, which avoids dividing by zero.
    SetTrailTime(scale > 0.0f ? trailTime / scale : trailTime);
  }
}

// Follows once more after the updates, to catch a ball that was moved later in the same frame.
void PositionFollower::LateUpdate() { Follow(); }
