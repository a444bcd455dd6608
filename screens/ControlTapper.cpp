#include "screens/ControlTapper.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/Panel.h"
#include "ui/ScreenPainter.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

namespace {

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The roots of every active object: the trees that may hold a control, shown or not.
std::vector<engine::Transform*> Roots() {
  std::vector<engine::Transform*> roots;
  std::unordered_set<engine::Transform*> seen;
  for (const engine::Ref<engine::Transform>& t : engine::Object::FindObjectsOfType<engine::Transform>()) {
    engine::Transform* root = t.get();
    while (root->parent()) root = root->parent().get();
    if (seen.insert(root).second) roots.push_back(root);
  }
  return roots;
}

void Collect(engine::Transform* t, std::string_view name, std::vector<engine::Transform*>& out) {
  if (t->gameObject()->name() == name) out.push_back(t);
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i).get(), name, out);
}

bool Contains(const engine::Rect& r, engine::Vector2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Some widget at or below the object shows (a tap area of its own may be clear, its caption not).
bool Shows(const engine::Transform* t) {
  for (const auto& widget : t->GetComponents<ui::Widget>()) {
    if (widget->isVisible()) return true;
  }
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Ref<engine::Transform> child = t->GetChild(i);
    if (child->gameObject()->activeSelf() && Shows(child.get())) return true;
  }
  return false;
}

// The collider that takes the control's touches: its own, else the first active one below it.
engine::Ref<ui::Collider> TouchArea(const engine::Ref<engine::GameObject>& control) {
  if (const engine::Ref<ui::Collider> own = control->GetComponent<ui::Collider>()) return own;
  for (const auto& collider : control->GetComponentsInChildren<ui::Collider>(false)) {
    if (collider && collider->isActiveAndEnabled()) return collider;
  }
  return {};
}

// The scroll view whose clip rectangle holds the control; empty when none.
engine::Ref<ui::ScrollView> ViewAround(const engine::Ref<engine::GameObject>& control) {
  const engine::Ref<ui::Panel> clip = ui::Panel::FindClipping(control->transform().get());
  return clip ? clip->GetComponent<ui::ScrollView>() : engine::Ref<ui::ScrollView>();
}

// The nearest active scroll view at or above the object, as the event system finds it.
engine::Ref<ui::ScrollView> ViewAbove(const engine::Ref<engine::GameObject>& object) {
  for (engine::Ref<engine::Transform> t = object->transform(); t; t = t->parent()) {
    if (auto view = t->GetComponent<ui::ScrollView>(); view && view->isActiveAndEnabled()) return view;
  }
  return {};
}

// Whether a press on the object drags the view: it lies in the view and no handler of it takes
// the drag itself.
bool DragsView(const engine::Ref<engine::GameObject>& hit, const engine::Ref<ui::ScrollView>& view) {
  if (!hit || !(ViewAbove(hit) == view)) return false;
  for (const auto& component : hit->GetComponents<engine::Component>()) {
    if (auto* handler = dynamic_cast<ui::EventHandler*>(component.get()); handler && handler->TakesDrag()) return false;
  }
  return true;
}

engine::Rect ClipArea(const ui::Panel& clip) {
  const auto corners = clip.worldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

engine::Vector2 CentreOf(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// How far (reference units) the content may move along one axis, as the view lets a drag move
// it: content larger than the clip leaves no gap at an edge, content that fits stays inside.
std::pair<float, float> MoveRange(float clipMin, float clipMax, float min, float max) {
  if (max - min <= clipMax - clipMin) return {clipMin - min, clipMax - max};
  return {clipMax - max, clipMin - min};
}

}  // namespace

bool ControlTapper::OutOfView(const engine::Ref<engine::GameObject>& control) {
  const engine::Ref<ui::Widget> widget = control->GetComponent<ui::Widget>();
  const engine::Ref<ui::ScrollView> view = ViewAround(control);
  if (!widget || !view) return false;
  return !Contains(ClipArea(*view->panel()), CentreOf(widget->screenRect()));
}

std::optional<ControlTapper::Stroke> ControlTapper::PlanStroke(const engine::Ref<engine::GameObject>& control,
                                                               std::string* why) {
  const auto fail = [&](std::string text) -> std::optional<Stroke> {
    *why = "it is scrolled out of view and " + std::move(text);
    return std::nullopt;
  };
  const engine::Ref<ui::ScrollView> view = ViewAround(control);
  const engine::Rect area = ClipArea(*view->panel());
  const engine::Vector2 centre = CentreOf(control->GetComponent<ui::Widget>()->screenRect());
  const engine::Bounds content = ui::Widget::CalculateWorldBounds(view->transform().get());
  // The move that puts the control's centre in the middle of the clip, held to what the view
  // allows; the control must end inside the clip.
  const auto axis = [&](bool moves, float clipMin, float clipMax, float at, float min, float max, float& move) -> bool {
    move = 0.0f;
    const bool inside = at >= clipMin && at <= clipMax;
    if (!moves) return inside;
    auto [lo, hi] = MoveRange(clipMin, clipMax, min, max);
    lo = std::max(lo, clipMin - at);
    hi = std::min(hi, clipMax - at);
    if (lo > hi) return false;
    move = std::clamp((clipMin + clipMax) * 0.5f - at, lo, hi);
    return true;
  };
  engine::Vector2 move;
  if (!axis(view->canMoveHorizontally(), area.xMin(), area.xMax(), centre.x, content.min().x, content.max().x,
            move.x) ||
      !axis(view->canMoveVertically(), area.yMin(), area.yMax(), centre.y, content.min().y, content.max().y, move.y)) {
    return fail("its list " + PathOf(view->gameObject()) + " cannot bring it in");
  }
  // One stroke stays inside the list, as a finger on it does: a longer way takes several.
  constexpr float kReach = 0.6f;
  move.x = std::clamp(move.x, -area.width * kReach, area.width * kReach);
  move.y = std::clamp(move.y, -area.height * kReach, area.height * kReach);
  // Pressed on something of the list that lets the list take the drag (not a gap between its
  // cards), the stroke centred on the list.
  const engine::Vector2 mid = CentreOf(area);
  const bool horizontal = view->canMoveHorizontally();
  static constexpr float kAlong[] = {0.0f, 0.1f, -0.1f, 0.2f, -0.2f};
  static constexpr float kAcross[] = {0.0f, 0.25f, -0.25f, 0.4f, -0.4f};
  for (const float along : kAlong) {
    for (const float across : kAcross) {
      const engine::Vector2 shift(area.width * (horizontal ? along : across),
                                  area.height * (horizontal ? across : along));
      const engine::Vector2 from = mid + shift - move * 0.5f;
      const engine::Vector3 screenFrom = ui::CanvasScaler::WorldToScreen({from.x, from.y, 0.0f});
      const engine::Vector3 screenTo = ui::CanvasScaler::WorldToScreen({from.x + move.x, from.y + move.y, 0.0f});
      const engine::Vector2 pressAt(screenFrom.x, screenFrom.y);
      if (!DragsView(ui::EventSystem::Raycast(pressAt), view)) continue;
      Stroke stroke;
      stroke.from = pressAt;
      stroke.to = {screenTo.x, screenTo.y};
      return stroke;
    }
  }
  return fail("nothing of its list " + PathOf(view->gameObject()) + " takes a drag");
}

bool ControlTapper::RunStroke() {
  Stroke& s = *stroke_;
  if (s.step == 0) {
    engine::InputInjector::MouseMove(s.from);
    engine::InputInjector::MouseDown(0, s.from);
  } else if (s.step <= kStrokeMoves) {
    const float f = static_cast<float>(s.step) / static_cast<float>(kStrokeMoves);
    engine::InputInjector::MouseMove({s.from.x + (s.to.x - s.from.x) * f, s.from.y + (s.to.y - s.from.y) * f});
  } else if (s.step == kStrokeMoves + 1) {
    engine::InputInjector::MouseUp(0, s.to);
  } else if (engine::InputInjector::pendingCount() > 0) {
    return true;
  } else {
    // The release was applied: the list stands where the stroke left it.
    stroke_.reset();
    return false;
  }
  ++s.step;
  return true;
}

engine::Ref<engine::GameObject> ControlTapper::Find(std::string_view control) {
  const std::vector<std::string_view> parts = Split(control);
  if (parts.empty()) return {};
  // Every object the path names, each name at any depth below the one before it (a shown one wins).
  std::vector<engine::Transform*> at;
  for (engine::Transform* root : Roots()) Collect(root, parts.front(), at);
  for (size_t i = 1; i < parts.size() && !at.empty(); ++i) {
    std::vector<engine::Transform*> below;
    for (engine::Transform* t : at) {
      for (int c = 0; c < t->childCount(); ++c) Collect(t->GetChild(c).get(), parts[i], below);
    }
    at = std::move(below);
  }
  for (engine::Transform* t : at) {
    if (t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return at.empty() ? engine::Ref<engine::GameObject>() : at.front()->gameObject();
}

std::optional<engine::Vector2> ControlTapper::Locate(std::string_view control, std::string* why) {
  return Locate(Find(control), why);
}

std::optional<engine::Vector2> ControlTapper::Locate(const engine::Ref<engine::GameObject>& object, std::string* why) {
  const auto fail = [&](std::string text) -> std::optional<engine::Vector2> {
    if (why != nullptr) *why = std::move(text);
    return std::nullopt;
  };
  if (!object) return fail("it is missing");
  if (!object->activeInHierarchy()) {
    for (engine::Ref<engine::Transform> t = object->transform(); t; t = t->parent()) {
      if (!t->gameObject()->activeSelf()) {
        return fail(t->gameObject() == object ? "it is hidden"
                                              : "it is hidden (" + t->gameObject()->name() + " is not shown)");
      }
    }
    return fail("it is hidden");
  }
  // A bare touch area (no widget at all) shows as its screen does.
  if (!object->GetComponentsInChildren<ui::Widget>(true).empty() && !Shows(object->transform().get())) {
    return fail("it is hidden (nothing of it is drawn)");
  }
  const engine::Ref<ui::Collider> area = TouchArea(object);
  if (!area) return fail("it is not a control (it takes no touches)");
  if (!area->isActiveAndEnabled()) return fail("it is disabled");
  for (engine::Ref<engine::Transform> t = area->transform(); t; t = t->parent()) {
    if (const engine::Ref<ui::Button> button = t->GetComponent<ui::Button>(); button && !button->isEnabled()) {
      return fail("it is disabled");
    }
    if (t->gameObject() == object) break;
  }
  engine::Vector2 centre;
  if (const engine::Ref<ui::Widget> widget = area->GetComponent<ui::Widget>()) {
    const engine::Rect rect = ui::ScreenPainter::ScreenRectOf(*widget);
    centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  } else {
    const engine::Vector3 p = ui::CanvasScaler::WorldToScreen(area->transform()->position());
    centre = {p.x, p.y};
  }
  const engine::Rect screen(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
  if (!Contains(screen, centre)) {
    return fail("it is off the screen (its centre at " + std::to_string(static_cast<int>(centre.x)) + ", " +
                std::to_string(static_cast<int>(centre.y)) + ")");
  }
  const engine::Ref<engine::GameObject> hit = ui::EventSystem::Raycast(centre);
  if (!hit) return fail("it takes no touch at its centre");
  if (!(hit == object) && !hit->transform()->IsChildOf(object->transform())) {
    return fail("it is covered by " + PathOf(hit));
  }
  return centre;
}

bool ControlTapper::TapNow(std::string_view control, std::string* why) { return TapNow(Find(control), why); }

bool ControlTapper::TapNow(const engine::Ref<engine::GameObject>& object, std::string* why) {
  const std::optional<engine::Vector2> centre = Locate(object, why);
  if (!centre) return false;
  engine::InputInjector::MouseMove(*centre);
  engine::InputInjector::MouseDown(0, *centre);
  engine::InputInjector::MouseUp(0, *centre);
  return true;
}

bool ControlTapper::ScreenOnTop(std::string_view screen) {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    if (const engine::Ref<engine::GameObject> top = nav->TopLayer(); top && top->name() == screen) return true;
  }
  const engine::Ref<engine::GameObject> shown = engine::GameObject::Find(screen);
  return shown && shown->activeInHierarchy();
}

std::string ControlTapper::PathOf(const engine::Ref<engine::GameObject>& object) {
  if (!object) return "(none)";
  std::string path = object->name();
  for (engine::Ref<engine::Transform> t = object->transform()->parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

std::string ControlTapper::CurrentScreen() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    if (const engine::Ref<engine::GameObject> top = nav->TopLayer()) return top->name();
  }
  return engine::SceneManager::activeSceneName();
}

void ControlTapper::Stop(const std::string& message) {
  engine::Log::Error(message);
  engine::Log::Report(message);
  engine::Application::Quit(kStopExitCode);
}

void ControlTapper::Tap(std::string control, std::string next, std::function<bool()> until, int frames) {
  control_ = std::move(control);
  next_ = std::move(next);
  until_ = std::move(until);
  frames_ = frames;
  left_ = frames;
  error_.clear();
  why_.clear();
  lastCentre_.reset();
  delivered_ = false;
  stroke_.reset();
  strokes_ = 0;
  pressed_ = "tapping " + control_;
  state_ = State::Tapping;
}

void ControlTapper::PressKey(engine::KeyCode key, std::string keyName, std::string next, std::function<bool()> until,
                             int frames) {
  Tap(std::move(keyName), std::move(next), std::move(until), frames);
  pressed_ = "pressing " + control_;
  engine::InputInjector::PressKey(key);
  state_ = State::Waiting;
}

void ControlTapper::WaitFor(std::string next, std::function<bool()> until, int frames) {
  Tap({}, std::move(next), std::move(until), frames);
  state_ = State::Waiting;
}

bool ControlTapper::Reached() const { return until_ ? until_() : ScreenOnTop(next_); }

ControlTapper::State ControlTapper::Update() {
  switch (state_) {
    case State::Idle: return State::Idle;
    case State::Done:
    case State::Failed: {
      const State ended = state_;
      state_ = State::Idle;
      return ended;
    }
    case State::Tapping: {
      // A control scrolled out of its list: the list is dragged (press, moves, release) until
      // the control is in view, as a player swipes it.
      if (stroke_ && RunStroke()) return state_;
      if (const engine::Ref<engine::GameObject> object = Find(control_);
          object && object->activeInHierarchy() && OutOfView(object)) {
        lastCentre_.reset();
        const engine::Ref<ui::SpringPanel> spring = ViewAround(object)->GetComponent<ui::SpringPanel>();
        if (spring && spring->isActiveAndEnabled()) {
          // A list still springing to where its screen put it: wait for it.
          why_ = "it is scrolled out of view";
        } else if (strokes_ >= kMaxStrokes) {
          why_ = "it is scrolled out of view and " + std::to_string(kMaxStrokes) + " drags of its list " +
                 PathOf(ViewAround(object)->gameObject()) + " did not bring it in";
          left_ = 0;
        } else if (const std::optional<Stroke> stroke = PlanStroke(object, &why_)) {
          ++strokes_;
          stroke_ = stroke;
          RunStroke();
          return state_;
        } else {
          left_ = 0;
        }
        if (--left_ > 0) return state_;
        error_ = "Cannot tap " + control_ + " on " + CurrentScreen() + ": " + why_;
        state_ = State::Idle;
        return State::Failed;
      }
      // A control still sliding or growing in is tapped once it stands still for a frame.
      const std::optional<engine::Vector2> centre = Locate(control_, &why_);
      const bool still = centre && lastCentre_ && centre->x == lastCentre_->x && centre->y == lastCentre_->y;
      lastCentre_ = centre;
      if (still) {
        engine::InputInjector::MouseMove(*centre);
        engine::InputInjector::MouseDown(0, *centre);
        engine::InputInjector::MouseUp(0, *centre);
        state_ = State::Waiting;
        left_ = frames_;
        return state_;
      }
      if (centre) why_ = "it does not stand still";
      if (--left_ > 0) return state_;
      error_ = "Cannot tap " + control_ + " on " + CurrentScreen() + ": " + why_;
      state_ = State::Idle;
      return State::Failed;
    }
    case State::Waiting:
      // The press and release are still on their way; once applied, the event system may run
      // after this in the frame, so what follows is judged from the next one.
      if (engine::InputInjector::pendingCount() > 0) {
        delivered_ = false;
        return state_;
      }
      if (!delivered_) {
        delivered_ = true;
        return state_;
      }
      if (Reached()) {
        state_ = State::Idle;
        return State::Done;
      }
      if (--left_ > 0) return state_;
      error_ = control_.empty()
                   ? next_ + " did not show within " + std::to_string(frames_) + " frames (on " + CurrentScreen() + ")"
                   : "After " + pressed_ + ", " + next_ + " did not show within " + std::to_string(frames_) +
                         " frames (on " + CurrentScreen() + ")";
      state_ = State::Idle;
      return State::Failed;
  }
  return state_;
}
