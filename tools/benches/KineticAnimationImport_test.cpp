/*
 * Steps a test character through animation imports and previews, and checks what the importer
 * measures, what it restores and what it reports. The import tests work on copies of database
 * records, so the shipped entries stay available for comparison. An import runs over many frames
 * at its own global time scale and reports through a callback, so these tests step the runtime
 * until the callback fires or a frame budget runs out. The preview tests select an animation by
 * enum and read the importer's move element back after playing or stepping.
 */
#include "tools/benches/KineticAnimationImport.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;

class KineticAnimationImportTest : public ::testing::Test {
 protected:
  // The runtime is reset before anything is built on it, and the flight constants exist before the
  // database and the body are made. The transforms are assigned before the single step, so the
  // importer has them when it records its pose. A failed assertion here makes the test framework
  // skip the test body.
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    db_ = KineticAnimationInfoDB::instance();
    db = db_.get();
    ASSERT_TRUE(db);
    body_ = body_testing::MakeBody(-1, {0, 0, -2.2f});
    importer = body_.body->AddComponent<KineticAnimationImport>();
    importer->hitHandTransform = body_.hand;
    importer->racketCenterTransform = body_.racket;
    engine::Runtime::Step();  // the importer records its initial pose
  }
  // Releases in the reverse order of SetUp: component and body first, then the database, then the
  // constants. The runtime is reset last, when the fixture holds no references into it.
  void TearDown() override {
    importer = {};
    body_ = {};
    db = nullptr;
    db_.reset();
    constants_.reset();
    engine::Runtime::Reset();
  }
  using Result = KineticAnimationImport::ImportResult;
  // Runs the import of record to its end; the scaled seconds it took, or -1 when it did not end
  // as done.
  float Import(MoveAnimationInfo& record) {
    // Both locals are captured by reference, and counting the calls separately from the result
    // lets the check below also catch a callback that fires twice in one frame.
    int calls = 0;
    std::optional<Result> got;
    const float from = engine::Time::time();
    importer->ImportAnimation(&record, [&](Result r) {
      ++calls;
      got = r;
    });
    // 1200 frames at 60 a second allow 20 unscaled seconds, so an import that never ends fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 1200 && calls == 0; ++frame) engine::Runtime::Step();
    EXPECT_EQ(calls, 1);
    // An empty optional compares unequal to Done, so an import that never reported gives -1 just
    // like one that was cancelled or timed out.
    return got == Result::Done ? engine::Time::time() - from : -1.0f;
  }

  std::shared_ptr<KineticAnimationInfoDB> db_;
  // Borrowed from db_, which keeps the database alive; TearDown clears this pointer before it
  // drops the owner.
  KineticAnimationInfoDB* db = nullptr;
  engine::Ref<KineticAnimationImport> importer;
  body_testing::Body body_;
  // Optional so that SetUp and TearDown decide when the scope begins and ends, rather than the
  // fixture's construction.
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

TEST_F(KineticAnimationImportTest, AMoveIsMeasuredWithOneCheckpointAndEndsOnlyAfterAQuarterMoreThanItsClip) {
  MoveAnimationInfo record = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  ASSERT_GT(record.clipLength, 0.0f);
  // Saved first because the import overwrites positionChange in the record.
  const Vector3 shipped = record.positionChange;
  // The second round feeds the already measured record back in, which shows that the checkpoint
  // list is rebuilt rather than appended to.
  for (int round = 0; round < 2; ++round) {
    const float took = Import(record);
    // Time here is scaled, so the bound holds whatever time scale the import uses: a clip of 0.8 s
    // needs at least 1 s. The small slack absorbs rounding in the summed frame times.
    ASSERT_GE(took, 1.25f * record.clipLength - 1e-4f) << round;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);         // as it was before the import
    ASSERT_EQ(record.checkpoints.size(), 1u) << round;  // importing again does not add a second
    EXPECT_EQ(importer->importingAnimation(), nullptr);
  }
  // The root ends where the shipped record (measured from the same clip) says it does.
  EXPECT_LT((record.positionChange - shipped).magnitude(), 0.05f)
      << record.positionChange.ToString() << " " << shipped.ToString();
  EXPECT_LT((importer->transform()->position() - importer->initialPosition).magnitude(), 2.0f);
}

TEST_F(KineticAnimationImportTest, TheCheckpointFallsAtTheAdjustmentWindowOrAtAFifthOfTheClip) {
  const MoveAnimationInfo& shipped = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  // The scaled length of one import frame. A checkpoint can only be taken on a frame, so it may
  // land up to this much after its nominal time.
  const float dt = engine::Runtime::frameStep() * importer->importTimeScale;
  struct Case {
    float windowMin;
    float expected;
  };
  // A window that starts at or before zero falls back to a fifth of the clip, which would be 0.2 s
  // for a clip of one second. A window from 0.5 s puts the checkpoint 0.05 s ahead of it, at 0.45
  // s.
  for (const Case& c :
       {Case{0.0f, 0.2f * shipped.clipLength}, Case{-0.3f, 0.2f * shipped.clipLength}, Case{0.5f, 0.45f}}) {
    // A fresh copy for each case, so neither the changed window nor the measured checkpoint
    // carries over to the next.
    MoveAnimationInfo record = shipped;
    record.adjustmentsTimeWindow = {c.windowMin, 1.0f};
    ASSERT_GT(Import(record), 0.0f) << c.windowMin;
    ASSERT_EQ(record.checkpoints.size(), 1u);
    EXPECT_GE(record.checkpoints[0].time, c.expected - 1e-4f) << c.windowMin;
    EXPECT_LT(record.checkpoints[0].time, c.expected + dt + 1e-4f) << c.windowMin;
  }
}

TEST_F(KineticAnimationImportTest, AStrokeGetsItsRacketPlaceAtTheHitMomentNearTheShippedOne) {
  HitAnimationInfo record = *db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  ASSERT_GT(record.hitTime, 0.0f);
  const Vector3 shipped = record.hitPosition;
  // Cleared so that the shipped value cannot pass for a measurement: the position must become
  // clearly non-zero and then come within 0.15 of the shipped one.
  record.hitPosition = Vector3::zero();
  ASSERT_GT(Import(record), 0.0f);
  EXPECT_GT(record.hitPosition.magnitude(), 0.1f);
  EXPECT_LT((record.hitPosition - shipped).magnitude(), 0.15f)
      << record.hitPosition.ToString() << " " << shipped.ToString();
}

TEST_F(KineticAnimationImportTest, AStrokePreviewStartsOffTheTableAndPlaysAgainAfterItsPause) {
  importer->animEnum = KineticAnimationsStateEnum::ForehandTopspin1;
  const HitAnimationInfo* hit = importer->hitAnimInfo();
  ASSERT_NE(hit, nullptr);
  // For a stroke both lookups give the same object, since a hit record is also a move record. For
  // a plain move hitAnimInfo is null.
  EXPECT_EQ(importer->moveAnimInfo(), hit);
  // The sign of z picks the side of the table: zero counts as the positive side, and -2.2 further
  // down gives the mirrored start. In both cases the start lies the stroke's minimum distance
  // beyond the table's end.
  importer->initialPosition = {0.3f, 0, 0};
  importer->PlayMoveElement();
  EXPECT_FLOAT_EQ(importer->GetMoveElement().startPosition.z, Table::halfLength + hit->minDistanceFromTable);
  importer->initialPosition = {0.3f, 0, -2.2f};
  importer->PlayMoveElement();
  EXPECT_FLOAT_EQ(importer->GetMoveElement().startPosition.z, -(Table::halfLength + hit->minDistanceFromTable));
  ASSERT_TRUE(importer->GetMoveElement().isActive);
  bool ended = false, again = false, ikOn = false;
  // The flags latch across frames. A replay counts only once the element has been seen inactive,
  // so the first run cannot be mistaken for it, and the solver needs to be on in just one of the
  // frames.
  for (int frame = 0; frame < 600 && !again; ++frame) {
    engine::Runtime::Step();
    ikOn = ikOn || body_.ik->enabled();
    if (!importer->GetMoveElement().isActive) ended = true;
    if (ended && importer->GetMoveElement().isActive) again = true;
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(again);
  EXPECT_TRUE(ikOn);
  importer->PauseMoveElement();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  importer->StopMoveElement();
  EXPECT_FALSE(importer->moveElementPlaying);
  // Stopping puts the character back at the initialPosition set last, not at the element's start
  // behind the table.
  EXPECT_EQ(importer->transform()->position(), Vector3(0.3f, 0, -2.2f));
}

TEST_F(KineticAnimationImportTest, TheAdjustmentsReachThePreviewElementEveryFrame) {
  importer->animEnum = KineticAnimationsStateEnum::HopLeftShort;
  const MoveAnimationInfo* move = importer->moveAnimInfo();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(importer->hitAnimInfo(), nullptr);
  // The adjust values are fractions of the record's ranges: 1 selects the maximum and -1 the
  // minimum. The expected offset is then turned by the element's start rotation, because the
  // ranges are relative to the character's facing.
  importer->xAdjust = 1;
  importer->zAdjust = -1;
  importer->angleAdjust = 2;  // clamped to 1
  importer->useSmoothStep = true;
  // The values are plain fields, so they reach the element only when the importer runs its frame.
  engine::Runtime::Step();
  const KineticElementMove& element = importer->GetMoveElement();
  const Vector3 expected = element.startRotation * Vector3(move->xAdjustRange.max, 0, move->zAdjustRange.min);
  EXPECT_NEAR((element.adjustPosition - expected).magnitude(), 0, 1e-5f);
  EXPECT_FLOAT_EQ(element.adjustAngle, move->angleAdjustRange.max);
  EXPECT_TRUE(element.useSmoothStep);
}

TEST_F(KineticAnimationImportTest, AnImportOfAStateTheAnimatorLacksTimesOutAndLeavesItsRecordAndTimeScale) {
  MoveAnimationInfo record = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  record.animatorStateName = "NoSuchState";
  // Recognisable values that the import would replace; finding them afterwards shows that the
  // record was restored.
  record.checkpoints = {KineticAnimationInfo::CheckpointInfo{{0.1f, 0, 0}, engine::Quaternion::identity(), {}, 0.2f}};
  record.positionChange = {0.5f, 0, 0};
  importer->stateTimeout = 0.5f;
  // Differs from the default of 1, so the later check tells a restored scale from one merely
  // reset.
  engine::Time::SetTimeScale(0.8f);
  engine::LogCapture log;
  std::optional<Result> result;
  int calls = 0;
  importer->ImportAnimation(&record, [&](Result r) {
    ++calls;
    result = r;
  });
  // The import scale applies within the call itself, before any frame has run.
  EXPECT_EQ(engine::Time::timeScale(), importer->importTimeScale);
  int frames = 0;
  for (; frames < 600 && calls == 0; ++frames) engine::Runtime::Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, Result::TimedOut);
  // The timeout counts unscaled time: 0.5 s at 60 frames a second is 30 frames, with one more
  // allowed for rounding. Counted in scaled time, the limit would move with importTimeScale.
  EXPECT_GE(frames, 30);  // half a second of unscaled frames at 60 a second
  EXPECT_LE(frames, 31);
  EXPECT_TRUE(log.Contains("did not play the state NoSuchState"));
  EXPECT_EQ(importer->importingAnimation(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.8f);
  ASSERT_EQ(record.checkpoints.size(), 1u);  // not the cleared list of the unfinished import
  EXPECT_EQ(record.checkpoints[0].time, 0.2f);
  EXPECT_EQ(record.positionChange, Vector3(0.5f, 0, 0));
  // Another second of frames shows that the finished import does not report again.
  for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(KineticAnimationImportTest, ANewImportCancelsTheRunningOneWhichGetsItsRecordBack) {
  HitAnimationInfo stroke = *db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  // A place no racket measurement near the body would give, so any write to hitPosition shows, and
  // so does its restoration.
  const Vector3 marker(9, 9, 9);
  stroke.hitPosition = marker;
  const size_t checkpoints = stroke.checkpoints.size();
  ASSERT_GT(checkpoints, 0u);
  MoveAnimationInfo hop = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  engine::Time::SetTimeScale(0.8f);
  std::vector<Result> first, second, none;
  importer->ImportAnimation(&stroke, [&first](Result r) { first.push_back(r); });
  // Well past the hit moment: the running import has written its hit fields and one checkpoint.
  for (int frame = 0; frame < 90; ++frame) engine::Runtime::Step();
  ASSERT_NE(stroke.hitPosition, marker);
  ASSERT_TRUE(first.empty());
  // A call without a record starts nothing and leaves the running import alone.
  importer->ImportAnimation(nullptr, [&none](Result r) { none.push_back(r); });
  EXPECT_EQ(none, std::vector<Result>{Result::NotRunning});
  EXPECT_EQ(importer->importingAnimation(), &stroke);

  importer->ImportAnimation(&hop, [&second](Result r) { second.push_back(r); });
  // No frame is stepped in between: the cancelled import reports, and its record is restored,
  // before the new ImportAnimation call returns.
  EXPECT_EQ(first, std::vector<Result>{Result::Cancelled});
  EXPECT_EQ(stroke.hitPosition, marker);
  EXPECT_EQ(stroke.checkpoints.size(), checkpoints);
  EXPECT_EQ(importer->importingAnimation(), &hop);
  EXPECT_EQ(engine::Time::timeScale(), importer->importTimeScale);
  for (int frame = 0; frame < 600 && second.empty(); ++frame) engine::Runtime::Step();
  EXPECT_EQ(second, std::vector<Result>{Result::Done});
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(hop.checkpoints.size(), 1u);
  // The second import began while the first one's scale was in force, so the scale to restore has
  // to be the one from before both, 0.8, and not the import scale.
  EXPECT_EQ(engine::Time::timeScale(), 0.8f);  // as before the first import
}

TEST_F(KineticAnimationImportTest, AnImportStartedFromTheLastOnesCallbackMeasuresItsFirstFrame) {
  MoveAnimationInfo hop = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  HitAnimationInfo stroke = *db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  stroke.hitTime = 0.0f;  // the hit falls in the import's first frame
  stroke.hitPosition = Vector3::zero();
  std::vector<Result> results;
  importer->ImportAnimation(&hop, [&](Result r) {
    results.push_back(r);
    // Starts the next import while the importer is still reporting the last one, so finishing the
    // first must not clear the state that the second has just set up.
    importer->ImportAnimation(&stroke, [&results](Result r2) { results.push_back(r2); });
  });
  // One budget of 1200 frames covers both imports, since the second begins inside the first one's
  // callback.
  for (int frame = 0; frame < 1200 && results.size() < 2; ++frame) engine::Runtime::Step();
  EXPECT_EQ(results, (std::vector<Result>{Result::Done, Result::Done}));
  // The racket's place at the start of the stroke, in front of the body at hand height.
  EXPECT_GT(stroke.hitPosition.y, 0.5f) << stroke.hitPosition.ToString();
  EXPECT_EQ(stroke.checkpoints.size(), 1u);
}

}  // namespace
