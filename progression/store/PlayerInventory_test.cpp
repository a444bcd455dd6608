/*
 * Exercises the inventory over an in-memory file store that counts writes, checking both what the
 * inventory answers and what the file holds. Each test starts from a reset runtime with its own
 * store, so the first use of the inventory loads from that store. Saved decodes the file
 * separately, which keeps the checks on disk content independent of the inventory's memory.
 */
#include "progression/store/PlayerInventory.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Services.h"
#include "progression/testing/CountingFileStore.h"
#include "save/store/ProtoIO.h"

namespace {

class PlayerInventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // Must be in place before a test first touches the inventory, whose constructor loads its file
    // at once.
    engine::Services::Put<ZbFileIO>(store);
  }
  void TearDown() override { engine::Runtime::Reset(); }

  // Counts writes to the inventory's file alone, so tests compare differences rather than totals.
  int writes() const { return store->WritesOf(PlayerInventory::kFilename); }
  // The file as saved.
  OwnedItemsDAO Saved() const {
    std::optional<OwnedItemsDAO> record;
    EXPECT_TRUE(ProtoIO::LoadFromFile(PlayerInventory::kFilename, *store, record));
    return record.value_or(OwnedItemsDAO{});
  }

  std::shared_ptr<CountingFileStore> store = std::make_shared<CountingFileStore>();
};

TEST_F(PlayerInventoryTest, AFirstStartWritesAnEmptyInventory) {
  // This first call creates the inventory; finding no file, it writes the empty record that the
  // next lines look for.
  EXPECT_FALSE(PlayerInventory::instance().isOwned("paddle2"));
  EXPECT_TRUE(store->FileExists(PlayerInventory::kFilename));
  EXPECT_TRUE(Saved().ownedItems.empty());
}

TEST_F(PlayerInventoryTest, StockpilingIsTheCallersChoicePerCallAndEachChangeSavesOnce) {
  PlayerInventory& inventory = PlayerInventory::instance();
  // Taken after the inventory exists, because creating it on an empty store already writes the
  // file.
  const int start = writes();
  inventory.buyItem("Energy Bar", false);
  inventory.buyItem("Energy Bar", false);
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("Energy Bar"), 1);
  EXPECT_EQ(writes(), start + 1) << "the refused second copy writes nothing";

  // Stockpiling is not remembered per name: the same item refused a second copy above now gains
  // two, making three.
  inventory.buyItem("Energy Bar", true);
  inventory.buyItem("Energy Bar", true);
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("Energy Bar"), 3);
  inventory.RemoveSingleItem("Energy Bar");
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("Energy Bar"), 2);
  inventory.RemoveSingleItem("Energy Bar");
  EXPECT_TRUE(inventory.isOwned("Energy Bar"));
  inventory.RemoveSingleItem("Energy Bar");
  EXPECT_FALSE(inventory.isOwned("Energy Bar"));
  const int afterRemovals = writes();
  inventory.RemoveSingleItem("Energy Bar");
  EXPECT_EQ(writes(), afterRemovals) << "removing what is not owned writes nothing";
  // One write for the first purchase, two for the stockpiled copies and three for the removals
  // make six; the refused purchase and the last removal add none.
  EXPECT_EQ(afterRemovals, start + 6);
  EXPECT_TRUE(Saved().ownedItems.empty());
}

TEST_F(PlayerInventoryTest, NamesDifferingInLetterCaseAreDifferentItemsAndSpecialItemsGoByTheirName) {
  PlayerInventory& inventory = PlayerInventory::instance();
  inventory.buyItem("Shirt", false);
  // Even without stockpiling this adds an entry, since the ownership check finds no exact match.
  inventory.buyItem("shirt", false);
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("Shirt"), 1);
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("shirt"), 1);
  EXPECT_FALSE(inventory.isOwned("SHIRT"));

  inventory.buyItem(PlayerInventory::Item::Trainer, false);
  // The enum and string overloads meet in the same list, so an item bought one way is found the
  // other way.
  EXPECT_TRUE(inventory.isOwned("Trainer"));
  EXPECT_TRUE(inventory.isOwned(PlayerInventory::Item::Trainer));
  EXPECT_FALSE(inventory.isOwned(PlayerInventory::Item::HardModeItem));
}

TEST_F(PlayerInventoryTest, AReloadReadsWhatTheFileHoldsNowWithEntriesInOrder) {
  PlayerInventory& inventory = PlayerInventory::instance();
  inventory.buyItem("paddle2", false);
  // Stands for a file replaced from outside: it is written straight to the store, so the inventory
  // still holds paddle2 until it reloads.
  OwnedItemsDAO cloud;
  for (const char* name : {"shoe2", "Energy Bar", "shoe2"}) {
    OwnedItemDAO item;
    item.name = name;
    item.count = 7;  // carried unchanged
    cloud.ownedItems.push_back(item);
  }
  ASSERT_TRUE(ProtoIO::SaveToFile(PlayerInventory::kFilename, *store, cloud));
  inventory.ReloadModel();
  EXPECT_FALSE(inventory.isOwned("paddle2"));
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("shoe2"), 2);
  inventory.RemoveSingleItem("shoe2");
  // Three entries less the first shoe2 leave two, with Energy Bar now in front.
  ASSERT_EQ(Saved().ownedItems.size(), 2u);
  EXPECT_EQ(Saved().ownedItems[0].name, "Energy Bar");
  // The removal rewrote the whole record, so this shows that a field the inventory never reads
  // survives loading and saving.
  EXPECT_EQ(Saved().ownedItems[0].count, 7);
}

TEST_F(PlayerInventoryTest, AnUndecodableFileIsKeptAsideBeforeAnEmptyInventoryReplacesIt) {
  const std::vector<uint8_t> damaged{0x0a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  // Placed before the inventory's first use, so the constructor's own load meets the damage.
  store->files[PlayerInventory::kFilename] = damaged;
  EXPECT_FALSE(PlayerInventory::instance().isOwned("paddle2"));
  ASSERT_TRUE(store->FileExists("playerInventory.bytes.unreadable"));
  EXPECT_EQ(store->files["playerInventory.bytes.unreadable"], damaged);
  EXPECT_TRUE(Saved().ownedItems.empty());

  // The next damaged file keeps the first one.
  store->files[PlayerInventory::kFilename] = damaged;
  // The inventory already exists by now, so only an explicit reload reads the file again.
  PlayerInventory::instance().ReloadModel();
  EXPECT_TRUE(store->FileExists("playerInventory.bytes.unreadable-2"));
}

}  // namespace
