/*
 * Keeps the part objects of one dart in a list and hangs each added one under its own transform.
 * Parts are looked up and removed by type, and AddPart doesn't check for an earlier part of that
 * type, so a caller replacing one calls RemovePart first. A second component turns its object by
 * frame time.
 */
#include "tools/DartAssembler.h"

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

bool DartAssembler::HasPart(DartPropertyType type, int id) const {
  for (const AssembledPart& part : assembledParts) {
    if (part.type == type && part.modelIndex == id) return true;
  }
  return false;
}

engine::Ref<engine::GameObject> DartAssembler::GetPart(DartPropertyType type) const {
  for (const AssembledPart& part : assembledParts) {
    if (part.type == type) return part.model;
  }
  return {};
}

void DartAssembler::AddPart(const engine::Ref<engine::GameObject>& part, DartPropertyType type, int modelIndex) {
  DartPartInit(part);
  assembledParts.push_back({type, modelIndex, part});
}

void DartAssembler::RemovePart(DartPropertyType type) {
  // Walks from the back so that an erase shifts just the entries already visited.
  for (size_t i = assembledParts.size(); i-- > 0;) {
    if (assembledParts[i].type != type) continue;
    if (assembledParts[i].model) engine::Object::DestroyImmediate(assembledParts[i].model);
    assembledParts.erase(assembledParts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DartAssembler::DartPartInit(const engine::Ref<engine::GameObject>& dartPart) {
  if (!dartPart) return;
  engine::Ref<engine::Transform> t = dartPart->transform();
  // Read before SetParent and written back after it, so the local place and turn survive whatever
  // reparenting does to them.
  const engine::Vector3 position = t->localPosition();
  const engine::Quaternion rotation = t->localRotation();
  t->SetParent(transform());
  t->SetLocalPosition(position);
  t->SetLocalRotation(rotation);
  t->SetLocalScale({1.3f, 1.3f, 1.3f});
  // The offset grows with the model so that neighbouring parts still meet: 0.1 along the dart
  // becomes 0.13.
  t->SetLocalPosition(t->localPosition() * 1.3f);
}

void DartAssembler::SetAlpha(float alpha) {
  for (const AssembledPart& part : assembledParts) {
    if (!part.model) continue;
    const engine::Ref<engine::Transform> t = part.model->transform();
    // Only direct children are reached; a renderer on the part's root or deeper keeps its alpha.
    for (int i = 0; i < t->childCount(); ++i) {
      if (auto renderer = t->GetChild(i)->gameObject()->GetComponent<engine::Renderer>()) {
        renderer->material.color.a = alpha;
      }
    }
  }
}

void DartRotation::Update() {
  angle += angularVelocity * engine::Time::deltaTime();
  transform()->SetLocalRotation(engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
}
