/*
 * Drives the result screen through the match HUD that MatchHudBuilder assembles: ShowAnim takes
 * chained GameParams, and the checks read the queue, labels, sprites and tween ends it leaves
 * behind. Where playback matters, Runtime::RunFor advances engine time until animFinished turns
 * true; the other tests look at the state right after the call. The rematch test calls MatchUI and
 * checks the screen behind it, and the picture test completes its requests by hand.
 */
#include "presentation/screens/MultiplayerGameDone.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Runtime.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/CutsceneActions.h"
#include "services/backend/TextureRequest.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

namespace {

class GameDoneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    done = hud->gameDone;
  }
  // Returns a copy, so a later show cannot change a queue that was already taken.
  std::vector<engine::Ref<engine::Cutscene>> Queue() const { return done->cutscenesToPlay; }
  engine::Ref<MatchUI> hud;
  engine::Ref<MultiplayerGameDone> done;
};

TEST_F(GameDoneTest, TheQueueHoldsTheCutscenesTheResultCalls) {
  using GP = MultiplayerGameDone::GameParams;
  MultiplayerGameDone& d = *done;
  struct Case {
    const char* what;
    GP params;
    std::vector<engine::Ref<engine::Cutscene>> queue;
  } cases[] = {
      {"a plain win", GP().SetWinnerIndex(0), {d.pronounceWinner}},
      {"no winner", GP().SetWinnerIndex(-1), {d.gameComplete}},
      {"coins", GP().SetWinnerIndex(1).SetWinnings(10), {d.pronounceWinner, d.addCoins}},
      {"mission passed",
       GP().SetWinnerIndex(0).SetMissionProgress("M", 0.5f, 1.0f),
       {d.pronounceWinner, d.missionAnim, d.missionPassedAnim, d.missionExitAnim}},
      {"mission unchanged", GP().SetWinnerIndex(0).SetMissionProgress("M", 0.5f, 0.5f), {d.pronounceWinner}},
      {"new level",
       GP().SetWinnerIndex(0).SetLevels(3.75f, 4.25f),
       {d.pronounceWinner, d.addSkill, d.newSkillLevel, d.exitSkillLevel}},
      {"progress only",
       GP().SetWinnerIndex(0).SetLevels(3.25f, 3.5f),
       {d.pronounceWinner, d.addSkill, d.exitSkillLevel}},
      {"no level change", GP().SetWinnerIndex(0).SetLevels(0.2f, 0.2f), {d.pronounceWinner}},
  };
  // One screen is shown again for each case without a reset, so ShowAnim has to rebuild the queue,
  // not append to it.
  for (const Case& c : cases) {
    done->ShowAnim(c.params);
    EXPECT_EQ(Queue(), c.queue) << c.what;
    EXPECT_FALSE(done->animFinished) << c.what;
  }
}

TEST_F(GameDoneTest, ContinueWaitsForTheQueueAndThenRunsTheCallbackOnce) {
  int calls = 0;
  done->ShowAnim(MultiplayerGameDone::GameParams().SetWinnerIndex(0).SetDelegate([&calls] { ++calls; }));
  EXPECT_FALSE(done->touchToContinue->activeSelf());
  done->OnContinue();
  EXPECT_EQ(calls, 0) << "a tap before the queue has played is ignored";
  // With no winnings, mission or level change the queue is just pronounceWinner, and 1.7 s takes
  // it past its end.
  engine::Runtime::RunFor(1.7f);
  // Fatal on failure, because a tap on an unfinished queue is ignored and the checks below would
  // then say nothing.
  ASSERT_TRUE(done->animFinished);
  EXPECT_TRUE(done->touchToContinue->activeSelf());
  done->OnContinue();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done->gameObject()->activeSelf());
}

// The bar starts at the fraction of 3.75 and aims at 1.25, which is 4.25 less the starting level
// 3; a target above 1 means that a level is crossed.
TEST_F(GameDoneTest, TheLevelBarCrossesALevelAndEndsFull) {
  done->ShowAnim(
      MultiplayerGameDone::GameParams().SetWinnerIndex(-1).SetLevels(3.75f, 4.25f).SetLevelNames("Club", "League"));
  EXPECT_FLOAT_EQ(done->levelSlider->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(done->tweenFill->from, 0.75f);
  EXPECT_FLOAT_EQ(done->tweenFill->to, 1.25f);
  // The new level's text already waits in the action while the visible subtitle still shows the
  // old level.
  EXPECT_EQ(done->nextLevelTextLevel->text, "Level 4");
  EXPECT_EQ(done->levelSubtitle->text(), "Level 3");
  EXPECT_EQ(done->levelTitle->text(), "Club");
  EXPECT_TRUE(done->toWinnerMoney->toTrans == done->flag2->transform()) << "no winner: player 2's flag";
  engine::Runtime::RunFor(6.0f);
  ASSERT_TRUE(done->animFinished);
  // The fill settles at 1, neither at the tween's 1.25 nor at the new level's fraction 0.25.
  EXPECT_FLOAT_EQ(done->levelSlider->fillAmount(), 1.0f);
  EXPECT_EQ(done->levelTitle->text(), "League");
}

// Amounts are cut, not rounded: 1500 gives 1k and 2500000 gives 2M, while 999 stays as it is.
TEST_F(GameDoneTest, WinningsAreShortened) {
  for (auto [amount, text] : {std::pair{999, "999"}, std::pair{1500, "1k"}, std::pair{2500000, "2M"}}) {
    done->ShowAnim(MultiplayerGameDone::GameParams().SetWinnerIndex(0).SetWinnings(amount));
    EXPECT_EQ(done->winLabel->text(), text);
  }
}

// None looks the same as Declined; Unknown is the status that offers a rematch.
TEST_F(GameDoneTest, TheRematchButtonFollowsTheOpponentsAnswer) {
  struct Case {
    RematchStatus status;
    const char* sprite;
    const char* text;
  } cases[] = {{RematchStatus::Unknown, "button-plastic-green", "Rematch"},
               {RematchStatus::Accepted, "button-plastic", "Accept Rematch"},
               {RematchStatus::Declined, "button-plastic-red", "Rematch Declined"},
               {RematchStatus::None, "button-plastic-red", "Rematch Declined"}};
  for (const Case& c : cases) {
    hud->UpdateRematchButton(c.status);
    EXPECT_EQ(done->rematchButton->spriteName(), c.sprite);
    EXPECT_EQ(done->rematchButtonLabel->text(), c.text);
    EXPECT_TRUE(done->rematchButton->enabled());
  }
  hud->RematchSent();
  EXPECT_EQ(done->rematchButtonLabel->text(), "Sent");
  EXPECT_FALSE(done->rematchButton->enabled());
  // The narrower call comes first: it leaves the message button up, which the wider call then
  // hides.
  hud->DisableRematchOnly();
  EXPECT_FALSE(done->rematchButton->gameObject()->activeSelf());
  EXPECT_TRUE(done->messageRematchButton->activeSelf());
  hud->DisableRematchButtons();
  EXPECT_FALSE(done->messageRematchButton->activeSelf());
}

}  // namespace

namespace {

TEST_F(GameDoneTest, ASecondShowDropsTheEarlierPictureDownload) {
  // This switch belongs to a shared ConfigBase instance, so the last line turns it off again for
  // later tests.
  ConfigBase::instance().useProfilePictureInMultiplayer = true;
  MultiplayerGameDone::GameParams params;
  params.SetWinnerIndex(0);
  params.opponentImageUrl = "https://pictures.example/old.png";
  done->ShowAnim(params);
  // Holding the shared pointer keeps the first request alive after the second show replaces the
  // member.
  const auto old = done->opponentTextureRequest;
  ASSERT_TRUE(old);
  params.opponentImageUrl = "https://pictures.example/new.png";
  done->ShowAnim(params);
  old->status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
  old->setResponse(std::make_shared<engine::Texture2D>(2, 2, std::vector<uint8_t>(16)));
  done->OnOpponentRequestComplete(*old);
  EXPECT_FALSE(done->profileImage2->gameObject()->activeSelf());
  EXPECT_TRUE(done->flag2->gameObject()->activeSelf());
  // The same steps on the current request do swap the flag for the picture, which shows that the
  // first was refused for being out of date and not for how its response was made.
  const auto current = done->opponentTextureRequest;
  current->status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
  current->setResponse(std::make_shared<engine::Texture2D>(2, 2, std::vector<uint8_t>(16)));
  done->OnOpponentRequestComplete(*current);
  EXPECT_TRUE(done->profileImage2->gameObject()->activeSelf());
  EXPECT_FALSE(done->flag2->gameObject()->activeSelf());
  params.opponentImageUrl = "file:///data/secret.png";
  // A refused address also clears the request left by the previous show.
  done->ShowAnim(params);
  EXPECT_FALSE(done->opponentTextureRequest) << "only http and https are asked";
  ConfigBase::instance().useProfilePictureInMultiplayer = false;
}

TEST_F(GameDoneTest, NamesFromPeersShowTheirMarkupAsTyped) {
  MultiplayerGameDone::GameParams params;
  params.SetWinnerIndex(0);
  params.name2 = "[FF0000]EVE";
  done->ShowAnim(params);
  // Checks processedText, the label's result after markup handling, since text alone would not
  // show whether the bracketed colour was consumed.
  EXPECT_EQ(done->name2->processedText(), "[FF0000]EVE");
}

}  // namespace
