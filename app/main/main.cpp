#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "matchscene/MatchSceneContent.h"
#include "models/Module.h"
#include "physics/Module.h"
#include "physics/scene/PhysicsEngineTestScene.h"
#include "save/store/DataFolderLock.h"
#include "services/backend/ZbServerConstants.h"
#include "shell/FirstStartTutorial.h"
#include "shell/HeadlessCareer.h"
#include "shell/HeadlessMatch.h"
#include "shell/HeadlessOnlineMatch.h"
#include "shell/HeadlessRacketLink.h"
#include "shell/HeadlessSeason.h"
#include "shell/HeadlessTraining.h"
#include "shell/Module.h"
#include "tools/Module.h"
#include "tools/matchserver/MatchServerCommand.h"

namespace {

// Every module registers what it owns, lowest first (the shell last, with the game's scenes).
void RegisterGame() {
  RegisterModulesThroughShell();
  RegisterPhysicsModule();
  RegisterModelsModule();
  RegisterToolsModule();
  // Every shipped asset reads before the first scene: a damaged one stops the game here, with
  // its error, instead of wherever the game first needs it.
  if (!engine::Resources::CheckRegistered()) throw engine::MissingAssetError("an asset cannot be read");
}

// Every option the game reads; anything else is refused before the game starts.
constexpr std::array<std::string_view, 42> kOptions = {
    "frames", "fps", "scene", "data-dir", "assets-dir", "seed", "backend-url", "network-connected", "room-server",
    "pause-key", "autopilot", "keyboard-moves", "match", "points", "games", "opponent", "racket", "drill", "generation",
    "cloud-sync", "verbose", "help", "version",
    // the headless career
    "career", "stage",
    // the headless season
    "season",
    // the headless training
    "training",
    // The match-server developer command.
    "match-server-test", "match-server",
    // the headless online side
    "online", "rematches", "friends",
    // the drawing backend
    "window", "headless", "screenshot", "window-size", "menu-screen",
    // the headless racket link
    "racket-link", "attitude", "lan-address", "lan-broadcast",
    // the match scene's test game type
    "test-match"};

// What --help shows of each option: its value, what it does and its default.
struct OptionHelp {
  std::string_view name;
  std::string_view value;
  std::string_view meaning;
};
constexpr std::array<OptionHelp, 42> kOptionHelp = {{
    {"frames", "N", "frames to run before the game stops, 0 for no limit (default 600; a match runs to its end)"},
    {"fps", "N", "frames a second of the fixed frame step (default 60)"},
    {"scene", "NAME", "scene to load first (default the first registered scene)"},
    {"data-dir", "DIR", "folder of the saved files (default TT_DATA_DIR, else the XDG data folder)"},
    {"assets-dir", "DIR",
     "folder of the data assets (default TT_ASSETS_DIR, else the first assets folder up from "
     "the executable)"},
    {"seed", "N",
     "32-bit seed of the random numbers; the same seed plays the same match (default TT_SEED, else "
     "the clock)"},
    {"backend-url", "URL", "base address of the back end (default TT_BACKEND_URL, else the asset's loopback address)"},
    {"network-connected", "0|1",
     "whether the local support bridge reports a network (default TT_NETWORK_CONNECTED, "
     "else 0)"},
    {"room-server", "HOST:PORT",
     "room server of the online matches (default TT_ROOM_SERVER, else the game's own in-process "
     "rooms)"},
    {"pause-key", "0|1", "developer switch: the key P pauses the match (default TT_PAUSE_KEY, off)"},
    {"autopilot", "0|1",
     "developer switch: the local player serves and swings on its own (default TT_AUTOPILOT, "
     "off)"},
    {"keyboard-moves", "0|1",
     "developer switch: keys A, E, O, comma move the player, space swings (default "
     "TT_KEYBOARD_MOVES, off)"},
    {"match", "",
     "play one headless match against the computer, the local player on the autopilot, and print "
     "its report on standard output"},
    {"points", "N", "with --match or --online: points to win a game, 1 to 99 (default 11)"},
    {"games", "N", "with --match: games to win the match, 1 to 9 (default 1)"},
    {"opponent", "I|NAME",
     "with --match: ladder opponent 0 Rookie .. 4 Champion, or with --racket 0 Easy .. 2 Hard "
     "(default 0)"},
    {"racket", "", "with --match: a racket-only match"},
    {"drill", "NAME", "with --match: play a hit-targets drill (ForehandBasics, LeftAndRight, QualityReturns)"},
    {"generation", "current|first",
     "with --match: the match generation, first for the older match with the finger-steered paddle "
     "(default current)"},
    {"cloud-sync", "0|1",
     "developer switch: the player counts as having allowed cloud sync for the run, so a headless run "
     "syncs with the back end (default TT_CLOUD_SYNC, off)"},
    {"verbose", "", "log every line on standard error, not only warnings and errors"},
    {"help", "", "show this help and exit"},
    {"version", "", "show the game's version and exit"},
    // The headless career.
    {"career", "",
     "play the career's current stage headless from the menu's career map, the local player on the "
     "autopilot; exit 3 when a gate (waiting time, energy) stops it"},
    {"stage", "N", "with --career: play the open stage N (from 0) instead of the current one"},
    // The headless season.
    {"season", "",
     "play the season's active event's next match headless from the menu's season calendar, the local "
     "player on the autopilot; exit 3 when the energy gate stops it"},
    // The headless training.
    {"training", "NAME",
     "start the training NAME from its training screen in the menu and play its training game headless, "
     "the local player on the autopilot; exit 3 when it is refused (locked, running, energy, money)"},
    // The match-server developer command.
    {"match-server-test", "bot|connection|room",
     "developer command: run the bocce bot, two match connection tests (a whole match) or the room "
     "connection test against a match server, with the report on standard output"},
    {"match-server", "HOST:PORT", "with --match-server-test: the match server (default 127.0.0.1:8080)"},
    // The headless online side.
    {"online", "ROOM",
     "play one side of a ranked online match in the room type ROOM (PeeWee, Rookie, .. or its number) "
     "through --room-server, the player id from --backend-url, the local player on the autopilot; "
     "print its report on standard output"},
    {"rematches", "N", "with --online: rematches to accept, 0 to 9 (default 0)"},
    {"friends", "create|NUMBER",
     "with --online: meet through the friends lobby, creating a match (its number is printed) or "
     "joining the match of that number"},
    // the drawing backend
    {"window", "", "open the game in a desktop window (the default when a display is there)"},
    {"headless", "", "draw nothing and open no window, even with a display"},
    {"screenshot", "FILE.png",
     "draw the last of --frames=N frames into a PNG picture, off screen unless --window is given"},
    {"window-size", "WxH",
     "developer switch: the window's (or the off-screen frame's) size in pixels, such as 1280x720 (default "
     "a window fits its display, up to 1920x1080; off screen 1920x1080)"},
    {"menu-screen", "NAME",
     "developer switch: once the menu is open, show its screen NAME as a player opens it: MainMenu (past the first "
     "run's intro), Shop, CareerStage (the career map with its current stage's dialog) or a screen's name such as "
     "Settings (for screenshots)"},
    // The headless racket link.
    {"racket-link", "game|racket",
     "open the racket demonstration of the local network in one role and play it through headless: the "
     "game phone shows the racket, the racket phone streams a synthetic attitude; print its report"},
    {"attitude", "T:X,Y,Z;..",
     "with --racket-link=racket: the attitude script, seconds and Euler degrees per pose (default a "
     "quarter turn about y)"},
    {"lan-address", "A.B.C.D",
     "address the local racket link listens at, beside a socket on the broadcast address (default any)"},
    {"lan-broadcast", "A.B.C.D", "broadcast address of the local racket link (default 255.255.255.255)"},
    // The match scene's test game type.
    {"test-match", "0|1",
     "developer switch: a match plays the test game type, which launches a ball at the local player "
     "every 2 s with no opponent and no score; with --match give --frames=N (default TT_TEST_MATCH, off)"},
}};

// Every option has its help line (a new option without one does not build).
constexpr bool EveryOptionHasHelp() {
  for (std::string_view name : kOptions) {
    bool found = false;
    for (const OptionHelp& help : kOptionHelp) found = found || help.name == name;
    if (!found) return false;
  }
  return kOptions.size() == kOptionHelp.size();
}
static_assert(EveryOptionHasHelp(), "every option of kOptions needs its line in kOptionHelp");

void PrintHelp() {
  std::printf(
      "Usage: tabletennis [--option=value ...]\n\n"
      "A table tennis game, in a window where there is a display, else headless. Without options it\n"
      "opens the menu (on a data folder without a saved player it first plays the tutorial match on\n"
      "the autopilot). The exit status is 0 when\n"
      "the run ended as it should (a match ran to its end, whoever won), 1 when the game failed\n"
      "(an asset that cannot be read, a save that could not be written) and 2 for a bad command line.\n\n"
      "Options:\n");
  for (const OptionHelp& help : kOptionHelp) {
    const std::string option =
        "--" + std::string(help.name) + (help.value.empty() ? "" : "=" + std::string(help.value));
    std::printf("  %-24s %.*s\n", option.c_str(), static_cast<int>(help.meaning.size()), help.meaning.data());
  }
}

// A switch without a value (--help), or one given 0 or 1; false with a logged error otherwise.
bool SwitchValue(std::string_view name, bool& on) {
  const std::optional<std::string> value = engine::CommandLine::Option(std::string(name));
  on = false;
  if (!value) return true;
  if (value->empty() || *value == "1") {
    on = true;
    return true;
  }
  if (*value == "0") return true;
  engine::Log::Error("--" + std::string(name) + " takes no value or 0 or 1 (given '" + *value + "')");
  return false;
}
// The switches of 0 or 1 (no value is 1), on the command line or, when not given there, in their
// environment variable.
struct Switch {
  std::string_view name;
  const char* env;
};
constexpr std::array<Switch, 6> kSwitches = {{{"autopilot", "TT_AUTOPILOT"},
                                              {"pause-key", "TT_PAUSE_KEY"},
                                              {"cloud-sync", "TT_CLOUD_SYNC"},
                                              {"network-connected", "TT_NETWORK_CONNECTED"},
                                              {"keyboard-moves", "TT_KEYBOARD_MOVES"},
                                              {"test-match", "TT_TEST_MATCH"}}};

// Every switch holds 0 or 1 (or, on the command line, no value); false with a logged error.
bool SwitchesValid() {
  for (const Switch& s : kSwitches) {
    const std::string name(s.name);
    const bool given = engine::CommandLine::Option(name).has_value();
    const std::optional<std::string> value = engine::CommandLine::Option(name, s.env);
    if (!value || *value == "0" || *value == "1" || (given && value->empty())) continue;
    if (given) {
      engine::Log::Error("--" + name + " takes no value or 0 or 1 (given '" + *value + "')");
    } else {
      engine::Log::Error(std::string(s.env) + " takes 0 or 1 (given '" + *value + "')");
    }
    return false;
  }
  return true;
}

// The autopilot is a switch of the developer build: a player's build refuses it.
bool DeveloperSwitchesAllowed() {
#if TT_DEVELOPER_BUILD
  return true;
#else
  const bool given = engine::CommandLine::Option("autopilot").has_value();
  const std::optional<std::string> value = engine::CommandLine::Option("autopilot", "TT_AUTOPILOT");
  if (!value || *value == "0") return true;
  engine::Log::Error(std::string(given ? "--autopilot" : "TT_AUTOPILOT") +
                     " is a developer switch: this player build has no autopilot (the test build "
                     "build/test is a developer build)");
  return false;
#endif
}

constexpr std::array<std::string_view, 6> kMatchOptions = {"points", "games", "opponent",
                                                           "racket", "drill", "generation"};

bool OptionsKnown() {
  std::string known;
  for (std::string_view name : kOptions) known += (known.empty() ? "--" : ", --") + std::string(name);
  for (const std::string& argument : engine::CommandLine::Arguments()) {
    engine::Log::Error("Unexpected argument '" + argument + "' (options are written --name=value: " + known + ")");
    return false;
  }
  for (const std::string& name : engine::CommandLine::Names()) {
    if (std::find(kOptions.begin(), kOptions.end(), name) == kOptions.end()) {
      engine::Log::Error("Unknown option --" + name + " (the game takes " + known + ")");
      return false;
    }
    const bool matchOption = std::find(kMatchOptions.begin(), kMatchOptions.end(), name) != kMatchOptions.end();
    const bool onlineOption = name == "points" && HeadlessOnlineMatch::Requested();
    if (matchOption && !HeadlessMatch::Requested() && !onlineOption) {
      engine::Log::Error("--" + name + " is an option of the headless match: add --match");
      return false;
    }
    if ((name == "rematches" || name == "friends") && !HeadlessOnlineMatch::Requested()) {
      engine::Log::Error("--" + name + " is an option of the headless online side: add --online");
      return false;
    }
  }
  return true;
}

// A run of the menu (no command, no scene asked for) that is headless only because there is no
// display would print nothing: one line on standard error says what it runs and where the
// commands with a report are.
void NoteHeadlessRun() {
  using engine::CommandLine;
  if (engine::MainLoop::WindowRequested() || CommandLine::Option("screenshot") || CommandLine::Option("headless") ||
      CommandLine::Option("scene")) {
    return;
  }
  if (HeadlessMatch::Requested() || HeadlessCareer::Requested() || HeadlessSeason::Requested() ||
      HeadlessTraining::Requested() || HeadlessOnlineMatch::Requested() || HeadlessRacketLink::Requested() ||
      MatchServerCommand::Requested()) {
    return;
  }
  const std::string frames = FirstStartTutorial::frameLimitLifted()
                                 ? std::to_string(FirstStartTutorial::kFramesAfterTutorial)
                                 : CommandLine::Option("frames").value_or("600");
  const std::string menu = frames == "0" ? "the menu until it quits" : "the menu for " + frames + " frames";
  const std::string what =
      FirstStartTutorial::frameLimitLifted() ? "the first start's tutorial match on the autopilot, then " + menu : menu;
  std::fprintf(stderr,
               "No display, so the game runs headless: %s, drawing nothing. --help lists the headless "
               "commands that print a report (--match, --career, --season, --training, --online, "
               "--racket-link).\n",
               what.c_str());
}

}  // namespace

namespace {

int RunGame(int argc, char** argv) {
  engine::CommandLine::Parse(argc, argv);
  bool help = false, version = false, verbose = false;
  if (!OptionsKnown() || !SwitchValue("help", help) || !SwitchValue("version", version) ||
      !SwitchValue("verbose", verbose) || !SwitchesValid() || !DeveloperSwitchesAllowed() ||
      !ZbServerConstants::UrlOptionValid()) {
    return 2;
  }
  if (help) {
    PrintHelp();
    return 0;
  }
  if (version) {
    std::printf("tabletennis %s\n", TT_VERSION);
    return 0;
  }
  // The log shows warnings and errors unless asked for everything; the report is on stdout.
  engine::Log::SetEchoLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  // Options are checked before the data folder is used.
  if (!engine::MainLoop::CheckOptions() || !engine::Random::SeedOptionValid()) return 2;
  // The test game type never ends a match: a headless one runs for the frames asked.
  if (MatchSceneContent::TestMatchRequested() && HeadlessMatch::Requested() && !engine::CommandLine::Option("frames")) {
    engine::Log::Error("--test-match plays no match to its end: give --frames=N with --match");
    return 2;
  }
  if (HeadlessMatch::Requested() && !HeadlessMatch::Prepare()) return 2;
  if (HeadlessOnlineMatch::Requested() && !HeadlessOnlineMatch::Prepare()) return 2;
  if (MatchServerCommand::Requested() && !MatchServerCommand::Prepare()) return 2;
  if (engine::CommandLine::Option("match-server") && !MatchServerCommand::Requested()) {
    engine::Log::Error("--match-server is an option of the match-server command: add --match-server-test");
    return 2;
  }
  // The headless career.
  if (engine::CommandLine::Option("stage") && !HeadlessCareer::Requested()) {
    engine::Log::Error("--stage is an option of the headless career: add --career");
    return 2;
  }
  if (HeadlessCareer::Requested() && (HeadlessMatch::Requested() || !HeadlessCareer::Prepare())) {
    if (HeadlessMatch::Requested()) engine::Log::Error("--career and --match are two runs: give one of them");
    return 2;
  }
  // The headless season.
  if (HeadlessSeason::Requested() &&
      (HeadlessMatch::Requested() || HeadlessCareer::Requested() || !HeadlessSeason::Prepare())) {
    if (HeadlessMatch::Requested() || HeadlessCareer::Requested()) {
      engine::Log::Error("--season, --career and --match are separate runs: give one of them");
    }
    return 2;
  }
  // The headless training.
  if (HeadlessTraining::Requested() && !HeadlessTraining::Prepare()) return 2;
  // The headless racket link.
  if (!HeadlessRacketLink::LanOptionsValid() || (HeadlessRacketLink::Requested() && !HeadlessRacketLink::Prepare())) {
    return 2;
  }
  FirstStartTutorial::PrepareRun();
  NoteHeadlessRun();
  // The physics bench scene runs until its balls rest.
  ZbPhysics::PhysicsEngineTestScene::PrepareRun();
  // One game per data folder; a second one stops before it writes anything.
  if (!DataFolderLock::TakeForGame()) return 1;
  engine::Random::SeedFromCommandLine();
  engine::Log::Info("Table tennis " TT_VERSION " starting: data folder " + engine::Application::persistentDataPath() +
                    ", assets " + engine::Resources::root());
  const int exitCode = engine::MainLoop::Run(&RegisterGame);
  // Every accepted save is on disk before the process ends; a run whose saves are lost fails.
  const bool flushed = engine::Application::FlushStorage();
  // Tear-down mirrors start-up: the modules' registrations unregister, the last module's first.
  SeamRegistry::UnregisterAll();
  if (!flushed) {
    engine::Log::Error("The last saves could not be written to " + engine::Application::persistentDataPath());
    return exitCode != 0 ? exitCode : 1;
  }
  return exitCode;
}

}  // namespace

// The game runs in one engine world, made first and destroyed last (after the saves are on disk).
int main(int argc, char** argv) {
  engine::World::Create();
  const int exitCode = RunGame(argc, argv);
  engine::World::Destroy();
  return exitCode;
}
