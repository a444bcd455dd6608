/*
 * Draws the achievements list and the pop-up that tells of new stages. Opening the list fills one
 * row per achievement, and filling a row notifies the controller of a stage not yet shown. The
 * pop-up, subscribed to the controller's event, queues what it receives and displays one entry at
 * a time. When the time is up it marks the stages as shown in the achievement, which ends the
 * repeated notices. Rows and pop-up hold plain pointers to achievements they do not own.
 */
#include "progression/achievements/GameplayAchievementsLayer.h"

#include <memory>

#include "core/ZbFormat.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/economy/BarSliderControl.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

constexpr int kStageSlots = 5;

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Builds the row template that GenerateAchievementTable instantiates by name. It leaves the texts
// empty, since Init fills them for whichever achievement the row gets.
void BuildRow(engine::Ref<engine::GameObject> root) {
  auto row = root->AddComponent<GameplayAchievementButton>();
  auto back = root->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("white");
  back->SetDimensions(1400, 150);
  back->SetDepth(2);
  row->title = AddLabel(root, "Title", "", {-400, 38, 0}, 3, {520, 50});
  // The description wraps in two lines left of the stages.
  row->subtitle = AddLabel(root, "Subtitle", "", {-400, -28, 0}, 3, {520, 50});
  row->subtitle->SetDimensions(520, 70);
  row->subtitle->fontSize = 30;
  row->subtitle->overflowMethod = ui::Label::Overflow::ClampContent;
  row->totalAchieved = AddLabel(root, "Total", "", {600, 0, 0}, 3, {160, 50});
  for (int i = 0; i < kStageSlots; ++i) {
    // The slots run to the right in steps of 140, at x = -80, 60, 200, 340 and 480, which leaves
    // the total at 600 clear.
    auto slot = UITools::Child(root, "Stage" + std::to_string(i), {-80.0f + 140.0f * static_cast<float>(i), 0, 0});
    GameplayAchievementButton::Stage stage;
    stage.baseObject = slot;
    stage.label = AddLabel(slot, "Label", "", {0, 30, 0}, 4, {130, 50});
    stage.label->SetDimensions(130, 36);
    auto bar = AddSprite(slot, "Bar", "bar", {0, -25, 0}, 120, 24, 4);
    stage.slider = slot->AddComponent<BarSliderControl>();
    stage.slider->slider = bar;
    row->stages.push_back(stage);
  }
}

}  // namespace

// Can be called again on a used row: each text is replaced and each slot is switched on or off
// afresh, so nothing of the previous achievement stays visible. The achievement must outlive the
// row's use of it, as only its address is kept.
void GameplayAchievementButton::Init(GameplayAchievement& achievement) {
  myAchievement = &achievement;
  const int total = achievement.totalStages();
  UITools::ChangeText(title, achievement.name);
  UITools::ChangeText(subtitle, achievement.GetDescription());
  UITools::ChangeText(totalAchieved, std::to_string(achievement.achievedStagesCount()) + "/" + std::to_string(total));
  engine::Log::Info("ACHIEVEMENT: " + achievement.name);
  engine::Log::Info("total stages: " + std::to_string(total));
  for (size_t i = 0; i < stages.size(); ++i) {
    const Stage& stage = stages[i];
    const int slot = static_cast<int>(i);
    // An achievement with a single stage shows no slots, the total alone saying 0/1 or 1/1. With 3
    // stages, slots 0 to 2 are shown and 3 and 4 hidden; with 7, the first five get a slot and the
    // total still says 7.
    if (total <= 1 || slot >= total) {
      UITools::SetActive(stage.baseObject, false);
      continue;
    }
    UITools::SetActive(stage.baseObject, true);
    UITools::ChangeText(stage.label, achievement.GetStageText(slot));
    // Each slot is asked for on its own instead of being compared with the count, because owned
    // items can be completed out of order.
    if (stage.slider) stage.slider->UpdateSlider(achievement.HasCompletedStage(slot) ? 1.0f : 0.0f);
  }
  if (achievement.shouldShowAchievementStageCompleted()) {
    if (const auto controller = ZbStoryAchivementsController::instance()) {
      controller->AchievementAccomplishedNotify(achievement);
    }
  }
}

engine::Ref<GameplayAchievementsLayer> GameplayAchievementsLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                                        const std::string& name) {
  // The template has to be registered before the first row is made, and this is done here because
  // rows are only created once the layer is enabled.
  engine::Templates::Register(kRowTemplate, &BuildRow);
  auto go = UITools::Child(parent, name);
  // The object stays inactive while it is put together; OnEnable generates the list and needs the
  // table, view and labels assigned below.
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  auto layer = go->AddComponent<GameplayAchievementsLayer>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "", {960, 1010, 0}, 1, {800, 50})->SetText("Achievements");
  layer->totalAchievements = AddLabel(go, "Total", "", {1600, 1010, 0}, 1, {300, 50});
  auto view = UITools::Child(go, "View", {960, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1500, 820);
  // The rows stand in one column: the list scrolls up and down.
  layer->view = view->AddComponent<ui::ScrollView>();
  layer->view->movement = ui::ScrollView::Movement::Vertical;
  // The table lays its rows out down from its corner: at the view's left, they stand centred in it.
  layer->table = UITools::Child(view, "Table", {-700, 410, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->table->padding = engine::Vector2(0, 10);
  return layer;
}

void GameplayAchievementsLayer::OnEnable() { GenerateAchievementTable(); }

// Reuses the rows of earlier openings and makes new ones only when they run out. After 8 rows, an
// opening with 6 achievements refills the first 6 and hides the other 2.
void GameplayAchievementsLayer::GenerateAchievementTable() {
  const std::shared_ptr<ZbStoryAchivementsController> controller = ZbStoryAchivementsController::instance();
  const size_t count = controller ? controller->achievements.size() : 0;
  int reached = 0;
  int total = 0;
  size_t shown = 0;
  for (size_t i = 0; i < count; ++i) {
    GameplayAchievement* achievement = controller->AchievementAt(i);
    // Skipped entries take no row: shown counts the rows used and not the position i, so the list
    // has no gaps.
    if (achievement == nullptr) continue;
    if (shown >= buttons.size()) {
      const engine::Ref<engine::GameObject> made =
          engine::Templates::Instantiate(kRowTemplate, table ? table->transform() : engine::Ref<engine::Transform>());
      // Without a new row the loop ends, and the achievements after this one are left out of the
      // totals as well.
      if (!made) break;
      made->SetName(ZbFormat::IndexName(static_cast<int>(shown)));
      buttons.push_back(made->GetComponent<GameplayAchievementButton>());
    }
    // The index moves on even if the row is gone, so an achievement that meets an empty reference
    // is neither drawn nor counted.
    const engine::Ref<GameplayAchievementButton>& row = buttons[shown++];
    if (!row) continue;
    row->gameObject()->SetActive(true);
    row->Init(*achievement);
    reached += achievement->achievedStagesCount();
    total += achievement->totalStages();
  }
  for (size_t i = shown; i < buttons.size(); ++i) UITools::SetActive(buttons[i], false);
  // Runs after rows have been shown and hidden, and before the alignment below, which relies on
  // the first row's final place.
  if (table) table->Reposition();
  if (shown > 0 && buttons.front()) {
    // The list's start: its first row's top, 10 below the view's (the list moves up and down).
    UITools::AlignToTopOnScroll(buttons.front()->GetComponent<ui::Widget>(), view, -10.0f);
  }
  UITools::ChangeText(totalAchievements, std::to_string(reached) + "/" + std::to_string(total));
}

namespace {
constexpr int kPopUpDepth = 90;
}  // namespace

engine::Ref<GameplayAchievementPopUp> GameplayAchievementPopUp::Build(const engine::Ref<engine::GameObject>& parent,
                                                                      const std::string& name) {
  auto go = UITools::Child(parent, name);
  // Over the screens (below the dialogs), so the announcement shows whatever screen is up.
  go->AddComponent<ui::Panel>()->SetDepth(kPopUpDepth);
  auto popup = go->AddComponent<GameplayAchievementPopUp>();
  popup->popupContainer = UITools::Child(go, "Container", {960, 950, 0});
  AddSprite(popup->popupContainer, "Background", "white", {}, 700, 120, 200);
  AddSprite(popup->popupContainer, "Icon", "achievement", {-280, 0, 0}, 90, 90, 201);
  popup->title = AddLabel(popup->popupContainer, "Title", "", {0, 20, 0}, 201, {420, 50});
  popup->totalAchieved = AddLabel(popup->popupContainer, "Total", "", {0, -30, 0}, 201, {420, 50});
  // Only the container is hidden. The pop-up's own object is left active, because Update has to
  // run to time the display.
  popup->popupContainer->SetActive(false);
  return popup;
}

// Subscribes once; if there is no controller at this moment, the pop-up receives no announcements
// through the event. The connection is kept in a member so that OnDestroy can end it.
void GameplayAchievementPopUp::Start() {
  const std::shared_ptr<ZbStoryAchivementsController> controller = ZbStoryAchivementsController::instance();
  if (!controller) return;
  const engine::Ref<GameplayAchievementPopUp> self(this);
  subscription_ = controller->onAchievementAccomplished().Connect(self, [self](GameplayAchievement& achievement) {
    if (self) self->ShowAchievement(achievement);
  });
}

// Queues the address, so the achievement must stay alive until its turn is over. If one is already
// on display the new entry waits, and Update moves on to it.
void GameplayAchievementPopUp::ShowAchievement(GameplayAchievement& achievement) {
  achievementsToShow.push_back(&achievement);
  if (showing_ == nullptr) ShowNext();
}

// Takes the next entry from the front, so announcements appear in the order they came. The clock
// restarts here, giving each entry the full duration.
void GameplayAchievementPopUp::ShowNext() {
  if (achievementsToShow.empty()) {
    showing_ = nullptr;
    return;
  }
  showing_ = achievementsToShow.front();
  achievementsToShow.pop_front();
  shownFor_ = 0.0f;
  UITools::ChangeText(title, showing_->name);
  // The counts are read when the entry is displayed, not when it was queued, so progress made
  // while waiting is included.
  UITools::ChangeText(totalAchieved,
                      std::to_string(showing_->achievedStagesCount()) + "/" + std::to_string(showing_->totalStages()));
  UITools::SetActive(popupContainer, true);
}

void GameplayAchievementPopUp::Update() {
  if (showing_ == nullptr) return;
  shownFor_ += engine::Time::deltaTime();
  if (shownFor_ < displayDuration) return;
  UITools::SetActive(popupContainer, false);
  GameplayAchievement* done = showing_;
  showing_ = nullptr;
  // The count is read again at the end of the display, so a stage reached during those seconds is
  // marked as shown too. Marking it here and not at the start means that an interrupted display
  // leaves the stage to be announced again.
  done->OnShowAchievementStageCompleted(done->achievedStagesCount());
  ShowNext();
}
