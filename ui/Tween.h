#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ui {

class Panel;
class Widget;

// A tween runs while enabled, from factor 0 to 1 over `duration`, on the real-time clock
// unless told otherwise, then disables itself and calls its listeners.
class Tweener : public engine::Component {
 public:
  float duration = 1.0f;
  float delay = 0.0f;
  bool ignoreTimeScale = true;
  std::vector<std::function<void()>> onFinished;

  float tweenFactor() const { return factor_; }
  // Back to the start (factor 0) without sampling.
  void ResetToBeginning();
  // Samples at a factor 0..1.
  void Sample(float factor, bool isFinished);
  void Update() override;

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // Gets or adds the tween on the object, restarted.
  template <class T>
  static engine::Ref<T> Prepare(engine::Ref<engine::GameObject> go, float seconds) {
    if (!go) return {};
    engine::Ref<T> tween = go->GetComponent<T>();
    if (!tween) tween = go->AddComponent<T>();
    if (!tween) return tween;  // the object is being destroyed
    tween->duration = seconds;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    return tween;
  }

 private:
  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
};

// Fades the alpha of the object's widget or panel.
class TweenAlpha : public Tweener {
 public:
  float from = 1.0f;
  float to = 1.0f;
  float value() const;
  void SetValue(float alpha);
  static engine::Ref<TweenAlpha> Begin(engine::Ref<engine::GameObject> go, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  // The faded widget and panel, looked up at each Begin (or first use) rather than every frame.
  void FindTargets() const;
  mutable engine::Ref<Widget> widget_;
  mutable engine::Ref<Panel> panel_;
  mutable bool targetsFound_ = false;
};

// Scales the object's transform.
class TweenScale : public Tweener {
 public:
  engine::Vector3 from = engine::Vector3::one();
  engine::Vector3 to = engine::Vector3::one();
  static engine::Ref<TweenScale> Begin(engine::Ref<engine::GameObject> go, float duration, engine::Vector3 scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Tints the object's widget.
class TweenColor : public Tweener {
 public:
  engine::Color from = engine::Color::white();
  engine::Color to = engine::Color::white();
  engine::Color value() const;
  static engine::Ref<TweenColor> Begin(engine::Ref<engine::GameObject> go, float duration, engine::Color color);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace ui
