/*
 * Settles at Awake whether its object is active, from the running platform and, if asked, the
 * configured social provider.
 */
#include "screens/PlatformObjects.h"

#include <algorithm>

#include "engine/GameObject.h"

void UIPlatformSpecific::Awake() {
  const engine::RuntimePlatform running = engine::Application::platform();
  bool shown = running == platform || std::find(platforms.begin(), platforms.end(), running) != platforms.end();
  if (socialProviderSpecific) shown = shown && socialProvider == ConfigBase::instance().socialProvider;
  // The inequality acts as an exclusive or: everythingExcept inverts the whole result, the
  // provider test included.
  gameObject()->SetActive(shown != everythingExcept);
}
