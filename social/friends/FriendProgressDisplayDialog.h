#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Table;
}  // namespace ui
namespace engine {
class GameObject;
}
class FriendDetailedProgressCard;
class FriendProfileButton;

// The career map's dialog of one stage's friends, a card per friend. Cards are made once per index
// and reused; the first is aligned to the left of the scroll view once per showing. The map opens
// it nowhere yet: it is built closed with the career map.
class FriendProgressDisplayDialog : public UILayer {
 public:
  static constexpr const char* kTypeName = "FriendProgressDisplayDialog";

  engine::Ref<ui::Label> stageNameLabel;
  engine::Ref<ui::ScrollView> scrollView;
  engine::Ref<ui::Table> table;
  // Cards made so far, never fewer.
  std::vector<engine::Ref<FriendDetailedProgressCard>> progressCardButtons;
  bool isAligned = false;

  // Fills a card per avatar, hides the rest and pushes the dialog modally.
  void Show(const std::vector<engine::Ref<FriendProfileButton>>& buttons, const std::string& stageName);
  void Update() override;

  // The dialog under the root, hidden.
  static engine::Ref<FriendProgressDisplayDialog> Build(const engine::Ref<engine::GameObject>& root,
                                                        const std::string& name);
};
