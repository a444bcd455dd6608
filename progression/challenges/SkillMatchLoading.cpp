/*
 * Runs the card shown around a skill match: what to hit beforehand, the stars or the reason for
 * failing afterwards. The Show methods fill in styles and texts, stop whatever was still running
 * and start AnimateIn, which reveals the card, waits and calls back; after a win, ShowStars
 * follows as a second coroutine. Hide fades the card out and switches it off. The current instance
 * is registered in Awake and shared through a static reference.
 */
#include "progression/challenges/SkillMatchLoading.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "match/rules/HitTargetsDefinition.h"
#include "screens/ScreenParts.h"
#include "screens/UIAnimationElement.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

engine::Ref<SkillMatchLoading>& Current() {
  static engine::Ref<SkillMatchLoading> current;
  return current;
}

// Does nothing in a scene without a navigation manager.
void EnableEscape(bool enable) {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance())
    navigation->enableEscape = enable;
}

using screen_parts::AddLabel;

// A star takes 0.25 s to land and 0.1 s passes before the next step, so three stars need a little
// over a second.
constexpr float kStarSeconds = 0.25f;
constexpr float kStarGap = 0.1f;
constexpr float kStarScale = 2.5f;

}  // namespace

engine::Ref<SkillMatchLoading> SkillMatchLoading::instance() { return Current(); }

void SkillMatchLoading::Awake() { Current() = engine::Ref<SkillMatchLoading>(this); }

void SkillMatchLoading::OnDestroy() {
  // Clears the reference only if it is still this object, so destroying an old instance does not
  // unregister a newer one.
  if (Current().get() == this) Current() = {};
}

engine::Ref<SkillMatchLoading> SkillMatchLoading::Build(const engine::Ref<engine::GameObject>& parent,
                                                        const std::string& name) {
  auto holder = UITools::Child(parent, name);
  auto loading = holder->AddComponent<SkillMatchLoading>();
  auto card = UITools::Child(holder, "Card", {960, 540, 0});
  card->SetActive(false);
  card->AddComponent<ui::Panel>()->SetDepth(70);
  auto frame = card->AddComponent<ui::Sprite>();
  frame->SetAtlas("UI");
  frame->SetSpriteName("panel");
  frame->SetDimensions(900, 560);
  frame->SetDepth(71);
  loading->card = card;
  loading->challengeTitleLabel = AddLabel(card, "ChallengeTitle", "", {0, 200, 0}, 72, {800, 60});
  loading->titleLabel = AddLabel(card, "Title", "", {0, 120, 0}, 72, {800, 60});
  loading->challengeObjectiveLabel = AddLabel(card, "Objective", "", {0, 0, 0}, 72, {800, 60});
  auto cup = UITools::Child(card, "Cup", {0, 120, 0});
  auto cupSprite = cup->AddComponent<ui::Sprite>();
  cupSprite->SetAtlas("UI");
  cupSprite->SetSpriteName("cup");
  cupSprite->SetDimensions(120, 120);
  cupSprite->SetDepth(72);
  loading->cupSprite = cup;
  auto starRow = UITools::Child(card, "Stars", {0, -160, 0});
  for (int i = 0; i < 3; ++i) {
    auto star = UITools::Child(starRow, "Star" + std::to_string(i), {-120.0f + 120.0f * i, 0, 0});
    auto sprite = star->AddComponent<ui::Sprite>();
    sprite->SetAtlas("UI");
    sprite->SetSpriteName("star");
    sprite->SetDimensions(90, 90);
    sprite->SetDepth(72);
    loading->stars.push_back(star->AddComponent<UIStyledItem>());
  }
  // The stars show only on the result of a won substage.
  loading->loadingStyle.setting = {{{}, "", starRow, true}};
  loading->loseStyle.setting = {{{}, "", starRow, true}};
  loading->winStyle.setting = {{{}, "", starRow, false}};
  loading->winStyleLast.setting = {{{}, "", starRow, false}, {{}, "", cup, false}};
  auto in = card->AddComponent<UIFadeFromToAnimation>();
  in->fadeFrom = 0.0f;
  in->fadeTo = 1.0f;
  in->duration = 0.25f;
  loading->inAnimation = in;
  // This one sits on the holder, not on the card, so it has to be given the card's transform to
  // fade.
  auto out = holder->AddComponent<UIFadeFromToAnimation>();
  out->transformToChange = card->transform();
  out->fadeFrom = 1.0f;
  out->fadeTo = 0.0f;
  out->duration = 0.25f;
  loading->outAnimation = out;
  return loading;
}

std::string SkillMatchLoading::ChallengeObjectiveString(const PlayerCareerStageDefinition::GameParameters& gameParams) {
  std::string text = "Hit [FFFF00]" + std::to_string(gameParams.pointDifferenceOneStars) + " Targets[-]";
  const auto& targets = gameParams.hitTargetsDefinition;
  // The second line appears from a minimum quality of 1: a value of 1 or 1.5 reads "Good and
  // Great", 2 and above reads "Great". With useMinQuality off, no targets definition or a lower
  // value, the text stays at one line.
  if (targets && targets->useMinQuality && targets->minQuality >= 1.0f) {
    text += std::string("\nOnly [00FF00]") + (targets->minQuality >= 2.0f ? "Great" : "Good and Great") +
            "[-] Shots Count!";
  }
  return text;
}

void SkillMatchLoading::TitleOrCup(const Substage& substage) {
  const bool last = substage.isLast();
  UITools::SetActive(titleLabel, !last);
  UITools::ChangeText(titleLabel, substage.name);
  UITools::SetActive(cupSprite, last);
}

// Stopping the coroutines also drops their pending callbacks: a Show that is interrupted by
// another call does not run its onComplete. It has to come before StartCoroutine, or it would stop
// the new coroutine as well.
void SkillMatchLoading::StopAll() {
  if (inAnimation) inAnimation->Stop();
  if (outAnimation) outAnimation->Stop();
  StopAllCoroutines();
}

void SkillMatchLoading::Show(const Substage& substage, float delay, Done onComplete) {
  loadingStyle.Apply();
  TitleOrCup(substage);
  UITools::ChangeText(challengeObjectiveLabel, ChallengeObjectiveString(*substage.gameParams));
  UITools::ChangeText(challengeTitleLabel, "Challenge " + substage.name);
  // Stays off until Hide turns it on again, since ShowWin and ShowLose do not touch it. A Show
  // therefore has to be followed by a Hide.
  EnableEscape(false);
  StopAll();
  StartCoroutine(AnimateIn(delay, std::move(onComplete)));
}

void SkillMatchLoading::ShowWin(const Substage& substage, int starCount, float delay, Done onComplete) {
  winStyle.Apply();
  if (substage.isLast()) {
    winStyleLast.Apply();
  } else {
    winStyle.Apply();
  }
  UITools::ChangeText(titleLabel, substage.name);
  UITools::SetActive(titleLabel, false);
  UITools::ChangeText(challengeObjectiveLabel, "Challenge Passed!");
  UITools::ChangeText(challengeTitleLabel, "Challenge " + substage.name);
  // Put back before the card appears, so stars lit by an earlier result do not show until
  // ShowStars lights them.
  for (const engine::Ref<UIStyledItem>& star : stars) {
    if (star) star->SetStyle("Star.NotActive");
  }
  StopAll();
  const engine::Ref<SkillMatchLoading> self(this);
  // AnimateIn gets no delay because the caller's delay is to run after the stars. The callback
  // holds its own reference and tests it before use, and it is mutable so that done can be moved
  // on to ShowStars.
  StartCoroutine(AnimateIn(0.0f, [self, starCount, delay, done = std::move(onComplete)]() mutable {
    if (self) self->StartCoroutine(self->ShowStars(starCount, delay, std::move(done)));
  }));
}

void SkillMatchLoading::ShowLose(const Substage& substage, const std::string& loseExplanation, float delay,
                                 Done onComplete) {
  loadingStyle.Apply();
  // Applied second, so it prevails where both styles set the same object.
  loseStyle.Apply();
  TitleOrCup(substage);
  UITools::ChangeText(challengeObjectiveLabel, loseExplanation);
  UITools::ChangeText(challengeTitleLabel, "");
  StopAll();
  StartCoroutine(AnimateIn(delay, std::move(onComplete)));
}

void SkillMatchLoading::Hide(Done onComplete) {
  StopAll();
  // The back key works again at once, while the card is still fading out.
  EnableEscape(true);
  StartCoroutine(AnimateOut(std::move(onComplete)));
}

engine::Routine SkillMatchLoading::AnimateIn(float delay, Done onComplete) {
  if (card) card->SetActive(true);
  if (inAnimation) {
    inAnimation->Play();
    const engine::Ref<UIAnimationElement> in = inAnimation;
    engine::WaitWhile playing{[in] { return in && in->isPlaying(); }};
    co_await playing;
  }
  // Counted in real time, so a changed time scale does not stretch the wait. A delay of zero or
  // less calls back without waiting.
  if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
  if (onComplete) onComplete();
}

engine::Routine SkillMatchLoading::AnimateOut(Done onComplete) {
  if (outAnimation && card && card->activeSelf()) {
    outAnimation->Play();
    const engine::Ref<UIAnimationElement> out = outAnimation;
    engine::WaitWhile playing{[out] { return out && out->isPlaying(); }};
    co_await playing;
  }
  // Switched off before the callback, so code called from there already finds shown() false. A
  // card that was not showing skips the fade and still gets its callback.
  if (card) card->SetActive(false);
  if (onComplete) onComplete();
}

engine::Routine SkillMatchLoading::ShowStars(int starCount, float delay, Done onComplete) {
  // A count above the number of stars is cut to it; zero or less lights none and goes straight to
  // the delay.
  const int count = std::min(starCount, static_cast<int>(stars.size()));
  for (int i = 0; i < count; ++i) {
    const engine::Ref<UIStyledItem> star = stars[static_cast<size_t>(i)];
    if (!star) continue;
    star->SetStyle("Star.Active");
    const engine::Ref<ui::Widget> widget = star->GetComponent<ui::Widget>();
    const engine::Vector3 size(1, 1, 1);
    // The star fades in while shrinking from 2.5 times its size to its normal size. At t = 0.125,
    // f is 0.5, the alpha 0.5 and the scale 2.5 - 1.5 * 0.5 = 1.75. Because f is capped at 1 and
    // applied before the break, the star ends at exactly full alpha and scale 1 even after a long
    // frame.
    for (float t = 0.0f;; t += engine::Time::unscaledDeltaTime()) {
      const float f = std::min(t / kStarSeconds, 1.0f);
      if (widget) widget->SetAlpha(f);
      star->transform()->SetLocalScale(size * (kStarScale + (1.0f - kStarScale) * f));
      if (f >= 1.0f) break;
      co_await engine::NextFrame{};
    }
    co_await engine::WaitForSecondsRealtime{kStarGap};
  }
  if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
  if (onComplete) onComplete();
}
