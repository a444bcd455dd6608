/*
 * Drives the component getters through scene loads, destruction and engine resets, checking the
 * returned handle together with the log lines. The probe classes cover a plain component, one with
 * Init, one whose OnDestroy skips the base, an interface with a backend seam and a scene-set
 * instance. Most cases follow one path: get or place a component, remove it, then ask the getter
 * again. Slots are dropped by an engine reset, but the backend seam is not, so the test that fills
 * it also clears it.
 */
#include "core/BehaviourSingleton.h"

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace probes {

// The tests expect the namespace in the object's name and in the log, as in "probes.Plain", so
// moving the class changes the expected texts.
class Plain : public BehaviourSingleton<Plain> {};

// Its OnDestroy does not call the base's.
class Forgetful : public BehaviourSingleton<Forgetful> {
 public:
  // With the base call left out, the flag has to come from the base destructor or from the getter
  // noticing that its kept handle has gone empty.
  void OnDestroy() override {}
};

class WithInit : public BehaviourSingletonInit<WithInit> {
 public:
  // Counted in the component, so 0 means that this very component was taken as found.
  int inits = 0;
  void Init() override { ++inits; }
};

// An interface whose component the start-up chooses, and two of its backends.
class Channel : public BehaviourSingletonInit<Channel> {
 public:
  // Being pure, this makes Channel abstract, so the getter cannot add a Channel itself and depends
  // on the seam.
  virtual const char* kind() const = 0;
  int inits = 0;
  void Init() override { ++inits; }
};
// Inherits Channel's getter and slot and has none of its own, so whichever backend is in use is
// reached through Channel::Instance().
class LocalChannel : public Channel {
 public:
  const char* kind() const override { return "local"; }
};
class TestChannel : public Channel {
 public:
  const char* kind() const override { return "test"; }
};

// A component that puts itself in force while it lives, as the dialogs do.
class Current : public engine::Component, public SceneInstance<Current> {
 public:
  // Overwrites the kept handle, so of several live components the last to awake is in force.
  void Awake() override { SetInstance(engine::Ref<Current>(this)); }
  // Compares pointers before removing, so an older component going away does not take out a newer
  // one.
  void OnDestroy() override { ReleaseInstance(this); }
};

}  // namespace probes

namespace {

using probes::Plain;
using probes::WithInit;

class BehaviourSingletonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An empty scene; loading it clears away objects that were not made persistent.
    engine::SceneManager::RegisterScene("Next", [] {});
  }
};

// Repeats the getter's message exactly, double space and spelling included, so the two have to
// change together.
const char* kTwoError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";

TEST_F(BehaviourSingletonTest, CreatesANamedPersistentObjectWhenNoneExists) {
  engine::LogCapture log;
  auto plain = Plain::Instance();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->gameObject()->name(), "probes.Plain");
  // The object is renamed before the line is logged, so the message shows the type's name and not
  // "New Game Object".
  EXPECT_TRUE(log.Has(engine::LogLevel::Info,
                      "[Singleton] An instance of probes.Plain is needed in the scene, so 'probes.Plain (GameObject)' "
                      "was created with DontDestroyOnLoad."));
  EXPECT_EQ(Plain::instance(), plain);
  // The object survives the load through DontDestroyOnLoad, so the kept handle stays valid and the
  // getter neither searches nor logs.
  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_TRUE(plain);
  log.Clear();
  EXPECT_EQ(Plain::Instance(), plain);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BehaviourSingletonTest, InitRunsOnACreatedComponentBeforeTheGetterReturns) {
  auto created = WithInit::Instance();
  ASSERT_TRUE(created);
  EXPECT_EQ(created->inits, 1);
  WithInit::Instance();
  // Init sits in the branch that creates the component; a later call returns the kept handle and
  // leaves the count at 1.
  EXPECT_EQ(created->inits, 1);
}

TEST_F(BehaviourSingletonTest, AComponentInTheSceneIsUsedAsItIs) {
  auto holder = engine::GameObject::Create("Holder");
  auto placedPlain = holder->AddComponent<Plain>();
  auto placedInit = holder->AddComponent<WithInit>();
  engine::LogCapture log;
  EXPECT_EQ(Plain::Instance(), placedPlain);
  EXPECT_EQ(WithInit::Instance(), placedInit);
  // Init is the creator's step, so a component found in the scene keeps its count of 0.
  EXPECT_EQ(placedInit->inits, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Singleton] Using instance already created: Holder"));
  EXPECT_EQ(holder->name(), "Holder");
  // Not made persistent: the next scene load takes it, and with it the singleton for good.
  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_FALSE(placedPlain);
  // The load destroyed the holder, and OnDestroy set the quitting flag for Plain.
  EXPECT_FALSE(Plain::Instance());
}

TEST_F(BehaviourSingletonTest, TwoComponentsLogAnErrorAndTheFirstIsUsed) {
  auto first = engine::GameObject::Create("First")->AddComponent<Plain>();
  auto second = engine::GameObject::Create("Second")->AddComponent<Plain>();
  engine::LogCapture log;
  EXPECT_EQ(Plain::Instance(), first);
  EXPECT_NE(Plain::Instance(), second);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, kTwoError));
  // Two getter calls but one line: the first keeps the handle it found, so the second does not
  // search again.
  EXPECT_EQ(log.lines().size(), 1u);
  // The getter reports the duplicate but destroys neither component.
  EXPECT_EQ(engine::Object::FindObjectsOfType<Plain>().size(), 2u);
  log.Clear();
  EXPECT_EQ(Plain::Instance(), first);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BehaviourSingletonTest, AfterADestroyTheGetterAnswersNullForGood) {
  auto plain = Plain::Instance();
  engine::Object::DestroyImmediate(plain->gameObject());
  engine::LogCapture log;
  const std::string warning =
      "[Singleton] Instance 'probes.Plain' already destroyed on application quit. Won't create again - returning null.";
  EXPECT_FALSE(Plain::Instance());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, warning));
  // A component of the class in a new scene does not bring it back.
  engine::SceneManager::RegisterScene("WithProbe", [] { engine::GameObject::Create("Again")->AddComponent<Plain>(); });
  // The quitting flag is checked before the search, so the new component is not even looked for.
  engine::SceneManager::LoadSceneNow("WithProbe");
  log.Clear();
  EXPECT_FALSE(Plain::instance());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, warning));
  // Other classes keep their own flag.
  EXPECT_TRUE(WithInit::Instance());
}

TEST_F(BehaviourSingletonTest, ADestroyedInstanceCountsEvenWhenOnDestroyIsOverridden) {
  auto forgetful = probes::Forgetful::Instance();
  engine::Object::Destroy(forgetful->gameObject());
  // Destroy is deferred, unlike DestroyImmediate, so a step is needed before the handle reads
  // empty.
  engine::Runtime::Step();
  EXPECT_FALSE(forgetful);
  EXPECT_FALSE(probes::Forgetful::Instance());
  // The refused call must not have created a replacement either.
  EXPECT_TRUE(engine::Object::FindObjectsOfType<probes::Forgetful>().empty());
}

// The reset destroys the component, which sets the flag, yet the slot holding that flag is dropped
// too, so the next call creates a new one.
TEST_F(BehaviourSingletonTest, AnEngineResetStartsTheClassAfresh) {
  auto plain = Plain::Instance();
  engine::Runtime::Reset();
  EXPECT_FALSE(plain);
  auto again = Plain::Instance();
  EXPECT_TRUE(again);
}

TEST_F(BehaviourSingletonTest, AnInterfaceGetsTheBackendChosenAtStartUpUnlessTheSceneHasOne) {
  using probes::Channel;
  {
    engine::LogCapture log;
    // The getter gives up before creating an object, so no empty "New Game Object" is left behind.
    EXPECT_FALSE(Channel::Instance());  // no backend chosen yet
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "[Singleton] No backend for probes.Channel: its module's registration sets one"));
  }
  engine::Runtime::Reset();
  // The return type is spelled out so that the handle to LocalChannel converts to the interface's
  // handle the seam expects.
  Seam<Channel::Backend>::Emplace(
      [](engine::GameObject& o) -> engine::Ref<Channel> { return o.AddComponent<probes::LocalChannel>(); });

  auto made = Channel::Instance();
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->kind(), "local");
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(made->gameObject()->name(), "probes.Channel");  // named after the interface
  EXPECT_EQ(Channel::Instance(), made);

  // A test's own component, in the scene before the first use, is the one used.
  engine::Runtime::Reset();
  auto own = engine::GameObject::Create("Own")->AddComponent<probes::TestChannel>();
  // The search is for Channel, so a component of a derived class matches, and the filled seam is
  // not consulted.
  EXPECT_EQ(Channel::Instance(), own);
  EXPECT_EQ(own->inits, 0);
  engine::Runtime::Reset();
  ASSERT_TRUE(Channel::Instance());
  // The seam was not filled again after the resets, so "local" shows that the registration
  // outlived them.
  EXPECT_STREQ(Channel::Instance()->kind(), "local");
  // The seam is shared by the whole process; left filled, it would give later tests a backend.
  Seam<Channel::Backend>::Reset();
}

TEST_F(BehaviourSingletonTest, ASceneInstanceIsTheLatestAwokenComponentUntilItGoes) {
  using probes::Current;
  EXPECT_FALSE(Current::instance());
  auto first = engine::GameObject::Create("First")->AddComponent<Current>();
  EXPECT_EQ(Current::instance(), first);
  auto second = engine::GameObject::Create("Second")->AddComponent<Current>();
  EXPECT_EQ(Current::instance(), second);

  // The first one going leaves the second in force; the second going leaves none, and a scene
  // load finds nothing either (no component is found or made).
  engine::Object::DestroyImmediate(first->gameObject());
  // The first component's OnDestroy ran, but the kept handle was the second's, so it stayed.
  EXPECT_EQ(Current::instance(), second);
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_FALSE(Current::instance());
  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_FALSE(Current::instance());

  // An engine reset drops the kept handle with the component.
  auto third = engine::GameObject::Create("Third")->AddComponent<Current>();
  EXPECT_EQ(Current::instance(), third);
  engine::Runtime::Reset();
  EXPECT_FALSE(Current::instance());
  // Tells a dropped entry from a kept handle that merely points at a dead component; instance()
  // answers empty for both.
  EXPECT_EQ(engine::Services::Find<engine::Ref<Current>>(), nullptr);

  auto fourth = engine::GameObject::Create("Fourth")->AddComponent<Current>();
  // Takes out the handle while the component lives on, so the same component can be put back
  // below.
  Current::ResetInstance();
  EXPECT_FALSE(Current::instance());
  Current::SetInstance(fourth);
  EXPECT_EQ(Current::instance(), fourth);
  Current::SetInstance({});
  EXPECT_FALSE(Current::instance());
}

}  // namespace
