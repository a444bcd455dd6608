/*
 * Runs a ball through whole engine frames and compares its clock, its hand-over to the rigid body,
 * its serve and its contacts with values worked out by hand. The fixture builds the ball from
 * engine components and points its two callbacks at contacts_ and missedServes_, which the tests
 * then read. A flight gets into the ball's sequence through FlyStraight, StartServe or the rally's
 * simulator, and moves the ball while the body is kinematic. Contacts take two steps: they are
 * queued when reported and reach the callback when the queue is delivered.
 */
#include "match/ball/PhysicsBall.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;

// The test's own copy of a contact. The ball empties its queue after delivery, so the callback has
// to keep the values.
struct Contact {
  Vector3 point;
  Vector3 velocity;
  HitObjectTag tag;
};

class PhysicsBallTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::InitState(7);
    engine::Runtime::SetFrameRate(60);
    // The body and the collider are on the object before PhysicsBall is added; the first test
    // expects the ball to know its body and the radius 0.02 without further calls.
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
    object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
    object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    ball_ = object->AddComponent<PhysicsBall>();
    ball_->ballHitTableSounds = {"table1", "table2"};
    ball_->ballHitFloorSounds = {"floor"};
    ball_->onContactsQueued = [this](MatchBall& b) {
      for (const MatchBall::Contact& c : b.contacts()) contacts_.push_back({c.hitPoint, c.hitVel, c.hitObject});
    };
    ball_->onMissedServe = [this] { ++missedServes_; };
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Tests change the frame rate, so 60 is put back for whatever runs next in the process.
    engine::Runtime::SetFrameRate(60);
  }

  // One straight stage without gravity from start at velocity for duration seconds.
  void FlyStraight(Vector3 start, Vector3 velocity, float duration, Vector3 spin = {}) {
    ball_->flightSequence.ClearStages();
    flight_.gravity = Vector3::zero();
    FlightParams p;
    p.position = start;
    p.velocity = velocity;
    p.angularVelocity = spin;
    flight_.SetInitialConditions(p, ball_.get());
    flight_.Reset();
    // The end of this stage counts as a Floor contact wherever the ball is by then, even at height
    // 1.
    ball_->flightSequence.AddStage(&flight_, p, duration, false, HitObjectTag::Floor);
    ball_->flightSequence.Reset();
    ball_->SetKinematic(true);
  }

  engine::Ref<PhysicsBall> ball_;
  // The sequence is given a pointer to this flight, so it has to outlive FlyStraight and cannot be
  // a local there.
  GravityBallFlight flight_;
  std::vector<Contact> contacts_;
  int missedServes_ = 0;
};

TEST_F(PhysicsBallTest, CreatedKinematicWithItsCallbackBound) {
  engine::Ref<engine::Rigidbody> body = ball_->cachedRigidbody();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(ball_->framerateScale, 1.0f);
  // The count starts at 1 because the initial share of 1 weighs as the first sample of the running
  // mean.
  EXPECT_EQ(ball_->updateCount, 1);
  EXPECT_FLOAT_EQ(ball_->flightSequence.radius, 0.02f);
  ball_->SetKinematic(false);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  // A velocity other than zero first, so that the zero below can only come from turning kinematic.
  body->velocity = {1, 2, 3};
  ball_->SetKinematic(true);
  EXPECT_EQ(body->velocity, Vector3::zero());
}

// Game time per frame is capped at 1/24 s times the game timescale. At 12 fps a frame lasts 1/12
// s, so the flight advances 1/24 s, a share of 0.5, and ten frames give 10/24 = 0.417 s. At 60 fps
// and half pace the step of 1/120 s is below the cap of 1/48 s, so the share stays 1.
TEST_F(PhysicsBallTest, StepIsCappedAtOneTwentyFourthOfASecondOfGameTime) {
  struct Case {
    int fps;
    float gameTimescale;
    float stepPerFrame;
    float shareAfterManyFrames;
  };
  const Case cases[] = {
      {12, 1.0f, 1.0f / 24.0f, 0.5f},  {24, 1.0f, 1.0f / 24.0f, 1.0f},
      {60, 1.0f, 1.0f / 60.0f, 1.0f},  {12, 0.5f, 1.0f / 48.0f, 0.5f},  // the cap scales with game time too
      {60, 0.5f, 1.0f / 120.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    engine::Runtime::Reset();
    // A new ball for each case, since the running mean and the count carry over between frames.
    // SetUp sets 60 fps, so the case's own rate has to follow it.
    SetUp();
    engine::Runtime::SetFrameRate(c.fps);
    // The flight must outlast the run: 1000 frames of at most 1/24 s are about 42 s, well under
    // 100.
    FlyStraight({0, 1, 0}, {0, 0, 0.1f}, 100.0f);
    ZbGameTime::SetGameTimescale(c.gameTimescale);
    engine::Runtime::Run(10);
    EXPECT_NEAR(ball_->flightSequence.flightTime, 10.0f * c.stepPerFrame, 1e-4f);
    engine::Runtime::Run(990);
    // The running mean starts from 1 and tends to the frame's share.
    const float n = 1000.0f;
    // For a share of 0.5 the mean is (1 + 500) / 1001 = 0.5005; the starting 1 still shows
    // slightly.
    EXPECT_NEAR(ball_->framerateScale, (1.0f + n * c.shareAfterManyFrames) / (n + 1.0f), 1e-3f);
    EXPECT_EQ(ball_->updateCount, 1001);
    ZbGameTime::SetGameTimescale(1.0f);
  }
}

// Paused frames are still counted, from 1 to 6, but neither the mean nor the flight time moves.
TEST_F(PhysicsBallTest, PausedGameLeavesTheShareAlone) {
  FlyStraight({0, 1, 0}, {0, 0, 0.1f}, 100.0f);
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Run(5);
  EXPECT_EQ(ball_->framerateScale, 1.0f);
  EXPECT_EQ(ball_->flightSequence.flightTime, 0.0f);
  EXPECT_EQ(ball_->updateCount, 6);
  engine::Time::SetTimeScale(1.0f);
}

// The height 0.005 is under the radius 0.02, so the step raises the centre to 0.02 and leaves x
// and z alone. The previous position is the raised one too, so the lift does not look like
// movement.
TEST_F(PhysicsBallTest, BallRestingBelowItsRadiusIsLiftedFirst) {
  ball_->transform()->SetPosition({0.3f, 0.005f, 1.0f});
  engine::Runtime::Step();
  EXPECT_EQ(ball_->position(), Vector3(0.3f, 0.02f, 1.0f));
  EXPECT_EQ(ball_->prevPosition, Vector3(0.3f, 0.02f, 1.0f));
}

TEST_F(PhysicsBallTest, EndOfTheFlightHandsTheBallToTheRigidBody) {
  FlyStraight({0, 1, 0}, {0, 0, 2}, 0.1f, {1, 0, 0});
  engine::Ref<engine::Rigidbody> body = ball_->cachedRigidbody();
  int frames = 0;
  // 0.1 s at 60 fps is about six frames; the limit of 100 keeps a flight that never ends from
  // hanging the test.
  while (ball_->flightSequence.isActive() && frames < 100) {
    engine::Runtime::Step();
    ++frames;
    // Asked again because the step just made may have ended the flight, and then the body is no
    // longer kinematic.
    if (ball_->flightSequence.isActive()) {
      EXPECT_TRUE(body->isKinematic);
      EXPECT_NEAR(ball_->position().z, ball_->flightSequence.flightTime * 2.0f, 1e-5f);
    }
  }
  // In the frame the last stage ended (and raised its contact) the body took over.
  ASSERT_EQ(contacts_.size(), 1u);
  EXPECT_EQ(contacts_[0].tag, HitObjectTag::Floor);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(body->velocity, Vector3(0, 0, 2));
  // 2π rad per revolution, plus the shown roll of 10 about -(v̂ × up) = +x.
  EXPECT_NEAR(body->angularVelocity.x, 2.0f * 3.1415927f + 10.0f, 1e-4f);
  EXPECT_EQ(ball_->lastVelocity, Vector3::zero());
  EXPECT_FALSE(ball_->wasFlightActiveAtLastUpdate);
  // From here the physics moves it.
  const Vector3 handedOver = ball_->position();
  engine::Runtime::Run(3);  // at least one fixed step
  EXPECT_GT(ball_->position().z, handedOver.z);
}

TEST_F(PhysicsBallTest, MissedServeIsRaisedOnceAndTossContactsStaySilent) {
  // The toss's debug lines are written with the configuration's debug switch on.
  struct DebugConfig {
    // The configuration is shared by the process, so the destructor takes it back even when a
    // failed ASSERT leaves the test early.
    DebugConfig() {
      auto config = std::make_shared<ConfigBase>();
      config->debug = true;
      ConfigBase::SetInstance(config);
    }
    ~DebugConfig() { ConfigBase::ResetInstance(); }
  } debugConfig;
  ball_->SetPosition({0.2f, 1.1f, -1.5f});
  engine::LogCapture log;
  // A pace of -1 leaves remoteFrameTimescale at 1, while the 0.5 in the next test is taken as it
  // is.
  ball_->StartServe({0, 1.5f, 0}, -1.0f);
  EXPECT_TRUE(ball_->startedServe);
  EXPECT_TRUE(log.Has("start serve velocity: (0.00, 1.50, 0.00)"));
  EXPECT_FLOAT_EQ(ball_->remoteFrameTimescale, 1.0f);
  // ½·g·t² + 1.5·t + 1.1 = 0.
  const float g = engine::Physics::gravity.y;
  // Because g is negative, the root with the minus sign is the positive one. With g = -9.81, for
  // example, it is (-1.5 - 4.88) / -9.81 = 0.65 s.
  const float duration = (-1.5f - std::sqrt(1.5f * 1.5f - 4.0f * 0.5f * g * 1.1f)) / g;
  EXPECT_NEAR(ball_->flightSequence.flightDuration(), duration, 1e-5f);
  EXPECT_NEAR(ball_->flightSequence.timeToLand, duration, 1e-5f);
  EXPECT_EQ(ball_->flightSequence.landingPos, Vector3(0.2f, 0, -1.5f));
  const Vector3 spin = ball_->flightSequence.AngularVelocity();
  EXPECT_LE(spin.magnitude(), ball_->maxServeSpin + 1e-4f);
  EXPECT_TRUE(ball_->cachedRigidbody()->isKinematic);

  // 120 frames are 2 s, far longer than the toss, so a miss raised a second time would be counted.
  for (int i = 0; i < 120; ++i) {
    engine::Runtime::Step();
    // Looked at after the step, so the frame that raises the miss is already exempt from the
    // height limit.
    if (missedServes_ == 0) {
      EXPECT_GE(ball_->position().y, 0.3809575f - 0.1f);
    }
  }
  EXPECT_EQ(missedServes_, 1);
  EXPECT_FALSE(ball_->startedServe);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const engine::LogLine& l) { return l.text == "missed serve"; }),
            1);
  // The toss's end (at height 0, tag None) reaches the match once the serve is missed.
  ASSERT_EQ(contacts_.size(), 1u);
  EXPECT_EQ(contacts_[0].tag, HitObjectTag::None);
  EXPECT_EQ(ball_->lastSound().clip, "floor");
  // The duration is written in its shortest exact form.
  const std::string prefix = "serve flight duration: ";
  // rfind from position 0 can match only at the start of the text, which makes it a prefix test.
  const auto line = std::find_if(log.lines().begin(), log.lines().end(),
                                 [&](const engine::LogLine& l) { return l.text.rfind(prefix, 0) == 0; });
  ASSERT_NE(line, log.lines().end());
  const std::string written = line->text.substr(prefix.size());
  // Reading the text back must give the identical float, and the last digit may not be a padding
  // zero.
  EXPECT_EQ(std::stof(written), ball_->flightSequence.flightDuration()) << written;
  EXPECT_NE(written.back(), '0') << written;
}

TEST_F(PhysicsBallTest, StruckTossIsNoMissedServe) {
  ball_->SetPosition({0.2f, 1.1f, -1.5f});
  ball_->StartServe({0, 1.5f, 0}, 0.5f);
  EXPECT_FLOAT_EQ(ball_->remoteFrameTimescale, 0.5f);
  engine::Runtime::Run(20);
  // The remote pace halves the toss's game time, without the cap.
  EXPECT_NEAR(ball_->timer, 20.0f / 60.0f * 0.5f, 1e-4f);
  ball_->HitOnServe();
  EXPECT_FALSE(ball_->startedServe);
  EXPECT_TRUE(ball_->cachedRigidbody()->isKinematic);
  ball_->flightSequence.ClearStages();
  // Even at half pace these 120 frames add 1 s of game time, which takes the clock past the toss's
  // natural end.
  engine::Runtime::Run(120);
  EXPECT_EQ(missedServes_, 0);
}

// The sound plays as soon as a contact is reported, while the match hears of it on delivery. A
// table contact picks one of two clips, so either is accepted; Net, Floor and None share the floor
// clip.
TEST_F(PhysicsBallTest, ContactsPlayTheirSoundsAndReachTheMatch) {
  ball_->ReportCollision({1, 2, 3}, {0, 1, 0}, HitObjectTag::Table);
  EXPECT_TRUE(contacts_.empty()) << "a contact is queued, not handed over inside the step";
  EXPECT_TRUE(ball_->lastSound().clip == "table1" || ball_->lastSound().clip == "table2");
  EXPECT_EQ(ball_->lastSound().volume, 1.0f);
  for (HitObjectTag tag : {HitObjectTag::Net, HitObjectTag::Floor, HitObjectTag::None}) {
    ball_->ReportCollision({}, {}, tag);
    EXPECT_EQ(ball_->lastSound().clip, "floor");
  }
  EXPECT_EQ(ball_->contacts().size(), 4u);
  ball_->DeliverContacts();
  EXPECT_TRUE(ball_->contacts().empty()) << "the queue is emptied at the step's end";
  ASSERT_EQ(contacts_.size(), 4u);
  EXPECT_EQ(contacts_[0].point, Vector3(1, 2, 3));
  EXPECT_EQ(contacts_[1].tag, HitObjectTag::Net);
  EXPECT_EQ(ball_->soundsPlayed(), 4);
}

TEST_F(PhysicsBallTest, ParentingHoldsTheBall) {
  FlyStraight({0, 1, 0}, {0, 0, 2}, 1.0f);
  engine::Ref<engine::GameObject> hand = engine::GameObject::Create("Hand");
  // Parenting drops the stages and keeps the body kinematic, so neither the old flight nor the
  // physics pulls the ball out of the hand.
  ball_->ParentToObject(hand->transform());
  EXPECT_TRUE(ball_->transform()->parent() == hand->transform());
  EXPECT_EQ(ball_->flightSequence.stageCount(), 0);
  EXPECT_TRUE(ball_->cachedRigidbody()->isKinematic);
  ball_->ResetTimescale();
  EXPECT_EQ(ball_->totalTimeScale(), 1.0f);
}

TEST_F(PhysicsBallTest, MatchBindsItsCallbacksAndReadsTheShot) {
  std::vector<HitObjectTag> seen;
  int missed = 0;
  const auto rally = std::make_shared<RallyContext>();
  // Replaces the callbacks that SetUp installed, so from here contacts go to seen and misses to
  // missed.
  ball_->BindMatch(
      {}, rally,
      [&seen](MatchBall& b) {
        for (const MatchBall::Contact& c : b.contacts()) seen.push_back(c.hitObject);
      },
      [&missed] { ++missed; });
  EXPECT_EQ(&ball_->rally(), rally.get()) << "the ball's flights come from the match's context";
  ball_->ReportCollision({}, {}, HitObjectTag::Net);
  EXPECT_TRUE(seen.empty());
  ball_->DeliverContacts();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], HitObjectTag::Net);
  ball_->onMissedServe();
  EXPECT_EQ(missed, 1);
  ball_->hitParams.quality = 0.8f;
  EXPECT_FLOAT_EQ(ball_->hitQuality(), 0.8f);
  ball_->SetBallInGame(true);
  ball_->SetServeBall(true);
  EXPECT_TRUE(ball_->isBallInGame());
  EXPECT_TRUE(ball_->isServeBall());
  // Stages by the half they start on.
  FlyStraight({0, 1, -1}, {0, 0, 1}, 1.0f);
  EXPECT_TRUE(ball_->HasStageFromTableSide(-1));
  EXPECT_FALSE(ball_->HasStageFromTableSide(1));
}

// A rally shot recorded by the flight simulation and played back by the ball.
TEST_F(PhysicsBallTest, ShotPlaysBackWithTheSameContactsAtEveryFrameRate) {
  flight_testing::ScopedFlightConstants constants;
  MagnusForceAndAirResistanceSquaredBallFlight model;
  FlightParams launch;
  launch.position = {0.2f, 1.0f, -1.6f};
  launch.velocity = {-0.3f, 1.6f, 7.5f};
  launch.angularVelocity = {25, 0, 0};
  std::vector<Contact> reference;
  for (int fps : {12, 24, 30, 60}) {
    SCOPED_TRACE(fps);
    engine::Runtime::SetFrameRate(fps);
    contacts_.clear();
    // The previous pass left the ball to the physics, so it is put back at the launch point and
    // made kinematic again below.
    ball_->SetPosition(launch.position);
    auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &model);
    sim.deltaTime = 0.01f;
    ball_->rally().simulator.FillFlightSequence(ball_->flightSequence, sim);
    ball_->flightSequence.Reset();
    ball_->SetKinematic(true);
    for (int i = 0; i < 20 * fps && ball_->flightSequence.isActive(); ++i) engine::Runtime::Step();
    engine::Runtime::Step();
    ASSERT_EQ(contacts_.size(), 2u);
    EXPECT_EQ(contacts_[0].tag, HitObjectTag::Table);
    EXPECT_GT(contacts_[0].point.z, 0.0f);
    // On the table the contact point is the ball's centre, one radius above the top. On the floor
    // it is near height 0, and the tolerance of 0.01 would not let a radius of 0.02 pass.
    EXPECT_NEAR(contacts_[0].point.y, Table::tabletopy + 0.02f, 1e-6f);
    EXPECT_EQ(contacts_[1].tag, HitObjectTag::Floor);
    EXPECT_NEAR(contacts_[1].point.y, 0.0f, 0.01f);
    if (reference.empty()) reference = contacts_;
    for (size_t i = 0; i < contacts_.size(); ++i) {
      EXPECT_NEAR((contacts_[i].point - reference[i].point).magnitude(), 0.0f, 1e-5f) << i;
      EXPECT_NEAR((contacts_[i].velocity - reference[i].velocity).magnitude(), 0.0f, 1e-4f) << i;
    }
    EXPECT_FALSE(ball_->cachedRigidbody()->isKinematic);
  }
}

}  // namespace
