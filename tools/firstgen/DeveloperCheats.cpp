/*
 * Builds the developer scene of cheats and test rooms and carries out what its buttons do.
 * Register makes the scene and the room-button template known; Build then lays out the controls
 * and wires each click to a component on the button's own object. The converter and the reset act
 * on the player's shared settings, wallet and energy, while the room buttons pass match parameters
 * to the screen navigation. TestRoomsLayer makes its buttons in Start, after Build has given it a
 * table and a template name, so Register must have run by then.
 */
#include "tools/firstgen/DeveloperCheats.h"

#if TT_DEVELOPER_BUILD

#include <memory>
#include <string>

#include "core/CurrencyType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/setup/MatchParameters.h"
#include "presentation/hud/AiTestButton.h"
#include "presentation/screens/LevelUpLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "tools/firstgen/DebugComponents.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Table.h"

namespace firstgen {

bool EnergyToCoinsConverter::CanPlay() const {
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  // A missing manager counts as no energy. Having exactly energyCost is enough: with a cost of 10,
  // an energy of 10 can play and 9 can't.
  return energy && energy->HasEnoughEnergy(static_cast<float>(energyCost));
}

bool EnergyToCoinsConverter::IsWinner() const {
  if (alwaysWin) return true;
  if (alwaysLose) return false;
  return engine::Random::value() < 0.5f;
}

// Polls the energy each frame, so the caption and the button follow both spending and regeneration
// without any notification.
void EnergyToCoinsConverter::Update() {
  const bool canPlay = CanPlay();
  const char* caption = "Unavailable";
  // Equal switches show "Play" whether both are off or both are on, although with both on IsWinner
  // returns true every time.
  if (canPlay) caption = alwaysWin == alwaysLose ? "Play" : (alwaysWin ? "Win" : "Lose");
  UITools::ChangeText(title, caption);
  if (const engine::Ref<ui::Button> button = GetComponent<ui::Button>()) button->SetIsEnabled(canPlay);
}

void EnergyToCoinsConverter::Convert() {
  // The button's state is only as fresh as the last Update, so a call made in between is checked
  // again here. Passing the check also means that the manager dereferenced below exists.
  if (!CanPlay()) return;
  EnergyManager::instance()->SpendEnergy(static_cast<float>(energyCost));
  // The energy is already spent, so a loss costs as much as a win. A win without a layer or an
  // active tier pays nothing.
  if (IsWinner() && tournamentLayer && tournamentLayer->activeTier) {
    ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::coins,
                                                              tournamentLayer->activeTier->coinsForWin);
  }
  // Both read after the coins, one right after the other.
  const LevelUpLayer::LevelProgressInfo before = LevelUpLayer::CurrentLevel();
  const LevelUpLayer::LevelProgressInfo after = LevelUpLayer::CurrentLevel();
  if (const engine::Ref<LevelUpLayer> levels = LevelUpLayer::instance()) levels->DoShowLevelProgress(before, after);
}

// Buys an item priced at the whole balance: with 500 coins the price is 500, which leaves 0. The
// stats are cleared only when the manager has player stats to give.
void ResetStatsButton::OnClick() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  WalletManager& wallet = *settings.walletManager();
  // Through the wallet, which saves, rather than behind its back.
  wallet.BuyItem(wallet.CurrencyCount(CurrencyType::coins), CurrencyType::coins);
  if (PlayerStats* stats = settings.statsManager()->playerStats()) stats->ResetAllStats();
}

const char* TestRoomsButton::LookName(RoomLook roomLook) {
  switch (roomLook) {
    case RoomLook::LivingRoomReflect128: return "LivingRoomReflect128";
    case RoomLook::LivingRoomReflect256: return "LivingRoomReflect256";
    case RoomLook::LivingRoomReflectWithBaked256: return "LivingRoomReflectWithBaked256";
    case RoomLook::LivingRoomWithBakedReflections: return "LivingRoomWithBakedReflections";
    case RoomLook::ClubRoom: return "ClubRoom";
  }
  // Reached only by a value outside the five cases. A new look needs a case above and an entry in
  // the list of TestRoomsLayer::Start, or it gets no caption and no button.
  return "";
}

void TestRoomsButton::Init(RoomLook roomLook) {
  look = roomLook;
  // The template's root is registered inactive, so a copy has to be switched on here to show.
  gameObject()->SetActive(true);
  UITools::ChangeText(text, LookName(look));
}

void TestRoomsButton::OnClick() const {
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  // The parameters hold the look as a plain int, so the enum's order matters: ClubRoom travels as
  // 4.
  params->roomLook = static_cast<int>(look);
  if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) navigation->LoadMatch(params);
}

void TestRoomsLayer::Start() {
  // Without a table or a registered template the layer stays empty.
  if (!table || !engine::Templates::Exists(buttonTemplate)) return;
  int index = 0;
  for (const RoomLook look :
       {RoomLook::LivingRoomReflect128, RoomLook::LivingRoomReflect256, RoomLook::LivingRoomReflectWithBaked256,
        RoomLook::LivingRoomWithBakedReflections, RoomLook::ClubRoom}) {
    const engine::Ref<engine::GameObject> copy = engine::Templates::Instantiate(buttonTemplate, table->transform());
    if (!copy) continue;
    // The index moves on only for copies that were made, so the names run from "0" without gaps.
    copy->SetName(std::to_string(index++));
    if (const engine::Ref<TestRoomsButton> button = copy->GetComponent<TestRoomsButton>()) button->Init(look);
  }
  // Runs once after the loop, when all the copies are under the table.
  table->Reposition();
}

void DebugScreensScene::Register() {
  engine::SceneManager::RegisterScene(kSceneName, &DebugScreensScene::Build);
  engine::Templates::Register(kRoomButtonTemplate, [](engine::Ref<engine::GameObject> root) {
    root->SetActive(false);
    const engine::Ref<ui::Button> button = screen_parts::AddButton(root, "Button", "", {}, nullptr);
    const engine::Ref<TestRoomsButton> rooms = root->AddComponent<TestRoomsButton>();
    rooms->text = button->gameObject()->GetComponentInChildren<ui::Label>(true);
    const engine::Ref<TestRoomsButton> self = rooms;
    button->onClick.push_back([self] {
      if (self) self->OnClick();
    });
  });
}

void DebugScreensScene::Build() {
  using engine::Vector3;
  GameScenes::BuildScreenRoot(kSceneName);
  // The root is looked up by name, so this string must match the name BuildScreenRoot gives it; if
  // it doesn't, the scene gets no controls.
  const engine::Ref<engine::GameObject> root = engine::GameObject::Find(std::string(kSceneName) + " UI");
  if (!root) return;
  screen_parts::AddLabel(root, "Title", "Debug screens", Vector3(960, 1000, 0));
  // The level display the energy converter shows its progress on.
  UITools::Child(root, "LevelUp")->AddComponent<LevelUpLayer>();

  // The season event whose tier pays the converter's wins.
  const engine::Ref<SeasonTournamentLayer> event = SeasonTournamentLayer::Build(root);
  struct Converter {
    const char* name;
    bool win;
    bool lose;
    float y;
  };
  // The left column goes down in steps of 120, from 840 here to 240 for the token button, so a new
  // button needs a free step.
  for (const Converter& kind : {Converter{"Play", false, false, 840}, Converter{"Win", true, false, 720},
                                Converter{"Lose", false, true, 600}}) {
    // No handler is passed, because the click needs the converter, which can be added only once
    // the button exists. The name given here is also the one the object is found by.
    const engine::Ref<ui::Button> button =
        screen_parts::AddButton(root, kind.name, kind.name, Vector3(300, kind.y, 0), nullptr);
    const engine::Ref<EnergyToCoinsConverter> converter = button->gameObject()->AddComponent<EnergyToCoinsConverter>();
    // All three converters share this one layer, so a tier made active on it sets the payout for
    // each of them.
    converter->tournamentLayer = event;
    converter->title = button->gameObject()->GetComponentInChildren<ui::Label>();
    converter->alwaysWin = kind.win;
    converter->alwaysLose = kind.lose;
    const engine::Ref<EnergyToCoinsConverter> self = converter;
    button->onClick.push_back([self] {
      if (self) self->Convert();
    });
  }
  const engine::Ref<ui::Button> reset =
      screen_parts::AddButton(root, "ResetStats", "Reset", Vector3(300, 480, 0), nullptr);
  const engine::Ref<ResetStatsButton> resetter = reset->gameObject()->AddComponent<ResetStatsButton>();
  reset->onClick.push_back([resetter] {
    if (resetter) resetter->OnClick();
  });
  const engine::Ref<ui::Button> click =
      screen_parts::AddButton(root, "ClickTest", "Log", Vector3(300, 360, 0), nullptr);
  const engine::Ref<ButtonClickTest> logger = click->gameObject()->AddComponent<ButtonClickTest>();
  logger->buttonName = "ClickTest";
  click->onClick.push_back([logger] {
    if (logger) logger->OnClick();
  });
  const engine::Ref<ui::Button> token =
      screen_parts::AddButton(root, "AccessToken", "Token", Vector3(300, 240, 0), nullptr);
  token->gameObject()->AddComponent<ShowAccessToken>();
  const engine::Ref<ui::Button> aiButton = screen_parts::AddButton(root, "AiTest", "", Vector3(660, 840, 0), nullptr);
  const engine::Ref<AiTestButton> ai = aiButton->gameObject()->AddComponent<AiTestButton>();
  ai->label = aiButton->gameObject()->GetComponentInChildren<ui::Label>();
  aiButton->onClick.push_back([ai] {
    if (ai) ai->OnClick();
  });
  // Outside a debug configuration this turns the button's object off as soon as it is added, so
  // the label and the click are wired first.
  aiButton->gameObject()->AddComponent<DebugOnlyActive>();
  UITools::Child(root, "SlowDown")->AddComponent<FramerateSlowDown>();

  // The test rooms: a button per room look.
  const engine::Ref<engine::GameObject> rooms = UITools::Child(root, "TestRooms", Vector3(1300, 840, 0));
  const engine::Ref<TestRoomsLayer> layer = rooms->AddComponent<TestRoomsLayer>();
  layer->table = UITools::Child(rooms, "Table")->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->buttonTemplate = kRoomButtonTemplate;
}

}  // namespace firstgen

#endif  // TT_DEVELOPER_BUILD
