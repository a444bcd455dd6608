/*
 * Builds a scrolling list of the roster and fills it each time the layer is enabled. Build
 * registers the row template and creates the hidden layer; OnEnable then brings the rows in items
 * up to date, adds those still lacking and has the table lay them out. Rows are kept between
 * openings, and row i shows the player at position i.
 */
#include "progression/seasons/PlayerListLayer.h"

#include <string>

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/PlayerListItem.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using screen_parts::AddLabel;

// The row template. The texts stay empty here because Init fills them for each player, and the
// click goes to the item on the same object.
void BuildItem(engine::Ref<engine::GameObject> root) {
  auto item = root->AddComponent<PlayerListItem>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("white");
  background->SetDimensions(900, 90);
  root->AddComponent<ui::Collider>();
  const engine::Ref<PlayerListItem> clicked = item;
  root->AddComponent<ui::Button>()->onClick.push_back([clicked] {
    if (clicked) clicked->OnClick();
  });
  item->indexLabel = AddLabel(root, "Index", "", {-380, 0, 0}, 0, {80, 50});
  item->flagSprite = UITools::Child(root, "Flag", {-260, 0, 0})->AddComponent<ui::Sprite>();
  item->flagSprite->SetAtlas("UI");
  item->flagSprite->SetSpriteName("flag");
  item->flagSprite->SetDimensions(90, 60);
  item->nameLabel = AddLabel(root, "Name", "", {60, 0, 0}, 0, {520, 50});
}

}  // namespace

engine::Ref<PlayerListLayer> PlayerListLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  // OnEnable creates rows by this name, so the template must be known before the layer is first
  // shown.
  engine::Templates::Register(kItemTemplate, &BuildItem);
  auto go = UITools::Child(parent, "PlayerListLayer");
  // Made inactive before the layer is added, so the layer is not shown while its table is still
  // unset.
  go->SetActive(false);
  auto layer = go->AddComponent<PlayerListLayer>();
  auto back = UITools::Child(go, "Background", {960, 540, 0})->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("white");
  back->SetDimensions(1920, 1080);
  back->SetColor({0.08f, 0.1f, 0.16f, 1});
  back->SetDepth(-1);
  AddLabel(go, "Title", "", {960, 1010, 0}, 0, {800, 50})->SetText("Players");
  auto view = UITools::Child(go, "View", {960, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  // The 900 wide rows leave 50 on each side of the 1000 wide clip area.
  clip->clipSize = engine::Vector2(1000, 820);
  view->AddComponent<ui::ScrollView>();
  // The table lays its cells out rightwards and down from its corner: the rows (900 wide) centred.
  layer->table = UITools::Child(view, "Table", {-450, 400, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->table->padding = engine::Vector2(0, 8);
  return layer;
}

void PlayerListLayer::OnEnable() {
  const std::shared_ptr<PlayerDB> roster = PlayerDB::instance();
  if (!roster) return;
  for (size_t i = 0; i < roster->players.size(); ++i) {
    // Rows are created only beyond those already held; on later openings the existing ones are
    // filled again.
    if (i >= items.size()) {
      const engine::Ref<engine::GameObject> go =
          table ? engine::Templates::Instantiate(kItemTemplate, table->transform()) : engine::Ref<engine::GameObject>();
      // Without a table or a template instance the loop ends, but the rows made so far still reach
      // the layout below.
      if (!go) break;
      items.push_back(go->GetComponent<PlayerListItem>());
    }
    const engine::Ref<PlayerListItem>& item = items[i];
    item->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    item->gameObject()->SetActive(true);
    // Repeated on each opening because the row holds a pointer into the roster, and a reloaded
    // roster has its players at other addresses.
    item->Init(roster->players[i], static_cast<int>(i));
  }
  // Runs once after the loop, when all the rows are active and filled, instead of once per row.
  if (table) table->Reposition();
}
