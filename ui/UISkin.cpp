#include "ui/UISkin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Texture2D.h"
#include "engine/display/IconFont.h"
#include "ui/EventSystem.h"
#include "ui/Sprite.h"

namespace ui {
namespace {

struct SkinState {
  std::shared_ptr<const UISkin> skin;
  bool tried = false;
  // (atlas, name) pairs drawn in the missing style, logged once each.
  std::set<std::string, std::less<>> missingLogged;
};

bool Wild(std::string_view pattern) {
  return pattern == "*" || (pattern.size() > 1 && (pattern.front() == '*' || pattern.back() == '*'));
}

bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern == "*") return true;
  if (pattern.size() > 1 && pattern.front() == '*') {
    const std::string_view tail = pattern.substr(1);
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
  }
  if (pattern.size() > 1 && pattern.back() == '*') {
    const std::string_view head = pattern.substr(0, pattern.size() - 1);
    return name.substr(0, head.size()) == head;
  }
  return pattern == name;
}

// The linear value of an sRGB channel.
float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) {
  return 0.2126f * Linear(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152f * Linear(std::clamp(c.g, 0.0f, 1.0f)) +
         0.0722f * Linear(std::clamp(c.b, 0.0f, 1.0f));
}

// The colour's hue turned by `degrees`, its lightness and saturation kept.
engine::Color TurnHue(engine::Color c, float degrees) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float delta = mx - mn;
  if (delta <= 1e-5f) return c;
  float h = 0.0f;
  if (mx == c.r) {
    h = 60.0f * std::fmod((c.g - c.b) / delta, 6.0f);
  } else if (mx == c.g) {
    h = 60.0f * ((c.b - c.r) / delta + 2.0f);
  } else {
    h = 60.0f * ((c.r - c.g) / delta + 4.0f);
  }
  h = std::fmod(h + degrees + 720.0f, 360.0f);
  const float x = delta * (1.0f - std::abs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  if (h < 60) {
    r = delta, g = x;
  } else if (h < 120) {
    r = x, g = delta;
  } else if (h < 180) {
    g = delta, b = x;
  } else if (h < 240) {
    g = x, b = delta;
  } else if (h < 300) {
    r = x, b = delta;
  } else {
    r = delta, b = x;
  }
  return {r + mn, g + mn, b + mn, c.a};
}

float HueOf(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<float>(hash % 12u) * 30.0f;
}

// Pixels of the picture per unit of the widget: corners are drawn from twice their size.
constexpr float kPixelsPerUnit = 2.0f;

void Put(std::vector<uint8_t>& rgba, size_t i, engine::Color c, float coverage) {
  rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
  rgba[i + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
  rgba[i + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
  rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a * coverage, 0.0f, 1.0f) * 255.0f));
}

// The shape's picture from the inside distance to its edge per pixel: the fill over the whole
// shape at the left; with a border, at the right the same width again holding the border alone,
// the band within `border` pixels of the edge (drawn over the fill, unshaded).
std::shared_ptr<engine::Texture2D> Rasterise(int width, int height, float radius, float border, bool ellipse,
                                             engine::Color fill, engine::Color edge) {
  const bool ring = border > 0.0f && edge.a > 0.0f;
  // Two clear columns between the halves keep their edges apart when the picture is filtered.
  const int ringStart = width + 2;
  const int pictureWidth = ring ? ringStart + width : width;
  std::vector<uint8_t> rgba(static_cast<size_t>(pictureWidth) * static_cast<size_t>(height) * 4, 0);
  const float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f - hw, py = static_cast<float>(y) + 0.5f - hh;
      float distance = 0.0f;  // negative inside
      if (ellipse) {
        // A good approximation of the distance to an ellipse: its implicit value over its gradient.
        const float a = hw, b = hh;
        const float k = std::sqrt((px * px) / (a * a) + (py * py) / (b * b));
        const float gradient = std::sqrt((px * px) / (a * a * a * a) + (py * py) / (b * b * b * b));
        distance = gradient > 1e-6f ? (k - 1.0f) * k / gradient : -std::min(a, b);
      } else {
        const float qx = std::abs(px) - (hw - radius), qy = std::abs(py) - (hh - radius);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
      }
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(pictureWidth);
      Put(rgba, (row + static_cast<size_t>(x)) * 4, fill, coverage);
      if (ring) {
        // The band, blended across the pixel where it meets the fill.
        const float inBorder = std::clamp(distance + border + 0.5f, 0.0f, 1.0f);
        Put(rgba, (row + static_cast<size_t>(ringStart + x)) * 4, edge, coverage * inBorder);
      }
    }
  }
  return std::make_shared<engine::Texture2D>(pictureWidth, height, std::move(rgba));
}

engine::Color Hue(const UISkin::Style& style, engine::Color c, std::string_view spriteName) {
  return style.varyHue ? TurnHue(c, HueOf(spriteName)) : c;
}

}  // namespace

float UISkin::Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color UISkin::TextOn(engine::Color background, const Style* style) const {
  if (style != nullptr && style->text) return *style->text;
  return Contrast(lightText, background) >= Contrast(darkText, background) ? lightText : darkText;
}

const UISkin::Style* UISkin::Find(std::string_view styleName) const {
  for (const Style& style : styles) {
    if (style.name == styleName) return &style;
  }
  return nullptr;
}

int UISkin::Resolve(std::string_view atlas, std::string_view spriteName, bool button, bool filled) const {
  if (spriteName.empty()) {
    const std::string& rule = button ? unnamedButton : filled ? unnamedFilled : unnamedOther;
    for (size_t i = 0; i < styles.size(); ++i) {
      if (styles[i].name == rule) return static_cast<int>(i);
    }
    return -1;
  }
  // A style of the sprite's own atlas first, then one of any atlas; exact names before patterns.
  for (const bool own : {true, false}) {
    for (const bool exact : {true, false}) {
      for (size_t i = 0; i < styles.size(); ++i) {
        const Style& style = styles[i];
        if (own ? style.atlas != atlas : !style.atlas.empty()) continue;
        for (const std::string& pattern : style.sprites) {
          if (Wild(pattern) == exact) continue;
          if (Matches(pattern, spriteName)) return static_cast<int>(i);
        }
      }
    }
  }
  return -1;
}

bool UISkin::Knows(std::string_view atlas, std::string_view spriteName) const {
  return !spriteName.empty() && Resolve(atlas, spriteName, false, false) >= 0;
}

const UISkin::Style& UISkin::StyleOf(std::string_view atlas, std::string_view spriteName, bool button,
                                     bool filled) const {
  // Cached by atlas and name (and rule, for an empty name), so a warm frame allocates nothing.
  const std::string_view key = spriteName.empty() ? (button ? "\x01" : filled ? "\x02" : "\x03") : spriteName;
  auto atlasIt = resolved_.find(atlas);
  if (atlasIt == resolved_.end())
    atlasIt = resolved_.emplace(std::string(atlas), std::map<std::string, int, std::less<>>()).first;
  auto& names = atlasIt->second;
  auto it = names.find(key);
  if (it == names.end()) {
    int index = Resolve(atlas, spriteName, button, filled);
    if (index < 0) {
      SkinState& state = engine::Services::GetOrPut<SkinState>();
      const std::string what = std::string(atlas) + "/" + std::string(spriteName);
      if (state.missingLogged.insert(what).second) {
        engine::Log::Warning("UI skin: no picture for the sprite \"" + std::string(spriteName) + "\" of the atlas \"" +
                             std::string(atlas) + "\"; drawn as missing");
      }
      const Style* fallback = Find(missing);
      index = fallback != nullptr ? static_cast<int>(fallback - styles.data()) : -1;
    }
    it = names.emplace(std::string(key), index).first;
  }
  if (it->second < 0) {
    // A skin without a missing style: a loud stripe of its own.
    builtInMissing_.name = "missing";
    builtInMissing_.fill = engine::Color(0.85f, 0.0f, 0.75f, 1.0f);
    builtInMissing_.border = engine::Color(0.1f, 0.0f, 0.1f, 1.0f);
    builtInMissing_.borderWidth = 4.0f;
    builtInMissing_.icon = "question";
    return builtInMissing_;
  }
  return styles[static_cast<size_t>(it->second)];
}

const UISkin::Style& UISkin::StyleOf(const Sprite& sprite) const {
  return StyleOf(sprite.atlas(), sprite.spriteName(), static_cast<bool>(sprite.GetComponent<Collider>()),
                 sprite.type == Sprite::Type::Filled);
}

const UISkin::Panel& UISkin::PanelOf(const Style& style, std::string_view spriteName, float width, float height) const {
  static const Panel none;
  if (style.shape == Shape::None) return none;
  const std::string_view name = style.varyHue ? spriteName : std::string_view();
  // A rounded rectangle is one picture for every size; a pill or an ellipse one per size.
  const bool sized = style.shape != Shape::Rect;
  const std::pair<int, int> size = sized ? std::pair{std::max(1, static_cast<int>(std::lround(width))),
                                                     std::max(1, static_cast<int>(std::lround(height)))}
                                         : std::pair{0, 0};
  auto& byName = panels_[&style];
  auto nameIt = byName.find(name);
  if (nameIt == byName.end()) nameIt = byName.emplace(std::string(name), std::map<std::pair<int, int>, Panel>()).first;
  auto& bySize = nameIt->second;
  if (const auto it = bySize.find(size); it != bySize.end()) return it->second;
  const engine::Color top = Hue(style, style.fill, spriteName);
  const engine::Color bottom = Hue(style, style.fillBottom.value_or(style.fill), spriteName);
  const engine::Color edge = Hue(style, style.border, spriteName);
  // The picture's fill is the lighter end of each channel; the painter shades it to both ends.
  const engine::Color light(std::max(top.r, bottom.r), std::max(top.g, bottom.g), std::max(top.b, bottom.b),
                            std::max(top.a, bottom.a));
  auto share = [](float part, float whole) { return whole > 0.0f ? part / whole : 1.0f; };
  Panel panel;
  panel.shadeTop = {share(top.r, light.r), share(top.g, light.g), share(top.b, light.b), share(top.a, light.a)};
  panel.shadeBottom = {share(bottom.r, light.r), share(bottom.g, light.g), share(bottom.b, light.b),
                       share(bottom.a, light.a)};
  // Pictures are drawn at twice the widget's units, at most this many pixels a side.
  constexpr float kMaxSide = 512.0f;
  if (style.shape == Shape::Ellipse) {
    const float k = std::min(kPixelsPerUnit, kMaxSide / static_cast<float>(std::max(size.first, size.second)));
    const int w = std::max(4, static_cast<int>(std::ceil(static_cast<float>(size.first) * k)));
    const int h = std::max(4, static_cast<int>(std::ceil(static_cast<float>(size.second) * k)));
    panel.picture = Rasterise(w, h, 0.0f, style.borderWidth * k, true, light, edge);
    if (panel.picture->width() > w) panel.ringOffset = static_cast<float>(w + 2);
  } else {
    // A pill's corner is half its shorter side.
    const float radius =
        style.shape == Shape::Pill ? static_cast<float>(std::min(size.first, size.second)) * 0.5f : style.radius;
    const float corner = std::max({radius, style.borderWidth, 1.0f}) + 1.0f;
    const float k = std::min(kPixelsPerUnit, kMaxSide * 0.5f / corner);
    panel.corner = corner * k;
    panel.cornerUnits = corner;
    const int side = static_cast<int>(std::ceil(panel.corner)) * 2;
    panel.picture = Rasterise(side + 4, side + 4, radius * k, style.borderWidth * k, false, light, edge);
    if (panel.picture->width() > side + 4) panel.ringOffset = static_cast<float>(side + 6);
  }
  return bySize.emplace(size, std::move(panel)).first->second;
}

const UISkin::Style& UISkin::PlateStyle() const {
  if (plateStyle_.name.empty()) {
    plateStyle_.name = "label-plate";
    plateStyle_.fill = plate;
    plateStyle_.radius = plateRadius;
  }
  return plateStyle_;
}

const engine::Texture2D* UISkin::IconOf(const Style& style) const {
  if (style.icon.empty()) return nullptr;
  auto it = icons_.find(style.icon);
  if (it == icons_.end()) {
    const uint32_t code = engine::IconFont::CodePoint(style.icon);
    if (code == 0) engine::Log::Warning("UI skin: the icon font has no icon \"" + style.icon + "\"");
    it = icons_.emplace(style.icon, engine::IconFont::Render(code, 128)).first;
  }
  return it->second.get();
}

engine::Color UISkin::MiddleColor(const Style& style, std::string_view spriteName) const {
  if (style.shape == Shape::None) return Hue(style, style.iconColor, spriteName);
  const engine::Color top = style.fill, bottom = style.fillBottom.value_or(style.fill);
  return Hue(style, engine::Color::Lerp(top, bottom, 0.5f), spriteName);
}

const UISkin& UISkin::Current() {
  SkinState& state = engine::Services::GetOrPut<SkinState>();
  if (!state.skin && !state.tried) {
    state.tried = true;
    state.skin = engine::Resources::Load<UISkin>(kAssetName);
    if (!state.skin) engine::Log::Warning("UI skin: the asset UISkin cannot be read; sprites are drawn plain");
  }
  if (!state.skin) {
    static const UISkin& plain = *new UISkin();
    return plain;
  }
  return *state.skin;
}

void UISkin::Use(std::shared_ptr<const UISkin> skin) {
  SkinState& state = engine::Services::GetOrPut<SkinState>();
  state.skin = std::move(skin);
  state.tried = true;
}

void from_json(const nlohmann::json& j, UISkin::Style& style) {
  using S = UISkin::Style;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("sprites", &S::sprites)
          .Add("atlas", &S::atlas)
          .Add("name", &S::name)
          .Custom("shape",
                  [](const nlohmann::json& v, S& s) {
                    const std::string shape = v.get<std::string>();
                    if (shape == "rect") {
                      s.shape = UISkin::Shape::Rect;
                    } else if (shape == "pill") {
                      s.shape = UISkin::Shape::Pill;
                    } else if (shape == "ellipse") {
                      s.shape = UISkin::Shape::Ellipse;
                    } else if (shape == "none") {
                      s.shape = UISkin::Shape::None;
                    } else {
                      throw engine::json::SchemaError("", "expected rect, pill, ellipse or none, got " + shape);
                    }
                  })
          .Add("fill", &S::fill)
          .Custom("fillBottom", [](const nlohmann::json& v, S& s) { s.fillBottom = v.get<engine::Color>(); })
          .Add("border", &S::border)
          .Add("borderWidth", &S::borderWidth)
          .Add("radius", &S::radius)
          .Add("icon", &S::icon)
          .Add("iconColor", &S::iconColor)
          .Add("iconScale", &S::iconScale)
          .Add("varyHue", &S::varyHue)
          .Custom("text", [](const nlohmann::json& v, S& s) { s.text = v.get<engine::Color>(); })
          .Custom("note", [](const nlohmann::json&, S&) {});
  fields.Read(j, style);
  engine::json::RequireWithin("borderWidth", style.borderWidth, 0.0, 100.0);
  engine::json::RequireWithin("radius", style.radius, 0.0, 200.0);
  engine::json::RequireWithin("iconScale", style.iconScale, 0.0, 4.0);
  if (style.name.empty()) throw engine::json::SchemaError("name", "a style needs a name");
}

void from_json(const nlohmann::json& j, UISkin& skin) {
  static const engine::json::Fields<UISkin> fields = engine::json::Fields<UISkin>()
                                                         .Add("styles", &UISkin::styles)
                                                         .Add("lightText", &UISkin::lightText)
                                                         .Add("darkText", &UISkin::darkText)
                                                         .Add("plate", &UISkin::plate)
                                                         .Add("platePadding", &UISkin::platePadding)
                                                         .Add("plateRadius", &UISkin::plateRadius)
                                                         .Add("unnamedButton", &UISkin::unnamedButton)
                                                         .Add("unnamedFilled", &UISkin::unnamedFilled)
                                                         .Add("unnamedOther", &UISkin::unnamedOther)
                                                         .Add("missing", &UISkin::missing);
  fields.Read(j, skin);
  for (const std::string* rule : {&skin.unnamedButton, &skin.unnamedFilled, &skin.unnamedOther, &skin.missing}) {
    if (!rule->empty() && skin.Find(*rule) == nullptr) {
      throw engine::json::SchemaError("", "no style is named " + *rule);
    }
  }
}

}  // namespace ui
