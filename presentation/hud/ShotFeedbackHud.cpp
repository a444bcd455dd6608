/*
 * Assembles the widget tree of the shot feedback in code and stores the resulting components in
 * the MatchUI passed in. The builders each make an object below the given parent, attach sprites
 * and labels to it or its children, wire these into a component and return that component. Screen
 * widgets are placed in pixels, while those on the table are laid flat in world space and measured
 * in millimetres. Several objects are left inactive, to be switched on when there is something to
 * show.
 */
#include "presentation/hud/ShotFeedbackHud.h"

#include <string>

#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/table/Table.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PointsLabel.h"
#include "presentation/hud/QualityDisplay.h"
#include "presentation/hud/QualityLabel.h"
#include "presentation/hud/QualityLayer.h"
#include "presentation/hud/ServeDisplay.h"
#include "presentation/hud/SwipeTrail.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/hud/ThumbController.h"
#include "presentation/tutorial/MessageBubble.h"
#include "presentation/tutorial/UIHand.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Widgets here take their depth as an offset from this base, so changing it shifts them together
// and keeps their order among themselves.
constexpr int kDepth = 150;

// The widgets on an object of their own, made by the caller (screen_parts::AddSprite and AddLabel
// make a child for theirs).
Ref<ui::Sprite> AttachSprite(const Ref<GameObject>& go, const std::string& spriteName, int width, int height,
                             int depth) {
  auto sprite = go->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName(spriteName);
  sprite->SetDimensions(width, height);
  sprite->SetDepth(depth);
  return sprite;
}

Ref<ui::Label> AttachLabel(const Ref<GameObject>& go, int depth) {
  auto label = go->AddComponent<ui::Label>();
  label->SetDimensions(300, 60);
  label->SetDepth(depth);
  return label;
}

// A text of a bubble: inside its body (600 by 160), a long line shrunk to fit its width.
Ref<ui::Label> AttachBubbleLabel(const Ref<GameObject>& go, int depth) {
  auto label = AttachLabel(go, depth);
  // Replaces the 300 by 60 set by AttachLabel; 540 leaves 30 px free on each side of the 600 px
  // body.
  label->SetDimensions(540, 56);
  label->overflowMethod = ui::Label::Overflow::ShrinkContent;
  return label;
}

// The bar: 100 px wide, 20 px from the edge of the player's hand, 600 px high in the middle of
// the screen; layers are centred on the bar's middle, so a band up to m covers timings -m..m.
Ref<QualityDisplay> BuildQualityDisplay(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "QualityDisplay");
  // The x of 70 is the frame's centre: 20 px from the edge plus half of its 100 px width. The
  // anchors below give the same span, 20 to 120.
  auto frameGo = UITools::Child(go, "Frame", Vector3(70, 540, 0));
  auto frame = AttachSprite(frameGo, "quality-frame", 100, 600, kDepth);
  frame->leftAnchor = {0.0f, 20};
  frame->rightAnchor = {0.0f, 120};
  auto layerGo = UITools::Child(frameGo, "Layer");
  // Starts with no height, as the height is what QualityLayer drives; the width of 80 leaves 10 px
  // of the frame visible on either side.
  auto layer = AttachSprite(layerGo, "quality-layer", 80, 0, kDepth + 1);
  layerGo->AddComponent<QualityLayer>()->sprite = layer;
  // This object is only the template for layers, so it must not show itself.
  layerGo->SetActive(false);
  auto thumbGo = UITools::Child(frameGo, "Thumb");
  // The offset of 40 leaves a gap of depths above the template's 1, so layers can be stacked there
  // and stay below the thumb.
  auto thumb = AttachSprite(thumbGo, "quality-thumb", 120, 24, kDepth + 40);
  auto display = go->AddComponent<QualityDisplay>();
  display->container = frame;
  display->layerTemplate = layer;
  display->thumb = thumb;
  return display;
}

Ref<QualityLabel> BuildQualityLabel(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "QualityLabel");
  auto quality = go->AddComponent<QualityLabel>();
  quality->label = AttachLabel(go, kDepth + 50);
  return quality;
}

Ref<PointsLabel> BuildPointsLabel(const Ref<GameObject>& parent, const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto points = go->AddComponent<PointsLabel>();
  points->label = AttachLabel(go, kDepth + 50);
  // Component and label share this object, so the label stays hidden until the object is
  // activated.
  go->SetActive(false);
  return points;
}

Ref<ThumbController> BuildThumbController(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "ThumbController");
  auto stick = go->AddComponent<ThumbController>();
  stick->controllerBase = AttachSprite(UITools::Child(go, "Base"), "stick-base", 200, 200, kDepth + 20);
  // Half the base's size and one depth above it, so the base does not cover it.
  stick->thumb = AttachSprite(UITools::Child(go, "Thumb"), "stick-thumb", 100, 100, kDepth + 21);
  return stick;
}

// Widgets lying flat on the table: local x along world x, local y along world z, a widget unit a
// millimetre; their world-space panel has them drawn where they lie, through the match camera.
constexpr float kMetresPerUnit = 0.001f;
// A quarter turn about x takes local up (0, 1, 0) to world z and local forward to world down.
// Raising something off the table inside such an object therefore takes a negative local z.
const engine::Quaternion kFlat = engine::Quaternion::AngleAxis(90.0f, Vector3::right());

Ref<GameObject> FlatChild(const Ref<GameObject>& parent, const std::string& name, Vector3 worldPosition) {
  auto go = UITools::Child(parent, name);
  // Position and rotation are set in world space after parenting, so the parent's own placement
  // does not shift or tilt the widget. The scale is local: under an unscaled parent a sprite 100
  // units wide covers 0.1 m.
  go->transform()->SetPositionAndRotation(worldPosition, kFlat);
  go->transform()->SetLocalScale(Vector3(kMetresPerUnit, kMetresPerUnit, kMetresPerUnit));
  go->AddComponent<ui::Panel>()->worldSpace = true;
  return go;
}

Ref<BallMarker> BuildBallMarker(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "BallMarker");
  auto marker = go->AddComponent<BallMarker>();
  auto mark = FlatChild(go, "Mark", {});
  marker->sprite = AttachSprite(mark, "ball-marker", 100, 100, kDepth);
  // As a child of the mark, the inner sprite inherits its place, flat pose and scale; it needs no
  // FlatChild, which would apply the millimetre scale twice.
  auto inner = UITools::Child(mark, "Inner");
  marker->sprite0 = AttachSprite(inner, "ball-marker-inner", 60, 60, kDepth + 1);
  // BallMarker recolours this sprite but keeps its alpha, so the value set here lasts.
  marker->sprite0->SetAlpha(0.6f);
  // A sibling of the mark rather than a child, so it can lie at another point and be hidden
  // without affecting the first mark.
  auto second = FlatChild(go, "SecondRebound", {});
  marker->secondRebound = AttachSprite(second, "ball-marker-second", 60, 60, kDepth);
  second->SetActive(false);
  return marker;
}

Ref<TabletopHighlight> BuildTabletopHighlight(const Ref<GameObject>& parent) {
  // The frame sits at x = 0, z = 0, so offsets inside it, once scaled, are table coordinates. The
  // 2 mm lift keeps the rectangle from sharing a plane with the table top.
  auto frame = FlatChild(parent, "TabletopHighlight", Vector3(0, Table::tabletopy + 0.002f, 0));
  auto target = frame->AddComponent<TabletopHighlight>();
  auto rect = UITools::Child(frame, "Highlight");
  // The size is only a starting point, but it must not be zero: ShowHighlight multiplies it to
  // reach the wanted metres.
  target->highlight = AttachSprite(rect, "target", 100, 100, kDepth);
  rect->SetActive(false);
  // Rectangle and caption are separate children, so either can be hidden while the component on
  // the frame stays active.
  auto caption = UITools::Child(frame, "Caption");
  target->label = AttachLabel(caption, kDepth + 1);
  caption->SetActive(false);
  return target;
}

Ref<Arrow> BuildArrow(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "Arrow");
  auto arrow = go->AddComponent<Arrow>();
  // The pulse scales this inner body, which leaves the root's scale free for whoever places the
  // arrow.
  auto body = UITools::Child(go, "Body");
  arrow->colorableParts.push_back(AttachSprite(body, "arrow", 60, 150, kDepth + 30));
  arrow->widgetToAnimate = body->transform();
  go->SetActive(false);
  return arrow;
}

Ref<ServeDisplay> BuildServeDisplay(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "ServeDisplay", Vector3(960, 200, 0));
  auto serve = go->AddComponent<ServeDisplay>();
  serve->fillSprite = AttachSprite(go, "bar", 400, 30, kDepth);
  // Filled makes the sprite draw only the share given by SetFillAmount. ServeDisplay::Show
  // activates the object again.
  serve->fillSprite->type = ui::Sprite::Type::Filled;
  go->SetActive(false);
  return serve;
}

// A bubble whose body reaches 300 px left and right of its point and 80 px up and down.
Ref<MessageBubble> BuildBubble(const Ref<GameObject>& parent, const std::string& name, bool withTitle) {
  auto go = UITools::Child(parent, name, Vector3(960, 540, 0));
  auto bubble = go->AddComponent<MessageBubble>();
  auto body = UITools::Child(go, "Body");
  bubble->bubbleSprite = AttachSprite(body, "bubble-left", 600, 160, kDepth + 60);
  bubble->mWidget = bubble->bubbleSprite;
  bubble->bubbleSpriteNameLeft = "bubble-left";
  bubble->bubbleSpriteNameRight = "bubble-right";
  bubble->label = AttachBubbleLabel(UITools::Child(go, "Text"), kDepth + 61);
  // The second text gets a parent of its own, so it can be moved or scaled as a block apart from
  // the main text.
  auto container = UITools::Child(go, "ReadContainer");
  bubble->label2Container = container->transform();
  bubble->label2 = AttachBubbleLabel(UITools::Child(container, "Read"), kDepth + 61);
  bubble->label3 = AttachBubbleLabel(UITools::Child(go, "Small", Vector3(0, -60, 0)), kDepth + 61);
  // A title 50 px up and 56 px high spans 22 to 78, within the body's 80 and clear of the main
  // text's -28 to 28. Without a title, titleLabel stays unset.
  if (withTitle) bubble->titleLabel = AttachBubbleLabel(UITools::Child(go, "Title", Vector3(0, 50, 0)), kDepth + 61);
  return bubble;
}

// The hand with its line, start and end marks, swipe shape and trail beside it.
Ref<UIHand> BuildHand(const Ref<GameObject>& parent) {
  auto holder = UITools::Child(parent, "SwipePointer");
  auto handGo = UITools::Child(holder, "Hand");
  auto hand = handGo->AddComponent<UIHand>();
  hand->mSprite = AttachSprite(handGo, "", 1, 1, kDepth + 70);
  hand->handSprite =
      AttachSprite(UITools::Child(handGo, "Picture", Vector3(30, -60, 0)), "hand", 120, 160, kDepth + 71);
  // The line, the marks and the trail hang from the holder, so they do not travel with the hand as
  // it moves.
  hand->trail = AttachSprite(UITools::Child(holder, "Line"), "swipe-line", 20, 0, kDepth + 65);
  // Pivoting at the bottom lets the line grow away from its start point when its height is raised
  // from 0.
  hand->trail->SetPivot(ui::Pivot::Bottom);
  hand->startSprite = AttachSprite(UITools::Child(holder, "Start"), "swipe-start", 40, 40, kDepth + 66);
  hand->endSprite = AttachSprite(UITools::Child(holder, "End"), "swipe-end", 40, 40, kDepth + 66);
  // The swipe shape moves and hides with the hand.
  auto shape = UITools::Child(handGo, "SwipeTrail");
  hand->swipeTrail = shape->AddComponent<SwipeTrail>();
  hand->swipeTrail->head = AttachSprite(UITools::Child(shape, "Head"), "swipe-head", 60, 60, kDepth + 67);
  hand->swipeTrail->tail = AttachSprite(UITools::Child(shape, "Tail"), "swipe-tail", 60, 0, kDepth + 67);
  hand->trailRend = UITools::Child(holder, "Trail")->AddComponent<engine::TrailRenderer>();
  // Keeps the last 0.3 s of the path, narrowing from 24 to 4 along its length.
  hand->trailRend->time = 0.3f;
  hand->trailRend->screenSpace = true;
  hand->trailRend->startWidth = 24.0f;
  hand->trailRend->endWidth = 4.0f;
  hand->trailRend->material.color = engine::Color(1, 1, 1, 0.7f);
  hand->duration = 1.2f;
  hand->useHermite = true;
  hand->useLine = true;
  hand->useTrail = true;
  hand->pingPongAlpha = true;
  // Comes last, so that the parts and options are already set when the hand is hidden.
  hand->Hide(true);
  return hand;
}

}  // namespace

// Runs once per HUD: a second call would add another set of objects under uiGo and point the
// fields at those, leaving the first set in place.
void ShotFeedbackHud::Build(MatchUI& hud, const Ref<GameObject>& uiGo) {
  hud.qualityDisplay = BuildQualityDisplay(uiGo);
  hud.qualityLabel = BuildQualityLabel(uiGo);
  hud.pointsLabels = {BuildPointsLabel(uiGo, "PointsLabel0"), BuildPointsLabel(uiGo, "PointsLabel1")};
  hud.thumbController = BuildThumbController(uiGo);
  hud.ballMarker = BuildBallMarker(uiGo);
  hud.tabletopHighlight = BuildTabletopHighlight(uiGo);
  hud.arrow = BuildArrow(uiGo);
  hud.serveDisplay = BuildServeDisplay(uiGo);
  hud.msgBubble = BuildBubble(uiGo, "CoachBubble", false);
  // Of the three bubbles, only this one has a title.
  hud.instructionsBubble = BuildBubble(uiGo, "InstructionsBubble", true);
  hud.timingHighlight = BuildBubble(uiGo, "TimingHighlight", false);
  hud.swipePointer = BuildHand(uiGo);
}
