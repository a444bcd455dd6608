/*
 * Reads the bench's table from JSON and refuses values outside their limits. Each from_json lists
 * its keys once in a static Fields object, fills the struct through it, and then checks the
 * result. The table's reader hands cushions, shots and materials to the readers of those types, so
 * an error thrown deep inside stops the whole load. Keys that are left out keep the struct's
 * defaults.
 */
#include "physics/scene/PhysicsEngineTestTable.h"

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace ZbPhysics {

using engine::json::Fields;
using engine::json::RequireWithin;
using engine::json::SchemaError;

namespace {

// The floor of 1e-4 excludes zero and negative numbers. The value is stored before it is checked,
// so a refused one is left in the output when the error is thrown.
void ReadPositive(const nlohmann::json& v, float& out, const char* key, double max) {
  engine::json::ReadValue(v, out);
  RequireWithin(key, out, 1e-4, max);
}

// Reads into a fresh definition, so omitted keys take that type's defaults and not values from a
// material set earlier. The output is replaced only after a successful read; an error leaves the
// old pointer in place.
void ReadMaterial(const nlohmann::json& v, std::shared_ptr<PhysicsBodyDefinition>& out) {
  auto material = std::make_shared<PhysicsBodyDefinition>();
  engine::json::ReadValue(v, *material);
  out = material;
}

}  // namespace

void from_json(const nlohmann::json& j, PhysicsBodyDefinition& d) {
  using D = PhysicsBodyDefinition;
  static const Fields<D> fields =
      Fields<D>()
          .Add("dynamicFrictionCoefficient", &D::dynamicFrictionCoefficient)
          .Add("restitutionCoefficient", &D::restitutionCoefficient)
          .Add("dynamicFrictionPriority", &D::dynamicFrictionPriority)
          .Add("coefficientOfRestitutionPriority", &D::coefficientOfRestitutionPriority)
          .Add("rotationAroundYAxisDragDeceleration", &D::rotationAroundYAxisDragDeceleration)
          .Add("applyThrow", &D::applyThrow)
          .Add("useHeightOffsetInCollision", &D::useHeightOffsetInCollision)
          .Add("heightOffsetRadiusFactor", &D::heightOffsetRadiusFactor)
          .Add("useVelocityFriction", &D::useVelocityFriction)
          .Add("frictionCoefficients", &D::frictionCoefficients);
  fields.Read(j, d);
  // These checks look at the finished struct, so they cover defaults as well as values that were
  // read. The height factor may be negative; the other two may not.
  RequireWithin("restitutionCoefficient", d.restitutionCoefficient, 0.0, 1.0);
  RequireWithin("dynamicFrictionCoefficient", d.dynamicFrictionCoefficient, 0.0, 2.0);
  RequireWithin("heightOffsetRadiusFactor", d.heightOffsetRadiusFactor, -1.0, 1.0);
}

void from_json(const nlohmann::json& j, PhysicsEngineTestTable::Cushion& c) {
  using C = PhysicsEngineTestTable::Cushion;
  static const Fields<C> fields = Fields<C>().Add("name", &C::name).Add("points", &C::points);
  fields.Read(j, c);
  if (c.name.empty()) throw SchemaError("name", "a cushion needs a name");
  // MakeCushion reads the first point without a check and turns n points into n - 1 segments, so a
  // single point would give a cushion with nothing to hit.
  if (c.points.size() < 2) throw SchemaError("points", "a cushion needs at least two points");
}

void from_json(const nlohmann::json& j, PhysicsEngineTestTable::Shot& s) {
  using S = PhysicsEngineTestTable::Shot;
  static const Fields<S> fields = Fields<S>()
                                      .Add("ball", &S::ball)
                                      .Add("applyForceDirectly", &S::applyForceDirectly)
                                      .Add("eulerAngleOfForce", &S::eulerAngleOfForce)
                                      .Add("forceAmplitude", &S::forceAmplitude)
                                      .Add("force", &S::force)
                                      .Add("useAngleStrength", &S::useAngleStrength)
                                      .Add("angle", &S::angle)
                                      .Add("strength", &S::strength)
                                      .Add("appliedPointOffsetEulerAngles", &S::appliedPointOffsetEulerAngles)
                                      .Add("appliedPointOffsetMagnitude", &S::appliedPointOffsetMagnitude)
                                      .Add("impulseTime", &S::impulseTime);
  fields.Read(j, s);
  // impulseTime defaults to 0, so a shot that does not apply its force directly has to state it:
  // {"ball": "CueBall"} alone is refused, while adding "applyForceDirectly": true makes it valid.
  if (!s.applyForceDirectly) RequireWithin("impulseTime", s.impulseTime, 1e-4, 1.0);
}

void from_json(const nlohmann::json& j, PhysicsEngineTestTable& t) {
  using T = PhysicsEngineTestTable;
  // Add binds a member directly. Custom is used where reading takes more work: the positive
  // quantities check their own range on the spot, and the materials have to be allocated first.
  static const Fields<T> fields =
      Fields<T>()
          .Custom("ballRadius", [](const nlohmann::json& v, T& x) { ReadPositive(v, x.ballRadius, "", 1.0); })
          .Custom("ballMass", [](const nlohmann::json& v, T& x) { ReadPositive(v, x.ballMass, "", 100.0); })
          .Custom("gravity", [](const nlohmann::json& v, T& x) { ReadPositive(v, x.gravity, "", 100.0); })
          .Add("clothSlidingFriction", &T::clothSlidingFriction)
          .Add("clothRollingFriction", &T::clothRollingFriction)
          .Custom("ballMaterial", [](const nlohmann::json& v, T& x) { ReadMaterial(v, x.ballMaterial); })
          .Custom("cushionMaterial", [](const nlohmann::json& v, T& x) { ReadMaterial(v, x.cushionMaterial); })
          .Add("maxCollisionSubsteps", &T::maxCollisionSubsteps)
          .Add("useForceResolution", &T::useForceResolution)
          .Add("minDistanceForContact", &T::minDistanceForContact)
          .Add("cushions", &T::cushions)
          .Add("cueBall", &T::cueBall)
          .Add("rackApex", &T::rackApex)
          .Add("rackRows", &T::rackRows)
          .Add("rackGap", &T::rackGap)
          .Add("shots", &T::shots)
          .Custom("maxSeconds", [](const nlohmann::json& v, T& x) { ReadPositive(v, x.maxSeconds, "", 3600.0); });
  fields.Read(j, t);
  RequireWithin("clothSlidingFriction", t.clothSlidingFriction, 0.0, 2.0);
  // Rolling friction must be above zero, unlike sliding friction, which may be exactly 0.
  RequireWithin("clothRollingFriction", t.clothRollingFriction, 1e-4, 1.0);
  RequireWithin("maxCollisionSubsteps", t.maxCollisionSubsteps, 0, 64);
  // Zero rows leaves only the cue ball. Otherwise n rows hold n(n + 1) / 2 balls, so 5 rows give
  // 15 and the limit of 8 gives 36.
  RequireWithin("rackRows", t.rackRows, 0, 8);
  RequireWithin("rackGap", t.rackGap, 0.0, 0.1);
  RequireWithin("minDistanceForContact", t.minDistanceForContact, 0.0, 0.1);
}

}  // namespace ZbPhysics
