#include "progression/challenges/PlayerSkillTrainLayer.h"

#include "core/ZbFormat.h"
#include "match/shot/LoopParams.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

engine::Ref<ui::Label> AddLabel(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                engine::Vector3 position) {
  auto label = UITools::Child(parent, name, position)->AddComponent<ui::Label>();
  label->SetDimensions(300, 40);
  return label;
}

engine::Ref<PlayerSkillTrainButton> BuildButton(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "button");
  auto background = go->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("panel");
  background->SetDimensions(320, 300);
  auto button = go->AddComponent<PlayerSkillTrainButton>();
  button->titleLabel = AddLabel(go, "Title", {0, 100, 0});
  button->energyLabel = AddLabel(go, "Energy", {0, 40, 0});
  button->priceLabel = AddLabel(go, "Price", {0, -10, 0});
  button->buttonLabel = AddLabel(go, "Play", {0, -100, 0});
  engine::Ref<PlayerSkillTrainButton> weak = button;
  go->AddComponent<ui::Collider>();
  go->AddComponent<ui::Button>()->onClick.push_back([weak] {
    if (weak) weak->OnClick();
  });
  return button;
}

}  // namespace

engine::Ref<PlayerSkillTrainLayer> PlayerSkillTrainLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                                const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto layer = go->AddComponent<PlayerSkillTrainLayer>();
  BuildContent(layer);
  go->SetActive(false);
  return layer;
}

void PlayerSkillTrainLayer::BuildContent(const engine::Ref<PlayerSkillTrainLayer>& layer) {
  const engine::Ref<engine::GameObject> go = layer->gameObject();
  const engine::Ref<engine::Transform> title = go->transform()->Find("Title");
  layer->titleLabel = title ? title->gameObject()->GetComponent<ui::Label>() : engine::Ref<ui::Label>();
  if (!layer->titleLabel) layer->titleLabel = AddLabel(go, "Title", {960, 980, 0});
  layer->subtitleLabel = AddLabel(go, "Subtitle", {960, 900, 0});
  layer->subtitleLabel->SetDimensions(1600, 80);
  layer->table = UITools::Child(go, "Table", {400, 500, 0})->AddComponent<ui::Table>();
}

void PlayerSkillTrainLayer::Show(const PlayerSkills::SkillItem& item) {
  skillItem = &item;
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->Push(gameObject(), false, true);
  }
}

std::string PlayerSkillTrainLayer::Subtitle(const PlayerSkills::SkillItem& item) {
  const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance();
  const PlayerSkills::SkillGroupLevel* level = skills ? skills->GetSkillGroupLevel(&item) : nullptr;
  if (!level || level->skillGroup != PlayerSkills::SkillGroup::LoopShot) return item.description;
  const std::string chance = std::to_string(level->loopParams ? static_cast<int>(level->loopParams->chanceToUse) : 0);
  if (item.skillGroupIndex == 0) {
    return "Complete this challenge to get " + chance +
           "% chance for every great topspin shot to turn into a Powerfull and Fast [FFFF00]Topspin Loop Shot[-]!";
  }
  return "Improve your [FFFF00]Topspin Loop Shot[-] so you have " + chance + "% chance for it, and it's more powerful!";
}

void PlayerSkillTrainLayer::Init(const PlayerSkills::SkillItem& item) {
  skillItem = &item;
  PlayerCareer::StageProgress run = item.progress();
  if (run.isLost() || run.IsWon(static_cast<int>(item.substages.size()))) run.Reset();
  UITools::ChangeText(titleLabel, "Unlock " + item.name);
  UITools::ChangeText(subtitleLabel, Subtitle(item));
  const engine::Ref<engine::GameObject> parent = table ? table->gameObject() : gameObject();
  for (size_t i = 0; i < item.substages.size(); ++i) {
    if (buttons.size() < i + 1) buttons.push_back(BuildButton(parent));
    const engine::Ref<PlayerSkillTrainButton>& button = buttons[i];
    button->Init(item, item.substages[i]);
    button->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    button->gameObject()->SetActive(true);
  }
  for (size_t i = item.substages.size(); i < buttons.size(); ++i) buttons[i]->gameObject()->SetActive(false);
  if (table) table->Reposition();
}

void PlayerSkillTrainLayer::OnEnable() {
  if (skillItem) Init(*skillItem);
}
