#include "core/TransformExtensions.h"

#include "engine/Transform.h"

engine::Ref<engine::Transform> TransformExtensions::Search(const engine::Ref<engine::Transform>& transform,
                                                           std::string_view name) {
  if (!transform) return {};
  if (transform->name() == name) return transform;
  for (int i = 0; i < transform->childCount(); ++i) {
    if (auto found = Search(transform->GetChild(i), name)) return found;
  }
  return {};
}
