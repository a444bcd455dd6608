#include "social/profile/ProfileLayer.h"

#include "core/ZbFormat.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/ScreenParts.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

void ProfileLayer::Awake() { UITools::SetActive(winningsCaller, true); }

void ProfileLayer::OnEnable() {
  if (menu_().show) menu_().show();
  Init();
}

void ProfileLayer::OnDisable() {
  if (menu_().hide) menu_().hide();
}

void ProfileLayer::Init() {
  if (!table) return;
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  const PlayerStats* stats = manager != nullptr ? manager->playerStats() : nullptr;
  if (stats == nullptr) return;
  const auto& skills = stats->displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    const std::string name = ZbFormat::IndexName(static_cast<int>(i));
    if (i >= skillButtons.size()) skillButtons.push_back(SkillDisplayButton::Build(table, name));
    const engine::Ref<SkillDisplayButton>& button = skillButtons[i];
    if (!button) continue;
    button->transform()->SetLocalPosition(firstButtonPosition + localOffsetButtons * static_cast<float>(i));
    button->gameObject()->SetName(name);
    button->gameObject()->SetActive(true);
    button->Init(skills[i]);
  }
  ScrollToTop();
}

void ProfileLayer::ScrollToTop() {
  StopAllCoroutines();
  if (!table) return;
  const engine::Ref<ui::Widget> first = skillButtons.empty() || !skillButtons[0]
                                            ? engine::Ref<ui::Widget>()
                                            : skillButtons[0]->GetComponent<ui::Widget>();
  const engine::Ref<engine::Transform> parent = table->transform()->parent();
  const engine::Ref<ui::ScrollView> view =
      parent ? parent->gameObject()->GetComponent<ui::ScrollView>() : engine::Ref<ui::ScrollView>();
  if (first && view) StartCoroutine(UITools::DoAlignToTopOnScroll(first, view, -1, 4));
}

void ProfileLayer::GoToMenu() {
  if (menu_().goToMenu) menu_().goToMenu();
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
  const engine::Ref<ProfileLayer> self = layer;
  screen_parts::AddButton(go, "Menu", "Menu", engine::Vector3(560, 100, 0), [self] {
    if (self) self->GoToMenu();
  });
  return layer;
}
