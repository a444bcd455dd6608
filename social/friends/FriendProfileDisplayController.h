#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "social/friends/FriendProfileButton.h"

namespace engine {
class GameObject;
}
class PlayerCareerStages;

// The avatars of the player and of the friends who play beside the career stages they reached.
// Each refresh of the friends' profiles lays them out again: a new friend stands at once, a known
// one walks from its old stage to its new one; friends at one stage stand in a short offset row.
// Stage indexes are clamped to the last stage, the old one of a walk too, so a friend at the last
// stage stays there; the counts per stage are taken anew from the listed friends at each layout,
// so they always add up to the friends.
class FriendProfileDisplayController : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendProfileDisplayController";
  using Profile = FriendProfileConfig::FriendProfileWrapper;
  static constexpr int kNoDownload = -9999;

  // Where new friends' avatars are made.
  engine::Ref<engine::GameObject> avatarParent;
  engine::Vector3 buttonStageOffset;
  engine::Vector3 buttonStageTournamentOffset;
  engine::Vector3 multipleFriendsOffset;
  engine::Vector3 expansionHorizontalOffset;
  engine::Vector3 expansionVerticalOffset;
  engine::Ref<FriendProfileButton> myProfileButton;
  engine::Vector3 myProfileOffset;
  engine::Vector3 myProfileTournamentOffset;
  bool hasFetchedMyPicture = false;
  int maxFriendsAtSinglePosition = 3;
  // The friends' avatars made so far; never shrinks.
  std::vector<engine::Ref<FriendProfileButton>> profileButtons;
  // One entry per stage index.
  std::vector<FriendsAtStageCount> friendProgressCount;
  int fetchFriendPicturesRequestTicket = -1;
  int outstandingTextureRequests = 0;

  void Start() override;
  void OnDestroy() override;

  void UpdateProfileButtons();
  void ExpandButtonsAtStage(int stage);
  // One picture arrived.
  void OnTextureArrived();
  std::shared_ptr<PlayerCareerStages> stageDefinition() const;

  // The controller on a child of the map's content, with the own avatar; laid out when it starts.
  static engine::Ref<FriendProfileDisplayController> Build(const engine::Ref<engine::GameObject>& mapContent);

 private:
  int StageCount() const;
  int Clamp(int stage) const;
  engine::Vector3 StagePosition(int stage) const;
  bool IsTournament(int stage) const;
  void InitButton(const engine::Ref<FriendProfileButton>& button, const std::optional<Profile>& profile,
                  bool firstLayout, int group, bool own);
  void AddFriendProgressCounts(const std::vector<Profile>& profiles);
  engine::Ref<FriendProfileButton> TryFindFriendInButtons(const std::string& id) const;
  engine::ScopedConnection profiles_;
};
