#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/UIAtlas.h"
#include "ui/Widget.h"

namespace engine {
class Transform;
}

namespace ui {

class Particle2D;

// One particle of a Particle2D, taken from the emitter's pool.
class ParticleUnit {
 public:
  float startTime = 0;
  float endTime = 0;
  float maxLife = 0;
  engine::Vector3 velocity;
  engine::Vector2 scale{1.0f, 1.0f};  // the random size factor on both axes
  engine::Vector3 distanceFromParticle2D;
  engine::Vector2 generatedPosition;
  engine::Vector2 localPosition;
  engine::Quaternion localRotation = engine::Quaternion::identity();
  engine::Vector2 localScale{1.0f, 1.0f};
  UISpriteData spriteData;
  engine::Rect texCoordsOuter;
  engine::Rect texCoordsInner;
  engine::Color color = engine::Color::white();
  engine::Vector3 startPoint;
  float ortoDistance = 0;

  void CreateParticleUnit(const Particle2D& particle, float curTime);
  // False (and collected as removable) once the unit has died.
  bool UpdateParticleUnit(Particle2D& particle, float curTime);
};

// Sprite particles in the screen plane: born at a point, in a circle or a rectangle of the
// widget's size, flying, growing, turning and changing colour over their life, optionally drawn
// towards a target. Runs on the engine's clock; each live particle is one quad of the geometry.
class Particle2D : public Widget {
 public:
  enum class Emitter : int { POINT = 0, CIRCLE = 1, RECT = 2 };

  bool autoStart = true;
  std::shared_ptr<UIAtlas> atlas;
  std::vector<std::string> sprites;
  bool worldSpace = false;
  Emitter emitter = Emitter::POINT;
  float spwnRate = 0.1f;  // seconds between two particles
  bool looping = true;
  float duration = 2;  // one burst
  int maxParticles = 10;
  bool playOnce = false;
  float minLifeTime = 1;
  float maxLifeTime = 1;
  float minSize = 1;
  float maxSize = 1;
  bool useSizeRate = false;
  engine::AnimationCurve sizeRate;
  bool useVelocity = false;
  float minAngle = -180;
  float maxAngle = 180;
  float minPower = 200;
  float maxPower = 300;
  bool useAcceleration = false;
  engine::AnimationCurve accelerationRate;
  bool useRotation = false;
  engine::Vector3 minRotation{0.0f, 0.0f, 90.0f};
  engine::Vector3 maxRotation{0.0f, 0.0f, 180.0f};
  bool useRotationRate = false;
  engine::AnimationCurve rotationRateX;
  engine::AnimationCurve rotationRateY;
  engine::AnimationCurve rotationRateZ;
  bool useForce = false;
  engine::Vector2 force{0.0f, 500.0f};
  bool useAnimatedColor = true;
  std::vector<engine::Color> colors;
  bool useGoToPosition = false;
  engine::Ref<engine::Transform> travelTo;
  engine::Vector2 travelToPosition;
  engine::Vector2 ortoDirection;
  engine::AnimationCurve travelRate;
  float ortoDistanceMin = 0;
  float ortoDistanceMax = 0;
  engine::AnimationCurve ortoRate;
  float startTime = 0;
  float lastGenParticleTime = 0;
  int curParticleIndex = 0;
  float scaleFactor = 1.5f;  // growth of the pool
  bool isStarted = false;
  float currentTime = 0;
  float currentDeltaTime = 0;

  Particle2D() = default;
  Particle2D(const Particle2D&) = delete;
  Particle2D& operator=(const Particle2D&) = delete;

  // No effect: emission starts with Reset, which enabling runs when autoStart is set.
  void Play() {}
  void Reset();
  void SetSpriteName(const std::string& spriteName);
  void SetPoolSize(int newSize);
  ParticleUnit* Generate(float generateTime);
  bool Remove(ParticleUnit* unit);
  void AddRemovableObject(ParticleUnit* unit) { removable_.push_back(unit); }
  void ClearRemovableObjects();
  static float GetTime();
  static float GetDeltaTime();
  void GenerateParticle();
  void GenerateLoopingParticle();
  std::string GetSpriteNameRandomly() const;
  engine::Color GetColor(float t) const;
  float emitterWidth() const { return static_cast<float>(width()); }
  float emitterHeight() const { return static_cast<float>(height()); }
  void SetEmitterWidth(float w) { SetDimensions(static_cast<int>(w), height()); }
  void SetEmitterHeight(float h) { SetDimensions(width(), static_cast<int>(h)); }
  std::string material() const { return atlas ? atlas->material : std::string(); }

  int poolSize() const { return poolSize_; }
  int liveCount() const { return static_cast<int>(objects_.size()); }
  int freeCount() const { return static_cast<int>(free_.size()); }
  const std::vector<ParticleUnit*>& liveUnits() const { return objects_; }
  bool changed() const { return changed_; }

  // Appends a quad per live particle and removes the dead ones; only when started.
  void OnFill(UIGeometry& geometry);

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Emit(bool limited);
  void SimpleFill(const ParticleUnit& unit, UIGeometry& geometry) const;

  int poolSize_ = 0;
  std::vector<std::unique_ptr<ParticleUnit>> storage_;
  std::vector<ParticleUnit*> objects_;
  std::deque<ParticleUnit*> free_;
  std::vector<ParticleUnit*> removable_;
  bool changed_ = false;
};

}  // namespace ui
