/*
 * Offers the player the answers to a conversation's question as a column of buttons and reports
 * the chosen one. ShowChoices keeps a copy of the event in info, fills one button per option and
 * reuses the buttons made for earlier questions. A click passes the button's pair to
 * OnButtonClicked, which closes the box and calls the event's SelectOption.
 */
#include "social/profile/ChoiceUI.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "screens/UITools.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

float WorldHeight(const engine::Ref<ui::Sprite>& sprite) {
  if (!sprite) return 0.0f;
  return static_cast<float>(sprite->height()) * sprite->transform()->lossyScale().y;
}

}  // namespace

void ChoiceButton::Init(const engine::dialogue::Statement& line, int index, std::function<void(const Pair&)> callback) {
  pair = Pair{line, index};
  onClick = std::move(callback);
  UITools::ChangeText(text, ui::ColorMarkup::Escape(line.text));
}

void ChoiceButton::OnClick() {
  engine::Log::Info("CLicked");
  if (onClick) onClick(pair);
}

void ChoiceUI::Init() {
  // ShowChoices and Hide both call this first, so the heights are measured once and later scale
  // changes do not alter them.
  if (initComplete) return;
  initComplete = true;
  gameObject()->SetActive(false);
  buttons.clear();
  if (buttonTemplate) buttons.push_back(buttonTemplate);
  titleHeight = WorldHeight(titleBck);
  if (buttonTemplate) buttonHeight = WorldHeight(buttonTemplate->sprite);
}

void ChoiceUI::ShowChoices(const engine::dialogue::OptionsEvent& options) {
  Init();
  gameObject()->SetActive(true);
  info = options;
  UITools::ChangeText(title, ui::ColorMarkup::Escape(options.question.text));
  // Buttons left over from a longer question stay hidden, as the loop below shows only those it
  // fills.
  for (const engine::Ref<ChoiceButton>& button : buttons) UITools::SetActive(button, false);
  if (!buttonTemplate || !dialogTable) return;
  const engine::Ref<ChoiceUI> self(this);
  for (size_t k = 0; k < options.options.size(); ++k) {
    if (k >= buttons.size()) {
      if (!copyTemplate) break;
      const engine::Ref<ChoiceButton> copy = copyTemplate(dialogTable);
      if (!copy) break;
      copy->gameObject()->SetName("Choice" + std::to_string(k));
      // Here k equals buttons.size(), so the third button (k = 2) goes two heights below the
      // template.
      copy->transform()->SetPosition(buttonTemplate->transform()->position() -
                                     engine::Vector3(0, buttonHeight * static_cast<float>(buttons.size()), 0));
      buttons.push_back(copy);
    }
    const engine::Ref<ChoiceButton>& button = buttons[k];
    if (!button) continue;
    button->gameObject()->SetActive(true);
    // The button carries the event's optionIndex, not its row: an option with optionIndex 2 in row
    // 1 answers 2.
    button->Init(options.options[k].statement, options.options[k].optionIndex, [self](const ChoiceButton::Pair& pair) {
      if (self) self->OnButtonClicked(pair);
    });
  }
  const float n = static_cast<float>(options.options.size());
  const engine::Vector3 at = dialogTable->position();
  // Raises the column by half its extent: three buttons of height 0.2 lift the table to y = 0.2.
  dialogTable->SetPosition({0, (n - 1) * buttonHeight / 2, at.z});
}

void ChoiceUI::OnButtonClicked(const ChoiceButton::Pair& pair) {
  if (!info) return;
  // Clearing info before the call makes a second click on the same question do nothing.
  const engine::dialogue::OptionsEvent options = std::move(*info);
  info.reset();
  Hide();
  if (options.SelectOption) options.SelectOption(pair.optionIndex);
}

void ChoiceUI::Hide() {
  Init();
  gameObject()->SetActive(false);
}
