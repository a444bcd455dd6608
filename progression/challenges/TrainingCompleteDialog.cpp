/*
 * Builds and runs the modal result screen of a training game. Show stores the stats, fills the
 * labels and activates the object; OnEnable then starts DoImprovement, a coroutine that plays the
 * stars with the bonus count, then the improvement text, then the level bar. The object is built
 * inactive, and filled_ keeps OnEnable idle until Show has supplied stats. The flag okActive is
 * cleared when the animation starts and set when it ends, so the ok callback cannot run in
 * between.
 */
#include "progression/challenges/TrainingCompleteDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/ScreenParts.h"
#include "screens/StarsTable.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Particle2D.h"
#include "ui/Sprite.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Part of the level bar to fill: level 3.75 gives 0.75 and a whole level such as 4.0 gives 0, an
// empty bar.
float Fraction(float v) { return v - std::floor(v); }
int WholeHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

using screen_parts::AddLabel;

void SetScaleAlpha(const engine::Ref<ui::Widget>& widget, engine::Vector3 scale, float alpha) {
  if (!widget) return;
  widget->transform()->SetLocalScale(scale);
  widget->SetAlpha(alpha);
}

}  // namespace

engine::Ref<TrainingCompleteDialog> TrainingCompleteDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "TrainingCompleteDialog", {960, 540, 0});
  auto dialog = go->AddComponent<TrainingCompleteDialog>();
  dialog->topTitleLabel = AddLabel(go, "TopTitle", "", {0, 380, 0}, 0, {900, 60});
  for (int i = 0; i < 3; ++i) {
    // The x positions come out as -120, 0 and 120, so the middle star is centred.
    auto star = UITools::Child(go, "Star" + std::to_string(i + 1), {-120.0f + 120.0f * static_cast<float>(i), 280, 0})
                    ->AddComponent<ui::Sprite>();
    star->SetAtlas("UI");
    star->SetSpriteName("star_black");
    star->SetDimensions(100, 100);
    dialog->stars.push_back(star);
  }
  dialog->subtitle1Label = AddLabel(go, "Hits", "", {0, 180, 0}, 0, {900, 60});
  dialog->subtitle2Label = AddLabel(go, "Improvement", "", {-200, 110, 0}, 0, {900, 60});
  dialog->subtitle2RightLabel = AddLabel(go, "Bonus", "", {250, 110, 0}, 0, {900, 60});
  dialog->titleLabel = AddLabel(go, "Explanation", "", {0, 20, 0}, 0, {900, 60});
  dialog->textLabel = AddLabel(go, "Level", "", {0, -60, 0}, 0, {900, 60});
  dialog->sliderSprite = UITools::Child(go, "LevelBar", {0, -130, 0})->AddComponent<ui::Sprite>();
  dialog->sliderSprite->SetAtlas("UI");
  dialog->sliderSprite->SetSpriteName("bar");
  dialog->sliderSprite->SetDimensions(600, 30);
  // The bar must be of the filled type, as its level is shown through SetFillAmount and not
  // through its width.
  dialog->sliderSprite->type = ui::Sprite::Type::Filled;
  dialog->starsTable = UITools::Child(go, "LevelStars", {-80, -190, 0})->AddComponent<StarsTable>();
  auto sparks = UITools::Child(go, "Particles", {0, -130, 0});
  // Stays off until DoImprovement switches it on just before the bar moves.
  sparks->SetActive(false);
  dialog->particles = sparks->AddComponent<ui::Particle2D>();
  dialog->particles->looping = false;
  dialog->particles->playOnce = true;
  dialog->particles->sprites = {"star"};
  dialog->okButton = UITools::Child(go, "Ok", {0, -300, 0});
  dialog->okButton->AddComponent<UIStyledItem>();
  AddLabel(dialog->okButton, "Label", "", {}, 0, {900, 60})->SetText("Ok");
  engine::Ref<TrainingCompleteDialog> weak = dialog;
  dialog->okButton->AddComponent<ui::Collider>();
  // The handler tests its Ref at the time of the press and does nothing if it is empty.
  dialog->okButton->AddComponent<ui::Button>()->onClick.push_back([weak] {
    if (weak) weak->OnOkPressed();
  });
  // Left inactive so that the later activation by Show is what triggers OnEnable and with it the
  // animation.
  go->SetActive(false);
  return dialog;
}

std::string TrainingCompleteDialog::Verdict(int starCount) {
  if (starCount >= 3) return "Awesome Training";
  return starCount == 2 ? "Great Training" : "Good Training";
}

// Below 1 the leading zero is dropped, so 0.5 gives ".50%". A value such as 0.999 rounds to "1.00"
// and keeps its digit. From 1 up the decimals are cut, not rounded: 12.9 gives "12%".
std::string TrainingCompleteDialog::ImprovementText(const std::string& skill, float improvementPercent) {
  std::string amount;
  if (improvementPercent < 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(improvementPercent));
    amount = text;
    if (amount.rfind("0.", 0) == 0) amount.erase(0, 1);
  } else {
    amount = std::to_string(static_cast<int>(improvementPercent));
  }
  return skill + " improved: " + amount + "%";
}

std::string TrainingCompleteDialog::BonusText(float bonusPercent) {
  return "Bonus: " + std::to_string(WholeHalfEven(bonusPercent)) + "%";
}

// The stats, filled_ and the callback must be in place before the object is activated at the end,
// because OnEnable reads them to start the animation.
void TrainingCompleteDialog::Show(const TrainingCompleteStats& s, OnComplete complete) {
  trainingCompleteStats = s;
  filled_ = true;
  onComplete = std::move(complete);
  skillType = PlayerStatsManager::SkillType::Attack;
  // The last stat update decides the skill; a training without updates counts as Attack.
  for (const auto& u : s.training.statUpdateInfo) skillType = u.skillType;
  if (skillType == PlayerStatsManager::SkillType::Attack) {
    UITools::ChangeText(titleLabel,
                        "Attack skills make it harder for your opponent to return your shot with good timing.");
  } else if (skillType == PlayerStatsManager::SkillType::Defence) {
    UITools::ChangeText(titleLabel, "Better defence skills improve your chances of hitting a good shot!");
  }
  UITools::ChangeText(topTitleLabel, Verdict(s.stars));
  UITools::ChangeText(subtitle1Label, s.achievementString);
  UITools::ChangeText(subtitle2Label, ImprovementText(SkillName(), s.improvementPercent));
  UITools::ChangeText(subtitle2RightLabel, BonusText(s.bonusPercent));
  if (starsTable) starsTable->InitWithStars(static_cast<int>(std::floor(s.previousSkillLevel)));
  // The dialog can be shown again, so stars lit by an earlier result are put out first.
  for (size_t i = 0; i < stars.size(); ++i) SetStar(i, false);
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    // Without a navigation manager the object is simply switched on, which still reaches OnEnable.
    navigation->PushModal(gameObject());
  } else {
    gameObject()->SetActive(true);
  }
}

// The index must lie within the list; an empty entry is skipped. A star with a UIStyledItem
// changes by style, and the plain sprites made by Build change by sprite name.
void TrainingCompleteDialog::SetStar(size_t index, bool active) {
  const engine::Ref<ui::Sprite>& star = stars[index];
  if (!star) return;
  if (const engine::Ref<UIStyledItem> styled = star->gameObject()->GetComponent<UIStyledItem>()) {
    UITools::ChangeStyle(styled, active ? "Star.Active" : "Star.NotActive");
  } else {
    UITools::ChangeSprite(star, active ? "star_gold" : "star_black");
  }
}

void TrainingCompleteDialog::OnOkPressed() {
  if (okActive && onComplete) onComplete();
}

// Stopping the running coroutines first makes a renewed activation restart the animation, instead
// of having two of them write to the same labels.
void TrainingCompleteDialog::OnEnable() {
  if (!filled_) return;
  StopAllCoroutines();
  StartCoroutine(DoImprovement());
}

void TrainingCompleteDialog::ShowStars(int starsCount) { StartCoroutine(DoShowStars(starsCount)); }

// Starts the scaling and returns at once; code that has to wait for the end awaits DoScaleFromTo
// instead.
void TrainingCompleteDialog::ScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 scale0, engine::Vector3 scale1,
                                         float alpha0, float alpha1, float duration) {
  StartCoroutine(DoScaleFromTo(std::move(widget), scale0, scale1, alpha0, alpha1, duration));
}

// Interpolates scale and alpha together over unscaled time, so a changed time scale does not
// affect it. The parameters are taken by value because the coroutine outlives the call's
// temporaries.
engine::Routine TrainingCompleteDialog::DoScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 scale0,
                                                      engine::Vector3 scale1, float alpha0, float alpha1,
                                                      float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    const float t = Clamp01(elapsed / duration);
    SetScaleAlpha(widget, scale0 + (scale1 - scale0) * t, alpha0 + (alpha1 - alpha0) * t);
    co_await engine::NextFrame{};
  }
  // Sets the exact end values, also when a duration of 0 or less skips the loop.
  SetScaleAlpha(widget, scale1, alpha1);
}

engine::Routine TrainingCompleteDialog::DoShowStars(int starsCount) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size; a
  // count above the list is cut to the list's length.
  const size_t count = std::min(stars.size(), static_cast<size_t>(std::max(starsCount, 0)));
  for (size_t i = 0; i < count; ++i) {
    SetStar(i, true);
    // Awaited, so the stars come one after another: with the defaults each takes about 0.25 + 0.1
    // seconds.
    co_await DoScaleFromTo(stars[i], starInitialScale, {1, 1, 1}, 0, 1, starScaleInDuration);
    co_await engine::WaitForSeconds{starDelay};
  }
}

engine::Routine TrainingCompleteDialog::DoImprovement() {
  const float p = trainingCompleteStats.previousSkillLevel;
  const float c = trainingCompleteStats.currentSkillLevel;
  const engine::Vector3 one{1, 1, 1};
  // Locked before the first wait, so a press during the animation has no effect; the button style
  // below only shows this state.
  okActive = false;
  if (particles) particles->gameObject()->SetActive(false);
  if (starsTable) starsTable->InitWithStars(static_cast<int>(std::floor(p)));
  if (okButton) UITools::ChangeStyle(okButton->GetComponent<UIStyledItem>(), "Button.Disabled");
  SetScaleAlpha(topTitleLabel, one, 1);
  SetScaleAlpha(subtitle1Label, one, 1);
  // Alpha 0 hides the improvement text until it is scaled in after the stars. The other labels are
  // reset to full size, as an interrupted run may have left them partly scaled.
  SetScaleAlpha(subtitle2Label, one, 0);
  SetScaleAlpha(subtitle2RightLabel, one, 1);
  if (sliderSprite) sliderSprite->SetFillAmount(Fraction(p));
  UITools::ChangeText(textLabel, SkillName() + " " + std::to_string(static_cast<int>(std::floor(p))));
  SetScaleAlpha(textLabel, one, 1);
  co_await engine::WaitForSeconds{1.0f};

  // The bonus counts up while the stars come in.
  const int bonus = WholeHalfEven(trainingCompleteStats.bonusPercent);
  // With 3 stars this is 0.75 seconds, shorter than the star sequence with its delays, so the
  // number reaches its end before the last star is done.
  const float countDuration = starScaleInDuration * static_cast<float>(trainingCompleteStats.stars);
  UITools::ChangeText(subtitle2RightLabel, "Bonus: 0%");
  const engine::RoutineHandle starRoutine = StartCoroutine(DoShowStars(trainingCompleteStats.stars));
  float counted = 0;
  // Waits for both the stars and the count. With a bonus of 30 and 3 stars, 0.25 seconds give t =
  // 1/3 and "Bonus: 10%". Zero stars give a duration of 0, where t is set to 1 to avoid the
  // division.
  while (starRoutine.IsRunning() || counted < countDuration) {
    counted += engine::Time::deltaTime();
    const float t = countDuration > 0 ? Clamp01(counted / countDuration) : 1.0f;
    UITools::ChangeText(subtitle2RightLabel,
                        "Bonus: " + std::to_string(WholeHalfEven(static_cast<float>(bonus) * t)) + "%");
    co_await engine::NextFrame{};
  }
  // Writes the final bonus even if the loop above never ran.
  UITools::ChangeText(subtitle2RightLabel, BonusText(trainingCompleteStats.bonusPercent));
  co_await engine::WaitForSeconds{inTextDelay};
  // Not awaited: the text scales for 0.5 seconds while the default wait below is 0.25, so the bar
  // starts before it has settled.
  ScaleFromTo(subtitle2Label, {3, 3, 3}, one, 0, 1, 0.5f);
  co_await engine::WaitForSeconds{inTextDelay};

  if (particles) {
    particles->gameObject()->SetActive(true);
    particles->Play();
  }
  float elapsed = 0;
  int reference = static_cast<int>(std::floor(p));
  // Moves the level from p to c in 2 seconds of bar time. From 2.6 to 3.4 the bar fills from 0.6,
  // wraps to 0 at about 1 second and ends at 0.4. The awaits inside do not add to elapsed, so the
  // bar stands still during a level announcement.
  while (elapsed < 2.0f) {
    elapsed += engine::Time::unscaledDeltaTime();
    const float level = p + (c - p) * Clamp01(elapsed / 2.0f);
    if (sliderSprite) sliderSprite->SetFillAmount(Fraction(level));
    const int whole = static_cast<int>(std::floor(level));
    // Compares with the last announced level, so each is announced once; if one frame crosses two
    // levels, only the higher is shown.
    if (whole > reference) {
      UITools::ChangeText(textLabel, "New Level Reached!");
      co_await DoScaleFromTo(textLabel, {3, 3, 3}, one, 0, 1, 0.75f);
      co_await engine::WaitForSeconds{0.25f};
      UITools::ChangeText(textLabel, SkillName() + " " + std::to_string(whole));
      if (starsTable) {
        starsTable->InitWithStars(whole);
        // The new star scales in alongside the label below, which has the same duration.
        if (const engine::Ref<engine::GameObject> last = starsTable->lastStar())
          ScaleFromTo(last->GetComponent<ui::Widget>(), {4, 4, 4}, one, 0, 1, 0.75f);
      }
      co_await DoScaleFromTo(textLabel, {3, 3, 3}, one, 0, 1, 0.75f);
      reference = whole;
    }
    co_await engine::NextFrame{};
  }
  // Sets the bar to the exact end level, free of interpolation rounding.
  if (sliderSprite) sliderSprite->SetFillAmount(Fraction(c));
  okActive = true;
  if (okButton) UITools::ChangeStyle(okButton->GetComponent<UIStyledItem>(), "Button.Affirmative");
}
