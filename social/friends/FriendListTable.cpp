#include "social/friends/FriendListTable.h"

#include <algorithm>
#include <cmath>

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/UITools.h"
#include "social/friends/FriendsButton.h"
#include "social/friends/FriendsDisplay.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

using engine::Vector3;

float FriendListTable::panelWidth() const { return scrollView ? scrollView->clipSize.x : 0.0f; }
float FriendListTable::panelHeight() const { return scrollView ? scrollView->clipSize.y : 0.0f; }

float FriendListTable::rowScale() const {
  if (!rowTemplate || rowTemplate->width() <= 0) return 1.0f;
  return (panelWidth() - xPadding) / static_cast<float>(rowTemplate->width());
}

float FriendListTable::rowHeight() const {
  return rowTemplate ? rowScale() * static_cast<float>(rowTemplate->height()) : 0.0f;
}

int FriendListTable::totalRowsInView() const {
  const float step = rowHeight() + yPadding;
  if (step <= 0.0f) return paddingRows;
  return paddingRows + static_cast<int>(std::ceil(panelHeight() / step));
}

int FriendListTable::FriendCount() const { return myFriends ? static_cast<int>(myFriends->data.size()) : 0; }

std::vector<engine::Ref<FriendsButton>> FriendListTable::ButtonsOf(const engine::Ref<ui::Widget>& row) const {
  std::vector<engine::Ref<FriendsButton>> buttons;
  if (!row) return buttons;
  const auto transform = row->gameObject()->transform();
  for (int i = 0; i < transform->childCount(); ++i) {
    if (auto button = transform->GetChild(i)->gameObject()->GetComponent<FriendsButton>()) buttons.push_back(button);
  }
  return buttons;
}

void FriendListTable::ShowFriendsTable(const InvitableFriends& friends, int groupId,
                                       engine::Ref<FriendsDisplay> display) {
  myFriends = friends;
  activeDisplay = std::move(display);
  activeGroupId = groupId;
  const int friendCount = FriendCount();
  engine::Log::Info("ShowFriendsTable: " + std::to_string(friendCount));
  if (!scrollView) return;
  const auto panel = scrollView->transform();
  panel->SetLocalPosition(Vector3());
  topRowIndex = 0;
  const int count = std::min(totalRowsInView() * buttonsInRow, friendCount);
  const float height = rowHeight();
  const float halfPanel = panelHeight() * 0.5f;
  const int perRow = std::max(buttonsInRow, 1);
  for (int k = 0; k < count; ++k) {
    const int r = k / perRow;
    if (r >= static_cast<int>(rows.size())) rows.push_back(BuildRow(scrollView->gameObject(), ZbFormat::IndexName(r)));
    const engine::Ref<ui::Widget> row = rows[static_cast<size_t>(r)];
    if (!row) continue;
    row->SetDimensions(static_cast<int>(panelWidth() - xPadding), static_cast<int>(height));
    row->transform()->SetLocalPosition(Vector3(0, halfPanel - (height + yPadding) * static_cast<float>(r - 1), 0));
    const auto buttons = ButtonsOf(row);
    const size_t slot = static_cast<size_t>(k % perRow);
    if (slot < buttons.size()) {
      buttons[slot]->Init(myFriends->data[static_cast<size_t>(k)], activeGroupId, activeDisplay);
      buttons[slot]->gameObject()->SetActive(true);
    }
    // Off and on again, so that its buttons' activation starts their pictures.
    row->gameObject()->SetActive(false);
    row->gameObject()->SetActive(true);
  }
  const int usedRows = count > 0 ? (count - 1) / perRow + 1 : 0;
  if (usedRows > 0) {
    const auto buttons = ButtonsOf(rows[static_cast<size_t>(usedRows - 1)]);
    for (size_t j = static_cast<size_t>((count - 1) % perRow) + 1; j < buttons.size(); ++j)
      buttons[j]->gameObject()->SetActive(false);
  }
  // Rows of a longer list shown before are not kept: the recycling counts on every row.
  while (static_cast<int>(rows.size()) > usedRows) {
    if (rows.back()) {
      rows.back()->gameObject()->SetActive(false);
      engine::Object::Destroy(rows.back()->gameObject());
    }
    rows.pop_back();
  }
  if (!rows.empty() && rows.front()) {
    const float firstY = rows.front()->transform()->localPosition().y;
    Vector3 position = panel->localPosition();
    position.y -= firstY - halfPanel + height * 0.5f;
    panel->SetLocalPosition(position);
  }
  scrollViewLastPosition = panel->localPosition();
}

void FriendListTable::Update() {
  if (FriendCount() == 0 || !scrollView || rows.empty()) return;
  const auto panel = scrollView->transform();
  const Vector3 position = panel->localPosition();
  if (position.y == scrollViewLastPosition.y) return;
  const float d = position.y - scrollViewLastPosition.y;
  const int c = d >= 0 ? -1 : 1;
  const float height = rowHeight();
  const float top = panelHeight() * 0.5f - position.y;
  const float bottom = -panelHeight() * 0.5f - position.y;
  const int perRow = std::max(buttonsInRow, 1);
  const int rowCount = static_cast<int>(rows.size());
  const auto edgeRow = [&] { return c > 0 ? rows.front() : rows.back(); };
  const auto outerEdge = [&] {
    const auto edge = edgeRow();
    return edge ? edge->transform()->localPosition().y + static_cast<float>(c) * height * 0.5f : 0.0f;
  };
  // Each step moves one row, so a list of n rows never takes more than n steps per shown row.
  for (int guard = 0; guard < rowCount * 64; ++guard) {
    const float edgeY = outerEdge();
    const bool inside = c > 0 ? edgeY < top : edgeY > bottom;
    if (!inside) break;
    if (c > 0 && topRowIndex <= 0) break;
    if (c < 0 && (topRowIndex + rowCount) * perRow >= FriendCount()) break;
    scrollViewLastPosition = position;
    const engine::Ref<ui::Widget> edge = edgeRow();
    engine::Ref<ui::Widget> reused;
    if (c > 0) {
      reused = rows.back();
      rows.pop_back();
      rows.insert(rows.begin(), reused);
    } else {
      reused = rows.front();
      rows.erase(rows.begin());
      rows.push_back(reused);
    }
    if (!reused || !edge) break;
    Vector3 place = reused->transform()->localPosition();
    place.y = edge->transform()->localPosition().y + static_cast<float>(c) * (height + yPadding);
    reused->transform()->SetLocalPosition(place);
    topRowIndex -= c;
    const int rowPlace = c > 0 ? 0 : rowCount - 1;
    const auto buttons = ButtonsOf(reused);
    for (size_t j = 0; j < buttons.size(); ++j) {
      const int index = static_cast<int>(j) + perRow * (rowPlace + topRowIndex);
      engine::Log::Info("friend index: " + std::to_string(index));
      if (index >= 0 && index < FriendCount()) {
        buttons[j]->Init(myFriends->data[static_cast<size_t>(index)], activeGroupId, activeDisplay);
        buttons[j]->gameObject()->SetActive(true);
      } else {
        buttons[j]->gameObject()->SetActive(false);
      }
    }
  }
}

engine::Ref<ui::Widget> FriendListTable::BuildRow(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name) const {
  const auto go = UITools::Child(parent, name);
  auto row = go->AddComponent<ui::Widget>();
  const int width = rowTemplate ? rowTemplate->width() : 640;
  const int height = rowTemplate ? rowTemplate->height() : 120;
  row->SetDimensions(width, height);
  const int perRow = std::max(buttonsInRow, 1);
  const float cell = static_cast<float>(width) / static_cast<float>(perRow);
  for (int j = 0; j < perRow; ++j) {
    const auto button = FriendsButton::Build(go, ZbFormat::IndexName(j));
    button->transform()->SetLocalPosition(
        Vector3(cell * (static_cast<float>(j) + 0.5f) - static_cast<float>(width) * 0.5f, 0, 0));
  }
  return row;
}

engine::Ref<FriendListTable> FriendListTable::Build(const engine::Ref<engine::GameObject>& parent,
                                                    const std::string& name) {
  const auto go = UITools::Child(parent, name, Vector3(960, 500, 0));
  auto table = go->AddComponent<FriendListTable>();
  const auto view = UITools::Child(go, "View");
  table->scrollView = view->AddComponent<ui::Panel>();
  table->scrollView->clipping = true;
  table->scrollView->clipSize = engine::Vector2(700, 400);
  view->AddComponent<ui::ScrollView>()->movement = ui::ScrollView::Movement::Vertical;
  const auto templateObject = UITools::Child(go, "RowTemplate");
  table->rowTemplate = templateObject->AddComponent<ui::Widget>();
  table->rowTemplate->SetDimensions(670, 120);
  templateObject->SetActive(false);
  return table;
}
