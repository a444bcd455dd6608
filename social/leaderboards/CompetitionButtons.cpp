/*
 * Drives the menu buttons that lead to competitions and leaderboards. Two of them show the time
 * left in a league: one counts down from a competition request it keeps and rewrites its label at
 * intervals, the other reads the prizes backend each frame while a competition is active. Both
 * fall back to a plain caption when there is no time to show. The third hides itself where the
 * platform has no social service.
 */
#include "social/leaderboards/CompetitionButtons.h"

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Time.h"
#include "progression/Social.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/leaderboards/ZbPrizesBackend.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void CompetitionButton::Awake() { UITools::ChangeText(label, "Competition"); }

// Asks on each enable, with the cache setting that allows a stored answer. The label changes once
// the request succeeds; a failed one leaves the earlier request, and so the earlier countdown, in
// place.
void CompetitionButton::OnEnable() {
  auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  auto request = std::make_shared<ZbServerRequestsBackend::ActiveCompetitionRequest>();
  request->cache = ZbServerRequestsBackend::CacheStategy::GetFromCache;
  const engine::Ref<CompetitionButton> self(this);
  backend->GetActiveCompetition(request, [self, request](ZbServerRequestsBackend::ServerRequest& done) {
    if (!self || done.status != ZbServerRequestsBackend::ServerRequest::RequestStatus::Success) return;
    self->cachedRequest = request;
    self->RefreshLabel();
  });
}

void CompetitionButton::RefreshLabel() {
  ++refreshes_;
  // A span of exactly zero still counts as running. Once it turns negative the caption drops the
  // time, so no negative countdown appears.
  if (cachedRequest && cachedRequest->timeSpanTillEndOfCompetition() >= ZbFormat::TimeSpan::zero()) {
    UITools::ChangeText(label, "League:\n" + ZbFormat::FormatTimeSpan(cachedRequest->timeSpanTillEndOfCompetition()));
  } else {
    UITools::ChangeText(label, "League");
  }
}

void CompetitionButton::Update() {
  timeTillUpdate -= engine::Time::deltaTime();
  if (timeTillUpdate > 0.0f) return;
  // Restarts from the full delay, so any overshoot of a long frame is dropped and at most one
  // refresh runs per frame.
  timeTillUpdate = updateDelay;
  RefreshLabel();
}

void CompetitionButton::OnClick() {
  if (auto navigation = NavigationManager::instance(); navigation && leaderboards)
    navigation->Push(leaderboards, false, true);
}

void LeaderboardsInfoButton::Init() {
  UITools::ChangeText(nameLabel, ui::ColorMarkup::Escape(ZbPlayerSettings::instance().GetName()));
}

// Replaces the name set by Init with the one from the friend profiles. The label is drawn once
// before subscribing, so it is right even if the prizes were refreshed while the button was
// hidden.
void LeaderboardsInfoButton::OnEnable() {
  RefreshView();
  UITools::ChangeText(abilityLabel, "Ability: " + ZbPlayerSettings::instance().GetDisplayEloRating());
  UITools::ChangeText(nameLabel, ui::ColorMarkup::Escape(FriendProfilesManager::PlayerName()));
  GameConstants::instance().SetFlag(flagSprite, ZbPlayerSettings::instance().Model().flag);
  if (auto prizes = ZbPrizesBackend::instance()) {
    const engine::Ref<LeaderboardsInfoButton> self(this);
    refreshed_ = prizes->onRefreshed().Connect(self, [self] {
      if (self) self->RefreshView();
    });
  }
}

void LeaderboardsInfoButton::OnDisable() { refreshed_.Disconnect(); }

void LeaderboardsInfoButton::RefreshView() {
  auto prizes = ZbPrizesBackend::instance();
  const bool active = prizes && prizes->HasActiveCompTimestamp();
  UITools::ChangeText(leaderboardButtonLabel,
                      active ? "League: " + ZbFormat::FormatTimeSpan(prizes->TimeToCompEnd()) : "Leaderboards");
  // Remembers what the label now shows, for Update to compare with on the next frame.
  prevIsActive = active;
}

void LeaderboardsInfoButton::Update() {
  auto prizes = ZbPrizesBackend::keptInstance();
  const bool active = prizes && prizes->HasActiveCompTimestamp();
  // The second condition gives one last refresh after the competition ends: the label returns to
  // "Leaderboards", prevIsActive becomes false, and later frames skip the work.
  if (active || prevIsActive) RefreshView();
}

// Checked once, on waking. The object is switched off both when there is no service and when the
// platform does not support it.
void SocialLeadButton::Awake() {
  const engine::Ref<Social> social = Social::instance();
  if (!social || !social->isPlatformSupported()) gameObject()->SetActive(false);
}

void SocialLeadButton::OnClick() {
  if (const engine::Ref<Social> social = Social::instance()) social->showLeaderboard();
}
