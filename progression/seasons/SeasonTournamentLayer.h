#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "match/setup/MatchParameters.h"
#include "progression/seasons/Events.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class CompetitorCard;

// The season event screen: the event, the stage to play and the player against the opponent the
// stage's tier picks, with a play button that starts the match for a fixed energy price. An
// exhibition plays its first stage's first opponent with the event's own rules; without one it
// cannot be started.
class SeasonTournamentLayer : public UILayer {
 public:
  // The seam where season and roster matches are loaded (the game's scene loading, filled at
  // start-up).
  struct MatchLoader : SeamCall<void(std::shared_ptr<MatchParameters::MatchParams>)> {
    using SeamCall::SeamCall;
  };

  int energyCost = 10;
  engine::Ref<ui::Sprite> headerSprite;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> subheaderLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Color starOffColor{0.3f, 0.3f, 0.3f, 1.0f};
  std::vector<engine::Ref<CompetitorCard>> cards;  // the player, then the opponent
  engine::Ref<ui::Label> playButtonLabel;

  std::shared_ptr<const SeasonDefinitions::SeasonEvent> activeEvent;
  const Events::EventDefinition* eventDefinition = nullptr;
  const Events::EventStage::StageTier* activeTier = nullptr;
  const PlayerDB::TournamentPlayer* opponentDefinition = nullptr;
  // Why the last press on play started nothing (empty when it started the match).
  std::string lastRefusal;

  // Builds the screen (hidden) under parent.
  static engine::Ref<SeasonTournamentLayer> Build(const engine::Ref<engine::GameObject>& parent);
  static void LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params);

  // Stores the event and pushes the screen.
  void ShowWithEvent(const SeasonDefinitions::SeasonEvent& event);
  void Init(const SeasonDefinitions::SeasonEvent* event);
  void OnEnable() override { Init(activeEvent.get()); }
  void Update() override;

  bool CanPlay() const;
  void OnStartMatch();
  // Developer operations: a result without a match. Bound to no control of the game's menu.
  void OnWinButtonPressed();
  void OnLoseButtonPressed();

  // Lights stars 0 .. starsCount, the others take the off colour.
  static void SetStarsCount(const std::vector<engine::Ref<ui::Sprite>>& stars, engine::Color offColor, int starsCount);

 private:
  void RecordWithoutMatch(bool isWin);
};
