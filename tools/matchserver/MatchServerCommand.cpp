/*
 * Runs the match server clients as a scene chosen by command-line options. Prepare checks the
 * options and sets the scene option, Register makes that scene known, and BuildScene creates the
 * clients for the chosen mode. BuildScene also adds a MatchServerCommandEnd, which polls the
 * clients each frame and quits the application on success or timeout. Prepare has to run before
 * the scene option is read, since it writes it.
 */
#include "tools/matchserver/MatchServerCommand.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "multiplayer/matchserver/MatchServer.h"
#include "save/store/ZbUID.h"
#include "tools/matchserver/BGameClient.h"
#include "tools/matchserver/ConnectionTest.h"
#include "tools/matchserver/RoomConnectionTest.h"

namespace {

// Holds the headless frames to the wall clock, so that the clients' waits (counted in frame
// time) last as long as the network takes; ends the run once every bot of the scene has seen its
// match end, or the room test has done its rounds, and fails it when that takes longer than the
// time limit.
class MatchServerCommandEnd : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MatchServerCommandEnd";
  std::vector<engine::Ref<ConnectionTest>> tests;
  engine::Ref<BGameClient> bot;
  engine::Ref<RoomConnectionTest> room;

  void Update() override {
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(engine::Runtime::frameStep()));
    const auto now = std::chrono::steady_clock::now();
    // A default time_point marks the first frame. Later deadlines are counted from the previous
    // deadline rather than from now, so small oversleeps do not add up.
    next_ = next_ == std::chrono::steady_clock::time_point() ? now + step : next_ + step;
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else {
      next_ = now;  // behind: do not run to catch up
    }
    // Frames may still run after Quit; this keeps the result from being reported twice while the
    // pacing above goes on.
    if (quit_) return;
    // Without a bot, done starts true only if there are tests, so an empty scene never counts as
    // finished. The loop then clears it for a test that has no bot yet or whose match is still
    // running.
    bool done = bot ? bot->matchComplete() : !tests.empty();
    for (const auto& t : tests) done = done && t && t->bot() && t->bot()->matchComplete();
    if (room) {
      // In room mode the rounds alone decide, replacing the value worked out above.
      done = room->rounds() >= MatchServerCommand::kRoomRounds;
      if (done) {
        engine::Log::Report("Room test: " + std::to_string(room->rounds()) + " rounds in the room, " +
                            std::to_string(room->messagesHeard()) + " messages heard");
      }
    }
    if (done) {
      quit_ = true;
      engine::Log::Report("Match server test done");
      engine::Application::Quit();
      return;
    }
    // Counts frame time, not wall-clock time. It comes after the done check, so a match that ends
    // in the last allowed frame still succeeds.
    elapsed_ += engine::Runtime::frameStep();
    if (elapsed_ > MatchServerCommand::kTimeLimitSeconds) {
      quit_ = true;
      engine::Log::Error("The match server test did not finish within " +
                         std::to_string(static_cast<int>(MatchServerCommand::kTimeLimitSeconds)) + " s (" +
                         (room ? "the room test did not do its rounds" : "no match ended") + ")");
      // Exit code 1 lets a calling script see the timeout.
      engine::Application::Quit(1);
    }
  }

 private:
  bool quit_ = false;
  double elapsed_ = 0;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace

bool MatchServerCommand::Requested() { return engine::CommandLine::Option("match-server-test").has_value(); }

// Matches the exact lower-case words; anything else, including an empty string, gives nullopt.
std::optional<MatchServerCommand::Mode> MatchServerCommand::ParseMode(const std::string& text) {
  if (text == "bot") return Mode::Bot;
  if (text == "connection") return Mode::Connection;
  if (text == "room") return Mode::Room;
  return std::nullopt;
}

std::string MatchServerCommand::Address() {
  return engine::CommandLine::Option("match-server").value_or("127.0.0.1:8080");
}

bool MatchServerCommand::Prepare() {
  // An option that is present without a usable mode is refused here, before a scene is chosen.
  if (!ParseMode(engine::CommandLine::Option("match-server-test").value_or(""))) {
    engine::Log::Error("--match-server-test takes bot, connection or room");
    return false;
  }
  if (!matchserver::MatchServer::ValidServerName(Address())) {
    engine::Log::Error("--match-server takes HOST:PORT, not '" + Address() + "'");
    return false;
  }
  // Refused because the Set below would silently replace the scene the user asked for.
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--match-server-test runs its own scene: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(kScene));
  // A frames option given by the user is kept.
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  return true;
}

void MatchServerCommand::Register() { engine::SceneManager::RegisterScene(kScene, &MatchServerCommand::BuildScene); }

void MatchServerCommand::BuildScene() {
  // Prepare has already refused a bad mode, so Bot is only the fallback if the scene is built
  // without it.
  const Mode mode = ParseMode(engine::CommandLine::Option("match-server-test").value_or("")).value_or(Mode::Bot);
  const std::string url = matchserver::MatchServer::ServerUrl(Address());
  engine::Log::Report("Match server test against " + url);
  engine::Ref<MatchServerCommandEnd> end =
      engine::GameObject::Create("MatchServerCommand")->AddComponent<MatchServerCommandEnd>();
  switch (mode) {
    case Mode::Bot: {
      end->bot = BGameClient::Create();
      // Joins a fixed room directly, without asking for a match. It passes the bare address
      // because Play builds the URL itself. A game that waits for two players needs the second one
      // from another run.
      end->bot->Connect(BGameClient::ConnectArguments{Address(), "Room0", "", ZbUID::NewGuid()});
      break;
    }
    case Mode::Connection:
      // Two tests, because each one asks for a two-player match and they can be paired with each
      // other.
      for (const char* name : {"ConnectionTest0", "ConnectionTest1"}) {
        const engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
        // Inactive until the address is set; otherwise OnEnable would start the search with the
        // default address.
        object->SetActive(false);
        engine::Ref<ConnectionTest> test = object->AddComponent<ConnectionTest>();
        test->matchServerAddress = url;
        object->SetActive(true);
        end->tests.push_back(test);
      }
      break;
    case Mode::Room: {
      const engine::Ref<engine::GameObject> object = engine::GameObject::Create("RoomConnectionTest");
      // Kept inactive for the same reason: the address must be set before the component is
      // enabled.
      object->SetActive(false);
      end->room = object->AddComponent<RoomConnectionTest>();
      end->room->roomServerAddress = url;
      object->SetActive(true);
      break;
    }
  }
}
