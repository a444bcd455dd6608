/*
 * Builds and drives one training card: its texts, three progress bars, lock state and the click
 * that starts the training. Each typed Init adds up the boosts for its skill or attribute, stores
 * them in statDisplayInfo and hands over to the shared Init, which draws the card; Update then
 * eases the bars towards the live stats. A click goes through OnClick and OnStartTraining, which
 * refuse or play the spending animations, and ends in GoToTraining. The animations finish through
 * callbacks, so the game screen may open well after the click.
 */
#include "progression/character/TrainingButton.h"

#include <cmath>
#include <cstdio>

#include "core/ZbFormat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/GameScreen.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerTraining.h"
#include "progression/economy/EnergyControl.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Skips writes that change nothing, because Update calls this for three bars at a time.
void SetFill(const engine::Ref<ui::Sprite>& sprite, float fill) {
  if (sprite && sprite->fillAmount() != fill) sprite->SetFillAmount(fill);
}

void ShowOk(const std::string& header, const std::string& text) {
  if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
    dialog->ShowOk(header, text, "Ok", nullptr);
  }
}

using screen_parts::AddLabel;

engine::Ref<ui::Sprite> AddBar(const engine::Ref<engine::GameObject>& parent, const std::string& name, float y) {
  auto bar = UITools::Child(parent, name, {0, y, 0})->AddComponent<ui::Sprite>();
  bar->SetAtlas("UI");
  bar->SetSpriteName("bar");
  bar->SetDimensions(400, 16);
  bar->type = ui::Sprite::Type::Filled;
  return bar;
}

}  // namespace

// Cards built here start empty; an Init call has to fill them. The bars sit under "Unlocked", so
// hiding that one object hides all three on a locked card.
engine::Ref<TrainingButton> TrainingButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto background = go->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("panel");
  background->SetDimensions(460, 300);
  auto button = go->AddComponent<TrainingButton>();
  button->trainingNameLabel = AddLabel(go, "Name", "", {0, 120, 0}, 0, {420, 40});
  button->nameLabelStyle = button->trainingNameLabel->gameObject()->AddComponent<UIStyledItem>();
  button->trainingNameLabel->overflowMethod = ui::Label::Overflow::ShrinkContent;
  button->statLevelDisplay = AddLabel(go, "Improvement", "", {0, 70, 0}, 0, {420, 40});
  button->statLevelDisplay->overflowMethod = ui::Label::Overflow::ShrinkContent;
  auto unlocked = UITools::Child(go, "Unlocked");
  button->transformsToHideWhenLocked.push_back(unlocked->transform());
  button->currentStatProgress = AddBar(unlocked, "Current", 20);
  button->statProgressAfterTraining = AddBar(unlocked, "AfterTraining", 0);
  button->statProgressAfterTrainingMult = AddBar(unlocked, "AfterTrainingTrainer", -20);
  // The price and the energy side by side, each inside its half of the card.
  button->priceLabel = AddLabel(go, "Price", "", {-100, -70, 0}, 0, {420, 40});
  button->priceLabel->SetDimensions(200, 40);
  button->coinSprite = UITools::Child(go, "Coin", {-180, -70, 0});
  button->dollarSprite = UITools::Child(go, "Cash", {-180, -70, 0});
  button->energyCost = AddLabel(go, "Energy", "", {100, -70, 0}, 0, {420, 40});
  button->energyCost->SetDimensions(200, 40);
  button->lockedDisplay = UITools::Child(go, "Locked");
  button->lockTitle = AddLabel(button->lockedDisplay, "LockTitle", "", {0, 0, 0}, 0, {420, 40});
  auto plus = UITools::Child(go, "Plus", {0, -120, 0});
  button->plusButtonSprite = plus->AddComponent<ui::Sprite>();
  button->plusButtonSprite->SetAtlas("UI");
  button->plusButtonSprite->SetDimensions(80, 80);
  button->plusSpriteStyle = plus->AddComponent<UIStyledItem>();
  engine::Ref<TrainingButton> weak = button;
  go->AddComponent<ui::Collider>();
  go->AddComponent<ui::Button>()->onClick.push_back([weak] {
    if (weak) weak->OnClick();
  });
  return button;
}

// Null when there is no stats manager; the callers then use 0 or leave the display as it is.
PlayerStats* TrainingButton::Stats() const {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  return manager ? manager->playerStats() : nullptr;
}

void TrainingButton::Init(const TrainingConfig::Training& t, AttributeType attrType) {
  PlayerStats* stats = Stats();
  const float v = stats ? stats->GetAttributeValue(attrType) : 0.0f;
  StatDisplayInfo info;
  info.trainingType = TrainingType::Attribute;
  info.statIndex = static_cast<int32_t>(attrType);
  info.statName = TrainingConfig::NameOf(attrType);
  info.initStatVal = v;
  float with = 0;
  float without = 0;
  // A training can hold several updates for the same attribute, so they are added up. Two sums are
  // kept, one from totalBoost() and one from the plain boost, for the two projected bars.
  for (const auto& s : t.statUpdateInfo) {
    if (s.trainingType == TrainingType::Attribute && s.attrType == attrType) {
      with += s.totalBoost();
      without += s.boost;
    }
  }
  totalBoost = with;
  info.totalStatBoost = with;
  info.totalStatBoostNoMult = without;
  info.finalStatVal = stats ? stats->GetProjectedAttributeValue(attrType, with) : 0.0f;
  info.finalStatValNoMult = stats ? stats->GetProjectedAttributeValue(attrType, without) : 0.0f;
  statDisplayInfo = info;
  Init(t, v, info.finalStatVal, info.finalStatValNoMult, info.statName);
}

void TrainingButton::Init(const TrainingConfig::Training& t, SkillType type) {
  skillType = type;
  UITools::ChangeText(lockTitle, t.trainingName);
  PlayerStats* stats = Stats();
  const float v = stats ? stats->GetSkillValue(type) : 0.0f;
  StatDisplayInfo info;
  info.trainingType = TrainingType::Skill;
  info.statIndex = static_cast<int32_t>(type);
  info.statName = TrainingConfig::NameOf(type);
  info.initStatVal = v;
  float with = 0;
  float without = 0;
  // Updates for other skills, and those for attributes, do not count towards this card.
  for (const auto& s : t.statUpdateInfo) {
    if (s.trainingType == TrainingType::Skill && s.skillType == type) {
      with += s.totalBoost();
      without += s.boost;
    }
  }
  // Set before the shared Init below, since UpdateStatLevelDisplay works out the percentage from
  // it.
  totalBoost = with;
  info.totalStatBoost = with;
  info.totalStatBoostNoMult = without;
  info.finalStatVal = stats ? stats->GetProjectedSkillValue(type, with) : 0.0f;
  info.finalStatValNoMult = stats ? stats->GetProjectedSkillValue(type, without) : 0.0f;
  statDisplayInfo = info;
  Init(t, v, info.finalStatVal, info.finalStatValNoMult, info.statName);
}

void TrainingButton::Init(const TrainingConfig::Training& t, float initStatVal, float finalStatVal,
                          float finalStatValNoMult, const std::string& stat) {
  // Copied first: isLocked and UpdateStatLevelDisplay below read the member, and would otherwise
  // judge the previous training on a reused card.
  training = t;
  UITools::ChangeText(trainingNameLabel, t.trainingName);
  UITools::ChangeText(priceLabel, ZbFormat::FormatPrice(t.price));
  UITools::SetActive(coinSprite, t.currencyType == CurrencyType::coins && t.price > 0);
  if (dollarSprite) UITools::SetActive(dollarSprite, t.currencyType == CurrencyType::zbdollars);
  UITools::ChangeText(energyCost, ZbFormat::FormatPrice(static_cast<int>(t.energyCost)));
  UpdateStatLevelDisplay(initStatVal, finalStatVal, stat);
  // All three bars measure from the whole level the player is in now. From 3.4 with projections of
  // 3.9 and 4.2, they fill to 0.4, 0.9 and, clamped from 1.2, to 1.
  const float w = std::floor(initStatVal);
  SetFill(currentStatProgress, Clamp01(initStatVal - w));
  SetFill(statProgressAfterTraining, Clamp01(finalStatValNoMult - w));
  SetFill(statProgressAfterTrainingMult, Clamp01(finalStatVal - w));
  const bool locked = isLocked();
  UITools::SetActive(lockedDisplay, locked);
  for (const auto& transform : transformsToHideWhenLocked) UITools::SetActive(transform, !locked);
  // Runs after the lock loop but does not reveal the bar on a locked card made by Build, because
  // its "Unlocked" parent is inactive there.
  if (statProgressAfterTrainingMult) UITools::SetActive(statProgressAfterTrainingMult, t.maxMultiplier() > 1);
  UITools::ChangeStyle(nameLabelStyle, locked ? nameLabelNotActive : nameLabelActive);
  if (plusButtonSprite) {
    UITools::ChangeStyle(plusSpriteStyle, locked ? plusSpriteNotActiveString : plusSpriteActiveString);
    const std::string& name = locked ? plusButtonNotActiveSprite : plusButtonActiveSprite;
    const engine::Ref<UIStyledItem> own = plusButtonSprite->gameObject()->GetComponent<UIStyledItem>();
    // Build puts plusSpriteStyle on the plus sprite's own object, so normally the two are the same
    // and the sprite is set directly. Only a separate style item on that object is given the
    // sprite's name as its style.
    if (own && own != plusSpriteStyle) {
      UITools::ChangeStyle(own, name);
    } else {
      UITools::ChangeSprite(plusButtonSprite, name);
    }
  }
}

// An empty list of prerequisites passes. Without stats each attribute counts as 0, so a
// prerequisite above 0 fails.
bool TrainingButton::HasPrereqAttributes(const TrainingConfig::Training& t) {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  PlayerStats* stats = manager ? manager->playerStats() : nullptr;
  for (const auto& p : t.attrPrerequisites) {
    const float value = stats ? stats->GetAttributeValue(p.attrType) : 0.0f;
    // Only whole levels count: 2.9 does not meet a prerequisite of 3.
    if (static_cast<int32_t>(std::floor(value)) < p.attrVal) return false;
  }
  return true;
}

bool TrainingButton::isLocked() const {
  return !HasPrereqAttributes(training) || ZbPlayerSettings::instance().Level() < training.levelRequired;
}

bool TrainingButton::HasFunds() const { return HasFunds(training); }

bool TrainingButton::HasFunds(const TrainingConfig::Training& t) {
  const PlayerModel& model = ZbPlayerSettings::instance().Model();
  switch (t.currencyType) {
    case CurrencyType::coins: return model.coins >= t.price;
    case CurrencyType::zbdollars: return model.zarboDollars >= t.price;
    case CurrencyType::diamonds: {
      // Charged in diamonds like the others (any other currency would start for free).
      const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
      // A free training passes even without a wallet; a priced one needs a wallet that covers it.
      return t.price <= 0 || (wallet != nullptr && wallet->CurrencyCount(CurrencyType::diamonds) >= t.price);
    }
  }
  return false;
}

void TrainingButton::OnClick() {
  // Cleared on each click, so that the text describes this click and not an earlier refusal.
  lastRefusal.clear();
  if (!isLocked()) {
    OnStartTraining();
    return;
  }
  const int level = ZbPlayerSettings::instance().Level();
  // The star level is checked first: when both it and the attributes are short, the message speaks
  // of stars alone.
  if (level < training.levelRequired) {
    const auto levels = LevelSystem::instance();
    // Stars still missing: if the level takes 100 and 70 are collected, this gives 30. Without a
    // level system it gives 0.
    const int needed =
        levels ? levels->GetXPForLevel(training.levelRequired) - levels->CurrentPlayerLevel().totalCollectedStars : 0;
    // Levels show as index + 1, as every screen shows them.
    Refuse("Training Locked!\nStar Level " + std::to_string(training.levelRequired + 1) +
           " needed to unlock! Play career to win " + std::to_string(needed) + " more stars to unlock this training");
    ShowOk("Training Locked", lastRefusal);
    return;
  }
  // Locked only by attributes: the prerequisites, without a star level.
  Refuse(LockedReasonText());
  ShowOk("Training Locked", lastRefusal);
}

std::string TrainingButton::LockedReasonText() const {
  std::string text = "Unlock prerequisites:";
  if (ZbPlayerSettings::instance().Level() < training.levelRequired) {
    text += "\n   Player level : " + std::to_string(training.levelRequired + 1);
  }
  // One unmet prerequisite brings up the whole list, including those already met.
  if (!HasPrereqAttributes(training)) {
    for (const auto& p : training.attrPrerequisites) {
      text += "\n   " + TrainingConfig::NameOf(p.attrType) + " : " + std::to_string(p.attrVal);
    }
  }
  return text;
}

void TrainingButton::GetLockedReasonInfo() {
  if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
    dialog->ShowOk("Train", LockedReasonText(), "Ok", nullptr);
  }
}

// The checks run from a training in progress to funds to energy, and the first that fails is the
// one reported. A missing stats manager or training record counts as nothing running.
void TrainingButton::OnStartTraining() {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  PlayerTraining* running = manager ? manager->playerTraining() : nullptr;
  if (running && !running->isTrainingFinished()) {
    Refuse("You're already training! wait for the current training to finish!");
    ShowOk("Train", lastRefusal);
    return;
  }
  if (!HasFunds()) {
    Refuse("Not enough " + std::string(training.currencyType == CurrencyType::coins       ? "coins"
                                       : training.currencyType == CurrencyType::zbdollars ? "cash"
                                                                                          : "diamonds"));
    // The store of the price's own currency.
    TableTennisDialog::ShowNotEnoughCoins(training.price, training.currencyType);
    return;
  }
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  // A missing energy manager is treated like too little energy, so the training does not start.
  if (!energy || energy->GetCurrentEnergyValue() < training.energyCost) {
    Refuse("Not enough energy");
    if (const engine::Ref<EnergyDialog> dialog = EnergyDialog::instance()) dialog->Show(std::nullopt);
    return;
  }
  engine::Ref<TrainingButton> self = engine::Ref<TrainingButton>(this);
  // Kept as a callback because it must wait for the energy animation: energy plays first, then the
  // coins, then the training opens. The reference is tested again at each stage, as time may have
  // passed.
  auto afterEnergy = [self] {
    if (!self) return;
    // Nothing to count down for a free training.
    if (self->training.price <= 0) {
      self->GoToTraining();
      return;
    }
    const engine::Ref<TableTennisCoinController> counter =
        HeaderNavigation::CoinControlForCurrency(self->training.currencyType);
    const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
    // A hidden header plays nothing: go on at once.
    if (!counter || !wallet || !counter->gameObject()->activeInHierarchy()) {
      self->GoToTraining();
      return;
    }
    const int balance = wallet->CurrencyCount(self->training.currencyType);
    // The balance is read here and passed on as start and end values: 500 with a price of 120
    // counts down to 380, and the training opens when the counter calls back.
    counter->AnimateChangeMoney(self->currentStatProgress, balance, balance - self->training.price, [self] {
      if (self) self->GoToTraining();
    });
  };
  const EnergyControlSource* source = Seam<EnergyControlSource>::Find();
  const engine::Ref<EnergyControl> control = source ? (*source)() : engine::Ref<EnergyControl>();
  // With no energy display filled in by the seam, or a hidden one, the next stage runs at once;
  // otherwise the click would wait for an animation nobody sees.
  if (control && control->gameObject()->activeInHierarchy()) {
    control->AnimateSpendEnergy(currentStatProgress, training.energyCost, afterEnergy, 0.5f);
  } else {
    afterEnergy();
  }
}

void TrainingButton::GoToTraining() {
  // When a lesson is due, the current top screen is popped before the game screen is shown. An
  // empty seam counts as no lesson due.
  if (const LessonDueSource* due = Seam<LessonDueSource>::Find(); due && (*due)()) {
    if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
  }
  const engine::Ref<GameScreen> screen = GameScreen::instance();
  if (!screen) {
    engine::Log::Warning("Training " + training.trainingName + ": no game screen");
    return;
  }
  screen->Show(training);
}

// Small values keep two decimals without the leading zero, larger ones are cut to whole numbers:
// 0.5 gives ".50" and 12.9 gives "12". A value such as 0.996 rounds to "1.00" and has no leading
// zero to drop.
std::string TrainingButton::FormatPercent(float improvementPercent) {
  if (improvementPercent < 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(improvementPercent));
    std::string s = text;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
  }
  return std::to_string(static_cast<int>(improvementPercent));
}

void TrainingButton::UpdateStatLevelDisplay(float /*initStatVal*/, float /*finalStatVal*/, const std::string& stat) {
  PlayerStats* stats = Stats();
  if (!stats) return;
  const LevelSystem::LevelInfo info = stats->GetLevelInfo(skillType);
  // Without a level definition, or with no points to the next level, there is no percentage to
  // give; this also keeps the division below away from zero. The label keeps its previous text.
  if (info.definition == nullptr || info.definition->skillPointsToNextLevel == 0) return;
  // The boost as a share of the points to the next level: 6 of 40 is 15 percent.
  const float p = totalBoost / info.definition->skillPointsToNextLevel * 100.0f;
  const float m = training.maxMultiplier();
  std::string text;
  if (m == 1.0f) {
    text = "Improve " + stat + " by " + FormatPercent(p) + "%";
  } else {
    // The multiplier is shown apart from the base gain, so it is divided out of the percentage: 12
    // percent with a multiplier of 2 reads "2 x" and "6%".
    text = "Improve " + stat + " by [FFFF00]" + std::to_string(static_cast<int>(m)) + " x [-]" + FormatPercent(p / m) +
           "%";
  }
  // Repeated Init calls with the same result leave the label untouched.
  if (text == shownImprovement_) return;
  shownImprovement_ = text;
  UITools::ChangeText(statLevelDisplay, text);
}

float TrainingButton::CurrentValue() const {
  PlayerStats* stats = Stats();
  if (!stats || !statDisplayInfo) return 0;
  // statIndex holds either a skill or an attribute number, and trainingType tells which. Reading
  // it as the wrong kind would fetch an unrelated stat.
  if (statDisplayInfo->trainingType == TrainingType::Skill) {
    return stats->GetSkillValue(static_cast<SkillType>(statDisplayInfo->statIndex));
  }
  return stats->GetAttributeValue(static_cast<AttributeType>(statDisplayInfo->statIndex));
}

// Asks the stats anew on each call, so the projection follows a value that has changed since Init.
float TrainingButton::ProjectedValue(float boost) const {
  PlayerStats* stats = Stats();
  if (!stats || !statDisplayInfo) return 0;
  if (statDisplayInfo->trainingType == TrainingType::Skill) {
    return stats->GetProjectedSkillValue(static_cast<SkillType>(statDisplayInfo->statIndex), boost);
  }
  return stats->GetProjectedAttributeValue(static_cast<AttributeType>(statDisplayInfo->statIndex), boost);
}

void TrainingButton::Update() {
  // Nothing to animate until one of the typed Init overloads has stored its figures.
  if (!statDisplayInfo) return;
  StatDisplayInfo& info = *statDisplayInfo;
  // The share of the remaining gap covered this frame. At a rate of 5, a frame of 0.02 s covers a
  // tenth; a stall of 0.5 s would give 2.5, and the clamp to 1 keeps the value from overshooting
  // its target.
  const float t = Clamp01(fillRate * engine::Time::deltaTime());
  const float target = CurrentValue();
  info.initStatVal += (target - info.initStatVal) * t;
  float w = std::floor(info.initStatVal);
  // Easing comes ever closer to a whole level without quite reaching it, so a nearly full bar is
  // pushed over. With a threshold of 0.98, 3.99 becomes 4; w moves along, and the bar starts again
  // from the bottom of the new level.
  if (Clamp01(info.initStatVal - w) > fillApproach) {
    info.initStatVal = w + 1;
    w += 1;
  }
  // The fill runs from 0.1 to 1, so an empty level still shows a sliver: a fraction of 0 gives 0.1
  // and 0.5 gives 0.55.
  SetFill(currentStatProgress, 0.1f + 0.9f * Clamp01(info.initStatVal - w));
  const float projected = ProjectedValue(info.totalStatBoost);
  // Capped at the top of the level being shown: at w = 3 the value stops at 4 even if the
  // projection is 5.2, and moves on once w has risen.
  info.finalStatVal = std::min(info.finalStatVal + (projected - info.finalStatVal) * t, w + 1);
  SetFill(statProgressAfterTraining, 0.1f + 0.9f * Clamp01(info.finalStatValNoMult - w));
  SetFill(statProgressAfterTrainingMult, 0.1f + 0.9f * Clamp01(info.finalStatVal - w));
}
