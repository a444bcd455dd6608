/*
 * Builds the screen that lists one skill's trainings and refills it whenever navigation brings it
 * up. Show stores the skill and pushes the object; once that enables the layer, OnEnable passes
 * the stored skill to Init. Init fills a pool of buttons that grows but does not shrink, lays them
 * out and starts the coroutine that scrolls to the first card. The shown_ flag pairs the work of
 * OnDisable with an OnEnable that took effect.
 */
#include "progression/character/SkillTrainingLayer.h"

#include "core/ZbFormat.h"
#include "engine/Log.h"
#include "progression/character/BuyTrainerButton.h"
#include "progression/character/TrainingConfig.h"
#include "progression/store/PlayerInventory.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

std::string DescriptionForSkillType(PlayerStatsManager::SkillType type) {
  using S = PlayerStatsManager::SkillType;
  switch (type) {
    case S::Attack: return "Attack makes your shots harder to return.";
    case S::Defence: return "Defence helps you return your opponent's best shots.";
    case S::Racket: return "Your racket adds power and spin to every shot.";
    case S::Speed: return "Your shoes decide how fast you reach the ball.";
    case S::Topspin: return "Topspin lets you hit hard and still land the ball on the table.";
    case S::Backspin: return "Backspin keeps the ball low and slows your opponent down.";
    case S::Serve: return "A good serve wins points before the rally starts.";
  }
  // Reached by a value outside the enum's listed cases; the subtitle is then empty.
  return "";
}

}  // namespace

engine::Ref<TrainingAspectLayer> TrainingAspectLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                            const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto layer = go->AddComponent<TrainingAspectLayer>();
  BuildContent(layer);
  // The screen starts hidden; Show later has navigation activate it.
  go->SetActive(false);
  return layer;
}

void TrainingAspectLayer::BuildContent(const engine::Ref<TrainingAspectLayer>& layer) {
  const engine::Ref<engine::GameObject> go = layer->gameObject();
  const engine::Ref<engine::Transform> title = go->transform()->Find("Title");
  // A title already under the object is reused, so a second one is not drawn over it. A "Title"
  // child without a label does not count, and a new one is built.
  layer->titleLabel = title ? title->gameObject()->GetComponent<ui::Label>() : engine::Ref<ui::Label>();
  if (!layer->titleLabel) {
    layer->titleLabel = UITools::Child(go, "Title", {960, screen_parts::kTitleY, 0})->AddComponent<ui::Label>();
    layer->titleLabel->SetDimensions(900, 60);
  }
  layer->subtitleLabel = UITools::Child(go, "Subtitle", {960, 920, 0})->AddComponent<ui::Label>();
  layer->subtitleLabel->SetDimensions(1200, 50);
  auto view = UITools::Child(go, "Scroll", {1300, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(500, 760);
  auto scroll = view->AddComponent<ui::ScrollView>();
  scroll->movement = ui::ScrollView::Movement::Vertical;
  // The table lays its cells out rightwards and down from its corner: the cards (460 wide) centred
  // in the clip, the first at its top.
  layer->table = UITools::Child(view, "Table", {-230, 380, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->buyTrainerButton = BuyTrainerButton::Build(go, "BuyTrainer", {400, 200, 0});
  layer->buyTrainerButton->trainingLayer = layer;
}

bool TrainingAspectLayer::Show(SkillType type) {
  // Stored before the push because OnEnable reads it while the screen is being activated. It stays
  // stored even when the push cannot happen.
  skillType = type;
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("TrainingAspectLayer.Show: no navigation");
    return false;
  }
  navigation->Push(gameObject(), true);
  return true;
}

void TrainingAspectLayer::Init(SkillType type) {
  engine::Log::Info("Init");
  skillType = type;
  UITools::ChangeText(titleLabel, "Start Training " + TrainingConfig::NameOf(type));
  UITools::ChangeText(subtitleLabel, DescriptionForSkillType(type));
  const std::shared_ptr<TrainingConfig> config = TrainingConfig::instance();
  const std::vector<const TrainingConfig::Training*> trainings =
      config ? config->GetTrainingsForSkill(type) : std::vector<const TrainingConfig::Training*>{};
  // Without a table the cards are parented to the layer's own object.
  const engine::Ref<engine::GameObject> parent = table ? table->gameObject() : gameObject();
  for (size_t i = 0; i < trainings.size(); ++i) {
    // Buttons are reused between skills: going from two trainings to five builds three more, and
    // going back to two hides three in the loop below.
    if (buttons.size() < i + 1) buttons.push_back(TrainingButton::Build(parent, "button"));
    const engine::Ref<TrainingButton>& button = buttons[i];
    button->gameObject()->SetActive(true);
    button->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i) + 1));
    button->Init(*trainings[i], type);
  }
  for (size_t i = trainings.size(); i < buttons.size(); ++i) buttons[i]->gameObject()->SetActive(false);
  // Laid out after the surplus cards are hidden, so that the table works from the final set.
  if (table) table->Reposition();
  ScrollToTop();
}

void TrainingAspectLayer::ScrollToTop() {
  // Stops a scroll still running from an earlier Init, so that two do not move the list at once.
  StopAllCoroutines();
  // The coroutine is not started on an object that is inactive in the hierarchy.
  if (gameObject()->activeInHierarchy()) StartCoroutine(DoScrollToTop());
}

engine::Routine TrainingAspectLayer::DoScrollToTop() {
  // The alignment is repeated over four frames, so a layout change that lands within them is still
  // followed.
  for (int frame = 0; frame < 4; ++frame) {
    engine::Ref<ui::Widget> target;
    // firstButton is the target unless a trainer is needed and not yet owned; otherwise the first
    // card of the pool is used.
    if (firstButton && (!needsToBeHired || PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer))) {
      target = firstButton->gameObject()->GetComponent<ui::Widget>();
    } else if (!buttons.empty()) {
      target = buttons.front()->gameObject()->GetComponent<ui::Widget>();
    }
    // The scroll view sits on the table's parent, as BuildContent arranges it.
    const engine::Ref<ui::ScrollView> scroll =
        table && table->transform()->parent()
            ? table->transform()->parent()->gameObject()->GetComponent<ui::ScrollView>()
            : engine::Ref<ui::ScrollView>();
    if (target && scroll) UITools::AlignToTopOnScroll(target, scroll, -1);
    co_await engine::NextFrame{};
  }
}

void TrainingAspectLayer::OnEnable() {
  // Only a screen the navigation shows (not one being built or hidden at start).
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  shown_ = navigation && navigation->ContainsLayer(gameObject());
  if (!shown_) return;
  if (const CharacterShower* show = Seam<CharacterShower>::Find()) (*show)(true);
  Init(skillType);
}

void TrainingAspectLayer::OnDisable() {
  // An object disabled without having been shown, as at the end of Build, must not hide a
  // character view that it never asked for.
  if (!shown_) return;
  shown_ = false;
  if (const CharacterShower* show = Seam<CharacterShower>::Find()) (*show)(false);
  StopAllCoroutines();
  engine::Log::Info("Disable");
}
