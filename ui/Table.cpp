#include "ui/Table.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Widget.h"

namespace ui {

void Table::Reposition() {
  ++repositionCount_;
  std::vector<engine::Ref<engine::Transform>> children;
  children.reserve(static_cast<size_t>(transform()->childCount()));
  float cellW = 0.0f;
  float cellH = 0.0f;
  const engine::Vector3 scale = transform()->lossyScale();
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto child = transform()->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    children.push_back(child);
    const engine::Bounds b = Widget::CalculateWorldBounds(child.get());
    cellW = std::max(cellW, b.size().x / std::max(scale.x, 0.0001f));
    cellH = std::max(cellH, b.size().y / std::max(scale.y, 0.0001f));
  }
  cellW += 2.0f * padding.x;
  cellH += 2.0f * padding.y;
  for (size_t i = 0; i < children.size(); ++i) {
    const int column = columns > 0 ? static_cast<int>(i) % columns : static_cast<int>(i);
    const int row = columns > 0 ? static_cast<int>(i) / columns : 0;
    const engine::Vector3 old = children[i]->localPosition();
    children[i]->SetLocalPosition(
        engine::Vector3((static_cast<float>(column) + 0.5f) * cellW, -(static_cast<float>(row) + 0.5f) * cellH, old.z));
  }
}

}  // namespace ui
