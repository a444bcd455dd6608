#include "progression/career/PlayerCareerDialog.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyType.h"
#include "core/ZbFormat.h"
#include "core/config/SettingsUI.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using StageType = PlayerCareerStageDefinition::StageType;
using StageDefinition = PlayerCareerStageDefinition::StageDefinition;

namespace {

engine::Ref<ui::Label> AddLabel(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                engine::Vector3 position) {
  auto label = UITools::Child(parent, name, position)->AddComponent<ui::Label>();
  label->SetDimensions(800, 60);
  return label;
}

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
      return settings ? settings->GetString("Career.Dialog.TutorialTitle").value_or("") : std::string();
    }
    default:
      if (s <= 0) return "Win match against " + o + " to complete this level!";
      if (s == 1) return "Win match against " + o + " with " + two + " point difference for two stars!";
      if (s == 2) return "Win match against " + o + " with " + tree + " point difference for tree stars!";
      return o + " Dominated!";
  }
}

SkillProvider* PlayerSkills() {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  return manager ? manager->playerStats() : nullptr;
}

void PopTop() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
}

}  // namespace

engine::Ref<PlayerCareerDialog> PlayerCareerDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "PlayerCareerDialog", {960, 540, 0});
  auto dialog = go->AddComponent<PlayerCareerDialog>();
  dialog->titleLabel = AddLabel(go, "Title", {0, 360, 0});
  dialog->descriptionLabel = AddLabel(go, "Description", {0, 290, 0});
  dialog->nameLabel = AddLabel(go, "OpponentName", {300, 200, 0});
  for (int i = 0; i < 3; ++i) {
    auto star = UITools::Child(go, "Star" + std::to_string(i + 1), {200.0f + 100.0f * static_cast<float>(i), 120, 0})
                    ->AddComponent<ui::Sprite>();
    star->SetAtlas("UI");
    star->SetSpriteName("star");
    star->SetDimensions(80, 80);
    star->gameObject()->AddComponent<UIStyledItem>();
    dialog->stars.push_back(star);
  }
  dialog->energyObject = UITools::Child(go, "Energy", {-300, -250, 0});
  dialog->energyLabel = AddLabel(dialog->energyObject, "EnergyLabel", {});
  dialog->prizeObject = UITools::Child(go, "Prize", {0, -250, 0});
  dialog->prizeLabel = AddLabel(dialog->prizeObject, "PrizeLabel", {});
  dialog->playLabel = AddLabel(go, "Play", {300, -350, 0});
  go->SetActive(false);
  return dialog;
}

void PlayerCareerDialog::SetStarCount(const std::vector<engine::Ref<ui::Sprite>>& starSprites, int count) {
  for (size_t i = 0; i < starSprites.size(); ++i) {
    const engine::Ref<ui::Sprite>& star = starSprites[i];
    if (!star) continue;
    const bool active = static_cast<int>(i) < count;
    if (const engine::Ref<UIStyledItem> styled = star->GetComponent<UIStyledItem>()) {
      styled->SetStyle(active ? "Star.Active" : "Star.NotActive");
    } else {
      star->SetColor(active ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
    }
  }
}

void PlayerCareerDialog::Show(std::shared_ptr<StageDefinition> shownStage, std::function<void()> onPlay) {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    nav->PushModal(gameObject());
  } else {
    gameObject()->SetActive(true);
  }
  stage = std::move(shownStage);
  onComplete = std::move(onPlay);
  lastRefusal.clear();
  if (!stage) return;
  const GameParameters& p = *stage->gameParams;
  UITools::ChangeText(energyLabel, p.energyRequired);
  UITools::SetActive(energyObject, p.energyRequired > 0);
  UITools::SetActive(prizeObject, stage->stageScore().stars == 0 && p.coins1Star > 0);
  UITools::ChangeText(prizeLabel, "+" + std::to_string(p.coins1Star));
  ShowStage(*stage);
}

void PlayerCareerDialog::ShowStage(const StageDefinition& shownStage) {
  UITools::ChangeText(titleLabel, shownStage.name);
  const int s = shownStage.stageScore().stars;
  UITools::ChangeText(descriptionLabel, Description(shownStage, s));
  const GameParameters& p = *shownStage.gameParams;
  const PlayerDB::TournamentPlayer* player = p.opponent ? p.opponent->player() : nullptr;
  UITools::ChangeText(nameLabel, player ? player->playerName : std::string());
  SetStarCount(stars, s);
  StopAllCoroutines();
  if (!shownStage.subStages.empty()) {
    const auto& run = shownStage.stageProgress().stage();
    const size_t next =
        static_cast<size_t>(std::clamp(run.playedGames, 0, static_cast<int>(shownStage.subStages.size()) - 1));
    const auto& n = shownStage.subStages[next];
    UITools::ChangeText(descriptionLabel, "Win " + n.name + " to advance in " + shownStage.name);
    UITools::ChangeText(titleLabel, shownStage.name + " - " + n.name);
  }
  StartCoroutine(DoSetTimeTillNextMatch());
}

engine::Routine PlayerCareerDialog::DoSetTimeTillNextMatch() {
  while (stage) {
    const auto t = stage->gameParams->GetTimeTillNextMatch(*stage);
    if (t.count() <= 0) break;
    UITools::ChangeText(playLabel, "Starts: " + ZbFormat::FormatTimeSpan(t));
    co_await engine::NextFrame{};
  }
  UITools::ChangeText(playLabel, "Play");
}

bool PlayerCareerDialog::IsOpponentTooDifficult() const {
  const SkillProvider* player = PlayerSkills();
  const GameParameters& p = *stage->gameParams;
  const PlayerDB::TournamentPlayer* opponent = p.opponent ? p.opponent->player() : nullptr;
  if (player == nullptr || opponent == nullptr) return false;
  const auto& skills = player->displaySkills();
  float sum = 0.0f;
  for (const auto k : skills) sum += opponent->GetSkillValue(k) - player->GetSkillValue(k);
  const float avg = sum / static_cast<float>(skills.size());  // NaN without skills: no warning
  return avg > stage->minAvgDifference;
}

void PlayerCareerDialog::OnPlay() {
  lastRefusal.clear();
  if (!stage) return;
  const GameParameters& p = *stage->gameParams;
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
    if (!dialog) return;
    const std::shared_ptr<StageDefinition> shown = stage;
    const engine::Ref<PlayerCareerDialog> self(this);
    dialog->ShowYesNo("Match Not Started!", lastRefusal, "Yes", "No", [shown, price, self](bool yes) {
      PopTop();
      if (!yes) return;
      if (ZbPlayerSettings::instance().Model().coins < price) {
        TableTennisDialog::ShowNotEnoughCoins(price, CurrencyType::coins);
        return;
      }
      if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) wallet->BuyItemCoins(price);
      shown->stageProgress().stage().lastPlayedTime = 0;
      PlayerCareer::instance().Save();
      if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->MoneySpentOnTime(shown->name);
      if (self) self->ShowStage(*shown);
    });
    return;
  }
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  const float e = energy ? energy->GetCurrentEnergyValue() : 0.0f;
  if (e < static_cast<float>(p.energyRequired)) {
    PopTop();
    const int missing = static_cast<int>(std::ceil(static_cast<float>(p.energyRequired) - e));
    lastRefusal = "Not Enough Energy. You need " + std::to_string(p.energyRequired) + " energy to play. " +
                  std::to_string(missing) + " more energy required.";
    if (dialog) dialog->ShowOk("Not Enough Energy", lastRefusal, "Ok", [](bool) { PopTop(); });
    return;
  }
  if (IsOpponentTooDifficult() && dialog) {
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
                          nav->PopMultiple(3, true);
                        }
                      });
    return;
  }
  if (energy) energy->SpendEnergy(static_cast<float>(p.energyRequired));
  if (onComplete) onComplete();
}

void PlayerCareerDialog::OnCancel() { PopTop(); }
