#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class TournamentLayer;

// One match of a tournament stage's list: its sub-stage's title, both flags, the stars of a
// played match, the prize of a match never won, and a left button that counts down to the current
// match ("Starts: ", then "Starts Now!") or offers "Start Here" at the best place reached before.
// A tap starts the current match when it is due; for coins it skips the wait or continues from
// the best place.
class TournamentStageButton : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  using SubStageDefinition = StageDefinition::SubStageDefinition;
  using TimeSpan = PlayerCareerStageDefinition::TimeSpan;

  struct ColorScheme {
    engine::Color color{1, 1, 1, 1};
    engine::Color textColor{0, 0, 0, 1};
    std::string styleNamePrefix;
  };

  // What a tap offers for coins.
  struct Offer {
    enum class Kind { None, Continue, EarlyStart };
    Kind kind = Kind::None;
    int neededCoins = 0;
  };

  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> leftButtonLabel;
  engine::Ref<ui::Label> prizeLabel;
  engine::Ref<ui::Sprite> flag1Sprite;
  engine::Ref<ui::Sprite> flag2Sprite;
  engine::Ref<ui::Sprite> lockSprite;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> prize;
  engine::Ref<engine::GameObject> starsObject;
  engine::Ref<engine::GameObject> versusObject;
  std::vector<engine::Ref<ui::Sprite>> stars;
  std::vector<engine::Ref<ui::Label>> textLabels;
  std::vector<engine::Ref<ui::Sprite>> bckSprites;
  // Not yet played, played, locked.
  std::vector<ColorScheme> colors;

  std::shared_ptr<StageDefinition> stage;
  int index = 0;
  engine::Ref<TournamentLayer> tournamentLayer;
  // The text of the dialog the last tap opened; empty when the tap started the match.
  std::string lastMessage;

  // The sub-stage shown; null before Init.
  const SubStageDefinition* substage() const;

  void Init(engine::Ref<TournamentLayer> layer, std::shared_ptr<StageDefinition> shownStage, int subStageIndex);
  void SetColorScheme(const ColorScheme& col);
  void UpdateActiveMatch();
  // The coins offer a tap on this button makes now.
  Offer CurrentOffer() const;
  void OnClick();

 private:
  engine::Routine DoUpdateActiveMatch();
  void OnOfferAnswer(bool yes, int neededCoins);
  std::string countdown_;
};
