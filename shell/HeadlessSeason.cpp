/*
 * Drives one season match from the menu to the result and back to the calendar, as a state machine
 * that Update advances once per frame. A running tap takes precedence over the phases, so each
 * phase sees the screen as the last tap left it. The event and stage noted when the event is
 * pressed are compared with the player's progress after the match to tell a win from a loss. While
 * Play is tapped, the registered match loader is replaced by one that notes the call, and it is
 * put back afterwards.
 */
#include "shell/HeadlessSeason.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/SeasonEventButton.h"
#include "progression/seasons/SeasonIntervalDisplay.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "shell/HeadlessTaps.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Button.h"

namespace {

// Holds the single driver. Register tests it, because the menu scene loads a second time after the
// match and would otherwise start another run.
engine::Ref<HeadlessSeason>& Run() {
  static engine::Ref<HeadlessSeason> run;
  return run;
}

// Leaves phase_ as it is: the quit request, tested at the head of Update, stops the run. Callers
// still have to return by themselves.
void Fail(const std::string& message, int exitCode) {
  engine::Log::Error(message);
  engine::Application::Quit(exitCode);
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// Looked up at each use and not kept, as the run leaves the menu scene for the match and comes
// back to it.
engine::Ref<CareerSeasonLayer> Calendar() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  return nav && nav->seasonLayer ? nav->seasonLayer->GetComponent<CareerSeasonLayer>()
                                 : engine::Ref<CareerSeasonLayer>();
}

void LoadThroughNavigation(std::shared_ptr<MatchParameters::MatchParams> params) {
  if (const engine::Ref<ScreenNavigation> navigation = ScreenNavigation::instance()) {
    navigation->LoadTableTennisMatch(std::move(params));
  }
}

}  // namespace

bool HeadlessSeason::Requested() { return engine::CommandLine::Flag("season"); }

bool HeadlessSeason::Prepare() {
  if (const std::optional<std::string> value = engine::CommandLine::Option("season"); value && !value->empty()) {
    engine::Log::Error("--season takes no value (given '" + *value + "')");
    return false;
  }
  // Tested before "scene" is set below, which would otherwise trip this check itself.
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--season starts in the menu: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(ScreenNavigation::kMenuScene));
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessSeason::Register() {
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    if (!Requested() || scene != ScreenNavigation::kMenuScene || Run()) return;
    auto go = engine::GameObject::Create("HeadlessSeason");
    // The driver has to outlive the change from menu to match and back, since it carries the
    // event, the stage and the phase across.
    engine::Object::DontDestroyOnLoad(go);
    Run() = go->AddComponent<HeadlessSeason>();
  });
}

// Called on each idle frame until it returns true, and takes at most one step towards the calendar
// per call. The call that taps Seasons still returns false; a later one finds the layer active.
// After the match it serves again, and returns without a tap if the calendar already shows.
bool HeadlessSeason::OpenCalendar() {
  if (!HeadlessTaps::PassStartScreens(tapper_)) return false;
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (Active(nav->seasonLayer)) return true;
  if (!HeadlessTaps::BackToMainMenu(tapper_)) return false;
  // The menu's Seasons entry, as a player taps it.
  tapper_.Tap("MainMenu/SeasonsButton", "CareerSeasonLayer", [] {
    const engine::Ref<TableTennisMainNavigation> now = TableTennisMainNavigation::instance();
    return now && Active(now->seasonLayer);
  });
  return false;
}

void HeadlessSeason::PressEvent() {
  const engine::Ref<CareerSeasonLayer> calendar = Calendar();
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  if (!calendar || !calendar->centeredRow || progress == nullptr) {
    Fail("The season calendar shows no current interval", 1);
    return;
  }
  // The first event of the current month that is not over yet.
  for (const engine::Ref<SeasonEventButton>& button : calendar->centeredRow->eventButtons) {
    if (!button || !button->gameObject()->activeSelf() || button->seasonEvent == nullptr || button->isEventFinished) {
      continue;
    }
    // An event without an entry counts as being at stage 0. The stage is noted now because
    // ReportResult needs its value from before the match.
    const TournamentCareerStats::ActiveEvent* entry = progress->GetActiveEvent(button->seasonEvent->namedEventId);
    eventId_ = static_cast<int>(button->seasonEvent->namedEventId);
    stageIndex_ = entry != nullptr ? entry->stageIndex : 0;
    tapper_.Tap(ControlTapper::PathOf(button->gameObject()), "SeasonTournamentLayer", [] {
      const engine::Ref<CareerSeasonLayer> now = Calendar();
      return now && now->tournamentLayer && Active(now->tournamentLayer->gameObject());
    });
    phase_ = Phase::PressPlay;
    // Counted only after the tap is done, as Update does not reach the phases while the tapper is
    // busy.
    waitFrames_ = kEventLookFrames;
    return;
  }
  // Exit code 2 is kept for this case, a calendar with nothing left to play, apart from the 1 of a
  // missing screen.
  Fail("Every event of season " + std::to_string(progress->GetActiveSeasonId()) + " interval " +
           std::to_string(progress->GetActiveIntervalId()) + " is finished",
       2);
}

// Runs twice. The first call swaps the loader and asks for the tap; the second comes once the
// tapper is idle, restores the loader and decides by loading_ and lastRefusal how to go on.
void HeadlessSeason::PressPlay() {
  const engine::Ref<CareerSeasonLayer> calendar = Calendar();
  const engine::Ref<SeasonTournamentLayer> screen =
      calendar ? calendar->tournamentLayer : engine::Ref<SeasonTournamentLayer>();
  if (!screen) {
    Fail("The event screen is gone", 1);
    return;
  }
  if (!watching_) {
    // The registered loader, watched for the tap and put back after it.
    using Loader = Seam<SeasonTournamentLayer::MatchLoader>;
    // Kept before Emplace replaces it, so that exactly this loader can be put back.
    registered_ = Loader::Share();
    watching_ = true;
    loading_ = false;
    const engine::Ref<HeadlessSeason> self(this);
    Loader::Emplace([self](std::shared_ptr<MatchParameters::MatchParams> params) {
      if (self) self->loading_ = true;
      LoadThroughNavigation(std::move(params));
    });
    // The tap counts as answered by a load or by a refusal. It also ends when the driver or the
    // screen is gone, so the wait does not hang on a dead object.
    tapper_.Tap(ControlTapper::PathOf(screen->gameObject()) + "/PlayButton", "the event's match",
                [self, screen] { return !self || self->loading_ || !screen || !screen->lastRefusal.empty(); });
    return;
  }
  Seam<SeasonTournamentLayer::MatchLoader>::Reset(registered_);
  registered_.reset();
  watching_ = false;
  if (loading_) {
    phase_ = Phase::Playing;
    return;
  }
  // A refusal is an answer of the game and not a broken screen, so it is reported with its own
  // text and exit code instead of going through Fail.
  if (!screen->lastRefusal.empty()) {
    engine::Log::Report("Season event " + std::to_string(eventId_) + " cannot start: " + screen->lastRefusal);
    engine::Application::Quit(kGateExitCode);
    phase_ = Phase::Done;
    return;
  }
  Fail("Season event " + std::to_string(eventId_) + " did not start", 1);
  phase_ = Phase::Done;
}

void HeadlessSeason::OnDestroy() {
  // watching_ is true only between the two calls of PressPlay. Outside that span registered_ is
  // empty, and passing it on would replace the registered loader with nothing.
  if (!watching_) return;
  watching_ = false;
  Seam<SeasonTournamentLayer::MatchLoader>::Reset(registered_);
}

void HeadlessSeason::ReportResult() {
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  const std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::InitParameters();
  const SeasonDefinitions::SeasonEvent* event = params ? SeasonDefinitions::SeasonEvent::Of(*params) : nullptr;
  if (progress == nullptr || event == nullptr) {
    Fail("The season match has no event", 1);
    return;
  }
  // Progress is looked up by namedEventId, the win and play counts by eventDefinitionId; the two
  // are not interchangeable.
  const TournamentCareerStats::ActiveEvent* entry = progress->GetActiveEvent(event->namedEventId);
  // A win shows as a higher stage: noted at 2 and now 3 is won, still 2 is lost.
  const bool won = entry != nullptr && entry->stageIndex > stageIndex_;
  const TournamentCareerStats::GenericEventStats* stats = progress->GetStatsForEvent(event->eventDefinitionId);
  engine::Log::Report("Season result: event " + std::to_string(eventId_) + " stage " + std::to_string(stageIndex_) +
                      (won ? " won" : " lost") + ", wins " + std::to_string(stats ? stats->numberOfWins : 0) +
                      ", played " + std::to_string(stats ? stats->timesPlayed : 0));
  resultShown_ = true;
}

void HeadlessSeason::FinishMatch() {
  // The result screen after the match: the result is booked; continue once its control shows.
  const engine::Ref<MultiplayerGameDone> done = engine::Object::FindObjectOfType<MultiplayerGameDone>();
  // Polled on each frame of the match scene. The tap waits for the animation's end and for the
  // control to be active.
  if (!done || !done->gameObject()->activeSelf() || !done->animFinished || !done->touchToContinue ||
      !done->touchToContinue->activeSelf()) {
    return;
  }
  if (!resultShown_) ReportResult();
  if (phase_ == Phase::Done) return;
  tapper_.Tap(ControlTapper::PathOf(done->touchToContinue), ScreenNavigation::kMenuScene,
              [] { return engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene; });
  // Set as soon as the tap is asked for; the new phase gets its first turn only when the tapper is
  // idle again.
  phase_ = Phase::BackToCalendar;
}

void HeadlessSeason::ReportCalendar() {
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  engine::Log::Report("Season: season " + std::to_string(progress ? progress->GetActiveSeasonId() : 0) + " interval " +
                      std::to_string(progress ? progress->GetActiveIntervalId() : 0));
  engine::Application::Quit(0);
  phase_ = Phase::Done;
}

void HeadlessSeason::Update() {
  if (phase_ == Phase::Done || engine::Application::quitRequested()) return;
  // A running tap goes first; what follows it is judged once it is done.
  if (tapper_.busy()) {
    HeadlessTaps::Step(tapper_);
    return;
  }
  switch (phase_) {
    case Phase::OpenCalendar:
      if (OpenCalendar()) {
        phase_ = Phase::PressEvent;
        waitFrames_ = 5;
      }
      break;
    case Phase::PressEvent:
      // With 5 set, four frames pass and the fifth goes on; with 0 there is no wait. The second
      // call of PressPlay therefore follows its tap directly.
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressEvent();
      break;
    case Phase::PressPlay:
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      PressPlay();
      break;
    case Phase::Playing:
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMatchScene) FinishMatch();
      break;
    case Phase::BackToCalendar:
      // The scene is tested first, so OpenCalendar does not look for menu controls while another
      // scene is active.
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMenuScene && OpenCalendar()) ReportCalendar();
      break;
    case Phase::Done: break;
  }
}
