#include "save/records/CardRecords.h"

#include <gtest/gtest.h>

#include "save/records/CollectableItemsModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/card_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

class CardRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(CardRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, CardRecordsTest,
    ::testing::Values(Row<PlayerCards, wirecheck::PlayerCards>(),
                      Row<PlayerCards::PlayerCard, wirecheck::PlayerCards_PlayerCard>(),
                      Row<PlayerCards::PlayerCardAttribute, wirecheck::PlayerCards_PlayerCardAttribute>(),
                      Row<CardData, wirecheck::CardData>(), Row<CardData::Card, wirecheck::CardData_Card>(),
                      Row<CardsProtfolio, wirecheck::CardsProtfolio>(),
                      Row<CardsProtfolio::Card, wirecheck::CardsProtfolio_Card>(),
                      Row<CollectableItemsModel, wirecheck::CollectableItemsModel>(),
                      Row<CollectableItemsModel::Item, wirecheck::CollectableItemsModel_Item>(),
                      Row<CollectableItemsModel::TimeLimitedCard, wirecheck::CollectableItemsModel_TimeLimitedCard>(),
                      Row<CollectableItemsModel::TimeLimitedCards, wirecheck::CollectableItemsModel_TimeLimitedCards>(),
                      Row<CollectableItemsModel::ConsumableChalk, wirecheck::CollectableItemsModel_ConsumableChalk>(),
                      Row<CollectableItemsModel::ConsumableChalks, wirecheck::CollectableItemsModel_ConsumableChalks>(),
                      Row<CollectableItemsModel::Deck, wirecheck::CollectableItemsModel_Deck>(),
                      Row<CollectableItemsModel::VarietyItem, wirecheck::CollectableItemsModel_VarietyItem>(),
                      Row<CollectableItemsModel::VarietyItems, wirecheck::CollectableItemsModel_VarietyItems>()),
    record_check::CaseName);

TEST(CardRecordsBytes, EmptyMessageLeavesListsEmptyAndNestedRecordsNone) {
  const auto collection = Decoded<CollectableItemsModel>(Bytes{});
  EXPECT_TRUE(collection.items.empty());
  EXPECT_FALSE(collection.timeLimitedCards);
  EXPECT_FALSE(collection.consumableChalks);
  EXPECT_FALSE(collection.cardDeck);
  EXPECT_FALSE(collection.varietyItems);
  EXPECT_TRUE(Decoded<CardsProtfolio>(Bytes{}).selectedCards.empty());
  EXPECT_TRUE(Decoded<PlayerCards>(Bytes{}).cards.empty());
  EXPECT_TRUE(Decoded<CardData>(Bytes{}).cards.empty());
}

TEST(CardRecordsBytes, DeckKeepsAnEmptyEntryAfterAOneLetterOne) {
  CollectableItemsModel::Deck deck;
  deck.items = {"a", ""};
  const Bytes bytes = Encoded(deck);
  EXPECT_EQ(bytes, (Bytes{0x0A, 0x01, 'a', 0x0A, 0x00}));
  EXPECT_EQ(Decoded<CollectableItemsModel::Deck>(bytes).items, (std::vector<std::string>{"a", ""}));
}

TEST(CardRecordsBytes, CardsSplitIntoTwoRunsFormOneList) {
  // cards "x", then activeCardIndex 2, then cards "y".
  const Bytes bytes = {0x12, 0x03, 0x12, 0x01, 'x', 0x08, 0x02, 0x12, 0x03, 0x12, 0x01, 'y'};
  const auto cards = Decoded<PlayerCards>(bytes);
  EXPECT_EQ(cards.activeCardIndex, 2);
  ASSERT_EQ(cards.cards.size(), 2u);
  EXPECT_EQ(cards.cards[0].cardId, std::optional<std::string>("x"));
  EXPECT_EQ(cards.cards[1].cardId, std::optional<std::string>("y"));
  // Written back in ascending tag order.
  EXPECT_EQ(Encoded(cards), (Bytes{0x08, 0x02, 0x12, 0x03, 0x12, 0x01, 'x', 0x12, 0x03, 0x12, 0x01, 'y'}));
}

TEST(CardRecordsBytes, PresentNestedRecordsAreWrittenEvenWhenEmpty) {
  CollectableItemsModel collection;
  collection.cardDeck.emplace();
  collection.varietyItems.emplace();
  const Bytes bytes = Encoded(collection);
  EXPECT_EQ(bytes, (Bytes{0x22, 0x00, 0x2A, 0x00}));
  const auto back = Decoded<CollectableItemsModel>(bytes);
  EXPECT_TRUE(back.cardDeck);
  EXPECT_TRUE(back.varietyItems);
  EXPECT_FALSE(back.timeLimitedCards);
  EXPECT_FALSE(back.consumableChalks);
}

TEST(CardRecordsBytes, FloatsAreFourByteValuesAndNegativeZeroIsLeftOut) {
  PlayerCards::PlayerCardAttribute attribute;
  attribute.level = -0.0f;
  attribute.experience = 1.0f;
  EXPECT_EQ(Encoded(attribute), (Bytes{0x1D, 0x00, 0x00, 0x80, 0x3F}));
}

TEST(CardRecordsBytes, CollectionWithEveryPartSurvivesARoundTrip) {
  CollectableItemsModel collection;
  auto& item = collection.items.emplace_back();
  item.name = "cue";
  item.level = 2.5f;
  item.timeWhenGotNewCueTicks = 638000000000000000;
  item.isUpgrading = true;
  item.lastSeenUpgradeLevel = 3;
  auto& offer = collection.timeLimitedCards.emplace();
  offer.timeWhenLastChanged = 12;
  offer.cards.emplace_back().cardName = "";
  collection.consumableChalks.emplace().chalks.emplace_back().numOwned = 9;
  collection.cardDeck.emplace().items = {"k", "q"};
  auto& variety = collection.varietyItems.emplace().items.emplace_back();
  variety.owned = true;
  variety.varietyIndex = -2;

  const Bytes bytes = Encoded(collection);
  EXPECT_EQ(Decoded<CollectableItemsModel>(bytes), collection);

  wirecheck::CollectableItemsModel theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_EQ(theirs.items_size(), 1);
  EXPECT_EQ(theirs.items(0).name(), "cue");
  EXPECT_FLOAT_EQ(theirs.items(0).level(), 2.5f);
  EXPECT_EQ(theirs.items(0).timewhengotnewcueticks(), 638000000000000000);
  EXPECT_TRUE(theirs.items(0).isupgrading());
  EXPECT_EQ(theirs.items(0).lastseenupgradelevel(), 3);
  EXPECT_EQ(theirs.timelimitedcards().timewhenlastchanged(), 12);
  ASSERT_EQ(theirs.timelimitedcards().cards_size(), 1);
  EXPECT_TRUE(theirs.timelimitedcards().cards(0).has_cardname());
  EXPECT_EQ(theirs.consumablechalks().chalks(0).numowned(), 9);
  EXPECT_EQ(theirs.carddeck().items(1), "q");
  EXPECT_TRUE(theirs.varietyitems().items(0).owned());
  EXPECT_EQ(theirs.varietyitems().items(0).varietyindex(), -2);
}

}  // namespace
