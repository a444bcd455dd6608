#include "shell/menu/MenuGameStage.h"

#include "engine/AudioListener.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/rules/TableTennisHitTargets.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "screens/UITools.h"
#include "shell/menu/TableTennisMainNavigation.h"

void MenuGameStage::Prepare(const std::string& /*arenaName*/) {
  const engine::Ref<TableTennisMainNavigation> navigation = TableTennisMainNavigation::instance();
  if (navigation) {
    if (navigation->characterView) navigation->characterView->ShowGame();
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
  }
  DestroyContent();
  content_ = MatchSceneContent::Build();
  // The game is heard from its own camera while it shows.
  if (navigation) {
    navigation->inGameAudioListener = content_->camera ? content_->camera->GetComponent<engine::AudioListener>()
                                                       : engine::Ref<engine::AudioListener>();
    navigation->OnGameShown(true);
  }
  // The game screen starts the match itself, with the parameters it made: the configured game
  // types stay off, as the start script's own start leaves them.
  content_->starter->startOnAwake = false;
  if (navigation) navigation->gameStartScript = content_->starter;
  for (const TableTennisGameStartScript::GameTypeConfig& config : content_->starter->gameTypes) {
    if (config.gameType) config.gameType->gameObject()->SetActive(false);
  }
  if (content_->ui) {
    UITools::SetActive(content_->ui->arrow, false);
    UITools::SetActive(content_->ui->tabletopHighlight, false);
  }
}

void MenuGameStage::StartMatch(std::shared_ptr<MatchParameters::MatchParams> params) {
  if (!content_ || !content_->starter) {
    engine::Log::Error("MenuGameStage: the game is not prepared");
    return;
  }
  // The start script applies the arena look the parameters name.
  content_->starter->StartMatch(std::move(params));
}

void MenuGameStage::ResumeWithBalls(int balls) {
  if (!content_ || !content_->root) return;
  if (const auto targets = content_->root->GetComponentInChildren<TableTennisHitTargets>())
    targets->ResumeGameWithBalls(balls);
}

void MenuGameStage::Clear() {
  DestroyContent();
  if (const engine::Ref<TableTennisMainNavigation> navigation = TableTennisMainNavigation::instance()) {
    navigation->gameStartScript = {};
    if (navigation->characterView) navigation->characterView->HideGame();
    navigation->OnGameShown(false);
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    // The menu's training lesson goes on after its training game.
    if (MenuParameters::InitParameters()->showTrainingTutorial && navigation->trainingTutorial) {
      navigation->trainingTutorial->AdvanceTutorial();
    }
  }
}

void MenuGameStage::DestroyContent() {
  if (!content_) return;
  if (content_->starter) content_->starter->DestroyInstantiatedSceneObjects();
  if (content_->root) engine::Object::Destroy(content_->root);
  content_.reset();
}
