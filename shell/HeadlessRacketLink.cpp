/*
 * Plays one side of the racket demonstration scene without a person, through a component that
 * Register adds when that scene loads. Each Update first holds the frame to the wall clock, then
 * advances a tap that is under way, and only with no tap running hands over to Game or Racket,
 * which step through the phases of their role. Next moves from phase to phase, and Finish ends the
 * run with an exit code. Prepare has to come before the main loop, as it selects the scene and
 * checks the script that Register reads again.
 */
#include "shell/HeadlessRacketLink.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/DeviceMotion.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "multiplayer/local/CallibrationControllerLayer.h"
#include "multiplayer/local/CallibrationGameLayer.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/EnableButton.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "multiplayer/local/ServerDetectionLayer.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ServerDisplayButton.h"
#include "multiplayer/local/ServerRolePicker.h"
#include "multiplayer/local/ZbIPAddress.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "screens/ControlTapper.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/HeadlessTaps.h"
#include "shell/ScreenNavigation.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Limit for one wait, not for the whole run: Next sets phaseTime_ back to 0, so the game side may
// spend close to 30 s on the connection, as long again on the calibration and as long again on the
// first sample.
constexpr float kGiveUpSeconds = 30.0f;

// One decimal place, for angles and for the streamed seconds alike: 89.96 gives "90.0". A text of
// more than 31 characters is cut, as snprintf keeps within the buffer.
std::string Degrees(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// False for an empty reference too, so callers can pass scene objects that may be missing.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// A control of a screen, by its name below the screen.
engine::Ref<engine::GameObject> Control(const engine::Component& screen, const char* name) {
  const engine::Ref<engine::Transform> found = screen.transform()->Find(name);
  return found ? found->gameObject() : engine::Ref<engine::GameObject>();
}

// Game and Racket run again on each idle frame and start from the top of the current phase, so
// whatever stands before a phase's last condition is repeated. The tap counters and reportIn_ keep
// taps and report lines from being issued twice.
class HeadlessRacketSide : public engine::Component {
 public:
  // Register fills in both after AddComponent. Start reads neither of them; it only takes the zero
  // point for Pace.
  bool gameRole = true;
  std::vector<engine::DeviceMotion::Key> script;

  void Start() override { start_ = std::chrono::steady_clock::now(); }

  void Update() override {
    // Comes before the early returns, so frames stay on the wall clock during taps, during loading
    // and after the run is over.
    Pace();
    const float dt = engine::Time::unscaledDeltaTime();
    clock_ += dt;
    phaseTime_ += dt;
    if (done_) return;
    if (engine::Application::quitRequested()) {
      done_ = true;
      return;
    }
    // The phase code waits while a tap runs, but phaseTime_ has already been advanced, so the
    // length of a tap counts towards the phase's time.
    if (tapper_.busy()) {
      if (HeadlessTaps::Step(tapper_)) ++tapsDone_;
      // The dialog's texts while the connect tap is on its way.
      if (phase_ == Phase::Connecting) WatchDialog();
      return;
    }
    const auto nav = ServerDetectionNavigation::Current();
    // Time spent loading falls in the Start phase and is dropped by the first Next, so it does not
    // shorten the wait for the other side.
    if (!nav || !nav->loadingOver) return;
    if (gameRole) {
      Game(*nav);
    } else {
      Racket(*nav);
    }
  }

 private:
  // Start and Waiting serve both roles. Calibrating and Following belong to the game side;
  // Connecting, Calibrate and Streaming to the racket side. Each role's switch ignores the other's
  // phases.
  enum class Phase { Start, Waiting, Calibrating, Following, Connecting, Calibrate, Streaming };
  Phase phase_ = Phase::Start;
  float clock_ = 0;
  float phaseTime_ = 0;
  // Used in two ways: the game side counts it down to the next pose line, while the racket side
  // takes 0 as "not reported yet" and 1 as "reported".
  float reportIn_ = 0;
  int lastApplied_ = 0;
  int sentBefore_ = 0;
  std::string dialogText_;
  float quietFor_ = 0;
  bool done_ = false;
  std::chrono::steady_clock::time_point start_;
  double paced_ = 0;

  void Pace() {
    // Sleeps until an absolute moment, the start plus the sum of the frame steps, so a late
    // wake-up does not push back later frames. After 60 steps of 1/60 s the target is 1 s after
    // Start; a target already past causes no sleep.
    paced_ += engine::Time::unscaledDeltaTime();
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(paced_)));
  }

  ControlTapper tapper_;
  int tapsAsked_ = 0;  // taps asked for in this phase
  int tapsDone_ = 0;   // and delivered

  // The one place where phase_ changes, so that time and tap numbers start afresh with each phase.
  // reportIn_ is not reset here: a phase that needs it at 0 depends on the one before.
  void Next(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0;
    tapsAsked_ = 0;
    tapsDone_ = 0;
  }

  // The dialog's texts as the player sees them.
  void WatchDialog() {
    // Compares with the last text reported, so a call on each frame gives one line per change. A
    // hidden dialog leaves dialogText_ alone, and the same text shown again is not repeated.
    if (const auto dialog = TableTennisDialog::instance();
        dialog && dialog->textLabel && Shown(dialog->dialogSceneObject) && dialog->textLabel->text() != dialogText_) {
      dialogText_ = dialog->textLabel->text();
      engine::Log::Report("Racket link: the dialog says \"" + dialogText_ + "\"");
    }
  }

  // The phase's n-th tap (from 1), on the control as a player taps it: true once delivered.
  bool Tapped(int n, const engine::Ref<engine::GameObject>& control) {
    // For n = 2 with the first tap delivered: tapsDone_ is 1, so tapsAsked_ goes to 2, the tap is
    // handed over and false is returned. Update then steps the tapper and raises tapsDone_ to 2,
    // and the next call returns true. Later calls in the phase stay true, which lets the phase run
    // through from its top.
    if (tapsDone_ >= n) return true;
    if (tapsAsked_ < n) {
      tapsAsked_ = n;
      // The condition accepts at once. Whether the tap had its effect is judged by the phase that
      // asked for it, for instance by the link's end point or by the layer's isEntered.
      tapper_.Tap(ControlTapper::PathOf(control), "the tap", [] { return true; });
    }
    return false;
  }

  // Does not leave the calling phase, so callers return after it. done_ keeps the following frames
  // from working the phase again and asking for a second quit.
  void Finish(int code, const std::string& line) {
    if (code == 0) {
      engine::Log::Report(line);
    } else {
      engine::Log::Report("Racket link stopped: " + line);
    }
    done_ = true;
    engine::Application::Quit(code);
  }

  static engine::Ref<ZbUDPNetworkServer> Link() { return ZbUDPNetworkServer::keptInstance(); }

  void Game(ServerDetectionNavigation& nav) {
    const engine::Ref<CallibrationGameLayer> game =
        nav.gameCallibrationLayer ? nav.gameCallibrationLayer->GetComponent<CallibrationGameLayer>()
                                  : engine::Ref<CallibrationGameLayer>();
    switch (phase_) {
      case Phase::Start: {
        const engine::Ref<ServerRolePicker> picker =
            nav.startLayer ? nav.startLayer->GetComponent<ServerRolePicker>() : engine::Ref<ServerRolePicker>();
        // Exit code 1 stands for a scene that lacks an expected part, kStuckExitCode for a link
        // that cannot go on.
        if (!picker || !picker->gameButton) return Finish(1, "the scene has no role picker");
        if (!Tapped(1, picker->gameButton->gameObject())) return;
        // Looked at only after the tap has been delivered, because a missing link or end point is
        // reported as a failure from here on.
        const engine::Ref<ZbUDPNetworkServer> link = Link();
        if (!link || !link->localEndPoint())
          return Finish(HeadlessRacketLink::kStuckExitCode, "no free port from 7000 to 7010");
        engine::Log::Report("Racket link: game at " + link->localEndPoint()->ToString() + ", broadcasts to " +
                            link->broadcastAddress.ToString());
        Next(Phase::Waiting);
        return;
      }
      case Phase::Waiting:
        if (game && Shown(game->gameObject())) {
          const engine::Ref<ZbUDPNetworkServer> link = Link();
          // The conditional yields a temporary vector, so the loop walks a copy of the handler
          // list, and without a link it makes no rounds.
          for (const auto& handler : link ? link->handlers : std::vector<std::shared_ptr<MessageHandler>>()) {
            if (const auto* c = dynamic_cast<const ConnectionHandler*>(handler.get())) {
              engine::Log::Report("Racket link: controller connected from " + c->receiver.ToString());
            }
          }
          Next(Phase::Calibrating);
        } else if (phaseTime_ > kGiveUpSeconds) {
          Finish(HeadlessRacketLink::kStuckExitCode, "no controller connected");
        }
        return;
      case Phase::Calibrating:
        if (game && game->isCallibrated()) {
          engine::Log::Report("Racket link: calibrated, racket at " + Pose(*game));
          Next(Phase::Following);
        } else if (phaseTime_ > kGiveUpSeconds) {
          Finish(HeadlessRacketLink::kStuckExitCode, "no calibration sample");
        }
        return;
      case Phase::Following: {
        const engine::Ref<RacketControlDataReceiver> racket =
            game && !game->rackets.empty() ? game->rackets.front() : engine::Ref<RacketControlDataReceiver>();
        if (!racket) return Finish(1, "the calibration screen has no racket");
        const float dt = engine::Time::unscaledDeltaTime();
        // A changed count restarts the quiet time; an unchanged one adds the frame's step. The
        // first sample therefore sets it to 0, however long the wait for it was.
        quietFor_ = racket->samplesApplied == lastApplied_ ? quietFor_ + dt : 0;
        reportIn_ -= dt;
        // Needs a new sample as well as an elapsed half second, so a moving racket gives about two
        // lines a second. Without samples reportIn_ runs below 0, and the next sample is printed
        // at once.
        if (racket->samplesApplied != lastApplied_ && reportIn_ <= 0) {
          engine::Log::Report("Racket pose: " + Pose(*game));
          reportIn_ = 0.5f;
        }
        // Has to follow both comparisons above; set earlier, it would make each frame look quiet.
        lastApplied_ = racket->samplesApplied;
        // The end of the stream is inferred from silence, so a pause of 2 s between samples ends
        // the run as well. Before the first sample the quiet time is ignored and the 30 s limit
        // applies.
        if (lastApplied_ > 0 && quietFor_ >= 2.0f) {
          Finish(0, "Racket link: " + std::to_string(lastApplied_) + " samples applied, racket at " + Pose(*game));
        } else if (lastApplied_ == 0 && phaseTime_ > kGiveUpSeconds) {
          Finish(HeadlessRacketLink::kStuckExitCode, "no samples after the calibration");
        }
        return;
      }
      default: return;
    }
  }

  // The racket's turn as shown, and its angle from the reference pose.
  static std::string Pose(const CallibrationGameLayer& game) {
    if (game.rackets.empty() || !game.rackets.front()) return "none";
    const engine::Quaternion rotation = game.rackets.front()->transform()->rotation();
    // Without a database or a PointAtScreen definition the angle is measured from no rotation at
    // all: a racket at Euler 0, 90, 0 then reads 90.0 degrees.
    engine::Quaternion reference = engine::Quaternion::identity();
    const auto db = RacketCallibrationDB::instance();
    if (const auto* d =
            db ? db->GetDefinitionForType(RacketCallibrationDB::ReferencePointDefinition::PositionType::PointAtScreen)
               : nullptr) {
      reference = engine::Quaternion::Euler(d->rotationEulerAngles);
    }
    const engine::Vector3 e = rotation.eulerAngles();
    return "euler " + Degrees(e.x) + " " + Degrees(e.y) + " " + Degrees(e.z) + ", turned " +
           Degrees(engine::Quaternion::Angle(reference, rotation)) + " degrees from the reference";
  }

  void Racket(ServerDetectionNavigation& nav) {
    const engine::Ref<CallibrationControllerLayer> controller =
        nav.controllerCallibrationLayer ? nav.controllerCallibrationLayer->GetComponent<CallibrationControllerLayer>()
                                        : engine::Ref<CallibrationControllerLayer>();
    const engine::Ref<ServerDetectionLayer> detection =
        nav.startLayer ? nav.startLayer->GetComponentInChildren<ServerDetectionLayer>(true)
                       : engine::Ref<ServerDetectionLayer>();
    switch (phase_) {
      case Phase::Start: {
        const engine::Ref<EnableButton> racketRole =
            nav.startLayer ? nav.startLayer->GetComponentInChildren<EnableButton>(true) : engine::Ref<EnableButton>();
        if (!racketRole || !detection) return Finish(1, "the scene has no server list");
        // The held phone rests at the script's first pose until the stream starts.
        engine::DeviceMotion::SetAttitude(engine::DeviceMotion::ScriptAttitude(script, 0));
        if (!Tapped(1, racketRole->gameObject())) return;
        const engine::Ref<ZbUDPNetworkServer> link = Link();
        if (!link || !link->localEndPoint())
          return Finish(HeadlessRacketLink::kStuckExitCode, "no free port from 7000 to 7010");
        engine::Log::Report("Racket link: racket at " + link->localEndPoint()->ToString() + ", searching on " +
                            link->broadcastAddress.ToString());
        Next(Phase::Waiting);
        return;
      }
      case Phase::Waiting:
        // Both lists must have an entry: the report reads the first server, and Connecting takes
        // the first button without testing for an empty list.
        if (detection->findServersHandler && !detection->findServersHandler->servers.empty() &&
            !detection->buttons.empty() && detection->buttons.front()) {
          const Server& s = detection->findServersHandler->servers.front();
          if (tapsAsked_ == 0) {
            engine::Log::Report("Racket link: found game " + s.serverAddress.ToString() + ":" + std::to_string(s.port) +
                                " after " + std::to_string(detection->findServersHandler->broadcastsSent) +
                                " discovery broadcasts");
          }
          Next(Phase::Connecting);
        } else if (phaseTime_ > kGiveUpSeconds) {
          Finish(HeadlessRacketLink::kStuckExitCode, "no game phone found");
        }
        return;
      case Phase::Connecting: {
        WatchDialog();
        const auto& button = detection->buttons.front();
        if (!Tapped(1, button ? button->gameObject() : engine::Ref<engine::GameObject>())) return;
        // Printed once, on the first frame that finds the connection active. The phase itself
        // waits for the calibration layer to be entered, not for this.
        if (button && button->connection && button->connection->isActive() && reportIn_ == 0) {
          engine::Log::Report("Racket link: connected as " + std::to_string(button->connection->myId) + " to " +
                              std::to_string(button->connection->receiverId));
          reportIn_ = 1;
        }
        if (controller && controller->isEntered) {
          // Calibrate takes 0 as "calibration not sent yet"; with the 1 left from here it would
          // skip the Submit tap.
          reportIn_ = 0;
          Next(Phase::Calibrate);
        } else if (phaseTime_ > kGiveUpSeconds) {
          Finish(HeadlessRacketLink::kStuckExitCode, "not connected");
        }
        return;
      }
      case Phase::Calibrate:
        // Both waits count from the start of the phase: Submit is tapped no sooner than 0.5 s in
        // and Autosend no sooner than 1.0 s. If Submit is done only at 1.2 s, Autosend follows
        // without a further wait.
        if (phaseTime_ < 0.5f) return;
        if (reportIn_ == 0) {
          if (!Tapped(1, Control(*controller, "Submit"))) return;
          engine::Log::Report("Racket link: calibration sent at attitude " +
                              engine::DeviceMotion::attitude().eulerAngles().ToString());
          reportIn_ = 1;
          return;
        }
        if (phaseTime_ < 1.0f) return;
        if (!Tapped(2, Control(*controller, "Autosend"))) return;
        // Starting value of the sender's counter, so that the closing line leaves out what was
        // sent before, such as during the calibration.
        sentBefore_ = controller->racket ? controller->racket->samplesSent : 0;
        // Set in the same frame as the change to Streaming, so that phase's time can be compared
        // with the script's key times.
        engine::DeviceMotion::SetScript(script);
        engine::Log::Report("Racket link: autosend on, streaming " + std::to_string(script.size()) + " poses");
        Next(Phase::Streaming);
        return;
      case Phase::Streaming: {
        const double end = script.empty() ? 0 : script.back().time;
        // One second is left after the last pose: the default script ends at 5 s, so the run goes
        // on to 6 s. An empty script ends after 1 s.
        if (phaseTime_ < end + 1.0) return;
        // Autosend is tapped again only if the sender is still streaming. It is tap 1 once more,
        // as Next cleared the counters.
        if (controller->racket && controller->racket->sendDataContinuously &&
            !Tapped(1, Control(*controller, "Autosend"))) {
          return;
        }
        const int sent = (controller->racket ? controller->racket->samplesSent : 0) - sentBefore_;
        Finish(0, "Racket link: " + std::to_string(sent) + " samples streamed in " + Degrees(phaseTime_) + " s");
        return;
      }
      default: return;
    }
  }
};

// Called by Prepare, to refuse a bad script before the main loop, and again by Register, to hand
// the keys to the racket side.
std::optional<std::vector<engine::DeviceMotion::Key>> ReadScript() {
  const std::string text = engine::CommandLine::Option("attitude").value_or(HeadlessRacketLink::kDefaultScript);
  std::string error;
  auto keys = engine::DeviceMotion::ParseScript(text, &error);
  if (!keys) engine::Log::Error("Invalid --attitude '" + text + "': " + error);
  return keys;
}

}  // namespace

bool HeadlessRacketLink::Requested() { return engine::CommandLine::Option("racket-link").has_value(); }

bool HeadlessRacketLink::LanOptionsValid() {
  if (engine::CommandLine::Option("attitude") && !Requested()) {
    engine::Log::Error("--attitude is an option of the headless racket link: add --racket-link=racket");
    return false;
  }
  // Checked whether or not --racket-link is given; an option left out passes.
  for (const char* name : {"lan-address", "lan-broadcast"}) {
    const std::optional<std::string> text = engine::CommandLine::Option(name);
    if (text && !ZbIPAddress::Parse(*text)) {
      engine::Log::Error("Invalid --" + std::string(name) + " value '" + *text + "': an IPv4 address a.b.c.d");
      return false;
    }
  }
  return true;
}

bool HeadlessRacketLink::Prepare() {
  // A missing value becomes an empty text, which is refused like an unknown role.
  const std::string role = engine::CommandLine::Option("racket-link").value_or("");
  if (role != "game" && role != "racket") {
    engine::Log::Error("Invalid --racket-link value '" + role + "': game or racket");
    return false;
  }
  if (role == "game" && engine::CommandLine::Option("attitude")) {
    engine::Log::Error("--attitude is the racket side's script: give it with --racket-link=racket");
    return false;
  }
  if (role == "racket" && !ReadScript()) return false;
  // Has to run before "scene" is set below, or the check would find this function's own value and
  // refuse each run.
  for (const char* other : {"scene", "match", "career", "online", "training", "season"}) {
    if (engine::CommandLine::Option(other)) {
      engine::Log::Error("--racket-link opens its own scene: leave out --" + std::string(other));
      return false;
    }
  }
  engine::CommandLine::Set("scene", std::string(ScreenNavigation::kServerDetectionScene));
  // A frame limit given by the user is kept.
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  return true;
}

void HeadlessRacketLink::Register() {
  engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
    if (!Requested() || scene != ScreenNavigation::kServerDetectionScene) return;
    auto go = engine::GameObject::Create("HeadlessRacketSide");
    auto side = go->AddComponent<HeadlessRacketSide>();
    side->gameRole = engine::CommandLine::Option("racket-link").value_or("") == "game";
    if (!side->gameRole) side->script = ReadScript().value_or(std::vector<engine::DeviceMotion::Key>());
  });
}
