#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "match/shot/LoopParams.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/RankConversion.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/store/StoreItemsConfig.h"

namespace {

using nlohmann::json;

// The reader's error for the text, or "accepted".
template <class T>
std::string ErrorOf(const char* text) {
  T value;
  try {
    from_json(json::parse(text), value);
  } catch (const engine::json::SchemaError& e) {
    return e.what();
  }
  return "accepted";
}

template <class T>
std::shared_ptr<const T> Read(const char* text) {
  auto value = std::make_shared<T>();
  from_json(json::parse(text), *value);
  return value;
}

TEST(ProgressionAssetReadersTest, MisspeltKeysAndWrongShapesAreRefusedWithTheirPath) {
  using GameParameters = PlayerCareerStageDefinition::GameParameters;
  const struct {
    std::string (*errorOf)(const char*);
    const char* text;
    const char* error;
  } cases[] = {
      {ErrorOf<LevelSystem>, R"({"points": [{"level": 1}, {"levelNmae": "Pro"}]})", "points[1].levelNmae: unknown key"},
      {ErrorOf<LevelSystem>, R"({"maxPlayerLevel": {"totalXpAtLevel": 10}})",
       "maxPlayerLevel.totalXpAtLevel: unknown key"},
      // The key keeps the member's authored spelling.
      {ErrorOf<LevelSystem>, R"({"attributeReferencePoints": []})", "attributeReferencePoints: unknown key"},
      {ErrorOf<LevelSystem>, R"({"levelDefinitions": [{"skillType": 0, "levels": [{"skillPointsToNextLevel": "3"}]}]})",
       "levelDefinitions[0].levels[0].skillPointsToNextLevel: expected a number, got string \"3\""},
      {ErrorOf<LevelSystem>, R"({"skillReferencePoints": [{"referencePoint": {"level": 4}, "skillType": 1.5}]})",
       "skillReferencePoints[0].skillType: expected a whole number, got number 1.5"},
      {ErrorOf<PlayerSkills>, R"({"skillLevels": [{"index": 0}, {"loopParams": {"chanceToUs": 1}}]})",
       "skillLevels[1].loopParams.chanceToUs: unknown key"},
      {ErrorOf<PlayerSkills>, R"({"skillLevels": [{"loopParams": 5}]})",
       "skillLevels[0].loopParams: expected an object, got number 5"},
      {ErrorOf<RankConversion>, R"({"map": [{"oldRank": 1, "subranks": [0, 1.5]}]})",
       "map[0].subranks[1]: expected a whole number, got number 1.5"},
      {ErrorOf<RankConversion>, R"({"maps": []})", "maps: unknown key"},
      {ErrorOf<StoreItemsConfig>, R"({"stockpilableItems": 3})", "stockpilableItems: expected a list, got number 3"},
      {ErrorOf<StoreItemsConfig>, R"({"storeItems": [{"cost": 5}, {"moveSpeed": {"min": 1, "maxi": 2}}]})",
       "storeItems[1].moveSpeed.maxi: unknown key"},
      {ErrorOf<StoreItemsConfig>, R"({"storeItems": [{"isAvailable": 1}]})",
       "storeItems[0].isAvailable: expected true or false, got number 1"},
      {ErrorOf<DailyPrizesConfig>, R"({"prizes": [{"spriteName": "a", "prise": 5}]})", "prizes[0].prise: unknown key"},
      {ErrorOf<DailyPrizesConfig>, R"({"minTimeHours": 3000000000})", "minTimeHours: out of range: number 3000000000"},
      {ErrorOf<EventsDB>, R"({"tournaments": [{"eventID": 1}]})", "tournaments[0].eventID: unknown key"},
      {ErrorOf<EventsDB>,
       R"({"exhibitions": [{"eventId": 1, "tournamentStages": [{"stageName": "F"}, {"name": "G"}]}]})",
       "exhibitions[0].tournamentStages[1].name: unknown key"},
      {ErrorOf<PlayerDB>, R"({"players": [{"playerName": "A"}, {"lookName": {"look": "B"}}]})",
       "players[1].lookName.look: unknown key"},
      {ErrorOf<PlayerDB>, R"({"players": [{"lookName": "ChinaA"}]})",
       "players[0].lookName: expected an object, got string \"ChinaA\""},
      {ErrorOf<PlayerDB>, R"({"players": [{"aiPlayerDefinition": {"index": 0}}]})",
       "players[0].aiPlayerDefinition: unknown key"},
      {ErrorOf<GameParameters>, R"({"pointDifferenceThreeStars": 3})", "pointDifferenceThreeStars: unknown key"},
      {ErrorOf<LoopParams>, R"({"useAttackPointMult": "yes"})",
       "useAttackPointMult: expected true or false, got string \"yes\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.errorOf(c.text), c.error) << c.text;
}

TEST(ProgressionAssetReadersTest, KeysThatTakeCodeOrTwoShapesStillAcceptThem) {
  // Loop parameters: an object makes the level's own (unset keys at the loop defaults), null or
  // no key leaves the level without.
  const auto skills = Read<PlayerSkills>(R"({"skillLevels": [
      {"skillGroup": 1, "loopParams": {"chanceToUse": 30, "useAttackPointMult": true}},
      {"loopParams": null}, {"loopParams": {}}, {}]})");
  ASSERT_EQ(skills->skillLevels.size(), 4u);
  ASSERT_NE(skills->skillLevels[0].loopParams, nullptr);
  EXPECT_FLOAT_EQ(skills->skillLevels[0].loopParams->chanceToUse, 30.0f);
  EXPECT_TRUE(skills->skillLevels[0].loopParams->useAttackPointMult);
  EXPECT_FLOAT_EQ(skills->skillLevels[0].loopParams->attackPointMult, 1.0f);
  EXPECT_EQ(skills->skillLevels[1].loopParams, nullptr);
  ASSERT_NE(skills->skillLevels[2].loopParams, nullptr);
  EXPECT_FLOAT_EQ(skills->skillLevels[2].loopParams->chanceToUse, 0.0f);
  EXPECT_EQ(skills->skillLevels[3].loopParams, nullptr);

  // Shoe speeds as a pair or as ends by name (a missing end keeps its value).
  const auto store = Read<StoreItemsConfig>(R"({"stockpilableItems": [3, 1], "storeItems": [
      {"type": 5, "moveSpeed": [2, 3], "jumpSpeed": {"max": 2.5}}, {"isAvailable": false}]})");
  EXPECT_EQ(store->stockpilableItems, (std::vector<StoreItemsConfig::ItemType>{StoreItemsConfig::ItemType::Food,
                                                                               StoreItemsConfig::ItemType::Clothes}));
  ASSERT_EQ(store->storeItems.size(), 2u);
  EXPECT_EQ(store->storeItems[0].type, StoreItemsConfig::ItemType::Shoe);
  EXPECT_EQ(store->storeItems[0].moveSpeed, FloatRange(2, 3));
  EXPECT_EQ(store->storeItems[0].jumpSpeed, FloatRange(0, 2.5f));
  EXPECT_TRUE(store->storeItems[0].isAvailable);
  EXPECT_FALSE(store->storeItems[1].isAvailable);

  // Both event kinds read the keys of their common base.
  const auto events = Read<EventsDB>(R"({
      "tournaments": [{"eventId": 2, "tournamentStages": [{"stageName": "Semifinal"}, {"stageName": "Final"}]}],
      "exhibitions": [{"eventId": 1, "tournamentStages": [{"stageName": "Show"}]}, {}]})");
  ASSERT_EQ(events->tournaments.size(), 1u);
  EXPECT_EQ(events->tournaments[0].eventId, Events::EventDefinitionId::ThreeStarTournament);
  ASSERT_EQ(events->tournaments[0].tournamentStages.size(), 2u);
  EXPECT_EQ(events->tournaments[0].tournamentStages[1].stageName, "Final");
  ASSERT_EQ(events->exhibitions.size(), 2u);
  EXPECT_EQ(events->exhibitions[0].eventId, Events::EventDefinitionId::TwoStarTournament);
  EXPECT_EQ(events->exhibitions[0].tournamentStages.at(0).stageName, "Show");
  EXPECT_EQ(events->exhibitions[1].eventId, Events::EventDefinitionId::OneStarTournament);

  // An opponent's look sits in an object of its own.
  const auto roster = Read<PlayerDB>(R"({"players": [{"playerName": "Wang", "lookName": {"lookName": "ChinaA"},
      "aiPlalyerDefinition": {"index": 2}, "flag": 1, "speedMult": 1.1}, {}]})");
  ASSERT_EQ(roster->players.size(), 2u);
  EXPECT_EQ(roster->players[0].lookName.lookName, "ChinaA");
  EXPECT_EQ(roster->players[0].aiPlalyerDefinition.index, 2);
  EXPECT_FLOAT_EQ(roster->players[0].speedMult, 1.1f);
  EXPECT_TRUE(roster->players[1].lookName.lookName.empty());
  EXPECT_EQ(roster->players[1].shoeId, "shoe1");
  EXPECT_EQ(roster->players[1].racketId, "paddle1");
  EXPECT_FLOAT_EQ(roster->players[1].enduranceMult, 1.0f);
}

TEST(ProgressionAssetReadersTest, StageParametersAndStoreItemsReadEveryKeyUnderItsMembersName) {
  using GameParameters = PlayerCareerStageDefinition::GameParameters;
  const auto p = Read<GameParameters>(R"({"pointsToWinGame": 21, "ballsAvailable": 3, "gamesToWinMatch": 2,
      "pointDifferenceOneStars": 1, "pointDifferenceTwoStars": 3, "pointDifferenceTreeStars": 5,
      "coins1Star": 11, "coins2Star": 12, "coins3Star": 13, "energyRequired": 4, "coinsRequired": 6,
      "timeoutMinutes": 2, "timeoutSeconds": 30, "p1Type": 0, "p2Type": 0, "matchType": 2})");
  EXPECT_EQ(p->pointsToWinGame, 21);
  EXPECT_EQ(p->ballsAvailable, 3);
  EXPECT_EQ(p->gamesToWinMatch, 2);
  EXPECT_EQ(p->pointDifferenceOneStars, 1);
  EXPECT_EQ(p->pointDifferenceTwoStars, 3);
  EXPECT_EQ(p->pointDifferenceTreeStars, 5);
  EXPECT_EQ(p->GetCoinsForStars(1) + p->GetCoinsForStars(2) + p->GetCoinsForStars(3), 36);
  EXPECT_EQ(p->energyRequired, 4);
  EXPECT_EQ(p->coinsRequired, 6);
  EXPECT_EQ(p->timeoutMinutes, 2);
  EXPECT_EQ(p->timeoutSeconds, 30);
  EXPECT_EQ(p->p1Type, PlayerType::racket);
  EXPECT_EQ(p->p2Type, PlayerType::racket);
  EXPECT_EQ(p->matchType, MatchType::PassAndPlay);
  EXPECT_EQ(p->hitTargetsDefinition, nullptr);

  const auto item = Read<StoreItemsConfig::StoreItem>(R"({"cost": 7, "currency": 1, "name": "Pro",
      "previewSpriteName": "paddle3", "addedAtIteration": 2, "type": 2, "energyGain": 1.5, "isAvailable": false,
      "moveSpeed": [1, 2], "jumpSpeed": [3, 4], "shotsToMinSpeed": 9, "defaultItem": true, "topspinMult": 1.2,
      "topspinYellow": 0.4, "heightMult": 0.9, "heightMultYellow": 0.8, "xTableRangeMult": 1.1,
      "customisationLookName": "RacketPro"})");
  EXPECT_EQ(item->cost, 7);
  EXPECT_EQ(item->currency, CurrencyType::zbdollars);
  EXPECT_EQ(item->name, "Pro");
  EXPECT_EQ(item->id(), "paddle3");
  EXPECT_EQ(item->addedAtIteration, 2);
  EXPECT_EQ(item->type, StoreItemsConfig::ItemType::Racket);
  EXPECT_FLOAT_EQ(item->energyGain, 1.5f);
  EXPECT_FALSE(item->isAvailable);
  EXPECT_EQ(item->moveSpeed, FloatRange(1, 2));
  EXPECT_EQ(item->jumpSpeed, FloatRange(3, 4));
  EXPECT_EQ(item->shotsToMinSpeed, 9);
  EXPECT_TRUE(item->defaultItem);
  EXPECT_FLOAT_EQ(item->topspinMult, 1.2f);
  EXPECT_FLOAT_EQ(item->topspinYellow, 0.4f);
  EXPECT_FLOAT_EQ(item->heightMult, 0.9f);
  EXPECT_FLOAT_EQ(item->heightMultYellow, 0.8f);
  EXPECT_FLOAT_EQ(item->xTableRangeMult, 1.1f);
  EXPECT_EQ(item->customisationLookName, "RacketPro");
}

}  // namespace
