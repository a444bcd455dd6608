/*
 * Gives game types their shared defaults: pausing by way of the engine's time scale, handing a
 * decided point to the match, and access to the in-match display. A point waits in one optional
 * slot until the match takes it, and the display component is cast once in SetDisplay into the two
 * views that the accessors hand out.
 */
#include "matchscene/rules/TableTennisGameTypeBase.h"

#include "engine/Time.h"
#include "match/controller/PointDisplay.h"
#include "match/controller/TrainingDisplay.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"

void TableTennisGameTypeBase::OnPause() {
  if (!match) return;
  // A finished match keeps its clock running, yet the dialog below still opens.
  if (!match->gameDone) engine::Time::SetTimeScale(0.0f);
  if (PointDisplay* display = pointDisplay()) {
    display->ShowPauseDialog("Paused", "Resume Game?", "Resume", "Menu\n(Forfeit Game)");
  }
}

void TableTennisGameTypeBase::OnResume(bool exit) {
  if (exit) {
    engine::Time::SetTimeScale(1.0f);
    TableTennisMatchController::LeaveToMenu();
    return;
  }
  const float scale = match && match->starter ? match->starter->timeScale : 1.0f;
  engine::Time::SetTimeScale(scale);
}

void TableTennisGameTypeBase::Init(engine::Ref<TableTennisMatchController> newMatch,
                                   std::shared_ptr<MatchParameters::MatchParams> /*matchParams*/) {
  match = newMatch;
}

MGameScoreSync TableTennisGameTypeBase::ToGameScoreSync(const AwardPointParams& /*lastPoint*/) {
  MGameScoreSync sync;
  sync.playerTagThatWonPoint = 0;
  return sync;
}

std::optional<AwardPointParams> TableTennisGameTypeBase::TakeDecidedPoint() {
  std::optional<AwardPointParams> point;
  // Swapping with an empty optional clears the slot, so a second call returns nothing; a plain
  // move would leave the slot engaged.
  point.swap(decidedPoint_);
  return point;
}

void TableTennisGameTypeBase::SetDisplay(engine::Ref<engine::Component> displayComponent) {
  displayComponent_ = displayComponent;
  display_ = dynamic_cast<PointDisplay*>(displayComponent_.get());
  trainingDisplay_ = dynamic_cast<TrainingDisplay*>(displayComponent_.get());
}

// The raw pointer is given out only while the Ref still holds its component.
PointDisplay* TableTennisGameTypeBase::pointDisplay() const { return displayComponent_ ? display_ : nullptr; }

TrainingDisplay* TableTennisGameTypeBase::trainingDisplay() const {
  return displayComponent_ ? trainingDisplay_ : nullptr;
}
