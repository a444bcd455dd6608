#include "shell/Module.h"

#include <functional>

#include "core/screens/TableTennisDialog.h"
#include "match/MenuParameters.h"
#include "matchscene/MatchEndServices.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"

void RegisterShellModule() {
  MatchEndServices::SetMenuLoader([] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::None);
    }
  });
  TableTennisDialog::SetCurrencyStoreOpener([](CurrencyType currency, std::function<void(bool)> onComplete) {
    auto navigation = TableTennisMainNavigation::instance();
    if (!navigation) return false;
    navigation->PushCurrencyStore(currency, std::move(onComplete));
    return true;
  });
  GameScenes::Register();
}
