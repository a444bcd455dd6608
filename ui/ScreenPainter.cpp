#include "ui/ScreenPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/math/Quaternion.h"
#include "ui/AtlasLibrary.h"
#include "ui/CanvasScaler.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/UISkin.h"
#include "ui/UITexture.h"
#include "ui/Widget.h"

namespace ui {
namespace {

struct Entry {
  Widget* widget = nullptr;
  int panelDepth = 0;
  size_t order = 0;
};

// What the painter drew this frame under the labels still to come: a rectangle in a colour (its
// alpha how much it covers), or a picture whose colours it does not know.
struct Surface {
  engine::Rect rect;
  engine::Color color;
  const UISkin::Style* style = nullptr;
  bool known = true;
  const Widget* widget = nullptr;
};

struct FrameState {
  std::vector<Surface> surfaces;
  std::vector<ScreenPainter::PaintedLabel> labels;
  // How many surfaces lay under each label when it was painted.
  std::vector<size_t> surfacesBefore;
  // Whether the labels' overlaps have been worked out for this frame (only when asked for).
  bool overlapsFound = false;
  bool textShown = true;
};

FrameState& Frame() {
  static FrameState& state = *new FrameState();
  return state;
}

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
  const UISpriteData* data = nullptr;
};

AtlasRegion RegionOf(const Sprite& sprite) {
  const AtlasLibrary::Entry* entry = AtlasLibrary::Find(sprite.atlas());
  if (entry == nullptr || !entry->picture || !entry->atlas) return {};
  const UISpriteData* data = entry->atlas->GetSprite(sprite.spriteName());
  if (data == nullptr || data->width <= 0 || data->height <= 0) return {};
  return {entry->picture.get(),
          {static_cast<float>(data->x), static_cast<float>(data->y), static_cast<float>(data->width),
           static_cast<float>(data->height)},
          data};
}

// More tiles than this grow the tile until they fit.
constexpr float kMaxTiles = 4096.0f;

// Paints a piece of a sprite: `source` of its picture, or the piece in its colour without one (or
// when the picture cannot be drawn).
void PaintPiece(engine::Canvas& canvas, const AtlasRegion& region, engine::Rect rect, engine::Rect source,
                engine::Color color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (region.picture == nullptr || !canvas.DrawPicture(rect, *region.picture, source, color)) {
    canvas.FillRect(rect, color);
  }
}

// Nine pieces: the corners keep the atlas border's size (shrunk only when the rectangle is smaller
// than two borders), the edges stretch along one side and the middle along both.
void PaintSliced(engine::Canvas& canvas, const AtlasRegion& region, engine::Rect rect, engine::Vector2 unit,
                 engine::Color color) {
  const UISpriteData& d = *region.data;
  const engine::Rect& src = region.source;
  const float bl = static_cast<float>(std::clamp(d.borderLeft, 0, d.width));
  const float br = static_cast<float>(std::clamp(d.borderRight, 0, d.width - static_cast<int>(bl)));
  const float bb = static_cast<float>(std::clamp(d.borderBottom, 0, d.height));
  const float bt = static_cast<float>(std::clamp(d.borderTop, 0, d.height - static_cast<int>(bb)));
  float left = bl * unit.x, right = br * unit.x, bottom = bb * unit.y, top = bt * unit.y;
  if (left + right > rect.width) {
    const float f = rect.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > rect.height) {
    const float f = rect.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const float us[4] = {src.x, src.x + bl, src.x + src.width - br, src.x + src.width};
  // Picture rows run from the top: the bottom row of pieces comes from the region's last rows.
  const float vs[4] = {src.y + src.height, src.y + src.height - bb, src.y + bt, src.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      PaintPiece(canvas, region, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color);
    }
  }
}

// The region repeated at its own size from the bottom left; the last column and row show the
// region's left and bottom part that fits.
void PaintTiled(engine::Canvas& canvas, const AtlasRegion& region, engine::Rect rect, engine::Vector2 unit,
                engine::Color color) {
  const engine::Rect& src = region.source;
  float tileWidth = src.width * unit.x, tileHeight = src.height * unit.y;
  if (tileWidth <= 0.0f || tileHeight <= 0.0f) return;
  const float tiles = std::ceil(rect.width / tileWidth) * std::ceil(rect.height / tileHeight);
  if (tiles > kMaxTiles) {
    const float grow = std::sqrt(tiles / kMaxTiles) * 1.01f;
    tileWidth *= grow;
    tileHeight *= grow;
  }
  const float right = rect.x + rect.width, top = rect.y + rect.height;
  for (float y = rect.y; y < top; y += tileHeight) {
    const float h = std::min(tileHeight, top - y);
    const float sourceHeight = src.height * h / tileHeight;
    for (float x = rect.x; x < right; x += tileWidth) {
      const float w = std::min(tileWidth, right - x);
      PaintPiece(canvas, region, {x, y, w, h},
                 {src.x, src.y + src.height - sourceHeight, src.width * w / tileWidth, sourceHeight}, color);
    }
  }
}

// Nine pieces of a skin panel: corners of `drawn` pixels from the picture's `corner` pixels (the
// whole stretched without corners), out of the picture's columns from `left`, `width` wide, shaded
// from `top` at the rectangle's top edge to `bottom` at its bottom edge.
void PaintPanel(engine::Canvas& canvas, const engine::Texture2D& picture, float left, float width, float corner,
                engine::Rect rect, float drawn, engine::Color top, engine::Color bottom) {
  const float h = static_cast<float>(picture.height());
  if (corner <= 0.0f) {
    canvas.DrawPictureShaded(rect, picture, {left, 0.0f, width, h}, top, bottom);
    return;
  }
  drawn = std::max(0.0f, std::min({drawn, rect.width * 0.5f, rect.height * 0.5f}));
  const float xs[4] = {rect.x, rect.x + drawn, rect.x + rect.width - drawn, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + drawn, rect.y + rect.height - drawn, rect.y + rect.height};
  const float us[4] = {left, left + corner, left + width - corner, left + width};
  // Picture rows run from the top: the bottom row of pieces comes from its last rows.
  const float vs[4] = {h, h - corner, corner, 0.0f};
  auto shadeAt = [&](float y) {
    const float t = rect.height > 0.0f ? (rect.y + rect.height - y) / rect.height : 0.0f;
    return engine::Color::Lerp(top, bottom, t);
  };
  for (int j = 0; j < 3; ++j) {
    if (ys[j + 1] <= ys[j]) continue;
    const engine::Color pieceTop = shadeAt(ys[j + 1]), pieceBottom = shadeAt(ys[j]);
    for (int i = 0; i < 3; ++i) {
      const engine::Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (piece.width <= 0.0f) continue;
      canvas.DrawPictureShaded(piece, picture, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, pieceTop,
                               pieceBottom);
    }
  }
}

// A sprite in its skin style: the shape's picture tinted by the sprite's colour, then the icon
// (tinted too when there is no shape). `unit` is pixels per widget unit. Returns the colour the
// shape shows in its middle, for the text laid over it (alpha 0 when it shows no shape).
engine::Color PaintStyled(engine::Canvas& canvas, const UISkin& skin, const UISkin::Style& style,
                          std::string_view spriteName, engine::Rect rect, engine::Vector2 unit, engine::Color tint,
                          bool withIcon) {
  engine::Color shown = engine::Color::clear();
  const float u = std::min(unit.x, unit.y);
  const UISkin::Panel& panel = skin.PanelOf(style, spriteName, rect.width / unit.x, rect.height / unit.y);
  if (panel.picture) {
    // The fill shaded down its gradient, then the border over it in its own colour.
    const float pictureWidth = static_cast<float>(panel.picture->width());
    const float fillWidth = panel.ringOffset > 0.0f ? panel.ringOffset - 2.0f : pictureWidth;
    PaintPanel(canvas, *panel.picture, 0.0f, fillWidth, panel.corner, rect, panel.cornerUnits * u,
               panel.shadeTop * tint, panel.shadeBottom * tint);
    if (panel.ringOffset > 0.0f) {
      PaintPanel(canvas, *panel.picture, panel.ringOffset, pictureWidth - panel.ringOffset, panel.corner, rect,
                 panel.cornerUnits * u, tint, tint);
    }
    shown = skin.MiddleColor(style, spriteName) * tint;
  }
  if (const engine::Texture2D* icon = withIcon ? skin.IconOf(style) : nullptr) {
    // As large as fits `iconScale` of the rectangle, the glyph's shape kept.
    const float aspect = static_cast<float>(icon->width()) / static_cast<float>(std::max(1, icon->height()));
    const float boxW = rect.width * style.iconScale, boxH = rect.height * style.iconScale;
    const float iw = std::min(boxW, boxH * aspect), ih = iw / aspect;
    const engine::Rect at{rect.x + (rect.width - iw) * 0.5f, rect.y + (rect.height - ih) * 0.5f, iw, ih};
    engine::Color color = style.iconColor;
    if (style.varyHue) {
      const engine::Color turned = skin.MiddleColor(style, spriteName);
      if (!panel.picture) color = engine::Color(turned.r, turned.g, turned.b, color.a);
    }
    color = panel.picture ? engine::Color(color.r, color.g, color.b, color.a * tint.a) : color * tint;
    canvas.DrawPicture(at, *icon, color);
  } else if (!panel.picture && withIcon && !style.icon.empty()) {
    // No icon font: the icon's place as a plain mark.
    const float side = std::min(rect.width, rect.height) * style.iconScale;
    canvas.FillRect({rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side},
                    style.iconColor * tint);
  }
  return shown;
}

// A sprite drawn as its type says in `rect` (screen pixels, or a world plane's units): its
// atlas picture when the atlas library holds one, else its skin style. Records what it covers.
void PaintSprite(engine::Canvas& canvas, const Sprite& sprite, engine::Rect rect, engine::Color color,
                 std::vector<Surface>* surfaces) {
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const AtlasRegion region = RegionOf(sprite);
  const engine::Vector2 unit(sprite.width() != 0 ? rect.width / static_cast<float>(sprite.width()) : 1.0f,
                             sprite.height() != 0 ? rect.height / static_cast<float>(sprite.height()) : 1.0f);
  if (region.picture != nullptr) {
    switch (sprite.type) {
      case Sprite::Type::Simple: PaintPiece(canvas, region, rect, region.source, color); break;
      case Sprite::Type::Sliced: PaintSliced(canvas, region, rect, unit, color); break;
      case Sprite::Type::Tiled: PaintTiled(canvas, region, rect, unit, color); break;
      case Sprite::Type::Filled: {
        // From the left edge to the fill amount of the width.
        const float fill = sprite.fillAmount();
        if (fill <= 0.0f) break;
        engine::Rect part = rect;
        part.width *= fill;
        engine::Rect source = region.source;
        source.width *= fill;
        PaintPiece(canvas, region, part, source, color);
        break;
      }
    }
    if (surfaces != nullptr) surfaces->push_back({rect, color, nullptr, false, &sprite});
    return;
  }
  const UISkin& skin = UISkin::Current();
  const UISkin::Style& style = skin.StyleOf(sprite);
  engine::Rect shape = rect;
  bool whole = true;
  if (sprite.type == Sprite::Type::Filled) {
    // The shape as long as the fill, from the left edge.
    const float fill = sprite.fillAmount();
    if (fill <= 0.0f) return;
    shape.width *= fill;
    whole = fill >= 1.0f;
  }
  const engine::Color shown = PaintStyled(canvas, skin, style, sprite.spriteName(), shape, unit, color, whole);
  if (surfaces != nullptr && shown.a > 0.0f) surfaces->push_back({shape, shown, &style, true, &sprite});
}

// A canvas lying in a world plane: its rectangles and text become the world canvas's quads.
// Clipping is not applied in the world.
class PlaneCanvas final : public engine::Canvas {
 public:
  PlaneCanvas(engine::WorldCanvas& world, const engine::WorldPlane& plane) : world_(world), plane_(plane) {}
  void FillRect(engine::Rect rect, engine::Color color) override { world_.FillQuad(Corners(rect), color); }
  bool DrawPicture(engine::Rect rect, const engine::Texture2D& picture, engine::Color tint) override {
    return DrawPicture(rect, picture,
                       {0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())}, tint);
  }
  bool DrawPicture(engine::Rect rect, const engine::Texture2D& picture, engine::Rect source,
                   engine::Color tint) override {
    return world_.DrawPictureQuad(Corners(rect), picture, source, tint);
  }
  float DrawText(float x, float y, float size, std::string_view text, engine::Color color) override {
    return world_.DrawTextInPlane(plane_, x, y, size, text, color);
  }
  float TextWidth(float size, std::string_view text) override { return world_.TextWidth(size, text); }
  void SetClip(const engine::Rect*) override {}

 private:
  std::array<engine::Vector3, 4> Corners(engine::Rect r) const {
    return {plane_.At(r.x, r.y), plane_.At(r.x, r.y + r.height), plane_.At(r.x + r.width, r.y + r.height),
            plane_.At(r.x + r.width, r.y)};
  }
  engine::WorldCanvas& world_;
  engine::WorldPlane plane_;
};

// A screen widget turned in its plane: its own units mapped to pixels through its corners.
class TurnedCanvas final : public engine::Canvas {
 public:
  TurnedCanvas(engine::Canvas& screen, engine::Vector2 origin, engine::Vector2 right, engine::Vector2 up)
      : screen_(screen), origin_(origin), right_(right), up_(up) {}
  void FillRect(engine::Rect rect, engine::Color color) override { screen_.FillQuad2D(Corners(rect), color); }
  bool DrawPicture(engine::Rect rect, const engine::Texture2D& picture, engine::Color tint) override {
    return DrawPicture(rect, picture,
                       {0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())}, tint);
  }
  bool DrawPicture(engine::Rect rect, const engine::Texture2D& picture, engine::Rect source,
                   engine::Color tint) override {
    return screen_.DrawPictureQuad2D(Corners(rect), picture, source, tint);
  }
  float DrawText(float x, float y, float size, std::string_view text, engine::Color color) override {
    return screen_.DrawText(x, y, size, text, color);
  }
  float TextWidth(float size, std::string_view text) override { return screen_.TextWidth(size, text); }
  void SetClip(const engine::Rect* clip) override { screen_.SetClip(clip); }

 private:
  engine::Vector2 At(float x, float y) const { return origin_ + right_ * x + up_ * y; }
  std::array<engine::Vector2, 4> Corners(engine::Rect r) const {
    return {At(r.x, r.y), At(r.x, r.y + r.height), At(r.x + r.width, r.y + r.height), At(r.x + r.width, r.y)};
  }
  engine::Canvas& screen_;
  engine::Vector2 origin_, right_, up_;
};

bool Turned(const Widget& widget) {
  const engine::Quaternion q = widget.transform()->rotation();
  return std::abs(q.x) + std::abs(q.y) + std::abs(q.z) > 1e-4f;
}

// The widget's corners on the screen, in pixels.
std::array<engine::Vector2, 4> ScreenCorners(const Widget& widget) {
  std::array<engine::Vector2, 4> out;
  const auto corners = widget.worldCorners();
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vector3 p = CanvasScaler::WorldToScreen(corners[i]);
    out[i] = {p.x, p.y};
  }
  return out;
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

// The colour under a point from what was painted this frame, topmost first, and the style of the
// topmost; `known` false when too much of the scene or of a picture shows through.
struct Under {
  engine::Color color;
  const UISkin::Style* style = nullptr;
  bool known = false;
};

Under ColourUnder(const std::vector<Surface>& surfaces, engine::Vector2 point) {
  Under under;
  engine::Color sum(0, 0, 0, 0);
  float through = 1.0f;
  for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
    const engine::Rect& r = it->rect;
    if (point.x < r.x || point.x > r.xMax() || point.y < r.y || point.y > r.yMax()) continue;
    if (!it->known) return under;
    if (under.style == nullptr) under.style = it->style;
    const float a = std::clamp(it->color.a, 0.0f, 1.0f);
    sum = sum + engine::Color(it->color.r, it->color.g, it->color.b, 1.0f) * (a * through);
    through *= 1.0f - a;
    if (through < 0.08f) {
      const float covered = 1.0f - through;
      under.color = engine::Color(sum.r / covered, sum.g / covered, sum.b / covered, 1.0f);
      under.known = true;
      return under;
    }
  }
  return under;
}

// Paints the label's lines; measures first, so that each line is aligned by its width. The text
// takes the skin's colour that reads on what lies under it unless the label has a colour of its
// own, and text over the scene gets a plate. `rect` is in pixels, `unit` pixels per widget unit.
// The line widths are kept between frames, so a warm frame allocates nothing.
void PaintLabel(engine::Canvas& canvas, const Label& label, const engine::Rect& rect, float alpha, float unit,
                FrameState* frame) {
  float size = std::max(6.0f, static_cast<float>(label.textSize()) * unit);
  const bool clamp = label.overflowMethod == Label::Overflow::ClampContent;
  const bool shrink = label.overflowMethod == Label::Overflow::ShrinkContent;
  const float wrapWidth = clamp ? std::max(1.0f, rect.width) : 0.0f;
  static std::vector<float> widths;
  bool marked = false;
  const engine::Color own = label.color();
  const auto measure = [&] {
    widths.assign(1, 0.0f);
    LayOut(
        canvas, label, size, wrapWidth,
        [&](std::string_view part, engine::Color color) {
          widths.back() += canvas.TextWidth(size, part);
          marked = marked || color.r != own.r || color.g != own.g || color.b != own.b;
        },
        [&] { widths.push_back(0.0f); });
  };
  measure();
  // Glyph widths do not scale quite linearly with the size: a second pass takes up what is left.
  for (int pass = 0; shrink && pass < 3 && rect.width > 0.0f && size > 6.0f; ++pass) {
    const float widest = *std::max_element(widths.begin(), widths.end());
    if (widest <= rect.width) break;
    size = std::max(6.0f, size * rect.width / widest * (pass == 0 ? 1.0f : 0.98f));
    measure();
  }
  const float lineHeight = size * 1.15f;
  size_t shown = widths.size();
  if (clamp) shown = std::clamp<size_t>(static_cast<size_t>(std::floor(rect.height / lineHeight)), 1, shown);
  const Pivot pivot = label.pivot();
  const bool right = pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
  const bool left = pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft;
  const float total = lineHeight * static_cast<float>(shown);
  auto startOf = [&](size_t line) {
    const float width = widths[line];
    return left ? rect.x : right ? rect.x + rect.width - width : rect.x + (rect.width - width) * 0.5f;
  };
  // The text's own box.
  float x0 = rect.xMax(), x1 = rect.x;
  for (size_t line = 0; line < shown; ++line) {
    x0 = std::min(x0, startOf(line));
    x1 = std::max(x1, startOf(line) + widths[line]);
  }
  const engine::Rect box{x0, rect.y + rect.height * 0.5f - total * 0.5f, std::max(0.0f, x1 - x0), total};
  engine::Color base = own;
  bool plate = false;
  if (frame != nullptr && box.width > 0.0f) {
    const UISkin& skin = UISkin::Current();
    const Under under = ColourUnder(frame->surfaces, {box.x + box.width * 0.5f, box.y + box.height * 0.5f});
    engine::Color behind = under.color;
    if (!under.known) {
      // Over the scene or a picture: a plate of the skin's behind the text.
      plate = true;
      const float pad = skin.platePadding * unit;
      const engine::Rect at{box.x - pad, box.y - pad * 0.5f, box.width + 2.0f * pad, box.height + pad};
      engine::Color plateColor = skin.plate;
      plateColor.a *= alpha * own.a;
      PaintStyled(canvas, skin, skin.PlateStyle(), {}, at, {unit, unit}, plateColor, false);
      behind = skin.plate;
    }
    if (!label.colorSet()) {
      const engine::Color text = skin.TextOn(behind, under.known ? under.style : nullptr);
      base = engine::Color(text.r, text.g, text.b, own.a);
    }
    frame->labels.push_back({&label, box, base, label.colorSet() || marked, plate, nullptr, nullptr});
    frame->surfacesBefore.push_back(frame->surfaces.size());
  }
  const bool drawText = frame == nullptr || frame->textShown;
  float baseline = rect.y + rect.height * 0.5f + total * 0.5f - size * 0.85f;
  size_t line = 0;
  float x = startOf(0);
  const auto visit = [&](std::string_view part, engine::Color runColor) {
    if (line >= shown) return;
    // Runs outside the markup take the text's colour.
    engine::Color color =
        runColor.r == own.r && runColor.g == own.g && runColor.b == own.b && runColor.a == own.a ? base : runColor;
    color.a *= alpha;
    if (!drawText) {
      x += canvas.TextWidth(size, part);
      return;
    }
    if (label.effectStyle != Label::Effect::None) {
      engine::Color shadow = label.effectColor;
      shadow.a *= color.a;
      canvas.DrawText(x + label.effectDistance.x * unit, baseline - label.effectDistance.y * unit, size, part, shadow);
    }
    x += canvas.DrawText(x, baseline, size, part, color);
  };
  LayOut(canvas, label, size, wrapWidth, visit, [&] {
    ++line;
    baseline -= lineHeight;
    if (line < widths.size()) x = startOf(line);
  });
}

// World-space widgets lie in the plane of their own corners, in their own units.
void PaintWorld(engine::WorldCanvas& world) {
  for (const Entry& entry : Ordered(true)) {
    const Widget& widget = *entry.widget;
    if (widget.width() <= 0 || widget.height() <= 0) continue;
    const auto corners = widget.worldCorners();
    const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
    const engine::WorldPlane plane{corners[0], (corners[3] - corners[0]) * (1.0f / w),
                                   (corners[1] - corners[0]) * (1.0f / h)};
    PlaneCanvas canvas(world, plane);
    const engine::Rect rect{0.0f, 0.0f, w, h};
    engine::Color tint = widget.color();
    tint.a = widget.finalAlpha();
    if (const auto* label = dynamic_cast<const Label*>(&widget)) {
      PaintLabel(canvas, *label, rect, Panel::AlphaAbove(widget.transform()->parent().get()), 1.0f, nullptr);
    } else if (const auto* texture = dynamic_cast<const UITexture*>(&widget); texture && texture->mainTexture()) {
      canvas.DrawPicture(rect, *texture->mainTexture(), tint);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
      PaintSprite(canvas, *sprite, rect, tint, nullptr);
    }
  }
}

// The panel a widget is drawn in: the nearest one at or above it (null without one).
const Panel* NearestPanel(const engine::Transform* t) {
  for (; t != nullptr; t = t->parent().get()) {
    if (const auto panel = t->GetComponent<Panel>()) return panel.get();
  }
  return nullptr;
}

}  // namespace

void ScreenPainter::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Display::AddWorldPainter(&PaintWorld);
  engine::Display::AddOverlay(&ScreenPainter::Paint);
  engine::Display::SetScreenMapping(&CanvasScaler::WorldToScreen);
}

void ScreenPainter::Paint(engine::Canvas& canvas) {
  FrameState& frame = Frame();
  frame.surfaces.clear();
  frame.labels.clear();
  frame.surfacesBefore.clear();
  const float scale = CanvasScaler::scale();
  for (const Entry& entry : Ordered(false)) {
    const Widget& widget = *entry.widget;
    const engine::Rect rect = CanvasScaler::ToScreen(widget.screenRect());
    if (const engine::Ref<Panel> clip = Panel::FindClipping(widget.transform().get())) {
      const auto corners = clip->worldCorners();
      const engine::Rect area = CanvasScaler::ToScreen(
          {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
      canvas.SetClip(&area);
    } else {
      canvas.SetClip(nullptr);
    }
    const float alpha = widget.finalAlpha();
    if (const auto* label = dynamic_cast<const Label*>(&widget)) {
      const float unit = label->height() > 0 ? rect.height / static_cast<float>(label->height()) : scale;
      PaintLabel(canvas, *label, rect, Panel::AlphaAbove(widget.transform()->parent().get()), unit, &frame);
    } else if (const auto* texture = dynamic_cast<const UITexture*>(&widget); texture && texture->mainTexture()) {
      engine::Color tint = widget.color();
      tint.a = alpha;
      canvas.DrawPicture(rect, *texture->mainTexture(), tint);
      frame.surfaces.push_back({rect, tint, nullptr, false, &widget});
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
      engine::Color color = widget.color();
      color.a = alpha;
      if (Turned(widget) && widget.width() > 0 && widget.height() > 0) {
        // Drawn in its own units through its turned corners.
        const auto c = ScreenCorners(widget);
        const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
        TurnedCanvas turned(canvas, c[0], (c[3] - c[0]) * (1.0f / w), (c[1] - c[0]) * (1.0f / h));
        PaintSprite(turned, *sprite, {0.0f, 0.0f, w, h}, color, nullptr);
      } else {
        PaintSprite(canvas, *sprite, rect, color, &frame.surfaces);
      }
    }
  }
  canvas.SetClip(nullptr);
  frame.overlapsFound = false;
}

namespace {

// What something opaque was painted over each label afterwards, worked out when the labels are
// read (the checks do), not in every frame the game draws.
void FindOverlaps(FrameState& frame) {
  // Over the text's middle it cannot be read.
  for (size_t i = 0; i < frame.labels.size(); ++i) {
    ScreenPainter::PaintedLabel& label = frame.labels[i];
    const engine::Rect& t = label.text;
    const engine::Vector2 centre(t.x + t.width * 0.5f, t.y + t.height * 0.5f);
    const Panel* ownPanel = nullptr;
    bool ownPanelKnown = false;
    for (size_t s = frame.surfacesBefore[i]; s < frame.surfaces.size(); ++s) {
      const Surface& surface = frame.surfaces[s];
      const engine::Rect& r = surface.rect;
      if (surface.color.a < 0.9f) continue;
      const float ix = std::min(r.xMax(), t.xMax()) - std::max(r.x, t.x);
      const float iy = std::min(r.yMax(), t.yMax()) - std::max(r.y, t.y);
      if (ix <= 0.0f || iy <= 0.0f) continue;
      if (label.overlappedBy == nullptr) label.overlappedBy = surface.widget;
      if (label.coveredBy == nullptr && centre.x >= r.x && centre.x <= r.xMax() && centre.y >= r.y &&
          centre.y <= r.yMax()) {
        label.coveredBy = surface.widget;
      }
      // Touching the text's box by its leading takes no letters.
      if (surface.widget == nullptr || iy <= 0.15f * t.height || ix * iy <= label.ownPanelOverlapArea) continue;
      if (!ownPanelKnown) {
        ownPanel = NearestPanel(label.label->transform().get());
        ownPanelKnown = true;
      }
      if (NearestPanel(surface.widget->transform().get()) == ownPanel) {
        label.ownPanelOverlap = surface.widget;
        label.ownPanelOverlapArea = ix * iy;
      }
    }
  }
  frame.overlapsFound = true;
}

}  // namespace

const std::vector<ScreenPainter::PaintedLabel>& ScreenPainter::lastLabels() {
  FrameState& frame = Frame();
  if (!frame.overlapsFound) FindOverlaps(frame);
  return frame.labels;
}

void ScreenPainter::SetTextShown(bool shown) { Frame().textShown = shown; }

engine::Rect ScreenPainter::ScreenRectOf(const Widget& widget) {
  if (Turned(widget)) return engine::Canvas::BoundsOf(ScreenCorners(widget));
  return CanvasScaler::ToScreen(widget.screenRect());
}

}  // namespace ui
