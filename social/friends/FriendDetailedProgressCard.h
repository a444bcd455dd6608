#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UITexture.h"

namespace ui {
class Label;
}
namespace engine {
class GameObject;
}
class FriendProfileButton;

// One friend in the stage's friends dialog: the full name and the picture of the career map's
// avatar it mirrors, following that avatar's picture as it arrives.
class FriendDetailedProgressCard : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendDetailedProgressCard";

  engine::Ref<ui::Label> name;
  engine::Ref<ui::UITexture> texture;
  engine::Ref<FriendProfileButton> friendProfileButton;

  // Mirrors the avatar (and stops listening to the one mirrored before), then shows itself.
  void Init(const engine::Ref<FriendProfileButton>& button);
  void SetTexture(const ui::UITexture::Picture& picture);

  // A hidden card under the parent with its name and picture.
  static engine::Ref<FriendDetailedProgressCard> Build(const engine::Ref<engine::GameObject>& parent,
                                                       const std::string& name);
};
