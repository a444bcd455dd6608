/*
 * Shows the substages of one skill item as a row of buttons that scrolls sideways, with the next
 * one to play brought into view. Show only records the item and pushes the layer onto the
 * navigation stack. OnEnable then calls Init, which resets a finished run, fills the buttons and
 * starts the scrolling. Buttons are made as they are needed and reused for later items.
 */
#include "progression/challenges/PlayerSkillTrainLayer.h"

#include "core/ZbFormat.h"
#include "match/shot/LoopParams.h"
#include "screens/ScreenParts.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Makes a button without texts or state; those come from the button's own Init for each substage.
engine::Ref<PlayerSkillTrainButton> BuildButton(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "button");
  auto background = go->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("panel");
  background->SetDimensions(320, 300);
  auto button = go->AddComponent<PlayerSkillTrainButton>();
  button->titleLabel = AddLabel(go, "Title", "", {0, 100, 0}, 0, {300, 40});
  button->energyLabel = AddLabel(go, "Energy", "", {0, 40, 0}, 0, {300, 40});
  button->priceLabel = AddLabel(go, "Price", "", {0, -10, 0}, 0, {300, 40});
  button->buttonSprite = AddSprite(go, "PlayButton", "btn-green", {0, -100, 0}, 220, 70);
  button->buttonLabel = AddLabel(button->buttonSprite->gameObject(), "Play", "", {0, 0, 0}, 0, {300, 40});
  for (int i = 0; i < 3; ++i)
    button->stars.push_back(AddSprite(go, "Star" + std::to_string(i), "star", {-60.0f + 60.0f * i, -45, 0}, 40, 40));
  // Passed: green; the next: plain; locked: grey with the lock; the item's last: its cup too.
  auto styled = go->AddComponent<UIStyledItem>();
  const engine::Ref<engine::GameObject> lock = AddSprite(go, "Lock", "lock", {120, 110, 0}, 48, 48)->gameObject();
  const engine::Ref<engine::GameObject> cup = AddSprite(go, "Cup", "cup", {-120, 110, 0}, 48, 48)->gameObject();
  // The last value of a setting reads as "hide". Each state hides the cup, so a button reused for
  // another item loses it, and lastStyle, applied after the state, brings it back for the last
  // substage.
  button->passedStyle.setting = {{styled, "SkillPassed", lock, true}, {{}, "", cup, true}};
  button->activeStyle.setting = {{styled, "SkillActive", lock, true}, {{}, "", cup, true}};
  button->locketStyle.setting = {{styled, "SkillLocked", lock, false}, {{}, "", cup, true}};
  button->lastStyle.setting = {{{}, "", cup, false}};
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
  // Stays off until Show pushes it, so building the layer does not leave it on screen.
  go->SetActive(false);
  return layer;
}

void PlayerSkillTrainLayer::BuildContent(const engine::Ref<PlayerSkillTrainLayer>& layer) {
  const engine::Ref<engine::GameObject> go = layer->gameObject();
  // A "Title" already present under the object is used as it is. One is made only when there is
  // none, or when it carries no label.
  const engine::Ref<engine::Transform> title = go->transform()->Find("Title");
  layer->titleLabel = title ? title->gameObject()->GetComponent<ui::Label>() : engine::Ref<ui::Label>();
  if (!layer->titleLabel) layer->titleLabel = AddLabel(go, "Title", "", {960, 980, 0}, 0, {300, 40});
  layer->subtitleLabel = AddLabel(go, "Subtitle", "", {960, 900, 0}, 0, {300, 40});
  layer->subtitleLabel->SetDimensions(1600, 80);
  auto view = UITools::Child(go, "Scroll", {960, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1700, 360);
  layer->scroll = view->AddComponent<ui::ScrollView>();
  layer->scroll->movement = ui::ScrollView::Movement::Horizontal;
  // Puts the table at the top left corner of the clip area, which is centred on the view: half of
  // 1700 is 850 and half of 360 is 180.
  layer->table = UITools::Child(view, "Table", {-850, 180, 0})->AddComponent<ui::Table>();
}

void PlayerSkillTrainLayer::Show(const PlayerSkills::SkillItem& item) {
  // Set before the push, because OnEnable reads it as soon as the layer is switched on.
  skillItem = &item;
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->Push(gameObject(), false, true);
  }
}

std::string PlayerSkillTrainLayer::Subtitle(const PlayerSkills::SkillItem& item) {
  const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance();
  const PlayerSkills::SkillGroupLevel* level = skills ? skills->GetSkillGroupLevel(&item) : nullptr;
  // Only loop shots have a text with numbers; the other groups, and items without a level, show
  // the item's own description.
  if (!level || level->skillGroup != PlayerSkills::SkillGroup::LoopShot) return item.description;
  // The cast drops the fraction, so 15.0 reads "15" and 12.5 would read "12". A level without loop
  // parameters gives 0.
  const std::string chance = std::to_string(level->loopParams ? static_cast<int>(level->loopParams->chanceToUse) : 0);
  // The first item of the group brings the shot itself, while later ones raise its chance, hence
  // the two wordings.
  if (item.skillGroupIndex == 0) {
    return "Complete this challenge to get " + chance +
           "% chance for every great topspin shot to turn into a Powerfull and Fast [FFFF00]Topspin Loop Shot[-]!";
  }
  return "Improve your [FFFF00]Topspin Loop Shot[-] so you have " + chance + "% chance for it, and it's more powerful!";
}

void PlayerSkillTrainLayer::Init(const PlayerSkills::SkillItem& item) {
  skillItem = &item;
  PlayerCareer::StageProgress run = item.progress();
  // A fully won run starts over like a lost one. With 3 substages and 3 wins, no index would equal
  // wonGames and no button would be next. This has to happen before the buttons' Init, which reads
  // the same run.
  if (run.isLost() || run.IsWon(static_cast<int>(item.substages.size()))) run.Reset();
  UITools::ChangeText(titleLabel, "Unlock " + item.name);
  UITools::ChangeText(subtitleLabel, Subtitle(item));
  const engine::Ref<engine::GameObject> parent = table ? table->gameObject() : gameObject();
  nextButton = {};
  const int next = run.stage().wonGames;
  for (size_t i = 0; i < item.substages.size(); ++i) {
    // Adds at most one button per pass, which is enough for buttons[i] to exist below.
    if (buttons.size() < i + 1) buttons.push_back(BuildButton(parent));
    const engine::Ref<PlayerSkillTrainButton>& button = buttons[i];
    button->Init(item, item.substages[i]);
    button->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    button->gameObject()->SetActive(true);
    if (item.substages[i].index == next) nextButton = button;
  }
  // Buttons left over from a longer item are hidden and kept. Going from 5 substages to 3 switches
  // off buttons 3 and 4.
  for (size_t i = item.substages.size(); i < buttons.size(); ++i) buttons[i]->gameObject()->SetActive(false);
  // Waits until the set of active buttons is final, and comes before the alignment, which works
  // from the positions set here.
  if (table) table->Reposition();
  if (nextButton) {
    // Ends an alignment still running from an earlier Init, so that two of them do not pull the
    // scroll view at once.
    StopAllCoroutines();
    StartCoroutine(UITools::DoAlignToLeftOnScrollVisible(nextButton->GetComponent<ui::Widget>(), scroll, table, 10, 4));
  }
}

void PlayerSkillTrainLayer::OnEnable() {
  if (const MenuAround* around = Seam<MenuAround>::Find()) (*around)();
  // Before the first Show or Init there is no item, and the layer is left unpainted.
  if (skillItem) Init(*skillItem);
}
