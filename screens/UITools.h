#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
class Widget;
}  // namespace ui

class UIStyledItem;

// The screens' widget changes. Every operation does nothing for an empty reference; text and
// sprite changes write only when the value differs, so screens may call them every frame.
class UITools {
 public:
  // A new object under parent at a local position (the screens' and HUD's builders).
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                               engine::Vector3 localPosition = {});
  static void SetActive(engine::Ref<engine::GameObject> go, bool active);
  static void SetActive(engine::Ref<engine::Component> component, bool active);
  static void SetActive(engine::Ref<engine::Transform> transform, bool active);

  static void ChangeText(engine::Ref<ui::Label> label, const std::string& text);
  static void ChangeText(engine::Ref<ui::Label> label, int number);
  static void ChangeSprite(engine::Ref<ui::Sprite> sprite, const std::string& spriteName);
  static void ChangeStyle(engine::Ref<UIStyledItem> item, const std::string& styleName);
  static void ChangeStyle(engine::Ref<ui::Widget> widget, const std::string& styleName);
  static void SetColor(engine::Ref<ui::Widget> widget, engine::Color color);
  // Places the widget at a screen point (pixels, with depth) as the UI camera sees it.
  static void SetScreenPosition(engine::Ref<ui::Widget> widget, engine::Vector3 screenPos);

  // Stretches and turns a sprite (pivot at its bottom edge) to span two world points.
  static void Line(engine::Ref<ui::Sprite> sprite, engine::Vector3 start, engine::Vector3 end);
  // The same with local points, position and rotation.
  static void LineLocalSpace(engine::Ref<ui::Sprite> sprite, engine::Vector3 start, engine::Vector3 end);

  // Scroll-view alignment: moves the scroll view's panel (by a spring of strength 8 unless told to
  // move at once) so that a point of the target meets the matching point of the panel, on the
  // axes the view can move.
  static void CenterOnScroll(engine::Ref<engine::Transform> target, engine::Ref<ui::ScrollView> scrollView);
  static void CenterWidgetOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView);
  static void AlignToLeftOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView, float padding,
                                  bool alignImediate);
  // As AlignToLeftOnScroll, but never past the point where the table's far corner meets the
  // panel's top-right corner (less the padding).
  static void AlignToLeftOnScrollVisible(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                         engine::Ref<ui::Table> table, float padding, bool alignImediate);
  static void AlignToRightOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                   float padding);
  static void AlignToTopOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView, float padding);
  static void AlignToBottomOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                    float padding);

  // Routines: the alignment at once and then once a frame, `repeats` times in all.
  static engine::Routine DoCenterOnScroll(engine::Ref<engine::Transform> target, engine::Ref<ui::ScrollView> scrollView,
                                          int repeats);
  static engine::Routine DoCenterOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                          int repeats);
  static engine::Routine DoAlignToTopOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                              float padding, int repeats);
  static engine::Routine DoAlignToLeftOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                               float padding, int repeats);
  static engine::Routine DoAlignToRightOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                                float padding, int repeats);
  static engine::Routine DoAlignToLeftOnScrollVisible(engine::Ref<ui::Widget> target,
                                                      engine::Ref<ui::ScrollView> scrollView,
                                                      engine::Ref<ui::Table> table, float padding, int repeats);
  // Repositions the table at once, then `repeats` more times: the first in the same step, the
  // rest once a frame.
  static engine::Routine DoReposition(engine::Ref<ui::Table> table, int repeats);
};
