/*
 * Checks the tournament list, its rows and the stage overview by writing a run straight into the
 * stage's progress, showing the screen and reading labels, colours and visibility. The fixture
 * installs its own stage, player table and price config as global instances, along with a
 * hand-built dialog and a loader that records the match parameters it is given. Taps go through
 * OnClick on a row and answers through OnOk on the dialog; the results show in the run record, the
 * coin balance and the recorded parameters. Progress has to be set before Show, because the rows
 * take their look from it there.
 */
#include "progression/seasons/TournamentLayer.h"

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/seasons/TournamentCareerDialog.h"
#include "progression/seasons/TournamentStageButton.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;
using Offer = TournamentStageButton::Offer;

// Wall-clock times here are in ticks of 100 ns: 600,000,000 of them make a minute. lastPlayedTime
// uses the same unit, so it can be written as kNow minus some minutes.
constexpr int64_t kNow = 638'000'000'000'000'000;
constexpr int64_t kTicksPerMinute = 600'000'000;

engine::Ref<ui::Label> Label(const engine::Ref<engine::GameObject>& parent) {
  return engine::GameObject::Create("Label", parent->transform())->AddComponent<ui::Label>();
}

// A three-match tournament ("Quarter final", "Semi final", "Final") with waits of 5 and 10
// minutes before the second and third matches, shown on its screen over the career map.
class TournamentLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the player's saved data is there for
    // as long as the instances below.
    SavedPlayerTest::SetUp();
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    auto db = std::make_shared<PlayerDB>();
    db->players.resize(2);
    db->players[0].playerName = "Wang";
    db->players[1].playerName = "Timo";
    PlayerDB::SetInstance(db);
    auto asset = std::make_shared<PlayerCareerStages>();
    stage = std::make_shared<Stage>();
    stage->stageId = "cup";
    stage->name = "Cup";
    stage->type = PlayerCareerStageDefinition::StageType::Tournament;
    const char* names[] = {"Quarter final", "Semi final", "Final"};
    const int waits[] = {0, 5, 10};
    for (int i = 0; i < 3; ++i) {
      Stage::SubStageDefinition sub;
      sub.name = names[i];
      sub.gameParams->opponent = std::make_shared<Events::PlayerId>();
      // The first match is against Wang and the other two against Timo, which lets a test tell
      // from the opponent's name that a later match was loaded.
      sub.gameParams->opponent->playerDBIndex = i == 0 ? 0 : 1;
      sub.gameParams->timeoutMinutes = waits[i];
      // Prizes come to 5, 10 and 15 coins, so the third row reads "+15".
      sub.gameParams->coins1Star = 5 * (i + 1);
      stage->subStages.push_back(sub);
    }
    asset->stages.push_back(stage);
    PlayerCareerStages::SetInstance(asset);
    // Runs once the stage is in the list and the asset is the current instance, before any test
    // asks the stage for its progress.
    asset->Init();

    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto map = engine::GameObject::Create("Career");
    map->AddComponent<UILayer>();
    navigation->Push(map, true);
    auto holder = engine::GameObject::Create("TableTennisDialog");
    tt = holder->AddComponent<TableTennisDialog>();
    // The dialog is put together by hand, with just the labels and button groups it needs, and
    // starts hidden as it would before its first question.
    tt->dialogSceneObject = engine::GameObject::Create("Window", holder->transform());
    tt->headerLabel = Label(tt->dialogSceneObject);
    tt->textLabel = Label(tt->dialogSceneObject);
    tt->YesNoObject = engine::GameObject::Create("YesNo", tt->dialogSceneObject->transform());
    tt->okObject = engine::GameObject::Create("Ok", tt->dialogSceneObject->transform());
    tt->yesLabel = Label(tt->YesNoObject);
    tt->noLabel = Label(tt->YesNoObject);
    tt->okLabel = Label(tt->okObject);
    tt->dialogSceneObject->SetActive(false);
    layer = TournamentLayer::Build(engine::GameObject::Create("Menu"));
    // Keeps the parameters of the match a tap starts. The pointer stays null until then, so a null
    // value proves that no match was started.
    Seam<PlayerCareerLayer::MatchLoader>::Emplace(
        [this](std::shared_ptr<MatchParameters::MatchParams> params) { loaded = std::move(params); });
  }
  // Both seams are reset here because their callbacks capture the fixture or a local of one test,
  // and would dangle in the next test. The store opener is reset even for tests that never set it.
  void TearDown() override {
    Seam<PlayerCareerLayer::MatchLoader>::Reset();
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    PlayerCareerStages::ResetInstance();
    PlayerDB::ResetInstance();
    EnergyControlConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  // Fetches the record on each call and returns a reference, so a test can write to the live run
  // and, after a reload, read the new one.
  CareerProgressDAO::Stage& Run() { return stage->stageProgress().stage(); }
  // This run's and the best stars of sub-stage i.
  void Scores(int i, int run, int best) {
    // In this record opponentScore holds the best stars, the value that continuing from the best
    // place copies back into playerScore.
    CareerProgressDAO::SubStage& entry = stage->stageProgress().GetSubStageProgress(i);
    entry.playerScore = run;
    entry.opponentScore = best;
  }
  // Looks the row up on each call, so the list is read as it stands even after a paid offer has
  // made the layer initialise itself again.
  TournamentStageButton& Button(int i) { return *layer->stageButtons[static_cast<size_t>(i)]; }
  // Looks at the object's own flag and not at its parents. A null object counts as not shown, so
  // EXPECT_FALSE passes for an unset reference too.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  std::shared_ptr<Stage> stage;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> tt;
  engine::Ref<TournamentLayer> layer;
  std::shared_ptr<MatchParameters::MatchParams> loaded;
  // As a member it is in place before SetUp runs, so the stage and screen never see the real time.
  // The time stands still until a test advances it.
  engine::ScopedWallClock clock{kNow};
};

// Two played against one won means the last match was lost, which ends the run. Showing the stage
// clears the run's counts and stars but keeps the best result, and that is what still earns the
// second row its "Start Here".
TEST_F(TournamentLayerTest, ReopeningAfterALostSecondMatchStartsAgainAndOffersTheBestPlace) {
  // Won the first match (two stars), lost the second; the best run reached the second match.
  Run().playedGames = 2;
  Run().wonGames = 1;
  Run().maxWonGames = 1;
  Scores(0, 2, 2);
  layer->Show(stage);
  ASSERT_TRUE(layer->gameObject()->activeSelf());
  ASSERT_EQ(layer->stageButtons.size(), 3u);
  EXPECT_EQ(Run().playedGames, 0);
  EXPECT_EQ(Run().wonGames, 0);
  EXPECT_EQ(stage->stageProgress().GetSubStageProgress(0).playerScore, 0);
  EXPECT_EQ(layer->titleLabel->text(), "Cup - Quarter final");
  EXPECT_EQ(Button(1).gameObject()->name(), "00001");
  // The first match is current and due; the others are locked, the second one offered.
  EXPECT_EQ(Button(0).titleLabel->text(), "Quarter final");
  EXPECT_TRUE(Shown(Button(0).leftButton));
  // The first match has a wait of 0 minutes, so it is due at once.
  EXPECT_EQ(Button(0).leftButtonLabel->text(), "Starts Now!");
  EXPECT_TRUE(Shown(Button(0).versusObject));
  EXPECT_FALSE(Shown(Button(0).lockSprite->gameObject()));
  EXPECT_TRUE(Shown(Button(1).lockSprite->gameObject()));
  EXPECT_FALSE(Shown(Button(1).versusObject));
  EXPECT_TRUE(Shown(Button(1).leftButton));
  EXPECT_EQ(Button(1).leftButtonLabel->text(), "Start Here");
  // Only the row whose index equals maxWonGames, here 1, gets the offer; row 2 is locked with no
  // button.
  EXPECT_FALSE(Shown(Button(2).leftButton));
  // The prize shows on matches never won.
  EXPECT_FALSE(Shown(Button(0).prize));
  EXPECT_TRUE(Shown(Button(1).prize));
  EXPECT_EQ(Button(2).prizeLabel->text(), "+15");
  // The schemes: current, then locked.
  EXPECT_EQ(Button(0).bckSprites[0]->color(), Button(0).colors[0].color);
  EXPECT_EQ(Button(2).bckSprites[0]->color(), Button(2).colors[2].color);
  // A tap on the current, due match loads it with the stage as its delegate.
  Button(0).OnClick();
  ASSERT_TRUE(loaded);
  // Compares addresses: the delegate has to be this very stage object, so that the result is
  // booked on the progress shown here.
  EXPECT_EQ(loaded->eventsDelegate.get(), stage.get());
  EXPECT_TRUE(Button(0).lastMessage.empty());
}

// Played and won are equal here, so the run is still alive and Show leaves it alone. The best
// place equals the current one, so no row can offer to continue and row 2 gives the plain locked
// message.
TEST_F(TournamentLayerTest, PlayedAndLockedMatchesExplainThemselves) {
  Run().playedGames = 1;
  Run().wonGames = 1;
  Run().maxWonGames = 1;
  Scores(0, 3, 3);
  layer->Show(stage);
  EXPECT_TRUE(Shown(Button(0).starsObject));
  EXPECT_FALSE(Shown(Button(0).leftButton));
  EXPECT_EQ(Button(0).bckSprites[0]->color(), Button(0).colors[1].color);
  EXPECT_EQ(layer->titleLabel->text(), "Cup - Semi final");
  Button(0).OnClick();
  EXPECT_EQ(tt->headerLabel->text(), "Already Played");
  EXPECT_EQ(tt->textLabel->text(), "You already played this part of the tournament.");
  // Each dialog is closed before the next tap, so the second set of texts is read from a freshly
  // opened one.
  tt->OnOk();
  Button(2).OnClick();
  EXPECT_EQ(tt->headerLabel->text(), "Locked");
  EXPECT_EQ(tt->textLabel->text(), "Locked! Unlock by winning previous games");
  tt->OnOk();
  EXPECT_FALSE(loaded);
}

// Follows a paid continue from price to loaded match. The run stands at match 0 and the best place
// is 2, so row 2 is locked yet makes an offer.
TEST_F(TournamentLayerTest, ContinuingFromTheBestPlaceCostsTheSkippedWaitsAndCountsTheirBestStars) {
  // Best run to the third match; this run starts at the first, which is due now.
  Run().maxWonGames = 2;
  Scores(0, 0, 3);
  Scores(1, 0, 1);
  layer->Show(stage);
  const Offer offer = Button(2).CurrentOffer();
  EXPECT_EQ(offer.kind, Offer::Kind::Continue);
  // 5 + 10 minutes = 900 s, times 1.65 = 1485 s.
  EXPECT_EQ(offer.neededCoins, EnergyControlConfig::CoinsForTime(std::chrono::seconds(1485)));
  // The literal price is checked beside the computed one, so a change in the price curve fails
  // here even though both sides of the line above would move together.
  EXPECT_EQ(offer.neededCoins, 29);
  ZbPlayerSettings::instance().Model().coins = 100;
  Button(2).OnClick();
  EXPECT_EQ(tt->headerLabel->text(), "Continue from here?");
  EXPECT_EQ(tt->textLabel->text(), "Continue from your best place (Final) for 29(Coin)?");
  // Accepting pays, moves the run, saves, redraws the list and starts the match: 100 - 29 leaves
  // 71 coins.
  tt->OnOk();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 71);
  EXPECT_EQ(Run().playedGames, 2);
  EXPECT_EQ(Run().wonGames, 2);
  // Zero lifts the wait, which is why the third match starts without its 10 minutes.
  EXPECT_EQ(Run().lastPlayedTime, 0);
  EXPECT_EQ(stage->stageProgress().GetSubStageProgress(0).playerScore, 3);
  EXPECT_EQ(stage->stageProgress().GetSubStageProgress(1).playerScore, 1);
  // The list shows the skipped matches played with their stars; the third starts at once.
  EXPECT_TRUE(Shown(Button(1).starsObject));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->player2Name, "Timo");
  // The saved progress holds it.
  PlayerCareer::instance().ReloadModels();
  EXPECT_EQ(Run().wonGames, 2);
}

TEST_F(TournamentLayerTest, AnEarlyStartNamesTheMatchAndWithoutCoinsOpensTheStore) {
  // The first match was won a minute ago: the second waits four more minutes.
  Run().playedGames = 1;
  Run().wonGames = 1;
  Run().maxWonGames = 1;
  // The second match waits 5 minutes from this moment, and 1 has passed, which leaves the 4
  // minutes shown and charged.
  Run().lastPlayedTime = kNow - kTicksPerMinute;
  layer->Show(stage);
  EXPECT_EQ(Button(1).leftButtonLabel->text(), "Starts: 04:00");
  const Offer offer = Button(1).CurrentOffer();
  EXPECT_EQ(offer.kind, Offer::Kind::EarlyStart);
  EXPECT_EQ(offer.neededCoins, EnergyControlConfig::CoinsForTime(std::chrono::minutes(4)));
  // With no coins the accepted offer can't be paid and has to lead to the store, leaving the run
  // and its wait as they were.
  ZbPlayerSettings::instance().Model().coins = 0;
  int storeOpened = 0;
  Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace([&storeOpened](CurrencyType, std::function<void(bool)>) {
    ++storeOpened;
    return true;
  });
  Button(1).OnClick();
  EXPECT_EQ(tt->headerLabel->text(), "Event Not Started");
  EXPECT_EQ(tt->textLabel->text(),
            "Semi final starts in 4m . You can start now for " + std::to_string(offer.neededCoins) + "(Coin)?");
  tt->OnOk();
  EXPECT_EQ(storeOpened, 1);
  EXPECT_EQ(Run().lastPlayedTime, kNow - kTicksPerMinute);
  EXPECT_FALSE(loaded);
  // Once the wait is over the countdown reads "Starts Now!" within a second, and a tap plays.
  engine::WallClock::Advance(4 * kTicksPerMinute);
  // The label changes only when the row's coroutine wakes, once a second, so moving the clock
  // isn't enough: frames have to run as well. The tap below works out the time itself and doesn't
  // depend on the label.
  for (int frame = 0; frame < 70; ++frame) engine::Runtime::Step();
  EXPECT_EQ(Button(1).leftButtonLabel->text(), "Starts Now!");
  Button(1).OnClick();
  EXPECT_TRUE(loaded);
}

// Covers the dialog that sums up a stage: played matches at half alpha, the current one at full
// and locked ones at a quarter. Earned stars are white and the rest black.
TEST_F(TournamentLayerTest, TheOverviewShowsEachMatchFadedByItsState) {
  Run().playedGames = 1;
  Run().wonGames = 1;
  Scores(0, 2, 2);
  stage->stageScore().stars = 1;
  const engine::Ref<TournamentCareerDialog> overview =
      TournamentCareerDialog::Build(engine::GameObject::Create("Menu"));
  bool played = false;
  overview->Show(stage, [&played] { played = true; });
  ASSERT_EQ(overview->dialogStages.size(), 3u);
  EXPECT_EQ(overview->nameLabel->text(), "Cup");
  EXPECT_EQ(overview->dialogStages[1]->nameLabel->text(), "Semi final");
  const auto alpha = [&](int i) {
    return overview->dialogStages[static_cast<size_t>(i)]->GetComponent<ui::Sprite>()->alpha();
  };
  EXPECT_FLOAT_EQ(alpha(0), 0.5f);
  EXPECT_FLOAT_EQ(alpha(1), 1.0f);
  EXPECT_FLOAT_EQ(alpha(2), 0.25f);
  // Two stars were scored, so the star at index 1 is the last white one and index 2 is black. The
  // stage's own single star is checked the same way below.
  EXPECT_EQ(overview->dialogStages[0]->stars[1]->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(overview->dialogStages[0]->stars[2]->color(), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(overview->stars[0]->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(overview->stars[1]->color(), engine::Color(0, 0, 0, 1));
  overview->OnPlay();
  EXPECT_TRUE(played);
  // Playing only calls the callback; the dialog stays open until it is cancelled.
  EXPECT_TRUE(overview->gameObject()->activeSelf());
  overview->OnCancel();
  EXPECT_FALSE(overview->gameObject()->activeSelf());
}

}  // namespace
