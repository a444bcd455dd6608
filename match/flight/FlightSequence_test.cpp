#include "match/flight/FlightSequence.h"

#include <vector>

#include <gtest/gtest.h>

#include "match/flight/FlightPool.h"
#include "match/flight/GravityBallFlight.h"

namespace {

using engine::Vector3;

struct Contact {
  Vector3 point;
  Vector3 velocity;
  HitObjectTag tag;
};

// Three constant-velocity stages of 0.4, 0.3 and 1.0 s, each starting where the last one ends.
class FlightSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const float durations[] = {0.4f, 0.3f, 1.0f};
    const HitObjectTag tags[] = {HitObjectTag::Table, HitObjectTag::Net, HitObjectTag::Floor};
    Vector3 start{0.0f, 1.0f, -1.0f};
    for (int i = 0; i < 3; ++i) {
      auto& flight = flights_[i];
      flight.gravity = Vector3::zero();
      FlightParams p;
      p.position = start;
      p.velocity = {0.0f, 0.0f, static_cast<float>(i + 1)};
      p.angularVelocity = {static_cast<float>(i), 0.0f, 0.0f};
      flight.SetInitialConditions(p, nullptr);
      flight.Reset();
      sequence_.AddStage(&flight, p, durations[i], false, tags[i]);
      start = p.position + p.velocity * durations[i];
    }
    sequence_.onCollision = [this](Vector3 point, Vector3 velocity, HitObjectTag tag) {
      contacts_.push_back({point, velocity, tag});
    };
    sequence_.Reset();
  }

  GravityBallFlight flights_[3];
  FlightSequence sequence_;
  std::vector<Contact> contacts_;
};

TEST_F(FlightSequenceTest, StageTimesAndLookups) {
  EXPECT_EQ(sequence_.stageCount(), 3);
  EXPECT_FLOAT_EQ(sequence_.flightDuration(), 1.7f);
  struct Case {
    float time;
    int index;
  };
  const Case cases[] = {{-1.0f, 0}, {0.0f, 0}, {0.39f, 0}, {0.4f, 1}, {0.69f, 1}, {0.71f, 2}, {1.69f, 2}, {5.0f, 2}};
  for (const auto& c : cases) EXPECT_EQ(sequence_.GetStageIndexForTime(c.time), c.index) << c.time;
  EXPECT_FLOAT_EQ(sequence_.GetTimeToStage(&sequence_.stage(2)), 0.7f);
  EXPECT_FLOAT_EQ(sequence_.GetTimeToStage(nullptr), 1.7f);
  EXPECT_FLOAT_EQ(sequence_.stage(2).startTime, 0.7f);
  EXPECT_EQ(sequence_.GetHitObjectTag(-3), HitObjectTag::Table);
  EXPECT_EQ(sequence_.GetHitObjectTag(9), HitObjectTag::Floor);
  // Queries ahead use each stage's own clock.
  EXPECT_NEAR(sequence_.PositionAt(0.5f).z, -1.0f + 0.4f + 0.2f, 1e-6f);
  EXPECT_NEAR(sequence_.VelocityAt(1.0f).z, 3.0f, 1e-6f);
  EXPECT_NEAR(sequence_.AngularVelocityAt(0.45f).x, 1.0f, 1e-6f);
  // Stages by the half they start on: z >= 0 counts as the + side.
  EXPECT_EQ(sequence_.GetStageThatStartsFromTableSide(-1.0f), &sequence_.stage(0));
  EXPECT_EQ(sequence_.GetStageThatStartsFromTableSide(0.0f), &sequence_.stage(2));  // starts at z = 0.2
  EXPECT_EQ(sequence_.GetStageThatStartsFromTableSide(1.0f), &sequence_.stage(2));
}

TEST_F(FlightSequenceTest, UpdateRaisesOneContactPerStageEndWithTheNextStartState) {
  sequence_.Update(0.5f);  // past the first end at 0.4
  ASSERT_EQ(contacts_.size(), 1u);
  EXPECT_EQ(contacts_[0].tag, HitObjectTag::Table);
  EXPECT_EQ(contacts_[0].point, sequence_.stage(1).startParams.position);
  EXPECT_EQ(contacts_[0].velocity, Vector3(0, 0, 2));
  EXPECT_EQ(sequence_.activeStageIndex(), 1);
  EXPECT_NEAR(flights_[1].flightTime, 0.1f, 1e-6f);  // the time beyond the end is kept
  EXPECT_NEAR(sequence_.Position().z, sequence_.stage(1).startParams.position.z + 0.2f, 1e-6f);

  // One update across both remaining ends raises only the first of them; the last follows on the
  // next update although the flight is already over.
  sequence_.Update(1.5f);
  ASSERT_EQ(contacts_.size(), 2u);
  EXPECT_EQ(contacts_[1].tag, HitObjectTag::Net);
  EXPECT_EQ(sequence_.activeStageIndex(), 2);
  EXPECT_FALSE(sequence_.isActive());
  sequence_.Update(0.01f);
  ASSERT_EQ(contacts_.size(), 3u);
  EXPECT_EQ(contacts_[2].tag, HitObjectTag::Floor);
  // The last contact is the last stage's own end, not a point past it.
  EXPECT_NEAR(contacts_[2].point.z, sequence_.stage(2).startParams.position.z + 3.0f, 1e-5f);
  EXPECT_FALSE(sequence_.isActive());
  sequence_.Update(1.0f);
  EXPECT_EQ(contacts_.size(), 3u);
}

TEST_F(FlightSequenceTest, ContactsDoNotDependOnTheFrameStep) {
  std::vector<Contact> reference;
  for (int fps : {12, 24, 30, 60, 144}) {
    contacts_.clear();
    sequence_.Reset();
    const float dt = 1.0f / static_cast<float>(fps);
    for (int frame = 0; frame < 10 * fps && sequence_.isActive(); ++frame) sequence_.Update(dt);
    ASSERT_EQ(contacts_.size(), 3u) << fps;
    if (reference.empty()) reference = contacts_;
    for (size_t i = 0; i < contacts_.size(); ++i) {
      EXPECT_EQ(contacts_[i].tag, reference[i].tag) << fps;
      EXPECT_NEAR((contacts_[i].point - reference[i].point).magnitude(), 0.0f, 1e-5f) << fps << " contact " << i;
      EXPECT_NEAR((contacts_[i].velocity - reference[i].velocity).magnitude(), 0.0f, 1e-5f) << fps;
    }
  }
}

TEST_F(FlightSequenceTest, ResetReplaysFromTheStart) {
  sequence_.Update(0.5f);
  sequence_.Reset();
  EXPECT_EQ(sequence_.flightTime, 0.0f);
  EXPECT_EQ(sequence_.activeStageIndex(), 0);
  EXPECT_EQ(sequence_.Position(), Vector3(0, 1, -1));
  EXPECT_EQ(sequence_.GetActiveStage(), &sequence_.stage(0));
}

TEST(FlightSequenceUpdateTest, SequenceThatIsOverBeforeItPlaysRaisesNothing) {
  struct Case {
    const char* name;
    float duration;
    bool resetAfterFill;
  };
  const Case cases[] = {
      {"stage without duration", 0.0f, true},
      {"refilled without a reset after an earlier flight", 0.5f, false},
  };
  for (const Case& c : cases) {
    GravityBallFlight flight;
    FlightSequence sequence;
    int contacts = 0;
    sequence.onCollision = [&contacts](Vector3, Vector3, HitObjectTag) { ++contacts; };
    sequence.flightTime = 2.0f;  // left over from an earlier flight
    sequence.AddStage(&flight, {}, c.duration, false, HitObjectTag::Table);
    if (c.resetAfterFill) sequence.Reset();
    for (int i = 0; i < 5; ++i) sequence.Update(0.1f);
    EXPECT_EQ(contacts, 0) << c.name;
    EXPECT_FALSE(sequence.isActive()) << c.name;
  }
}

TEST(FlightSequenceClearTest, ClearReturnsEveryPooledFlightOnceAndKeepsTheStageObjects) {
  FlightPool pool;
  FlightSequence sequence;
  EXPECT_EQ(sequence.GetFirstStage(), nullptr);
  EXPECT_EQ(sequence.GetActiveStage(), nullptr);
  EXPECT_EQ(sequence.Position(), Vector3::zero());
  EXPECT_EQ(sequence.PositionAt(1.0f), Vector3::zero());
  EXPECT_EQ(sequence.GetStageIndexForTime(0.0f), -1);
  EXPECT_FALSE(sequence.isActive());
  for (int i = 0; i < 3; ++i)
    sequence.AddStage(pool.GetFlightFromPool<GravityBallFlight>(), {}, 0.2f, false, HitObjectTag::Table);
  FlightSequence::FlightPlanStage* first = sequence.GetFirstStage();
  sequence.flightTime = 0.3f;
  sequence.ClearStages();
  EXPECT_EQ(pool.IdleCount(typeid(GravityBallFlight)), 3);
  EXPECT_EQ(sequence.GetFirstStage(), first);
  EXPECT_EQ(first->flight, nullptr);
  EXPECT_EQ(sequence.LastStage(), nullptr);
  EXPECT_EQ(sequence.stageCount(), 0);
  EXPECT_EQ(sequence.flightDuration(), 0.0f);
  EXPECT_FLOAT_EQ(sequence.flightTime, 0.3f);  // left as it was
  // A second clear returns nothing again.
  sequence.ClearStages();
  EXPECT_EQ(pool.IdleCount(typeid(GravityBallFlight)), 3);
  // Refilling reuses the stage objects.
  sequence.AddStage(pool.GetFlightFromPool<GravityBallFlight>(), {}, 0.5f, false, HitObjectTag::None);
  EXPECT_EQ(sequence.GetFirstStage(), first);
  EXPECT_EQ(sequence.LastStage(), first);
  EXPECT_EQ(first->startTime, 0.0f);
}

TEST(FlightSequenceClearTest, FlightOnlyStageKeepsTheOldFieldsAndDuration) {
  GravityBallFlight a;
  GravityBallFlight b;
  FlightSequence sequence;
  FlightParams p;
  p.position = {1, 2, 3};
  sequence.AddStage(&a, p, 0.6f, true, HitObjectTag::Net);
  sequence.ClearStages();
  FlightSequence::FlightPlanStage& stage = sequence.AddStage(&b);
  EXPECT_EQ(stage.flight, &b);
  EXPECT_EQ(stage.duration, 0.0f);
  EXPECT_FALSE(stage.useMotorPhysics);
  EXPECT_EQ(stage.hitObjectTag, HitObjectTag::Net);
  EXPECT_EQ(stage.startParams.position, Vector3(1, 2, 3));
  EXPECT_EQ(sequence.flightDuration(), 0.0f);
  EXPECT_EQ(sequence.stageCount(), 1);
}

}  // namespace
