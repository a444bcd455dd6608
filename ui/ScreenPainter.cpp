#include "ui/ScreenPainter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

// Calls piece(text, colour) for each coloured run of the label's text, as views into it.
template <typename F>
void VisitRuns(const Label& label, F&& piece) {
  if (label.supportEncoding) {
    ColorMarkup::Visit(label.text(), label.color(), piece);
  } else {
    piece(std::string_view(label.text()), label.color());
  }
}

// Calls part(text) for each part of piece between line breaks, and newLine() at each break.
template <typename Part, typename NewLine>
void SplitLines(std::string_view piece, Part&& part, NewLine&& newLine) {
  size_t start = 0;
  while (true) {
    const size_t end = piece.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < piece.size()) part(piece.substr(start));
      return;
    }
    if (end > start) part(piece.substr(start, end - start));
    newLine();
    start = end + 1;
  }
}

// Paints the label's runs line by line; measures first, so that each line is aligned by its
// width. The line widths are kept between frames, so a warm frame allocates nothing.
void PaintLabel(engine::Canvas& canvas, const Label& label, const engine::Rect& rect, float alpha) {
  const float size = std::max(6.0f, static_cast<float>(label.height()));
  static std::vector<float> widths;
  widths.assign(1, 0.0f);
  VisitRuns(label, [&](std::string_view piece, engine::Color) {
    SplitLines(
        piece, [&](std::string_view part) { widths.back() += canvas.TextWidth(size, part); },
        [&] { widths.push_back(0.0f); });
  });
  const Pivot pivot = label.pivot();
  const bool right = pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
  const bool left = pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft;
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * static_cast<float>(widths.size());
  float baseline = rect.y + rect.height * 0.5f + total * 0.5f - size * 0.85f;
  size_t line = 0;
  auto lineStart = [&] {
    const float width = widths[line];
    return left ? rect.x : right ? rect.x + rect.width - width : rect.x + (rect.width - width) * 0.5f;
  };
  float x = lineStart();
  VisitRuns(label, [&](std::string_view piece, engine::Color runColor) {
    engine::Color color = runColor;
    color.a *= alpha;
    SplitLines(
        piece,
        [&](std::string_view part) {
          if (label.effectStyle != Label::Effect::None) {
            engine::Color shadow = label.effectColor;
            shadow.a *= color.a;
            canvas.DrawText(x + label.effectDistance.x, baseline - label.effectDistance.y, size, part, shadow);
          }
          x += canvas.DrawText(x, baseline, size, part, color);
        },
        [&] {
          ++line;
          baseline -= lineHeight;
          x = lineStart();
        });
  });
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
