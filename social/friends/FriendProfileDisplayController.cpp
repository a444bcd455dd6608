/*
 * Lays out the avatars on the career map from the lists FriendProfilesManager holds. Start
 * subscribes to the manager's signal and runs the first layout; each later signal runs
 * UpdateProfileButtons again. A layout recounts the friends per stage, moves the avatars that
 * exist, then builds new ones, and InitButton turns a stage into waypoints for the button. The
 * per-stage counters are shared by these steps and count down as places are taken, so the order of
 * the steps decides who stands where.
 */
#include "social/friends/FriendProfileDisplayController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "progression/career/PlayerCareerStages.h"
#include "screens/UITools.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/friends/FriendProfilesManager.h"

using engine::Vector3;

engine::Ref<FriendProfileDisplayController> FriendProfileDisplayController::Build(
    const engine::Ref<engine::GameObject>& mapContent) {
  const auto go = UITools::Child(mapContent, "FriendsOnMap");
  auto controller = go->AddComponent<FriendProfileDisplayController>();
  controller->avatarParent = go;
  controller->buttonStageOffset = Vector3(0, 110, 0);
  controller->buttonStageTournamentOffset = Vector3(0, 150, 0);
  controller->multipleFriendsOffset = Vector3(20, 10, 0);
  controller->expansionHorizontalOffset = Vector3(100, 0, 0);
  controller->expansionVerticalOffset = Vector3(0, 120, 0);
  controller->myProfileOffset = Vector3(-100, 60, 0);
  controller->myProfileTournamentOffset = Vector3(-130, 80, 0);
  controller->myProfileButton = FriendProfileButton::Build(go, "MyProfile");
  return controller;
}

std::shared_ptr<PlayerCareerStages> FriendProfileDisplayController::stageDefinition() const {
  return PlayerCareerStages::instance();
}

int FriendProfileDisplayController::StageCount() const {
  const auto stages = stageDefinition();
  return stages ? static_cast<int>(stages->stages.size()) : 0;
}

int FriendProfileDisplayController::Clamp(int stage) const {
  // With 5 stages, 9 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0 when
  // there are no stages, since std::clamp needs bounds in order. The 0 returned then is no valid
  // index, which is why callers still compare it with the size.
  return std::clamp(stage, 0, std::max(StageCount() - 1, 0));
}

Vector3 FriendProfileDisplayController::StagePosition(int stage) const {
  const auto stages = stageDefinition();
  if (!stages || stage < 0 || stage >= static_cast<int>(stages->stages.size()) || !stages->stages[stage])
    return Vector3::zero();
  return stages->stages[static_cast<size_t>(stage)]->position;
}

bool FriendProfileDisplayController::IsTournament(int stage) const {
  const auto stages = stageDefinition();
  if (!stages || stage < 0 || stage >= static_cast<int>(stages->stages.size()) || !stages->stages[stage]) return false;
  // A stage with sub-stages counts as a tournament and gets the larger avatar offsets.
  return !stages->stages[static_cast<size_t>(stage)]->subStages.empty();
}

void FriendProfileDisplayController::Start() {
  // Dropping the old connection first keeps a repeated Start from holding two.
  profiles_.Disconnect();
  if (const auto manager = FriendProfilesManager::instance()) {
    const engine::Ref<FriendProfileDisplayController> self(this);
    profiles_ = manager->onProfilesAvailable().Connect([self] {
      if (self) self->UpdateProfileButtons();
    });
  }
  hasFetchedMyPicture = false;
  // Profiles may have been loaded before the connection was made, so the first layout does not
  // wait for a signal.
  UpdateProfileButtons();
}

void FriendProfileDisplayController::OnDestroy() {
  // A negative ticket means that no request group is held: it is the initial value and the one
  // OnTextureArrived restores.
  if (fetchFriendPicturesRequestTicket >= 0) {
    if (const auto limiter = ZbRequestLimitter::keptInstance())
      limiter->StopRequestsWithGroup(fetchFriendPicturesRequestTicket);
  }
  profiles_.Disconnect();
}

void FriendProfileDisplayController::UpdateProfileButtons() {
  const auto manager = FriendProfilesManager::instance();
  if (!manager) return;
  if (const auto limiter = ZbRequestLimitter::instance()) fetchFriendPicturesRequestTicket = limiter->GetGroupId();
  if (manager->myProfile && myProfileButton) {
    int group = kNoDownload;
    if (!manager->myProfile->pictureUrl.empty() && !hasFetchedMyPicture) {
      group = fetchFriendPicturesRequestTicket;
      // Set when the download is asked for, not when it arrives, so layouts in between do not ask
      // again; Start clears it.
      hasFetchedMyPicture = true;
      ++outstandingTextureRequests;
    }
    InitButton(myProfileButton, manager->myProfile, !myProfileButton->friendProfile, group, true);
  }
  // The counts must be fresh before either loop below, because InitButton reads them to choose a
  // place in the row. The own avatar is not part of them.
  AddFriendProgressCounts(manager->friendsProfiles);
  const auto find = [&](const std::string& id) -> std::optional<Profile> {
    for (const Profile& profile : manager->friendsProfiles) {
      if (profile.fbIdForApp == id) return profile;
    }
    return std::nullopt;
  };
  // Avatars that exist take their places first and are not held to maxFriendsAtSinglePosition;
  // only new ones are.
  for (const engine::Ref<FriendProfileButton>& button : profileButtons) {
    if (!button) continue;
    const std::optional<Profile> found = find(button->friendId());
    InitButton(button, found, false, kNoDownload, false);
    // A friend no longer listed is not counted, and takes no place in the row.
    const int stage = Clamp(found ? found->maxStageReached() : 0);
    // Lowered after InitButton, which needs the number of friends placed before this one.
    if (found && stage < static_cast<int>(friendProgressCount.size())) --friendProgressCount[stage].currentButtonOffset;
  }
  for (const Profile& profile : manager->friendsProfiles) {
    if (TryFindFriendInButtons(profile.fbIdForApp)) continue;
    const int stage = Clamp(profile.maxStageReached());
    // With no stages the counts are empty and the clamped stage is 0, so this skips every new
    // friend.
    if (stage >= static_cast<int>(friendProgressCount.size())) continue;
    FriendsAtStageCount& count = friendProgressCount[static_cast<size_t>(stage)];
    // The difference is the number already standing at the stage. With 5 friends and a limit of 3,
    // the counter has dropped to 2 after three avatars, 5 - 2 reaches the limit, and the other two
    // get none. They are tried again at the next layout.
    if (count.totalFriendsAtStage - count.currentButtonOffset >= maxFriendsAtSinglePosition) continue;
    const auto button = FriendProfileButton::Build(avatarParent ? avatarParent : gameObject(),
                                                   "Friend" + std::to_string(profileButtons.size()));
    profileButtons.push_back(button);
    InitButton(button, profile, true, fetchFriendPicturesRequestTicket, false);
    ++outstandingTextureRequests;
    --count.currentButtonOffset;
  }
}

void FriendProfileDisplayController::AddFriendProgressCounts(const std::vector<Profile>& profiles) {
  // Counted anew from the listed friends at every layout, each at its stage clamped to the last,
  // so the totals always equal the friends (a friend without an avatar is not counted twice).
  const size_t stages = static_cast<size_t>(StageCount());
  friendProgressCount.resize(stages);
  for (FriendsAtStageCount& count : friendProgressCount) count = {0, 0};
  if (stages == 0) return;
  for (const Profile& profile : profiles)
    ++friendProgressCount[static_cast<size_t>(Clamp(profile.maxStageReached()))].totalFriendsAtStage;
  // Starting at the total makes total minus current equal 0 for the first avatar of each stage.
  for (FriendsAtStageCount& count : friendProgressCount) count.currentButtonOffset = count.totalFriendsAtStage;
}

void FriendProfileDisplayController::InitButton(const engine::Ref<FriendProfileButton>& button,
                                                const std::optional<Profile>& profile, bool firstLayout, int group,
                                                bool own) {
  if (!button) return;
  // Without a given profile the avatar keeps the one it already shows, so a friend who left the
  // list stays at the stage last known.
  const std::optional<Profile>& shown = profile ? profile : button->friendProfile;
  const int stage = Clamp(shown ? shown->maxStageReached() : 0);
  FriendsAtStageCount count{1, 1};
  if (!own && stage < static_cast<int>(friendProgressCount.size())) count = friendProgressCount[stage];
  const bool tournament = IsTournament(stage);
  Vector3 offset;
  if (own) {
    offset = tournament ? myProfileTournamentOffset : myProfileOffset;
  } else {
    // The third friend at an ordinary stage, with the offsets set in Build, has two placed before
    // it: (0, 110) + 2 * (20, 10) = (40, 130).
    offset = (tournament ? buttonStageTournamentOffset : buttonStageOffset) +
             multipleFriendsOffset * static_cast<float>(count.totalFriendsAtStage - count.currentButtonOffset);
  }
  int lowest = stage;
  if (firstLayout) {
    button->transform()->SetLocalPosition(StagePosition(stage) + offset);
  } else {
    // The walk starts at the previous stage, clamped like the new one.
    lowest = Clamp(button->maxStageIndex());
  }
  std::vector<Vector3> points;
  // The destination goes in first because the button walks the list from its back. From stage 2 to
  // stage 4 the points are those of 4, 3 and 2, and stage 2 is reached first. All of them carry
  // the destination's offset. A first layout gives just the point where the avatar was placed.
  for (int j = stage; j >= lowest; --j) points.push_back(StagePosition(j) + offset);
  const engine::Ref<FriendProfileDisplayController> self(this);
  button->Init(shown, std::move(points), count, group, self);
}

void FriendProfileDisplayController::ExpandButtonsAtStage(int stage) {
  stage = Clamp(stage);
  const Vector3 base = StagePosition(stage) + buttonStageOffset;
  int c = 0;
  for (const engine::Ref<FriendProfileButton>& button : profileButtons) {
    if (!button || Clamp(button->maxStageIndex()) != stage) continue;
    ++c;
    // The first avatar of the stage stays where it is and the others fan out around it.
    if (c == 1) continue;
    // Even counts go sideways and odd ones upwards: with Build's offsets the second moves by (100,
    // 0), the third by (0, 120), the fourth by (200, 0) and the fifth by (0, 240).
    const Vector3 target = c % 2 == 0 ? base + expansionHorizontalOffset * static_cast<float>(c / 2)
                                      : base + expansionVerticalOffset * static_cast<float>((c - 1) / 2);
    button->DoExpandView(target);
  }
}

void FriendProfileDisplayController::OnTextureArrived() {
  --outstandingTextureRequests;
  if (outstandingTextureRequests <= 0) {
    // With nothing outstanding the ticket is given up, so OnDestroy has no group to stop.
    fetchFriendPicturesRequestTicket = -1;
    // An arrival beyond those counted would leave -1 here and upset the next round's count.
    outstandingTextureRequests = 0;
  }
}

engine::Ref<FriendProfileButton> FriendProfileDisplayController::TryFindFriendInButtons(const std::string& id) const {
  for (const engine::Ref<FriendProfileButton>& button : profileButtons) {
    if (button && button->friendId() == id) return button;
  }
  return {};
}
