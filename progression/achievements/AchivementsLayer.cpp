/*
 * Builds and drives two pieces of the story achievements screen: a list whose rows open a
 * conversation, and a dialog that shows one achievement. The static Build functions create the
 * widgets in code and connect the clicks. A row hands its achievement to whatever fills the
 * StoryOpener seam, while the dialog keeps the caller's callback until its delayed button is
 * pressed.
 */
#include "progression/achievements/AchivementsLayer.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

}  // namespace

// Keeps a plain pointer to the achievement, so it must outlive the row's use of it. The index
// counts from zero and is shown from one: index 0 gives "1 " and the name.
void AchivementListButton::Init(ZbStoryAchivementBase& achievement, engine::Ref<AchivementsLayer> layer, int index) {
  storyAchivement = &achievement;
  achivementsLayer = std::move(layer);
  UITools::ChangeText(title, std::to_string(index + 1) + " " + achievement.name);
  UITools::ChangeText(text, achievement.GetDescription());
  UITools::SetActive(passLabel, achievement.isFinished());
}

void AchivementListButton::OnClick() {
  // A row that was built but never given an achievement, such as the template, ignores clicks.
  if (storyAchivement == nullptr) return;
  const StoryOpener* open = Seam<StoryOpener>::Find();
  if (open == nullptr) {
    engine::Log::Info("No story conversation for " + storyAchivement->name);
    return;
  }
  (*open)(*storyAchivement);
}

engine::Ref<AchivementsLayer> AchivementsLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                      const std::string& name) {
  auto go = UITools::Child(parent, name);
  // Inactive while it is put together, so the list starts closed and is opened by activating it
  // later.
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  auto layer = go->AddComponent<AchivementsLayer>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "", {960, 1010, 0}, 1, {800, 50})->SetText("Story");
  layer->table = UITools::Child(go, "Table", {960, 800, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  // The row template, which is also the first row.
  auto row = AddSprite(layer->table->gameObject(), "Row", "white", {}, 1200, 120, 2);
  auto button = row->gameObject()->AddComponent<AchivementListButton>();
  button->title = AddLabel(row->gameObject(), "Title", "", {-200, 25, 0}, 3, {700, 50});
  button->text = AddLabel(row->gameObject(), "Text", "", {-200, -25, 0}, 3, {700, 50});
  button->passLabel = AddLabel(row->gameObject(), "Pass", "", {480, 0, 0}, 3, {160, 50})->gameObject();
  row->gameObject()->AddComponent<ui::Collider>();
  row->gameObject()->AddComponent<ui::Button>()->onClick.push_back([button] {
    if (button) button->OnClick();
  });
  layer->buttons.push_back(button);
  return layer;
}

void AchivementsLayer::Init() {
  // Rows are hidden before the table is laid out, so the layout runs on their final state.
  for (const engine::Ref<AchivementListButton>& row : buttons) UITools::SetActive(row, false);
  if (table) table->Reposition();
}

engine::Ref<AchivementDialogUI> AchivementDialogUI::Build(const engine::Ref<engine::GameObject>& parent,
                                                          const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto dialog = go->AddComponent<AchivementDialogUI>();
  AddSprite(go, "Background", "white", {960, 540, 0}, 900, 500, 150);
  dialog->title = AddLabel(go, "Title", "", {960, 700, 0}, 151, {800, 50});
  dialog->description = AddLabel(go, "Description", "", {960, 560, 0}, 151, {800, 50});
  auto close = AddSprite(go, "Button", "btn-green", {960, 380, 0}, 300, 100, 152);
  close->gameObject()->AddComponent<ui::Collider>();
  close->gameObject()->AddComponent<ui::Button>()->onClick.push_back([dialog] {
    if (dialog) dialog->OnButtonClick();
  });
  AddLabel(close->gameObject(), "Caption", "", {}, 153, {280, 50})->SetText("Ok");
  dialog->button = close->gameObject();
  dialog->Init();
  return dialog;
}

void AchivementDialogUI::Init() {
  // Build already calls this, so the call in ShowAchivement normally returns here; it hides a
  // dialog that was set up some other way.
  if (initialized) return;
  initialized = true;
  gameObject()->SetActive(false);
}

void AchivementDialogUI::ShowAchivement(const ZbStoryAchivementBase& achievement, std::function<void()> complete) {
  Init();
  onComplete = std::move(complete);
  gameObject()->SetActive(true);
  UITools::ChangeText(title, achievement.name);
  UITools::ChangeText(description, achievement.GetDescription());
  if (!button) return;
  // Hidden again on each showing, since the previous one left it visible; it returns after
  // kButtonDelay.
  button->SetActive(false);
  // The delayed call captures this reference and not the dialog, and tests it before use.
  const engine::Ref<engine::GameObject> shown = button;
  buttonWait_ = ComponentExtensions::WaitAndExecute(*this, kButtonDelay, [shown] {
    if (shown) shown->SetActive(true);
  });
}

void AchivementDialogUI::OnButtonClick() {
  gameObject()->SetActive(false);
  // The callback is taken out of the member before it runs, so it runs once per showing. It may
  // call ShowAchivement itself: the new callback is not lost, and since the dialog was hidden
  // beforehand, it stays open.
  if (onComplete) std::exchange(onComplete, nullptr)();
}
