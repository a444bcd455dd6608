/*
 * Checks event lookup against the real asset and against a table built by hand, and checks loading
 * after a failure. The tests share the EventsDB singleton, so the fixture drops it after each one.
 */
#include "progression/seasons/EventsDB.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "progression/seasons/SeasonDefinitions.h"

namespace {

class EventsDBTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Drops the table a test put in force or loaded, so the next test starts with its own load.
    EventsDB::ResetInstance();
    EngineTest::TearDown();
  }
};

TEST_F(EventsDBTest, TheAuthoredEventsResolveEveryDefinitionWithStages) {
  engine::LogCapture log;
  ASSERT_NE(EventsDB::instance(), nullptr);
  using Id = Events::EventDefinitionId;
  // Goes through SeasonEvent, the way the season data names its events, so a definition id without
  // an authored event fails here.
  for (Id id : {Id::OneStarTournament, Id::TwoStarTournament, Id::ThreeStarTournament}) {
    SeasonDefinitions::SeasonEvent event;
    event.eventDefinitionId = id;
    const Events::EventDefinition* definition = event.GetEvent();
    ASSERT_NE(definition, nullptr) << static_cast<int>(id);
    // GetEventById returns null for an unknown id and never a substitute, so a found definition
    // must carry the requested id.
    EXPECT_EQ(definition->eventId, id);
    EXPECT_EQ(definition->myObjectType(), Events::EventDefinition::ObjectType::Tournament);
    EXPECT_FALSE(definition->tournamentStages.empty()) << static_cast<int>(id);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(EventsDBTest, TournamentsComeBeforeExhibitionsAndTheFirstOfAnIdWins) {
  auto db = std::make_shared<EventsDB>();
  // The exhibition is added first and has the wanted id, so insertion order alone would favour it.
  db->exhibitions.emplace_back().eventId = Events::EventDefinitionId::OneStarTournament;
  db->tournaments.emplace_back().eventId = Events::EventDefinitionId::TwoStarTournament;
  db->tournaments.emplace_back().eventId = Events::EventDefinitionId::OneStarTournament;
  // Two stages mark this entry, because the next one has the same id and kind and could not be
  // told apart otherwise.
  db->tournaments.back().tournamentStages.resize(2);
  db->tournaments.emplace_back().eventId = Events::EventDefinitionId::OneStarTournament;
  EventsDB::SetInstance(db);
  const Events::EventDefinition* found = db->GetEventById(Events::EventDefinitionId::OneStarTournament);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->myObjectType(), Events::EventDefinition::ObjectType::Tournament);
  EXPECT_EQ(found->tournamentStages.size(), 2u);
  EXPECT_EQ(db->GetEventById(Events::EventDefinitionId::ThreeStarTournament), nullptr);
}

TEST_F(EventsDBTest, AMissingAssetIsTriedAgain) {
  engine::LogCapture log;
  engine::Resources::SetRoot("/nonexistent-assets");
  EXPECT_EQ(EventsDB::instance(), nullptr);
  SeasonDefinitions::SeasonEvent event;
  EXPECT_EQ(event.GetEvent(), nullptr);
  engine::Resources::SetRoot("");
  // The same calls must now succeed, which shows that the earlier null result was not kept as
  // final.
  EXPECT_NE(EventsDB::instance(), nullptr);
  EXPECT_NE(event.GetEvent(), nullptr);
}

}  // namespace
