/*
 * Builds and runs the dialog shown before a career stage: its goal, stars, opponent, skill
 * comparison, sub-stages and the Play button. Show stores the stage and the callback that starts
 * the match, then fills the parts in an order that matters for sub-stage runs. ShowStage starts a
 * countdown coroutine that writes the Play caption. OnPlay makes its own checks of time, energy
 * and difficulty at the press, whatever the caption says, and calls the callback only once they
 * are settled.
 */
#include "progression/career/PlayerCareerDialog.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyType.h"
#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "core/config/SettingsUI.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "progression/seasons/TournamentCareerDialog.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UIAnimationElement.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

using StageType = PlayerCareerStageDefinition::StageType;
using StageDefinition = PlayerCareerStageDefinition::StageDefinition;

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// The text names the goal for the next star, so `s` is the number already held: with one star and
// a two-star threshold of 5, a target stage reads "Hit 5 targets for two stars!". The stage must
// have gameParams, which are read for all types, tutorials included. A missing opponent gives an
// empty name.
std::string Description(const StageDefinition& stage, int s) {
  const PlayerCareerStageDefinition::GameParameters& p = *stage.gameParams;
  const PlayerDB::TournamentPlayer* player = p.opponent ? p.opponent->player() : nullptr;
  const std::string o = player ? player->playerName : std::string();
  const std::string one = std::to_string(p.pointDifferenceOneStars);
  const std::string two = std::to_string(p.pointDifferenceTwoStars);
  const std::string tree = std::to_string(p.pointDifferenceTreeStars);
  switch (stage.type) {
    case StageType::HitTargets:
      if (s <= 0) return "Hit " + one + " targets to complete this level!";
      if (s == 1) return "Hit " + two + " targets for two stars!";
      if (s == 2) return "Hit " + tree + " targets for tree stars!";
      return "Hit Targets Dominated!";
    case StageType::ReturnBalls:
      if (s <= 0) return "Return the ball at least " + one + " times to complete this level!";
      if (s == 1) return "Return the ball at least " + two + " times for two stars!";
      if (s == 2) return "Return the ball at least " + tree + " times for tree stars!";
      return "Ball Returns Dominated!";
    case StageType::Tutorial: {
      const std::shared_ptr<SettingsUI> settings = SettingsUI::instance();
      // No settings asset or no such string leaves the description empty.
      return settings ? settings->GetString("Career.Dialog.TutorialTitle").value_or("") : std::string();
    }
    // Every type not named above is worded as a match against the opponent.
    default:
      if (s <= 0) return "Win match against " + o + " to complete this level!";
      if (s == 1) return "Win match against " + o + " with " + two + " point difference for two stars!";
      if (s == 2) return "Win match against " + o + " with " + tree + " point difference for tree stars!";
      return o + " Dominated!";
  }
}

constexpr const char* kSkillRowTemplate = "CareerSkillDifference";
// Over the map's own panel.
constexpr int kDialogPanelDepth = 5;
// Upper limit of visible sub-stages: a longer chain shows only its first five.
constexpr int kSubStageRows = 5;

// One skill comparison row: the skill's name over two facing bars.
void BuildSkillRow(engine::Ref<engine::GameObject> root) {
  auto row = root->AddComponent<SkillDifferenceDisplay>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetDimensions(640, 70);
  row->nameLabel = UITools::Child(root, "Name", {0, 20, 0})->AddComponent<ui::Label>();
  row->nameLabel->SetDimensions(400, 40);
  // The two bars are 280 wide and centred at -150 and 150, so they cover -290 to -10 and 10 to
  // 290, with a gap of 20 in the middle.
  row->leftFill = AddSprite(root, "LeftFill", "bar", {-150, -15, 0}, 280, 20);
  row->leftFill->type = ui::Sprite::Type::Filled;
  row->rightFill = AddSprite(root, "RightFill", "bar", {150, -15, 0}, 280, 20);
  row->rightFill->type = ui::Sprite::Type::Filled;
}

// Null when there is no stats manager; both callers test for it.
SkillProvider* PlayerSkills() {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  return manager ? manager->playerStats() : nullptr;
}

// Takes the top entry off the navigation stack, which is this dialog or a message over it
// depending on the moment of the call. Without a navigation manager nothing happens.
void PopTop() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
}

// The dialog's layer: the back key closes the dialog (the layer uses the press up, as every
// layer does).
class DialogBackKey : public UILayer {
 public:
  engine::Ref<PlayerCareerDialog> dialog;

  void OnBackPressed() override {
    if (dialog) dialog->OnCancel();
  }
};

}  // namespace

// Creates the whole dialog once and leaves it inactive; texts that depend on a stage stay empty
// until Show.
engine::Ref<PlayerCareerDialog> PlayerCareerDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "PlayerCareerDialog", {960, 540, 0});
  auto dialog = go->AddComponent<PlayerCareerDialog>();
  // The back key closes it as its close button does.
  go->AddComponent<DialogBackKey>()->dialog = dialog;
  // The dialog's window under its content, over the map (its panel above the map's).
  go->AddComponent<ui::Panel>()->SetDepth(kDialogPanelDepth);
  AddSprite(go, "Window", "dialog", {0, 0, 0}, 1440, 880);
  dialog->titleLabel = AddLabel(go, "Title", "", {0, 370, 0}, 0, {800, 60});
  // The goal wraps in two lines under the title.
  dialog->descriptionLabel = AddLabel(go, "Description", "", {0, 295, 0}, 0, {800, 60});
  dialog->descriptionLabel->SetDimensions(1100, 80);
  dialog->descriptionLabel->fontSize = 34;
  dialog->descriptionLabel->overflowMethod = ui::Label::Overflow::ClampContent;
  dialog->nameLabel = AddLabel(go, "OpponentName", "", {300, 150, 0}, 0, {800, 60});
  // The stars stand at x 200, 300 and 400, centred under the opponent's name at 300. They are
  // stored from left to right, the order in which SetStarCount lights them.
  for (int i = 0; i < 3; ++i) {
    auto star = UITools::Child(go, "Star" + std::to_string(i + 1), {200.0f + 100.0f * static_cast<float>(i), 80, 0})
                    ->AddComponent<ui::Sprite>();
    star->SetAtlas("UI");
    star->SetSpriteName("star");
    star->SetDimensions(80, 80);
    // With this component SetStarCount switches styles; without it the star would be coloured
    // directly.
    star->gameObject()->AddComponent<UIStyledItem>();
    dialog->stars.push_back(star);
  }
  dialog->energyObject = UITools::Child(go, "Energy", {-300, -250, 0});
  dialog->energyLabel = AddLabel(dialog->energyObject, "EnergyLabel", "", {}, 0, {800, 60});
  dialog->prizeObject = UITools::Child(go, "Prize", {0, -250, 0});
  dialog->prizeLabel = AddLabel(dialog->prizeObject, "PrizeLabel", "", {}, 0, {800, 60});
  // Play: a button with the label as its caption.
  auto play = AddSprite(go, "PlayButton", "btn-green", {300, -350, 0}, 360, 100);
  play->gameObject()->AddComponent<ui::Collider>();
  // The click handlers keep this reference and test it before use.
  const engine::Ref<PlayerCareerDialog> self = dialog;
  play->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnPlay();
  });
  dialog->playLabel = AddLabel(play->gameObject(), "Play", "", {}, 0, {800, 60});
  dialog->playLabel->SetDimensions(340, 44);
  // Close: back to the map, in the window's top right corner beside the title.
  auto close = screen_parts::AddButton(go, "CloseButton", "Close", {590, 370, 0}, [self] {
    if (self) self->OnCancel();
  });
  screen_parts::SizeButton(close, 200, 80);
  UITools::ChangeSprite(close->GetComponent<ui::Sprite>(), "btn-red");
  dialog->flagSprite = AddSprite(go, "OpponentFlag", "flag", {300, 215, 0}, 90, 60);
  dialog->humanNameLabel = AddLabel(go, "HumanName", "", {-300, 150, 0}, 0, {800, 60});
  dialog->humanFlagSprite = AddSprite(go, "HumanFlag", "flag", {-300, 215, 0}, 90, 60);
  auto skills = UITools::Child(go, "Skills", {0, -40, 0});
  auto clip = skills->AddComponent<ui::Panel>();
  clip->SetDepth(kDialogPanelDepth);
  clip->clipping = true;
  // The view is 260 high and a row 70, so three whole rows fit at most and the others are reached
  // by scrolling.
  clip->clipSize = engine::Vector2(700, 260);
  dialog->skillsScrollView = skills->AddComponent<ui::ScrollView>();
  dialog->skillsScrollView->movement = ui::ScrollView::Movement::Vertical;
  // The table lays its cells out rightwards and down from its corner: the rows (640 wide) centred.
  dialog->skillsTable = UITools::Child(skills, "Table", {-320, 130, 0})->AddComponent<ui::Table>();
  dialog->skillsTable->columns = 1;
  // InitStats creates its rows from this template, so it has to be registered before the first
  // Show.
  engine::Templates::Register(kSkillRowTemplate, &BuildSkillRow);
  // Rows of a chain's sub-stages: the authored chains have three.
  auto chain = UITools::Child(go, "SubStages", {0, -40, 0});
  for (int i = 0; i < kSubStageRows; ++i) {
    const engine::Ref<TournamentCareerDialogStage> row = TournamentCareerDialogStage::Build(chain);
    // A row that cannot be built ends the loop; ShowTournament goes by the size of dialogStages
    // and copes with fewer.
    if (!row) break;
    // Rows go down in steps of 100, from y 100 for the first to -300 for the fifth.
    row->transform()->SetLocalPosition({0, 100.0f - 100.0f * static_cast<float>(i), 0});
    row->gameObject()->SetName(ZbFormat::IndexName(i));
    row->gameObject()->SetActive(false);
    dialog->dialogStages.push_back(row);
  }
  dialog->racketAndShoesObject = UITools::Child(go, "RacketAndShoes", {-600, -40, 0});
  dialog->racket = AddSprite(dialog->racketAndShoesObject, "Racket", "paddle1", {0, 80, 0}, 140, 140);
  dialog->shoes = AddSprite(dialog->racketAndShoesObject, "Shoes", "shoe1", {0, -80, 0}, 140, 140);
  // Shown again by ShowEquipment when the stage overrides the shoes or the racket.
  dialog->racketAndShoesObject->SetActive(false);
  go->SetActive(false);
  return dialog;
}

// Works on any list of star sprites and skips null entries, which still use up their position.
void PlayerCareerDialog::SetStarCount(const std::vector<engine::Ref<ui::Sprite>>& starSprites, int count) {
  for (size_t i = 0; i < starSprites.size(); ++i) {
    const engine::Ref<ui::Sprite>& star = starSprites[i];
    if (!star) continue;
    // With a count of 2 the indices 0 and 1 are active and 2 is not; a count of 0 or less turns
    // all of them off.
    const bool active = static_cast<int>(i) < count;
    if (const engine::Ref<UIStyledItem> styled = star->GetComponent<UIStyledItem>()) {
      styled->SetStyle(active ? "Star.Active" : "Star.NotActive");
    } else {
      star->SetColor(active ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
    }
  }
}

void PlayerCareerDialog::Show(std::shared_ptr<StageDefinition> shownStage, std::function<void()> onPlay) {
  // The dialog is made visible before it is filled, so the coroutines that ShowStage starts run on
  // a shown object.
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    nav->PushModal(gameObject());
  } else {
    gameObject()->SetActive(true);
  }
  stage = std::move(shownStage);
  onComplete = std::move(onPlay);
  lastRefusal.clear();
  // Without a stage the dialog is open but not refilled, and OnPlay returns at once.
  if (!stage) return;
  const GameParameters& p = *stage->gameParams;
  UITools::ChangeText(energyLabel, p.energyRequired);
  UITools::SetActive(energyObject, p.energyRequired > 0);
  // The prize is for the first star only, so it disappears as soon as the stage has one.
  UITools::SetActive(prizeObject, stage->stageScore().stars == 0 && p.coins1Star > 0);
  UITools::ChangeText(prizeLabel, "+" + std::to_string(p.coins1Star));
  ShowEquipment(*stage);
  // Must come before ShowStage: it restarts a lost run, and ShowStage picks the next sub-stage
  // from the counters of that run.
  ShowTournament(*stage);
  ShowStage(*stage);
}

void PlayerCareerDialog::ShowEquipment(const StageDefinition& shownStage) {
  const GameParameters& p = *shownStage.gameParams;
  const bool shoe = p.shoeOverride.shouldUseOverride;
  const bool paddle = p.racketOverride.shouldUseOverride;
  // Nothing is overridden, so the whole block is hidden and its animation stopped, since an
  // earlier stage may have left both on.
  if (!shoe && !paddle) {
    UITools::SetActive(racketAndShoesObject, false);
    if (racketAndShoesAnimation) racketAndShoesAnimation->Stop();
    return;
  }
  UITools::SetActive(racketAndShoesObject, true);
  UITools::SetActive(shoes, shoe);
  UITools::SetActive(racket, paddle);
  // When no item is found for the override, the sprite keeps its picture.
  if (const StoreItemsConfig::StoreItem* item = StoreItemsConfig::OverrideItem(p.shoeOverride)) {
    UITools::ChangeSprite(shoes, item->previewSpriteName);
  }
  if (const StoreItemsConfig::StoreItem* item = StoreItemsConfig::OverrideItem(p.racketOverride)) {
    UITools::ChangeSprite(racket, item->previewSpriteName);
  }
  if (racketAndShoesAnimation) racketAndShoesAnimation->Play();
}

void PlayerCareerDialog::ShowTournament(const StageDefinition& shownStage) {
  // All rows are hidden first, because the stage shown before may have used more of them.
  for (const auto& row : dialogStages) UITools::SetActive(row, false);
  if (shownStage.subStages.empty()) return;
  PlayerCareer::StageProgress progress = shownStage.stageProgress();
  // A lost run begins again as soon as the dialog shows it; Reset also saves.
  if (progress.isLost()) progress.Reset();
  for (size_t i = 0; i < shownStage.subStages.size() && i < dialogStages.size(); ++i) {
    const int index = static_cast<int>(i);
    // Called for its side effect: it grows the list so that the sub-stage has an entry before the
    // row reads it.
    progress.GetSubStageProgress(index);
    if (!dialogStages[i]) continue;
    UITools::SetActive(dialogStages[i], true);
    dialogStages[i]->Init(shownStage.subStages[i], progress, index);
  }
}

// Fills the parts that depend on progress. Show calls it, and so does OnPlay after a wait has been
// paid for, so it has to be repeatable.
void PlayerCareerDialog::ShowStage(const StageDefinition& shownStage) {
  UITools::ChangeText(titleLabel, shownStage.name);
  const int s = shownStage.stageScore().stars;
  UITools::ChangeText(descriptionLabel, Description(shownStage, s));
  const GameParameters& p = *shownStage.gameParams;
  const PlayerDB::TournamentPlayer* player = p.opponent ? p.opponent->player() : nullptr;
  UITools::ChangeText(nameLabel, player ? player->playerName : std::string());
  SetStarCount(stars, s);
  if (player && flagSprite) GameConstants::instance().SetFlag(flagSprite, player->flag);
  // Ends the countdown and the scrolling of an earlier call; otherwise two countdowns would write
  // the Play caption.
  StopAllCoroutines();
  const GameParameters* compared = &p;
  if (!shownStage.subStages.empty()) {
    // The reference points into PlayerCareer's own record and not into the temporary
    // StageProgress, so it stays usable on the lines below.
    const auto& run = shownStage.stageProgress().stage();
    // Limits the index to the list: with three sub-stages, a finished run of 3 played shows index
    // 2, and a negative count shows 0.
    const size_t next =
        static_cast<size_t>(std::clamp(run.playedGames, 0, static_cast<int>(shownStage.subStages.size()) - 1));
    const auto& n = shownStage.subStages[next];
    // Replaces the stage's own description and title set above, and the skills are then compared
    // with this sub-stage's opponent.
    UITools::ChangeText(descriptionLabel, "Win " + n.name + " to advance in " + shownStage.name);
    UITools::ChangeText(titleLabel, shownStage.name + " - " + n.name);
    compared = n.gameParams.get();
  }
  InitStats(*compared);
  StartCoroutine(DoSetTimeTillNextMatch());
}

void PlayerCareerDialog::InitStats(const GameParameters& gameParams) {
  // Escaped so that characters in the player's chosen name are shown as text and not read as
  // colour markup.
  UITools::ChangeText(humanNameLabel, ui::ColorMarkup::Escape(ZbPlayerSettings::instance().GetName()));
  if (humanFlagSprite) GameConstants::instance().SetFlag(humanFlagSprite, ZbPlayerSettings::instance().Model().flag);
  const SkillProvider* player = PlayerSkills();
  const PlayerDB::TournamentPlayer* opponent = gameParams.opponent ? gameParams.opponent->player() : nullptr;
  // The skill rows need both sides; the name and flag above are set even when one is missing.
  if (player == nullptr || opponent == nullptr) return;
  const std::vector<SkillProvider::SkillType>& skills = player->displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    // Rows are created on first need and kept: with four skills the first call makes four, and
    // later calls only fill them again.
    if (i >= differenceDisplays.size()) {
      const engine::Ref<engine::GameObject> row =
          skillsTable ? engine::Templates::Instantiate(kSkillRowTemplate, skillsTable->transform())
                      : engine::Ref<engine::GameObject>();
      if (!row) break;
      differenceDisplays.push_back(row->GetComponent<SkillDifferenceDisplay>());
    }
    const engine::Ref<SkillDifferenceDisplay>& row = differenceDisplays[i];
    row->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    row->gameObject()->SetActive(true);
    row->Init(skills[i], *player, *opponent, true);
  }
  // After the loop, so that rows just created are laid out too, and before the scrolling that
  // depends on their places.
  if (skillsTable) skillsTable->Reposition();
  StartCoroutine(DoScrollToTop());
}

engine::Routine PlayerCareerDialog::DoScrollToTop() {
  // Aligns the first row four times with a frame between, and does not wait after the last.
  for (int frame = 0; frame < 4; ++frame) {
    if (!differenceDisplays.empty() && differenceDisplays[0]) {
      UITools::AlignToTopOnScroll(differenceDisplays[0]->GetComponent<ui::Widget>(), skillsScrollView, -4);
    }
    if (frame < 3) co_await engine::NextFrame{};
  }
}

engine::Routine PlayerCareerDialog::DoSetTimeTillNextMatch() {
  // The time is worked out anew each frame. A stage that is already due leaves the loop on the
  // first pass and the caption becomes "Play" without a wait.
  while (stage) {
    const auto t = stage->gameParams->GetTimeTillNextMatch(*stage);
    if (t.count() <= 0) break;
    UITools::ChangeText(playLabel, "Starts: " + ZbFormat::FormatTimeSpan(t));
    co_await engine::NextFrame{};
  }
  UITools::ChangeText(playLabel, "Play");
}

// The stage must be set; OnPlay has checked it. If either side's skills are missing, there is no
// warning.
bool PlayerCareerDialog::IsOpponentTooDifficult() const {
  const SkillProvider* player = PlayerSkills();
  const GameParameters& p = *stage->gameParams;
  const PlayerDB::TournamentPlayer* opponent = p.opponent ? p.opponent->player() : nullptr;
  if (player == nullptr || opponent == nullptr) return false;
  const auto& skills = player->displaySkills();
  float sum = 0.0f;
  // Positive differences mean a stronger opponent, and weaker skills offset stronger ones: 10, -2
  // and 4 average to 4, which warns when minAvgDifference is 3 but not when it is 4.
  for (const auto k : skills) sum += opponent->GetSkillValue(k) - player->GetSkillValue(k);
  const float avg = sum / static_cast<float>(skills.size());  // NaN without skills: no warning
  return avg > stage->minAvgDifference;
}

// The checks run from the start time over energy to the opponent's strength, and each one that
// stops the match returns. The time and energy checks leave their reason in lastRefusal; the
// difficulty question leaves it empty.
void PlayerCareerDialog::OnPlay() {
  lastRefusal.clear();
  if (!stage) return;
  const GameParameters& p = *stage->gameParams;
  // A tutorial starts at once, with no wait, energy cost or warning.
  if (stage->type == StageType::Tutorial) {
    if (onComplete) onComplete();
    return;
  }
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  const auto t = p.GetTimeTillNextMatch(*stage);
  if (t.count() > 0) {
    const int price = EnergyControlConfig::CoinsForTime(t);
    lastRefusal =
        ZbFormat::FormatTimeSpan(t) + " till match starts. Start now for " + std::to_string(price) + " (Coin)";
    // Without a message dialog the reason is still left in lastRefusal.
    if (!dialog) return;
    // The answer comes later, when the dialog may show another stage, so the callback holds the
    // stage that was asked about.
    const std::shared_ptr<StageDefinition> shown = stage;
    const engine::Ref<PlayerCareerDialog> self(this);
    dialog->ShowYesNo("Match Not Started!", lastRefusal, "Yes", "No", [shown, price, self](bool yes) {
      // The question is removed before anything else, so that a message about missing coins is not
      // the entry popped.
      PopTop();
      if (!yes) return;
      // The price is the one quoted in the question, while the coins are counted at the moment of
      // the answer.
      if (ZbPlayerSettings::instance().Model().coins < price) {
        TableTennisDialog::ShowNotEnoughCoins(price, CurrencyType::coins);
        return;
      }
      if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) wallet->BuyItemCoins(price);
      // Clears the stage's time stamp and saves it, so the paid start survives a restart.
      shown->stageProgress().stage().lastPlayedTime = 0;
      PlayerCareer::instance().Save();
      if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->MoneySpentOnTime(shown->name);
      // Refreshes the dialog and its countdown but does not start the match; the player presses
      // Play again.
      if (self) self->ShowStage(*shown);
    });
    return;
  }
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  // Without an energy manager the energy counts as 0, so only stages that need none get past the
  // check.
  const float e = energy ? energy->GetCurrentEnergyValue() : 0.0f;
  if (e < static_cast<float>(p.energyRequired)) {
    // Takes this dialog off before the message goes up; the pop in the message's callback then
    // removes the message. `p` stays valid, as the member still holds the stage.
    PopTop();
    // Rounded up, so the number is enough: 5 required and 3.2 held leaves 1.8, shown as 2.
    const int missing = static_cast<int>(std::ceil(static_cast<float>(p.energyRequired) - e));
    lastRefusal = "Not Enough Energy. You need " + std::to_string(p.energyRequired) + " energy to play. " +
                  std::to_string(missing) + " more energy required.";
    if (dialog) dialog->ShowOk("Not Enough Energy", lastRefusal, "Ok", [](bool) { PopTop(); });
    return;
  }
  // Asked last, when time and energy already allow the match. Without a message dialog the warning
  // is skipped and the match starts.
  if (IsOpponentTooDifficult() && dialog) {
    // Hidden, not popped, so its entry stays on the navigation stack while the question is open.
    gameObject()->SetActive(false);
    const engine::Ref<PlayerCareerDialog> self(this);
    dialog->ShowYesNo("Opponent really Difficult!",
                      "This opponent has more skill than you, maybe you should train before facing this opponent",
                      "Play", "Train", [self](bool play) {
                        if (!self) return;
                        if (play) {
                          // The energy goes only when the match really starts.
                          const auto& params = *self->stage->gameParams;
                          if (const engine::Ref<EnergyManager> spend = EnergyManager::instance()) {
                            spend->SpendEnergy(static_cast<float>(params.energyRequired));
                          }
                          if (self->onComplete) self->onComplete();
                        } else if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
                          // Choosing to train goes back three entries on the stack at once and
                          // spends no energy.
                          nav->PopMultiple(3, true);
                        }
                      });
    return;
  }
  // The normal start: the energy is taken first, then the callback given to Show runs.
  if (energy) energy->SpendEnergy(static_cast<float>(p.energyRequired));
  if (onComplete) onComplete();
}

// Shared by the close button and the back key; onComplete is not called.
void PlayerCareerDialog::OnCancel() { PopTop(); }
