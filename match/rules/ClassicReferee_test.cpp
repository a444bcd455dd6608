#include "match/rules/ClassicReferee.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Tag = HitObjectTag;
using Call = RefereeCall;

struct Contact {
  Tag tag;
  float z;  // only read for table contacts
};

// Own and opposite halves for a hitter on side -1.
constexpr float kOwn = -0.6f;
constexpr float kOpp = 0.6f;

struct RefereeCase {
  std::string name;
  bool serve;
  std::vector<Contact> contacts;
  std::vector<Call> calls;
};

class RefereeTable : public ::testing::TestWithParam<RefereeCase> {};

TEST_P(RefereeTable, CallsEachContact) {
  const RefereeCase& c = GetParam();
  for (int hitterSide : {-1, 1}) {
    ShotParams shot;
    shot.isServeShot = c.serve;
    ASSERT_EQ(c.contacts.size(), c.calls.size());
    for (size_t i = 0; i < c.contacts.size(); ++i) {
      // The cases are written for a hitter on side -1; mirror them for side +1.
      const float z = hitterSide == -1 ? c.contacts[i].z : -c.contacts[i].z;
      EXPECT_EQ(ClassicReferee::Judge(shot, c.serve, c.contacts[i].tag, z, hitterSide), c.calls[i])
          << c.name << " contact " << i << " hitter side " << hitterSide;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classic, RefereeTable,
    ::testing::Values(
        // Serve, no bounce yet.
        RefereeCase{"ServeOwnThenOpp", true, {{Tag::Table, kOwn}, {Tag::Table, kOpp}}, {Call::Bounce, Call::Bounce}},
        RefereeCase{"ServeFirstOnReceiverHalf", true, {{Tag::Table, kOpp}}, {Call::PointToReceiver}},
        RefereeCase{"ServeStraightToFloor", true, {{Tag::Floor, 0}}, {Call::PointToReceiver}},
        RefereeCase{"ServeNetFirst", true, {{Tag::Net, 0}, {Tag::Table, kOwn}}, {Call::MarkNet, Call::Bounce}},
        // Serve, one bounce.
        RefereeCase{
            "ServeTwiceOwnHalf", true, {{Tag::Table, kOwn}, {Tag::Table, kOwn}}, {Call::Bounce, Call::PointToReceiver}},
        RefereeCase{
            "ServeOwnThenFloor", true, {{Tag::Table, kOwn}, {Tag::Floor, 0}}, {Call::Bounce, Call::PointToReceiver}},
        RefereeCase{"ServeNetThenGoodLandingIsLet",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Net, 0}, {Tag::Table, kOpp}},
                    {Call::Bounce, Call::MarkNet, Call::Let}},
        RefereeCase{"ServeNetBeforeOwnBounceIsLet",
                    true,
                    {{Tag::Net, 0}, {Tag::Table, kOwn}, {Tag::Table, kOpp}},
                    {Call::MarkNet, Call::Bounce, Call::Let}},
        RefereeCase{"ServeNetThenOut",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Net, 0}, {Tag::Floor, 0}},
                    {Call::Bounce, Call::MarkNet, Call::PointToReceiver}},
        // Serve, two bounces.
        RefereeCase{"ServeNotReturnedThenFloor",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Table, kOpp}, {Tag::Floor, 0}},
                    {Call::Bounce, Call::Bounce, Call::PointToHitter}},
        RefereeCase{"ServeBouncesTwiceOnReceiverHalf",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Table, kOpp}, {Tag::Table, kOpp}},
                    {Call::Bounce, Call::Bounce, Call::PointToHitter}},
        RefereeCase{"ServeComesBackToOwnHalf",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Table, kOpp}, {Tag::Table, kOwn}},
                    {Call::Bounce, Call::Bounce, Call::PointToReceiver}},
        RefereeCase{"ServeNetAfterTwoBouncesThenFloorIsLet",
                    true,
                    {{Tag::Table, kOwn}, {Tag::Table, kOpp}, {Tag::Net, 0}, {Tag::Floor, 0}},
                    {Call::Bounce, Call::Bounce, Call::MarkNet, Call::Let}},
        // Rally stroke, no bounce.
        RefereeCase{"StrokeOnOwnHalf", false, {{Tag::Table, kOwn}}, {Call::PointToReceiver}},
        RefereeCase{"StrokeOut", false, {{Tag::Floor, 0}}, {Call::PointToReceiver}},
        RefereeCase{"StrokeNetChangesNothing",
                    false,
                    {{Tag::Net, 0}, {Tag::Table, kOpp}, {Tag::Floor, 0}},
                    {Call::None, Call::Bounce, Call::PointToHitter}},
        RefereeCase{"StrokeNetThenOut", false, {{Tag::Net, 0}, {Tag::Floor, 0}}, {Call::None, Call::PointToReceiver}},
        // Rally stroke, one bounce.
        RefereeCase{
            "StrokeNotReturned", false, {{Tag::Table, kOpp}, {Tag::Floor, 0}}, {Call::Bounce, Call::PointToHitter}},
        RefereeCase{
            "StrokeDoubleBounce", false, {{Tag::Table, kOpp}, {Tag::Table, kOpp}}, {Call::Bounce, Call::PointToHitter}},
        RefereeCase{"StrokeBouncesBackOverNet",
                    false,
                    {{Tag::Table, kOpp}, {Tag::Table, kOwn}},
                    {Call::Bounce, Call::PointToReceiver}},
        RefereeCase{"StrokeNetAfterBounce", false, {{Tag::Table, kOpp}, {Tag::Net, 0}}, {Call::Bounce, Call::None}}),
    [](const ::testing::TestParamInfo<RefereeCase>& info) { return info.param.name; });

TEST(ClassicReferee, NetLineCountsAsTheFarHalf) {
  // z == 0 is side +1: good for a hitter on -1, the hitter's own side for a hitter on +1.
  ShotParams stroke;
  EXPECT_EQ(ClassicReferee::Judge(stroke, false, Tag::Table, 0.0f, -1), Call::Bounce);
  ShotParams serve;
  serve.isServeShot = true;
  EXPECT_EQ(ClassicReferee::Judge(serve, true, Tag::Table, 0.0f, 1), Call::Bounce);
}

TEST(ClassicReferee, CountsBouncesAndMarksTheNet) {
  ShotParams serve;
  serve.isServeShot = true;
  ClassicReferee::Judge(serve, true, Tag::Table, kOwn, -1);
  ClassicReferee::Judge(serve, true, Tag::Net, 0, -1);
  EXPECT_EQ(serve.touchesInTable, 1);
  EXPECT_TRUE(serve.hitNet);
  // A net touch of a ball that is not a serve ball marks nothing.
  ShotParams stroke;
  ClassicReferee::Judge(stroke, false, Tag::Net, 0, -1);
  EXPECT_FALSE(stroke.hitNet);
}

TEST(ClassicReferee, MissedWideIsAFloorContactShortOfTheExpectedBounces) {
  struct Row {
    bool serve;
    int touches;
    Tag tag;
    bool wide;
  };
  for (const Row& r :
       {Row{false, 0, Tag::Floor, true}, Row{false, 1, Tag::Floor, false}, Row{true, 1, Tag::Floor, true},
        Row{true, 2, Tag::Floor, false}, Row{false, 0, Tag::Table, false}, Row{false, 0, Tag::Net, false}}) {
    ShotParams shot;
    shot.isServeShot = r.serve;
    shot.touchesInTable = r.touches;
    EXPECT_EQ(ClassicReferee::IsMissedWide(shot, r.tag), r.wide) << r.serve << " " << r.touches;
  }
}

}  // namespace
