/*
 * Builds a result window in code, fills its labels and reports the ok button through a signal.
 * Showing and hiding switch only the child window object, so the dialog's own object is left as it
 * is. OnOk raises the signal and does not close the window; that takes a call to hideWinDialog.
 */
#include "presentation/screens/WinDialogUI.h"

#include <sstream>
#include <utility>

#include "engine/Transform.h"
#include "screens/UITools.h"
#include "ui/Label.h"

namespace {

// Stream formatting drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void WinDialogUI::showWinDialog(const std::string& text, int scoreVal, int coinsVal, float startValue, float endValue,
                                OnFinishDelegate onFin) {
  UITools::ChangeText(scoreText, "Score: " + std::to_string(scoreVal));
  UITools::ChangeText(coinsText, "Coins: " + std::to_string(coinsVal));
  UITools::ChangeText(ranksText, "Level progress: " + FloatText(startValue) + " -> " + FloatText(endValue));
  UITools::ChangeText(bodyText, text);
  UITools::SetActive(window, true);
  if (onFin) onFinish_.sink().ConnectFor(engine::Ref<engine::Object>(this), std::move(onFin));
}

void WinDialogUI::hideWinDialog() { UITools::SetActive(window, false); }

void WinDialogUI::OnOk() { onFinish_.Raise(); }

engine::Ref<WinDialogUI> WinDialogUI::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = engine::GameObject::Create("WinDialog", parent->transform());
  auto dialog = go->AddComponent<WinDialogUI>();
  // The label helper parents to this object, so it must exist before the first label is made.
  dialog->window = engine::GameObject::Create("Window", go->transform());
  auto label = [&](const std::string& n) {
    return engine::GameObject::Create(n, dialog->window->transform())->AddComponent<ui::Label>();
  };
  dialog->scoreText = label("Score");
  dialog->coinsText = label("Coins");
  dialog->ranksText = label("Ranks");
  dialog->bodyText = label("Body");
  dialog->window->SetActive(false);
  return dialog;
}
