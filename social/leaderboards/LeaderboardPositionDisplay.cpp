/*
 * Shows one player's competition place as text, with animated dots while the answer is awaited.
 * FetchPlayerInfo clears the widgets, starts the dots and asks LeaderboardPositionInfoManager; the
 * answer comes back through a callback that stops the dots and hands over to ShowAnswer. The texts
 * come from two static functions without side effects, so they can be checked without a scene.
 * loading_ ties the animation together: Update does nothing unless StartLoadingDisplay has set it.
 * Disabling the object drops the shown place, so the next enabling begins with dots again.
 */
#include "social/leaderboards/LeaderboardPositionDisplay.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Label.h"

engine::Ref<LeaderboardPositionDisplay> LeaderboardPositionDisplay::Build(const engine::Ref<engine::GameObject>& parent,
                                                                          const std::string& name,
                                                                          engine::Vector3 localPosition) {
  auto go = UITools::Child(parent, name, localPosition);
  auto display = go->AddComponent<LeaderboardPositionDisplay>();
  display->myLabel = screen_parts::AddLabel(go, "Place", "", {});
  display->myLoader = screen_parts::AddLabel(go, "Loading", "", engine::Vector3(0, -40, 0));
  display->myLoader->gameObject()->SetActive(false);
  display->leadPosChangeObject = UITools::Child(go, "Gain", engine::Vector3(220, 0, 0));
  display->leadPosChangeLabel = screen_parts::AddLabel(display->leadPosChangeObject, "Places", "", {});
  display->leadPosChangeObject->SetActive(false);
  return display;
}

// Only the first lead position counts, and a named prize wins over the number. The index is
// zero-based, so 4 reads "5 place"; it is widened before the addition so the largest int cannot
// overflow.
std::string LeaderboardPositionDisplay::PlaceText(const std::optional<PlayerPosition>& answer) {
  if (!answer || answer->leadPositions.empty()) return "Not Ranked ";
  const auto& lp = answer->leadPositions.front();
  if (lp.prize && !lp.prize->name.empty()) return lp.prize->name;
  return std::to_string(static_cast<long long>(lp.leaderboardIndex) + 1) + " place";
}

int LeaderboardPositionDisplay::PlacesGained(const std::optional<PlayerPosition>& answer,
                                             const std::optional<OldPositionInfo>& old) {
  if (!answer || answer->leadPositions.empty() || !old || !old->hasOldPosition) return 0;
  const auto& lp = answer->leadPositions.front();
  // Unranked before: counted from the bottom of the board.
  long long oldPlace = lp.totalInLead;
  if (old->oldPosition && !old->oldPosition->leadPositions.empty()) {
    oldPlace = static_cast<long long>(old->oldPosition->leadPositions.front().leaderboardIndex) + 1;
  }
  // Places are one-based and the index zero-based, hence the extra 1. From index 11 to index 8:
  // oldPlace is 12, and 12 - 8 - 1 = 3. Unranked before on a board of 100, now at index 89: 100 -
  // 89 - 1 = 10. A loss comes out negative and gives 0, as does a gain above the limit, which
  // keeps the cast within int.
  const long long gain = oldPlace - lp.leaderboardIndex - 1;
  return gain > 0 && gain <= 1'000'000'000 ? static_cast<int>(gain) : 0;
}

void LeaderboardPositionDisplay::FetchPlayerInfo(const std::string& pid, std::optional<OldPositionInfo> oldPosInfo) {
  engine::Log::Info("FETCHPLAYERINFO");
  myPosition.reset();
  if (leadPosChangeObject) leadPosChangeObject->SetActive(false);
  UITools::ChangeText(myLabel, "");
  StartLoadingDisplay();
  // An empty id asks nothing and leaves the dots running.
  if (pid.empty()) return;
  const engine::Ref<LeaderboardPositionInfoManager> manager = LeaderboardPositionInfoManager::instance();
  if (!manager) return;
  // Only the latest fetch writes its answer.
  const int fetch = ++fetch_;
  const engine::Ref<LeaderboardPositionDisplay> self(this);
  // A cached place calls back before GetPlayerPostion returns, so the widgets must be cleared, the
  // dots started and fetch_ raised before this call. Otherwise the clean-up would wipe a finished
  // answer.
  manager->GetPlayerPostion(pid,
                            [self, fetch, old = std::move(oldPosInfo)](const std::optional<PlayerPosition>& answer) {
                              if (!self || self->fetch_ != fetch) return;
                              engine::Log::Info("FETCHPLAYERINFO - FINISHED");
                              self->StopLoadingDisplay();
                              self->ShowAnswer(answer, old);
                            });
}

// A gain of 0 leaves the badge alone; it relies on FetchPlayerInfo having hidden it beforehand.
void LeaderboardPositionDisplay::ShowAnswer(const std::optional<PlayerPosition>& answer,
                                            const std::optional<OldPositionInfo>& old) {
  const int gain = PlacesGained(answer, old);
  if (gain > 0) {
    if (leadPosChangeObject) leadPosChangeObject->SetActive(true);
    UITools::ChangeText(leadPosChangeLabel, std::to_string(gain));
  }
  UITools::ChangeText(myLabel, PlaceText(answer));
  myPosition = answer;
}

void LeaderboardPositionDisplay::StartLoadingDisplay() {
  // While the object is inactive nothing starts; OnEnable does it later. A fetch during loading
  // lets the running dots go on instead of restarting them.
  if (!gameObject()->activeInHierarchy() || loading_) return;
  loading_ = true;
  dots_ = 0;
  dotsTime_ = 0;
  if (myLoader) myLoader->gameObject()->SetActive(true);
  UITools::ChangeText(myLoader, ".");
}

void LeaderboardPositionDisplay::StopLoadingDisplay() {
  loading_ = false;
  if (myLoader) myLoader->gameObject()->SetActive(false);
}

void LeaderboardPositionDisplay::Update() {
  if (!loading_) return;
  dotsTime_ += engine::Time::unscaledDeltaTime();
  // The loop catches up after a long frame and carries the rest over: 1.2 seconds make two steps
  // and leave 0.2. dots_ runs 0, 1, 2, which shows one to three dots.
  while (dotsTime_ >= kDotsStep) {
    dotsTime_ -= kDotsStep;
    dots_ = (dots_ + 1) % 3;
    UITools::ChangeText(myLoader, std::string(static_cast<size_t>(dots_ + 1), '.'));
  }
}

// A place that arrived while the object was hidden is kept. Otherwise only the dots start here;
// asking for a player remains the caller's task through FetchPlayerInfo.
void LeaderboardPositionDisplay::OnEnable() {
  if (myPosition) return;
  UITools::ChangeText(myLabel, "");
  StartLoadingDisplay();
  if (leadPosChangeObject) leadPosChangeObject->SetActive(false);
}

void LeaderboardPositionDisplay::OnDisable() {
  StopLoadingDisplay();
  myPosition.reset();
  if (leadPosChangeObject) leadPosChangeObject->SetActive(false);
}
