#pragma once

#include <string_view>

#include "engine/Ref.h"

namespace engine {
class Transform;
}

class TransformExtensions {
 public:
  // Depth first, children in index order: the transform itself when its name matches, else the
  // first match in its children's subtrees, else null.
  static engine::Ref<engine::Transform> Search(const engine::Ref<engine::Transform>& transform, std::string_view name);
};
