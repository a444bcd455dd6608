#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ScriptableObject.h"
#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace ui {

class Sprite;

// The look of the screens' sprites ("UISkin" in assets/): for every sprite name the scenes use,
// a drawn style (a shape with a fill, a vertical gradient, a border, a corner radius, an icon of
// the icon font) or a picture made from those, plus the text colours that read on each. A sprite
// whose atlas the atlas library holds with a picture shows that picture instead (the adverts').
// A name the skin does not know is drawn in its "missing" style and logged once.
class UISkin : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "UISkin";
  static constexpr const char* kAssetName = "UISkin";

  enum class Shape { Rect, Pill, Ellipse, None };

  struct Style {
    // Sprite names drawn in this style; "*" at the start or end matches any text there
    // ("*-flag"), "*" alone every name. Empty for the styles named only by the rules below.
    std::vector<std::string> sprites;
    // When set, only sprites of this atlas (else any atlas, or none).
    std::string atlas;
    std::string name;  // for the rules and the log
    Shape shape = Shape::Rect;
    engine::Color fill = engine::Color(0.2f, 0.25f, 0.35f, 1.0f);
    // The fill's colour at the bottom edge; the top's without.
    std::optional<engine::Color> fillBottom;
    engine::Color border = engine::Color::clear();
    float borderWidth = 0.0f;  // in the widget's units
    float radius = 0.0f;       // corner radius in the widget's units (Rect)
    // An icon of the icon font, centred, `iconScale` of the shorter side high.
    std::string icon;
    engine::Color iconColor = engine::Color::white();
    float iconScale = 0.7f;
    // The hue of fill and icon turned by an amount the sprite's name picks (flags tell apart).
    bool varyHue = false;
    // The text colour on this style; else the light or the dark text, whichever reads better.
    std::optional<engine::Color> text;
  };

  std::vector<Style> styles;
  engine::Color lightText = engine::Color(0.96f, 0.97f, 0.99f, 1.0f);
  engine::Color darkText = engine::Color(0.07f, 0.1f, 0.15f, 1.0f);
  // Behind a label whose text lies over nothing the skin drew opaque (the 3D scene): a plate.
  engine::Color plate = engine::Color(0.03f, 0.05f, 0.1f, 0.72f);
  float platePadding = 10.0f;
  float plateRadius = 10.0f;
  // Styles by name for sprites without a name: with a collider (a button), filled, others.
  std::string unnamedButton;
  std::string unnamedFilled;
  std::string unnamedOther;
  // The style of a name the skin does not know.
  std::string missing;

  // The style of a sprite: its name's, the rule's for a sprite without a name, else the missing
  // style (logged once per atlas and name). Never null.
  const Style& StyleOf(const Sprite& sprite) const;
  // The same by atlas and name; `button` and `filled` pick the rule for an empty name.
  const Style& StyleOf(std::string_view atlas, std::string_view spriteName, bool button, bool filled) const;
  // Whether a name is one of the skin's own (not drawn in the missing style).
  bool Knows(std::string_view atlas, std::string_view spriteName) const;
  const Style* Find(std::string_view styleName) const;

  // The style's shape as a picture (rows from the top), made on first use and kept: its fill the
  // lighter end of the gradient, which the painter shades down to each end (`shadeTop`,
  // `shadeBottom`, times the sprite's own colour), and beside it the border alone, drawn over the
  // fill in its own colour. A pill or an ellipse is made for the widget's size (in its units), so
  // its border keeps its width. Null for a style without a shape.
  struct Panel {
    std::shared_ptr<engine::Texture2D> picture;
    float corner = 0.0f;       // the corner's size in the picture's pixels (nine-piece borders), 0 stretched
    float cornerUnits = 0.0f;  // the corner's size on the widget, in its units
    engine::Color shadeTop = engine::Color::white();
    engine::Color shadeBottom = engine::Color::white();
    // With a border, where its copy of the shape with the border alone starts (in pixels); else 0.
    float ringOffset = 0.0f;
  };
  const Panel& PanelOf(const Style& style, std::string_view spriteName, float width, float height) const;
  // The icon of a style as a white picture with its coverage as alpha; null without one.
  const engine::Texture2D* IconOf(const Style& style) const;
  // The plate behind a label over the scene, as a style.
  const Style& PlateStyle() const;
  // The fill colour a style shows in its middle (for the text on it), before the sprite's tint.
  engine::Color MiddleColor(const Style& style, std::string_view spriteName) const;

  // The skin in use: the asset "UISkin", loaded on first use (an engine reset drops it); a
  // built-in plain skin when the asset cannot be read.
  static const UISkin& Current();
  // Uses this skin until the next engine reset (tests).
  static void Use(std::shared_ptr<const UISkin> skin);

  // The WCAG contrast ratio of two opaque colours (1 to 21).
  static float Contrast(engine::Color a, engine::Color b);
  // The better reading of the light and dark text on a colour, or the style's own.
  engine::Color TextOn(engine::Color background, const Style* style) const;

 private:
  mutable std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> resolved_;
  mutable std::map<const Style*, std::map<std::string, std::map<std::pair<int, int>, Panel>, std::less<>>> panels_;
  mutable std::map<std::string, std::shared_ptr<engine::Texture2D>, std::less<>> icons_;
  int Resolve(std::string_view atlas, std::string_view spriteName, bool button, bool filled) const;
  mutable Style builtInMissing_;
  mutable Style plateStyle_;
};

void from_json(const nlohmann::json& j, UISkin::Style& style);
void from_json(const nlohmann::json& j, UISkin& skin);

}  // namespace ui
