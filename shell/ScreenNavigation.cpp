/*
 * Changes scenes behind a fade: the public loaders prepare what the next scene reads and hand Load
 * a callback that names the scene. Load runs it once the overlay has faded in, or at once when
 * there is no overlay. What a loader writes before calling Load applies while the old scene still
 * runs; what it writes inside the callback waits for the end of the fade.
 */
#include "shell/ScreenNavigation.h"

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/ZbImageRequestCache.h"
#include "screens/navigation/LoadingLayer.h"
#include "screens/navigation/NavigationManager.h"

namespace {

void LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

}  // namespace

void ScreenNavigation::LoadMain(MenuParameters::MenuParams::ShowScreen screenToShow) {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  MenuParameters::InitParameters()->screenToShow = screenToShow;
  MatchParameters::ResetInitParameters();
  Load([] { LoadScene(kMenuScene); });
}

void ScreenNavigation::LoadMainMultiplayer(bool multiplayerPush) {
  MenuParameters::InitParameters()->multiplayerPush(multiplayerPush);
  MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
  Load([] { LoadScene(kMultiplayerMenuScene); });
}

void ScreenNavigation::LoadServerDetectionDemo() {
  Load([] { LoadScene(kServerDetectionScene); });
}

void ScreenNavigation::LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params) {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  ZbImageRequestCache::Instance().ClearCache();
  Load([params = std::move(params)] {
    MatchParameters::InitParameters(params);
    LoadScene(kMatchScene);
  });
}

void ScreenNavigation::LoadMultiplayerMatch(const MatchParameters::MatchParams::MultiplayerParams& mp,
                                            const MultiplayerRooms::RoomInfo* room) {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Copied out of the room now, because the callback runs after this call has returned and the
  // caller's pointer may no longer be valid. Empty means no room was given, and null is passed on.
  std::optional<MatchParameters::MatchParams::RoomSettings> roomSettings;
  if (room != nullptr) roomSettings = room->MatchSettings();
  Load([mp, roomSettings] {
    engine::Log::Info("multiplayer match start");
    auto params = MatchParameters::MatchParams::CreateDefault();
    params->eventsDelegate = MultiplayerRooms::instance();
    params->SetMultiplayer(mp, roomSettings ? &*roomSettings : nullptr);
    MatchParameters::InitParameters(params);
    LoadScene(kMatchScene);
  });
}

void ScreenNavigation::Load(std::function<void()> onDone) {
  engine::Log::Info("Load");
  auto manager = NavigationManager::instance();
  // Both can be missing, as in a scene built without navigation. The callback is moved into the
  // fade, so this branch must return before the direct call below.
  if (manager && manager->loading) {
    manager->loading->FadeFromTo(0.0f, 1.0f, std::move(onDone), false);
    return;
  }
  if (onDone) onDone();
}
