/*
 * Plays one training from the command line as a state machine stepped once a frame: open the
 * training tab, press the training's button, wait for the game screen, play, then report and quit.
 * Prepare and Register both have to run before the menu loads, the first because it chooses the
 * scene, the second because the scene's loaded event creates the component. The phases share one
 * tapper, and Update steps a running tap before it looks at the phase, so a phase can start a tap
 * and judge the outcome the next time it runs.
 */
#include "shell/HeadlessTraining.h"

#include <ctime>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/GameScreen.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingButton.h"
#include "progression/character/TrainingConfig.h"
#include "progression/character/TrainingListLayer.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "shell/HeadlessTaps.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

// Holds the running instance, by which Register tells a menu that loads again from the first one.
engine::Ref<HeadlessTraining>& Run() {
  static engine::Ref<HeadlessTraining> run;
  return run;
}

void Fail(const std::string& message, int exitCode) {
  engine::Log::Error(message);
  engine::Application::Quit(exitCode);
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// "2026-06-01 10:30" of local wall-clock ticks.
std::string LocalTime(int64_t ticks) {
  const std::time_t seconds =
      static_cast<std::time_t>((ticks - engine::WallClock::kUnixEpochTicks) / engine::WallClock::kTicksPerSecond);
  std::tm parts{};
  // The ticks already hold local time, so the UTC conversion prints them as they are; localtime_r
  // would apply the zone a second time.
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// Skill trainings come first, then attribute trainings: "A, B" for one of each, and an empty
// string for none.
std::string Names(const TrainingConfig& config) {
  std::string names;
  for (const auto* list : {&config.skillTrainings, &config.attributeTrainings}) {
    for (const TrainingConfig::Training& t : *list) names += (names.empty() ? "" : ", ") + t.trainingName;
  }
  return names;
}

}  // namespace

// True for an empty name as well, which Prepare then turns down with its error.
bool HeadlessTraining::Requested() { return engine::CommandLine::Option("training").has_value(); }

bool HeadlessTraining::Prepare() {
  const std::optional<std::string> name = engine::CommandLine::Option("training");
  if (!name || name->empty()) {
    engine::Log::Error("Invalid --training: give a training's name");
    return false;
  }
  // Checked before "scene" is set below, or the command's own value would be refused here. A
  // second Prepare on the same options fails for that reason.
  for (const char* other : {"scene", "match", "career", "online"}) {
    if (engine::CommandLine::Option(other)) {
      engine::Log::Error("--training starts in the menu: leave out --" + std::string(other));
      return false;
    }
  }
  engine::CommandLine::Set("scene", std::string(ScreenNavigation::kMenuScene));
  // A frame limit given on the command line is kept; the default applies when there is none.
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessTraining::Register() {
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    // The event fires for other scenes too, and again when the menu returns; the check of Run()
    // keeps it to one component.
    if (!Requested() || scene != ScreenNavigation::kMenuScene || Run()) return;
    auto go = engine::GameObject::Create("HeadlessTraining");
    engine::Object::DontDestroyOnLoad(go);
    Run() = go->AddComponent<HeadlessTraining>();
    Run()->trainingName = engine::CommandLine::Option("training").value_or("");
  });
}

bool HeadlessTraining::OpenScreen() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (!nav || !nav->loadingOver) return false;
  const std::shared_ptr<TrainingConfig> config = TrainingConfig::instance();
  const TrainingConfig::Training* training = config ? config->FindTraining(trainingName) : nullptr;
  if (!training) {
    // An unknown name ends the run before this component has tapped a control.
    Fail("No training '" + trainingName + "': the trainings are " + (config ? Names(*config) : std::string()), 2);
    phase_ = Phase::Done;
    return false;
  }
  // The tap at the end of this method shows its effect here: once it is done, the next call finds
  // the tab active and returns true.
  if (Active(nav->trainingView.trainingLayer)) return true;
  if (!HeadlessTaps::BackToMainMenu(tapper_)) return false;
  // The menu's Training entry, as a player taps it: the training tab lists every training.
  tapper_.Tap("MainMenu/Trainings", "Trainings", [] {
    const engine::Ref<TableTennisMainNavigation> now = TableTennisMainNavigation::instance();
    return now && Active(now->trainingView.trainingLayer);
  });
  return false;
}

void HeadlessTraining::Press() {
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  std::vector<engine::Ref<TrainingButton>> buttons;
  if (nav && Active(nav->trainingView.trainingLayer)) {
    for (const auto& list : nav->trainingView.trainingLayer->GetComponentsInChildren<TrainingListLayer>()) {
      buttons.insert(buttons.end(), list->trainingButtons.begin(), list->trainingButtons.end());
    }
  }
  engine::Ref<TrainingButton> button;
  for (const auto& b : buttons) {
    // Buttons that are not showing are passed over; if two visible ones carry the name, the later
    // one wins.
    if (b && Active(b->gameObject()) && b->training.trainingName == trainingName) button = b;
  }
  if (!button) {
    ControlTapper::Stop("Cannot tap the button of training '" + trainingName + "' on " +
                        ControlTapper::CurrentScreen() + ": it is missing");
    phase_ = Phase::Done;
    return;
  }
  // Kept for the WaitGame phase, which reads the refusal text from it.
  pressed_ = button;
  tapper_.Tap(ControlTapper::PathOf(button->gameObject()), "the game screen", [button] {
    const engine::Ref<GameScreen> screen = GameScreen::instance();
    // A refusal ends the tap as done, so that WaitGame can report its text; otherwise the tap
    // would go on waiting for a game screen that does not open.
    return !button || !button->lastRefusal.empty() || (screen && Active(screen->gameObject()));
  });
  phase_ = Phase::WaitGame;
  frames_ = 0;
}

void HeadlessTraining::Play() {
  const engine::Ref<GameScreen> screen = GameScreen::instance();
  // The trainer's words before the game: begin.
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  // Looked for on each frame of the phase, ahead of the result, so a message that appears late is
  // confirmed too.
  if (trainer && trainer->dialogSceneObject && trainer->dialogSceneObject->activeInHierarchy() && trainer->okLabel) {
    tapper_.Tap(ControlTapper::PathOf(trainer->okLabel->transform()->parent()->gameObject()), "the training game",
                [trainer] { return !trainer || !trainer->dialogSceneObject->activeInHierarchy(); });
    return;
  }
  // Without stats there is no result yet: the phase stays and asks again on the next frame.
  if (!screen || !screen->lastStats) return;
  const auto& result = *screen->lastStats;
  const int64_t finish = ZbPlayerSettings::instance().Model().timeToTrainingFinished;
  // The cast drops the fraction, so a bonus of 7.9 would read 7%.
  engine::Log::Report("Training: " + trainingName + " stars " + std::to_string(result.stars) + ", bonus " +
                      std::to_string(static_cast<int>(result.bonusPercent)) + "%, finishes " + LocalTime(finish));
  engine::Application::Quit(0);
  phase_ = Phase::Done;
}

void HeadlessTraining::Update() {
  if (phase_ == Phase::Done || engine::Application::quitRequested()) return;
  // A running tap goes first; what follows it is judged once it is done.
  if (tapper_.busy()) {
    HeadlessTaps::Step(tapper_);
    return;
  }
  switch (phase_) {
    case Phase::OpenScreen:
      if (OpenScreen()) {
        phase_ = Phase::Press;
        waitFrames_ = 5;
      }
      break;
    case Phase::Press:
      // From 5 the counter goes to 4, 3, 2 and 1, breaking each time, then reaches 0 and the press
      // happens on the fifth update of this phase.
      if (waitFrames_ > 0 && --waitFrames_ > 0) break;
      Press();
      break;
    case Phase::WaitGame:
      // Read ahead of the game screen, so a refused start quits with its message and does not run
      // into the timeout below.
      if (pressed_ && !pressed_->lastRefusal.empty()) {
        engine::Log::Report("Training " + trainingName + " cannot start: " + pressed_->lastRefusal);
        engine::Application::Quit(kRefusedExitCode);
        phase_ = Phase::Done;
        break;
      }
      // The header's spend animations, then the game screen.
      if (const engine::Ref<GameScreen> screen = GameScreen::instance(); screen && Active(screen->gameObject())) {
        phase_ = Phase::Playing;
      } else if (++frames_ > 600) {
        // Updates spent in the tap are not counted. After it, 600 updates without the screen are
        // let pass and the next one gives up.
        Fail("The game screen of '" + trainingName + "' did not open", 1);
        phase_ = Phase::Done;
      }
      break;
    case Phase::Playing: Play(); break;
    case Phase::Done: break;
  }
}
