/*
 * Picks the games platform from the configuration on first use and keeps it, so a later change of
 * socialProvider does not replace it. If a constructor throws, nothing is kept and the next call
 * tries again.
 */
#include "platform/ZbSocialGaming.h"

#include <memory>

#include "core/config/ConfigBase.h"
#include "platform/ZbSocialGamingAndroid.h"
#include "platform/ZbSocialGamingGameCircle.h"

ZbSocialGaming& ZbSocialGaming::instance() {
  if (ZbSocialGaming* kept = FindInstance()) return *kept;
  std::shared_ptr<ZbSocialGaming> made;
  if (ConfigBase::instance().socialProvider == ConfigBase::SocialProvider::AmazonGameCircle) {
    made = std::make_shared<ZbSocialGamingGameCircle>();
  } else {
    made = std::make_shared<ZbSocialGamingAndroid>();
  }
  ZbSocialGaming& gaming = *made;
  SetInstance(std::move(made));
  return gaming;
}
