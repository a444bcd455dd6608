/*
 * Changes widgets on behalf of the screens and scrolls a panel until a target lines up with it.
 * Each alignment picks a world point on the panel and one on the target. AlignedPosition turns the
 * pair into a new local position for the panel, and MovePanel goes there by a spring or at once.
 * The alignment routines repeat this over several frames and measure again each time, so they
 * follow a layout that is still changing.
 */
#include "screens/UITools.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "screens/UIStyledItem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

namespace {

constexpr float kSpringStrength = 8.0f;

// Which corners of the panel and of the target are brought together.
enum class Corner { BottomLeft = 0, TopLeft = 1, TopRight = 2, Center = 4 };

// The enum values are indexes into the corners, except Center: 4 is past the end of the array, so
// it is handled first, as the middle of the diagonal. Corners (300, 350) and (700, 650) give (500,
// 500).
engine::Vector3 PointOf(const std::array<engine::Vector3, 4>& corners, Corner corner) {
  if (corner == Corner::Center) return (corners[0] + corners[2]) * 0.5f;
  return corners[static_cast<int>(corner)];
}

// The panel's new local position that brings `targetWorld` onto `panelWorld`, less the padding.
engine::Vector3 AlignedPosition(const ui::ScrollView& view, const ui::Panel& panel, engine::Vector3 panelWorld,
                                engine::Vector3 targetWorld, float padX, float padY,
                                engine::Vector3* offsetOut = nullptr) {
  // Both points are compared in the panel's local space. Moving the panel back by the offset
  // leaves the target at the panel's point plus the padding: at scale 1, with p.x 100, target.x
  // 300 and padX 10, the offset is 190 and the target ends at 110. The padding counts towards +x
  // and +y whichever corner is used.
  const auto t = panel.transform();
  const engine::Vector3 p = t->InverseTransformPoint(panelWorld);
  const engine::Vector3 target = t->InverseTransformPoint(targetWorld);
  engine::Vector3 offset;
  offset.x = view.canMoveHorizontally() ? target.x - p.x - padX : 0.0f;
  offset.y = view.canMoveVertically() ? target.y - p.y - padY : 0.0f;
  offset.z = 0.0f;
  if (offsetOut != nullptr) *offsetOut = offset;
  engine::Vector3 position = t->localPosition() - offset;
  position.z = t->localPosition().z;
  return position;
}

void MovePanel(ui::Panel& panel, engine::Vector3 position, bool immediate) {
  if (immediate) {
    panel.MoveTo(position);
  } else {
    // The panel gets there over the following frames, so positions read right after this call are
    // not the final ones.
    ui::SpringPanel::Begin(panel.gameObject(), position, kSpringStrength);
  }
}

void AlignCorners(const engine::Ref<ui::Widget>& target, const engine::Ref<ui::ScrollView>& scrollView, Corner corner,
                  float padX, float padY, bool immediate) {
  if (!scrollView || !target) return;
  auto panel = scrollView->panel();
  if (!panel) return;
  const engine::Vector3 position = AlignedPosition(*scrollView, *panel, PointOf(panel->worldCorners(), corner),
                                                   PointOf(target->worldCorners(), corner), padX, padY);
  MovePanel(*panel, position, immediate);
}

// Nearest integer, halves to even.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

float LineAngle(engine::Vector3 start, engine::Vector3 end) {
  const engine::Vector3 delta = end - start;
  const float distance = delta.magnitude();
  // Points this close have no usable direction, and dividing by their distance could divide by
  // zero. With the zero vector the line keeps angle 0.
  const engine::Vector3 direction = distance <= 0.00001f ? engine::Vector3::zero() : delta / distance;
  return engine::Vector3::Angle(direction, engine::Vector3::up());
}

engine::Quaternion LineRotation(engine::Vector3 start, engine::Vector3 end) {
  // The angle from up is unsigned, 0 to 180, so the sign comes from x: a line from (0, 0) to (1,
  // 0) turns by -90, the way back by 90.
  const float angle = LineAngle(start, end);
  return engine::Quaternion::AngleAxis(start.x < end.x ? -angle : angle, engine::Vector3::forward());
}

}  // namespace

engine::Ref<engine::GameObject> UITools::Child(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                               engine::Vector3 localPosition) {
  auto go = engine::GameObject::Create(name, parent->transform());
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

void UITools::SetActive(engine::Ref<engine::GameObject> go, bool active) {
  if (go) go->SetActive(active);
}

void UITools::SetActive(engine::Ref<engine::Component> component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

void UITools::SetActive(engine::Ref<engine::Transform> transform, bool active) {
  if (transform) transform->gameObject()->SetActive(active);
}

void UITools::ChangeText(engine::Ref<ui::Label> label, const std::string& text) {
  if (label && label->text() != text) label->AssignText(text);
}

void UITools::ChangeText(engine::Ref<ui::Label> label, int number) { ChangeText(label, std::to_string(number)); }

void UITools::ChangeSprite(engine::Ref<ui::Sprite> sprite, const std::string& spriteName) {
  if (sprite && sprite->spriteName() != spriteName) sprite->SetSpriteName(spriteName);
}

void UITools::ChangeStyle(engine::Ref<UIStyledItem> item, const std::string& styleName) {
  if (item) item->SetStyle(styleName);
}

void UITools::ChangeStyle(engine::Ref<ui::Widget> widget, const std::string& styleName) {
  if (!widget) return;
  // A widget without a UIStyledItem beside it gives an empty reference, which the other overload
  // ignores.
  ChangeStyle(widget->GetComponent<UIStyledItem>(), styleName);
}

void UITools::SetColor(engine::Ref<ui::Widget> widget, engine::Color color) {
  if (widget) widget->SetColor(color);
}

void UITools::SetScreenPosition(engine::Ref<ui::Widget> widget, engine::Vector3 screenPos) {
  if (!widget) return;
  // There may be no UI camera. ScreenToWorld then goes through the canvas scaler, so (10, 10, 5)
  // on a 1280x720 screen becomes (15, 15, 5).
  widget->transform()->SetPosition(ui::UICamera::ScreenToWorld(ui::UICamera::currentCamera(), screenPos));
}

void UITools::Line(engine::Ref<ui::Sprite> sprite, engine::Vector3 start, engine::Vector3 end) {
  if (!sprite) return;
  const float distance = (end - start).magnitude();
  const auto corners = sprite->worldCorners();
  // The sprite's left edge tells how large its present height is in the world, with all scaling
  // included. A sprite 10 high that measures 0.5 needs 1 / 0.5 * 10 = 20 to span a distance of 1.
  // It must be measured before SetDimensions changes the height.
  const float worldHeight = (corners[1] - corners[0]).magnitude();
  if (worldHeight <= 0.0f) return;  // an empty sprite cannot be measured
  sprite->SetDimensions(sprite->width(), RoundHalfEven(distance / worldHeight * static_cast<float>(sprite->height())));
  sprite->transform()->SetPosition(start);
  sprite->transform()->SetRotation(LineRotation(start, end));
}

void UITools::LineLocalSpace(engine::Ref<ui::Sprite> sprite, engine::Vector3 start, engine::Vector3 end) {
  if (!sprite) return;
  // The local distance is used as the height without measuring, so a sprite of height 0 can be
  // stretched too. The height matches the points for a sprite whose own local scale is 1.
  sprite->SetDimensions(sprite->width(), RoundHalfEven((end - start).magnitude()));
  sprite->transform()->SetLocalPosition(start);
  sprite->transform()->SetLocalRotation(LineRotation(start, end));
}

void UITools::CenterOnScroll(engine::Ref<engine::Transform> target, engine::Ref<ui::ScrollView> scrollView) {
  if (!scrollView || !target) return;
  auto panel = scrollView->panel();
  if (!panel) return;
  // The target's position is its pivot, so a widget with its pivot off centre is not centred by
  // its rectangle; CenterWidgetOnScroll does that.
  const engine::Vector3 position =
      AlignedPosition(*scrollView, *panel, PointOf(panel->worldCorners(), Corner::Center), target->position(), 0, 0);
  MovePanel(*panel, position, false);
}

void UITools::CenterWidgetOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView) {
  if (!scrollView || !target) return;
  auto panel = scrollView->panel();
  if (!panel) return;
  const engine::Vector3 panelCenter = PointOf(panel->worldCorners(), Corner::Center);
  const engine::Vector3 targetCenter = PointOf(target->worldCorners(), Corner::Center);
  engine::Vector3 offset;
  const engine::Vector3 position = AlignedPosition(*scrollView, *panel, panelCenter, targetCenter, 0, 0, &offset);
  const auto t = panel->transform();
  engine::Log::Info("CENTER WIDGET ON SCROLL " + target->ToString());
  engine::Log::Info("Local Offset " + offset.ToString());
  engine::Log::Info("centerPanel " + t->InverseTransformPoint(panelCenter).ToString() + " Center target " +
                    t->InverseTransformPoint(targetCenter).ToString());
  MovePanel(*panel, position, false);
}

void UITools::AlignToLeftOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView, float padding,
                                  bool alignImediate) {
  // The padding goes to both axes because the view's movement picks the one that counts: a view
  // that only moves vertically lines up the bottom edges instead of the left ones.
  AlignCorners(target, scrollView, Corner::BottomLeft, padding, padding, alignImediate);
}

void UITools::AlignToLeftOnScrollVisible(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                         engine::Ref<ui::Table> table, float padding, bool alignImediate) {
  if (!scrollView || !target || !table) return;
  auto panel = scrollView->panel();
  if (!panel) return;
  const auto corners = panel->worldCorners();
  const engine::Vector3 left =
      AlignedPosition(*scrollView, *panel, corners[0], target->worldCorners()[0], padding, padding);
  const engine::Bounds bounds = ui::Widget::CalculateWorldBounds(table->transform().get());
  const engine::Vector3 end =
      AlignedPosition(*scrollView, *panel, corners[2], bounds.center + bounds.extents, padding, padding);
  engine::Vector3 chosen = left;
  // A larger x means the content is scrolled less far to the left, so the larger of the two
  // positions is the one that does not pass the table's end.
  if (end.x > left.x) chosen = end;
  engine::Log::Info("Align visible " + chosen.ToString() + " end " + end.ToString());
  MovePanel(*panel, chosen, alignImediate);
}

void UITools::AlignToRightOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                   float padding) {
  AlignCorners(target, scrollView, Corner::TopRight, padding, padding, false);
}

void UITools::AlignToTopOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                 float padding) {
  if (!scrollView || !scrollView->panel()) return;
  // AlignCorners would ignore an empty target silently. This check adds a log line, but only when
  // there is a view with a panel.
  if (!target) {
    engine::Log::Info("null exit");
    return;
  }
  AlignCorners(target, scrollView, Corner::TopLeft, 0.0f, padding, false);
}

void UITools::AlignToBottomOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                    float padding) {
  AlignCorners(target, scrollView, Corner::BottomLeft, 0.0f, padding, false);
}

engine::Routine UITools::DoCenterOnScroll(engine::Ref<engine::Transform> target, engine::Ref<ui::ScrollView> scrollView,
                                          int repeats) {
  // The first pass does not wait, so 3 repeats take this frame and the next two, and 0 repeats do
  // nothing. The references are passed by value, so the routine keeps its own copies across the
  // waits. They are tested again in each pass, so a target destroyed meanwhile is skipped.
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    CenterOnScroll(target, scrollView);
  }
}

engine::Routine UITools::DoCenterOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                          int repeats) {
  // This is a plain function that hands back the other routine. The transform is looked up once,
  // here, and an empty target becomes an empty transform that the passes ignore.
  return DoCenterOnScroll(target ? target->transform() : engine::Ref<engine::Transform>(), scrollView, repeats);
}

engine::Routine UITools::DoAlignToTopOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                              float padding, int repeats) {
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    AlignToTopOnScroll(target, scrollView, padding);
  }
}

engine::Routine UITools::DoAlignToLeftOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                               float padding, int repeats) {
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    AlignToLeftOnScroll(target, scrollView, padding, false);
  }
}

engine::Routine UITools::DoAlignToRightOnScroll(engine::Ref<ui::Widget> target, engine::Ref<ui::ScrollView> scrollView,
                                                float padding, int repeats) {
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    AlignToRightOnScroll(target, scrollView, padding);
  }
}

engine::Routine UITools::DoAlignToLeftOnScrollVisible(engine::Ref<ui::Widget> target,
                                                      engine::Ref<ui::ScrollView> scrollView,
                                                      engine::Ref<ui::Table> table, float padding, int repeats) {
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    AlignToLeftOnScrollVisible(target, scrollView, table, padding, false);
  }
}

engine::Routine UITools::DoReposition(engine::Ref<ui::Table> table, int repeats) {
  // This call comes on top of the loop, whose first pass does not wait either: 3 repeats make two
  // calls now and one in each of the next two frames, and 0 repeats still make one.
  if (table) table->Reposition();
  for (int i = 0; i < repeats; ++i) {
    if (i > 0) co_await engine::NextFrame{};
    if (table) table->Reposition();
  }
}
