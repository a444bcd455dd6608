#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace ui {
class Panel;
class Widget;
}  // namespace ui

// A declarative screen animation set up in the scene: Play (re)starts it, Stop ends it where it
// is, isPlaying tells whether it still runs. Timed fades, moves and scales run on real time; the
// delay on the engine's scaled time.
class UIAnimationElement : public engine::Component {
 public:
  // Maps the time fraction to the blend fraction.
  using Curve = std::function<float(float)>;

  virtual bool isPlaying() const { return m_isPlaying; }
  virtual void Play() { m_isPlaying = true; }
  virtual void OnEnd() { m_isPlaying = false; }
  virtual void Stop() { m_isPlaying = false; }

 protected:
  bool m_isPlaying = false;
};

// Waits `duration` seconds of the engine's scaled time.
class UIDelayAnimation : public UIAnimationElement {
 public:
  float duration = 0.0f;
  void Play() override;
  void Stop() override;

 private:
  engine::Routine Run();
};

// Fades the alpha of the widget (else the panel) on its target between two values.
class UIFadeFromToAnimation : public UIAnimationElement {
 public:
  float fadeFrom = 0.0f;
  float fadeTo = 0.0f;
  float duration = 0.0f;
  bool useCurve = false;
  Curve curve;
  // Empty: this object.
  engine::Ref<engine::Transform> transformToChange;

  engine::Ref<engine::Transform> myTransform() const;
  engine::Ref<ui::Widget> myWidget() const;
  engine::Ref<ui::Panel> myPanel() const;
  void SetAlpha(float alpha);
  void Play() override;
  void Stop() override;

 private:
  engine::Routine Run();
  engine::RoutineHandle routine_;
};

// Moves the target's local position; the fraction is not clamped, so a curve may overshoot.
class UIMoveFromToAnimation : public UIAnimationElement {
 public:
  engine::Vector3 moveFrom;
  engine::Vector3 moveTo;
  float duration = 0.0f;
  bool useCurve = false;
  Curve curve;
  engine::Ref<engine::Transform> transformToChange;

  engine::Ref<engine::Transform> myTransform() const;
  void Play() override;
  void Stop() override;

 private:
  engine::Routine Run();
  engine::RoutineHandle routine_;
};

// Scales the target's local scale; the fraction is not clamped.
class UIScaleFromToAnimation : public UIAnimationElement {
 public:
  engine::Vector3 scaleFrom;
  engine::Vector3 scaleTo;
  float duration = 0.0f;
  bool useCurve = false;
  Curve curve;
  engine::Ref<engine::Transform> transformToChange;

  engine::Ref<engine::Transform> myTransform() const;
  void Play() override;
  void Stop() override;

 private:
  engine::Routine Run(engine::Vector3 start, engine::Vector3 end);
};

// Sets the target's local position at once; it has ended when Play returns.
class UISetAnimation : public UIAnimationElement {
 public:
  engine::Vector3 position;
  engine::Ref<engine::Transform> transformToChange;

  engine::Ref<engine::Transform> myTransform() const;
  void Play() override;
  void Stop() override;
};

// Plays its elements side by side; it plays while any of them does.
class UIParalelAnimation : public UIAnimationElement {
 public:
  std::vector<engine::Ref<UIAnimationElement>> elements;

  bool isPlaying() const override;
  void Play() override;
  void Stop() override;
};

// Plays its elements one after another. Stop ends only the sequencing: the element playing then
// runs on to its end, the later ones never start.
class UISerialAnimation : public UIAnimationElement {
 public:
  std::vector<engine::Ref<UIAnimationElement>> elements;

  void Play() override;
  void Stop() override;

 private:
  engine::Routine DoSerial();
  engine::RoutineHandle routine_;
};

// A marker component of animation groups in the scene; it does nothing itself.
class UIAnimationSequence : public engine::Component {};
