/*
 * Runs the match hub against a fake match and checks the calls that pass between them. The back
 * key, the dialog's buttons and the chat start in the hub and reach the match through its
 * interface; on a pause the fake calls back into the hub to open the dialog. The fake lists the
 * calls it receives, and most tests compare that list in order. Match parameters are set before
 * the hub is built, and one step runs before Init. A second fixture builds an online hub once for
 * each case of picture settings.
 */
#include "presentation/hud/MatchUI.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/controller/MatchControllerUiInteface.h"
#include "match/setup/MatchParameters.h"
#include "multiplayer/match/MessageMenu.h"
#include "platform/Analytics.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/TextureRequest.h"
#include "social/friends/FriendProfilesManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// A match that answers OnPause as the game types do: it opens the hub's pause dialog.
class FakeMatch : public engine::Component, public MatchControllerUiInteface {
 public:
  engine::Ref<MatchUI> ui;
  bool won = false;
  bool pausable = true;
  // Holds the calls in the order they came. The two queries, isGameWon and canPauseGame, leave no
  // entry, so an empty list means that the hub asked for no action.
  std::vector<std::string> calls;
  void OnPause() override {
    calls.push_back("pause");
    if (ui) ui->ShowPauseDialog("Paused", "Resume Game?", "Resume", "Menu\n(Forfeit Game)");
  }
  // Resuming and leaving both arrive here, and the flag tells them apart: false is listed as
  // "resume", true as "exit".
  void OnResume(bool exit) override { calls.push_back(exit ? "exit" : "resume"); }
  void OnSendMessage(const std::string& message) override { calls.push_back("send " + message); }
  bool isGameWon() override { return won; }
  void OnRematch() override { calls.push_back("rematch"); }
  bool canPauseGame() override { return pausable; }
};

class HubTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    match = engine::GameObject::Create("Controller")->AddComponent<FakeMatch>();
    // The link goes both ways: this reference lets OnPause open the dialog, and Init below hands
    // the hub the match it reports to.
    match->ui = hud;
    engine::Runtime::Step();
    hud->Init(*match, {});
  }
  void TearDown() override {
    // The parameters are static and would otherwise carry over into the next test.
    MatchParameters::InitParameters(nullptr);
    EngineTest::TearDown();
  }
  // Two calls in a row count as two presses, because the second step ends the first press before
  // another one begins.
  void BackKey() {
    engine::InputInjector::PressKey(engine::KeyCode::Escape);
    engine::Runtime::Step();
    engine::Runtime::Step();  // the key comes up again
  }
  engine::Ref<NavigationManager> navigation;
  engine::Ref<MatchUI> hud;
  engine::Ref<FakeMatch> match;
};

// The first press goes from hub to match and back to the hub, which opens the dialog. The second
// closes it and reaches the match as OnResume(false), leaving no layer in the navigation history.
TEST_F(HubTest, TheBackKeyOpensThePauseDialogAndAgainResumes) {
  BackKey();
  EXPECT_EQ(match->calls, (std::vector<std::string>{"pause"}));
  EXPECT_TRUE(hud->msgMenuOpen);
  EXPECT_EQ(UIDialog::instance()->headerLabel->text(), "Paused");
  EXPECT_TRUE(navigation->TopLayer() == UIDialog::instance()->dialogSceneObject);
  BackKey();
  EXPECT_EQ(match->calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(hud->msgMenuOpen);
  EXPECT_EQ(navigation->HistorySize(), 0);
}

// OnOk must end in OnResume(false) and OnCancel in OnResume(true). The menu is opened anew for
// each button, hence the two "pause" entries.
TEST_F(HubTest, TheDialogsButtonsResumeOrLeave) {
  hud->showPauseMenu();
  UIDialog::instance()->OnOk();
  hud->showPauseMenu();
  UIDialog::instance()->OnCancel();
  EXPECT_EQ(match->calls, (std::vector<std::string>{"pause", "resume", "pause", "exit"}));
}

// Each obstacle is taken away before the next is set, so each of the three presses is stopped by
// one cause alone.
TEST_F(HubTest, TheBackKeyDoesNothingWhenPausingIsNotAllowed) {
  match->won = true;
  BackKey();
  match->won = false;
  match->pausable = false;
  BackKey();
  match->pausable = true;
  hud->SetPauseActive(false);
  BackKey();
  EXPECT_TRUE(match->calls.empty());
}

// One press closes the chat and resumes. The list has no "pause" in it, so the press did not open
// the pause dialog on the way.
TEST_F(HubTest, TheBackKeyWithTheChatOpenClosesTheChatMenuToo) {
  hud->OnMessagesOpen();
  // Stops the test here if the chat never opened, since the checks for a closed menu would then
  // pass without proving anything.
  ASSERT_TRUE(hud->msgMenu->isOpen());
  BackKey();
  EXPECT_FALSE(hud->msgMenu->isOpen());
  EXPECT_FALSE(hud->msgMenuOpen);
  EXPECT_EQ(match->calls, (std::vector<std::string>{"resume"}));
}

// Board 0 belongs to the own player and board 1 to the opponent.
TEST_F(HubTest, ChatMessagesGoToTheirBoardsAndTheSentOnesAreReported) {
  hud->MessageFromOpponent("hi [00ff00]there");
  hud->MessageToOpponent("GG");
  // Reads the processed text, so the bracketed code has to come through the label's processing
  // unchanged.
  EXPECT_EQ(hud->scoreBoards[1]->messageDisplay->label->processedText(), "hi [00ff00]there");
  EXPECT_EQ(hud->scoreBoards[0]->messageDisplay->label->text(), "GG");
  hud->MessageFromOpponent("second");
  EXPECT_EQ(hud->scoreBoards[1]->messageDisplay->label->text(), "second") << "replaces the first at once";
  hud->RematchMessageToOpponent("again?");
  // Only the two messages to the opponent are reported, and the ending tells a message during play
  // from one about a rematch. The two received ones add no event.
  EXPECT_EQ(Analytics::instance()->composedEvents(),
            (std::vector<std::string>{"Multiplayer:MessageSent:GG:ingame", "Multiplayer:MessageSent:again?:rematch"}));
  hud->OnSendMessage("Nice shot");
  EXPECT_EQ(match->calls.back(), "send Nice shot");
}

}  // namespace

namespace {

class OnlineHubTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The configuration is a shared instance, so the flag is put back for the tests that follow.
    ConfigBase::instance().useProfilePictureInMultiplayer = false;
    MatchParameters::InitParameters(nullptr);
    EngineTest::TearDown();
  }
  // A hub of an online match against an opponent of level 7 with a picture.
  engine::Ref<MatchUI> BuildOnline(bool pictures, bool ownProfile) {
    auto params = MatchParameters::MatchParams::CreateDefault();
    params->matchType = MatchType::MultiPlayer;
    params->multiplayerParams.opponentLevel = 7;
    params->multiplayerParams.opponentImageUrl = "https://pictures.example/opponent.png";
    MatchParameters::InitParameters(params);
    ConfigBase::instance().useProfilePictureInMultiplayer = pictures;
    // Without a new profile nothing here clears an old one, so the caller resets the engine
    // between cases.
    if (ownProfile) {
      FriendProfilesManager::instance()->myProfile =
          FriendProfileConfig::FriendProfileWrapper({}, "Me", "id", "https://pictures.example/me.png");
    }
    auto hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    // This match gets no reference to the hub, so a pause would only be listed and open no dialog.
    match = engine::GameObject::Create("Controller")->AddComponent<FakeMatch>();
    engine::Runtime::Step();
    hud->Init(*match, {});
    return hud;
  }
  engine::Ref<FakeMatch> match;
};

// The level star shows in each case. The opponent's picture needs only the setting, while the own
// one also needs a profile: with the setting on and no profile, board 1 has a request and board 0
// has none.
TEST_F(OnlineHubTest, OnlineBoardsShowLevelStarsAndPicturesOnlyWhenAllowed) {
  struct Case {
    bool pictures, ownProfile, mine, theirs;
  } cases[] = {{false, true, false, false}, {true, false, false, true}, {true, true, true, true}};
  for (const Case& c : cases) {
    engine::Runtime::Reset();
    const auto hud = BuildOnline(c.pictures, c.ownProfile);
    EXPECT_TRUE(hud->scoreBoards[1]->star->activeSelf());
    EXPECT_EQ(hud->scoreBoards[1]->starLabel->text(), "7");
    EXPECT_EQ(static_cast<bool>(hud->scoreBoards[0]->textureRequest), c.mine) << c.pictures << c.ownProfile;
    EXPECT_EQ(static_cast<bool>(hud->scoreBoards[1]->textureRequest), c.theirs) << c.pictures << c.ownProfile;
    // The request exists only in this case, so its cache mode can be read only here.
    if (c.mine) {
      EXPECT_EQ(hud->scoreBoards[0]->textureRequest->cache, ZbServerRequestsBackend::CacheStategy::CacheToFile);
    }
  }
}

}  // namespace
