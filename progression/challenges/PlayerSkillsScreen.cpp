/*
 * Builds the special skills screen and, when it is first shown, fills its grid from the
 * PlayerSkills asset. Build makes the fixed parts and leaves the table empty; OnEnable then
 * adjusts the surrounding menu and calls Init, which places the buttons and lines and scrolls to
 * the first open item. The fill bar works separately, asking the asset for the completed share
 * when it is enabled.
 */
#include "progression/challenges/PlayerSkillsScreen.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "progression/challenges/PlayerSkills.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"

namespace {

engine::Vector3 Cell(const PlayerSkills::SkillItem& item, int width, int height) {
  return {static_cast<float>(item.column * width), static_cast<float>(item.row * height), 0.0f};
}

}  // namespace

engine::Ref<PlayerSkillsScreen> PlayerSkillsScreen::Build(const engine::Ref<engine::GameObject>& root, const char* name,
                                                          engine::Ref<PlayerSkillTrainLayer> trainLayer) {
  auto go = UITools::Child(root, name);
  // Hidden before the screen component is added, so that OnEnable, and the Init it calls, wait for
  // the first showing, when table and trainLayer are already set.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(5);
  auto screen = go->AddComponent<PlayerSkillsScreen>();
  screen->trainLayer = std::move(trainLayer);
  auto title = UITools::Child(go, "Title", {960, 980, 0})->AddComponent<ui::Label>();
  title->SetDimensions(600, 60);
  title->SetText("Special Skills");
  auto fill = UITools::Child(go, "Done", {960, 920, 0});
  auto fillSprite = fill->AddComponent<ui::Sprite>();
  fillSprite->SetAtlas("UI");
  fillSprite->SetSpriteName("bar");
  fillSprite->SetDimensions(600, 16);
  fill->AddComponent<SpecialSkillsFill>()->fillSprite = fillSprite;
  auto view = UITools::Child(go, "View", {960, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1800, 700);
  screen->scrollView = view->AddComponent<ui::ScrollView>();
  screen->scrollView->movement = ui::ScrollView::Movement::Unrestricted;
  // Cells from the view's bottom-left corner, columns to the right and rows upwards.
  screen->table = UITools::Child(view, "Table", {-720, -230, 0});
  return screen;
}

void PlayerSkillsScreen::Init() {
  // Set ahead of the check below, so OnEnable calls Init a single time even if the asset is
  // missing. Init appends to buttons and lines without clearing them, which is why it should run
  // once.
  initialised = true;
  const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance();
  if (!skills || !table) return;
  focus = {};
  for (size_t i = 0; i < skills->skills.size(); ++i) {
    const PlayerSkills::SkillItem& item = skills->skills[i];
    const engine::Ref<PlayerSkillButton> button = PlayerSkillButton::Build(table, item.nameId);
    button->trainLayer = trainLayer;
    button->transform()->SetLocalPosition(Cell(item, columnWidth, columnHeight));
    button->gameObject()->SetActive(true);
    button->Init(item);
    buttons.push_back(button);
    // Asset order decides: the first item that is open but not yet passed keeps the focus.
    if (!focus && item.isActive() && !item.isPassed()) focus = button;
    const PlayerSkills::SkillItem* before = item.prev.item();
    if (before == nullptr) continue;
    // A line between the two cells, under the buttons.
    const engine::Vector3 from = Cell(item, columnWidth, columnHeight);
    const engine::Vector3 to = Cell(*before, columnWidth, columnHeight);
    // The sprite is as long as the distance between the cells, sits at their midpoint and is
    // turned to their angle. From (720, 260) to (360, 260), along is (-360, 0): length 360, centre
    // (540, 260), angle 180 degrees.
    const engine::Vector3 along = to - from;
    auto line = UITools::Child(table, "Line")->AddComponent<ui::Sprite>();
    line->SetAtlas("UI");
    line->SetSpriteName("line");
    line->SetDepth(9);
    line->SetDimensions(static_cast<int>(std::lround(along.magnitude())), 8);
    line->transform()->SetLocalPosition((from + to) * 0.5f);
    const float degrees = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    line->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward()));
    lines.push_back(line);
  }
  StopAllCoroutines();
  if (focus && scrollView) UITools::CenterOnScroll(focus->transform(), scrollView);
}

void PlayerSkillsScreen::OnEnable() {
  // Find gives null when nothing has filled the seam, and the menu is then left as it is.
  if (const MenuAround* around = Seam<MenuAround>::Find()) (*around)();
  if (!initialised) Init();
}

void SpecialSkillsFill::UpdateFill() {
  const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance();
  // Without a loaded asset the bar is shown empty.
  if (fillSprite) fillSprite->SetFillAmount(skills ? skills->PercentPassed() : 0.0f);
}
