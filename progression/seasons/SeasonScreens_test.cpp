/*
 * Tests the season calendar, the event screen, the competitor card and the free-match player list
 * on a small hand-made calendar. The fixture installs its own roster, events and calendar as the
 * shared instances, then builds the real screens over them. Tests drive the screens through clicks
 * and dialog answers, or book results directly with Win and Lose, and then read labels, saved
 * progress and energy. A match never really loads: the loader seam stores the parameters in
 * `loaded`, which stays null until a start succeeds.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/math/Bounds.h"
#include "match/setup/MatchParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/CompetitorCard.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/PlayerListItem.h"
#include "progression/seasons/PlayerListLayer.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/SeasonEventButton.h"
#include "progression/seasons/SeasonIntervalDisplay.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/StatsLabel.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

using Named = SeasonDefinitions::NamedEventId;
using Id = SeasonDefinitions::SeasonIntervalId;
using Score = TournamentCareerStats::EventScore;

// The tick count the fixture's clock is set to, so energy is stamped from a set time and not from
// the machine's clock.
constexpr int64_t kNow = 638'000'000'000'000'000;

engine::Ref<ui::Label> Label(const engine::Ref<engine::GameObject>& parent) {
  return engine::GameObject::Create("Label", parent->transform())->AddComponent<ui::Label>();
}

// A fixed skill set for the cards.
class FixedSkills : public SkillProvider {
 public:
  // The order of displaySkills is the order of the card's lines: the tests rely on stats[0] being
  // Attack and stats[1] Defence.
  explicit FixedSkills(float attack, float defence) : attack_(attack), defence_(defence) {
    skillConfig.displaySkills = {SkillType::Attack, SkillType::Defence};
  }
  // Any type other than Attack answers with the defence value, which is enough because these two
  // types are the ones displayed.
  float GetSkillValue(SkillType type) const override { return type == SkillType::Attack ? attack_ : defence_; }

 private:
  float attack_;
  float defence_;
};

// An attack of 3.75 splits into the text "3" and a bar filled to 0.75. It is green against 1.0,
// and red when the two sides are swapped; equal defences stay white.
TEST(CompetitorCardTest, LinesShowTheWholeValueABarOfTheRestAndTheComparisonColour) {
  engine::Runtime::Reset();
  const engine::Ref<CompetitorCard> card = CompetitorCard::Build(engine::GameObject::Create("Screen"), "Card", {});
  card->Init("Ana", 3, FixedSkills(3.75f, 2.0f), FixedSkills(1.0f, 2.0f));
  ASSERT_EQ(card->stats.size(), 2u);
  const StatsLabel& attack = *card->stats[0];
  EXPECT_EQ(attack.nameLabel->text(), "Attack: ");
  EXPECT_EQ(attack.valueLabel->text(), "3");
  EXPECT_FLOAT_EQ(attack.skillProgress->fillAmount(), 0.75f);
  EXPECT_EQ(attack.valueLabel->color(), (engine::Color{0, 1, 0, 1}));
  const StatsLabel& defence = *card->stats[1];
  EXPECT_EQ(defence.valueLabel->text(), "2");
  EXPECT_EQ(defence.valueLabel->color(), (engine::Color{1, 1, 1, 1})) << "equal values";
  // The other side of the comparison is red, and the column grows downwards.
  card->Init("Wang", 1, FixedSkills(1.0f, 2.0f), FixedSkills(3.75f, 2.0f));
  // The second Init on the same card must refill its two lines; a count of 4 would mean that it
  // appended new ones.
  EXPECT_EQ(card->stats.size(), 2u) << "lines are reused";
  EXPECT_EQ(card->stats[0]->valueLabel->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_GT(card->stats[0]->transform()->localPosition().y, card->stats[1]->transform()->localPosition().y);
  engine::Runtime::Reset();
}

// The season screens over a small calendar: one season of three months, the first with one
// three-stage tournament, the second with five events, the third with the exhibition.
class SeasonScreensTest : public SavedPlayerTest {
 protected:
  // Installs the shared instances first and builds the calendar screen last, when roster, events,
  // calendar, navigation, dialog and match loader are all in place. The base SetUp comes before
  // everything else because the saved player belongs to it.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    auto roster = std::make_shared<PlayerDB>();
    // Tiers name their opponents by index into this list, so the order matters: 0 is Wang, 1 is
    // Timo and 2 is Lars.
    roster->players.resize(3);
    roster->players[0].playerName = "Wang";
    roster->players[1].playerName = "Timo";
    roster->players[2].playerName = "Lars";
    PlayerDB::SetInstance(roster);
    auto events = std::make_shared<EventsDB>();
    Events::Tournament& three = events->tournaments.emplace_back();
    three.eventId = Events::EventDefinitionId::OneStarTournament;
    for (const char* name : {"Quarterfinal", "Semifinal", "Final"}) {
      Events::EventStage& stage = three.tournamentStages.emplace_back();
      stage.stageName = name;
      // The first two numbers bound the tournaments won, the third is the coins for a win. No win
      // meets Wang for 10 coins; 1 to 99 wins meet Lars for 20.
      stage.tiers.push_back({0, 0, 10, {Events::PlayerId{0}}});
      stage.tiers.push_back({1, 99, 20, {Events::PlayerId{2}}});
    }
    // Left without any stage on purpose of the exhibition test, which first expects a refusal and
    // then adds a stage itself.
    Events::ExhibitionMatch& show = events->exhibitions.emplace_back();
    show.eventId = Events::EventDefinitionId::TwoStarTournament;
    EventsDB::SetInstance(events);
    calendar = std::make_shared<SeasonDefinitions>();
    SeasonDefinitions::Season& season = calendar->seasons.emplace_back();
    for (int i = 0; i < 3; ++i) {
      auto& interval = season.seasonIntervals.emplace_back();
      // The ids equal the positions in the season, so the tests can compare GetActiveIntervalId()
      // with a row number.
      interval.intervalId = static_cast<Id>(i);
      interval.intervalName = "Month " + std::to_string(i + 1);
    }
    // The definition id keeps its default, which resolves to the one-star tournament above; that
    // is where this event's stage names and tiers come from.
    auto& open = season.seasonIntervals[0].eventsForInterval.emplace_back();
    open.namedEventId = Named::GermanyOpen;
    open.eventName = "Germany Open";
    open.pointsToWinGame = 7;
    // An odd count leaves the last line of the grid half filled, which the layout test needs.
    for (int i = 0; i < 5; ++i) {
      auto& e = season.seasonIntervals[1].eventsForInterval.emplace_back();
      e.namedEventId = static_cast<Named>(i);
      e.eventName = "Event " + std::to_string(i);
    }
    auto& exhibition = season.seasonIntervals[2].eventsForInterval.emplace_back();
    exhibition.eventName = "Show Match";
    exhibition.eventDefinitionId = Events::EventDefinitionId::TwoStarTournament;
    SeasonDefinitions::SetInstance(calendar);

    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto holder = engine::GameObject::Create("TableTennisDialog");
    tt = holder->AddComponent<TableTennisDialog>();
    // The dialog is wired by hand with the window, labels and button groups the tests read; it
    // starts closed, so an active window later means that a question was asked.
    tt->dialogSceneObject = engine::GameObject::Create("Window", holder->transform());
    tt->headerLabel = Label(tt->dialogSceneObject);
    tt->textLabel = Label(tt->dialogSceneObject);
    tt->YesNoObject = engine::GameObject::Create("YesNo", tt->dialogSceneObject->transform());
    tt->okObject = engine::GameObject::Create("Ok", tt->dialogSceneObject->transform());
    tt->yesLabel = Label(tt->YesNoObject);
    tt->noLabel = Label(tt->YesNoObject);
    tt->okLabel = Label(tt->okObject);
    tt->dialogSceneObject->SetActive(false);
    // Stands in for loading the match scene. The lambda holds `this`, so TearDown has to remove it
    // before the fixture goes away.
    Seam<SeasonTournamentLayer::MatchLoader>::Emplace(
        [this](std::shared_ptr<MatchParameters::MatchParams> params) { loaded = std::move(params); });
    layer = CareerSeasonLayer::Build(engine::GameObject::Create("Menu"));
    // Plenty for one match: a start takes the value from 50 to 40.
    Energy(50.0f);
  }
  // Undoes SetUp's global state so that the next test does not meet this calendar or a callback
  // into a dead fixture. The shop opener is reset here too, because one test installs it with a
  // reference to its own local list.
  void TearDown() override {
    Seam<SeasonTournamentLayer::MatchLoader>::Reset();
    Seam<HeaderNavigation::ItemShopOpener>::Reset();
    SeasonDefinitions::ResetInstance();
    EventsDB::ResetInstance();
    PlayerDB::ResetInstance();
    EnergyControlConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  // Writes the value together with the current clock reading, so the energy counts as set at this
  // moment.
  void Energy(float value) { ZbPlayerSettings::instance().SetEnergy(value, engine::WallClock::LocalNowTicks()); }
  TournamentCareerStats& Progress() { return *ZbPlayerSettings::instance().careerStatsManager(); }
  // The reference points into the month's vector: adding an event to that month can invalidate it,
  // so fetch it again afterwards.
  const SeasonDefinitions::SeasonEvent& Event(int interval, int i) {
    return calendar->seasons[0]
        .seasonIntervals[static_cast<size_t>(interval)]
        .eventsForInterval[static_cast<size_t>(i)];
  }
  // Pushes the calendar the way the menu would and expects one row per month. A failed ASSERT here
  // leaves this helper but not the calling test.
  void Open() {
    navigation->Push(layer->gameObject(), true);
    ASSERT_EQ(layer->intervals.size(), 3u);
  }
  // Rows are indexed from 0 while the names count from 1, so row 0 shows "Month 1".
  std::string Title(int row) { return layer->intervals[static_cast<size_t>(row)]->titleLabel->text(); }
  engine::Ref<SeasonEventButton> Button(int row, int i) {
    return layer->intervals[static_cast<size_t>(row)]->eventButtons[static_cast<size_t>(i)];
  }
  // One loss ends the run, so for a month with a single event this is enough to have it fully
  // played.
  void Lose(const SeasonDefinitions::SeasonEvent& e) {
    ASSERT_TRUE(Progress().AdvanceActiveEvent(e, Score::NotRanked, false));
  }
  // A win moves the run one stage on; the third win in a row finishes the three-stage tournament.
  void Win(const SeasonDefinitions::SeasonEvent& e) {
    ASSERT_TRUE(Progress().AdvanceActiveEvent(e, Score::NotRanked, true));
  }

  std::shared_ptr<SeasonDefinitions> calendar;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> tt;
  engine::Ref<CareerSeasonLayer> layer;
  std::shared_ptr<MatchParameters::MatchParams> loaded;
  engine::ScopedWallClock clock{kNow};
};

// Nothing has been played, so the first month is the current one. The names are zero-padded
// indices, which makes their alphabetical order the calendar order, and the season's end takes
// 00003, the number after the three rows.
TEST_F(SeasonScreensTest, TheCalendarShowsOneRowPerMonthAndCentresTheCurrentOne) {
  Open();
  EXPECT_EQ(Title(0), "Month 1 (Current)");
  EXPECT_EQ(Title(1), "Month 2");
  EXPECT_EQ(layer->centeredRow, layer->intervals[0]);
  EXPECT_EQ(layer->intervals[0]->gameObject()->name(), "00000");
  EXPECT_EQ(layer->seasonEnd->name(), "00003");
  const engine::Ref<SeasonEventButton> open = Button(0, 0);
  EXPECT_EQ(open->titleLabel->text(), "Germany Open");
  EXPECT_EQ(open->subtitleLabel->text(), "Tournament Rating:");
  // A one-star tournament (id 0) lights its first star only.
  EXPECT_EQ(open->stars[0]->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(open->stars[1]->color(), open->starOffColor);
  // Five events fill three rows of two, the last row with one button.
  const auto& buttons = layer->intervals[1]->eventButtons;
  ASSERT_EQ(buttons.size(), 5u);
  // Buttons 0 and 1 share the first line, 2 and 3 the second, and 4 stands alone in the third. Y
  // grows upwards, so a lower line has the smaller y.
  auto at = [&](int i) { return buttons[static_cast<size_t>(i)]->transform()->localPosition(); };
  EXPECT_FLOAT_EQ(at(0).y, at(1).y);
  EXPECT_LT(at(0).x, at(1).x);
  EXPECT_FLOAT_EQ(at(0).x, at(2).x);
  EXPECT_GT(at(0).y, at(2).y);
  EXPECT_GT(at(2).y, at(4).y);
  EXPECT_FLOAT_EQ(at(4).x, at(0).x);
}

// Centred on the first month or the last, the list still starts at the view's top and, longer than
// the view, ends no higher than its bottom.
TEST_F(SeasonScreensTest, TheCentredCalendarLeavesNoGapAboveTheFirstMonthOrBelowTheLast) {
  Open();
  const auto& intervals = calendar->seasons[0].seasonIntervals;
  for (const size_t current : {size_t{0}, size_t{1}, size_t{2}}) {
    SCOPED_TRACE("current month " + std::to_string(current + 1));
    // Makes the month under test the current one in the saved progress; Init then lays the rows
    // out and centres that month.
    Progress().BeginSeasonInterval(calendar->seasons[0], intervals[current]);
    layer->Init();
    // Six seconds of engine time in steps of 0.1, to let the list come to rest before it is
    // measured.
    for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.1f);
    // Corner 0 supplies the view's bottom and corner 2 its top; both are in world space, as are
    // the bounds of the months.
    const auto view = layer->scrollView->panel()->worldCorners();
    const engine::Bounds months = ui::Widget::CalculateWorldBounds(layer->table->transform().get());
    // A precondition of the checks below: a list shorter than the view could not reach both of its
    // edges.
    ASSERT_GT(months.size().y, view[2].y - view[0].y) << "the fixture's months are longer than the view";
    // One unit of slack absorbs rounding. The list may reach past either edge, but it must not
    // stop short of one.
    EXPECT_GE(months.max().y, view[2].y - 1.0f) << "a gap above the first month";
    EXPECT_LE(months.min().y, view[0].y + 1.0f) << "a gap below the last month";
    if (current == 0) EXPECT_NEAR(months.max().y, view[2].y, 1.0f) << "the first month at the view's top";
  }
}

TEST_F(SeasonScreensTest, AFullyPlayedMonthGivesWayToTheNextButTheLastMonthStays) {
  // The loss is booked before the calendar opens, so it is the opening that has to notice that
  // month 1 is used up and move the progress to month 2.
  Lose(Event(0, 0));
  Open();
  EXPECT_EQ(Progress().GetActiveIntervalId(), 1);
  EXPECT_EQ(Title(0), "Month 1 - Finished");
  EXPECT_EQ(Title(1), "Month 2 (Current)");
  EXPECT_EQ(layer->centeredRow, layer->intervals[1]);
  EXPECT_FLOAT_EQ(layer->intervals[0]->GetComponent<ui::Widget>()->alpha(), 0.5f);
  // The season's last month has nothing to give way to.
  Progress().BeginSeasonInterval(calendar->seasons[0], calendar->seasons[0].seasonIntervals[2]);
  Lose(Event(2, 0));
  layer->Init();
  // With its one event lost the month is finished, yet it remains the active and centred one
  // because no month follows it.
  EXPECT_EQ(Progress().GetActiveIntervalId(), 2);
  EXPECT_EQ(Title(2), "Month 3 - Finished");
  EXPECT_EQ(layer->centeredRow, layer->intervals[2]);
  // The next-season button moves on (the calendar has one season: its first month again).
  layer->OnNextSeasonButtonPressed();
  // Wrapping round to the same season must also clear its results: month 1 was finished above and
  // now reads as current, not finished.
  EXPECT_EQ(Progress().GetActiveIntervalId(), 0);
  EXPECT_EQ(Title(0), "Month 1 (Current)");
}

TEST_F(SeasonScreensTest, AFinishedEventExplainsHowFarThePlayerCame) {
  struct Row {
    std::vector<bool> results;
    std::string text;
  };
  // Win then loss ends in the second stage, so the text names Semifinal. Three wins finish the
  // tournament and give the winner's text, whose space before the exclamation mark is part of the
  // expected string.
  for (const Row& r : {Row{{true, false},
                           "Germany Open has finished, you reached Semifinal! You can play it again in "
                           "the next season."},
                       Row{{true, true, true},
                           "Germany Open has finished, you won ! You can play it again in the "
                           "next season."}}) {
    // Clears the progress of the previous pass; without it the second row would start from an
    // event that is already finished.
    layer->OnResetButtonPressed();
    for (bool won : r.results) won ? Win(Event(0, 0)) : Lose(Event(0, 0));
    // The month stays current: another, open event keeps it from being over.
    calendar->seasons[0].seasonIntervals[0].eventsForInterval.emplace_back().namedEventId = Named::IrelandOpen;
    // The rows are built while the extra event is still in the month, and it is taken out again
    // right after, so the calendar is unchanged for the next pass.
    layer->Init();
    calendar->seasons[0].seasonIntervals[0].eventsForInterval.pop_back();
    const engine::Ref<SeasonEventButton> button = Button(0, 0);
    EXPECT_TRUE(button->isEventFinished);
    EXPECT_FLOAT_EQ(button->GetComponent<ui::Widget>()->alpha(), 0.5f);
    // A finished event answers with a message and must not open the event screen.
    button->OnClick();
    EXPECT_EQ(tt->textLabel->text(), r.text);
    EXPECT_FALSE(layer->tournamentLayer->gameObject()->activeSelf());
    // Closes the message so that the next pass starts without an open dialog.
    tt->OnOk();
  }
}

// The same button is pressed twice: Cancel must leave the saved month at 0, and Ok must move it to
// 1, with month 2's five events entered in the progress and the titles refreshed.
TEST_F(SeasonScreensTest, ALaterMonthIsReachedOnlyThroughTheSkipQuestion) {
  Open();
  Button(1, 0)->OnClick();
  EXPECT_EQ(tt->textLabel->text(),
            "You still have some events in the current month. Do you want to skip over to Month 2");
  tt->OnCancel();
  EXPECT_EQ(Progress().GetActiveIntervalId(), 0);
  Button(1, 0)->OnClick();
  tt->OnOk();
  EXPECT_EQ(Progress().GetActiveIntervalId(), 1);
  EXPECT_EQ(Progress().TournamentCareer().activeSeasonInterval->currentEvents.size(), 5u);
  EXPECT_EQ(Title(1), "Month 2 (Current)");
  EXPECT_FALSE(tt->dialogSceneObject->activeSelf());
  // An earlier month does nothing.
  Button(0, 0)->OnClick();
  EXPECT_FALSE(tt->dialogSceneObject->activeSelf());
  EXPECT_FALSE(layer->tournamentLayer->gameObject()->activeSelf());
}

// Follows one event from the click to the loaded parameters, then repeats the choice of opponent
// with one tournament won.
TEST_F(SeasonScreensTest, TheEventScreenPicksTheTierByTournamentsWonAndStartsTheMatch) {
  Open();
  Button(0, 0)->OnClick();
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  ASSERT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_EQ(screen->titleLabel->text(), "Germany Open");
  EXPECT_EQ(screen->subheaderLabel->text(), "Quarterfinal");
  ASSERT_NE(screen->opponentDefinition, nullptr);
  EXPECT_EQ(screen->opponentDefinition->playerName, "Wang") << "no statistics yet: the tier of 0 wins";
  EXPECT_EQ(screen->cards[1]->nameLabel->text(), "Wang");
  EXPECT_EQ(screen->cards[0]->nameLabel->text(), ZbPlayerSettings::instance().GetName());
  // The play label is refreshed in Update, so the test calls it directly before reading the text.
  screen->Update();
  EXPECT_EQ(screen->playButtonLabel->text(), "Play");
  screen->OnStartMatch();
  // The parameters have to carry the event's own 7 points and the coins of the tier with Wang, 10.
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->player2Name, "Wang");
  EXPECT_EQ(loaded->pointsToWinGame, 7);
  EXPECT_EQ(loaded->gamesToWinMatch, 1);
  EXPECT_EQ(loaded->coinsToWin, 10);
  const auto* event = SeasonDefinitions::SeasonEvent::Of(*loaded);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->namedEventId, Named::GermanyOpen);
  EXPECT_NE(PlayerDB::TournamentPlayer::Of(*loaded), nullptr);
  // The start costs 10: 50 becomes 40.
  EXPECT_NEAR(EnergyManager::instance()->GetCurrentEnergyValue(), 40.0f, 1e-3f);

  // One tournament won: the next run meets the second tier, on the stage the entry names.
  Progress().GetGenericEventStats(Events::EventDefinitionId::OneStarTournament).numberOfWins = 1;
  // Wins and stage are separate inputs: numberOfWins, set to 1 above, picks the tier with Lars,
  // while this win moves the run from Quarterfinal to Semifinal.
  Win(Event(0, 0));
  // Switching the screen off and on makes it read the progress again; the labels and the opponent
  // would otherwise be those of the first run.
  screen->gameObject()->SetActive(false);
  screen->gameObject()->SetActive(true);
  EXPECT_EQ(screen->subheaderLabel->text(), "Semifinal");
  EXPECT_EQ(screen->opponentDefinition->playerName, "Lars");
  EXPECT_EQ(screen->activeTier->coinsForWin, 20);
}

TEST_F(SeasonScreensTest, ThePlayersCardShowsAMarkupNameAsTyped) {
  ZbPlayerSettings::instance().Model().name = "[FF0000]Mia";
  Open();
  Button(0, 0)->OnClick();
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  ASSERT_TRUE(screen->gameObject()->activeSelf());
  // The bracketed colour code must come out as plain text. A single run shows that it did not
  // start a coloured section.
  EXPECT_EQ(screen->cards[0]->nameLabel->processedText(), "[FF0000]Mia");
  EXPECT_EQ(screen->cards[0]->nameLabel->runs().size(), 1u);
}

TEST_F(SeasonScreensTest, TooLittleEnergyIsRefusedBeforeAnythingIsBooked) {
  Open();
  Button(0, 0)->OnClick();
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  // Half a point below the cost of 10, so a comparison that rounded the value up would let the
  // match through.
  Energy(9.5f);
  screen->Update();
  EXPECT_EQ(screen->playButtonLabel->text(), "Unavailable");
  // A copy of the whole career record, compared after the refusal to show that the attempt left no
  // trace in it.
  const TournamentCareerDAO before = Progress().TournamentCareer();
  std::vector<StoreItemsConfig::ItemType> opened;
  Seam<HeaderNavigation::ItemShopOpener>::Emplace(
      [&opened](StoreItemsConfig::ItemType type) { opened.push_back(type); });
  screen->OnStartMatch();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(tt->headerLabel->text(), "Not Enough Energy");
  EXPECT_EQ(tt->textLabel->text(), "Sorry, you don't have enough energy.");
  EXPECT_EQ(tt->yesLabel->text(), "Buy energy");
  // Ok stands for "Buy energy" here, and the shop must be opened once, on the Food items.
  tt->OnOk();
  EXPECT_EQ(opened, std::vector<StoreItemsConfig::ItemType>{StoreItemsConfig::ItemType::Food});
  EXPECT_EQ(Progress().TournamentCareer(), before);
  EXPECT_NEAR(EnergyManager::instance()->GetCurrentEnergyValue(), 9.5f, 1e-3f);
}

TEST_F(SeasonScreensTest, AnExhibitionPlaysItsOwnOpponentOrCannotStart) {
  Progress().BeginSeasonInterval(calendar->seasons[0], calendar->seasons[0].seasonIntervals[2]);
  Open();
  // Left over from a tournament shown before.
  layer->tournamentLayer->ShowWithEvent(Event(0, 0));
  navigation->Pop(false, true);
  Button(2, 0)->OnClick();
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  EXPECT_EQ(screen->titleLabel->text(), "Show Match");
  EXPECT_EQ(screen->subheaderLabel->text(), "This exhibition has no opponent yet");
  EXPECT_EQ(screen->opponentDefinition, nullptr);
  screen->Update();
  EXPECT_EQ(screen->playButtonLabel->text(), "Unavailable");
  screen->OnStartMatch();
  EXPECT_FALSE(loaded);
  // The refusal is kept without the full stop that the dialog adds to it.
  EXPECT_EQ(screen->lastRefusal, "Show Match has no opponent to play");
  tt->OnOk();
  // Given a first stage with an opponent, it plays that opponent with the event's rules, no coins.
  auto events = EventsDB::instance();
  Events::EventStage& stage = events->exhibitions[0].tournamentStages.emplace_back();
  stage.stageName = "Exhibition";
  // The tier offers 50 coins, yet the match is expected to pay 0, because an exhibition takes only
  // its opponent from the tier. Index 1 is Timo.
  stage.tiers.push_back({0, 0, 50, {Events::PlayerId{1}}});
  screen->gameObject()->SetActive(false);
  screen->gameObject()->SetActive(true);
  screen->OnStartMatch();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->player2Name, "Timo");
  // The event sets no points of its own, so its default of 11 applies, unlike the 7 of the Germany
  // Open.
  EXPECT_EQ(loaded->pointsToWinGame, 11);
  EXPECT_EQ(loaded->coinsToWin, 0);
}

TEST_F(SeasonScreensTest, ThePlayerListOffersAFreeMatchAgainstEveryRosterPlayer) {
  const engine::Ref<PlayerListLayer> list = PlayerListLayer::Build(engine::GameObject::Create("Menu"));
  list->gameObject()->SetActive(true);
  // One item per roster entry, numbered from 0 in roster order.
  ASSERT_EQ(list->items.size(), 3u);
  EXPECT_EQ(list->items[0]->indexLabel->text(), "0");
  EXPECT_EQ(list->items[2]->nameLabel->text(), "Lars");
  EXPECT_EQ(list->items[1]->gameObject()->name(), "00001");
  list->items[2]->OnClick();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->player2Name, "Lars");
  EXPECT_EQ(loaded->pointsToWinGame, 11);
  EXPECT_EQ(loaded->gamesToWinMatch, 1);
  // A free match belongs to no event, pays no coins and costs no energy: the value is still the 50
  // from SetUp.
  EXPECT_EQ(loaded->seasonEvent, nullptr);
  EXPECT_EQ(loaded->coinsToWin, 0);
  EXPECT_NEAR(EnergyManager::instance()->GetCurrentEnergyValue(), 50.0f, 1e-3f);
}

}  // namespace
