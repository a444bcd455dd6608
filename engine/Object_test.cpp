/*
 * Checks engine objects through their handles: lifetime, casts, names, component lookup, search,
 * messages and survival across scene loads. The small component classes at the top supply the type
 * names and inheritance shapes the tests look for. Each test builds its own objects, and the order
 * and parents they are created with decide the results expected later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace ZarboGames::GameServices {
// Its nested namespaces appear with dots in TypeName.
class ZbGameServices : public engine::Component {};
}  // namespace ZarboGames::GameServices

class GlobalThing : public engine::Component {};

class Named : public engine::Component {
 public:
  // TypeName returns this text in place of the C++ class name.
  static constexpr const char* kTypeName = "Custom.Name";
};

namespace engine {
namespace {

class Base : public Component {
 public:
  int value = 0;
};
class Derived : public Base {};
class Other : public Component {};
// Listed first among the bases of Mixed, and with data of its own, so that the Component part is
// pushed to an offset.
class Listener {
 public:
  virtual ~Listener() = default;
  int heard = 0;
};
// The component part does not start at the object's address.
class Mixed : public Listener, public Component {};

class ObjectTest : public testing::EngineTest {};

TEST_F(ObjectTest, HandlesTurnFalseOnDestroyAndStayFalseWhenSlotsAreReused) {
  auto go = GameObject::Create("A");
  auto c = go->AddComponent<Base>();
  // A third handle to the same component, typed as its base, must turn false along with the
  // others.
  Ref<Object> asObject = c;
  Object::DestroyImmediate(go);
  EXPECT_FALSE(go);
  EXPECT_FALSE(c);
  EXPECT_FALSE(asObject);
  EXPECT_EQ(c.get(), nullptr);
  EXPECT_TRUE(c == nullptr);
  EXPECT_TRUE(c == Ref<Base>());
  Runtime::Step();  // frees the memory
  // New objects may take over the freed slots. A handle also carries a generation, so the old ones
  // must not come back to life.
  for (int i = 0; i < 20; ++i) GameObject::Create("new")->AddComponent<Base>();
  EXPECT_FALSE(go);
  EXPECT_FALSE(c);
}

TEST_F(ObjectTest, HandleConversionsAndCasts) {
  auto go = GameObject::Create("A");
  Ref<Derived> d = go->AddComponent<Derived>();
  // Conversions towards a base are implicit; the way back goes through As, which gives an empty
  // handle when the type does not match.
  Ref<Base> b = d;
  Ref<Component> c = b;
  EXPECT_EQ(b, d);
  EXPECT_TRUE(c.As<Derived>());
  EXPECT_FALSE(c.As<Other>());
  b->value = 4;
  // Both handles name one object, so the 4 written through b is read through d.
  EXPECT_EQ((*d).value, 4);
  // Empties this handle only; the object and d are untouched.
  b.Reset();
  EXPECT_FALSE(b);
  EXPECT_TRUE(d);

  Ref<Mixed> mixed = go->AddComponent<Mixed>();
  Ref<Component> asComponent = mixed;
  Ref<Object> asObject = mixed;
  // The converted pointers may hold different addresses, yet the handles must still count as the
  // same object.
  EXPECT_EQ(asComponent, mixed);
  EXPECT_EQ(asObject, mixed);
  EXPECT_EQ(go->GetComponent<Mixed>(), mixed);
  EXPECT_EQ(asObject.As<Mixed>().get(), mixed.get());
  EXPECT_FALSE(asComponent == d);
}

TEST_F(ObjectTest, DeadHandleAccessStopsTheProgram) {
  Ref<Base> empty;
  // The statement runs in a child process, so the abort does not end the test program.
  EXPECT_DEATH(empty->value = 1, "");
}

TEST_F(ObjectTest, NamesIdsAndTextForms) {
  auto go = GameObject::Create("Ball");
  auto c = go->AddComponent<Base>();
  EXPECT_EQ(go->ToString(), "Ball (GameObject)");
  // A component answers with its game object's name, and renaming it below renames the object.
  EXPECT_EQ(c->name(), "Ball");
  EXPECT_EQ(c->TypeName(), "engine.(anonymous namespace).Base");
  EXPECT_EQ(go->AddComponent<ZarboGames::GameServices::ZbGameServices>()->TypeName(),
            "ZarboGames.GameServices.ZbGameServices");
  EXPECT_EQ(go->AddComponent<GlobalThing>()->ToString(), "Ball (GlobalThing)");
  EXPECT_EQ(go->AddComponent<Named>()->TypeName(), "Custom.Name");
  EXPECT_EQ(go->transform()->TypeName(), "engine.Transform");
  c->SetName("Renamed");
  EXPECT_EQ(go->name(), "Renamed");
  EXPECT_NE(go->InstanceId(), c->InstanceId());
}

TEST_F(ObjectTest, GetComponentFamily) {
  // The tree is root (Other) with the children a (Base) and b (Base, inactive); a has the child a1
  // (Derived).
  auto root = GameObject::Create("root");
  auto rootOther = root->AddComponent<Other>();
  auto a = GameObject::Create("a", root->transform());
  auto aBase = a->AddComponent<Base>();
  auto a1 = GameObject::Create("a1", a->transform());
  auto a1Derived = a1->AddComponent<Derived>();
  auto b = GameObject::Create("b", root->transform());
  auto bBase = b->AddComponent<Base>();
  b->SetActive(false);

  // GetComponent looks at the object's own components only, and here the Base ones sit on the
  // children.
  EXPECT_FALSE(root->GetComponent<Base>());
  EXPECT_EQ(root->GetComponentInChildren<Base>(), aBase);
  EXPECT_EQ(a1->GetComponentInChildren<Base>(), a1Derived);
  // The search climbs from a1 through a to root.
  EXPECT_EQ(a1->GetComponentInParent<Other>(), rootOther);
  EXPECT_EQ(a1Derived->GetComponentInParent<Base>(), a1Derived) << "self first";

  auto active = root->GetComponentsInChildren<Base>();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0], aBase);
  EXPECT_EQ(active[1], a1Derived);
  // With true, inactive objects count too, and b comes last as the later child of root.
  auto all = root->GetComponentsInChildren<Base>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], bBase);
  // The object asked is itself inactive, so even its own component is left out without true.
  EXPECT_FALSE(b->GetComponentInChildren<Base>());
  EXPECT_EQ(b->GetComponentInChildren<Base>(true), bBase);
  EXPECT_EQ(b->GetComponent<Base>(), bBase) << "GetComponent ignores activity";
  EXPECT_EQ(a->GetComponents<Component>().size(), 2u) << "the transform counts";
}

TEST_F(ObjectTest, FindObjectsOfTypeSeesActiveObjectsInCreationOrder) {
  auto first = GameObject::Create("1")->AddComponent<Base>();
  auto hidden = GameObject::Create("2")->AddComponent<Base>();
  // An inactive object is skipped by the search, while the disabled component below is still
  // found.
  hidden->gameObject()->SetActive(false);
  auto disabled = GameObject::Create("3")->AddComponent<Derived>();
  disabled->SetEnabled(false);
  EXPECT_EQ(Object::FindObjectOfType<Base>(), first);
  auto all = Object::FindObjectsOfType<Base>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], disabled);
  EXPECT_FALSE(Object::FindObjectOfType<Other>());
  Object::DestroyImmediate(first);
  EXPECT_EQ(Object::FindObjectOfType<Base>(), disabled);
}

TEST_F(ObjectTest, FindByNameOrPathSeesActiveObjectsOnly) {
  auto camera = GameObject::Create("Main Camera");
  auto ui = GameObject::Create("UI");
  auto panel = GameObject::Create("Panel", ui->transform());
  auto button = GameObject::Create("Button", panel->transform());
  auto hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  struct Case {
    const char* query;
    Ref<GameObject> expected;
  };
  // A plain name matches at any depth, whereas a path starts at a root, with or without the
  // leading slash. "Panel/Button" finds nothing because Panel is a child of UI.
  const Case cases[] = {
      {"Main Camera", camera},
      {"Button", button},
      {"UI/Panel/Button", button},
      {"/UI/Panel", panel},
      {"Panel/Button", {}},
      {"Hidden", {}},
      {"Nothing", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
  // The button's own flag is unchanged, but an inactive parent takes it out of the active
  // hierarchy.
  panel->SetActive(false);
  EXPECT_FALSE(GameObject::Find("Button"));
  EXPECT_FALSE(GameObject::Find("UI/Panel/Button"));
}

TEST_F(ObjectTest, SendMessageReachesComponentsThatHandleIt) {
  // Returning true tells SendMessage that the message was handled.
  class Receiver : public Component {
   public:
    std::string got;
    bool HandleMessage(std::string_view method, std::string_view argument) override {
      if (method != "purchaseCanceled") return false;
      got = argument;
      return true;
    }
  };
  auto go = GameObject::Create("ZbInAppPurchase");
  // This component does not handle the message, so the search must go on to the receiver behind
  // it.
  go->AddComponent<Base>();
  auto r = go->AddComponent<Receiver>();
  // The error line expected below stays off stderr, while the capture still gets it. The echo must
  // be switched on again at the end.
  Log::SetEchoToStderr(false);
  LogCapture log;
  EXPECT_TRUE(go->SendMessage("purchaseCanceled", "coins_1"));
  EXPECT_EQ(r->got, "coins_1");
  EXPECT_FALSE(go->SendMessage("unknown"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "SendMessage unknown has no receiver!"));
  // An inactive object takes no messages, so got keeps the earlier argument.
  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("purchaseCanceled", "x"));
  EXPECT_EQ(r->got, "coins_1");
  Log::SetEchoToStderr(true);
}

TEST_F(ObjectTest, DontDestroyOnLoadKeepsTheWholeRootAcrossSceneLoads) {
  SceneManager::RegisterScene("S", [] { GameObject::Create("scene object"); });
  auto kept = GameObject::Create("kept");
  auto child = GameObject::Create("child", kept->transform());
  auto lost = GameObject::Create("lost");
  // Asked for through a component of the child, the flag climbs to the root, so kept and child
  // both survive the load.
  Object::DontDestroyOnLoad(child->AddComponent<Base>());
  ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
  EXPECT_TRUE(kept);
  EXPECT_TRUE(child);
  EXPECT_FALSE(lost);
  // Taken out of its persistent root, the child stays persistent.
  child->transform()->SetParent({});
  // The child is already detached here; otherwise it would be destroyed with its parent.
  Object::DestroyImmediate(kept);
  ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
  EXPECT_TRUE(child);
}

}  // namespace
}  // namespace engine
