/*
 * Plays the screen animations through stepped engine frames and checks what they leave on a
 * sprite, a panel or a transform. The fixture owns one target with a sprite; its helpers put
 * elements on objects of their own and aim them at that target, so several elements can write to
 * the same place. The animation tests rely on quarter-second frames, which makes expected values
 * simple fractions of a duration. The last test steps a Flashes component in finer frames and
 * reads the materials it drives.
 */
#include "screens/UIAnimationElement.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/Flashes.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class UIAnimationElementTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = GameObject::Create("Target");
    sprite = target->AddComponent<ui::Sprite>();
    // Play already counts the current frame's time, so a quarter-second frame has to pass before
    // the first Play; otherwise the expected alpha of 0.25 right after it would not hold.
    engine::Runtime::Step(0.25f);  // frames of a quarter second from here on
  }
  // Each element gets an object of its own, so an element without transformToChange moves itself
  // and not the target.
  template <class T>
  Ref<T> Element() {
    return GameObject::Create("Element")->AddComponent<T>();
  }
  // Running from 0 to 1 makes the alpha equal to the blend fraction: 0.25 s into a 1 s fade reads
  // 0.25.
  Ref<UIFadeFromToAnimation> Fade(float duration) {
    auto fade = Element<UIFadeFromToAnimation>();
    fade->fadeFrom = 0;
    fade->fadeTo = 1;
    fade->duration = duration;
    fade->transformToChange = target->transform();
    return fade;
  }
  // The local x is ten times the blend fraction, so a curve value above 1 shows as an x above 10.
  Ref<UIMoveFromToAnimation> Move(float duration) {
    auto move = Element<UIMoveFromToAnimation>();
    move->moveFrom = {0, 0, 0};
    move->moveTo = {10, 0, 0};
    move->duration = duration;
    move->transformToChange = target->transform();
    return move;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(0.25f);
  }

  Ref<GameObject> target;
  Ref<ui::Sprite> sprite;
};

// A duration of zero or less must apply the end value and finish within Play; no frame is stepped
// here. The scale keeps its default duration of 0.
TEST_F(UIAnimationElementTest, ZeroLengthLeavesEndInsidePlay) {
  auto fade = Fade(0);
  fade->Play();
  EXPECT_FALSE(fade->isPlaying());
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);
  auto move = Move(-1);
  move->Play();
  EXPECT_FALSE(move->isPlaying());
  EXPECT_EQ(target->transform()->localPosition(), Vector3(10, 0, 0));
  auto scale = Element<UIScaleFromToAnimation>();
  scale->scaleTo = {2, 2, 2};
  scale->transformToChange = target->transform();
  scale->Play();
  EXPECT_FALSE(scale->isPlaying());
  EXPECT_EQ(target->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(UIAnimationElementTest, TimedLeavesRunOnRealTimeAndTheDelayOnScaledTime) {
  // With the scale at zero only real time advances, which separates the fade from the delay.
  engine::Time::SetTimeScale(0.0f);
  auto fade = Fade(1.0f);
  auto delay = Element<UIDelayAnimation>();
  delay->duration = 1.0f;
  fade->Play();
  delay->Play();
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);  // the first step counts the current frame
  // Play has counted 0.25 s, so three more frames complete the second and reach alpha 1. The
  // playing flag is checked one frame later.
  Frames(3);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  Frames(1);
  EXPECT_FALSE(fade->isPlaying());
  Frames(20);
  EXPECT_TRUE(delay->isPlaying());  // a paused game holds the delay
  engine::Time::SetTimeScale(1.0f);
  // The frames spent at scale zero added nothing: three frames make 0.75 s of the delay, the
  // fourth completes it.
  Frames(3);
  EXPECT_TRUE(delay->isPlaying());
  Frames(1);
  EXPECT_FALSE(delay->isPlaying());  // one second of scaled time

  // A fade without a widget fades the panel; with neither it still ends on time.
  auto panelObject = GameObject::Create("Panel");
  auto panel = panelObject->AddComponent<ui::Panel>();
  auto panelFade = Fade(0.5f);
  panelFade->transformToChange = panelObject->transform();
  panelFade->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  // This target has neither widget nor panel, so only the end of the fade can be observed.
  auto bare = Fade(0.5f);
  bare->transformToChange = GameObject::Create("Bare")->transform();
  bare->Play();
  Frames(2);
  EXPECT_FALSE(bare->isPlaying());
}

TEST_F(UIAnimationElementTest, CurvesOvershootMovesButNotFadesAndPlayRestarts) {
  const auto peak = [](float f) { return f <= 0.5f ? 2.4f * f : 1.0f; };  // 1.2 at the half
  auto move = Move(1.0f);
  move->useCurve = true;
  move->curve = peak;
  auto fade = Fade(1.0f);
  fade->useCurve = true;
  fade->curve = peak;
  move->Play();
  fade->Play();
  // Play counts a quarter and this frame another, so the fraction is 0.5 and the curve gives 1.2:
  // x becomes 12, while the alpha is held at 1.
  Frames(1);
  EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 12.0f);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  Frames(3);
  EXPECT_EQ(target->transform()->localPosition(), Vector3(10, 0, 0));
  EXPECT_FALSE(move->isPlaying());

  fade->useCurve = false;
  fade->Play();
  Frames(1);
  // The frame before brought the fade to 0.5; a second Play drops it back to its first step, 0.25.
  fade->Play();  // from the start again
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
  fade->Stop();
  Frames(2);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);  // stopped where it was
  EXPECT_FALSE(fade->isPlaying());
}

TEST_F(UIAnimationElementTest, SerialRunsInOrderWithoutFramesForInstantElements) {
  auto serial = Element<UISerialAnimation>();
  auto first = Element<UISetAnimation>();
  first->transformToChange = target->transform();
  first->position = {1, 0, 0};
  auto second = Element<UISetAnimation>();
  auto other = GameObject::Create("Other");
  second->transformToChange = other->transform();
  second->position = {2, 0, 0};
  auto delay = Element<UIDelayAnimation>();
  delay->duration = 0.5f;
  // Both instant elements finish within the serial's Play, so their positions are set and the
  // delay is under way before any frame is stepped.
  serial->elements = {first, second, delay};
  serial->Play();
  EXPECT_EQ(target->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(other->transform()->localPosition(), Vector3(2, 0, 0));
  EXPECT_TRUE(serial->isPlaying());
  Frames(2);
  EXPECT_TRUE(serial->isPlaying());
  Frames(1);
  EXPECT_FALSE(serial->isPlaying());  // the first frame after the half second

  // With nothing to wait for, the serial is over when Play returns.
  auto empty = Element<UISerialAnimation>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
}

TEST_F(UIAnimationElementTest, StoppingASerialLetsTheRunningChildFinishAndStartsNoMore) {
  auto serial = Element<UISerialAnimation>();
  auto move = Move(1.0f);
  // No transformToChange is set, so this element would move its own object; that object staying at
  // the origin shows it never started.
  auto after = Element<UISetAnimation>();
  after->position = {5, 5, 5};
  serial->elements = {move, after};
  serial->Play();
  Frames(1);
  serial->Stop();
  EXPECT_FALSE(serial->isPlaying());
  EXPECT_TRUE(move->isPlaying());
  // The move goes on without its serial and needs these frames to finish its second.
  Frames(4);
  EXPECT_FALSE(move->isPlaying());
  EXPECT_EQ(target->transform()->localPosition(), Vector3(10, 0, 0));
  EXPECT_EQ(after->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(UIAnimationElementTest, ParallelPlaysUntilTheLongestChildEndsAndStopsThemAll) {
  auto parallel = Element<UIParalelAnimation>();
  EXPECT_FALSE(parallel->isPlaying());
  // Play's first step covers the whole fade, while the move needs three more frames to reach its
  // end, so the parallel outlasts its shorter child.
  auto shortFade = Fade(0.25f);
  auto longMove = Move(1.0f);
  parallel->elements = {shortFade, longMove};
  parallel->Play();
  Frames(2);
  EXPECT_FALSE(shortFade->isPlaying());
  EXPECT_TRUE(parallel->isPlaying());
  Frames(2);
  EXPECT_FALSE(parallel->isPlaying());

  parallel->Play();
  Frames(1);
  parallel->Stop();
  EXPECT_FALSE(shortFade->isPlaying());
  EXPECT_FALSE(longMove->isPlaying());
  EXPECT_FALSE(parallel->isPlaying());

  // Parallel and serial nest: a serial of a parallel and a move.
  auto serial = Element<UISerialAnimation>();
  // The tail writes to the same transform as the parallel's move but starts at 20, so a final x of
  // 30 can only come from the tail running last.
  auto tail = Move(0.5f);
  tail->moveFrom = {20, 0, 0};
  tail->moveTo = {30, 0, 0};
  serial->elements = {parallel, tail};
  serial->Play();
  Frames(5);
  EXPECT_TRUE(tail->isPlaying());
  Frames(3);
  EXPECT_FALSE(serial->isPlaying());
  EXPECT_EQ(target->transform()->localPosition(), Vector3(30, 0, 0));
}

}  // namespace
namespace {

TEST_F(UIAnimationElementTest, AFlashRisesForHalfItsDurationOfRealTimeAndFallsForTheOther) {
  auto glass = GameObject::Create("Glass")->AddComponent<engine::Renderer>();
  auto cutout = GameObject::Create("Cutout")->AddComponent<engine::Renderer>();
  auto go = GameObject::Create("Flashes");
  // The object stays inactive until the lists and the wait are set, so the component starts with
  // them in place.
  go->SetActive(false);
  auto flashes = go->AddComponent<Flashes>();
  flashes->transparentObjects = {glass->transform()};
  flashes->cutoutObjects = {cutout->transform()};
  flashes->randomTimeTillFlash = 0.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(glass->material.GetFloat("_Alpha"), 0.0f);
  for (int i = 0; i < 19; ++i) engine::Runtime::Step(0.05f);
  EXPECT_FLOAT_EQ(glass->material.GetFloat("_Alpha"), 0.0f);  // waiting its second
  // The twentieth step of 0.05 s completes the one-second wait and already counts towards the
  // rise: 0.05 of 0.1 s gives 0.5. The cutout shows the same level as a grey, white at the peak
  // and black at the end.
  engine::Runtime::Step(0.05f);                               // the wait ends: the flash begins
  EXPECT_FLOAT_EQ(glass->material.GetFloat("_Alpha"), 0.5f);
  engine::Runtime::Step(0.05f);
  EXPECT_FLOAT_EQ(glass->material.GetFloat("_Alpha"), 1.0f);  // full after 0.1 s
  EXPECT_EQ(cutout->material.color, engine::Color(1, 1, 1, 1));
  engine::Runtime::Step(0.05f);
  engine::Runtime::Step(0.05f);
  EXPECT_FLOAT_EQ(glass->material.GetFloat("_Alpha"), 0.0f);  // dark again after 0.2 s
  EXPECT_EQ(cutout->material.color, engine::Color(0, 0, 0, 1));
}

}  // namespace
