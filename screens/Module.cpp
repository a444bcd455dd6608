#include "screens/Module.h"

#include <string>

#include "engine/Resources.h"
#include "platform/ZbSupportMenu.h"
#include "screens/PredefinedMessages.h"
#include "screens/UIStyle.h"
#include "screens/dialogs/UIDialog.h"

void RegisterScreensModule() {
  engine::Resources::RegisterAssetType<UIStyle>("UIStyle");
  engine::Resources::RegisterAssetType<PredefinedMessages>("PredefinedMessages");
  UIDialog::SetRatePageOpener(
      [](const std::string& rateProvider) { ZbSupportMenu::instance().showRateApp(rateProvider); });
}
