/*
 * Runs the developer scene against a saved player and checks what its cheats do to the energy,
 * coins, stats and match parameters. SetUp registers and loads the real scene, then steps one
 * frame so that the components have started before a test looks them up by object name. The tests
 * then set switches and energy, call the components or their click handlers, and read the results
 * from the shared managers. Persistence is checked by dropping the settings instance and reading
 * it again.
 */
#include "tools/firstgen/DeveloperCheats.h"

#if TT_DEVELOPER_BUILD

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CurrencyType.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/Events.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModelRecords.h"
#include "shell/GameScenes.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Table.h"

namespace firstgen {
namespace {

using Skill = PlayerStatsManager::SkillType;

class DeveloperCheatsTest : public SavedPlayerTest {
 protected:
  // The game's own scenes are registered as well, because the room button's click goes on to load
  // a match.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    GameScenes::Register();
    DebugScreensScene::Register();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(DebugScreensScene::kSceneName));
    engine::Runtime::Step();
  }
  static engine::Ref<EnergyToCoinsConverter> Converter(const std::string& name) {
    // Gives an empty reference when the object is missing, so callers assert on it before use.
    auto found = engine::GameObject::Find(name);
    return found ? found->GetComponent<EnergyToCoinsConverter>() : engine::Ref<EnergyToCoinsConverter>();
  }
  // From a full bar, so the regeneration clock starts now and adds nothing during the test.
  static void LeaveEnergy(float left) {
    const engine::Ref<EnergyManager> energy = EnergyManager::instance();
    energy->RefreshEnergy();
    energy->SetEnergy(EnergyManager::Config().maxEnergy);
    // Spends the difference from the value just read: to leave 25 it spends the full bar minus 25.
    energy->SpendEnergy(energy->GetCurrentEnergyValue() - left);
  }
  static int Coins() { return ZbPlayerSettings::instance().walletManager()->CurrencyCount(CurrencyType::coins); }
};

TEST_F(DeveloperCheatsTest, TheConvertersCaptionFollowsItsSwitchesAndTheEnergy) {
  struct Case {
    bool win, lose;
    const char* caption;
  };
  const engine::Ref<EnergyToCoinsConverter> converter = Converter("Play");
  ASSERT_TRUE(converter);
  LeaveEnergy(static_cast<float>(converter->energyCost));  // exactly the cost can still play
  for (const Case& c :
       {Case{false, false, "Play"}, Case{true, false, "Win"}, Case{false, true, "Lose"}, Case{true, true, "Play"}}) {
    converter->alwaysWin = c.win;
    converter->alwaysLose = c.lose;
    engine::Runtime::Step();
    EXPECT_EQ(converter->title->text(), c.caption) << c.win << c.lose;
    EXPECT_TRUE(converter->GetComponent<ui::Button>()->isEnabled());
  }
  // One below the cost, just under the boundary tested above: with a cost of 10 this leaves 9.
  LeaveEnergy(static_cast<float>(converter->energyCost) - 1.0f);
  engine::Runtime::Step();
  EXPECT_EQ(converter->title->text(), "Unavailable");
  EXPECT_FALSE(converter->GetComponent<ui::Button>()->isEnabled());
}

TEST_F(DeveloperCheatsTest, AConversionSpendsTheEnergyAndPaysOnlyAWinTheTiersCoins) {
  Events::EventStage::StageTier tier;
  tier.coinsForWin = 40;
  const engine::Ref<EnergyToCoinsConverter> both = Converter("Play");
  const engine::Ref<EnergyToCoinsConverter> lose = Converter("Lose");
  ASSERT_TRUE(both && lose);
  // The layer is shared, so the "Lose" converter sees this tier too. Its missing payout below
  // therefore comes from its switch and not from a missing tier.
  both->tournamentLayer->activeTier = &tier;
  // Enough for two conversions at a cost of 10, going from 25 to 15 to 5; the third finds 5 and is
  // refused.
  LeaveEnergy(25.0f);
  both->alwaysWin = both->alwaysLose = true;  // the win switch is tested first
  EXPECT_TRUE(both->IsWinner());
  const int before = Coins();
  both->Convert();
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 15.0f);
  lose->Convert();
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 5.0f);
  // Too little energy: nothing is spent or paid.
  both->Convert();
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 5.0f);
  // The layer holds a plain pointer to the local tier and outlives this body, so the pointer is
  // cleared before the tier goes away.
  both->tournamentLayer->activeTier = nullptr;
}

TEST_F(DeveloperCheatsTest, TheResetEmptiesTheCoinsAndClearsTheStatsAndIsSaved) {
  ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::coins, 500);
  ZbPlayerSettings::instance().statsManager()->playerStats()->UpdateSkill(3.0f, Skill::Attack);
  auto reset = engine::GameObject::Find("ResetStats");
  ASSERT_TRUE(reset);
  // Goes through the button's own handlers, so the wiring done in Build is tested along with the
  // reset.
  for (const auto& click : reset->GetComponent<ui::Button>()->onClick) click();
  EXPECT_EQ(Coins(), 0);
  ZbPlayerSettings::ResetInstance();  // read back from the saved file
  EXPECT_EQ(Coins(), 0);
  // A skill with no entry after the reset is covered as well, since the getter adds it.
  EXPECT_FLOAT_EQ(ZbPlayerSettings::instance().statsManager()->playerStats()->GetOrAddSkill(Skill::Attack).level, 0.0f);
}

TEST_F(DeveloperCheatsTest, TheTestRoomsListEveryLookAndTheClubRoomStartsAMatchInIt) {
  auto rooms = engine::GameObject::Find("TestRooms");
  ASSERT_TRUE(rooms);
  const engine::Ref<ui::Table> table = rooms->GetComponent<TestRoomsLayer>()->table;
  std::vector<std::string> names, captions;
  engine::Ref<TestRoomsButton> club;
  for (const auto& button : table->gameObject()->GetComponentsInChildren<TestRoomsButton>()) {
    names.push_back(button->gameObject()->name());
    captions.push_back(button->text->text());
    if (button->look == RoomLook::ClubRoom) club = button;
  }
  // The names follow the order in which Start made the buttons, so the captions below have to come
  // in the same order.
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(captions,
            (std::vector<std::string>{"LivingRoomReflect128", "LivingRoomReflect256", "LivingRoomReflectWithBaked256",
                                      "LivingRoomWithBakedReflections", "ClubRoom"}));
  ASSERT_TRUE(club);
  // Starts from another look, so the 4 awaited below can only come from the click.
  MatchParameters::InitParameters()->roomLook = 0;
  club->OnClick();
  // The parameters may arrive some frames after the click, so the loop waits up to 240 steps of
  // 1/60 s, which is 4 seconds.
  for (int i = 0; i < 240 && MatchParameters::InitParameters()->roomLook != 4; ++i) engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(MatchParameters::InitParameters()->roomLook, 4);
}

}  // namespace
}  // namespace firstgen

#endif  // TT_DEVELOPER_BUILD
