/*
 * Shows a training's numbers as texts, a bar, stars and a flying mark. Texts and stars change at
 * once, while UpdateBalls only sets a target that Update moves the bar towards, recolouring it
 * each frame. Score changes also start coroutines, ScorePulse on a label and FlyMark for the mark;
 * both are skipped while the object is inactive, so Show comes first.
 */
#include "presentation/hud/HitsDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "screens/UIAnimTools.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void HitsDisplay::SetTitle(const std::string& title) { UITools::ChangeText(titleLabel, title); }

void HitsDisplay::Show(int score, int balls, int totalBalls) {
  gameObject()->SetActive(true);
  SetStarProgression(0);
  UITools::ChangeText(scoreLabel, score);
  UpdateBalls(balls, totalBalls);
}

void HitsDisplay::UpdateBalls(int balls, int totalBalls) {
  // 3 of 10 gives 0.3; a total of 0 is caught before the division and gives an empty bar.
  desiredFillAmmount =
      totalBalls == 0 ? 0.0f : std::clamp(static_cast<float>(balls) / static_cast<float>(totalBalls), 0.0f, 1.0f);
  UITools::ChangeText(ballsLabel, moveTotalBallsDown ? std::to_string(balls)
                                                     : std::to_string(balls) + "/" + std::to_string(totalBalls));
}

void HitsDisplay::ShowCountingLabel(int count) {
  UITools::SetActive(countingLabel, true);
  UITools::ChangeText(countingLabel, count);
}

void HitsDisplay::UpdateCountingLabel(int count) {
  UITools::ChangeText(countingLabel, count);
  if (countingLabel && gameObject()->activeInHierarchy()) StartCoroutine(ScorePulse(countingLabel));
}

void HitsDisplay::UpdateScore(int score) {
  UITools::ChangeText(scoreLabel, score);
  if (scoreLabel && gameObject()->activeInHierarchy()) StartCoroutine(ScorePulse(scoreLabel));
}

void HitsDisplay::UpdateScore(int score, engine::Vector3 pos, bool showStar, float starProgression) {
  UITools::ChangeText(scoreLabel, score);
  UITools::ChangeText(countingLabel, score);
  if (gameObject()->activeInHierarchy() && labelContainer) {
    // Ends an earlier flight and pulse, which would otherwise move the same transforms as the new
    // ones.
    StopAllCoroutines();
    if (scoreLabel) StartCoroutine(ScorePulse(scoreLabel));
    engine::Ref<ui::Widget> target = scoreLabel;
    if (showStar) {
      // Progress 2.0 has just filled the star at index 1. Progress 0.5 floors to 0 and would give
      // -1, so the max keeps it on star 0.
      const int index = std::max(static_cast<int>(std::floor(starProgression)) - 1, 0);
      if (index < static_cast<int>(stars.size())) target = stars[static_cast<size_t>(index)];
    }
    StartCoroutine(FlyMark(pos, showStar, target));
  }
  SetStarProgression(starProgression);
}

void HitsDisplay::SetStarProgression(float progression) {
  for (size_t i = 0; i < stars.size(); ++i) {
    // Star i shows the part of the progress between i and i + 1: 1.5 fills the stars 1, 0.5 and 0.
    if (stars[i]) stars[i]->SetFillAmount(std::clamp(progression - static_cast<float>(i), 0.0f, 1.0f));
  }
}

void HitsDisplay::SetColorForFill() {
  if (!fillSprite || colors.empty()) return;
  const float fill = fillSprite->fillAmount();
  // The fallback for a fill that no maximum exceeds, such as a full bar with a last fillMax of 1.
  const ColorDesc* chosen = &colors.back();
  for (const ColorDesc& c : colors) {
    if (c.fillMax > fill) {
      chosen = &c;
      break;
    }
  }
  fillSprite->SetColor(chosen->color);
}

void HitsDisplay::Update() {
  if (!fillSprite) return;
  const float fill = fillSprite->fillAmount();
  // At speed 5 a frame of 1/60 s covers 1/12 of the remaining gap; the clamp keeps a long frame
  // from overshooting.
  const float step = std::clamp(engine::Time::unscaledDeltaTime() * fillChangeSpeed, 0.0f, 1.0f);
  fillSprite->SetFillAmount(fill + (desiredFillAmmount - fill) * step);
  SetColorForFill();
}

engine::Routine HitsDisplay::ScorePulse(engine::Ref<ui::Label> label) {
  const engine::Vector3 from(scoreScaleFrom, scoreScaleFrom, scoreScaleFrom);
  const float duration = scoreScaleDuration;
  float t = 0.0f;
  while (t < duration && label) {
    label->transform()->SetLocalScale(from + (engine::Vector3::one() - from) * (t / duration));
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  if (label) label->transform()->SetLocalScale(engine::Vector3::one());
}

engine::Routine HitsDisplay::FlyMark(engine::Vector3 pos, bool showStar, engine::Ref<ui::Widget> target) {
  if (!labelContainer) co_return;
  labelContainer->gameObject()->SetActive(true);
  UITools::SetActive(countingLabel, !showStar);
  UITools::SetActive(star, showStar);
  const engine::Ref<engine::Transform> mark = labelContainer->transform();
  const engine::Ref<engine::Transform> parent = mark->parent();
  const float depth = mark->position().z;
  // Both ends of the flight are held in the parent's local space, as SetLocalPosition needs;
  // without a parent, local and world are the same.
  auto toLocal = [&parent](engine::Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
  const engine::Vector3 start = toLocal(HudPlacement::WorldToHud(pos, depth));
  engine::Vector3 end = start;
  if (target) {
    engine::Vector3 world = target->transform()->position();
    // Takes the mark's depth, so the flight does not drift towards the target's z.
    world.z = depth;
    end = toLocal(world);
  }
  mark->SetLocalPosition(start);
  StartCoroutine(UIAnimTools::DoFadeFromTo(labelContainer, 0.0f, 0.75f, 0.001f));
  co_await UIAnimTools::DoScaleFromTo(labelContainer, engine::Vector3(2.5f, 2.5f, 2.5f), engine::Vector3::one(),
                                      0.001f);
  co_await engine::WaitForSecondsRealtime{0.01f};
  if (target) {
    StartCoroutine(UIAnimTools::DoMoveFromTo(mark, start, end, 0.4f));
    StartCoroutine(UIAnimTools::DoScaleFromTo(labelContainer, engine::Vector3::one(), engine::Vector3(2, 2, 2), 0.4f));
    // At 0.45 s this fade outlasts the 0.4 s move and scaling started beside it, so both finish
    // before the mark is hidden.
    co_await UIAnimTools::DoFadeFromTo(labelContainer, 0.75f, 0.2f, 0.45f);
  } else {
    co_await UIAnimTools::DoFadeFromTo(labelContainer, 0.75f, 0.0f, 0.2f);
  }
  labelContainer->gameObject()->SetActive(false);
}
