#include "shell/HeadlessCareer.h"

#include <charconv>
#include <string>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchEndScreens.h"
#include "presentation/screens/CareerWinDialog.h"
#include "presentation/screens/StatsDisplay.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/seasons/TournamentLayer.h"
#include "progression/seasons/TournamentStageButton.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Button.h"
#include "ui/Widget.h"

namespace {

// The one run of the process; the shown-listener and the scene hook find it here.
engine::Ref<HeadlessCareer>& Run() {
  static engine::Ref<HeadlessCareer> run;
  return run;
}

std::optional<int> StageOption() {
  const std::optional<std::string> text = engine::CommandLine::Option("stage");
  if (!text) return std::nullopt;
  int value = -1;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < 0) return -1;
  return value;
}

void Fail(const std::string& message, int exitCode) {
  engine::Log::Error(message);
  engine::Application::Quit(exitCode);
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

bool HeadlessCareer::Requested() { return engine::CommandLine::Flag("career"); }

bool HeadlessCareer::Prepare() {
  if (const std::optional<std::string> value = engine::CommandLine::Option("career"); value && !value->empty()) {
    engine::Log::Error("--career takes no value (given '" + *value + "')");
    return false;
  }
  if (const std::optional<int> stage = StageOption(); stage && *stage < 0) {
    engine::Log::Error("Invalid --stage value '" + *engine::CommandLine::Option("stage") + "': a stage's index from 0");
    return false;
  }
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--career starts in the menu: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(ScreenNavigation::kMenuScene));
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessCareer::ReportResult(const MatchEndScreen& shown) {
  const engine::Ref<HeadlessCareer> run = Run();
  if (!run || run->resultShown_) return;
  run->resultShown_ = true;
  const bool won = shown.activeStars > 0;
  engine::Log::Report("Career result: stage " + std::to_string(run->playedStage_) + (won ? " won" : " lost") +
                      ", stars " + std::to_string(shown.activeStars) + ", new stars " + std::to_string(shown.newStars) +
                      ", coins +" + std::to_string(shown.coins));
  run->continueDelay_ = 30;
}

void HeadlessCareer::Register() {
  Seam<MatchEndScreens::Shown>::Emplace(&HeadlessCareer::ReportResult);
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    if (!Requested() || scene != ScreenNavigation::kMenuScene || Run()) return;
    auto go = engine::GameObject::Create("HeadlessCareer");
    engine::Object::DontDestroyOnLoad(go);
    Run() = go->AddComponent<HeadlessCareer>();
    Run()->stage = StageOption();
  });
}

bool HeadlessCareer::OpenMap() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (!nav || !nav->loadingOver) return false;
  if (Active(nav->careerLayer)) return true;
  // The menu's career tab, as a player presses it.
  if (const engine::Ref<engine::GameObject> tab = engine::GameObject::Find("SingleplayerTab")) {
    if (const engine::Ref<ui::Button> button = tab->GetComponent<ui::Button>()) button->OnClick();
  } else if (nav->careerLayer) {
    nav->Push(nav->careerLayer, false, true);
  }
  return false;
}

void HeadlessCareer::PressStage() {
  const std::shared_ptr<PlayerCareerStages> asset = PlayerCareerStages::instance();
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  const engine::Ref<PlayerCareerLayer> layer =
      nav && nav->careerLayer ? nav->careerLayer->GetComponent<PlayerCareerLayer>() : engine::Ref<PlayerCareerLayer>();
  if (!asset || asset->stages.empty() || !layer) {
    Fail("The career has no stages to play", 1);
    return;
  }
  const int count = static_cast<int>(asset->stages.size());
  const int reached = PlayerCareer::instance().maxStageReached;
  const int index = stage.value_or(std::min(reached, count - 1));
  if (index >= count) {
    Fail("No career stage " + std::to_string(index) + ": the career has stages 0 to " + std::to_string(count - 1), 2);
    return;
  }
  const auto& played = asset->stages[static_cast<size_t>(index)];
  if (!played->isActive()) {
    Fail("Career stage " + std::to_string(index) + " (" + played->name + ") is locked: the open stages are 0 to " +
             std::to_string(std::min(reached, count - 1)),
         2);
    return;
  }
  playedStage_ = index;
  const engine::Ref<PlayerCareerButton> button = layer->ButtonForStage(index);
  if (!button) {
    Fail("The career map has no button for stage " + std::to_string(index), 1);
    return;
  }
  if (!played->subStages.empty()) {
    // A tournament: its screen opens, and the player taps its current match a moment later.
    button->OnClick();
    const engine::Ref<TournamentLayer> tournament = layer->tournamentLayer;
    if (!tournament || !Active(tournament->gameObject())) {
      Fail("The tournament screen of career stage " + std::to_string(index) + " did not open", 1);
      return;
    }
    phase_ = Phase::PressMatch;
    waitFrames_ = kTournamentLookFrames;
    return;
  }
  std::string refusal;
  const bool loading = WatchMatchLoad([&] {
    button->OnClick();
    const engine::Ref<PlayerCareerDialog> dialog = layer->dialog;
    if (dialog && Active(dialog->gameObject())) {
      dialog->OnPlay();
      refusal = dialog->lastRefusal;
    }
  });
  // The warning of a strong opponent: the player plays all the same.
  bool warned = false;
  if (!loading && refusal.empty()) {
    warned = WatchMatchLoad([] {
      if (const engine::Ref<TableTennisDialog> question = TableTennisDialog::instance()) question->OnOk();
    });
  }
  Started(loading || warned, refusal);
}

void HeadlessCareer::PressTournamentMatch() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  const engine::Ref<PlayerCareerLayer> layer =
      nav && nav->careerLayer ? nav->careerLayer->GetComponent<PlayerCareerLayer>() : engine::Ref<PlayerCareerLayer>();
  const std::shared_ptr<PlayerCareerStages> asset = PlayerCareerStages::instance();
  const engine::Ref<TournamentLayer> tournament = layer ? layer->tournamentLayer : engine::Ref<TournamentLayer>();
  if (!asset || !tournament || playedStage_ < 0 || playedStage_ >= static_cast<int>(asset->stages.size())) {
    Fail("The tournament screen of career stage " + std::to_string(playedStage_) + " is gone", 1);
    return;
  }
  const auto& played = asset->stages[static_cast<size_t>(playedStage_)];
  const int next = played->stageProgress().stage().playedGames;
  if (next < 0 || next >= static_cast<int>(tournament->stageButtons.size())) {
    Fail("The tournament screen has no match " + std::to_string(next), 1);
    return;
  }
  const engine::Ref<TournamentStageButton> match = tournament->stageButtons[static_cast<size_t>(next)];
  const bool loading = WatchMatchLoad([&] { match->OnClick(); });
  Started(loading, match->lastMessage);
}

bool HeadlessCareer::WatchMatchLoad(const std::function<void()>& press) {
  // The registered loader, watched for the press and put back after it.
  using Loader = Seam<PlayerCareerLayer::MatchLoader>;
  const Loader::Handle registered = Loader::Share();
  bool loading = false;
  Loader::Emplace([&loading, registered](std::shared_ptr<MatchParameters::MatchParams> params) {
    loading = true;
    if (registered) (*registered)(std::move(params));
  });
  press();
  Loader::Reset(registered);
  return loading;
}

void HeadlessCareer::Started(bool loading, const std::string& refusal) {
  if (loading) {
    phase_ = Phase::Playing;
    return;
  }
  if (!refusal.empty()) {
    engine::Log::Report("Career stage " + std::to_string(playedStage_) + " cannot start: " + refusal);
    engine::Application::Quit(kGateExitCode);
    phase_ = Phase::Done;
    return;
  }
  Fail("Career stage " + std::to_string(playedStage_) + " did not start", 1);
}

void HeadlessCareer::FinishMatch() {
  // The statistics after a classic match: continue once its control shows.
  if (const engine::Ref<StatsDisplay> stats = engine::Object::FindObjectOfType<StatsDisplay>()) {
    if (stats->gameObject()->activeSelf() && stats->touchToContinue &&
        stats->touchToContinue->gameObject()->activeSelf()) {
      stats->OnDoneClick();
    }
  }
  // The trainer's message after a loss, whose button goes back to the menu.
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  if (trainer && trainer->dialogSceneObject && trainer->dialogSceneObject->activeInHierarchy()) {
    ReportResult({});
    trainer->OnOk();
    phase_ = Phase::BackToMap;
    return;
  }
  if (!resultShown_) return;
  if (continueDelay_ > 0 && --continueDelay_ > 0) return;
  if (const engine::Ref<CareerWinDialog> result = engine::Object::FindObjectOfType<CareerWinDialog>()) {
    result->OnContinue();
  }
  phase_ = Phase::BackToMap;
}

void HeadlessCareer::ReportMap() {
  PlayerCareer& career = PlayerCareer::instance();
  engine::Log::Report("Career map: current stage " + std::to_string(career.maxStageReached) + ", total stars " +
                      std::to_string(career.TotalNumberOfStars()));
  engine::Application::Quit(0);
  phase_ = Phase::Done;
}

void HeadlessCareer::Update() {
  switch (phase_) {
    case Phase::OpenMap:
      if (OpenMap()) {
        phase_ = Phase::PressStage;
        waitFrames_ = 5;
      }
      break;
    case Phase::PressStage:
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressStage();
      break;
    case Phase::PressMatch:
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressTournamentMatch();
      break;
    case Phase::Playing:
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMatchScene) {
        FinishMatch();
      } else if (resultShown_ && engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene) {
        // A result that went back to the menu by itself (a loss that sends the player to train).
        phase_ = Phase::BackToMap;
      }
      break;
    case Phase::BackToMap:
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene && OpenMap()) ReportMap();
      break;
    case Phase::Done: break;
  }
}
