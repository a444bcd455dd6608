/*
 * Checks the catalogue's rules on small hand-built catalogues: speed curves, ranking, selection,
 * numbering and the equipped item, then the StoreItemAdapter classes that wrap items. Three
 * builders make the items, and tests that need a catalogue in force pass them to Install, which
 * numbers them through SetInstance. The saved player state stays out of it, because the equipped
 * id is handed to GetUsedItem directly.
 */
#include "progression/store/StoreItemsConfig.h"

#include <gtest/gtest.h>

#include "progression/store/StoreItemAdapter.h"

namespace {

using StoreItem = StoreItemsConfig::StoreItem;
using ItemType = StoreItem::ItemType;

// The name differs from the id on purpose, so a lookup by the wrong one of the two finds nothing.
StoreItem Item(std::string id, ItemType type) {
  StoreItem item;
  item.previewSpriteName = id;
  item.name = "Item " + id;
  item.type = type;
  return item;
}

StoreItem Shoe(std::string id, FloatRange move, FloatRange jump, int shotsToMin) {
  StoreItem item = Item(std::move(id), ItemType::Shoe);
  item.moveSpeed = move;
  item.jumpSpeed = jump;
  item.shotsToMinSpeed = shotsToMin;
  return item;
}

StoreItem Racket(std::string id, float topspin, float height, float xRange) {
  StoreItem item = Item(std::move(id), ItemType::Racket);
  item.topspinMult = topspin;
  item.heightMult = height;
  item.xTableRangeMult = xRange;
  return item;
}

// The catalogue in force is shared by the whole process, so TearDown drops it; otherwise one
// test's items would still be there for the next.
class StoreItemsConfigTest : public ::testing::Test {
 protected:
  void TearDown() override { StoreItemsConfig::ResetInstance(); }

  // Items and iteration are filled in before SetInstance, because that call numbers the items and
  // fixes the speed ranges. Items added afterwards would have neither.
  std::shared_ptr<StoreItemsConfig> Install(std::vector<StoreItem> items, int iteration = 0) {
    auto config = std::make_shared<StoreItemsConfig>();
    config->storeItems = std::move(items);
    config->currentIteration = iteration;
    StoreItemsConfig::SetInstance(config);
    return config;
  }
};

// The move speed slides while the jump speed steps. After 5 of 10 shots the move speed is halfway
// from 4 to 2, so 3; 25 shots would go below the minimum and are held at 2.
TEST_F(StoreItemsConfigTest, ShoeSpeedsFallOverThePoint) {
  const StoreItem shoe = Shoe("s", {2, 4}, {1, 3}, 10);
  const struct {
    float shots;
    float speed;
  } speeds[] = {{0, 4}, {5, 3}, {10, 2}, {25, 2}};
  for (const auto& c : speeds) EXPECT_FLOAT_EQ(shoe.GetSpeed(c.shots), c.speed) << c.shots;
  // 9 and 10 shots sit on either side of the step: 9 / 10 is 0 in whole numbers, 10 / 10 is 1.
  const struct {
    int shots;
    float jump;
  } jumps[] = {{0, 3}, {9, 3}, {10, 1}, {30, 1}};
  for (const auto& c : jumps) EXPECT_FLOAT_EQ(shoe.GetJumpSpeed(c.shots), c.jump) << c.shots;

  // Zero shots to the minimum means no fall-off, and neither function may divide by it.
  const StoreItem flat = Shoe("f", {2, 4}, {1, 3}, 0);
  for (int shots : {0, 1, 50}) {
    EXPECT_FLOAT_EQ(flat.GetJumpSpeed(shots), 3.0f) << shots;
    EXPECT_FLOAT_EQ(flat.GetSpeed(static_cast<float>(shots)), 4.0f) << shots;
  }
}

TEST_F(StoreItemsConfigTest, VisualSpeedRanksItemsWithinTheirType) {
  // Both floors apply here: 0.1 topspin over 0.01 height gives 10.
  EXPECT_FLOAT_EQ(Racket("r", 0, 0, 1).VisualSpeed(), 10.0f);
  // The rackets score 1 and 2, the ends of their range. The shoe scores 2 * 2 * 5 = 20 and is
  // alone in its type, so its range is 20..20 and its place in it comes out as 0.
  auto config = Install({Racket("slow", 1, 1, 1), Racket("fast", 2, 1, 1), Shoe("only", {1, 2}, {1, 1}, 5)});
  EXPECT_FLOAT_EQ(config->storeItems[0].NormalizedVisualSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(config->storeItems[1].NormalizedVisualSpeed(), 1.0f);
  EXPECT_FLOAT_EQ(config->storeItems[2].NormalizedVisualSpeed(), 0.0f);
}

TEST_F(StoreItemsConfigTest, SelectionsFollowTypeIterationAndAvailability) {
  StoreItem hidden = Racket("hidden", 5, 1, 1);
  hidden.isAvailable = false;
  StoreItem newShoe = Shoe("new-shoe", {1, 2}, {1, 1}, 1);
  newShoe.addedAtIteration = 3;
  StoreItem newShirt = Item("new-shirt", ItemType::Clothes);
  newShirt.addedAtIteration = 4;
  StoreItem oldShirt = Item("old-shirt", ItemType::Clothes);
  oldShirt.addedAtIteration = 2;
  // With iteration 3, the items added at 3 and 4 are new and the shirt added at 2 is not.
  auto config = Install({Racket("a", 1, 1, 1), hidden, newShoe, newShirt, oldShirt}, 3);

  auto ids = [](const std::vector<const StoreItem*>& items) {
    std::vector<std::string> out;
    for (const auto* item : items) out.push_back(item->id());
    return out;
  };
  EXPECT_EQ(ids(config->GetItemsForType(ItemType::Racket, false)), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ids(config->GetItemsForType(ItemType::Racket, true)), (std::vector<std::string>{"a", "hidden"}));
  EXPECT_EQ(ids(config->GetItemsForType(ItemType::New, false)), (std::vector<std::string>{"new-shoe", "new-shirt"}));
  // The unavailable racket still counts in the range.
  EXPECT_FLOAT_EQ(config->VisualSpeedRange(ItemType::Racket).max, 5.0f);
  // A type with no items has the range 0..0.
  EXPECT_EQ(config->VisualSpeedRange(ItemType::Food), FloatRange(0, 0));
  // Numbering: a New item of another type ends with its position in its own type.
  EXPECT_EQ(config->storeItems[2].index(), 0);
  // The New pass first gives this shirt position 1, after the new shoe; the Clothes pass then
  // resets it to 0.
  EXPECT_EQ(config->storeItems[3].index(), 0);
  EXPECT_EQ(config->storeItems[4].index(), 1);
  // The hidden racket takes a position as well, because numbering ignores availability.
  EXPECT_EQ(config->storeItems[1].index(), 1);

  // Comparing addresses shows that lookups return the catalogue's own items, not copies.
  EXPECT_EQ(config->FindItemWithId("hidden"), &config->storeItems[1]);
  EXPECT_EQ(config->FindItemForName("Item a"), &config->storeItems[0]);
  EXPECT_EQ(config->FindItemWithId("Item a"), nullptr);
  EXPECT_EQ(config->FindItemForName("missing"), nullptr);
}

TEST_F(StoreItemsConfigTest, UsedItemIsTheEquippedOneElseADefault) {
  StoreItem first = Shoe("default-1", {1, 2}, {1, 1}, 1);
  first.defaultItem = true;
  StoreItem second = Shoe("default-2", {1, 2}, {1, 1}, 1);
  second.defaultItem = true;
  // The bought shoe lies between the two defaults, so the walk has already noted a fallback when
  // it reaches the match.
  auto config = Install({Racket("r", 1, 1, 1), first, Shoe("bought", {1, 2}, {1, 1}, 1), second});
  const struct {
    std::string usedId;
    // An empty id stops at the first default, while an unknown id walks to the end and gets the
    // last one. The id "r" does exist, but it belongs to a racket and so counts as unknown among
    // shoes.
    const char* expected;
  } cases[] = {{"", "default-1"},
               {"bought", "bought"},
               {"default-2", "default-2"},
               {"r", "default-2"},
               {"nothing", "default-2"}};
  for (const auto& c : cases) {
    const StoreItem* used = config->GetUsedItem(ItemType::Shoe, c.usedId);
    ASSERT_NE(used, nullptr) << c.usedId;
    EXPECT_EQ(used->id(), c.expected) << c.usedId;
  }
  // Without any clothes there is not even a default to fall back on.
  EXPECT_EQ(config->GetUsedItem(ItemType::Clothes, ""), nullptr);
  EXPECT_EQ(config->storeItems[0].CurrencyString(), "Coins");
  // Any currency but coins reads as Cash.
  config->storeItems[0].currency = CurrencyType::diamonds;
  EXPECT_EQ(config->storeItems[0].CurrencyString(), "Cash");
}

TEST_F(StoreItemsConfigTest, OnlineGearIsPulledTowardsTheFirstItemsByTheRoom) {
  const StoreItem first = Racket("first", 1.0f, 1.0f, 1.0f);
  const StoreItem own = Racket("own", 1.4f, 0.8f, 1.2f);
  MultiplayerRooms::RoomInfo room;
  const struct {
    float influence;
    float topspin;
  } cases[] = {{0.25f, 1.1f}, {0.0f, 1.0f}, {1.0f, 1.4f}, {-1.0f, 1.0f}, {3.0f, 1.4f}};
  // The influence is the share of the way from the first item to the player's own: 0.25 gives 1.0
  // + 0.25 * 0.4 = 1.1. Values outside 0..1 act like the nearer end, so -1 gives 1.0 and 3 gives
  // 1.4.
  for (const auto& c : cases) {
    room.racketInfluence = c.influence;
    StoreItemAdapter::MultiplayerRacket racket(&own, &first, &room);
    EXPECT_FALSE(racket.isNull());
    EXPECT_NEAR(racket.topspinMult(), c.topspin, 1e-6) << c.influence;
  }
  room.racketInfluence = 0.5f;
  StoreItemAdapter::MultiplayerRacket half(&own, &first, &room);
  EXPECT_FLOAT_EQ(half.heightMult(), 0.9f);
  EXPECT_FLOAT_EQ(half.xTableRangeMult(), 1.1f);
  EXPECT_TRUE(StoreItemAdapter::MultiplayerRacket(nullptr, &first, &room).isNull());

  const StoreItem firstShoe = Shoe("first-shoe", {2, 4}, {1, 3}, 10);
  const StoreItem ownShoe = Shoe("own-shoe", {3, 6}, {2, 4}, 10);
  room.shoeInfluence = 0.5f;
  StoreItemAdapter::MultiplayerShoe shoe(&ownShoe, &firstShoe, &room);
  // Halfway between the top speeds 4 and 6 is 5. At 10 shots both jumps are at their minimum, and
  // halfway between 1 and 2 is 1.5.
  EXPECT_FLOAT_EQ(shoe.GetSpeed(0), 5.0f);
  EXPECT_FLOAT_EQ(shoe.GetJumpSpeed(10), 1.5f);
  for (float influence : {-1.0f, 0.0f, 0.7f, 3.0f}) {
    room.shoeInfluence = influence;
    // This shoe has the same figures as the first one, so blending the two must change nothing at
    // any influence.
    StoreItemAdapter::RemoteShoe same({2, 4}, {1, 3}, 10, 0.0f, &firstShoe, &room);
    for (int shots : {0, 5, 12}) {
      EXPECT_FLOAT_EQ(same.GetSpeed(static_cast<float>(shots)), firstShoe.GetSpeed(static_cast<float>(shots)));
      EXPECT_FLOAT_EQ(same.GetJumpSpeed(shots), firstShoe.GetJumpSpeed(shots));
    }
  }
}

TEST_F(StoreItemsConfigTest, LocalAdaptersReadTheItemAndBaseAdaptersGiveNothing) {
  const StoreItem racket = Racket("r", 1.3f, 0.85f, 1.1f);
  StoreItemAdapter::StoreRacket store(&racket);
  EXPECT_FALSE(store.isNull());
  // Exact comparison works because the adapter hands the item's values through without arithmetic.
  EXPECT_EQ(store.heightMult(), racket.heightMult);
  EXPECT_EQ(store.topspinMult(), racket.topspinMult);
  EXPECT_EQ(store.xTableRangeMult(), racket.xTableRangeMult);
  EXPECT_TRUE(StoreItemAdapter::StoreRacket(nullptr).isNull());

  StoreItemAdapter::RacketAdapter baseRacket;
  StoreItemAdapter::ShoeAdapter baseShoe;
  EXPECT_TRUE(baseRacket.isNull());
  EXPECT_EQ(baseRacket.heightMult() + baseRacket.topspinMult() + baseRacket.xTableRangeMult(), 0.0f);
  EXPECT_EQ(baseShoe.GetSpeed(3) + baseShoe.GetJumpSpeed(3) + baseShoe.NormalizedVisualSpeed(), 0.0f);

  const StoreItem shoe = Shoe("s", {2, 4}, {1, 3}, 10);
  StoreItemAdapter::StoreShoe storeShoe(&shoe);
  EXPECT_FLOAT_EQ(storeShoe.GetSpeed(5), 3.0f);
  EXPECT_FLOAT_EQ(storeShoe.GetJumpSpeed(10), 1.0f);
}

}  // namespace
