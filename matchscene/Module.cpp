#include "matchscene/Module.h"

#include "engine/GameObject.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisIntroPlayer.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/TableTennisMatchControllerIntro.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "presentation/screens/IntroLayer.h"

namespace {

using MatchRef = IntroLayer::MatchRef;

// The match controller behind the display's handle.
engine::Ref<TableTennisMatchController> Controller(const MatchRef& match) {
  return match.As<TableTennisMatchController>();
}

IntroLayer::DemoRally StartDemoRally(const MatchRef& matchRef, int firstServer) {
  const engine::Ref<TableTennisMatchController> match = Controller(matchRef);
  if (!match) return {};
  const engine::Ref<TableTennisMatchControllerIntro> intro = TableTennisMatchControllerIntro::Create(*match);
  if (!intro) return {};
  if (const engine::Ref<TableTennisPlayerBase> server = intro->GetPlayer(firstServer)) intro->StartServe(*server);
  IntroLayer::DemoRally rally;
  rally.ball = intro->ball;
  rally.end = [intro, match]() {
    if (!intro) return;
    for (const engine::Ref<TableTennisPlayerBase>& player : intro->players) {
      // A real player that is an intro player itself stays.
      const bool real = match && (player == match->GetPlayer(0) || player == match->GetPlayer(1));
      if (player && !real) engine::Object::DestroyImmediate(player);
    }
    if (intro->ball) engine::Object::DestroyImmediate(intro->ball->gameObject());
    engine::Object::DestroyImmediate(intro->gameObject());
  };
  return rally;
}

}  // namespace

void RegisterMatchsceneModule() {
  IntroLayer::MatchHooks hooks;
  hooks.player = [](const MatchRef& match, int teamTag) {
    return match ? match->GetPlayer(teamTag) : engine::Ref<TableTennisPlayerBase>();
  };
  hooks.ball = [](const MatchRef& matchRef) {
    const engine::Ref<TableTennisMatchController> match = Controller(matchRef);
    return match ? match->ball : engine::Ref<MatchBall>();
  };
  hooks.startDemoRally = &StartDemoRally;
  hooks.showIntroCamera = [](const MatchRef& matchRef) {
    const engine::Ref<TableTennisMatchController> match = Controller(matchRef);
    if (match && match->starter && match->starter->cameraController) {
      match->starter->cameraController->ChangeGameplayInterval(TTCameraController::GameplayIntervalType::IntroCamera,
                                                               {});
    }
  };
  hooks.allowInitGameSync = [](const MatchRef& match) {
    if (const auto online = match.As<TableTennisMultiplayerMatchController>()) online->canSendInitGameSync = true;
  };
  hooks.maxEntrySeconds = [](const MatchRef& matchRef) {
    const engine::Ref<TableTennisMatchController> match = Controller(matchRef);
    return match && match->starter ? match->starter->maxMultiplayerIntroSeconds : 5.0f;
  };
  hooks.addIntroPlayer = [](TableTennisPlayerBase& player, const engine::Ref<engine::Component>& introMatch) {
    const auto demo = introMatch.As<TableTennisMatchControllerIntro>();
    return demo ? TableTennisMatchControllerIntro::AddIntroPlayer(player, *demo, false)
                : engine::Ref<TableTennisIntroPlayer>();
  };
  IntroLayer::SetMatchHooks(std::move(hooks));
  ArenaCustomizer::SetPlayersSource([](const ArenaCustomizer::MatchRef& matchRef) {
    const engine::Ref<TableTennisMatchController> match = Controller(matchRef);
    std::vector<engine::Ref<engine::GameObject>> objects;
    if (!match) return objects;
    for (const engine::Ref<TableTennisPlayerBase>& player : match->players) {
      if (player) objects.push_back(player->gameObject());
    }
    return objects;
  });
}
