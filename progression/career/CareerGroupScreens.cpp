/*
 * Builds the career and arcade selection screens in code and fills them from CareerSettings. A
 * Build function registers its button template or adds its fixed buttons, and the list layers
 * instantiate their rows in OnEnable, when the screen is shown. A tap on an open group hands that
 * group to CareerGroupLayer, which pushes itself and lists the opponents; a tap on an open
 * opponent turns it into match parameters and starts the match. Buttons and layers keep plain
 * pointers into the settings' groups and opponents, so those must stay in place while the screens
 * can use them.
 */
#include "progression/career/CareerGroupScreens.h"

#include <utility>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "platform/Ads.h"
#include "progression/career/PlayerCareerLayer.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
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

// Makes an object tappable by forwarding its button's click to the target's OnClick. The handler
// holds its own copy of the reference and tests it at each tap, because it runs long after the
// builder has returned.
template <class T>
void Clickable(const engine::Ref<engine::GameObject>& go, const engine::Ref<T>& target) {
  go->AddComponent<ui::Collider>();
  go->AddComponent<ui::Button>()->onClick.push_back([target] {
    if (target) target->OnClick();
  });
}

// Template builder for one row of the group list. It creates the parts with empty texts and stores
// them in the component's fields; CareerGroupButton::Init supplies the content, so a new part
// needs both a field here and a line there.
void BuildGroupButton(engine::Ref<engine::GameObject> root) {
  auto button = root->AddComponent<CareerGroupButton>();
  button->bckSprite = root->AddComponent<ui::Sprite>();
  button->bckSprite->SetAtlas("UI");
  button->bckSprite->SetSpriteName("white");
  button->bckSprite->SetDimensions(900, 120);
  button->bckSprite->SetDepth(2);
  button->titleLabel = AddLabel(root, "Title", "", {-200, 20, 0}, 3, {460, 50});
  button->numStarsLabel = AddLabel(root, "Stars", "", {300, 20, 0}, 3, {200, 50});
  button->fillSprite = AddSprite(root, "Fill", "bar-fill", {0, -35, 0}, 800, 20, 3);
  Clickable(root, button);
}

// Template builder for one opponent row. The background sprite sits on the root itself and is not
// kept in a field: CareerListButton::Init finds it again with GetComponent to tint the row.
void BuildOpponentButton(engine::Ref<engine::GameObject> root) {
  auto button = root->AddComponent<CareerListButton>();
  auto back = root->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("white");
  back->SetDimensions(900, 120);
  back->SetDepth(2);
  button->flag = AddSprite(root, "Flag", "flag-0", {-390, 0, 0}, 90, 60, 3);
  button->nameLabel = AddLabel(root, "Name", "", {-100, 20, 0}, 3, {420, 50});
  button->subtitleLabel = AddLabel(root, "Subtitle", "", {-100, -30, 0}, 3, {420, 50});
  // The stars go in from left to right, at x 260, 320 and 380. Init lights them by their position
  // in the vector, so this order decides which ones light first.
  for (int i = 0; i < 3; ++i) {
    button->stars.push_back(AddSprite(root, "Star" + std::to_string(i), "star", {260.0f + 60.0f * i, 0, 0}, 50, 50, 3));
  }
  Clickable(root, button);
}

// Common base of the three screens: a hidden panel with a full-size background and a title. It is
// made inactive before the caller adds its layer, so the layer's fields can be set before OnEnable
// needs them.
engine::Ref<engine::GameObject> ScreenRoot(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                           const std::string& title) {
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "", {960, 1000, 0}, 1, {800, 50})->SetText(title);
  return go;
}

}  // namespace

// Shows the group's progress as it is at the time of the call; later star changes need another
// Init. The group is kept by address for OnClick, not copied.
void CareerGroupButton::Init(const CareerSettings::CareerGroup& careerGroup) {
  group = &careerGroup;
  const int collected = careerGroup.collectedStarCount();
  const int total = careerGroup.totalStarCount();
  UITools::ChangeText(titleLabel, careerGroup.groupName);
  UITools::ChangeText(numStarsLabel, std::to_string(collected) + "/" + std::to_string(total));
  // The fill is the share of stars collected: 3 of 12 gives 0.25. A group with no stars to win
  // gets 0 instead of a division by zero.
  if (fillSprite)
    fillSprite->SetFillAmount(total > 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0.0f);
  gameObject()->SetActive(true);
  if (bckSprite) bckSprite->SetColor(careerGroup.isActive() ? engine::Color(1, 1, 1, 1) : notActiveColor);
}

// A locked group never navigates, even when there is no dialog to explain why. The lock is read
// from the record at the tap, not from the colour that Init chose.
void CareerGroupButton::OnClick() {
  if (group == nullptr) return;
  if (!group->isActive()) {
    if (const auto dialog = UIDialog::instance())
      dialog->ShowOk("Locked", "Pass previous levels to unlock!", "Ok", nullptr);
    return;
  }
  if (const engine::Ref<CareerGroupLayer> layer = CareerGroupLayer::instance()) layer->ShowWithGroup(*group);
}

// The template has to be registered under its name before OnEnable instantiates rows by that name.
engine::Ref<CareerLayer> CareerLayer::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  engine::Templates::Register(kButtonTemplate, &BuildGroupButton);
  auto go = ScreenRoot(parent, name, "Career groups");
  auto layer = go->AddComponent<CareerLayer>();
  // The table lays its cells out rightwards and down from its corner: the buttons (900 wide) centred.
  layer->table = UITools::Child(go, "Table", {510, 850, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  return layer;
}

void CareerLayer::OnEnable() {
  if (built_) return;
  built_ = true;
  const std::shared_ptr<CareerSettings> settings = CareerSettings::instance();
  if (!settings || !table) return;
  // Iterates by reference because each button stores the address of its group; a copy would leave
  // the buttons pointing at a dead local.
  for (const CareerSettings::CareerGroup& group : settings->groups) {
    const engine::Ref<engine::GameObject> made = engine::Templates::Instantiate(kButtonTemplate, table->transform());
    if (!made) break;
    // The name comes from the number of buttons before this one is added, so the first row gets
    // index 0.
    made->SetName(ZbFormat::IndexName(static_cast<int>(buttons.size())));
    buttons.push_back(made->GetComponent<CareerGroupButton>());
    buttons.back()->Init(group);
  }
  // Laid out once, after the last row is in the table.
  table->Reposition();
}

// Fills a row for an opponent and can be called again on the same row for another one, so each
// part that depends on the opponent is set in both directions: star colours, background tint, and
// the hint shown or hidden.
void CareerListButton::Init(const CareerSettings::CareerOpponent& careerOpponent) {
  opponent = &careerOpponent;
  GameConstants::Instance().SetFlag(flag, careerOpponent.flag);
  UITools::ChangeText(nameLabel, careerOpponent.name);
  const int count = careerOpponent.starCount();
  // Lights the first count stars: with 2 stars, positions 0 and 1 are active and position 2 is
  // dimmed.
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->SetColor(static_cast<int>(i) < count ? activeStarColor : notActiveStarColor);
  }
  // Brings back a row that CareerGroupLayer::OnEnable hid while showing a shorter group.
  gameObject()->SetActive(true);
  // The row is dimmed under the same condition that makes isActive false: there is a previous
  // opponent and it has no star yet. The first opponent of a group is therefore never dimmed.
  const CareerSettings::CareerOpponent* before = careerOpponent.previous();
  if (auto back = GetComponent<ui::Sprite>()) {
    back->SetColor(before != nullptr && before->starCount() == 0 ? notActiveColor : engine::Color::white());
  }
  // The hint names the lead needed for the next star. With 1 star and scoreDiffFor2Stars at 5 it
  // reads "Win with 5 lead for 2 stars!"; with 2 stars it uses scoreDiffFor3Stars. At 0 stars a
  // plain win is enough, and at 3 nothing is left to earn, so both hide it.
  if (count == 1 || count == 2) {
    const int lead = count == 1 ? careerOpponent.scoreDiffFor2Stars : careerOpponent.scoreDiffFor3Stars;
    UITools::ChangeText(subtitleLabel,
                        "Win with " + std::to_string(lead) + " lead for " + std::to_string(count + 1) + " stars!");
    UITools::SetActive(subtitleLabel, true);
  } else {
    UITools::SetActive(subtitleLabel, false);
  }
}

// Both ways of starting the match get newly made parameters, so one tap's match does not share its
// parameter object with another's.
void CareerListButton::OnClick() {
  if (opponent == nullptr) return;
  if (!opponent->isActive()) {
    if (const auto dialog = UIDialog::instance()) {
      dialog->ShowOk("Level not opened", "Win against previous opponents to open this one!", "Ok", nullptr);
    }
    return;
  }
  if (const MatchLoader* load = Seam<MatchLoader>::Find()) {
    (*load)(opponent->ToMatchParameters());
  } else {
    PlayerCareerLayer::LoadMatch(opponent->ToMatchParameters());
  }
}

engine::Ref<CareerGroupLayer> CareerGroupLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                      const std::string& name) {
  engine::Templates::Register(kButtonTemplate, &BuildOpponentButton);
  auto go = ScreenRoot(parent, name, "Opponents");
  auto layer = go->AddComponent<CareerGroupLayer>();
  // Built hidden: a group button reaches the screen before it is first shown.
  SetInstance(layer);
  // The table lays its cells out rightwards and down from its corner: the buttons (900 wide) centred.
  layer->table = UITools::Child(go, "Table", {510, 850, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  return layer;
}

// The group is stored before the push because OnEnable reads it to fill the rows once the screen
// shows.
void CareerGroupLayer::ShowWithGroup(const CareerSettings::CareerGroup& careerGroup) {
  group = &careerGroup;
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->Push(gameObject(), false, true);
  }
}

// Refills the list at each showing and reuses rows made earlier. After a group of 5, a group of 3
// refills rows 0 to 2 and hides rows 3 and 4; a later group of 7 reuses all five and creates two
// more. With no group set, count is 0 and the existing rows are hidden.
void CareerGroupLayer::OnEnable() {
  const size_t count = group != nullptr ? group->opponents.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    if (i >= buttons.size()) {
      const engine::Ref<engine::GameObject> made =
          table ? engine::Templates::Instantiate(kButtonTemplate, table->transform())
                : engine::Ref<engine::GameObject>();
      if (!made) break;
      made->SetName(ZbFormat::IndexName(static_cast<int>(i)));
      buttons.push_back(made->GetComponent<CareerListButton>());
    }
    if (buttons[i]) buttons[i]->Init(group->opponents[i]);
  }
  for (size_t i = count; i < buttons.size(); ++i) UITools::SetActive(buttons[i], false);
  if (table) table->Reposition();
}

// Shows the collected and total stars as, for example, "4/9", and keeps the group's address.
void CareerListGroupHeader::Init(const CareerSettings::CareerGroup& careerGroup) {
  group = &careerGroup;
  UITools::ChangeText(titleLabel, careerGroup.groupName);
  UITools::ChangeText(starsCollectedLabel, std::to_string(careerGroup.collectedStarCount()) + "/" +
                                               std::to_string(careerGroup.totalStarCount()));
  gameObject()->SetActive(true);
}

// Builds the difficulty list inside a clipped scroll view. The first choice is remembered as
// firstObject, which Update later scrolls to the top.
engine::Ref<ArcadeSelectLayer> ArcadeSelectLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                        const std::string& name) {
  auto go = ScreenRoot(parent, name, "Arcade");
  auto layer = go->AddComponent<ArcadeSelectLayer>();
  auto viewObject = UITools::Child(go, "View", {960, 540, 0});
  viewObject->AddComponent<ui::Panel>()->clipping = true;
  layer->view = viewObject->AddComponent<ui::ScrollView>();
  // The choices (320 wide) centred in the view.
  layer->table = UITools::Child(viewObject, "Table", {-160, 200, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  // The click handlers outlive this function, so they copy this reference and the item; the choice
  // lambda itself captures by reference because it is called only before Build returns.
  const engine::Ref<ArcadeSelectLayer> self = layer;
  const auto choice = [&](const std::string& label, PlayerInventory::Item item) {
    auto sprite = AddSprite(layer->table->gameObject(), label, "btn-blue", {}, 320, 110, 10);
    sprite->gameObject()->AddComponent<ui::Collider>();
    sprite->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self, item] {
      if (self) self->difficulty = item;
    });
    AddLabel(sprite->gameObject(), "Caption", "", {}, 11, {300, 50})->SetText(label);
    return sprite;
  };
  layer->firstObject = choice("Easy", PlayerInventory::Item::EasyModeItem)->transform();
  choice("Medium", PlayerInventory::Item::MediumModeItem);
  choice("Hard", PlayerInventory::Item::HardModeItem);
  auto run = AddSprite(go, "Run", "btn-green", {960, 120, 0}, 320, 110, 10);
  run->gameObject()->AddComponent<ui::Collider>();
  run->gameObject()->AddComponent<ui::Button>();
  return layer;
}

// Restarts the countdown in Update, so the list is laid out and aligned again at each showing.
void ArcadeSelectLayer::OnEnable() {
  Ads::instance().hideBanner(false);
  tableRepositionCount = 0;
  isAligned = false;
}

// Waits ten updates after the screen is enabled, then lays out and aligns once on the eleventh;
// isAligned turns the later updates into no-ops, leaving the player's scrolling alone. The table
// is repositioned first because the alignment depends on where the first choice ends up.
void ArcadeSelectLayer::Update() {
  UILayer::Update();
  if (tableRepositionCount < 10) {
    ++tableRepositionCount;
    return;
  }
  if (isAligned) return;
  isAligned = true;
  if (table) table->Reposition();
  if (firstObject) UITools::AlignToTopOnScroll(firstObject->gameObject()->GetComponent<ui::Widget>(), view, -10.0f);
}
