/*
 * Implements small animations that can be played alone or combined in groups. The timed ones run a
 * coroutine that writes a blended value each frame, or just waits, and calls OnEnd when it is
 * done. The parallel group starts its elements together and asks them whether they still play. The
 * serial group plays one element at a time and polls its isPlaying each frame, so an element that
 * keeps reporting true holds up the rest.
 */
#include "screens/UIAnimationElement.h"

#include <algorithm>

#include "core/math/Vector3Ex.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace {

// Falls back to the component's own transform, so an element can animate itself or another object.
engine::Ref<engine::Transform> TargetOf(const engine::Ref<engine::Transform>& set, const engine::Component& self) {
  return set ? set : self.transform();
}

}  // namespace

void UIDelayAnimation::Play() {
  // Stopping first makes a second Play restart the wait instead of running two, each with its own
  // OnEnd.
  Stop();
  m_isPlaying = true;
  StartCoroutine(Run());
}

void UIDelayAnimation::Stop() {
  StopAllCoroutines();
  m_isPlaying = false;
}

engine::Routine UIDelayAnimation::Run() {
  co_await engine::WaitForSeconds{duration};
  OnEnd();
}

engine::Ref<engine::Transform> UIFadeFromToAnimation::myTransform() const { return TargetOf(transformToChange, *this); }

engine::Ref<ui::Widget> UIFadeFromToAnimation::myWidget() const {
  auto t = myTransform();
  return t ? t->GetComponent<ui::Widget>() : engine::Ref<ui::Widget>();
}

engine::Ref<ui::Panel> UIFadeFromToAnimation::myPanel() const {
  auto t = myTransform();
  return t ? t->GetComponent<ui::Panel>() : engine::Ref<ui::Panel>();
}

// A widget takes precedence, and the panel is used only when the target has no widget. With
// neither, the call has no effect.
void UIFadeFromToAnimation::SetAlpha(float alpha) {
  if (auto widget = myWidget()) {
    widget->SetAlpha(alpha);
  } else if (auto panel = myPanel()) {
    panel->SetAlpha(alpha);
  }
}

void UIFadeFromToAnimation::Play() {
  Stop();
  m_isPlaying = true;
  routine_ = StartCoroutine(Run());
}

void UIFadeFromToAnimation::Stop() {
  m_isPlaying = false;
  // Stops the stored routine only, where StopAllCoroutines would also end others on this
  // component.
  if (routine_) StopCoroutine(routine_);
}

engine::Routine UIFadeFromToAnimation::Run() {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    float f = t / duration;
    // The curve comes before the clamp, so a curve value of 1.2 counts as 1 here, whereas the move
    // and scale animations let it carry past the end.
    if (useCurve && curve) f = curve(f);
    SetAlpha(fadeFrom + (fadeTo - fadeFrom) * std::clamp(f, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  SetAlpha(fadeTo);
  OnEnd();
}

engine::Ref<engine::Transform> UIMoveFromToAnimation::myTransform() const { return TargetOf(transformToChange, *this); }

void UIMoveFromToAnimation::Play() {
  Stop();
  m_isPlaying = true;
  routine_ = StartCoroutine(Run());
}

void UIMoveFromToAnimation::Stop() {
  m_isPlaying = false;
  if (routine_) StopCoroutine(routine_);
}

engine::Routine UIMoveFromToAnimation::Run() {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    float f = t / duration;
    if (useCurve && curve) f = curve(f);
    // The ends are read from the fields on every step, so changing moveFrom or moveTo during play
    // alters the motion under way.
    if (auto target = myTransform()) target->SetLocalPosition(Vector3Ex::LerpNotClamped(moveFrom, moveTo, f));
    co_await engine::NextFrame{};
  }
  // Overshoot or a curve that does not end at 1 would leave the object off its mark, so the end is
  // written exactly.
  if (auto target = myTransform()) target->SetLocalPosition(moveTo);
  OnEnd();
}

engine::Ref<engine::Transform> UIScaleFromToAnimation::myTransform() const {
  return TargetOf(transformToChange, *this);
}

void UIScaleFromToAnimation::Play() {
  Stop();
  m_isPlaying = true;
  // The ends are passed by value, so changing scaleFrom or scaleTo during play takes effect only
  // at the next Play.
  StartCoroutine(Run(scaleFrom, scaleTo));
}

void UIScaleFromToAnimation::Stop() {
  StopAllCoroutines();
  m_isPlaying = false;
}

engine::Routine UIScaleFromToAnimation::Run(engine::Vector3 start, engine::Vector3 end) {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    float f = t / duration;
    if (useCurve && curve) f = curve(f);
    if (auto target = myTransform()) target->SetLocalScale(Vector3Ex::LerpNotClamped(start, end, f));
    co_await engine::NextFrame{};
  }
  if (auto target = myTransform()) target->SetLocalScale(end);
  OnEnd();
}

engine::Ref<engine::Transform> UISetAnimation::myTransform() const { return TargetOf(transformToChange, *this); }

// Does all its work inside the call: the position is set and OnEnd has run before Play returns.
void UISetAnimation::Play() {
  Stop();
  m_isPlaying = true;
  if (auto target = myTransform()) target->SetLocalPosition(position);
  OnEnd();
}

void UISetAnimation::Stop() {
  StopAllCoroutines();
  m_isPlaying = false;
}

// Answers from the elements and not from m_isPlaying: true while at least one still plays, false
// for an empty list.
bool UIParalelAnimation::isPlaying() const {
  return std::any_of(elements.begin(), elements.end(),
                     [](const engine::Ref<UIAnimationElement>& e) { return e && e->isPlaying(); });
}

void UIParalelAnimation::Play() {
  m_isPlaying = true;
  for (const auto& element : elements) {
    if (element) element->Play();
  }
}

void UIParalelAnimation::Stop() {
  for (const auto& element : elements) {
    if (element) element->Stop();
  }
}

void UISerialAnimation::Play() {
  Stop();
  m_isPlaying = true;
  routine_ = StartCoroutine(DoSerial());
}

void UISerialAnimation::Stop() {
  m_isPlaying = false;
  if (routine_) StopCoroutine(routine_);
}

engine::Routine UISerialAnimation::DoSerial() {
  // A copy: the list may change while the sequence runs.
  const std::vector<engine::Ref<UIAnimationElement>> list = elements;
  for (const auto& element : list) {
    if (!element) continue;
    // An element that no longer plays when Play returns costs no frame, so the next one starts in
    // the same step. The reference is tested again on each pass, so one that becomes null ends the
    // wait.
    element->Play();
    while (element && element->isPlaying()) co_await engine::NextFrame{};
  }
  // With an empty list, or one of null entries only, this is reached without yielding a frame.
  OnEnd();
}
