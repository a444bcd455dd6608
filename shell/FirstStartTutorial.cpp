/*
 * Links a decision taken before the main loop to what happens when the tutorial match ends.
 * PrepareRun may fill in the autopilot and frame options, and records in a function-local static
 * that it lifted the limit. MatchComplete reads that flag much later and, only if it is set,
 * leaves behind an object that counts frames and then quits the application. PrepareRun therefore
 * has to come first.
 */
#include "shell/FirstStartTutorial.h"

#include <filesystem>
#include <string>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisMatchController.h"

namespace {

bool& LimitLifted() {
  static bool lifted = false;
  return lifted;
}

// Ends the run a set number of frames after it was made (kept across scene loads).
class RunEnd : public engine::Component {
 public:
  int framesLeft = FirstStartTutorial::kFramesAfterTutorial;
  void Update() override {
    // Counting from 600, the first 599 updates return here and the 600th ends the run.
    if (--framesLeft > 0) return;
    engine::Log::Info("First start done");
    engine::Application::Quit();
    SetEnabled(false);
  }
};

}  // namespace

void FirstStartTutorial::PrepareRun() {
  if (engine::CommandLine::Option("scene") || engine::CommandLine::Flag("match")) return;
  // A value already given is kept, so the autopilot can still be turned off; the default is set
  // before AutopilotRequested is asked below.
  if (!engine::CommandLine::Option("autopilot", "TT_AUTOPILOT"))
    engine::CommandLine::Set("autopilot", std::string("1"));
  // Without the autopilot (turned off on purpose) the tutorial would wait for touches forever.
  if (engine::CommandLine::Option("frames") || !TableTennisHumanPlayer::AutopilotRequested()) return;
  std::error_code error;
  const std::filesystem::path saved = std::filesystem::path(engine::Application::persistentDataPath()) / "player.bytes";
  // With an error_code, a failed lookup gives false instead of throwing, so it counts as no saved
  // player.
  if (std::filesystem::exists(saved, error)) return;
  engine::CommandLine::Set("frames", std::string("0"));
  LimitLifted() = true;
}

bool FirstStartTutorial::frameLimitLifted() { return LimitLifted(); }

std::optional<MatchEndScreen> FirstStartTutorial::MatchComplete(MatchControllerInterface& /*match*/) {
  engine::Log::Info("First start: the tutorial is done, marking it shown");
  Seam<MatchEndServices>::Value().MarkTutorialShown();
  if (frameLimitLifted()) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("FirstStartRunEnd");
    go->AddComponent<RunEnd>();
    engine::Object::DontDestroyOnLoad(go);
  }
  TableTennisMatchController::LeaveToMenu();
  return std::nullopt;
}
