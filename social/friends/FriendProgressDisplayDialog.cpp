/*
 * Shows one progress card for each given avatar in a strip that scrolls sideways. Show fills the
 * cards, lays out the table and pushes the dialog as a modal; the next Update then scrolls the
 * first card to the left edge. Cards are kept between showings and reused by index, so the list
 * grows to the largest number shown so far.
 */
#include "social/friends/FriendProgressDisplayDialog.h"

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/friends/FriendDetailedProgressCard.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

using engine::Vector3;

void FriendProgressDisplayDialog::Show(const std::vector<engine::Ref<FriendProfileButton>>& buttons,
                                       const std::string& stageName) {
  UITools::ChangeText(stageNameLabel, stageName);
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The index rises by one, so at most one card is missing at each step. With 2 cards and 4
    // avatars, cards 0 and 1 are reused and 2 and 3 are built.
    if (i == progressCardButtons.size()) {
      const auto parent = table ? table->gameObject() : gameObject();
      progressCardButtons.push_back(
          FriendDetailedProgressCard::Build(parent, ZbFormat::IndexName(static_cast<int>(i))));
    }
    if (progressCardButtons[i]) progressCardButtons[i]->Init(buttons[i]);
  }
  // Cards left from a longer showing are hidden, not destroyed: after 4 avatars, a showing with 1
  // hides cards 1 to 3.
  for (size_t i = buttons.size(); i < progressCardButtons.size(); ++i) {
    if (progressCardButtons[i]) progressCardButtons[i]->gameObject()->SetActive(false);
  }
  // Runs after the cards are filled and the spare ones hidden, so the layout works on their final
  // state.
  if (table) table->Reposition();
  isAligned = false;
  if (auto navigation = NavigationManager::instance()) navigation->PushModal(gameObject());
}

void FriendProgressDisplayDialog::Update() {
  UILayer::Update();
  if (isAligned || progressCardButtons.empty() || !progressCardButtons.front()) return;
  UITools::AlignToLeftOnScroll(progressCardButtons.front()->gameObject()->GetComponent<ui::Widget>(), scrollView, 0,
                               false);
  // Aligning once per Show leaves the scroll position alone afterwards; repeating it each frame
  // would pull the strip back while the player scrolls.
  isAligned = true;
}

engine::Ref<FriendProgressDisplayDialog> FriendProgressDisplayDialog::Build(const engine::Ref<engine::GameObject>& root,
                                                                            const std::string& name) {
  const auto go = screen_parts::AddScreen(root, name, "", 40);
  auto dialog = go->AddComponent<FriendProgressDisplayDialog>();
  dialog->stageNameLabel = screen_parts::AddLabel(go, "StageName", "", Vector3(960, 900, 0), 2);
  const auto view = UITools::Child(go, "Cards", Vector3(960, 540, 0));
  const auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1400, 320);
  dialog->scrollView = view->AddComponent<ui::ScrollView>();
  dialog->scrollView->movement = ui::ScrollView::Movement::Horizontal;
  dialog->table = UITools::Child(view, "Table", Vector3(-580, 0, 0))->AddComponent<ui::Table>();
  dialog->table->padding = engine::Vector2(20, 0);
  // The handler looks the navigation up when pressed and captures nothing of the dialog; it pops
  // the modal that Show pushed.
  screen_parts::AddButton(go, "Close", "Close", Vector3(180, 925, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return dialog;
}
