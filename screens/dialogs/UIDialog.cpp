/*
 * Fills the dialog's labels, switches its four buttons on or off for the kind of question, and
 * pushes it as a modal layer. The public calls set their own button texts first, then go through
 * Show, which stores the callback before the push. A button press ends in Answer, which passes the
 * stored callback and the result to AnswerDialog. There is a single callback slot, so a later Show
 * replaces the texts and callback of an earlier one.
 */
#include "screens/dialogs/UIDialog.h"

#include "core/config/ConfigBase.h"
#include "engine/Random.h"
#include "screens/UITools.h"
#include "screens/dialogs/DialogAnswer.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

void UIDialog::Awake() {
  SetInstance(engine::Ref<UIDialog>(this));
  mTransform = transform();
}

void UIDialog::OnDestroy() { ReleaseInstance(this); }

void UIDialog::Show(const std::string& header, const std::string& text, bool yes, bool no, bool ok, bool signIn,
                    OnDialogComplete onComplete) {
  UITools::SetActive(yesObject, yes);
  UITools::SetActive(noObject, no);
  UITools::SetActive(okObject, ok);
  UITools::SetActive(signInObject, signIn);
  UITools::ChangeText(headerLabel, header);
  UITools::ChangeText(textLabel, text);
  onDialogComplete = std::move(onComplete);
  // Without a manager nothing is pushed, though the texts and the callback are already set.
  if (auto navigation = NavigationManager::instance()) navigation->PushModal(dialogSceneObject);
}

void UIDialog::ShowOk(const std::string& header, const std::string& text, const std::string& ok,
                      OnDialogComplete onComplete) {
  UITools::ChangeText(okLabel, ok);
  Show(header, text, false, false, true, false, std::move(onComplete));
}

void UIDialog::ShowYesNo(const std::string& header, const std::string& text, const std::string& yes,
                         const std::string& no, OnDialogComplete onComplete) {
  UITools::ChangeText(yesLabel, yes);
  UITools::ChangeText(noLabel, no);
  Show(header, text, true, true, false, false, std::move(onComplete));
}

void UIDialog::ShowSignIn(const std::string& header, const std::string& text, const std::string& no,
                          OnDialogComplete onComplete) {
  UITools::ChangeText(noLabel, no);
  Show(header, text, false, true, false, true, std::move(onComplete));
}

void UIDialog::ShowRate(OnDialogComplete onComplete) {
  const std::string pitch =
      rateTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rateTexts.size())))];
  engine::Ref<UIDialog> self(this);
  // The wrapper pops the dialog through OnRateDone before it runs the caller's callback, so a
  // layer which that callback pushes is not the one popped. The Ref is tested because the answer
  // arrives later.
  ShowYesNo("Your Support Counts!", pitch, "Rate", "Later", [self, onComplete = std::move(onComplete)](bool success) {
    if (self) self->OnRateDone(success);
    if (onComplete) onComplete(success);
  });
}

void UIDialog::Answer(bool result) { AnswerDialog(onDialogComplete, result); }

void UIDialog::OnOk() { Answer(true); }

void UIDialog::OnCancel() { Answer(false); }

void UIDialog::OnRateDone(bool success) {
  const RatePageOpener* open = Seam<RatePageOpener>::Find();
  if (success && open) (*open)(ConfigBase::instance().rateProvider);
  if (auto navigation = NavigationManager::instance()) navigation->Pop(true, true);
}
