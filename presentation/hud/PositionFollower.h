#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class MatchBall;
namespace engine {
class Renderer;
class TrailRenderer;
class Transform;
}  // namespace engine

// The trail that follows the ball, coloured by the last shot, switched off while the ball is out of
// play, with a fire effect object the players switch on. With several trails one is active at a
// time. The trail time is stretched by the slow motion so that the trail keeps its length in real
// time.
class PositionFollower : public engine::Component {
 public:
  std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
  engine::Ref<engine::Transform> MyTransform;
  engine::Ref<MatchBall> pBall;  // the followed ball
  engine::Ref<engine::Renderer> myRenderer;
  engine::Ref<engine::TrailRenderer> myTrailRenderer;
  bool disableRenderWhenBallNotInGame = true;
  engine::Ref<engine::GameObject> mySceneObject;
  engine::Ref<engine::GameObject> fire;
  float trailTime = 0;
  int activeIndex = 0;

  // Every trail (several) or the own renderer (one or none) takes the colour's red, green and
  // blue, keeping its own alpha.
  void SetColor(engine::Color col, int newActiveIndex);
  void Init(engine::Ref<MatchBall> ball) { pBall = ball; }
  bool IsRendererEnabled(int index) const;
  void SetRendererEnabled(bool enabled, int trailIndex);
  void SetTrailTime(float time);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Follow();
  bool several() const { return trailRenderers.size() > 1; }
};
