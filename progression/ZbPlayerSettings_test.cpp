/*
 * Runs the settings singleton against a temporary data directory and checks both the live record
 * and the bytes that reach the disk. The fixture holds the clock at a chosen moment and captures
 * the log, so time stamps and messages can be compared exactly. A typical test puts values
 * straight into Model(), calls one method, then decodes the saved file again to see whether the
 * change was written. Tests of start-up put a file in place first or drop the singleton with
 * ResetInstance, because loading happens when the instance is next asked for. Several tables run
 * their rows on one settings object, so values left by a row remain for the next unless it sets
 * them.
 */
#include "progression/ZbPlayerSettings.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/career/PlayerCareer.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/player_model.pb.h"
#include "save/store/ProtoIO.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kUtcNow = 638'700'000'000'000'000;  // a day in December 2024
// Two hours ahead of UTC. A nonzero offset makes a mix-up of the two clocks visible in the start
// values.
constexpr int64_t kLocalOffset = 2 * 3600 * engine::WallClock::kTicksPerSecond;

// A missing file also gives an empty result, because the stream fails to open and the iterator is
// at its end at once. Tests that must tell the two apart check for existence as well.
Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening for output cuts an existing file to nothing first, so the bytes replace the old content,
// and an empty list leaves a file of zero length.
void PutFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads the player from disk and never from the live record, so a match proves that a save took
// place. If decoding fails, the expectation is recorded and a default record returned, which lets
// the test go on to its other checks.
PlayerModel SavedPlayer(const TempDataDir& dir) {
  auto model = ProtoSerializer::Decode<PlayerModel>(FileBytes(dir.File("player.bytes")));
  EXPECT_TRUE(model.has_value());
  return model.value_or(PlayerModel{});
}

class ZbPlayerSettingsTest : public SavedPlayerTest {
 protected:
  // Set up before the test body first asks for the settings, so the new player's stamps come from
  // this clock. It moves only when a test advances it.
  engine::ScopedWallClock clock{kUtcNow, kLocalOffset};
  engine::LogCapture log;
};

TEST_F(ZbPlayerSettingsTest, FirstStartMakesAndSavesTheNewPlayerWithExactlyItsStartValues) {
  // The first request does all the work checked below: it finds no file, makes the player, writes
  // it and attaches the managers.
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const PlayerModel& model = settings.Model();
  EXPECT_EQ(model.coins, 25);
  EXPECT_EQ(model.mood, 0.5f);
  EXPECT_EQ(model.version, 2);
  EXPECT_EQ(model.musicVolume, 50);
  EXPECT_EQ(model.sfxVolume, 50);
  EXPECT_EQ(model.creationTime, kUtcNow);
  // The mood stamp is local time, so it is two hours later than the creation stamp of the same
  // moment.
  EXPECT_EQ(model.lastTimeMoodBoost, kUtcNow + kLocalOffset);

  // The file holds these members and nothing else, in ascending tag order.
  wirecheck::PlayerModel reference;
  // The expected bytes come from the generated protobuf message, which leaves out members that
  // were not set. Any further member written by the store would therefore show up as a difference.
  // The order of these calls has no influence on the output.
  reference.set_coins(25);
  reference.set_creationtime(kUtcNow);
  reference.set_version(2);
  reference.set_lasttimemoodboost(kUtcNow + kLocalOffset);
  reference.set_mood(0.5f);
  reference.set_sfxvolume(50);
  reference.set_musicvolume(50);
  const std::string expected = reference.SerializeAsString();
  EXPECT_EQ(FileBytes(dir.File("player.bytes")), Bytes(expected.begin(), expected.end()));
  const Bytes bytes = FileBytes(dir.File("player.bytes"));
  ASSERT_GE(bytes.size(), 2u);
  // A protobuf key is the tag times 8 plus the wire type, here 9 * 8 + 0 = 0x48.
  EXPECT_EQ(bytes[0], 0x48) << "coins (9) first";
  // The last six bytes are a two-byte key, needed for tags above 15, and a four-byte float.
  EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), Bytes({0x8D, 0x05, 0x00, 0x00, 0x48, 0x42})) << "musicVolume last";

  EXPECT_NE(settings.statsManager(), nullptr);
  EXPECT_NE(settings.walletManager(), nullptr);
  ASSERT_NE(settings.careerStatsManager(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir.File("tournamentCareerStats.bytes")));
  // Addresses are compared, not values: a manager working on an equal copy would lose its changes
  // at the next save.
  EXPECT_EQ(&settings.walletManager()->model(), &settings.Model());
  EXPECT_EQ(&settings.statsManager()->model(), &settings.Model());
}

TEST_F(ZbPlayerSettingsTest, ASecondStartLoadsTheSavedPlayer) {
  ZbPlayerSettings::instance().SetName("Ana");
  const Bytes saved = FileBytes(dir.File("player.bytes"));
  // Drops the object in memory, so the name can only come back from the file.
  ZbPlayerSettings::ResetInstance();
  // With the clock an hour further on, a player made anew by mistake would carry another creation
  // time and fail the check below.
  engine::WallClock::Advance(3600 * engine::WallClock::kTicksPerSecond);

  ZbPlayerSettings& again = ZbPlayerSettings::instance();
  EXPECT_EQ(again.GetName(), "Ana");
  EXPECT_EQ(again.Model().creationTime, kUtcNow);
  EXPECT_EQ(FileBytes(dir.File("player.bytes")), saved) << "loading writes nothing";
}

TEST_F(ZbPlayerSettingsTest, AnUnreadableFileIsKeptAsideAndANewPlayerMade) {
  const Bytes broken{0x48, 0x03, 0x98, 0x05, 0x07};  // handedness 7 is not declared
  // These bytes start with a valid coins value of 3, so the 25 coins checked below show that
  // nothing is salvaged from a file that fails to decode.
  PutFile(dir.File("player.bytes"), broken);
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  EXPECT_EQ(settings.Model().coins, 25);
  EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable")), broken);
  EXPECT_EQ(SavedPlayer(dir).coins, 25);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "player.bytes cannot be read; kept as player.bytes.unreadable, a new record replaces it"));
}

// An empty file would decode to an all-zero player that the next save makes permanent: it is
// kept aside like an unreadable one, under the first free name.
TEST_F(ZbPlayerSettingsTest, AnEmptyOrUnreadableFileIsKeptAsideUnderAFreeName) {
  struct Case {
    const char* name;
    Bytes content;
    // Whether an older kept file already occupies the first name, which forces the numbered one.
    bool earlierKept;
    const char* keptAs;
  };
  const Case cases[] = {
      {"empty file", {}, false, "player.bytes.unreadable"},
      {"empty file, one kept already", {}, true, "player.bytes.unreadable-2"},
      {"broken data, one kept already", {0x48, 0x03, 0x98, 0x05, 0x07}, true, "player.bytes.unreadable-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The instance of the previous row has to go, or the file put in place below would never be
    // loaded.
    ZbPlayerSettings::ResetInstance();
    // Kept files of earlier rows would otherwise take the names that this row expects to be free.
    std::filesystem::remove(dir.File("player.bytes.unreadable"));
    std::filesystem::remove(dir.File("player.bytes.unreadable-2"));
    // A single marker byte makes it visible if the older kept file is overwritten.
    if (c.earlierKept) PutFile(dir.File("player.bytes.unreadable"), {0x01});
    PutFile(dir.File("player.bytes"), c.content);
    // Each row gets its own capture. Two rows expect the same message, and the fixture's log would
    // let the first of them satisfy the second.
    engine::LogCapture caseLog;

    ZbPlayerSettings& settings = ZbPlayerSettings::instance();
    EXPECT_EQ(settings.Model().coins, 25);
    EXPECT_EQ(settings.Model().version, 2);
    // Existence is checked on its own, since FileBytes would return the same empty result for a
    // missing file and an empty one.
    EXPECT_TRUE(std::filesystem::exists(dir.File(c.keptAs)));
    EXPECT_EQ(FileBytes(dir.File(c.keptAs)), c.content);
    if (c.earlierKept) {
      EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable")), Bytes{0x01});
    }
    EXPECT_EQ(SavedPlayer(dir).coins, 25) << "the new player is on disk";
    EXPECT_TRUE(caseLog.Has(engine::LogLevel::Error, std::string("player.bytes cannot be read; kept as ") + c.keptAs +
                                                         ", a new record replaces it"));
  }
}

TEST_F(ZbPlayerSettingsTest, AReloadPointsTheManagersAtTheNewRecord) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel other;
  other.coins = 7;
  // Writes the file behind the back of the settings, whose live record still has 25 coins until
  // the reload.
  ASSERT_TRUE(ProtoIO::SaveToFile("player.bytes", other));
  settings.ReloadModel();
  EXPECT_EQ(settings.Model().coins, 7);
  EXPECT_EQ(&settings.walletManager()->model(), &settings.Model());
  EXPECT_EQ(&settings.statsManager()->model(), &settings.Model());
  // Checks reference and save callback together: 7 + 3 = 10 reaches the disk only if the wallet
  // changes the record that Save writes.
  settings.walletManager()->AddCurrency(CurrencyType::coins, 3);
  EXPECT_EQ(SavedPlayer(dir).coins, 10);
}

// One row of the table below: a change to make, and a test that is given the record decoded from
// disk rather than the live one.
struct ChangeCase {
  const char* name;
  std::function<void(ZbPlayerSettings&)> change;
  std::function<bool(const PlayerModel&)> saved;
};

// The rows build on each other and must keep their order: the removal needs the message added
// before it. The rating row starts from an unset rating, read as 1200, and a win over 1200 adds 24
// * 0.5 = 12. The like row expects the 25 starting coins plus a reward of 50.
TEST_F(ZbPlayerSettingsTest, EveryChangeSavesAtOnce) {
  const std::vector<ChangeCase> cases = {
      {"name", [](ZbPlayerSettings& s) { s.SetName("Bo"); }, [](const PlayerModel& m) { return m.name == "Bo"; }},
      {"flag", [](ZbPlayerSettings& s) { s.PickFlag(12); }, [](const PlayerModel& m) { return m.flag == 12; }},
      {"favourite message", [](ZbPlayerSettings& s) { s.addMultiplayerMessage("gg"); },
       [](const PlayerModel& m) { return m.multiplayerMessages == std::vector<std::string>{"gg"}; }},
      {"message removed", [](ZbPlayerSettings& s) { s.removeMultiplayerMessage("gg"); },
       [](const PlayerModel& m) { return m.multiplayerMessages.empty(); }},
      {"equipped item", [](ZbPlayerSettings& s) { s.SetUsedItem(2, "racket3"); },
       [](const PlayerModel& m) { return m.usedItems.size() == 1 && m.usedItems[0].activeId == "racket3"; }},
      {"look", [](ZbPlayerSettings& s) { s.SaveLookProperty(4, 2); },
       [](const PlayerModel& m) { return m.look.size() == 1 && m.look[0].type == 2 && m.look[0].activeIndex == 4; }},
      {"energy change", [](ZbPlayerSettings& s) { s.UpdateEnergy(2.5f, 99); },
       [](const PlayerModel& m) { return m.energy == 2.5f && m.lastTimeTookEnergy == 99; }},
      {"energy set", [](ZbPlayerSettings& s) { s.SetEnergy(10, 100); },
       [](const PlayerModel& m) { return m.energy == 10 && m.lastTimeTookEnergy == 100; }},
      {"rating", [](ZbPlayerSettings& s) { s.UpdateEloRating(1, 1200); },
       [](const PlayerModel& m) { return m.eloRating == 1212; }},
      {"upgrade", [](ZbPlayerSettings& s) { s.UpdateModel(); }, [](const PlayerModel& m) { return m.version == 1; }},
      {"wallet", [](ZbPlayerSettings& s) { s.walletManager()->AddCurrency(CurrencyType::diamonds, 5); },
       [](const PlayerModel& m) { return m.diamonds == 5; }},
      {"like pays once", [](ZbPlayerSettings& s) { s.OnMessage("Like.Success"); },
       [](const PlayerModel& m) { return m.playerLikedFacebookPage && m.coins == 75; }},
      {"rating the app", [](ZbPlayerSettings& s) { s.OnMessage("Rate.Success"); },
       [](const PlayerModel& m) { return m.playerRatedApp; }},
      {"direct change and Save",
       [](ZbPlayerSettings& s) {
         // Writing through Model() saves nothing by itself, so this row has to call Save() as
         // other direct users of the record do.
         s.Model().shownTutorial = true;
         s.Save();
       },
       [](const PlayerModel& m) { return m.shownTutorial; }},
  };
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(settings);
    // Decoding after each row, not once at the end, pins down which change failed to save.
    EXPECT_TRUE(c.saved(SavedPlayer(dir)));
  }
  EXPECT_TRUE(log.Has("Player rated app!"));
}

TEST_F(ZbPlayerSettingsTest, RepeatedSuccessMessagesAndOtherTextsChangeNothing) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.OnMessage("Like.Success");
  settings.OnMessage("Like.Success");
  settings.OnMessage("Rate.Success");
  // The first rating message has logged its line already; clearing the log makes sure that only a
  // repeat could bring it back.
  log.Clear();
  settings.OnMessage("Rate.Success");
  settings.OnMessage("Something.Else");
  settings.OnMessage("");
  // The start value of 25 plus one reward of 50, although the like arrived twice.
  EXPECT_EQ(settings.Model().coins, 75);
  EXPECT_FALSE(log.Has("Player rated app!"));
}

TEST_F(ZbPlayerSettingsTest, ReadsThatCreateEntriesSaveOnlyWhereTheyShould) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // This looks like a plain read, but it appends an entry for type 5 to the live record.
  EXPECT_EQ(settings.IdOfUsedItem(5), "");
  ASSERT_EQ(settings.Model().usedItems.size(), 1u);
  EXPECT_TRUE(SavedPlayer(dir).usedItems.empty()) << "a used-item entry waits for the next save";
  settings.Save();
  ASSERT_EQ(SavedPlayer(dir).usedItems.size(), 1u);
  EXPECT_EQ(SavedPlayer(dir).usedItems[0].activeId, std::optional<std::string>("")) << "empty, not none";

  // The look lookup differs from the one above: it saves the entry it creates, with no Save() call
  // here.
  EXPECT_EQ(settings.LookPropertyForType(3).activeIndex, 0);
  EXPECT_EQ(SavedPlayer(dir).look.size(), 1u) << "a look entry is saved at once";
}

TEST_F(ZbPlayerSettingsTest, NamesAndFavouriteMessages) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  EXPECT_EQ(settings.GetName(), "You");
  // An empty name is shown like a missing one but stored as the empty text, so the two remain
  // distinct on disk.
  settings.SetName("");
  EXPECT_EQ(settings.GetName(), "You");
  EXPECT_EQ(SavedPlayer(dir).name, std::optional<std::string>("")) << "stored as given";
  EXPECT_FALSE(settings.isMessageFavourite("hi"));
  settings.addMultiplayerMessage("hi");
  // The second add is deliberate: with two equal entries, the removal below can show that it takes
  // only one.
  settings.addMultiplayerMessage("hi");
  EXPECT_TRUE(settings.isMessageFavourite("hi"));
  settings.removeMultiplayerMessage("hi");
  EXPECT_EQ(settings.Model().multiplayerMessages.size(), 1u) << "only the first equal text goes";
}

// Stored 0 turns into 1200 and not 300, since the default comes before the floor. A rating exactly
// at the cap of 9999 already gets the "(max)" mark, and 1500.9 is shown rounded down.
TEST_F(ZbPlayerSettingsTest, StoredRatingsReadWithTheDefaultFloorAndCap) {
  struct Case {
    float stored;
    float read;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {0, 1200, "1200"},          {250, 300, "300"},         {12000, 9999, "9999(max)"},
      {1500.9f, 1500.9f, "1500"}, {9999, 9999, "9999(max)"},
  };
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Set without saving, so the file keeps the rating from the first start and the check after
    // the loop can show that reading never wrote.
    settings.Model().eloRating = c.stored;
    EXPECT_EQ(settings.GetEloRating(), c.read);
    EXPECT_EQ(settings.Model().eloRating, c.read) << "written back";
    EXPECT_EQ(settings.GetDisplayEloRating(), c.shown);
  }
  EXPECT_EQ(SavedPlayer(dir).eloRating, 0) << "reading saves nothing";
}

TEST_F(ZbPlayerSettingsTest, LobbyRatingIsATenthUntilFourOnlineGames) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().eloRating = 1200;
  settings.Model().multiplayerWins = 2;
  settings.Model().multiplayerLoses = 1;
  // Two wins and one loss make 3 matches, below the limit of 4, so 1200 / 10 = 120.
  EXPECT_EQ(settings.GetLobbyEloRating(), 120);
  // The fourth match lifts the division. Losses count as much as wins.
  settings.Model().multiplayerLoses = 2;
  EXPECT_EQ(settings.GetLobbyEloRating(), 1200);
}

TEST_F(ZbPlayerSettingsTest, EloUpdatesFollowTheExpectedScore) {
  struct Case {
    float rating;
    float opponent;
    float score;
    float expected;
  };
  // Equal ratings expect 0.5, so K 24 moves them by 12 either way. The favourite at 1400 gains
  // about 2.18 by winning, the outsider at 1000 about 21.82. A stored 200 is raised to 300 first,
  // which makes the player a favourite over 200 and gives about 308.64. The last row ends above
  // the cap because the update does not limit the top.
  const std::vector<Case> cases = {
      {1200, 1200, 1, 1212},       {1200, 1200, 0, 1188},       {0, 1200, 1, 1212},
      {1400, 1000, 1, 1402.1818f}, {1000, 1400, 1, 1021.8182f}, {300, 1200, 0, 300},
      {310, 310, 0, 300},          {200, 200, 1, 308.6384f},    {9990, 9990, 1, 10002},
  };
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rating << " vs " << c.opponent << " score " << c.score);
    settings.Model().eloRating = c.rating;
    settings.UpdateEloRating(c.score, c.opponent);
    // The power function works in floats, so the results are compared with a small tolerance.
    EXPECT_NEAR(settings.Model().eloRating, c.expected, 0.01f);
    EXPECT_NEAR(SavedPlayer(dir).eloRating, c.expected, 0.01f);
  }
  EXPECT_TRUE(log.Has("SCORE 1 opponentELO 1200 prevElo 1200 newElo 1212"));
  // The log carries the result before the floor, 310 - 12 = 298, while the record holds 300. Whole
  // numbers appear without decimals.
  EXPECT_TRUE(log.Has("SCORE 0 opponentELO 310 prevElo 310 newElo 298"));
}

TEST_F(ZbPlayerSettingsTest, AConfiguredKFactorRangeSetsK) {
  auto rooms = std::make_shared<MultiplayerRooms>();
  // This range has no limit on matches set here, so it still applies once the newcomers range no
  // longer does.
  MultiplayerRooms::KFactorRange low;
  low.maxRating = 2100;
  low.k = 32;
  MultiplayerRooms::KFactorRange newcomers;
  newcomers.k = 40;
  // Both ranges fit a player at 1200 with no matches; the first expectation shows that this
  // priority decides for the newcomers.
  newcomers.priority = 1;
  newcomers.useMultiplayerMatchesRange = true;
  newcomers.maxMatchesPlayed = 2;
  rooms->kFactorRanges = {low, newcomers};
  // The update asks for the rooms on each call and falls back to K 24 without them, so they have
  // to be installed before the first update.
  MultiplayerRooms::SetInstance(rooms);

  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().eloRating = 1200;
  settings.UpdateEloRating(1, 1200);
  // An even match moves the rating by half of K: 1200 + 40 * 0.5 = 1220.
  EXPECT_EQ(settings.Model().eloRating, 1220) << "K 40 while few games were played";
  EXPECT_TRUE(log.Has("KFactor 40"));

  // Ten matches are beyond the newcomers' limit of 2. The rating goes back to 1200, so K is the
  // only reason for the different step, 1200 - 32 * 0.5 = 1184.
  settings.Model().multiplayerWins = 10;
  settings.Model().eloRating = 1200;
  settings.UpdateEloRating(0, 1200);
  EXPECT_EQ(settings.Model().eloRating, 1184);
  EXPECT_TRUE(log.Has("KFactor 32"));
}

TEST_F(ZbPlayerSettingsTest, UpgradingAnOldSave) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().version = 0;
  // A rating well away from 600 shows that the upgrade replaces the old value instead of keeping
  // or scaling it.
  settings.Model().eloRating = 1500;
  settings.UpdateModel();
  EXPECT_EQ(settings.Model().eloRating, 600);
  EXPECT_EQ(SavedPlayer(dir).version, 1);
  EXPECT_EQ(SavedPlayer(dir).eloRating, 600);
}

TEST_F(ZbPlayerSettingsTest, CounterSums) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel& m = settings.Model();
  // Different values for the four counters make a missing or doubled one change the sum: 3 + 4 = 7
  // online, 1 + 2 + 7 = 10 in total.
  m.leagueGamesPlayed = 1;
  m.arcadeGamesPlayed = 2;
  m.multiplayerWins = 3;
  m.multiplayerLoses = 4;
  EXPECT_EQ(settings.MultiplayerMatchesPlayed(), 7);
  EXPECT_EQ(settings.TotalGamesPlayed(), 10);
  EXPECT_FALSE(settings.canCloudSync());
  m.canCloudSync = true;
  EXPECT_TRUE(settings.canCloudSync());
}

}  // namespace

TEST_F(ZbPlayerSettingsTest, PurchasesAreAppendedSavedAndReloaded) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  EXPECT_TRUE(settings.GetPurchases().empty());
  // A null purchase must neither add an entry nor stop the test with a crash.
  settings.AddPurchase(nullptr);
  EXPECT_TRUE(settings.GetPurchases().empty());
  EXPECT_TRUE(SavedPlayer(dir).purchases.empty());

  InAppPurchaseDAO first;
  first.coins = 500;
  first.purchasedSomething = true;
  first.productId = "coins.small";
  first.timeUtc = kUtcNow;
  // The second purchase differs only in its product, so a swapped order or a doubled entry would
  // show in the comparison.
  InAppPurchaseDAO second = first;
  second.productId = "coins.large";
  settings.AddPurchase(&first);
  settings.AddPurchase(&second);
  const std::vector<InAppPurchaseDAO> expected = {first, second};
  EXPECT_EQ(SavedPlayer(dir).purchases, expected);

  // After the reset the list can come only from the file, which checks the loading side as well.
  ZbPlayerSettings::ResetInstance();
  EXPECT_EQ(ZbPlayerSettings::instance().GetPurchases(), expected);
}

TEST_F(ZbPlayerSettingsTest, RatingPromptNeedsNetworkNoRatingYetTheSwitchAndAGame) {
  struct Case {
    const char* name;
    bool connected;
    bool rated;
    bool canUseRate;
    int leagueGames;
    int arcadeGames;
    int onlineWins;
    bool expected;
  };
  // The first three rows show that one game of a single kind is enough. Each of the others breaks
  // exactly one condition and keeps the rest fulfilled, so no condition can hide behind another.
  const std::vector<Case> cases = {
      {"all met", true, false, true, 1, 0, 0, true},
      {"an arcade game counts", true, false, true, 0, 1, 0, true},
      {"an online game counts", true, false, true, 0, 0, 1, true},
      {"offline", false, false, true, 1, 0, 0, false},
      {"already rated", true, true, true, 1, 0, 0, false},
      {"switched off", true, false, false, 1, 0, 0, false},
      {"no game played", true, false, true, 0, 0, 0, false},
  };
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  LocalSupportMenu* menu = LocalSupportMenuInUse();
  // The rows need a menu whose connection state can be set, so the test stops here if there is
  // none.
  ASSERT_NE(menu, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu->SetNetworkConnected(c.connected);
    // A fresh configuration for each row keeps the switch of one row out of the next. The settings
    // object notices the exchange because it asks for the configuration on every call.
    auto config = std::make_shared<ConfigBase>();
    config->canUseRate = c.canUseRate;
    ConfigBase::SetInstance(config);
    PlayerModel& model = settings.Model();
    model.playerRatedApp = c.rated;
    model.leagueGamesPlayed = c.leagueGames;
    model.arcadeGamesPlayed = c.arcadeGames;
    model.multiplayerWins = c.onlineWins;
    EXPECT_EQ(settings.CanUseRate(), c.expected);
  }
  // Takes back the connection state forced by the last row.
  menu->SetNetworkConnected(std::nullopt);
}

TEST_F(ZbPlayerSettingsTest, ListensToTheNotificationBusUntilItIsGone) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  engine::Ref<ZbNotificationCenter> center = ZbNotificationCenter::instance();
  ASSERT_TRUE(center);
  // Goes through the bus rather than calling OnMessage directly, so it also checks the connection
  // made in MakeInstance.
  center->Broadcast("Rate.Success");
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "ZbNotificationCenter.Broadcast('Rate.Success')"));
  EXPECT_TRUE(settings.Model().playerRatedApp);
  EXPECT_TRUE(SavedPlayer(dir).playerRatedApp);

  // A dropped accessor leaves no listener behind; the next one listens again. (The save may
  // have woken the cloud bridge, which listens too.)
  const size_t listeners = center->onMessage().size();
  ZbPlayerSettings::ResetInstance();
  // Exactly one listener fewer: the reset removes the settings' own connection and leaves the
  // others alone.
  EXPECT_EQ(center->onMessage().size(), listeners - 1);
  ZbPlayerSettings& next = ZbPlayerSettings::instance();
  // Read before the broadcast, so the reward is measured as a difference. A leftover second
  // listener could not be told from the coins alone, because the saved flag allows one payment
  // only; the listener counts cover that.
  const int coins = next.Model().coins;
  center->Broadcast("Like.Success");
  EXPECT_EQ(next.Model().coins, coins + 50) << "the default like reward";
  EXPECT_EQ(center->onMessage().size(), listeners);
}

namespace {

TEST_F(ZbPlayerSettingsTest, LevelFollowsTheCareerStarsOnEveryRequest) {
  UseTestLevelCurve();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  // Stars are spread over two stages so that the rows can show the level following their sum.
  career.scoreDAO.stageScores.resize(2);
  struct Row {
    int careerStars;
    int skillItemStars;
    int level;
    float progress;
    std::string name;
  };
  // The rows fit level steps at 3 and 7 stars: 2 stars are 2/3 of the way to the first, and 5
  // stars are (5 - 3) / (7 - 3) = 0.5 of the way to the second. At the top the progress stays 0,
  // however many stars are added.
  const std::vector<Row> rows = {{0, 0, 0, 0.0f, "Rookie"},
                                 {2, 0, 0, 2.0f / 3, "Rookie"},
                                 {3, 2, 1, 0.5f, "Pro"},
                                 {3, 4, 2, 0.0f, "Star"},
                                 {20, 9, 2, 0.0f, "Star"}};
  for (const Row& r : rows) {
    // The stars change without any call to the settings, so a level remembered from the previous
    // row would fail here.
    career.scoreDAO.stageScores[0].stars = r.careerStars;
    career.scoreDAO.stageScores[1].stars = r.skillItemStars;
    const int stars = r.careerStars + r.skillItemStars;
    EXPECT_EQ(settings.Level(), r.level) << stars << " stars";
    EXPECT_FLOAT_EQ(settings.LevelProgress(), r.progress) << stars << " stars";
    EXPECT_EQ(settings.LevelName(), r.name) << stars << " stars";
  }
  // The career is shared too, so the stars set by hand are replaced with a fresh load.
  career.ReloadModels();
}

TEST_F(ZbPlayerSettingsTest, ExperienceIsCappedAtTheTopOfTheCurveAndSaved) {
  UseTestLevelCurve();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // Starts from 0 in a new player, and the fraction has to survive the save.
  settings.EarnXP(60.5f);
  EXPECT_FLOAT_EQ(SavedPlayer(dir).gamesWon, 60.5f);
  EXPECT_FALSE(settings.IsMaxLevelReached());

  settings.Model().gamesWon = 99.9f;  // cut to 99
  EXPECT_FALSE(settings.IsMaxLevelReached());

  // 99.9 + 60 would be 159.9; the test curve ends at 100, and that is what is kept and saved.
  settings.EarnXP(60);
  EXPECT_FLOAT_EQ(settings.Model().gamesWon, 100.0f);
  EXPECT_FLOAT_EQ(SavedPlayer(dir).gamesWon, 100.0f);
  EXPECT_TRUE(settings.IsMaxLevelReached());
}

}  // namespace
