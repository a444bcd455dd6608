#include "shell/SplashScreen.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "progression/SavedPlayer.h"
#include "progression/Social.h"
#include "shell/FirstStartTutorial.h"
#include "shell/ScreenNavigation.h"

void SplashScreen::OnEnable() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Reading the settings loads the saved player or creates a new one.
  const bool shownTutorial = saved_player::ShownTutorial();
  // Only the iPhone signs in to its games platform at start.
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
    if (const engine::Ref<Social> social = Social::instance()) social->signIn();
  }
  auto navigation = ScreenNavigation::instance();
  if (!navigation) return;
  if (shownTutorial) {
    engine::Log::Info("Tutorial already shown: loading the main menu");
    navigation->LoadMain(MenuParameters::MenuParams::ShowScreen::None);
  } else {
    engine::Log::Info("First start: loading the tutorial match");
    std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateTutorialParams();
    params->eventsDelegate = std::make_shared<FirstStartTutorial>();
    navigation->LoadMatch(params);
  }
}
