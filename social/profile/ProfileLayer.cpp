/*
 * Builds the profile screen and refreshes its skill buttons whenever it is enabled. Build lays out
 * the scrolling skill column, the stat rows and the navigation and login buttons, but leaves the
 * skill list empty. OnEnable then shows the surrounding menu parts and calls Init, which reads the
 * saved player's skills, reuses or creates a button for each, and hands over to ScrollToTop. Calls
 * that leave the screen's own scope go through Seam lookups, which may find nothing and are then
 * skipped.
 */
#include "social/profile/ProfileLayer.h"

#include <string>
#include <utility>

#include "core/ZbFormat.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/login/ConnectToPlayerIdButton.h"
#include "social/login/FacebookLogin.h"
#include "social/profile/StatInfo.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

void ProfileLayer::Awake() { UITools::SetActive(winningsCaller, true); }

void ProfileLayer::OnEnable() {
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->show) menu->show();
  Init();
}

void ProfileLayer::OnDisable() {
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->hide) menu->hide();
}

// Returns early, without scrolling, when there is no table or no player stats, so buttons from an
// earlier showing stay as they were.
void ProfileLayer::Init() {
  if (!table) return;
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  const PlayerStats* stats = manager != nullptr ? manager->playerStats() : nullptr;
  if (stats == nullptr) return;
  const auto& skills = stats->displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    const std::string name = ZbFormat::IndexName(static_cast<int>(i));
    // Indices rise one at a time, so when i is past the end it equals the size and the new button
    // lands exactly at index i, which the next line relies on.
    if (i >= skillButtons.size()) skillButtons.push_back(SkillDisplayButton::Build(table, name));
    const engine::Ref<SkillDisplayButton>& button = skillButtons[i];
    // An empty slot is skipped but still takes up its index, so later buttons keep their own skill
    // and position.
    if (!button) continue;
    // Positions are computed from the index rather than accumulated: with the default offset of
    // -160, the third button (i = 2) sits 320 below the first.
    button->transform()->SetLocalPosition(firstButtonPosition + localOffsetButtons * static_cast<float>(i));
    button->gameObject()->SetName(name);
    button->gameObject()->SetActive(true);
    button->Init(skills[i]);
  }
  // Runs last because the alignment targets the first button, which must exist and be in place by
  // then.
  ScrollToTop();
}

// Earlier routines are stopped before anything else, so repeated calls do not leave two alignments
// running on the same view. This stops every routine on the layer, so one added here for another
// purpose would end too.
void ProfileLayer::ScrollToTop() {
  StopAllCoroutines();
  if (!table) return;
  const engine::Ref<ui::Widget> first = skillButtons.empty() || !skillButtons[0]
                                            ? engine::Ref<ui::Widget>()
                                            : skillButtons[0]->GetComponent<ui::Widget>();
  // The scroll view is looked up on the table's parent, matching Build, which puts "Skills" under
  // "SkillsView". Moving the table elsewhere in the hierarchy makes this lookup fail and the
  // scrolling silently stop.
  const engine::Ref<engine::Transform> parent = table->transform()->parent();
  const engine::Ref<ui::ScrollView> view =
      parent ? parent->gameObject()->GetComponent<ui::ScrollView>() : engine::Ref<ui::ScrollView>();
  if (first && view) StartCoroutine(UITools::DoAlignToTopOnScroll(first, view, -1, 4));
}

void ProfileLayer::GoToMenu() {
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->goToMenu) menu->goToMenu();
}

namespace {

// A stat's row: a button with the stat's name, its whole level and a bar of the part-level.
template <class Info>
engine::Ref<Info> StatRow(const engine::Ref<engine::GameObject>& parent, const std::string& name, engine::Vector3 at) {
  using namespace screen_parts;
  // The button is made without a handler because the handler needs the Info component, which can
  // only be added once the button's object exists.
  auto button = AddButton(parent, name, "", at, nullptr);
  button->GetComponent<ui::Sprite>()->SetDimensions(420, 80);
  auto info = button->gameObject()->template AddComponent<Info>();
  const engine::Ref<Info> self = info;
  button->onClick.push_back([self] {
    if (self) self->OnSelectTraining();
  });
  AddLabel(button->gameObject(), "Name", name, engine::Vector3(-90, 15, 0), 12)->SetDimensions(200, 34);
  // The level text starts empty and the bar has no value set here; this function only hands the
  // widgets to the info component.
  info->level = AddLabel(button->gameObject(), "Level", "", engine::Vector3(130, 15, 0), 12);
  info->level->SetDimensions(160, 34);
  auto bar = AddSprite(button->gameObject(), "Bar", "bar", engine::Vector3(0, -22, 0), 380, 12, 12);
  info->trainingSlider = bar->gameObject()->template AddComponent<BarSliderControl>();
  info->trainingSlider->slider = bar;
  return info;
}

}  // namespace

void ProfileLayer::BuildStats(const engine::Ref<engine::GameObject>& screen) {
  using Skill = PlayerStatsManager::SkillType;
  using Attribute = PlayerStatsManager::AttributeType;
  // The skills the buttons leave out, then the attributes.
  auto stats = UITools::Child(screen, "Stats", engine::Vector3(960, 820, 0));
  // One running offset serves both loops, so the attributes continue below the skills: the skills
  // are at 0, -95 and -190, the attributes at -285, -380 and -475.
  float y = 0;
  for (const auto& [name, type] : {std::pair{"Topspin", Skill::Topspin}, std::pair{"Backspin", Skill::Backspin},
                                   std::pair{"Serve", Skill::Serve}}) {
    // The type is assigned after StatRow has already attached the component, so code that runs
    // during AddComponent sees the default type, not this one.
    StatRow<SkillInfo>(stats, name, engine::Vector3(0, y, 0))->skillType = type;
    y -= 95;
  }
  for (const auto& [name, type] : {std::pair{"Strength", Attribute::Strength}, std::pair{"Speed", Attribute::Speed},
                                   std::pair{"Popularity", Attribute::Popularity}}) {
    StatRow<AttributeInfo>(stats, name, engine::Vector3(0, y, 0))->attrType = type;
    y -= 95;
  }
}

engine::Ref<ProfileLayer> ProfileLayer::Build(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  auto go = screen_parts::AddScreen(root, name, "Profile");
  auto layer = go->AddComponent<ProfileLayer>();
  // The seven skill buttons scroll in a clipped column on the right.
  auto view = UITools::Child(go, "SkillsView", engine::Vector3(1500, 520, 0));
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(540, 760);
  view->AddComponent<ui::ScrollView>()->movement = ui::ScrollView::Movement::Vertical;
  layer->table = UITools::Child(view, "Skills", engine::Vector3(0, 300, 0));
  screen_parts::AddButton(go, "Back", "Back", engine::Vector3(200, 100, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  BuildStats(go);
  // The entry to the special skills grid.
  layer->specialSkillsButton = SkillDisplayButton::Build(go, "SpecialSkills");
  layer->specialSkillsButton->transform()->SetLocalPosition(engine::Vector3(1500, 100, 0));
  layer->specialSkillsButton->InitForSpecialSkill();
  const engine::Ref<ProfileLayer> self = layer;
  screen_parts::AddButton(go, "Menu", "Menu", engine::Vector3(560, 100, 0), [self] {
    if (self) self->GoToMenu();
  });
  // The racket demonstration over the local network.
  screen_parts::AddButton(go, "SeeDetectedServers", "Racket link", engine::Vector3(200, 240, 0), [self] {
    if (self) self->SeeDetectedServers();
  });
  // The account logins: the social network and the games platform.
  const auto facebookButton =
      screen_parts::AddButton(go, "FacebookLogin", "Facebook", engine::Vector3(560, 240, 0), {});
  const auto facebook = facebookButton->gameObject()->AddComponent<FacebookLogin>();
  // The login component lives on the button's own object, so the button is created with an empty
  // handler first and the real one is appended once the component exists. The games platform
  // button below follows the same order.
  facebookButton->onClick.push_back([facebook] {
    if (facebook) facebook->OnClickToLogin();
  });
  const auto playButton =
      screen_parts::AddButton(go, "GooglePlayLogin", "Google Play", engine::Vector3(920, 240, 0), {});
  const auto play = playButton->gameObject()->AddComponent<ConnectToPlayerIdButton>();
  play->showYesNoDialogBeforeLoggingIn = true;
  playButton->onClick.push_back([play] {
    if (play) play->Callback_ConnectToGooglePlayGamesServices();
  });
  return layer;
}

void ProfileLayer::SeeDetectedServers() {
  if (const ServerDetectionOpener* open = Seam<ServerDetectionOpener>::Find()) (*open)();
}
