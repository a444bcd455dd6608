/*
 * Keeps a recycled pool of particles, gives birth to them on a schedule held in seconds rather
 * than frames, and turns the live ones into quads. Update stores the clock and creates the
 * particles that have fallen due. OnFill then ages the live units at that stored time, appends a
 * quad for each survivor and returns the dead to the pool, so Update must come first in a frame,
 * and without OnFill no unit dies of age. Reset begins emission, while Start sizes the pool.
 */
#include "ui/Particle2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace ui {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
}

// ---- The unit

void ParticleUnit::CreateParticleUnit(const Particle2D& p, float curTime) {
  const std::string name = p.GetSpriteNameRandomly();
  const UISpriteData* sprite = p.atlas ? p.atlas->GetSprite(name) : nullptr;
  // The unit keeps its own copy of the sprite data, blank when the atlas or the name is not found,
  // so a reused unit does not show its previous sprite.
  spriteData = sprite != nullptr ? *sprite : UISpriteData{};
  const UISpriteData& s = spriteData;
  const int tw = p.atlas ? p.atlas->textureWidth : 0;
  const int th = p.atlas ? p.atlas->textureHeight : 0;
  texCoordsOuter = ConvertToTexCoords(engine::Rect(static_cast<float>(s.x), static_cast<float>(s.y),
                                                   static_cast<float>(s.width), static_cast<float>(s.height)),
                                      tw, th);
  texCoordsInner =
      ConvertToTexCoords(engine::Rect(static_cast<float>(s.x + s.borderLeft), static_cast<float>(s.y + s.borderTop),
                                      static_cast<float>(s.width - s.borderLeft - s.borderRight),
                                      static_cast<float>(s.height - s.borderTop - s.borderBottom)),
                         tw, th);
  const float w = p.emitterWidth();
  const float h = p.emitterHeight();
  switch (p.emitter) {
    case Particle2D::Emitter::POINT: generatedPosition = {0.0f, 0.0f}; break;
    case Particle2D::Emitter::RECT:
      generatedPosition = {engine::Random::Range(-w * 0.5f, w * 0.5f), engine::Random::Range(-h * 0.5f, h * 0.5f)};
      break;
    case Particle2D::Emitter::CIRCLE: {
      const float rx = engine::Random::Range(-w * 0.5f, w * 0.5f);
      const float ry = engine::Random::Range(-h * 0.5f, h * 0.5f);
      // Half a turn covers the whole ellipse because the radii may be negative: rx = -50 at angle
      // 0 lands on the left edge of an emitter 100 wide.
      const float a = engine::Random::Range(0.0f, kPi);
      generatedPosition = {rx * std::cos(a), ry * std::sin(a)};
      break;
    }
  }
  // The birth place in the world, which lets a worldSpace particle stay behind when the emitter
  // moves.
  startPoint = p.transform()->position();
  maxLife = engine::Random::Range(p.minLifeTime, p.maxLifeTime);
  const float size = engine::Random::Range(p.minSize, p.maxSize);
  scale = {size, size};
  localRotation = Quaternion::identity();
  if (p.useRotation) {
    const float x = engine::Random::Range(p.minRotation.x, p.maxRotation.x);
    const float y = engine::Random::Range(p.minRotation.y, p.maxRotation.y);
    const float z = engine::Random::Range(p.minRotation.z, p.maxRotation.z);
    localRotation = Quaternion::Euler(-x, -y, -z);
  }
  const float angle = engine::Random::Range(p.minAngle, p.maxAngle);
  const float power = engine::Random::Range(p.minPower, p.maxPower);
  // Angle 0 flies up and positive angles lean to the right, as the axis is negative z: 90 with
  // power 200 gives about (200, 0).
  velocity = Quaternion::AngleAxis(angle, {0.0f, 0.0f, -1.0f}) * Vector3{0.0f, power, 0.0f};
  // curTime is the moment the particle fell due, which may lie before this frame, so a late one
  // already has some age when first drawn.
  startTime = curTime;
  endTime = curTime + maxLife;
  ortoDistance = engine::Random::Range(p.ortoDistanceMin, p.ortoDistanceMax);
  localPosition = generatedPosition;
  localScale = {1.0f, 1.0f};
  color = engine::Color::white();
}

bool ParticleUnit::UpdateParticleUnit(Particle2D& p, float curTime) {
  // Queued instead of removed at once, because OnFill is looping over objects_ when it makes this
  // call.
  if (endTime <= curTime) {
    p.AddRemovableObject(this);
    return false;
  }
  // The share of life used up: born at 10 with a life of 2, time 10.5 gives 0.25. The fixed 1
  // avoids dividing by a zero life.
  const float t = maxLife > 0.0f ? 1.0f - (endTime - curTime) / maxLife : 1.0f;
  // SimpleFill multiplies this by scale once more, so with a size rate the random size counts
  // twice; without one it counts once.
  localScale =
      p.useSizeRate ? Vector2{scale.x * p.sizeRate.Evaluate(t), scale.y * p.sizeRate.Evaluate(t)} : Vector2{1.0f, 1.0f};
  distanceFromParticle2D = p.worldSpace ? startPoint - p.transform()->position() : Vector3::zero();
  if (!p.useVelocity) {
    localPosition = generatedPosition;
  } else {
    const float age = curTime - startTime;
    Vector2 v{velocity.x, velocity.y};
    if (p.useAcceleration) {
      // The rate scales the whole path flown since birth, not the speed from here on: a curve
      // falling to 0 brings the particle back to its birth point.
      const float k = p.accelerationRate.Evaluate(t);
      v = {v.x * k, v.y * k};
    }
    localPosition = {generatedPosition.x + v.x * age, generatedPosition.y + v.y * age};
    if (p.useForce) {
      // Added after the rate, which therefore does not scale it; 500 at age 0.2 moves the particle
      // 20 units.
      localPosition = {localPosition.x + p.force.x * age * age, localPosition.y + p.force.y * age * age};
    }
  }
  if (p.useRotation && p.useRotationRate) {
    // Unlike the position, which is worked out anew from the age, this builds on the rotation left
    // by the previous call.
    localRotation =
        localRotation * Quaternion::Euler(-10.0f * p.rotationRateX.Evaluate(t), -10.0f * p.rotationRateY.Evaluate(t),
                                          -10.0f * p.rotationRateZ.Evaluate(t));
  }
  color = p.useAnimatedColor ? p.GetColor(t) : engine::Color::white();
  // Replaces the position found above, so velocity and force do not show while there is a target.
  // Travel is clamped to stop at the target; the sideways shift is not clamped.
  if (p.useGoToPosition && p.travelTo) {
    const float travel = std::clamp(p.travelRate.Evaluate(t), 0.0f, 1.0f);
    const float side = p.ortoRate.Evaluate(t) * ortoDistance;
    localPosition = {
        generatedPosition.x + (p.travelToPosition.x - generatedPosition.x) * travel + p.ortoDirection.x * side,
        generatedPosition.y + (p.travelToPosition.y - generatedPosition.y) * travel + p.ortoDirection.y * side};
  }
  return true;
}

// ---- The emitter

void Particle2D::OnEnable() {
  if (autoStart) Reset();
}

void Particle2D::Start() {
  int size = 1;
  if (looping) {
    // As many units as can be alive together: a life of 1 at 0.1 seconds apart needs 10.
    size = maxLifeTime <= spwnRate ? 1 : static_cast<int>(maxLifeTime / spwnRate);
  } else {
    // A burst lasting at least one interval gets room for all maxParticles; a shorter one gets a
    // proportional part, but at least one unit.
    const float bursts = spwnRate > 0.0f ? std::min(duration / spwnRate, 1.0f) : 1.0f;
    size = std::max(1, static_cast<int>(bursts * static_cast<float>(maxParticles)));
  }
  SetPoolSize(std::max(size, 1));
}

void Particle2D::Reset() {
  engine::Log::Info("isStarted");
  isStarted = true;
  startTime = GetTime();
  curParticleIndex = 0;
  // One interval back, so that the first particle falls due at startTime itself rather than an
  // interval later.
  lastGenParticleTime = startTime - spwnRate;
  for (ParticleUnit* unit : objects_) free_.push_back(unit);
  objects_.clear();
}

void Particle2D::SetSpriteName(const std::string& spriteName) {
  for (std::string& s : sprites) s = spriteName;
}

// Smaller requests are ignored, as units may be in use. storage_ owns the units through pointers,
// so its growth does not move those that objects_ and free_ point to.
void Particle2D::SetPoolSize(int newSize) {
  if (newSize <= poolSize_) return;
  for (int i = poolSize_; i < newSize; ++i) {
    storage_.push_back(std::make_unique<ParticleUnit>());
    free_.push_back(storage_.back().get());
  }
  poolSize_ = newSize;
}

ParticleUnit* Particle2D::Generate(float generateTime) {
  if (free_.empty()) {
    // Grows 10 to 15 with the default factor; the "+ 1" guarantees a free unit even from an empty
    // pool or a factor below 1.
    SetPoolSize(std::max(static_cast<int>(scaleFactor * static_cast<float>(poolSize_)), poolSize_ + 1));
  }
  ParticleUnit* unit = free_.front();
  free_.pop_front();
  unit->CreateParticleUnit(*this, generateTime);
  objects_.push_back(unit);
  return unit;
}

bool Particle2D::Remove(ParticleUnit* unit) {
  const auto it = std::find(objects_.begin(), objects_.end(), unit);
  // A unit that is not live is refused, which keeps a unit queued twice from entering the free
  // list twice.
  if (it == objects_.end()) return false;
  objects_.erase(it);
  free_.push_back(unit);
  return true;
}

void Particle2D::ClearRemovableObjects() {
  for (auto it = removable_.rbegin(); it != removable_.rend(); ++it) Remove(*it);
  removable_.clear();
}

float Particle2D::GetTime() { return engine::Time::time(); }
float Particle2D::GetDeltaTime() { return engine::Time::deltaTime(); }

void Particle2D::Emit(bool limited) {
  // A zero interval would never advance the loop below.
  if (!(spwnRate > 0.0f)) return;
  // Particles that would already be dead are skipped.
  lastGenParticleTime = std::max(lastGenParticleTime, currentTime - maxLifeTime);
  // A long frame catches up with several births, each at its own due time: at 0.1 apart, a gap of
  // 0.25 gives two and carries 0.05 over.
  while (lastGenParticleTime + spwnRate <= currentTime) {
    lastGenParticleTime += spwnRate;
    // Counts births since the burst began, not live units, so a death does not make room for
    // another.
    if (limited && curParticleIndex >= maxParticles) break;
    Generate(lastGenParticleTime);
    ++curParticleIndex;
  }
}

void Particle2D::GenerateParticle() { Emit(true); }
void Particle2D::GenerateLoopingParticle() { Emit(false); }

std::string Particle2D::GetSpriteNameRandomly() const {
  if (sprites.empty()) return {};
  // Relies on the integer Range leaving out its upper bound.
  return sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

engine::Color Particle2D::GetColor(float t) const {
  const int n = static_cast<int>(colors.size());
  if (n == 0) return engine::Color::white();
  if (n == 1) return colors[0];
  const float step = 1.0f / static_cast<float>(n - 1);
  // With three colours step is 0.5, so t = 0.75 picks i = 1 and f = 0.5, halfway from the second
  // to the third. The clamp to n - 2 keeps i + 1 valid at t = 1, where f becomes 1.
  const int i = std::clamp(static_cast<int>(t / step), 0, n - 2);
  const float f = std::clamp((t - step * static_cast<float>(i)) / step, 0.0f, 1.0f);
  const engine::Color& a = colors[static_cast<size_t>(i)];
  const engine::Color& b = colors[static_cast<size_t>(i + 1)];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void Particle2D::Update() {
  currentTime = GetTime();
  currentDeltaTime = GetDeltaTime();
  if (!isStarted || !atlas || !atlas->hasTexture || sprites.empty()) return;
  if (looping) {
    GenerateLoopingParticle();
  } else {
    // Restarting before emission lets the new burst's first particle appear in this same frame.
    if (startTime + duration <= currentTime && !playOnce) {
      startTime = currentTime;
      curParticleIndex = 0;
      lastGenParticleTime = currentTime - spwnRate;
    }
    GenerateParticle();
  }
  changed_ = true;
}

void Particle2D::OnFill(UIGeometry& geometry) {
  if (!isStarted) return;
  // Converted anew on each fill, so a moving target is followed, and before the loop, because the
  // units read both results.
  if (travelTo) {
    const Vector3 local = transform()->InverseTransformPoint(travelTo->position());
    travelToPosition = {local.x, local.y};
    const float length = std::sqrt(local.x * local.x + local.y * local.y);
    // The direction to the target turned a quarter clockwise: (300, 0) gives (0, -1). On top of
    // the target there is no direction, so the shift is dropped.
    ortoDirection = length > 0.00001f ? Vector2{local.y / length, -local.x / length} : Vector2{0.0f, 0.0f};
  }
  for (ParticleUnit* unit : objects_) {
    if (unit->UpdateParticleUnit(*this, currentTime)) SimpleFill(*unit, geometry);
  }
  ClearRemovableObjects();
  changed_ = false;
}

void Particle2D::SimpleFill(const ParticleUnit& unit, UIGeometry& geometry) const {
  const float w = static_cast<float>(unit.spriteData.width) * unit.scale.x * unit.localScale.x;
  const float h = static_cast<float>(unit.spriteData.height) * unit.scale.y * unit.localScale.y;
  const Vector3 corners[4] = {{-w * 0.5f, -h * 0.5f, 0.0f},
                              {-w * 0.5f, h * 0.5f, 0.0f},
                              {w * 0.5f, h * 0.5f, 0.0f},
                              {w * 0.5f, -h * 0.5f, 0.0f}};
  Vector3 centre = Vector3::zero();
  // Adding the position back yields the birth place, which in local space cancels the emitter's
  // movement since then.
  if (worldSpace) centre = transform()->InverseTransformPoint(unit.distanceFromParticle2D + transform()->position());
  centre = centre + Vector3{unit.localPosition.x, unit.localPosition.y, 0.0f};
  const engine::Rect& uv = unit.texCoordsOuter;
  const Vector2 uvs[4] = {
      {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  const engine::Color tint = color();
  const engine::Color32 c =
      engine::Color(unit.color.r * tint.r, unit.color.g * tint.g, unit.color.b * tint.b, unit.color.a * tint.a);
  for (int i = 0; i < 4; ++i) {
    // Turned about the quad's own centre; z is then dropped, so a turn about x or y shows as a
    // narrower quad.
    const Vector3 turned = unit.localRotation * corners[i];
    geometry.verts.push_back({centre.x + turned.x, centre.y + turned.y, 0.0f});
    geometry.uvs.push_back(uvs[i]);
    geometry.cols.push_back(c);
  }
}

}  // namespace ui
