#pragma once

#include <string>

namespace engine {

// How two materials' values meet in a contact. Of the two materials' rules the one listed later
// here wins (maximum over multiply over minimum over average).
enum class PhysicMaterialCombine : int { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface material of a collider: bounciness (0 no bounce, 1 no loss) and friction.
struct PhysicMaterial {
  std::string name;
  float bounciness = 0.0f;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;

  // a and b by the rule that wins of ruleA and ruleB.
  static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    const PhysicMaterialCombine rule = static_cast<int>(ruleA) > static_cast<int>(ruleB) ? ruleA : ruleB;
    switch (rule) {
      case PhysicMaterialCombine::Minimum: return a < b ? a : b;
      case PhysicMaterialCombine::Multiply: return a * b;
      case PhysicMaterialCombine::Maximum: return a > b ? a : b;
      case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
  }
  static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  }
  static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
  }
};

}  // namespace engine
