/*
 * Fills in one shared window as either an ok or a yes/no dialog and pushes it modally. ShowOk and
 * ShowYesNo set their own button labels and leave the rest to Show, which also stores the
 * callback. A button press goes through Answer to AnswerDialog, which empties onDialogComplete
 * before running it. The currency store is reached through a seam that is looked up at each call.
 */
#include "screens/dialogs/TableTennisDialog.h"

#include "engine/Log.h"
#include "screens/UITools.h"
#include "screens/dialogs/DialogAnswer.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

void TableTennisDialog::Awake() { SetInstance(engine::Ref<TableTennisDialog>(this)); }

void TableTennisDialog::OnDestroy() { ReleaseInstance(this); }

void TableTennisDialog::Show(const std::string& header, const std::string& text, bool yesNo, bool showForceCancel,
                             OnDialogComplete onComplete) {
  UITools::ChangeText(headerLabel, header);
  UITools::ChangeText(textLabel, text);
  UITools::SetActive(okObject, !yesNo);
  UITools::SetActive(YesNoObject, yesNo);
  UITools::SetActive(forceCancel, showForceCancel);
  // Replaces whatever was stored: a callback from an earlier dialog that is still unanswered will
  // not run.
  onDialogComplete = std::move(onComplete);
  if (auto navigation = NavigationManager::instance()) navigation->PushModal(dialogSceneObject);
}

void TableTennisDialog::ShowOk(const std::string& header, const std::string& text, const std::string& ok,
                               OnDialogComplete onComplete, bool showForceCancel) {
  UITools::ChangeText(okLabel, ok);
  Show(header, text, false, showForceCancel, std::move(onComplete));
}

void TableTennisDialog::ShowYesNo(const std::string& header, const std::string& text, const std::string& yes,
                                  const std::string& no, OnDialogComplete onComplete, bool showForceCancel) {
  engine::Log::Info("Show yes no::: " + text);
  UITools::ChangeText(yesLabel, yes);
  UITools::ChangeText(noLabel, no);
  Show(header, text, true, showForceCancel, std::move(onComplete));
}

void TableTennisDialog::Answer(bool result) { AnswerDialog(onDialogComplete, result); }

void TableTennisDialog::OnOk() { Answer(true); }

void TableTennisDialog::OnCancel() { Answer(false); }

void TableTennisDialog::ShowNotEnoughCoins(int /*coinsNeeded*/, CurrencyType currency) {
  if (const CurrencyStoreOpener* open = Seam<CurrencyStoreOpener>::Find()) (*open)(currency, nullptr);
}

void TableTennisDialog::OnShowNotEnoughCoinsComplete(bool success) {
  // Pops on success and failure alike, and before the store is opened, so the pop acts on the
  // layer that was on top until then.
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  engine::Log::Info(std::string("Success + ") + (success ? "True" : "False"));
  if (!success) return;
  engine::Log::Info("Success");
  const CurrencyStoreOpener* open = Seam<CurrencyStoreOpener>::Find();
  // Logged only when an opener is set and reports that it opened the store.
  if (open && (*open)(CurrencyType::coins, nullptr)) engine::Log::Info("Main Navigation");
}
