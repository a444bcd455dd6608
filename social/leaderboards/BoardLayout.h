/*
 * Creates the widget tree shared by two board screens and stores the pieces in the layer's own
 * fields. Being a template, it ties the layers to no common base, but each must have fields with
 * the names and types assigned here. The prizes panel comes back through a reference parameter, so
 * the caller chooses where to keep it. Parts that depend on loaded data start hidden, and the
 * function adds no handlers: showing and filling them is left to the layer.
 */
#pragma once

#include "engine/GameObject.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace leaderboard_rows {

// What both board screens lay out alike: the tab strip, the scrolled list with its row of the
// players behind, the player's bar and its not-ranked stand-in, the first three prizes on
// prizesPanel, the countdown and the league name.
template <class Layer>
void BuildBoardLayout(const engine::Ref<engine::GameObject>& go, Layer* layer,
                      engine::Ref<engine::GameObject>& prizesPanel) {
  auto tabs = UITools::Child(go, "Tabs", {960, 900, 0});
  auto tabClip = tabs->AddComponent<ui::Panel>();
  tabClip->clipping = true;
  tabClip->clipSize = engine::Vector2(1500, 100);
  layer->tabView = tabs->AddComponent<ui::ScrollView>();
  // Starts at the left edge of the strip, half of its 1500 width from the centre.
  layer->tabTable = UITools::Child(tabs, "Table", {-750, 0, 0})->AddComponent<ui::Table>();
  layer->tabTable->padding = engine::Vector2(10, 0);
  auto list = UITools::Child(go, "List", {960, 500, 0});
  auto listClip = list->AddComponent<ui::Panel>();
  listClip->clipping = true;
  listClip->clipSize = engine::Vector2(1450, 620);
  layer->leadView = list->AddComponent<ui::ScrollView>();
  // The window reaches from -725 to 725 and from -310 to 310, so the rows start 25 units in from
  // the left and 10 below the top.
  layer->leadTable = UITools::Child(list, "Table", {-700, 300, 0})->AddComponent<ui::Table>();
  layer->leadTable->columns = 1;
  layer->leadTable->padding = engine::Vector2(0, 4);
  // A child of the table itself, so it takes a place in the column among the entries and scrolls
  // with them. It stays hidden until the layer has something to put in it.
  const engine::Ref<engine::GameObject> behind = UITools::Child(layer->leadTable->gameObject(), "Behind");
  behind->AddComponent<ui::Sprite>()->SetDimensions(1400, 60);
  layer->behindPlayer = behind->AddComponent<EntriesBehindPlayer>();
  layer->behindPlayer->label = screen_parts::AddLabel(behind, "Label", "", {}, 0, {600, 50});
  behind->SetActive(false);
  // The bar and the not-ranked notice below share the position (960, 140). Both start hidden, and
  // showing both at once would draw one over the other.
  layer->leadEntryObject = UITools::Child(go, "PlayerBar", {960, 140, 0});
  layer->playerEntry = LeaderboardEntry::Build(layer->leadEntryObject);
  layer->leadEntryObject->SetActive(false);
  const engine::Ref<engine::GameObject> notRanked = UITools::Child(go, "NotRankedBar", {960, 140, 0});
  layer->leadEntryUnavailableObject = notRanked;
  notRanked->AddComponent<ui::Sprite>()->SetDimensions(1400, 90);
  screen_parts::AddLabel(layer->leadEntryUnavailableObject, "Text", "Play online to get a place", {}, 0, {800, 50});
  layer->leadEntryUnavailableObject->SetActive(false);
  prizesPanel = UITools::Child(go, "Prizes", {1700, 600, 0});
  // The three amounts sit 100 units apart under the currency icon, with "0" as the text until real
  // prizes are set.
  layer->prizeFirst = screen_parts::AddLabel(prizesPanel, "First", "0", {0, 100, 0}, 0, {200, 50});
  layer->prizeSecond = screen_parts::AddLabel(prizesPanel, "Second", "0", {0, 0, 0}, 0, {200, 50});
  layer->prizeThird = screen_parts::AddLabel(prizesPanel, "Third", "0", {0, -100, 0}, 0, {200, 50});
  layer->WinCurrency = AddSpriteWithoutAtlas(prizesPanel, "Currency", {0, 180, 0}, 60, 60, "money 4");
  prizesPanel->SetActive(false);
  // The timer and the league name are left active, unlike the bars and prizes, but their texts are
  // empty and nothing shows until the layer fills them.
  layer->timerObject = UITools::Child(go, "Timer", {1500, 1000, 0});
  layer->timerLabel = screen_parts::AddLabel(layer->timerObject, "Label", "", {}, 0, {500, 50});
  layer->leagueNameLabel = screen_parts::AddLabel(go, "League", "", {960, 1000, 0}, 0, {700, 50});
}

}  // namespace leaderboard_rows
