/*
 * Drives an intro layer taken from a built match HUD through offline and online shows, moving time
 * only by stepping the engine runtime. The fixture gives it a host whose rallies, rally ends and
 * allowed syncs land in one shared counts object, plus a callback that raises a completion
 * counter. The tests judge a show by those numbers and by what the layer displays. Time checks
 * rest on a fill time worked out from the rows present, so it is read after a show has begun.
 */
#include "presentation/screens/IntroLayer.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/RemoteStats.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;

class FixedSkills : public SkillProvider {
 public:
  float DoGetSkillValue(SkillType) const override { return 5.0f; }
};

// A match as the intro sees it: no players or ball, a demo rally that only counts.
struct HostCounts {
  int rallies = 0, ralliesEnded = 0, syncsAllowed = 0;
};
// Hands out empty refs for both players and the ball, so the intro has to run without match
// objects.
class CountingHost : public engine::Component, public VersusIntroHost {
 public:
  // Set by the fixture right after the component is added. The rally and sync calls dereference it
  // unchecked, so it has to be set before the first Show.
  HostCounts* counts = nullptr;
  engine::Ref<TableTennisPlayerBase> IntroPlayer(int) override { return {}; }
  engine::Ref<MatchBall> IntroBall() override { return {}; }
  DemoRally StartDemoRally(int) override {
    ++counts->rallies;
    DemoRally rally;
    // Captures the counts pointer and not the host, so ending a rally never touches the component;
    // only the fixture's counts must still exist.
    rally.end = [c = counts] { ++c->ralliesEnded; };
    return rally;
  }
  void ShowIntroCamera() override {}
  void AllowInitGameSync() override { ++counts->syncsAllowed; }
};

class IntroLayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = engine::GameObject::Create("Host")->AddComponent<CountingHost>();
    host->counts = &counts;
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    intro = hud->intro;
  }

  // Reads the fixture's opponent at the time of the call, so a test that resets it first gets
  // parameters built without one. The callback raises completions once per call, which lets tests
  // detect a double completion.
  IntroLayer::Params Params(MatchType type) {
    MatchParameters::MatchParams mp;
    mp.matchType = type;
    mp.player1Name = "Ann";
    mp.player2Name = "Bob";
    mp.player1Flag = 3;
    mp.gamesToWinMatch = 3;
    mp.player2Flag = 7;
    mp.opponentDefinition = opponent;
    return IntroLayer::Params::FromMatchParams(mp, host, [this] { ++completions; });
  }
  bool ContinueShown() const { return intro->touchToContinue->activeSelf(); }
  bool Open() const { return intro->gameObject()->activeSelf(); }
  // Start delay and one wait per row.
  float FillTime() const { return 0.25f + 0.35f * static_cast<float>(intro->differenceDisplays.size()); }

  std::shared_ptr<PlayerDB::TournamentPlayer> opponent = std::make_shared<PlayerDB::TournamentPlayer>();
  engine::Ref<MatchUI> hud;
  engine::Ref<IntroLayer> intro;
  engine::Ref<CountingHost> host;
  HostCounts counts;
  int completions = 0;
  // Aliases into counts: what the host writes through its pointer is read here directly, and
  // zeroing one in a test resets the host's tally too.
  int& rallies = counts.rallies;
  int& ralliesEnded = counts.ralliesEnded;
  int& syncsAllowed = counts.syncsAllowed;
};

TEST_F(IntroLayerTest, ParamsComeFromTheMatchParametersWithRulesOnlyForSingleAndOnlineMatches) {
  struct Case {
    MatchType type;
    const char* rules;
  } cases[] = {{MatchType::SinglePlayer, "11 Points, 3 Game Match"},
               {MatchType::MultiPlayer, "11 Points, 3 Game Match"},
               {MatchType::PassAndPlay, ""},
               {MatchType::Tutorial, ""}};
  for (const Case& c : cases) {
    const IntroLayer::Params p = Params(c.type);
    EXPECT_EQ(p.rulesDescrption, c.rules) << static_cast<int>(c.type);
    EXPECT_EQ(p.name1, "Ann");
    EXPECT_EQ(p.name2, "Bob");
    EXPECT_EQ(p.flag1, 3);
    EXPECT_EQ(p.flag2, 7);
    // Compares addresses, so the parameters must refer to the very same opponent object and not to
    // an equal one.
    EXPECT_EQ(p.opponent.get(), opponent.get());
  }
  // Without an opponent the first player of the database stands in.
  opponent.reset();
  const IntroLayer::Params p = Params(MatchType::SinglePlayer);
  const std::shared_ptr<PlayerDB> db = PlayerDB::instance();
  // The fallback is compared only when a database with a first player is there to compare with.
  if (db && db->GetPlayer(0)) {
    EXPECT_EQ(p.opponent.get(), db->GetPlayer(0));
  }
}

// Online, the right-hand bars are the opponent's own skills from its intro.
TEST_F(IntroLayerTest, OnlineTheOpponentsSkillsAreTheOnesOfItsIntro) {
  MatchParameters::MatchParams mp;
  mp.matchType = MatchType::MultiPlayer;
  mp.opponentDefinition = opponent;
  SkillLevel attack;
  attack.skillTypeInt = static_cast<int32_t>(RemoteStats::SkillType::Attack);
  attack.level = 4;
  const auto remote = std::make_shared<RemoteStats>(std::vector<SkillLevel>{attack}, 0.5f, "");
  mp.multiplayerParams.remoteSkills = remote;
  // The two candidates are of different classes, so both sides are compared as SkillProvider
  // pointers.
  EXPECT_EQ(IntroLayer::Params::FromMatchParams(mp, host, [] {}).opponent.get(),
            static_cast<const SkillProvider*>(remote.get()));
  // Without them, the match's opponent.
  mp.multiplayerParams.remoteSkills.reset();
  EXPECT_EQ(IntroLayer::Params::FromMatchParams(mp, host, [] {}).opponent.get(),
            static_cast<const SkillProvider*>(opponent.get()));
}

// Each opening bracket is escaped as "[[]", so "[ff0000]" becomes "[[]ff0000]" and no longer reads
// as a colour. Stripping the markup gives back the typed text, and a name without brackets is
// unchanged.
TEST_F(IntroLayerTest, ANameIsShownAsTypedWithItsColourMarkupEscaped) {
  IntroLayer::Params p = Params(MatchType::MultiPlayer);
  p.name2 = "[ff0000]Boss[-]";
  intro->Show(p);
  EXPECT_EQ(intro->flags[1].nameLabel->text(), "[[]ff0000]Boss[[]-]");
  EXPECT_EQ(ui::ColorMarkup::Strip(intro->flags[1].nameLabel->text()), "[ff0000]Boss[-]") << "shown as typed";
  EXPECT_EQ(intro->flags[0].nameLabel->text(), "Ann");
}

TEST_F(IntroLayerTest, OfflineTheControlShowsAfterEveryRowStartedFillingAndOneTapCompletesOnce) {
  intro->Show(Params(MatchType::SinglePlayer));
  EXPECT_TRUE(Open());
  EXPECT_EQ(rallies, 1);
  EXPECT_EQ(intro->rulesLabel->text(), "11 Points, 3 Game Match");
  EXPECT_EQ(intro->flags[0].nameLabel->text(), "Ann");
  EXPECT_EQ(intro->flags[1].nameLabel->text(), "Bob");
  // The expected row count comes from the player's displayed skills, so the test holds for any
  // non-empty set of them.
  const size_t rows = ZbPlayerSettings::instance().statsManager()->playerStats()->displaySkills().size();
  ASSERT_EQ(intro->differenceDisplays.size(), rows);
  ASSERT_GT(rows, 0u);
  EXPECT_EQ(intro->differenceDisplays[0]->gameObject()->name(), "00000");
  EXPECT_EQ(intro->differenceDisplays[rows - 1]->gameObject()->name(), "0000" + std::to_string(rows - 1));
  EXPECT_FALSE(intro->differenceDisplays.back()->filling);

  // The last row starts 0.35 seconds before the fill time ends. At 0.1 before the end it is
  // therefore filling with its wait still open, and the next 0.2 seconds carry the clock 0.1 past
  // the end.
  engine::Runtime::RunFor(FillTime() - 0.1f);
  EXPECT_TRUE(intro->differenceDisplays.back()->filling) << "the last row started";
  EXPECT_FALSE(ContinueShown()) << "its wait still runs";
  engine::Runtime::RunFor(0.2f);
  EXPECT_TRUE(ContinueShown());
  engine::Runtime::RunFor(10.0f);
  EXPECT_TRUE(Open()) << "offline the intro waits for the tap";

  intro->OnTouchToContinue();
  // This second tap reaches a layer that is already closed; it must neither complete again nor end
  // the rally twice.
  intro->OnTouchToContinue();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ralliesEnded, 1);
  EXPECT_FALSE(Open());
}

TEST_F(IntroLayerTest, ShowingAgainMidwayStopsTheFirstShowWithoutItsCallback) {
  intro->Show(Params(MatchType::SinglePlayer));
  // Half a second lies between the start of the first row at 0.25 and that of the second at 0.60,
  // so the show is interrupted while it is filling.
  engine::Runtime::RunFor(0.5f);
  intro->Show(Params(MatchType::SinglePlayer));
  EXPECT_EQ(ralliesEnded, 1) << "the first rally ends";
  EXPECT_EQ(rallies, 2);
  // If the first show were still running, its clock would now stand 0.4 seconds past its fill time
  // and the control would be visible.
  engine::Runtime::RunFor(FillTime() - 0.1f);
  EXPECT_FALSE(ContinueShown()) << "the new show counts from its own start";
  engine::Runtime::RunFor(0.2f);
  EXPECT_TRUE(ContinueShown());
  intro->OnTouchToContinue();
  EXPECT_EQ(completions, 1);
}

TEST_F(IntroLayerTest, ALaterShowReusesTheRows) {
  intro->Show(Params(MatchType::SinglePlayer));
  // Keeps the refs of the first show, so the later comparison asks for the same rows in the same
  // order and not just for as many.
  const auto first = intro->differenceDisplays;
  intro->OnTouchToContinue();
  intro->Show(Params(MatchType::SinglePlayer));
  EXPECT_EQ(intro->differenceDisplays, first);
  EXPECT_FALSE(ContinueShown()) << "the control hides again";
  for (const auto& row : intro->differenceDisplays) EXPECT_FALSE(row->filling);
}

// The completion has to come from inside Show, as no engine step follows it, and no demo rally may
// be started.
TEST_F(IntroLayerTest, WithoutOpponentSkillsTheIntroCompletesAtOnce) {
  IntroLayer::Params p = Params(MatchType::SinglePlayer);
  p.opponent.reset();
  intro->Show(std::move(p));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rallies, 0);
  EXPECT_FALSE(Open());
}

TEST_F(IntroLayerTest, OnlineBothEntriesInEitherOrderCompleteOnTheSecond) {
  // Both orders run on the same intro, so the second pass also shows that a finished online show
  // leaves nothing behind for the next. The counters checked below are zeroed by hand for each
  // pass.
  for (bool tapFirst : {true, false}) {
    SCOPED_TRACE(tapFirst ? "tap first" : "peer first");
    completions = 0;
    syncsAllowed = 0;
    intro->Show(Params(MatchType::MultiPlayer));
    intro->OnPlayer2Entered();
    EXPECT_FALSE(intro->player2HasEntered) << "a peer message before the rows are done is ignored";
    engine::Runtime::RunFor(FillTime() + 0.1f);
    ASSERT_TRUE(ContinueShown());
    if (tapFirst) {
      intro->OnTouchToContinue();
      EXPECT_EQ(syncsAllowed, 1);
      EXPECT_FALSE(ContinueShown());
      EXPECT_EQ(intro->player1StatusLabel->text(), "Entered");
      intro->OnTouchToContinue();
      EXPECT_EQ(completions, 0) << "a repeated tap does not complete";
      intro->OnPlayer2Entered();
    } else {
      intro->OnPlayer2Entered();
      EXPECT_EQ(intro->player2StatusLabel->text(), "Entered");
      intro->OnPlayer2Entered();
      EXPECT_EQ(completions, 0) << "a repeated peer message does not complete";
      intro->OnTouchToContinue();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Open());
    // Late entries from both sides, followed by more than the five-second wait for the peer, would
    // expose a timer or an entry still able to complete the closed intro.
    intro->OnPlayer2Entered();
    intro->OnTouchToContinue();
    engine::Runtime::RunFor(6.0f);
    EXPECT_EQ(completions, 1) << "nothing completes it again";
  }
}

TEST_F(IntroLayerTest, OnlineAPeerThatNeverAnswersIsWaitedForFiveSecondsAfterTheControlShows) {
  intro->Show(Params(MatchType::MultiPlayer));
  engine::Runtime::RunFor(FillTime() + 0.05f);
  ASSERT_TRUE(ContinueShown());
  intro->OnTouchToContinue();
  // Counted from the moment the control shows, 0.05 + 4.8 = 4.85 seconds is still short of the
  // five-second limit; another 0.3 makes 5.15 and the intro completes without the peer.
  engine::Runtime::RunFor(4.8f);
  EXPECT_EQ(completions, 0);
  engine::Runtime::RunFor(0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ralliesEnded, 1);
  EXPECT_FALSE(Open());
}

}  // namespace
