#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "screens/navigation/UILayer.h"
#include "social/leaderboards/LeaderboardsAdapter.h"

namespace ui {
class Label;
class Sprite;
class Table;
class ScrollView;
class Widget;
class Particle2D;
}  // namespace ui

// One row of the prizes pop-up: a board's prize, its league name and what it pays.
class WinningsEntry : public engine::Component {
 public:
  static constexpr const char* kTypeName = "WinningsEntry";
  engine::Ref<ui::Label> prizeName, compName, winnings, coinsLabel, cashLabel, diamondLabel;
  engine::Ref<engine::GameObject> coinsObject, cashObject;
  engine::Ref<ui::Sprite> background, backgroundTop;

  void Init(const LeaderboardsAdapter::ClientPrize& prize, const std::string& competition, engine::Color color,
            engine::Color colorTop);
};

// The pop-up that shows what the player won, one row per board, with a cheer in its header.
class PrizesPopUpLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "PrizesPopUpLayer";
  static constexpr const char* kRowTemplate = "WinningsEntryRow";
  struct Winnings {
    int coins = 0;
    int cash = 0;
    int tokens = 0;
    void Add(const LeaderboardsAdapter::ClientPrize& prize);
  };
  // An effect that celebrates the currencies it marks with a positive amount.
  struct WinningsParticle : Winnings {
    engine::Ref<ui::Particle2D> particle;
    bool isActive(const Winnings& w) const;
  };
  // Board name and prize, in board order; two boards of one name are two entries.
  using CompPrizes = std::vector<std::pair<std::string, LeaderboardsAdapter::ClientPrize>>;

  engine::Ref<ui::Label> subHeader;
  engine::Ref<ui::Table> prizesTable;
  engine::Ref<ui::ScrollView> prizesView;
  engine::Ref<ui::Widget> dialogWidget;
  int heightForSingleEntry = 420;
  int heightForMultipleEntries = 512;
  std::string preamble = "Congrats!";
  std::vector<WinningsParticle> particles;
  std::vector<engine::Ref<WinningsEntry>> winningsEntries;
  std::function<void()> onCompleteDelegate;
  Winnings totalWinnings;

  static engine::Ref<PrizesPopUpLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void Init(const CompPrizes& compPrizes, std::function<void()> onComplete);
  void UpdateHeader();
  // Rows shown by the last Init.
  int shownRows() const { return shownRows_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int shownRows_ = 0;
};
