/*
 * Tests the layer stack, the loading overlay, the back key and the lifetime of the screens' shared
 * events. Most stack tests push small inactive layers and then compare three things: which objects
 * are active, which UILayer is entered, and how often the change signal was raised. Tests that
 * depend on time or input advance the engine with Runtime::Step, so updates happen at known
 * moments. The last fixture raises events through a test helper to see that an engine reset
 * removes their handlers.
 */
#include "screens/navigation/NavigationManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/UIStyle.h"
#include "screens/navigation/LoadingLayer.h"
#include "screens/navigation/UILayer.h"
#include "screens/testing/ScreenEventsForTests.h"
#include "ui/Sprite.h"
#include "ui/UICamera.h"

namespace {

using engine::GameObject;
using engine::Ref;

class OtherScreen : public UILayer {};

// Gives each test a bare manager with an empty stack and counts the layer changes. The manager has
// no start layer or overlay, so the first entry comes from the test itself.
class NavigationManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto go = GameObject::Create("Navigation");
    manager = go->AddComponent<NavigationManager>();
    counting = NavigationManager::onLayerChanged().Connect([this] { ++changes; });
  }
  void TearDown() override {
    // The handler writes to this fixture and the signal is shared by every manager, so it is cut
    // before the engine is torn down.
    counting.Disconnect();
    EngineTest::TearDown();
  }

  Ref<GameObject> Layer(const std::string& name) {
    auto go = GameObject::Create(name);
    go->AddComponent<UILayer>();
    // Inactive from the start, so Shown turns true through the manager and not by default.
    go->SetActive(false);
    return go;
  }
  static bool Shown(const Ref<GameObject>& layer) { return layer->activeSelf(); }
  static bool Entered(const Ref<GameObject>& layer) { return layer->GetComponent<UILayer>()->isEntered; }
  // The first step lets the manager see the key go down and a layer act on it. The second, after
  // the release, ends the press so that a later call counts as a new one.
  void PressBack() {
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine::Runtime::Step();
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    engine::Runtime::Step();
  }

  Ref<NavigationManager> manager;
  int changes = 0;
  engine::ScopedConnection counting;
};

TEST_F(NavigationManagerTest, PushHidesTheLayerBelowAndPopShowsItAgain) {
  auto a = Layer("A");
  auto b = Layer("B");
  manager->Push(a, true);
  manager->Push(b, true);
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Entered(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(Entered(b));
  // One raise for each push; hiding A on the second push adds none of its own.
  EXPECT_EQ(changes, 2);

  manager->Pop(false, true);
  EXPECT_FALSE(Shown(b));
  EXPECT_FALSE(Entered(b));
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Entered(a));
  EXPECT_EQ(changes, 3);

  manager->Pop(false, true);  // never the last entry
  EXPECT_EQ(manager->HistorySize(), 1);
  EXPECT_TRUE(Shown(a));
  // The refused pop returns before the signal, so the count stays at 3.
  EXPECT_EQ(changes, 3);
  manager->Pop(true, true);
  EXPECT_EQ(manager->HistorySize(), 0);
  EXPECT_FALSE(Shown(a));
  EXPECT_EQ(changes, 4);
}

TEST_F(NavigationManagerTest, ModalLayersStackOverTheScreenBelow) {
  auto a = Layer("A");
  auto m1 = Layer("M1");
  auto m2 = Layer("M2");
  manager->Push(a, true);
  manager->PushModal(m1);
  EXPECT_TRUE(Shown(a));
  // A is still visible under the modal but has been left: being shown and being entered are
  // separate states.
  EXPECT_FALSE(Entered(a));
  manager->PushModal(m2);
  // The old top was itself modal, so it gives way to M2. A is not the top and stays visible, which
  // leaves one modal over the screen.
  EXPECT_FALSE(Shown(m1));
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(m2));
  manager->Pop(false, true);
  EXPECT_TRUE(Shown(m1));
  EXPECT_TRUE(Entered(m1));

  // A non-modal push hides everything; popping it shows only the modal top.
  auto b = Layer("B");
  manager->Push(b, true);
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(m1));
  manager->Pop(false, true);
  EXPECT_TRUE(Shown(m1));
  EXPECT_FALSE(Shown(a));
}

TEST_F(NavigationManagerTest, PlainPopWithoutActivationShowsNothingAndRaisesNothing) {
  auto a = Layer("A");
  auto b = Layer("B");
  manager->Push(a, true);
  manager->Push(b, true);
  // Drops the two raises of the setup pushes, so the check below sees the pop alone.
  changes = 0;
  manager->Pop(false, false);
  // The entry is removed before the activation flag is looked at, so A is the top although it is
  // still hidden.
  EXPECT_EQ(manager->TopLayer(), a);
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Entered(a));
  EXPECT_EQ(changes, 0);
}

TEST_F(NavigationManagerTest, ReplaceOnTopKeepsTheLayersBelow) {
  auto a = Layer("A");
  auto m = Layer("M");
  auto r = Layer("R");
  manager->Push(a, true);
  manager->PushModal(m);
  manager->ReplaceOnTop(r, true);
  EXPECT_EQ(manager->HistorySize(), 2);
  EXPECT_EQ(manager->TopLayer(), r);
  // A replacement always enters as a plain layer, even when the one it replaces was modal.
  EXPECT_FALSE(manager->history.back().isModal);
  EXPECT_FALSE(Shown(m));
  EXPECT_FALSE(Entered(m));
  // A was visible under the modal, and replacing touches just the top entry, so it remains
  // visible. A plain push of R would have hidden it.
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Entered(r));
  EXPECT_FALSE(manager->ContainsLayer(m));
}

TEST_F(NavigationManagerTest, PopMultipleStopsAtTheLastEntryAndRaisesOnce) {
  auto a = Layer("A");
  auto b = Layer("B");
  auto c = Layer("C");
  // Just C, the last of the list, is activated; A and B join the stack without being shown.
  manager->PushLayers({a, b, c}, true);
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(b));
  EXPECT_TRUE(Shown(c));
  changes = 0;
  manager->PopMultiple(0, true);
  manager->PopMultiple(-3, true);
  EXPECT_EQ(manager->HistorySize(), 3);
  // The request for 5 is cut to 2, as one entry must stay. C goes silently, then B goes and A is
  // shown, which makes the single raise expected below.
  manager->PopMultiple(5, true);
  EXPECT_EQ(manager->HistorySize(), 1);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Entered(a));
  EXPECT_EQ(changes, 1);
}

TEST_F(NavigationManagerTest, PopToScreenPopsDownToTheLowestLayerOfTheType) {
  std::vector<Ref<GameObject>> layers;
  for (int i = 0; i < 5; ++i) layers.push_back(Layer("L" + std::to_string(i)));
  layers[1]->AddComponent<OtherScreen>();
  layers[3]->AddComponent<OtherScreen>();
  for (const auto& layer : layers) manager->Push(layer, true);
  // L1 and L3 both match. The search runs from the bottom of the stack, so it finds L1.
  EXPECT_EQ(manager->GetHistoryObject<OtherScreen>()->gameObject(), layers[1]);
  EXPECT_TRUE(manager->PopToScreen<OtherScreen>(true));
  // The match is at index 1 of 5 entries, so 5 - 1 - 1 = 3 pops leave L0 and L1.
  EXPECT_EQ(manager->HistorySize(), 2);
  EXPECT_EQ(manager->TopLayer(), layers[1]);
  EXPECT_TRUE(Shown(layers[1]));
  // No layer has this component, so the call returns false and the stack keeps its two entries.
  EXPECT_FALSE(manager->PopToScreen<LoadingLayer>(true));
  EXPECT_EQ(manager->HistorySize(), 2);
}

TEST_F(NavigationManagerTest, RepeatedOrMissingPushesAreIgnored) {
  engine::LogCapture log;
  auto a = Layer("A");
  manager->Push(a, true);
  EXPECT_TRUE(log.Has("Layer pushed A"));
  log.Clear();
  changes = 0;
  manager->Push(a, true);
  manager->Push(Ref<GameObject>(), true);
  EXPECT_EQ(manager->HistorySize(), 1);
  EXPECT_EQ(changes, 0);
  // Both pushes return before the log line: one repeats the top layer, the other is empty.
  EXPECT_TRUE(log.lines().empty());
  // An empty component reference picks the other overload, which logs an error where the object
  // overload stays silent.
  manager->Push(Ref<engine::Component>(), true);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LAYER NULL!"));
  EXPECT_EQ(manager->HistorySize(), 1);
}

TEST_F(NavigationManagerTest, LookupsSearchTheSceneScreensAndTheStack) {
  auto a = Layer("A");
  auto b = Layer("B");
  b->AddComponent<OtherScreen>();
  manager->objects = {{a, true}, {b, true}};
  EXPECT_EQ(manager->GetObject("B"), b);
  EXPECT_FALSE(manager->GetObject("C"));
  EXPECT_EQ(manager->GetObject<OtherScreen>()->gameObject(), b);
  // B is listed among the scene's objects but was not pushed, and this lookup searches the stack
  // alone.
  EXPECT_FALSE(manager->GetHistoryObject<OtherScreen>());
  EXPECT_FALSE(manager->TopLayer());
  manager->ReloadActiveLayer();  // nothing on an empty stack
  manager->Push(a, true);
  // Clears the entered flag by hand, so that the check below proves the reload entered the layer
  // again.
  a->GetComponent<UILayer>()->OnLeave();
  manager->ReloadActiveLayer();
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Entered(a));
}

class LoadingLayerTest : public engine::testing::EngineTest {};

TEST_F(LoadingLayerTest, FadeRunsInRealTimeWhilePaused) {
  auto overlay = GameObject::Create("Loading");
  auto sprite = overlay->AddComponent<ui::Sprite>();
  auto loading = overlay->AddComponent<LoadingLayer>();
  loading->background = sprite;
  engine::Time::SetTimeScale(0.0f);
  int done = 0;
  loading->FadeFromTo(
      0.0f, 1.0f, [&] { ++done; }, false);
  // The fade set the scale back to 1. It is paused again next, so the steps that follow can move
  // the alpha through unscaled time alone.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step(0.05f);
  // Half of the default 0.1 s duration has passed, so the alpha is 0 + 0.5 * (1 - 0) = 0.5.
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-4);
  EXPECT_EQ(done, 0);
  engine::Runtime::Step(0.05f);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(overlay->activeSelf());
  // The overlay is still active and keeps updating, but the callback was cleared when it ran, so
  // the count stays at 1.
  engine::Runtime::Step(0.05f);
  EXPECT_EQ(done, 1);

  loading->FadeFromTo(1.0f, 0.0f, nullptr, true);
  engine::Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(LoadingLayerTest, ManagerFadesItsOverlayOutAndPushesTheStartLayer) {
  auto root = GameObject::Create("Root");
  auto overlay = GameObject::Create("Loading", root->transform());
  auto sprite = overlay->AddComponent<ui::Sprite>();
  overlay->SetActive(false);
  auto start = GameObject::Create("Start");
  start->AddComponent<UILayer>();
  start->SetActive(false);

  auto navigation = GameObject::Create("Navigation", root->transform());
  // Held inactive while the fields are set, because Awake reads the overlay and the start layer.
  // Activating the object further down is what runs it.
  navigation->SetActive(false);
  auto manager = navigation->AddComponent<NavigationManager>();
  auto loading = overlay->AddComponent<LoadingLayer>();
  loading->background = sprite;
  manager->loading = loading;
  manager->startLayer = start;
  navigation->SetActive(true);

  EXPECT_EQ(NavigationManager::instance(), manager);
  EXPECT_TRUE(manager->loadingOver);
  EXPECT_EQ(manager->TopLayer(), start);
  EXPECT_TRUE(start->activeSelf());
  // The start layer is already pushed while the overlay is still opaque above it; the fade needs
  // one step of 0.1 s to finish.
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(overlay->activeSelf());
  engine::Object::DestroyImmediate(navigation);
  // Destroying the manager releases the scene instance, so the lookup comes back empty.
  EXPECT_FALSE(NavigationManager::instance());
}

TEST_F(NavigationManagerTest, BackKeyPopsTheEnteredTopLayer) {
  auto a = Layer("A");
  auto m = Layer("M");
  manager->Push(a, true);
  manager->PushModal(m);
  PressBack();
  EXPECT_EQ(manager->TopLayer(), a);
  EXPECT_TRUE(Entered(a));
  EXPECT_FALSE(Shown(m));

  // Disabled escape, or a layer that ignores it, keeps the stack.
  manager->Push(m, true);
  // With this off the manager records no press, so there is nothing for the layer to take.
  manager->enableEscape = false;
  PressBack();
  EXPECT_EQ(manager->TopLayer(), m);
  manager->enableEscape = true;
  // Here the press is recorded, but the layer is set not to pop on it.
  m->GetComponent<UILayer>()->escActivatesPop = false;
  PressBack();
  EXPECT_EQ(manager->TopLayer(), m);
  m->GetComponent<UILayer>()->escActivatesPop = true;
  PressBack();
  EXPECT_EQ(manager->TopLayer(), a);
}

// A layer whose back key runs its own pop (a dialog closing itself).
class ClosingLayer : public UILayer {
 public:
  void OnBackPressed() override {
    if (auto nav = NavigationManager::instance()) nav->Pop(false, true);
  }
};

// One press of the back key pops one screen, whichever order the layers update in: a layer shown
// again by the pop does not take the same press later in the frame.
TEST_F(NavigationManagerTest, OneBackPressPopsExactlyOneLayer) {
  struct Row {
    const char* name;
    int depth;
    bool topUpdatesFirst;  // the layers are made top first, so the top one updates before those below
    bool modalTop;
    bool closingTop;  // the top layer pops itself in its own OnBackPressed
  };
  const Row rows[] = {
      {"two, bottom updates first", 2, false, false, false},
      {"two, top updates first", 2, true, false, false},
      {"four, top updates first", 4, true, false, false},
      {"four, modal top", 4, true, true, false},
      {"three, a dialog closing itself", 3, true, false, true},
      {"three, modal dialog closing itself", 3, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Ref<GameObject>> layers(static_cast<size_t>(row.depth));
    for (int i = row.depth - 1; i >= 0; --i) {
      // Chooses the creation order, which sets the update order. At depth 4 with the top first,
      // the layers are made L3, L2, L1, L0; otherwise L0 up to L3. The array is indexed by stack
      // position either way.
      const int at = row.topUpdatesFirst ? i : row.depth - 1 - i;
      auto go = GameObject::Create("L" + std::to_string(at));
      if (row.closingTop && at == row.depth - 1) {
        go->AddComponent<ClosingLayer>();
      } else {
        go->AddComponent<UILayer>();
      }
      go->SetActive(false);
      layers[static_cast<size_t>(at)] = go;
    }
    for (int i = 0; i < row.depth; ++i) {
      const bool top = i == row.depth - 1;
      manager->Push(layers[static_cast<size_t>(i)], top && row.modalTop, true);
    }
    ASSERT_EQ(manager->HistorySize(), row.depth);

    PressBack();
    EXPECT_EQ(manager->HistorySize(), row.depth - 1);
    EXPECT_EQ(manager->TopLayer(), layers[static_cast<size_t>(row.depth - 2)]);
    EXPECT_TRUE(Entered(layers[static_cast<size_t>(row.depth - 2)]));
    // The press has been used up, so a layer updating later in the frame finds none.
    EXPECT_FALSE(manager->shouldGoBack);
    // The next press pops the next one.
    PressBack();
    // A depth of 4 falls to 2 after two presses. A depth of 2 is already at its last entry after
    // the first, and a plain pop keeps that one, hence the lower bound of 1.
    EXPECT_EQ(manager->HistorySize(), std::max(1, row.depth - 2));

    while (manager->HistorySize() > 0) manager->Pop(true, false);
    // Clears this row's layers, so they do not go on updating alongside those of the next row.
    for (auto& layer : layers) engine::Object::DestroyImmediate(layer);
  }
}

class ScreenEventsTest : public engine::testing::EngineTest {
 protected:
  // Raises the three events directly, without pushing a layer, resizing the screen or changing the
  // style.
  static void RaiseAll() {
    ScreenEventsForTests::LayerChanged();
    ScreenEventsForTests::ScreenResized();
    ScreenEventsForTests::StyleChanged();
  }
};

// The screens' events live in engine::Services: an engine reset drops them with their handlers,
// and with the screen size last seen.
TEST_F(ScreenEventsTest, AnEngineResetDropsTheEventsWithTheirHandlers) {
  int raised = 0;
  std::vector<engine::ScopedConnection> counting;
  counting.push_back(NavigationManager::onLayerChanged().Connect([&] { ++raised; }));
  counting.push_back(ui::UICamera::onScreenResize().Connect([&] { ++raised; }));
  counting.push_back(UIStyle::onStyleChanged().Connect([&] { ++raised; }));
  RaiseAll();
  EXPECT_EQ(raised, 3);
  engine::Screen::SetResolution(800, 600);
  ui::UICamera::CheckScreenSize();  // the first size seen raises nothing
  EXPECT_EQ(raised, 3);

  engine::Runtime::Reset();
  // The accessor now reaches a fresh signal with no handlers, although the old connections are
  // still held in the vector.
  EXPECT_EQ(NavigationManager::onLayerChanged().size(), 0u);
  EXPECT_EQ(ui::UICamera::onScreenResize().size(), 0u);
  EXPECT_EQ(UIStyle::onStyleChanged().size(), 0u);
  RaiseAll();
  // Still 3: raising the new signals does not reach the handlers connected before the reset.
  EXPECT_EQ(raised, 3);

  // The reset went back to the default size: a fresh watch sees it as its first.
  counting.push_back(ui::UICamera::onScreenResize().Connect([&] { ++raised; }));
  ui::UICamera::CheckScreenSize();
  EXPECT_EQ(raised, 3);
  engine::Screen::SetResolution(800, 600);
  ui::UICamera::CheckScreenSize();
  // The size now differs from the one seen first, so the new handler runs once.
  EXPECT_EQ(raised, 4);
}

}  // namespace
