/*
 * Builds the tutorial's game type under the given parent, together with its chain of lessons. One
 * helper creates each step and appends it, so the order of the calls in Build is the order of
 * play. The aiming step alone gets further data, its target areas.
 */
#include "matchscene/rules/TutorialScene.h"

#include "matchscene/rules/DefenseAndAttackShotsAimTutorial.h"
#include "matchscene/rules/DefenseShotReturnTutorial.h"
#include "matchscene/rules/ReturnBallTutorial.h"
#include "matchscene/rules/ShowServeTutorial.h"
#include "matchscene/rules/ShowTimingTutorial.h"
#include "matchscene/rules/SummaryTutorial.h"
#include "matchscene/rules/TutorialGameType.h"

namespace {

template <class T>
engine::Ref<T> AddStep(TutorialGameType& gameType, const char* name, Tutorial::TutorialType type) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, gameType.transform());
  // Deactivated before the component is added, so that the lesson doesn't come alive ahead of its
  // turn.
  go->SetActive(false);
  engine::Ref<T> step = go->AddComponent<T>();
  step->type = type;
  gameType.tutorials.push_back(step);
  return step;
}

// An area on the coach's half in fractions of the half table: across (-1..1) and from the net.
HighlightDefinition Area(float x, float y, float width, float height) {
  HighlightDefinition area;
  area.useTableDimensions = true;
  // The position is the area's centre. Area(-0.5, 0.55, 1.0, 0.9) therefore reaches from 0.55 -
  // 0.45 = 0.1 to 0.55 + 0.45 = 1.0 of the half's depth, leaving a strip at the net free.
  area.positionOnTable = {x, y};
  area.width = width;
  area.height = height;
  return area;
}

}  // namespace

engine::Ref<TutorialGameType> TutorialScene::Build(const engine::Ref<engine::GameObject>& parent) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("TutorialGameType", parent->transform());
  engine::Ref<TutorialGameType> gameType = go->AddComponent<TutorialGameType>();
  using Type = Tutorial::TutorialType;
  AddStep<ReturnBallTutorial>(*gameType, "ReturnBallTutorial", Type::ReturnBallFirst);
  AddStep<ShowServeTutorial>(*gameType, "ShowServeTutorial", Type::ShowServe);
  AddStep<ShowTimingTutorial>(*gameType, "ShowTimingTutorial", Type::ShowTiming);
  AddStep<DefenseShotReturnTutorial>(*gameType, "DefenseShotReturnTutorial", Type::DefenseShotReturn);
  engine::Ref<DefenseAndAttackShotsAimTutorial> aim = AddStep<DefenseAndAttackShotsAimTutorial>(
      *gameType, "DefenseAndAttackShotsAimTutorial", Type::DefenseAndAttackAimShots);
  // Two deep areas, the left and then the right half of the coach's side.
  aim->markerSetups = {Area(-0.5f, 0.55f, 1.0f, 0.9f), Area(0.5f, 0.55f, 1.0f, 0.9f)};
  // Stays last: when this step ends, the chain ends.
  AddStep<SummaryTutorial>(*gameType, "SummaryTutorial", Type::ReturnBallMultiple);
  return gameType;
}
