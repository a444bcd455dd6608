#include "progression/Social.h"

#include <algorithm>
#include <cstdint>

#include "core/config/ConfigBase.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/ZbSocialGaming.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

std::string Social::leaderboardId() { return ConfigBase::instance().leaderboardId; }

bool Social::isPlatformSupported() const { return !leaderboardId().empty(); }

bool Social::isSignedIn() const { return isPlatformSupported() && ZbSocialGaming::instance().isSignedIn(); }

void Social::submitScore(int score) {
  if (!isPlatformSupported()) return;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().score = std::max(settings.Model().score, score);
  settings.Save();
  if (isSignedIn()) ZbSocialGaming::instance().submitScore(leaderboardId(), static_cast<int64_t>(score));
}

void Social::showLeaderboard() { ZbSocialGaming::instance().displayLeaderboards(leaderboardId()); }

void Social::signIn() {
  if (isPlatformSupported() && !isSignedIn()) ZbSocialGaming::instance().signIn();
}

void Social::showAchivements() {
  ZbSocialGaming& gaming = ZbSocialGaming::instance();
  if (gaming.isSignedIn()) {
    gaming.displayAchivements();
  } else {
    gaming.signIn();
  }
}

void Social::onGGMessage(const std::string& message) {
  if (message == ZbSocialGaming::ZbSocialGamingSignInSuccessNotification) {
    const int best = ZbPlayerSettings::instance().Model().score;
    if (best > 0) ZbSocialGaming::instance().submitScore(leaderboardId(), static_cast<int64_t>(best));
    if (showLeaderboardAfterSignIn) {
      showLeaderboardAfterSignIn = false;
      showLeaderboard();
    }
  } else if (message == ZbSocialGaming::ZbSocialGamingSingInFailNotification) {
    showLeaderboardAfterSignIn = false;
  }
}

void Social::Awake() {
  if (const engine::Ref<ZbNotificationCenter> center = ZbNotificationCenter::instance()) {
    engine::Ref<Social> self(this);
    messages_ = center->onMessage().Connect([self](const std::string& message) {
      if (self) self->onGGMessage(message);
    });
  }
}
