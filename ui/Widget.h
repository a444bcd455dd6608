#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot's share of the width and height from the bottom left (0, 0) to the top right (1, 1).
engine::Vector2 PivotOffset(Pivot pivot);

// A drawn element of the screen: colour, size, pivot and depth. Coordinates are screen pixels
// (the object's world position, scaled by its lossy scale). Its shown alpha is its own times
// that of every panel above it.
class Widget : public engine::Component {
 public:
  Widget();
  ~Widget() override;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  // Every widget alive, in creation order (what the screen painter walks each frame).
  static const std::vector<Widget*>& all();

  engine::Color color() const { return color_; }
  virtual void SetColor(engine::Color color) {
    color_ = color;
    colorSet_ = true;
  }
  // Whether a colour was set (else the skin picks a label's text colour).
  bool colorSet() const { return colorSet_; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Own alpha times the alpha of the panels above.
  float finalAlpha() const;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetDimensions(int width, int height) {
    width_ = width;
    height_ = height;
  }
  Pivot pivot() const { return pivot_; }
  void SetPivot(Pivot pivot) { pivot_ = pivot; }
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The widget's rectangle on the screen.
  engine::Rect screenRect() const;
  // Visible: active and enabled, with some alpha left.
  bool isVisible() const;
  // The rectangle's world corners: bottom-left, top-left, top-right, bottom-right, through the
  // object's rotation and scale (a widget lying flat in a 3D frame has its corners in that frame).
  std::array<engine::Vector3, 4> worldCorners() const;

  // A horizontal edge tied to the window: `relative` 0 its left edge, 1 its right edge, plus
  // `absolute` units of the reference screen (ui::CanvasScaler).
  struct Anchor {
    float relative = 0.0f;
    int absolute = 0;
  };
  Anchor leftAnchor;
  Anchor rightAnchor;
  // Lays the widget out between its two anchors across the screen's width: its width and its
  // world x change, its y and depth stay.
  void UpdateHorizontalAnchors();
  // The world bounds of every active widget at and below a transform (empty bounds, centred on
  // the transform, when there is none).
  static engine::Bounds CalculateWorldBounds(const engine::Transform* root);

 private:
  engine::Color color_ = engine::Color::white();
  int width_ = 100;
  int height_ = 100;
  Pivot pivot_ = Pivot::Center;
  int depth_ = 0;
  bool colorSet_ = false;
};

}  // namespace ui
