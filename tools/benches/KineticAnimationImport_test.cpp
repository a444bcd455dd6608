#include "tools/benches/KineticAnimationImport.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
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
  void TearDown() override {
    importer = {};
    body_ = {};
    db = nullptr;
    db_.reset();
    constants_.reset();
    engine::Runtime::Reset();
  }
  // Runs the import of record to its end; the scaled seconds it took, or -1 when it never ended.
  float Import(MoveAnimationInfo& record) {
    int done = 0;
    const float from = engine::Time::time();
    importer->ImportAnimation(&record, [&done] { ++done; });
    for (int frame = 0; frame < 1200 && done == 0; ++frame) engine::Runtime::Step();
    EXPECT_LE(done, 1);
    return done == 1 ? engine::Time::time() - from : -1.0f;
  }

  std::shared_ptr<KineticAnimationInfoDB> db_;
  KineticAnimationInfoDB* db = nullptr;
  engine::Ref<KineticAnimationImport> importer;
  body_testing::Body body_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

TEST_F(KineticAnimationImportTest, AMoveIsMeasuredWithOneCheckpointAndEndsOnlyAfterAQuarterMoreThanItsClip) {
  MoveAnimationInfo record = *db->GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  ASSERT_GT(record.clipLength, 0.0f);
  const Vector3 shipped = record.positionChange;
  for (int round = 0; round < 2; ++round) {
    const float took = Import(record);
    ASSERT_GE(took, 1.25f * record.clipLength - 1e-4f) << round;
    EXPECT_EQ(engine::Time::timeScale(), importer->importTimeScale);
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
  const float dt = engine::Runtime::frameStep() * importer->importTimeScale;
  struct Case {
    float windowMin;
    float expected;
  };
  for (const Case& c :
       {Case{0.0f, 0.2f * shipped.clipLength}, Case{-0.3f, 0.2f * shipped.clipLength}, Case{0.5f, 0.45f}}) {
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
  EXPECT_EQ(importer->moveAnimInfo(), hit);
  importer->initialPosition = {0.3f, 0, 0};
  importer->PlayMoveElement();
  EXPECT_FLOAT_EQ(importer->GetMoveElement().startPosition.z, Table::halfLength + hit->minDistanceFromTable);
  importer->initialPosition = {0.3f, 0, -2.2f};
  importer->PlayMoveElement();
  EXPECT_FLOAT_EQ(importer->GetMoveElement().startPosition.z, -(Table::halfLength + hit->minDistanceFromTable));
  ASSERT_TRUE(importer->GetMoveElement().isActive);
  bool ended = false, again = false, ikOn = false;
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
  EXPECT_EQ(importer->transform()->position(), Vector3(0.3f, 0, -2.2f));
}

TEST_F(KineticAnimationImportTest, TheAdjustmentsReachThePreviewElementEveryFrame) {
  importer->animEnum = KineticAnimationsStateEnum::HopLeftShort;
  const MoveAnimationInfo* move = importer->moveAnimInfo();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(importer->hitAnimInfo(), nullptr);
  importer->xAdjust = 1;
  importer->zAdjust = -1;
  importer->angleAdjust = 2;  // clamped to 1
  importer->useSmoothStep = true;
  engine::Runtime::Step();
  const KineticElementMove& element = importer->GetMoveElement();
  const Vector3 expected = element.startRotation * Vector3(move->xAdjustRange.max, 0, move->zAdjustRange.min);
  EXPECT_NEAR((element.adjustPosition - expected).magnitude(), 0, 1e-5f);
  EXPECT_FLOAT_EQ(element.adjustAngle, move->angleAdjustRange.max);
  EXPECT_TRUE(element.useSmoothStep);
}

}  // namespace
