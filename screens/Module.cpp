/*
 * Installs the two drawing layers, registers three asset types under their names and supplies the
 * function that opens the rating page.
 */
#include "screens/Module.h"

#include <string>

#include "core/Seam.h"
#include "engine/Resources.h"
#include "platform/ZbSupportMenu.h"
#include "screens/PredefinedMessages.h"
#include "screens/UIStyle.h"
#include "screens/dialogs/UIDialog.h"
#include "ui/ImmediateGui.h"
#include "ui/ScreenPainter.h"
#include "ui/UISkin.h"

void RegisterScreensModule() {
  SeamRegistry::OpenLevel("screens");
  // The screens are drawn over the scene when a drawing backend is in use.
  ui::ScreenPainter::Install();
  ui::ImmediateGui::Install();
  engine::Resources::RegisterAssetType<UIStyle>("UIStyle");
  engine::Resources::RegisterAssetType<ui::UISkin>(ui::UISkin::kAssetName);
  engine::Resources::RegisterAssetType<PredefinedMessages>("PredefinedMessages");
  // The lambda captures nothing and fetches the support menu only when a rating page is asked for,
  // so registration itself does not touch the menu.
  Seam<UIDialog::RatePageOpener>::Emplace(
      [](const std::string& rateProvider) { ZbSupportMenu::instance().showRateApp(rateProvider); });
}
