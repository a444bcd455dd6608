/*
 * Runs one career stage as a per-frame state machine: Update lets a running tap finish, then acts
 * on phase_, and each phase queues the next tap or moves on. Prepare must set the options and
 * Register must hook the scene load before the menu scene opens, because that load creates the
 * driver. While stage controls are tapped, the match loader is swapped for one that raises
 * loading_, and Started judges the outcome and puts the loader back. The match result arrives from
 * outside through ReportResult, which finds the driver by Run() and sets the flag FinishMatch
 * waits for.
 */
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
#include "shell/HeadlessTaps.h"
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

// Has three outcomes: no value when the option is absent, the index when it is usable, and -1 for
// anything else. "7" gives 7, while "7x", "-2", an empty text and a number too large for int all
// give -1.
std::optional<int> StageOption() {
  const std::optional<std::string> text = engine::CommandLine::Option("stage");
  if (!text) return std::nullopt;
  int value = -1;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < 0) return -1;
  return value;
}

// Quitting is a request, not an exit, so the caller must return by itself. Update does nothing
// once the request stands, which lets PressStage fail without changing phase_.
void Fail(const std::string& message, int exitCode) {
  engine::Log::Error(message);
  engine::Application::Quit(exitCode);
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

bool HeadlessCareer::Requested() { return engine::CommandLine::Flag("career"); }

// Checks every option before setting one, so a refusal leaves the command line as it was. The
// scene check has to precede the Set below it, and a second call would be refused because the
// first has filled in the scene.
bool HeadlessCareer::Prepare() {
  if (const std::optional<std::string> value = engine::CommandLine::Option("career"); value && !value->empty()) {
    engine::Log::Error("--career takes no value (given '" + *value + "')");
    return false;
  }
  // The -1 of StageOption ends here, so PressStage has to check the upper bound but not the sign.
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

// Reached from the end screen's seam and from FinishMatch; resultShown_ lets the first call
// through and drops later ones, so the line is printed once.
void HeadlessCareer::ReportResult(const MatchEndScreen& shown) {
  const engine::Ref<HeadlessCareer> run = Run();
  if (!run || run->resultShown_) return;
  run->resultShown_ = true;
  // Winning is read from the stars alone: 3 stars print "won", 0 stars print "lost".
  const bool won = shown.activeStars > 0;
  engine::Log::Report("Career result: stage " + std::to_string(run->playedStage_) + (won ? " won" : " lost") +
                      ", stars " + std::to_string(shown.activeStars) + ", new stars " + std::to_string(shown.newStars) +
                      ", coins +" + std::to_string(shown.coins));
  run->continueDelay_ = 30;
}

void HeadlessCareer::Register() {
  Seam<MatchEndScreens::Shown>::Emplace(&HeadlessCareer::ReportResult);
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    // The menu scene loads again after the match. The check of Run() keeps the existing driver
    // then, with its phase and played stage, instead of starting the career over.
    if (!Requested() || scene != ScreenNavigation::kMenuScene || Run()) return;
    auto go = engine::GameObject::Create("HeadlessCareer");
    // The driver has to outlive the change from the menu to the match and back, since its fields
    // carry the run across those scenes.
    engine::Object::DontDestroyOnLoad(go);
    Run() = go->AddComponent<HeadlessCareer>();
    Run()->stage = StageOption();
  });
}

// Meant to be called on each free frame until it gives true. A call that gives false may have
// queued a tap, which Update finishes before it asks again.
bool HeadlessCareer::OpenMap() {
  if (!HeadlessTaps::PassStartScreens(tapper_)) return false;
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (Active(nav->careerLayer)) return true;
  // The menu's career tab, as a player taps it.
  tapper_.Tap("MainMenu/Tabs/SingleplayerTab", "PlayerCareerLayer", [] {
    const engine::Ref<TableTennisMainNavigation> now = TableTennisMainNavigation::instance();
    return now && Active(now->careerLayer);
  });
  return false;
}

// Looked up afresh at each use, because the menu is left for the match and loaded again; the
// result is an empty reference while there is no menu or map.
static engine::Ref<PlayerCareerLayer> CareerLayer() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  return nav && nav->careerLayer ? nav->careerLayer->GetComponent<PlayerCareerLayer>()
                                 : engine::Ref<PlayerCareerLayer>();
}

// Exit code 1 stands for a career or map that lacks something the run needs, 2 for a stage that
// the given progress or option does not allow.
void HeadlessCareer::PressStage() {
  const std::shared_ptr<PlayerCareerStages> asset = PlayerCareerStages::instance();
  const engine::Ref<PlayerCareerLayer> layer = CareerLayer();
  if (!asset || asset->stages.empty() || !layer) {
    Fail("The career has no stages to play", 1);
    return;
  }
  const int count = static_cast<int>(asset->stages.size());
  const int reached = PlayerCareer::instance().maxStageReached;
  // Progress can point past the last stage, so the default is clamped: with 12 stages and 12
  // reached, index 11 is played. An index from the option is not clamped and is refused below if
  // too large.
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
  // Set before the first tap, since the tournament step and the messages of Started and
  // ReportResult read it later.
  playedStage_ = index;
  const engine::Ref<PlayerCareerButton> button = layer->ButtonForStage(index);
  if (!button) {
    Fail("The career map has no button for stage " + std::to_string(index), 1);
    return;
  }
  const std::string path = ControlTapper::PathOf(button->gameObject());
  // The watcher must be in place before the tap, or a load caused by this very tap would go
  // unnoticed.
  WatchLoads();
  if (!played->subStages.empty()) {
    // A tournament: its screen opens, and the player taps its current match a moment later.
    const engine::Ref<PlayerCareerLayer> map = layer;
    tapper_.Tap(path, "TournamentLayer",
                [map] { return map && map->tournamentLayer && Active(map->tournamentLayer->gameObject()); });
    phase_ = Phase::PressMatch;
    waitFrames_ = kTournamentLookFrames;
    return;
  }
  // The conditions hold a reference to the driver and test it, as they are polled in later frames
  // when the driver may be gone.
  const engine::Ref<HeadlessCareer> self(this);
  tapper_.Tap(path, "PlayerCareerDialog", [self] {
    const engine::Ref<PlayerCareerLayer> map = CareerLayer();
    // The stage may load its match without the dialog, so a load ends the wait too; PressPlay then
    // goes straight to Started.
    return (self && self->loading_) || (map && map->dialog && Active(map->dialog->gameObject()));
  });
  phase_ = Phase::PressPlay;
}

void HeadlessCareer::PressPlay() {
  const engine::Ref<PlayerCareerLayer> layer = CareerLayer();
  const engine::Ref<PlayerCareerDialog> dialog = layer ? layer->dialog : engine::Ref<PlayerCareerDialog>();
  if (loading_ || !dialog) {
    // Covers both a match that is loading already and a dialog that is missing, which Started
    // reports as a failure.
    Started(loading_, {});
    return;
  }
  if (const BeforePlay* before = Seam<BeforePlay>::Find()) (*before)();
  const engine::Ref<HeadlessCareer> self(this);
  tapper_.Tap(ControlTapper::PathOf(dialog->gameObject()) + "/PlayButton", "the stage's match", [self, dialog] {
    // The wait ends on a load, a refusal text or the warning question. AnswerWarning sorts out
    // which one it was.
    if (!self) return true;
    if (self->loading_ || (dialog && !dialog->lastRefusal.empty())) return true;
    // The warning of a strong opponent.
    const engine::Ref<TableTennisDialog> question = TableTennisDialog::instance();
    return question && Active(question->YesNoObject);
  });
  phase_ = Phase::AnswerWarning;
}

void HeadlessCareer::PressTournamentMatch() {
  const engine::Ref<PlayerCareerLayer> layer = CareerLayer();
  const std::shared_ptr<PlayerCareerStages> asset = PlayerCareerStages::instance();
  const engine::Ref<TournamentLayer> tournament = layer ? layer->tournamentLayer : engine::Ref<TournamentLayer>();
  // Checked anew because frames have passed since PressStage saw these objects.
  if (!asset || !tournament || playedStage_ < 0 || playedStage_ >= static_cast<int>(asset->stages.size())) {
    Fail("The tournament screen of career stage " + std::to_string(playedStage_) + " is gone", 1);
    return;
  }
  const auto& played = asset->stages[static_cast<size_t>(playedStage_)];
  // The number of games played doubles as the index of the next card: after one game it is 1, the
  // second card. Once every card is played the index equals the list's size and the check below
  // stops the run.
  const int next = played->stageProgress().stage().playedGames;
  if (next < 0 || next >= static_cast<int>(tournament->stageButtons.size())) {
    Fail("The tournament screen has no match " + std::to_string(next), 1);
    return;
  }
  const engine::Ref<TournamentStageButton> match = tournament->stageButtons[static_cast<size_t>(next)];
  // Kept so that Update can read the card's message once the tap is over.
  tappedMatch_ = match;
  const engine::Ref<HeadlessCareer> self(this);
  tapper_.Tap(ControlTapper::PathOf(match->gameObject()), "the tournament's match",
              [self, match] { return !self || self->loading_ || !match || !match->lastMessage.empty(); });
  phase_ = Phase::Playing;
}

void HeadlessCareer::WatchLoads() {
  // A second swap would store the watcher itself as the registered loader, and StopWatching would
  // then put back the wrong one.
  if (watching_) return;
  // The registered loader, watched for the taps and put back after them.
  using Loader = Seam<PlayerCareerLayer::MatchLoader>;
  registered_ = Loader::Share();
  watching_ = true;
  loading_ = false;
  const engine::Ref<HeadlessCareer> self(this);
  // The watcher owns its own handle to the real loader and passes the parameters on, so the match
  // loads as usual while the driver just takes note.
  Loader::Emplace([self, registered = registered_](std::shared_ptr<MatchParameters::MatchParams> params) {
    if (self) self->loading_ = true;
    if (registered) (*registered)(std::move(params));
  });
}

void HeadlessCareer::StopWatching() {
  if (!watching_) return;
  watching_ = false;
  Seam<PlayerCareerLayer::MatchLoader>::Reset(registered_);
  registered_.reset();
}

// The seam is not part of this object, so a driver destroyed in the middle of a tap has to hand
// the loader back here.
void HeadlessCareer::OnDestroy() { StopWatching(); }

// A load wins over a refusal text, and a refusal over the plain failure. The loader is put back
// first, whichever way it goes.
void HeadlessCareer::Started(bool loading, const std::string& refusal) {
  StopWatching();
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
  phase_ = Phase::Done;
}

// Handles at most one screen per call. The statistics tap leaves the phase alone, so the next free
// frame looks for the screen that follows.
void HeadlessCareer::FinishMatch() {
  // The statistics after a classic match: continue once its control shows.
  if (const engine::Ref<StatsDisplay> stats = engine::Object::FindObjectOfType<StatsDisplay>()) {
    if (stats->gameObject()->activeSelf() && stats->touchToContinue &&
        stats->touchToContinue->gameObject()->activeSelf()) {
      tapper_.Tap(ControlTapper::PathOf(stats->touchToContinue->gameObject()), "the result",
                  [stats] { return !stats || !stats->gameObject()->activeSelf(); });
      return;
    }
  }
  // The trainer's message after a loss, whose button goes back to the menu.
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  if (trainer && trainer->dialogSceneObject && trainer->dialogSceneObject->activeInHierarchy() && trainer->okLabel) {
    // No end screen comes with this message, so an empty one stands for the loss; if a result was
    // reported before, the call does nothing.
    ReportResult({});
    // The tap goes to the label's parent object, not to the label.
    tapper_.Tap(ControlTapper::PathOf(trainer->okLabel->transform()->parent()->gameObject()), "the menu", [trainer] {
      return !trainer || !trainer->dialogSceneObject || !trainer->dialogSceneObject->activeInHierarchy();
    });
    phase_ = Phase::BackToMap;
    return;
  }
  if (!resultShown_) return;
  // From 30, the first 29 calls return and the 30th goes on. Frames with a busy tap do not count,
  // because Update does not get here then.
  if (continueDelay_ > 0 && --continueDelay_ > 0) return;
  if (const engine::Ref<CareerWinDialog> result = engine::Object::FindObjectOfType<CareerWinDialog>()) {
    tapper_.Tap(ControlTapper::PathOf(result->gameObject()) + "/Continue", ScreenNavigation::kMenuScene,
                [] { return engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene; });
  }
  // Also reached when no result dialog is found; the next phase then waits for the menu scene
  // without a tap.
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
  if (phase_ == Phase::Done || engine::Application::quitRequested()) return;
  // A running tap goes first; what follows it is judged once it is done.
  if (tapper_.busy()) {
    HeadlessTaps::Step(tapper_);
    return;
  }
  switch (phase_) {
    case Phase::OpenMap:
      if (OpenMap()) {
        phase_ = Phase::PressStage;
        // Counts down from 5 in the next phase: four frames pass and the fifth presses the stage.
        waitFrames_ = 5;
      }
      break;
    case Phase::PressStage:
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressStage();
      break;
    case Phase::PressPlay: PressPlay(); break;
    case Phase::AnswerWarning: {
      const engine::Ref<PlayerCareerLayer> layer = CareerLayer();
      const std::string refusal = layer && layer->dialog ? layer->dialog->lastRefusal : std::string();
      const engine::Ref<TableTennisDialog> question = TableTennisDialog::instance();
      if (!loading_ && refusal.empty() && question && Active(question->YesNoObject)) {
        // The warning of a strong opponent: the player plays all the same.
        tapper_.Tap(ControlTapper::PathOf(question->YesNoObject) + "/Yes", "the stage's match",
                    [self = engine::Ref<HeadlessCareer>(this)] { return !self || self->loading_; });
        phase_ = Phase::Playing;
        break;
      }
      Started(loading_, refusal);
      break;
    }
    case Phase::PressMatch:
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressTournamentMatch();
      break;
    case Phase::Playing:
      // Playing has two parts. While the loader is still watched, the last tap has yet to be
      // judged; Started ends the watch, and the scene checks below take over from the next frame.
      if (watching_) {
        // After the last tap that should have loaded the match.
        Started(loading_, !loading_ && tappedMatch_ ? tappedMatch_->lastMessage : std::string());
        break;
      }
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMatchScene) {
        FinishMatch();
      } else if (resultShown_ && engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene) {
        // A result that went back to the menu by itself (a loss that sends the player to train).
        phase_ = Phase::BackToMap;
      }
      break;
    case Phase::BackToMap:
      // The scene test must come first, as OpenMap would otherwise try menu taps while the match
      // scene is still active.
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene && OpenMap()) ReportMap();
      break;
    case Phase::Done: break;
  }
}
