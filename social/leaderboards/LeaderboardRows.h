#pragma once

// The small widgets both leaderboard screens build their lists from: a ranking row (also the
// player bar), a board tab, the prize row of a rank range, the count of players below, the
// winnings panel and the prize header of the league screen. Texts from the back end (names,
// board, league and prize names) are shown escaped, so they cannot carry colour markup.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/TextureRequest.h"
#include "services/models/LeadRecords.h"
#include "social/leaderboards/LeaderboardsAdapter.h"

namespace ui {
class Label;
class Sprite;
class Widget;
class Button;
class UITexture;
}  // namespace ui
namespace engine {
class GameObject;
}
class LeaderboardsLayer;
class NewLeaderboardLayer;

// One ranking row.
class LeaderboardEntry : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LeaderboardEntry";
  engine::Ref<ui::Label> rankLabel, starLabel, nameLabel, rankNameLabel, score;
  engine::Ref<ui::Sprite> flag, bck, highlight, rankBck;
  engine::Ref<ui::UITexture> avatarTexture;
  std::shared_ptr<ZbServerRequestsBackend::TextureRequest> textureRequest;
  float fadeColorToBlack = 0.5f;
  engine::Color playerColour = engine::Color(0.0f, 0.714f, 0.22f, 1.0f);
  engine::Color opponentColour = engine::Color(0.122f, 0.223f, 0.31f, 1.0f);
  std::string playerSprite = "dialog-bck-down";
  std::string opponentSprite = "dialog-bck";

  void InitEntry(const Lead::Leaderboard::Ranking& ranking, bool isPlayer, engine::Color activeColor);
  // The picture download's end; a download this row no longer waits for is ignored.
  void OnRequestComplete(ZbServerRequestsBackend::ServerRequest& request);
  // Picture downloads started so far.
  int picturesAsked() const { return picturesAsked_; }

  // A row under the parent with its labels, sprites and picture.
  static engine::Ref<LeaderboardEntry> Build(const engine::Ref<engine::GameObject>& row);

 private:
  int picturesAsked_ = 0;
};

// One board tab.
class LeaderboardsButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LeaderboardsButton";
  engine::Ref<ui::Label> thisLabel;
  engine::Ref<ui::Widget> thisWidget;
  engine::Ref<ui::Button> thisButton;
  int thisId = 0;
  engine::Ref<LeaderboardsLayer> leadLayer;
  engine::Ref<NewLeaderboardLayer> newLeadLayer;
  engine::Color active = engine::Color(0.078f, 0.216f, 0.302f, 1.0f);
  engine::Color inactive = engine::Color(0.255f, 0.596f, 0.808f, 1.0f);

  void InitButton(const std::string& buttonName, int buttonId, bool isActive);
  void OnClick();
  void Deactivate();
  bool isActive() const { return isActive_; }

 private:
  void Colour(bool isActive);
  bool isActive_ = false;
};

// The prize row above a rank range of a segmented board.
class LeaderboardSegmentedPrizeEntry : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LeaderboardSegmentedPrizeEntry";
  engine::Ref<ui::Label> prizeLabel, cashLabel, coinsLabel, tokensLabel;
  engine::Ref<ui::Sprite> background, backgroundTop;

  void Init(const Lead::SegmentedLeaderboard::RankRange& rankRange, engine::Color colorBck, engine::Color colorTop);
};

// The row that counts the players below the last place shown.
class EntriesBehindPlayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EntriesBehindPlayer";
  engine::Ref<ui::Label> label;
  void ChangeText(const std::string& text);
};

// The player's winnings on the active board.
class WinningsDisplayLayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "WinningsDisplayLayer";
  engine::Ref<ui::Label> place, coins, cash;
  // None: "No Winnings", "0", "0".
  void UpdateWinnings(const LeaderboardsAdapter::ClientPrize* prize);
};

// The header of a rank range on the league screen: its prize name and its coins and cash.
class PrizeHeader : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PrizeHeader";
  engine::Ref<ui::Label> prizeName, prizeRewards;
  engine::Ref<ui::Sprite> background;
  void Init(const std::string& name, int coins, int cash, engine::Color activeColor);
};

// Widgets the row builders share.
namespace leaderboard_rows {
// A sprite that names no atlas (screen_parts::AddSprite names "UI"), its name last.
engine::Ref<ui::Sprite> AddSpriteWithoutAtlas(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                              engine::Vector3 position, int width, int height,
                                              const std::string& sprite);
// The running position as eight decimal digits ("00000003").
std::string RowName(int position);
// Puts the children in the order of their names, for the table to lay them out in that order.
void SortChildrenByName(const engine::Ref<engine::GameObject>& table);
}  // namespace leaderboard_rows
