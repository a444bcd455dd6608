#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "services/models/FriendsRecords.h"

namespace ui {
class Panel;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}
class FriendsDisplay;
class FriendsButton;

// A long friend list in a fixed set of reused rows: the rows that fit the view plus paddingRows,
// each of buttonsInRow friend buttons. As the panel scrolls, a row leaving one edge moves to the
// other and shows the friends there. The picker holds one, but nothing fills it yet.
class FriendListTable : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendListTable";

  float xPadding = 30.0f;
  float yPadding = 10.0f;
  int paddingRows = 2;
  // The scroll view's panel: its clip size is the view, its local position moves as it scrolls.
  engine::Ref<ui::Panel> scrollView;
  // The row every row is made like (its size); each row holds buttonsInRow friend buttons.
  engine::Ref<ui::Widget> rowTemplate;
  int buttonsInRow = 2;
  engine::Ref<FriendsDisplay> activeDisplay;
  int activeGroupId = -1;
  // Top to bottom on the screen.
  std::vector<engine::Ref<ui::Widget>> rows;
  std::optional<InvitableFriends> myFriends;
  engine::Vector3 scrollViewLastPosition;
  // The list row shown by the first row.
  int topRowIndex = -1;

  float rowScale() const;
  float rowHeight() const;
  int totalRowsInView() const;

  void ShowFriendsTable(const InvitableFriends& friends, int groupId, engine::Ref<FriendsDisplay> display);
  // Does nothing.
  engine::Ref<ui::Widget> CreateTableRow(engine::Vector3, engine::Ref<ui::Widget>) { return nullptr; }
  // Recycles rows while the panel has scrolled.
  void Update() override;

  // A row of buttonsInRow hidden friend buttons under the parent, as big as the template.
  engine::Ref<ui::Widget> BuildRow(const engine::Ref<engine::GameObject>& parent, const std::string& name) const;
  // The table under the parent with its clipping panel and hidden row template.
  static engine::Ref<FriendListTable> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

 private:
  float panelWidth() const;
  float panelHeight() const;
  std::vector<engine::Ref<FriendsButton>> ButtonsOf(const engine::Ref<ui::Widget>& row) const;
  int FriendCount() const;
};
