#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/seasons/PlayerDB.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One roster player of the player list: index, flag and name; a click starts a free match against
// the player (no energy, no season event, no coins).
class PlayerListItem : public engine::Component {
 public:
  engine::Ref<ui::Label> indexLabel;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> flagSprite;
  const PlayerDB::TournamentPlayer* player = nullptr;

  void Init(const PlayerDB::TournamentPlayer& shown, int index);
  void OnClick();
};
