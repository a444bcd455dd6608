#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// The centre messages of the match: a score change (the score before the point turning into the
// score after it, with an optional second line) or one plain message, then a fade-out and the
// done callback. A new message cuts the running one short (its callback is then never called);
// nothing is queued. The waits between the steps count scaled game time, the scalings and fades
// real time. Every message is logged as "Centre message: " and what it shows.
class TextMessagesDisplay : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<ui::Sprite> background;
  std::vector<engine::Ref<ui::Label>> labels;  // used in turn: text 1 in label 0, text 2 in label 1
  engine::Ref<engine::GameObject> message2Container;
  engine::Ref<ui::Label> message2Label;
  engine::Ref<ui::Widget> container;  // the display's own widget, set by Init
  bool initialized_ = false;
  float scaleInDuration = 1;
  float scaleInLabelDuration = 0.25f;
  float delayBetweenChangeText = 0.25f;
  float changeTextDuration = 0.5f;
  float delayBeforeFadeOut = 1;
  float fadeOutDuration = 0.25f;
  float maxBackgroundAlpha = 1;
  float oldFadeDuration = 0;

  // Once: hides the display and reads its own widget and the background's alpha.
  void Init();
  // text2 empty: one text only.
  void ShowTextChange(const std::string& text1, const std::string& text2, Action onDone);
  // prefix + the score before the point changing to prefix + score1 + " : " + score2, with
  // message2 on the second line when not empty.
  void ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                       const std::string& message2, Action onDone);
  // One text held for fadeDelay seconds instead of delayBeforeFadeOut.
  void ShowText(const std::string& text, Action onDone, float fadeDelay);
  // The label at the index modulo the number of labels; empty without labels.
  engine::Ref<ui::Label> GetLabel(int labelIndex) const;
  void DemoShow() { ShowTextChange("1 - 1", "1 - 2", nullptr); }

  void Awake() override { Init(); }

  // Sets alpha and scale from the start values to the end ones over duration seconds of real time.
  static engine::Routine ScaleAndFade(engine::Ref<ui::Widget> widget, engine::Vector3 startScale,
                                      engine::Vector3 endScale, float startAlpha, float endAlpha, float duration);

 private:
  engine::Routine DoShowTextChange(std::string text1, std::string text2, Action onDone);
  engine::Routine ScaleInBackground(float duration);
};
