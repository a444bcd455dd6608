#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Counts the contacts that begin on its object.
class ContactLog : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override { contacts.push_back(collision); }
  std::vector<Collision> contacts;
};

std::shared_ptr<PhysicMaterial> Material(float bounciness, PhysicMaterialCombine rule = PhysicMaterialCombine::Average,
                                         float friction = 0.6f) {
  auto m = std::make_shared<PhysicMaterial>();
  m->bounciness = bounciness;
  m->bounceCombine = rule;
  m->dynamicFriction = friction;
  m->staticFriction = friction;
  return m;
}

class RigidbodyTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Log::SetEchoToStderr(false);
    Physics::ResetSettings();
    Runtime::SetFrameRate(50);  // one 0.02 s fixed step per frame
  }
  void TearDown() override {
    EngineTest::TearDown();
    Log::SetEchoToStderr(true);
    Physics::ResetSettings();
    Runtime::SetFrameRate(60);
  }

  Ref<PlaneCollider> Floor(std::shared_ptr<PhysicMaterial> material) {
    Ref<GameObject> floor = GameObject::Create("Floor");
    Ref<PlaneCollider> plane = floor->AddComponent<PlaneCollider>();
    plane->sharedMaterial = std::move(material);
    return plane;
  }
  Ref<Rigidbody> Ball(Vector3 position, std::shared_ptr<PhysicMaterial> material = nullptr) {
    Ref<GameObject> ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(position);
    Ref<SphereCollider> sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.02f;
    sphere->sharedMaterial = std::move(material);
    Ref<Rigidbody> body = ball->AddComponent<Rigidbody>();
    body->mass = 0.0027f;
    body->angularDrag = 0.0f;
    return body;
  }
  // Steps until the ball has bounced once; the upward speed just after.
  static float FirstReboundSpeed(const Ref<Rigidbody>& body) {
    for (int i = 0; i < 200; ++i) {
      Runtime::Step();
      if (body->velocity.y > 0.0f) return body->velocity.y;
    }
    return 0.0f;
  }
};

TEST_F(RigidbodyTest, BounceTakesTheCombinedBouncinessOfBothMaterials) {
  using R = PhysicMaterialCombine;
  struct Case {
    float ball;
    R ballRule;
    float floor;
    R floorRule;
    float expected;
  };
  const Case cases[] = {
      {0.8f, R::Average, 0.6f, R::Average, 0.7f},   {0.8f, R::Minimum, 0.6f, R::Average, 0.6f},
      {0.8f, R::Average, 0.6f, R::Multiply, 0.48f}, {0.8f, R::Maximum, 0.2f, R::Minimum, 0.8f},
      {0.5f, R::Minimum, 0.9f, R::Maximum, 0.9f},  // maximum outranks minimum
      {0.5f, R::Multiply, 0.9f, R::Minimum, 0.45f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Runtime::Reset();
    Floor(Material(c.floor, c.floorRule));
    Ref<Rigidbody> body = Ball({0, 1.0f, 0}, Material(c.ball, c.ballRule));
    body->velocity = {0, -4.0f, 0};
    float impact = 0.0f;
    for (int i = 0; i < 200 && body->velocity.y <= 0.0f; ++i) {
      impact = -body->velocity.y;
      Runtime::Step();
    }
    // The step that touches adds one more step of gravity before the bounce.
    EXPECT_NEAR(body->velocity.y, c.expected * (impact + 9.81f * Time::fixedDeltaTime()), 1e-3f);
    EXPECT_GE(body->transform()->position().y, 0.02f - 1e-5f);
  }
}

TEST_F(RigidbodyTest, SlowContactsDoNotBounceAndTheBallComesToRest) {
  Floor(Material(1.0f, PhysicMaterialCombine::Maximum));
  Ref<Rigidbody> body = Ball({0, 0.02f, 0}, Material(1.0f));
  body->velocity = {0, -0.3f, 0};  // below the bounce threshold
  Runtime::Run(5);
  EXPECT_NEAR(body->velocity.y, 0.0f, 1e-6f);
  EXPECT_NEAR(body->transform()->position().y, 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityDampingAndKinematicBodies) {
  Ref<Rigidbody> falling = Ball({0, 10, 0});
  Ref<Rigidbody> floating = Ball({1, 10, 0});
  floating->useGravity = false;
  floating->velocity = {1, 0, 0};
  floating->drag = 0.5f;
  Ref<Rigidbody> held = Ball({2, 10, 0});
  held->isKinematic = true;
  held->velocity = {5, 5, 5};
  Runtime::Run(50);  // one second
  EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(falling->transform()->position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
  EXPECT_NEAR(floating->velocity.x, std::pow(1.0f - 0.5f * 0.02f, 50.0f), 1e-4f);
  EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-6f);
  EXPECT_EQ(held->transform()->position(), Vector3(2, 10, 0));
  // Forces act over a step; impulses at once.
  floating->drag = 0.0f;
  floating->velocity = Vector3::zero();
  floating->AddForce({0.0027f, 0, 0}, ForceMode::Impulse);
  floating->AddForce({0, 0, 0.0027f * 50.0f}, ForceMode::Force);
  Runtime::Step();
  EXPECT_NEAR(floating->velocity.x, 1.0f, 1e-5f);
  EXPECT_NEAR(floating->velocity.z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ContactBeginsAreReportedOnceToBothObjects) {
  Ref<PlaneCollider> floor = Floor(Material(0.0f));
  Ref<ContactLog> floorLog = floor->gameObject()->AddComponent<ContactLog>();
  Ref<Rigidbody> body = Ball({0, 0.1f, 0});
  Ref<ContactLog> ballLog = body->gameObject()->AddComponent<ContactLog>();
  body->velocity = {0, -3, 0};
  Runtime::Run(30);  // lands and rests
  ASSERT_EQ(ballLog->contacts.size(), 1u);
  ASSERT_EQ(floorLog->contacts.size(), 1u);
  const Collision& hit = ballLog->contacts[0];
  EXPECT_TRUE(hit.collider == floor);
  EXPECT_EQ(hit.normal, Vector3::up());
  EXPECT_LT(hit.relativeVelocity.y, -3.0f);
  EXPECT_TRUE(floorLog->contacts[0].rigidbody == body);
  // Lifted off and dropped again: a new contact.
  body->transform()->SetPosition({0, 0.5f, 0});
  Runtime::Run(30);
  EXPECT_EQ(ballLog->contacts.size(), 2u);
}

// Writes "receiver<-other" for every contact that begins on its object ("(gone)" for an other
// object destroyed meanwhile), then runs an optional hook.
class ContactHook : public Component {
 public:
  ContactHook(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}
  void OnCollisionEnter(const Collision& collision) override {
    log_.push_back(label_ + "<-" + (collision.gameObject ? collision.gameObject->name() : "(gone)"));
    if (hook) {
      auto h = hook;  // the hook may replace itself
      h(*this);
    }
  }
  std::function<void(ContactHook&)> hook;

 private:
  std::string label_;
  std::vector<std::string>& log_;
};

TEST_F(RigidbodyTest, ContactCallbacksRunAfterTheStepAndSkipWhatTheyDestroy) {
  struct Objects {
    Ref<GameObject> floor, a, b;
    Ref<ContactHook> aSecond;
  };
  struct Case {
    const char* name;
    std::function<void(const Objects&)> inFirstCallback;  // A's first component
    std::vector<std::string> expected;
    const char* error = nullptr;
  };
  const Case cases[] = {
      {"nothing",
       [](const Objects&) {},
       {"A<-Floor", "A2<-Floor", "Floor<-A", "B<-Floor", "Floor<-B", "C<-Floor", "Floor<-C"}},
      {"its own object",
       [](const Objects& w) { Object::DestroyImmediate(w.a); },
       {"A<-Floor", "Floor<-(gone)", "B<-Floor", "Floor<-B", "C<-Floor", "Floor<-C"}},
      {"another body's object",
       [](const Objects& w) { Object::DestroyImmediate(w.b); },
       {"A<-Floor", "A2<-Floor", "Floor<-A", "Floor<-(gone)", "C<-Floor", "Floor<-C"}},
      {"a later component of its object",
       [](const Objects& w) { Object::DestroyImmediate(w.aSecond); },
       {"A<-Floor", "Floor<-A", "B<-Floor", "Floor<-B", "C<-Floor", "Floor<-C"}},
      {"the fixed collider's object",
       [](const Objects& w) { Object::DestroyImmediate(w.floor); },
       {"A<-Floor", "A2<-(gone)", "B<-(gone)", "C<-(gone)"}},
      {"nothing, but it throws",
       [](const Objects&) { throw std::runtime_error("boom"); },
       {"A<-Floor", "A2<-Floor", "Floor<-A", "B<-Floor", "Floor<-B", "C<-Floor", "Floor<-C"},
       "Exception in OnCollisionEnter of A ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    std::vector<std::string> log;
    Objects w;
    Ref<PlaneCollider> floor = Floor(Material(0.8f));
    w.floor = floor->gameObject();
    w.floor->AddComponent<ContactHook>("Floor", log);
    std::vector<Ref<Rigidbody>> bodies;
    for (const char* name : {"A", "B", "C"}) {
      Ref<Rigidbody> body = Ball({static_cast<float>(bodies.size()), 0.1f, 0}, Material(0.8f));
      body->gameObject()->SetName(name);
      body->velocity = {0, -3, 0};
      body->gameObject()->AddComponent<ContactHook>(name, log);
      bodies.push_back(body);
    }
    w.a = bodies[0]->gameObject();
    w.b = bodies[1]->gameObject();
    w.aSecond = w.a->AddComponent<ContactHook>("A2", log);
    float cSpeedInFirstCallback = 0.0f;
    w.a->GetComponent<ContactHook>()->hook = [&](ContactHook& self) {
      self.hook = nullptr;
      cSpeedInFirstCallback = bodies[2]->velocity.y;
      c.inFirstCallback(w);
    };
    LogCapture errors;
    for (int i = 0; i < 50 && log.empty(); ++i) Runtime::Step();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(errors.Count(LogLevel::Error), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_TRUE(errors.Contains(c.error));
      EXPECT_TRUE(errors.Contains("ContactHook): boom"));
    }
    EXPECT_GT(cSpeedInFirstCallback, 0.0f) << "the last body had bounced before the first callback";
    for (const auto& body : bodies) {
      if (body) {
        EXPECT_GT(body->velocity.y, 0.0f) << body->gameObject()->name() << " finished its step";
      }
    }
    // The next steps report nothing new and touch nothing freed.
    log.clear();
    Runtime::Run(3);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(RigidbodyTest, BoxTopAndSideBounces) {
  Ref<GameObject> table = GameObject::Create("Table");
  table->transform()->SetPosition({0, 0.38f, 0});
  Ref<BoxCollider> box = table->AddComponent<BoxCollider>();
  box->size = {1.5f, 0.76f, 2.74f};
  box->sharedMaterial = Material(0.8f, PhysicMaterialCombine::Maximum, 0.0f);
  // Onto the top.
  Ref<Rigidbody> top = Ball({0, 1.0f, 0}, Material(0.0f, PhysicMaterialCombine::Average, 0.0f));
  top->velocity = {0, -3, 0};
  EXPECT_GT(FirstReboundSpeed(top), 2.0f);
  EXPECT_GE(top->transform()->position().y, 0.78f - 1e-4f);
  // Against the end face.
  Ref<Rigidbody> side = Ball({0, 0.5f, 1.6f}, Material(0.0f, PhysicMaterialCombine::Average, 0.0f));
  side->useGravity = false;
  side->velocity = {0, 0, -4};
  Runtime::Run(20);
  EXPECT_NEAR(side->velocity.z, 3.2f, 1e-3f);
  EXPECT_GE(side->transform()->position().z, 1.37f + 0.02f - 1e-4f);
}

TEST_F(RigidbodyTest, FrictionTurnsASlidingBallIntoARollingOne) {
  Floor(Material(0.0f, PhysicMaterialCombine::Average, 0.5f));
  Ref<Rigidbody> body = Ball({0, 0.02f, 0}, Material(0.0f, PhysicMaterialCombine::Average, 0.5f));
  body->velocity = {0, 0, 2};
  Runtime::Run(50);
  // Rolling: the contact point stands still, v.z = ω.x · r, at 5/7 of the start speed.
  EXPECT_NEAR(body->velocity.z, 2.0f * 5.0f / 7.0f, 0.02f);
  EXPECT_NEAR(body->angularVelocity.x * 0.02f, body->velocity.z, 0.02f);
}

}  // namespace
}  // namespace engine
