/*
 * Checks the intro message from both ends: the bytes a send raises, and what the lobby's reader
 * makes of bytes handed in. FullIntro builds the record and IntroBody spells out its expected
 * bytes by hand, so writer and reader are each held against a layout that neither of them
 * produced. Receive feeds payloads through the facade and collects the accepted intros. The tests
 * go on to version limits, peer-supplied counts, oversized intros and the hand-shake.
 */
#include "multiplayer/network/MIntro.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "multiplayer/network/StandardDeserializer.h"
#include "multiplayer/network/testing/FacadeTestKit.h"

namespace {

using facade_testing::Bytes;
using facade_testing::SpiedFacade;
using LeadPosition = PlayerPositions::PlayerPosition::LeadPosition;

LeadPosition Place(std::string lead, int32_t index, int32_t total, Nested<Lead::Leaderboard::Prize> prize = {}) {
  LeadPosition place;
  place.leadName = std::move(lead);
  place.leaderboardIndex = index;
  place.totalInLead = total;
  place.prize = std::move(prize);
  return place;
}

// IntroBody repeats the looks, the skill and the player position as literals, so a change to those
// values here has to be made there too. The version changes nothing else in the record.
MIntro FullIntro(int32_t version) {
  MIntro m;
  m.version = version;
  m.timeStamp = 3.5f;
  m.myFlag = 12;
  m.myName = "Ann";
  m.eloRank = 1300;
  m.multiplayerWins = 4;
  m.multiplayerLoses = 2;
  m.level = 9;
  m.opponentCoins = 150;
  m.supportRoomNameGUID = "tabletennisRookie-guid";
  m.remoteMoveSpeed = {1, 2};
  m.remoteJumpSpeed = {3, 4};
  m.remoteShotsToMinSpeed = 20;
  m.remoteRacketId = "racket7";
  m.remoteLookGender = 1;
  m.remoteLooks = {{2, 5}, {3, 1}};  // type, activeIndex
  m.remoteSkills = {{SkillType::Attack, 0.5f, 7}};
  m.opponentPid = "pid-1";
  m.normalizedVisualSpeed = 0.8f;
  m.opponentImageUrl = "https://pictures.example/ann.png";
  m.shoeId = "shoe3";
  PlayerPositions::PlayerPosition p;
  p.name = "Ann";
  p.playerId = "pid-1";
  p.stars = "3";
  p.country = "fr";
  p.imageUrl = "https://pictures.example/ann.png";
  p.score = "1200";
  Lead::Leaderboard::Prize prize;
  prize.prize_rank = 1;
  prize.name = "Gold";
  prize.rewards = "coins=5";
  p.leadPositions = {Place("weekly", 4, 100), Place("monthly", 1, 50, prize)};
  m.playerPosition = p;
  return m;
}

// The intro's bytes as the layout lists them.
Bytes IntroBody(const MIntro& m, bool withPosition) {
  Bytes b;
  b.i(m.version).f(m.timeStamp).i(m.myFlag).s(m.myName).f(m.eloRank).i(m.multiplayerWins);
  b.i(m.multiplayerLoses).i(m.level).i(m.opponentCoins).s(m.supportRoomNameGUID);
  b.f(m.remoteMoveSpeed.min).f(m.remoteMoveSpeed.max).f(m.remoteJumpSpeed.min).f(m.remoteJumpSpeed.max);
  b.i(m.remoteShotsToMinSpeed).s(m.remoteRacketId).i(m.remoteLookGender);
  // The record names type first, the wire activeIndex first: {2, 5} goes out as 5, 2.
  b.i(2).i(5).i(2).i(1).i(3);  // count, then activeIndex and type of each look
  b.i(1).f(0.5f).i(7).i(3);    // count, then level, skillTypeInt and type
  b.s(m.opponentPid).f(m.normalizedVisualSpeed).s(m.opponentImageUrl).s(m.shoeId);
  // This flag is the last byte when no position follows; the lead-count test relies on that and
  // flips it.
  b.b(withPosition);
  if (withPosition) {
    b.s("Ann").s("pid-1").s("3").s("fr").s("https://pictures.example/ann.png").s("1200");
    b.i(2);
    b.s("weekly").i(4).i(100).b(false);  // no prize: the next lead's name follows
    b.s("monthly").i(1).i(50).b(true);
    b.i(1).i(0).i(0).s("Gold").i(0).i(0).s("").s("").i(0).s("coins=5");
  }
  return b;
}

class MIntroTest : public engine::testing::EngineTest {
 protected:
  // The intros the lobby's reader accepts from these payloads (each followed by a check message
  // that must be read whole).
  std::vector<MIntro> Receive(const std::vector<std::vector<uint8_t>>& payloads) {
    std::vector<MIntro> got;
    StandardDeserializer reader;
    reader.onIntro = [&](const MIntro& m) { got.push_back(m); };
    std::vector<int32_t> kinds;
    reader.onAllActionMessages = [&](int32_t kind) { kinds.push_back(kind); };
    for (const auto& p : payloads) {
      f.spy->Receive(p);
      // The hand-shake shows that the facade finds the next message after an intro that was
      // refused or left partly unread.
      f.spy->Receive(Bytes().Message(0));  // a hand-shake right behind it
      while (f.network->PollMessage(reader)) {
      }
    }
    // Each payload brings one hand-shake, so two payloads must give two kinds; fewer means a bad
    // intro took the next message down with it.
    EXPECT_EQ(kinds.size(), payloads.size());
    return got;
  }
  SpiedFacade f;
};

TEST_F(MIntroTest, AllTwentyThreeFieldsByteForByteAndBack) {
  const MIntro sent = FullIntro(4);
  sent.Send(*f.network);
  ASSERT_EQ(f.spy->raised.size(), 1u);
  EXPECT_EQ(f.spy->raised[0].content, IntroBody(sent, true).Message(1));
  EXPECT_TRUE(f.spy->raised[0].reliable);
  EXPECT_EQ(f.spy->raised[0].channel, 0);
  const std::vector<MIntro> got = Receive({f.spy->raised[0].content});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], sent);

  MIntro noPosition = FullIntro(4);
  noPosition.playerPosition.reset();
  noPosition.Send(*f.network);
  EXPECT_EQ(f.spy->raised[1].content, IntroBody(noPosition, false).Message(1));
  // at(0) throws on an empty result, so a refused intro fails the test instead of reading past the
  // vector.
  EXPECT_EQ(Receive({f.spy->raised[1].content}).at(0), noPosition);
}

TEST_F(MIntroTest, TheReaderStopsByTheIntrosVersion) {
  // The limits: from 2 the pid and image link are read, from 3 the shoe id, from 4 the position.
  // Version 3 thus yields shoe3 but no position, and 5 reads as much as 4.
  for (int32_t version : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(version);
    // Every field is written whatever the version says.
    const std::vector<MIntro> got = Receive({IntroBody(FullIntro(version), true).Message(1)});
    ASSERT_EQ(got.size(), 1u);
    const MIntro& m = got[0];
    EXPECT_EQ(m.remoteSkills.size(), 1u);
    EXPECT_EQ(m.opponentPid, version >= 2 ? "pid-1" : "");
    EXPECT_EQ(m.opponentImageUrl, version >= 2 ? "https://pictures.example/ann.png" : "");
    EXPECT_EQ(m.shoeId, version >= 3 ? "shoe3" : "");
    EXPECT_EQ(m.playerPosition.has_value(), version >= 4);
    EXPECT_EQ(MIntro::HasPidInIntro(version), version > 1);
    EXPECT_EQ(MIntro::CanUseSkillInfoScreen(version), version > 1);
    EXPECT_EQ(MIntro::ShouldSwitchStartingPlayerOnRematch(version), version > 1);
    EXPECT_EQ(MIntro::HasShoeId(version), version > 2);
    EXPECT_EQ(MIntro::HasPlayerPosition(version), version > 3);
  }
}

TEST_F(MIntroTest, CountsFromThePeerAreBounded) {
  const MIntro base = FullIntro(4);
  const auto withLooks = [&](int32_t count) {
    Bytes b;
    b.i(4).f(0).i(0).s("x").f(0).i(0).i(0).i(0).i(0).s("").f(0).f(0).f(0).f(0).i(0).s("").i(0);
    b.i(count);
    // Three looks of two ints each follow whatever count says, so a count of 20 asks for forty
    // ints and finds six.
    for (int k = 0; k < 3; ++k) b.i(0).i(0);
    return b.Message(1);
  };
  // A negative count, the first one past the limit and a huge one must each drop the whole intro,
  // not just its looks.
  for (int32_t count : {-1, MIntro::kMaxLooks + 1, 1'000'000'000}) {
    SCOPED_TRACE(count);
    EXPECT_TRUE(Receive({withLooks(count)}).empty());
  }
  // A count within bounds but past the bytes is bad too.
  EXPECT_TRUE(Receive({withLooks(20)}).empty());
  // A lead count past its bound.
  Bytes leads = IntroBody(base, false);
  leads.bytes.back() = 1;  // the position flag
  // Six empty texts stand for the position's name, id, stars, country, link and score; the lead
  // count comes next, one above the limit.
  leads.s("").s("").s("").s("").s("").s("").i(MIntro::kMaxLeads + 1);
  EXPECT_TRUE(Receive({leads.Message(1)}).empty());
}

TEST_F(MIntroTest, AnIntroPastTheBufferLeavesOutItsOptionalPartsNeverCutsThem) {
  MIntro m = FullIntro(4);
  const std::string longLink = "https://pictures.example/" + std::string(400, 'a') + ".png";
  m.opponentImageUrl = longLink;
  m.playerPosition->imageUrl = longLink;
  // Each link is 25 + 400 + 4 = 429 characters and the intro holds it twice; if the whole still
  // fitted, nothing would be left out and the test would prove nothing.
  ASSERT_GT(m.EncodedSize({}), 1024u);
  m.Send(*f.network);
  ASSERT_EQ(f.spy->raised.size(), 1u);
  EXPECT_LE(f.spy->raised[0].content.size(), 1024u);
  std::vector<MIntro> got = Receive({f.spy->raised[0].content});
  ASSERT_EQ(got.size(), 1u);
  // Dropping the position takes one of the two links with it, which is enough to fit, so the
  // opponent's own link survives.
  EXPECT_FALSE(got[0].playerPosition.has_value());
  EXPECT_EQ(got[0].opponentImageUrl, longLink);
  EXPECT_EQ(got[0].shoeId, "shoe3");

  // Now the link alone is 25 + 1000 + 4 = 1029 characters, over 1024 even once the position is
  // gone, so it goes out empty.
  m.opponentImageUrl = "https://pictures.example/" + std::string(1000, 'b') + ".png";
  m.Send(*f.network);
  ASSERT_EQ(f.spy->raised.size(), 2u);
  got = Receive({f.spy->raised[1].content});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].opponentImageUrl, "");
  EXPECT_EQ(got[0].myName, "Ann");
  EXPECT_EQ(got[0].shoeId, "shoe3");

  m.myName = std::string(1100, 'n');  // nothing optional is left to leave out
  m.Send(*f.network);
  // The count stays at 2: an intro that cannot be made to fit is not sent at all.
  EXPECT_EQ(f.spy->raised.size(), 2u);
}

TEST_F(MIntroTest, TheHandShakeCallsBothHandlersAndOtherKindsAreSkipped) {
  StandardDeserializer reader;
  std::vector<std::string> calls;
  reader.onAllActionMessages = [&](int32_t kind) { calls.push_back("action " + std::to_string(kind)); };
  reader.onHandShake = [&] { calls.push_back("hand shake"); };
  f.spy->Receive(Bytes().i(1).Message(9));
  f.spy->Receive(Bytes().Message(0));
  while (f.network->PollMessage(reader)) {
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"action 0", "hand shake"}));
  // Calling an empty std::function throws, so reading on to the end shows that unset handlers are
  // passed over.
  StandardDeserializer empty;  // no handlers at all
  f.spy->Receive(Bytes().Message(0));
  f.spy->Receive(IntroBody(FullIntro(4), true).Message(1));
  while (f.network->PollMessage(empty)) {
  }
  EXPECT_FALSE(f.network->HasData());
}

}  // namespace
