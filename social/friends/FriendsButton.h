#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/backend/ServerRequest.h"
#include "services/models/FriendsRecords.h"
#include "ui/UITexture.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}
class FriendsDisplay;

// One friend of the picker: name, picture and check toggle. The picture is downloaded when the
// button becomes active (in view), once; a failed download is not asked again.
class FriendsButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendsButton";

  engine::Ref<ui::Label> name;
  // The button's own widget, whose place decides whether it is in view.
  engine::Ref<ui::Widget> widget;
  engine::Ref<ui::UITexture> texture;
  // The check mark, shown while the toggle is on.
  engine::Ref<ui::Sprite> toggle;
  InvitableFriends::InvitableFriend friendInfo;
  bool hasFriend = false;
  engine::Ref<FriendsDisplay> friendsDisplay;
  ui::UITexture::Picture myTexture;
  int myGroupId = -1;
  bool isFetchingTexture = false;

  void Init(const InvitableFriends::InvitableFriend& shown, int groupId, engine::Ref<FriendsDisplay> display);
  bool IsToggleOn() const { return toggleOn_; }
  void SetToggle(bool on);
  void OnEnable() override;
  // Picture downloads started so far.
  int picturesAsked() const { return picturesAsked_; }

  static engine::Ref<FriendsButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

 private:
  void OnTextureComplete(ZbServerRequestsBackend::ServerRequest& request);
  bool toggleOn_ = false;
  int picturesAsked_ = 0;
};
