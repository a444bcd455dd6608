/*
 * Tests the Zb helpers and DestroyUtil. The plain tests cover list, text and routine helpers and
 * need no engine fixture, while the scene tests make objects, step frames and load a scene by
 * hand. One rule runs through them: a null list, an empty reference or a destroyed target gives a
 * default or does nothing, so callers need not check first.
 */
#include "core/Zb.h"

#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

TEST(ZbTest, WrappedIndicesStayInTheList) {
  // C++ keeps the sign of the dividend in a remainder, so -6 % 5 is -1 and has to be brought up to
  // 4. A count of 0 leaves no index to wrap to, and a remainder by 0 is undefined, so the index
  // comes back unchanged.
  const struct {
    int index, count, expected;
  } cases[] = {{-1, 5, 4}, {-6, 5, 4}, {7, 5, 2}, {5, 5, 0}, {0, 5, 0}, {3, 0, 3}, {-2, 0, -2}};
  for (const auto& c : cases) EXPECT_EQ(Zb::WrappedIndex(c.index, c.count), c.expected) << c.index << "/" << c.count;
  const std::vector<int> three = {1, 2, 3};
  EXPECT_EQ(Zb::WrappedIndex(4, &three), 1);
  // A null list counts as length 0, so the index 4 comes back as it is. The cast gives the null
  // pointer a list type.
  EXPECT_EQ(Zb::WrappedIndex(4, static_cast<const std::vector<int>*>(nullptr)), 4);
}

TEST(ZbTest, ListHelpersTolerateMissingAndEmptyLists) {
  const std::vector<int> three = {1, 2, 3};
  const std::vector<int> empty;
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(Zb::Len(&three), 3);
  EXPECT_EQ(Zb::Len(none), 0);
  EXPECT_EQ(Zb::FirstOrNull(&three), 1);
  // With nothing to return the result is int's default, 0, which a caller can't tell from a stored
  // 0.
  EXPECT_EQ(Zb::FirstOrNull(&empty), 0);
  EXPECT_EQ(Zb::Last(&three), 3);
  EXPECT_EQ(Zb::Last(none), 0);
  EXPECT_EQ(Zb::Get(&three, 2, -1), 3);
  EXPECT_EQ(Zb::Get(&three, 3, -1), -1);
  EXPECT_EQ(Zb::Get(&three, -1, -1), -1);
  EXPECT_EQ(Zb::Get(none, 0, -1), -1);
  std::vector<int> list = {1, 2};
  Zb::RemoveLast(&list);
  Zb::RemoveLast(&list);
  // The list is already empty at this third call; pop_back on an empty vector is undefined, so the
  // helper has to stop before it.
  Zb::RemoveLast(&list);
  EXPECT_TRUE(list.empty());
  Zb::RemoveLast(static_cast<std::vector<int>*>(nullptr));

  const std::string blank = " \t\n";
  EXPECT_FALSE(Zb::HasText(blank));
  EXPECT_FALSE(Zb::HasText(std::string()));
  EXPECT_FALSE(Zb::HasText(static_cast<const std::string*>(nullptr)));
  EXPECT_TRUE(Zb::HasText(std::string(" a ")));
  EXPECT_EQ(Zb::Value(std::nullopt, 7), 7);
  EXPECT_EQ(Zb::Value(3, 7), 3);
}

class ZbSceneTest : public engine::testing::EngineTest {};

TEST_F(ZbSceneTest, SettersIgnoreMissingAndDestroyedTargets) {
  auto go = engine::GameObject::Create("Label");
  auto label = go->AddComponent<ui::Label>();
  auto sprite = go->AddComponent<ui::Sprite>();
  Zb::ChangeText(label, 42);
  EXPECT_EQ(label->text(), "42");
  // An empty optional is shown as the value type's default, "0", not as blank text.
  Zb::ChangeText(label, std::optional<int>());
  EXPECT_EQ(label->text(), "0");
  Zb::SetFill(sprite, 0.25f);
  Zb::SetSprite(sprite, "star");
  EXPECT_EQ(sprite->fillAmount(), 0.25f);
  EXPECT_EQ(sprite->spriteName(), "star");
  Zb::SetLocalScale(go->transform(), 2.0f);
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));
  // Hiding a component switches off the whole object that carries it.
  Zb::Hide(engine::Ref<engine::Component>(label));
  EXPECT_FALSE(go->activeSelf());
  const std::vector<engine::Ref<engine::Transform>> list = {go->transform()};
  Zb::Show(&list);
  EXPECT_TRUE(go->activeSelf());

  // The label and sprite references are still held after their object is gone. The calls below
  // have no checks of their own: they pass by returning without touching a target.
  Zb::DestroyImmediate(go);
  EXPECT_FALSE(go);
  Zb::ChangeText(label, "ignored");
  Zb::SetColor(engine::Ref<ui::Widget>(sprite), engine::Color::red());
  Zb::SetActive(go, true);
  Zb::SetPosition(engine::Ref<engine::Transform>(), engine::Vector3::one());
  Zb::Hide(static_cast<const std::vector<engine::Ref<engine::Transform>>*>(nullptr));
}

class Waiter : public engine::Component {
 public:
  // done is set only after the wait, so it tells the test when the coroutine got past it.
  engine::Routine Run(float seconds) {
    co_await Zb::Wait(seconds);
    done = true;
  }
  bool done = false;
};

TEST_F(ZbSceneTest, WaitEndsOnceTheScaledFrameTimeReachesTheSpan) {
  auto waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  // A span of 0 finishes inside StartCoroutine, without a frame step.
  waiter->StartCoroutine(waiter->Run(0.0f));
  EXPECT_TRUE(waiter->done);

  waiter->done = false;
  waiter->StartCoroutine(waiter->Run(0.25f));
  // The scaled time is 0.2 after these two steps, stays 0.2 through the frame at time scale 0, and
  // passes 0.25 only with the steps made after the scale is back at 1.
  engine::Runtime::Step(0.1f);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(waiter->done);
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(waiter->done);
  engine::Time::SetTimeScale(1.0f);
  engine::Runtime::Step(0.1f);
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(waiter->done);
}

engine::Routine TwoSteps(int& steps) {
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
}

TEST(ZbTest, RoutinesSteppedByHandEmptyTheirSlotWhenDone) {
  int steps = 0;
  engine::Routine slot = TwoSteps(steps);
  // Each call runs to the next co_await: the first two stop there and return true, the third runs
  // to the end, returns false and empties the slot. A further call on the empty slot is false
  // again.
  EXPECT_TRUE(Zb::UpdateEnumerator(slot));
  EXPECT_TRUE(Zb::UpdateEnumerator(slot));
  EXPECT_FALSE(Zb::UpdateEnumerator(slot));
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(static_cast<bool>(slot));
  EXPECT_FALSE(Zb::UpdateEnumerator(slot));
}

TEST_F(ZbSceneTest, KeptObjectsSurviveASceneLoad) {
  engine::SceneManager::RegisterScene("Next", [] {});
  auto kept = engine::GameObject::Create("Kept");
  auto dropped = engine::GameObject::Create("Dropped");
  // The list is static and shared with other tests, so it is emptied before the count and again at
  // the end. The null reference below adds no entry, which keeps the size at 1.
  DestroyUtil::allObjects.clear();
  DestroyUtil::KeepAcrossScenes(kept);
  DestroyUtil::KeepAcrossScenes(engine::Ref<engine::GameObject>());
  EXPECT_EQ(DestroyUtil::allObjects.size(), 1u);
  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  DestroyUtil::allObjects.clear();
}

}  // namespace
