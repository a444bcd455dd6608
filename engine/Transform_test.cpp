#include "engine/Transform.h"

#include <cstring>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class TransformTest : public testing::EngineTest {};

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
  if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString(5) << " vs " << b.ToString(5);
}

::testing::AssertionResult Near(Quaternion a, Quaternion b) {
  if (Quaternion::Angle(a, b) <= 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// A parent and child with the given poses.
struct Pair {
  Ref<GameObject> parent;
  Ref<GameObject> child;
};

Pair MakePair(const Pose& p, const Pose& c) {
  Pair pair{GameObject::Create("parent"), GameObject::Create("child")};
  pair.child->transform()->SetParent(pair.parent->transform());
  auto pt = pair.parent->transform();
  pt->SetLocalPosition(p.position);
  pt->SetLocalEulerAngles(p.euler);
  pt->SetLocalScale(p.scale);
  auto ct = pair.child->transform();
  ct->SetLocalPosition(c.position);
  ct->SetLocalEulerAngles(c.euler);
  ct->SetLocalScale(c.scale);
  return pair;
}

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-2, 0.5f, 4}, {30, 45, 60}, {2, 2, 2}},
    {{0.3f, -1, 2}, {10, -70, 5}, {1, 3, 0.5f}},
};

TEST_F(TransformTest, WorldPoseComposesParentAndLocal) {
  auto pair = MakePair(kPoses[1], {{1, 0, 0}, {0, 90, 0}, {1, 1, 1}});
  auto c = pair.child->transform();
  EXPECT_TRUE(Near(c->position(), {1, 2, 2}));  // +x turned 90 degrees about y is -z
  EXPECT_TRUE(Near(c->rotation(), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(Near(c->forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(c->right(), {-1, 0, 0}));
  EXPECT_TRUE(Near(c->up(), {0, 1, 0}));
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
  const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {-3, 2.5f, 7}, {0.1f, -0.2f, 0.3f}};
  for (const Pose& p : kPoses) {
    for (const Pose& c : kPoses) {
      auto pair = MakePair(p, c);
      auto t = pair.child->transform();
      for (Vector3 v : samples) {
        EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(v)), v));
        EXPECT_TRUE(Near(t->InverseTransformDirection(t->TransformDirection(v)), v));
        EXPECT_TRUE(Near(t->InverseTransformVector(t->TransformVector(v)), v));
        EXPECT_TRUE(Near(t->TransformPoint(v), t->localToWorldMatrix().MultiplyPoint3x4(v)));
        EXPECT_NEAR(t->TransformDirection(v).magnitude(), v.magnitude(), 1e-4f);
      }
      EXPECT_TRUE(Near(t->position(), t->TransformPoint(Vector3::zero())));
    }
  }
}

TEST_F(TransformTest, SettingWorldPoseUnderAParentKeepsIt) {
  for (const Pose& p : kPoses) {
    auto pair = MakePair(p, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
    auto t = pair.child->transform();
    t->SetPosition({5, -1, 2});
    t->SetRotation(Quaternion::Euler(20, 30, 40));
    EXPECT_TRUE(Near(t->position(), {5, -1, 2}));
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(20, 30, 40)));
  }
}

TEST_F(TransformTest, APositionGivenInAnAncestorsFrameLandsWhereThatFrameMapsIt) {
  const Ref<GameObject> top = GameObject::Create("Top");
  top->transform()->SetPosition({1, 2, 3});
  top->transform()->SetRotation(Quaternion::Euler(0, 40, 10));
  const Ref<GameObject> body = GameObject::Create("Body", top->transform());
  body->transform()->SetLocalPosition({0.5f, 0, -1});
  body->transform()->SetLocalRotation(Quaternion::Euler(15, -30, 0));
  const Ref<GameObject> hand = GameObject::Create("Hand", body->transform());
  hand->transform()->SetLocalPosition({0.2f, 1, 0.3f});
  hand->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
  hand->transform()->SetLocalScale({2, 0.5f, 1});
  const Ref<GameObject> racket = GameObject::Create("Racket", hand->transform());
  const Ref<GameObject> stranger = GameObject::Create("Stranger");
  stranger->transform()->SetPosition({-4, 0, 9});
  const Vector3 point{0.3f, 1.2f, 0.4f};
  // A direct child, one further down, and an "ancestor" that is not one (taken as world space).
  hand->transform()->SetPositionIn(*body->transform(), point);
  EXPECT_TRUE(Near(hand->transform()->position(), body->transform()->TransformPoint(point)));
  EXPECT_TRUE(Near(hand->transform()->localPosition(), point));
  racket->transform()->SetPositionIn(*body->transform(), point + Vector3(0.1f, 0, 0));
  EXPECT_TRUE(Near(racket->transform()->position(), body->transform()->TransformPoint(point + Vector3(0.1f, 0, 0))));
  racket->transform()->SetPositionIn(*stranger->transform(), point);
  EXPECT_TRUE(Near(racket->transform()->position(), stranger->transform()->TransformPoint(point)));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  for (const Pose& p : kPoses) {
    auto a = GameObject::Create("a");
    auto b = MakePair(p, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}).parent;
    auto t = a->transform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(Quaternion::Euler(0, 30, 0));
    ASSERT_TRUE(t->SetParent(b->transform()));
    EXPECT_TRUE(Near(t->position(), {1, 2, 3}));
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(0, 30, 0)));
    if (p.scale.x == p.scale.y && p.scale.y == p.scale.z) {
      EXPECT_TRUE(Near(t->lossyScale(), {1, 1, 1}));
    }
    ASSERT_TRUE(t->SetParent({}));
    EXPECT_TRUE(Near(t->position(), {1, 2, 3}));
    EXPECT_TRUE(Near(t->localPosition(), {1, 2, 3}));
  }
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  b->transform()->SetPosition({10, 0, 0});
  a->transform()->SetLocalPosition({1, 0, 0});
  a->transform()->SetParent(b->transform(), false);
  EXPECT_TRUE(Near(a->transform()->position(), {11, 0, 0}));
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b", a->transform());
  auto c = GameObject::Create("c", b->transform());
  LogCapture log;
  EXPECT_FALSE(a->transform()->SetParent(c->transform()));
  EXPECT_FALSE(a->transform()->SetParent(a->transform()));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_FALSE(a->transform()->parent());
  EXPECT_EQ(c->transform()->root(), a->transform());
}

TEST_F(TransformTest, LossyScaleMultipliesDownTheHierarchy) {
  auto pair = MakePair({{0, 0, 0}, {0, 0, 0}, {2, 3, 4}}, {{0, 0, 0}, {0, 0, 0}, {0.5f, 2, 1}});
  EXPECT_TRUE(Near(pair.child->transform()->lossyScale(), {1, 6, 4}));
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  auto t = GameObject::Create("t")->transform();
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 1});
  EXPECT_TRUE(Near(t->position(), {1, 0, 0}));
  t->Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(Near(t->position(), {1, 0, 1}));
  t->Rotate({0, 90, 0});
  EXPECT_TRUE(Near(t->forward(), {0, 0, -1}));
  t->Rotate({1, 0, 0}, 90, Space::World);
  EXPECT_TRUE(Near(t->forward(), {0, 1, 0}));
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{0, 0, 5});
  EXPECT_TRUE(Near(t->forward(), {0, 0, 1}));
  t->SetPosition({1, 0, 0});
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Near(t->position(), {0, 0, -1}));
}

TEST_F(TransformTest, ChildrenFindAndSiblingOrder) {
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a", root->transform());
  auto b = GameObject::Create("b", root->transform());
  auto a1 = GameObject::Create("x", a->transform());
  auto b1 = GameObject::Create("x", b->transform());
  auto deep = GameObject::Create("deep", a1->transform());
  auto r = root->transform();
  ASSERT_EQ(r->childCount(), 2);
  EXPECT_EQ(r->GetChild(1), b->transform());
  EXPECT_EQ(r->Find("b"), b->transform());
  EXPECT_EQ(r->Find("a/x/deep"), deep->transform());
  EXPECT_FALSE(r->Find("x")) << "Find looks at direct children only";
  EXPECT_FALSE(r->Find("a/nothing"));
  EXPECT_EQ(r->FindDeep("x"), a1->transform()) << "depth-first in child order";
  EXPECT_EQ(r->FindDeep("deep"), deep->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(r->FindDeep("x"), b1->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  LogCapture log;
  EXPECT_FALSE(r->GetChild(5));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParent) {
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a", root->transform());
  GameObject::Create("b", root->transform());
  Object::DestroyImmediate(a);
  ASSERT_EQ(root->transform()->childCount(), 1);
  EXPECT_EQ(root->transform()->GetChild(0)->name(), "b");
}

// The world values straight from the parent chain, computed afresh each time.
Vector3 ChainPosition(const Transform& t) {
  Vector3 p = t.localPosition();
  for (Ref<Transform> a = t.parent(); a; a = a->parent()) {
    p = a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), p);
  }
  return p;
}

Quaternion ChainRotation(const Transform& t) {
  Quaternion q = t.localRotation();
  for (Ref<Transform> a = t.parent(); a; a = a->parent()) q = a->localRotation() * q;
  return q;
}

Vector3 ChainInversePoint(const Transform& t, Vector3 p) {
  if (Ref<Transform> a = t.parent()) p = ChainInversePoint(*a, p);
  const Vector3 v = Quaternion::Inverse(t.localRotation()) * (p - t.localPosition());
  const Vector3 s = t.localScale();
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}

Vector3 ChainInverseVector(const Transform& t, Vector3 v) {
  if (Ref<Transform> a = t.parent()) v = ChainInverseVector(*a, v);
  v = Quaternion::Inverse(t.localRotation()) * v;
  const Vector3 s = t.localScale();
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The kept world values are exactly those of the chain after every kind of change: read all of
// them (so they are kept), change one transform, and compare every transform bit for bit.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChange) {
  struct Case {
    const char* name;
    std::function<void(const std::vector<Ref<Transform>>&, const Ref<Transform>&)> change;
  };
  const Vector3 up = Vector3::up();
  const std::vector<Case> cases = {
      {"root local position",
       [](auto& c, auto&) {
         c[0]->SetLocalPosition({1.5f, -2, 0.25f});
       }},
      {"middle local rotation", [](auto& c, auto&) { c[1]->SetLocalRotation(Quaternion::Euler(10, 70, -5)); }},
      {"middle euler angles",
       [](auto& c, auto&) {
         c[1]->SetLocalEulerAngles({0, -33, 12});
       }},
      {"root scale to unit", [](auto& c, auto&) { c[0]->SetLocalScale(Vector3::one()); }},
      {"middle scale from unit",
       [](auto& c, auto&) {
         c[2]->SetLocalScale({0.5f, 3, 1});
       }},
      {"world position",
       [](auto& c, auto&) {
         c[1]->SetPosition({-0.3f, 0.9f, 4});
       }},
      {"world rotation", [](auto& c, auto&) { c[2]->SetRotation(Quaternion::Euler(45, 0, 20)); }},
      {"position and rotation",
       [](auto& c, auto&) {
         c[1]->SetPositionAndRotation({2, 2, 2}, Quaternion::Euler(0, 90, 0));
       }},
      {"translate self",
       [](auto& c, auto&) {
         c[0]->Translate({0.1f, 0, 0.7f});
       }},
      {"translate world",
       [](auto& c, auto&) {
         c[2]->Translate({0.1f, 0, 0.7f}, Space::World);
       }},
      {"rotate self",
       [](auto& c, auto&) {
         c[1]->Rotate({0, 15, 0});
       }},
      {"rotate world",
       [](auto& c, auto&) {
         c[1]->Rotate({5, 0, 0}, Space::World);
       }},
      {"rotate axis", [up](auto& c, auto&) { c[0]->Rotate(up, 25.0f, Space::Self); }},
      {"rotate around",
       [up](auto& c, auto&) {
         c[2]->RotateAround({1, 0, 1}, up, 40.0f);
       }},
      {"look at",
       [](auto& c, auto&) {
         c[1]->LookAt(Vector3{3, 1, -2});
       }},
      {"reparent keeping the pose", [](auto& c, auto& other) { c[1]->SetParent(other); }},
      {"reparent without the pose", [](auto& c, auto& other) { c[1]->SetParent(other, false); }},
      {"to the top level", [](auto& c, auto&) { c[2]->SetParent(Ref<Transform>()); }},
      {"new parent then it moves",
       [](auto& c, auto& other) {
         c[2]->SetParent(other, false);
         other->SetLocalPosition({0, 5, 0});
       }},
      {"a top-level object taken under a parent",
       [](auto& c, auto& other) {
         c[2]->SetParent(Ref<Transform>());
         c[3]->position();
         c[3]->rotation();
         c[2]->SetParent(other, false);
       }},
      {"child added then parent turns",
       [](auto& c, auto&) {
         GameObject::Create("late", c[3]);
         c[0]->Rotate({0, 0, 30});
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<Ref<Transform>> chain;
    Ref<Transform> parent;
    const Pose poses[] = {{{1, 2, 3}, {0, 30, 0}, {2, 2, 2}},
                          {{0.5f, 0, -1}, {10, 0, 5}, {1, 1, 1}},
                          {{0, 0.2f, 0.1f}, {0, -80, 0}, {1, 0.5f, 1}},
                          {{0.3f, 1, 0}, {0, 0, 0}, {1, 1, 1}}};
    for (const Pose& pose : poses) {
      Ref<Transform> t = GameObject::Create("t", parent)->transform();
      t->SetLocalPosition(pose.position);
      t->SetLocalEulerAngles(pose.euler);
      t->SetLocalScale(pose.scale);
      chain.push_back(t);
      parent = t;
    }
    Ref<Transform> other = GameObject::Create("other")->transform();
    other->SetLocalPosition({-1, 0, 2});
    other->SetLocalEulerAngles({0, 120, 0});
    auto all = chain;
    all.push_back(other);
    for (const Ref<Transform>& t : all) {
      t->position();
      t->rotation();
    }
    test.change(chain, other);
    for (const Ref<Transform>& t : all) {
      for (int read = 0; read < 2; ++read) {
        EXPECT_TRUE(SameBits(t->position(), ChainPosition(*t))) << t->position().ToString(7);
        EXPECT_TRUE(SameBits(t->rotation(), ChainRotation(*t))) << t->rotation().ToString(7);
      }
      for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Transform> child = t->GetChild(i);
        EXPECT_TRUE(SameBits(child->position(), ChainPosition(*child)));
      }
      const Vector3 probe{0.7f, -1.3f, 2.9f};
      EXPECT_TRUE(SameBits(t->InverseTransformPoint(probe), ChainInversePoint(*t, probe)));
    }
  }
}

// Short and very deep chains (past the steps walked without recursion) invert as the chain does.
TEST_F(TransformTest, InversesOfLongChainsMatchTheChain) {
  for (const int depth : {1, 2, 31, 32, 33, 70}) {
    SCOPED_TRACE(depth);
    Ref<Transform> t;
    for (int i = 0; i < depth; ++i) {
      t = GameObject::Create("t", t)->transform();
      t->SetLocalPosition({0.1f * static_cast<float>(i % 7), 0.3f, -0.2f});
      t->SetLocalEulerAngles({static_cast<float>(i % 5) * 7.0f, 11.0f, static_cast<float>(i % 3)});
      if (i % 4 == 1) t->SetLocalScale({1.0f, 1.5f, 0.5f});
      if (i % 9 == 4) t->SetLocalScale({0.0f, 1.0f, 2.0f});
    }
    const Vector3 probe{1.25f, -0.5f, 3.0f};
    EXPECT_TRUE(SameBits(t->InverseTransformPoint(probe), ChainInversePoint(*t, probe)));
    EXPECT_TRUE(SameBits(t->InverseTransformVector(probe), ChainInverseVector(*t, probe)));
  }
}

}  // namespace
}  // namespace engine
