#include "ui/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "ui/AtlasLibrary.h"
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

// The visible widgets on the screen or in the world, in painting order: by the depth of the
// nearest panel above, then their own, then creation. Kept between frames.
const std::vector<Entry>& Ordered(bool world) {
  static std::vector<Entry> entries;
  entries.clear();
  size_t order = 0;
  for (Widget* widget : Widget::all()) {
    ++order;
    if (!widget->isVisible()) continue;
    if (Panel::InWorld(widget->transform().get()) != world) continue;
    entries.push_back({widget, PanelDepth(widget->transform().get()), order});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
    return a.order < b.order;
  });
  return entries;
}

// The sprite's picture region, when its atlas is kept with a picture that holds the sprite.
struct AtlasRegion {
  const engine::Texture2D* picture = nullptr;
  engine::Rect source;
};

AtlasRegion RegionOf(const Sprite& sprite) {
  const AtlasLibrary::Entry* entry = AtlasLibrary::Find(sprite.atlas());
  if (entry == nullptr || !entry->picture || !entry->atlas) return {};
  const UISpriteData* data = entry->atlas->GetSprite(sprite.spriteName());
  if (data == nullptr || data->width <= 0 || data->height <= 0) return {};
  return {entry->picture.get(),
          {static_cast<float>(data->x), static_cast<float>(data->y), static_cast<float>(data->width),
           static_cast<float>(data->height)}};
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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Lays the label's runs out in lines: part(text, colour) for each piece of a line in order and
// newLine() between lines, breaking at each "\n" and, with a width above 0, before a word that
// would pass it (the blanks before such a word are dropped). Pieces are views into the text.
template <typename Part, typename NewLine>
void LayOut(engine::Canvas& canvas, const Label& label, float size, float width, Part&& part, NewLine&& newLine) {
  const bool wrap = width > 0.0f;
  float x = 0.0f;
  std::string_view blanks;  // waiting until the next word shows whether the line goes on
  engine::Color blanksColor;
  bool breakable = false;  // a blank came before the next word
  bool wrapped = false;    // the line began at a wrap: its leading blanks are dropped
  VisitRuns(label, [&](std::string_view run, engine::Color color) {
    size_t i = 0;
    while (i < run.size()) {
      if (run[i] == '\n') {
        newLine();
        x = 0.0f;
        blanks = {};
        breakable = false;
        wrapped = false;
        ++i;
        continue;
      }
      if (!wrap) {
        const size_t end = std::min(run.find('\n', i), run.size());
        part(run.substr(i, end - i), color);
        i = end;
        continue;
      }
      size_t end = i;
      const bool blank = IsBlank(run[i]);
      while (end < run.size() && run[end] != '\n' && IsBlank(run[end]) == blank) ++end;
      const std::string_view token = run.substr(i, end - i);
      i = end;
      if (blank) {
        if (!(wrapped && x == 0.0f)) {
          if (!blanks.empty()) part(blanks, blanksColor);
          x += blanks.empty() ? 0.0f : canvas.TextWidth(size, blanks);
          blanks = token;
          blanksColor = color;
        }
        breakable = true;
        continue;
      }
      const float blanksWidth = blanks.empty() ? 0.0f : canvas.TextWidth(size, blanks);
      const float wordWidth = canvas.TextWidth(size, token);
      if (x > 0.0f && breakable && x + blanksWidth + wordWidth > width) {
        newLine();
        x = 0.0f;
        wrapped = true;
      } else if (!blanks.empty()) {
        part(blanks, blanksColor);
        x += blanksWidth;
      }
      blanks = {};
      breakable = false;
      part(token, color);
      x += wordWidth;
    }
  });
  if (!blanks.empty()) part(blanks, blanksColor);
}

// Paints the label's lines; measures first, so that each line is aligned by its width. The line
// widths are kept between frames, so a warm frame allocates nothing.
void PaintLabel(engine::Canvas& canvas, const Label& label, const engine::Rect& rect, float alpha) {
  const float size = std::max(6.0f, static_cast<float>(label.textSize()));
  const bool clamp = label.overflowMethod == Label::Overflow::ClampContent;
  const float wrapWidth = clamp ? std::max(1.0f, rect.width) : 0.0f;
  static std::vector<float> widths;
  widths.assign(1, 0.0f);
  LayOut(
      canvas, label, size, wrapWidth,
      [&](std::string_view part, engine::Color) { widths.back() += canvas.TextWidth(size, part); },
      [&] { widths.push_back(0.0f); });
  const float lineHeight = size * 1.15f;
  size_t shown = widths.size();
  if (clamp) shown = std::clamp<size_t>(static_cast<size_t>(std::floor(rect.height / lineHeight)), 1, shown);
  const Pivot pivot = label.pivot();
  const bool right = pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
  const bool left = pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft;
  const float total = lineHeight * static_cast<float>(shown);
  float baseline = rect.y + rect.height * 0.5f + total * 0.5f - size * 0.85f;
  size_t line = 0;
  auto lineStart = [&] {
    const float width = widths[line];
    return left ? rect.x : right ? rect.x + rect.width - width : rect.x + (rect.width - width) * 0.5f;
  };
  float x = lineStart();
  LayOut(
      canvas, label, size, wrapWidth,
      [&](std::string_view part, engine::Color runColor) {
        if (line >= shown) return;
        engine::Color color = runColor;
        color.a *= alpha;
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
        if (line < widths.size()) x = lineStart();
      });
}

void PaintWorld(engine::WorldCanvas& canvas) {
  for (const Entry& entry : Ordered(true)) {
    const Widget& widget = *entry.widget;
    engine::Color tint = widget.color();
    tint.a = widget.finalAlpha();
    if (const auto* texture = dynamic_cast<const UITexture*>(&widget); texture && texture->mainTexture()) {
      const engine::Texture2D& picture = *texture->mainTexture();
      canvas.DrawPictureQuad(widget.worldCorners(), picture,
                             {0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())},
                             tint);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
      const AtlasRegion region = RegionOf(*sprite);
      if (region.picture == nullptr ||
          !canvas.DrawPictureQuad(widget.worldCorners(), *region.picture, region.source, tint)) {
        canvas.FillQuad(widget.worldCorners(), tint);
      }
    }
  }
}

}  // namespace

void ScreenPainter::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Display::AddWorldPainter(&PaintWorld);
  engine::Display::AddOverlay(&ScreenPainter::Paint);
}

void ScreenPainter::Paint(engine::Canvas& canvas) {
  for (const Entry& entry : Ordered(false)) {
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
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
      engine::Color color = widget.color();
      color.a = alpha;
      const AtlasRegion region = RegionOf(*sprite);
      if (region.picture == nullptr || !canvas.DrawPicture(rect, *region.picture, region.source, color)) {
        canvas.FillRect(rect, color);
      }
    }
  }
  canvas.SetClip(nullptr);
}

}  // namespace ui
