/*
 * Builds and runs the panel that shows one training in detail and starts it. Build creates the
 * widgets hidden and empty, and Init must then supply a training before the panel means anything.
 * From there Update keeps the train button in step with the player's state, and a click leads to
 * OnStartTraining, which checks the conditions again, one by one, to give the matching refusal. A
 * successful start closes the panel by popping the navigation.
 */
#include "progression/character/TrainingInfo.h"

#include <array>
#include <charconv>

#include "core/ZbFormat.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerTraining.h"
#include "progression/character/TrainingButton.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/HeaderNavigation.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

// Does nothing when there is no navigation manager.
void PopTop() {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

using screen_parts::AddLabel;

}  // namespace

// Gives the shortest text that reads back as the same float, independent of locale: 10 becomes
// "10" and 2.5 becomes "2.5", with no trailing zeros. That form of a float fits well within 32
// characters, so the error code is not examined.
std::string TrainingInfo::Decimal(float value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

engine::Ref<TrainingInfo> TrainingInfo::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  auto go = UITools::Child(parent, name, {960, 540, 0});
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(60);
  auto frame = go->AddComponent<ui::Sprite>();
  frame->SetAtlas("UI");
  frame->SetSpriteName("panel");
  frame->SetDimensions(900, 640);
  frame->SetDepth(61);
  auto info = go->AddComponent<TrainingInfo>();
  info->title = AddLabel(go, "Title", "", {0, 270, 0}, 62, {400, 44});
  info->duration = AddLabel(go, "Duration", "", {0, 210, 0}, 62, {400, 44});
  info->levelRequired = AddLabel(go, "LevelRequired", "", {-220, 150, 0}, 62, {400, 44});
  info->strengthPrereq = AddLabel(go, "StrengthPrereq", "", {0, 150, 0}, 62, {400, 44});
  info->speedPrereq = AddLabel(go, "SpeedPrereq", "", {220, 150, 0}, 62, {400, 44});
  info->price = AddLabel(go, "Price", "", {-150, 80, 0}, 62, {400, 44});
  // Both currency icons sit at the same spot; UpdatePrice shows at most one of them.
  info->coinSprite = UITools::Child(go, "Coin", {-260, 80, 0});
  info->zbdollarSprite = UITools::Child(go, "Cash", {-260, 80, 0});
  info->energy = AddLabel(go, "Energy", "", {150, 80, 0}, 62, {400, 44});
  // Rows lie 60 apart, at y = -10 and y = -70. Both lists grow in the same pass, so one index
  // means the same row in each.
  for (int i = 0; i < 2; ++i) {
    const float y = -10.0f - 60.0f * static_cast<float>(i);
    info->statNames.push_back(AddLabel(go, "Stat" + std::to_string(i), "", {-120, y, 0}, 62, {400, 44}));
    info->boosts.push_back(AddLabel(go, "Boost" + std::to_string(i), "", {160, y, 0}, 62, {400, 44}));
  }
  auto train = UITools::Child(go, "Train", {0, -240, 0});
  auto sprite = train->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName("btn-green");
  sprite->SetDimensions(300, 90);
  sprite->SetDepth(62);
  info->trainButtonSprite = sprite;
  info->trainButtonLabel = AddLabel(train, "Label", "", {}, 62, {400, 44});
  const engine::Ref<TrainingInfo> self = info;
  train->AddComponent<ui::Collider>();
  // The handler tests the reference at the time of the click, so an empty one makes the click do
  // nothing.
  train->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnStartTraining();
  });
  return info;
}

void TrainingInfo::Init(const TrainingConfig::Training& training) {
  // Keeps a copy, since the button state and the start are worked out long after this call
  // returns.
  selectedTraining = training;
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  // Without a stats manager this becomes null: the authored duration is shown, CanTrain stays
  // false and a click is refused.
  trainingManager = manager != nullptr ? manager->playerTraining() : nullptr;
  UITools::ChangeText(title, training.trainingName);
  const ZbFormat::TimeSpan length = trainingManager != nullptr
                                        ? trainingManager->GetTrainingDurationForPlayer(training.GetTrainingDuration())
                                        : training.GetTrainingDuration();
  UITools::ChangeText(duration, ZbFormat::FormatTimeSpan(length));
  UpdatePrerequisites(training);
  UpdatePrice(training);
  UpdateStatBoostInfo(training);
  // From here on Update may judge the button; before this there is no chosen training to judge.
  initialised_ = true;
  UpdateTrainButton();
}

void TrainingInfo::UpdatePrerequisites(const TrainingConfig::Training& training) {
  using Attribute = PlayerStatsManager::AttributeType;
  UITools::ChangeText(levelRequired, std::to_string(training.levelRequired));
  UITools::ChangeText(strengthPrereq, std::to_string(training.GetAttrPrereq(Attribute::Strength)));
  UITools::ChangeText(speedPrereq, std::to_string(training.GetAttrPrereq(Attribute::Speed)));
}

void TrainingInfo::UpdatePrice(const TrainingConfig::Training& training) {
  UITools::ChangeText(price, std::to_string(training.price));
  // Both icons are set on each call, so a panel filled again with a training in the other currency
  // does not keep the old icon.
  UITools::SetActive(coinSprite, training.currencyType == CurrencyType::coins);
  UITools::SetActive(zbdollarSprite, training.currencyType == CurrencyType::zbdollars);
  UITools::ChangeText(energy, Decimal(training.energyCost));
}

// Rows without a boost are hidden, and boosts beyond the last row are not shown. statNames is
// indexed without a check, so MaxStatDisplaySize must not exceed its length; boosts may be
// shorter.
void TrainingInfo::UpdateStatBoostInfo(const TrainingConfig::Training& training) {
  for (int i = 0; i < MaxStatDisplaySize(); ++i) {
    const size_t at = static_cast<size_t>(i);
    const bool shown = at < training.statUpdateInfo.size();
    UITools::SetActive(statNames[at], shown);
    if (at < boosts.size()) UITools::SetActive(boosts[at], shown);
    if (!shown) continue;
    const auto& boost = training.statUpdateInfo[at];
    UITools::ChangeText(statNames[at], boost.GetStatName() + ":");
    // Shows the total with the trainer's factor as it is now: a boost of 2 reads "+4" while the
    // trainer is owned, else "+2".
    if (at < boosts.size()) UITools::ChangeText(boosts[at], "+" + Decimal(boost.totalBoost()));
  }
}

// Uses the same test as the training button, so the two agree on what the player can afford.
bool TrainingInfo::HasFunds() const { return TrainingButton::HasFunds(selectedTraining); }

bool TrainingInfo::CanTrain() const {
  const engine::Ref<EnergyManager> energyManager = EnergyManager::instance();
  // The null tests come first, so nothing is called through an empty pointer. Energy equal to the
  // cost is enough: 10 covers a cost of 10.
  return trainingManager != nullptr && trainingManager->isTrainingFinished() && HasFunds() && energyManager &&
         energyManager->GetCurrentEnergyValue() >= selectedTraining.energyCost;
}

// Changes only the colour and the text. The button still takes clicks when it reads "Unavailable",
// which is why OnStartTraining repeats the checks.
void TrainingInfo::UpdateTrainButton() {
  const bool can = CanTrain();
  if (trainButtonSprite) trainButtonSprite->SetColor(can ? activeColour : disabledColour);
  UITools::ChangeText(trainButtonLabel, can ? "Train" : "Unavailable");
}

// Energy, funds and the running training can change while the panel is open, so the state is
// worked out anew on each update.
void TrainingInfo::Update() {
  if (initialised_) UpdateTrainButton();
}

void TrainingInfo::OnStartTraining() {
  // Clears the text of an earlier attempt. The funds refusal below sets none, so lastMessage stays
  // empty after it.
  lastMessage.clear();
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  // The order decides which refusal the player sees when several apply: a running training, then
  // funds, then energy. The message is stored even when there is no dialog to show it.
  if (trainingManager == nullptr || !trainingManager->isTrainingFinished()) {
    lastMessage = "You're already training! wait for the current training to finish!";
    if (dialog) dialog->ShowOk("Altready Training", lastMessage, "Ok", nullptr);
    return;
  }
  if (!HasFunds()) {
    // The store of the price's own currency.
    TableTennisDialog::ShowNotEnoughCoins(selectedTraining.price, selectedTraining.currencyType);
    return;
  }
  const engine::Ref<EnergyManager> energyManager = EnergyManager::instance();
  // The exact opposite of the energy test in CanTrain; a missing energy manager counts as too
  // little energy.
  if (!energyManager || energyManager->GetCurrentEnergyValue() < selectedTraining.energyCost) {
    lastMessage = "You don't have enough energy.";
    if (!dialog) return;
    dialog->ShowYesNo("Not enough energy", lastMessage, "Buy energy", "Cancel", [](bool buy) {
      // Either answer pops one entry. Only a yes pops a second one before the shop opens at the
      // food items.
      PopTop();
      if (!buy) return;
      PopTop();
      HeaderNavigation::OpenItemShop(StoreItemsConfig::ItemType::Food);
    });
    return;
  }
  trainingManager->StartTraining(selectedTraining);
  // Comes after the start, so the button reflects the state the new training has brought about.
  UpdateTrainButton();
  PopTop();
}
