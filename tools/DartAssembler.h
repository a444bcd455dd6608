#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "tools/DartModelConfig.h"

// The object under which a dart's chosen part objects are assembled.
class DartAssembler : public engine::Component {
 public:
  struct AssembledPart {
    DartPropertyType type = DartPropertyType::BarrelModel;
    int modelIndex = 0;
    engine::Ref<engine::GameObject> model;
  };
  std::vector<AssembledPart> assembledParts;

  bool HasPart(DartPropertyType type, int id) const;
  engine::Ref<engine::GameObject> GetPart(DartPropertyType type) const;
  void AddPart(const engine::Ref<engine::GameObject>& part, DartPropertyType type, int modelIndex);
  void RemovePart(DartPropertyType type);
  // Hangs the part under the assembler at its own local place and turn, scaled 1.3.
  void DartPartInit(const engine::Ref<engine::GameObject>& dartPart);
  void SetAlpha(float alpha);
};

// Spins the displayed dart about its forward axis.
class DartRotation : public engine::Component {
 public:
  float angularVelocity = 90;  // degrees a second
  float angle = 0;
  engine::Vector3 rotationAxis{0, 0, 1};
  engine::Vector3 rotationPivot{0, 0, 0};
  void Update() override;
};

// Marks a dart design object.
class DartDesign : public engine::Component {};
