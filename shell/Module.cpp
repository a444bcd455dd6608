#include "shell/Module.h"

#include "match/MenuParameters.h"
#include "matchscene/MatchEndServices.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"

void RegisterShellModule() {
  MatchEndServices::SetMenuLoader([] {
    if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
      navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::None);
    }
  });
  GameScenes::Register();
}
