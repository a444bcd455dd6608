#include "ui/ScreenPainter.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"
#include "ui/Widget.h"

namespace ui {
namespace {

struct Entry {
  Widget* widget = nullptr;
  int panelDepth = 0;
  size_t order = 0;
};

int PanelDepth(const engine::Transform* transform) {
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    if (auto panel = t->GetComponent<Panel>()) return panel->depth();
  }
  return 0;
}

void PaintLabel(engine::Canvas& canvas, const Label& label, const engine::Rect& rect, float alpha) {
  const float size = std::max(6.0f, static_cast<float>(label.height()));
  const std::vector<ColorMarkup::Run> runs = label.runs();
  // Split the runs into lines.
  std::vector<std::vector<ColorMarkup::Run>> lines(1);
  for (const ColorMarkup::Run& run : runs) {
    size_t start = 0;
    while (start <= run.text.size()) {
      const size_t end = run.text.find('\n', start);
      const std::string piece = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!piece.empty()) lines.back().push_back({piece, run.color});
      if (end == std::string::npos) break;
      lines.emplace_back();
      start = end + 1;
    }
  }
  const Pivot pivot = label.pivot();
  const bool right = pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
  const bool left = pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft;
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * static_cast<float>(lines.size());
  float baseline = rect.y + rect.height * 0.5f + total * 0.5f - size * 0.85f;
  for (const auto& line : lines) {
    float width = 0.0f;
    for (const ColorMarkup::Run& run : line) width += canvas.TextWidth(size, run.text);
    float x = left ? rect.x : right ? rect.x + rect.width - width : rect.x + (rect.width - width) * 0.5f;
    for (const ColorMarkup::Run& run : line) {
      engine::Color color = run.color;
      color.a *= alpha;
      if (label.effectStyle != Label::Effect::None) {
        engine::Color shadow = label.effectColor;
        shadow.a *= color.a;
        canvas.DrawText(x + label.effectDistance.x, baseline - label.effectDistance.y, size, run.text, shadow);
      }
      x += canvas.DrawText(x, baseline, size, run.text, color);
    }
    baseline -= lineHeight;
  }
}

}  // namespace

void ScreenPainter::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Display::AddOverlay(&ScreenPainter::Paint);
}

void ScreenPainter::Paint(engine::Canvas& canvas) {
  static std::vector<Entry> entries;
  entries.clear();
  size_t order = 0;
  for (Widget* widget : Widget::all()) {
    ++order;
    if (!widget->isVisible()) continue;
    entries.push_back({widget, PanelDepth(widget->transform().get()), order});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
    return a.order < b.order;
  });
  for (const Entry& entry : entries) {
    const Widget& widget = *entry.widget;
    const engine::Rect rect = widget.screenRect();
    if (const engine::Ref<Panel> clip = Panel::FindClipping(widget.transform().get())) {
      const auto corners = clip->worldCorners();
      const engine::Rect area{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
      canvas.SetClip(&area);
    } else {
      canvas.SetClip(nullptr);
    }
    const float alpha = widget.finalAlpha();
    if (const auto* label = dynamic_cast<const Label*>(&widget)) {
      PaintLabel(canvas, *label, rect, Panel::AlphaAbove(widget.transform()->parent().get()));
    } else if (const auto* texture = dynamic_cast<const UITexture*>(&widget); texture && texture->mainTexture()) {
      engine::Color tint = widget.color();
      tint.a = alpha;
      canvas.DrawPicture(rect, *texture->mainTexture(), tint);
    } else if (dynamic_cast<const Sprite*>(&widget) != nullptr) {
      engine::Color color = widget.color();
      color.a = alpha;
      canvas.FillRect(rect, color);
    }
  }
  canvas.SetClip(nullptr);
}

}  // namespace ui
