#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "services/backend/ServerRequest.h"
#include "social/friends/FriendProfileConfig.h"
#include "ui/UITexture.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}
class FriendProfileDisplayController;

// How many friends stand at one career stage, and how many of them are laid out so far.
struct FriendsAtStageCount {
  // Counts down from totalFriendsAtStage while avatars are laid out.
  int currentButtonOffset = 0;
  int totalFriendsAtStage = 0;
};

// One avatar on the career map: a person's first name and picture beside their stage. It walks
// along the stage positions to a new stage, covering a share of its remaining path each second,
// and fans out with the others of its stage when tapped.
class FriendProfileButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendProfileButton";
  using Profile = FriendProfileConfig::FriendProfileWrapper;
  using OnTextureUpdate = std::function<void(const ui::UITexture::Picture&)>;
  struct WidgetDepthInfo {
    engine::Ref<ui::Widget> widget;
    int baseDepth = 0;
  };

  OnTextureUpdate onTextureUpdate;
  std::vector<WidgetDepthInfo> myWidgets;
  engine::Ref<ui::Label> name;
  engine::Ref<ui::UITexture> texture;
  float approachError = 0.01f;
  float lerpSpeed = 1.0f;
  std::optional<Profile> friendProfile;
  // Waypoints in the map's space: the last is the next to reach, element 0 the destination.
  std::vector<engine::Vector3> desiredPositions;
  engine::Ref<FriendProfileDisplayController> displayController;
  ui::UITexture::Picture myTexture;
  int totalFriendsAtStage = 0;
  bool isExpanding = false;
  engine::Vector3 unexpandedPosition;
  engine::Vector3 initialExpansionPosition;
  float expansionTimeCounter = 0;
  float expansionSpeed = 2.0f;
  float expansionWaitTime = 5.0f;

  std::string friendId() const { return friendProfile ? friendProfile->fbIdForApp : std::string(); }
  int maxStageIndex() const { return friendProfile ? friendProfile->maxStageReached() : 0; }

  // A group of 0 or more downloads the profile's picture in that request group.
  void Init(const std::optional<Profile>& profile, std::vector<engine::Vector3> positions, FriendsAtStageCount count,
            int groupId, engine::Ref<FriendProfileDisplayController> controller);
  // The given points first, then the remaining ones.
  void AddDesiredPositionPoints(std::vector<engine::Vector3> points);
  float GetDistanceToLastDesiredPosition() const;
  void OnClickFriendButton();
  void DoExpandView(engine::Vector3 target);
  void SetTextureUpdateListener(OnTextureUpdate listener) { onTextureUpdate = std::move(listener); }
  void Update() override;

  // An avatar under the parent with its name, picture and button.
  static engine::Ref<FriendProfileButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

 private:
  void OnTextureFetchComplete(ZbServerRequestsBackend::ServerRequest& request);
  void Walk(float dt);
  void Expand(float dt);
};
