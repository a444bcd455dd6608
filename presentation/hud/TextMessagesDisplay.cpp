/*
 * Plays one centre message as a chain of coroutine steps. The public Show methods prepare the
 * texts and meet in ShowTextChange, which logs the message, stops whatever is running and starts
 * DoShowTextChange. That routine opens the background, brings in the first text, crossfades to the
 * second or simply waits, holds, and fades out. ScaleAndFade does all the animation: awaiting it
 * makes a step take time, while starting it as its own coroutine lets it run beside the next step.
 */
#include "presentation/hud/TextMessagesDisplay.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

// The prefix brings its own trailing space: "Games ", 1 and 0 give "Games 1 : 0".
std::string ScoreText(const std::string& prefix, int a, int b) {
  return prefix + std::to_string(a) + " : " + std::to_string(b);
}

// Where the pivot lies across the width, from 0 at the left edge to 1 at the right; the centred
// pivots take the default.
float PivotOffsetX(ui::Pivot pivot) {
  switch (pivot) {
    case ui::Pivot::TopLeft:
    case ui::Pivot::Left:
    case ui::Pivot::BottomLeft: return 0.0f;
    case ui::Pivot::TopRight:
    case ui::Pivot::Right:
    case ui::Pivot::BottomRight: return 1.0f;
    default: return 0.5f;
  }
}

engine::Ref<ui::Widget> WidgetOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<ui::Widget>() : engine::Ref<ui::Widget>();
}

}  // namespace

// The guard matters because ShowTextChange calls this before activating the object: an Awake that
// follows returns at once instead of hiding the new message. The background's alpha is read here,
// before any fade has changed it.
void TextMessagesDisplay::Init() {
  if (initialized_) return;
  initialized_ = true;
  gameObject()->SetActive(false);
  container = GetComponent<ui::Widget>();
  if (background) maxBackgroundAlpha = background->alpha();
}

// The remainder of a negative number is negative in C++, hence the second step: index -1 with 2
// labels gives -1, then 1, then 1. The early return also avoids a division by zero.
engine::Ref<ui::Label> TextMessagesDisplay::GetLabel(int labelIndex) const {
  if (labels.empty()) return {};
  const int n = static_cast<int>(labels.size());
  return labels[static_cast<size_t>(((labelIndex % n) + n) % n)];
}

void TextMessagesDisplay::ShowTextChange(const std::string& text1, const std::string& text2, Action onDone) {
  std::string line = "Centre message: " + ui::ColorMarkup::Strip(text1);
  if (!text2.empty()) line += " -> " + ui::ColorMarkup::Strip(text2);
  // The second line is read from the widgets, so callers must set or hide it before they call
  // ShowTextChange.
  if (message2Container && message2Container->activeSelf() && message2Label && !message2Label->text().empty()) {
    line += " / " + ui::ColorMarkup::Strip(message2Label->text());
  }
  engine::Log::Info(line);
  Init();
  // The previous message left the object inactive, so it is activated before the new routine
  // starts.
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(DoShowTextChange(text1, text2, std::move(onDone)));
}

// The point is taken off the side that won it: 4 and 3 with tag 0 start from "3 : 3", with any
// other tag from "4 : 2".
void TextMessagesDisplay::ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                                          const std::string& message2, Action onDone) {
  if (message2Container) message2Container->SetActive(!message2.empty());
  if (message2Label) message2Label->SetText(message2);
  const int before1 = tagThatWonPoint == 0 ? score1 - 1 : score1;
  const int before2 = tagThatWonPoint == 0 ? score2 : score2 - 1;
  ShowTextChange(ScoreText(prefix, before1, before2), ScoreText(prefix, score1, score2), std::move(onDone));
}

// The hold time is swapped in the shared field, because the routine reads it only when it reaches
// the hold; it must therefore stay changed until the message ends.
void TextMessagesDisplay::ShowText(const std::string& text, Action onDone, float fadeDelay) {
  oldFadeDuration = delayBeforeFadeOut;
  delayBeforeFadeOut = fadeDelay;
  if (message2Container) message2Container->SetActive(false);
  const engine::Ref<TextMessagesDisplay> self(this);
  ShowTextChange(text, "", [self, onDone = std::move(onDone)]() {
    // Restored before onDone runs, so a message started from there sees the normal hold time.
    if (self) self->delayBeforeFadeOut = self->oldFadeDuration;
    if (onDone) onDone();
  });
}

// The texts are taken by value because the coroutine outlives the caller's strings. With the
// default durations a change lasts 1 + 0.25 + 0.25 + 0.5 + 1 + 0.25 = 3.25 s at time scale 1.
engine::Routine TextMessagesDisplay::DoShowTextChange(std::string text1, std::string text2, Action onDone) {
  // Without the second line's holder nothing is animated, but the callback still runs so that the
  // caller can go on.
  if (!message2Container) {
    gameObject()->SetActive(false);
    if (onDone) onDone();
    co_return;
  }
  // Undoes the last fade-out, which left the container at alpha 0; the labels stay invisible until
  // their own step.
  if (container) container->SetAlpha(1.0f);
  for (const auto& label : labels) {
    if (label) label->SetAlpha(0.0f);
  }
  message2Container->transform()->SetLocalScale(engine::Vector3(1, 0, 1));
  co_await ScaleInBackground(scaleInDuration);

  const engine::Vector3 flat(1, 0, 1);
  const engine::Vector3 full(1, 1, 1);
  // Not awaited, so the second line opens together with the first label.
  StartCoroutine(ScaleAndFade(WidgetOf(message2Container), flat, full, 0.5f, 1.0f, 0.25f));
  const engine::Ref<ui::Label> first = GetLabel(0);
  if (first) first->SetText(text1);
  co_await ScaleAndFade(first, flat, full, 0.0f, 1.0f, scaleInLabelDuration);

  co_await engine::WaitForSeconds{delayBetweenChangeText};

  if (!text2.empty()) {
    StartCoroutine(ScaleAndFade(first, full, full, 1.0f, 0.0f, changeTextDuration));
    // With a single label this is label 0 again, and text 2 replaces text 1 in it.
    const engine::Ref<ui::Label> second = GetLabel(1);
    if (second) second->SetText(text2);
    co_await ScaleAndFade(second, full, full, 0.0f, 1.0f, changeTextDuration);
  } else {
    co_await engine::WaitForSeconds{changeTextDuration};
  }

  co_await engine::WaitForSeconds{delayBeforeFadeOut};

  StartCoroutine(ScaleAndFade(background, full, flat, maxBackgroundAlpha, 0.0f, fadeOutDuration));
  co_await ScaleAndFade(container, full, full, 1.0f, 0.0f, fadeOutDuration);

  // Hidden before the callback, so that a message started by onDone is not switched off again.
  gameObject()->SetActive(false);
  if (onDone) onDone();
}

engine::Routine TextMessagesDisplay::ScaleInBackground(float duration) {
  if (background) {
    if (container) background->SetDimensions(container->width(), background->height());
    engine::Vector3 position = background->transform()->localPosition();
    // Centres the sprite on its parent's origin whatever its pivot: a left pivot at width 200
    // gives (0 - 0.5) * 200 = -100, so it spans -100 to 100. The width must be set before this.
    position.x = (PivotOffsetX(background->pivot()) - 0.5f) * static_cast<float>(background->width());
    background->transform()->SetLocalPosition(position);
  }
  co_await ScaleAndFade(background, engine::Vector3(0, 1, 1), engine::Vector3(1, 1, 1), maxBackgroundAlpha,
                        maxBackgroundAlpha, duration);
}

// An empty widget still uses up the full duration, so a missing label does not shift the later
// steps. A duration of 0 skips the loop, and with it the division, and sets the end values
// directly.
engine::Routine TextMessagesDisplay::ScaleAndFade(engine::Ref<ui::Widget> widget, engine::Vector3 startScale,
                                                  engine::Vector3 endScale, float startAlpha, float endAlpha,
                                                  float duration) {
  float t = 0.0f;
  while (t < duration) {
    const float f = std::clamp(t / duration, 0.0f, 1.0f);
    if (widget) {
      widget->SetAlpha(startAlpha + f * (endAlpha - startAlpha));
      widget->transform()->SetLocalScale(startScale + (endScale - startScale) * f);
    }
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  // The loop's last fraction is below 1, so the exact end values are written here.
  if (widget) {
    widget->SetAlpha(endAlpha);
    widget->transform()->SetLocalScale(endScale);
  }
}
