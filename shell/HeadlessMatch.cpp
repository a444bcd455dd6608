#include "shell/HeadlessMatch.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "core/MatchEventsDelegate.h"
#include "match/player/TTAiPlayerDefinitions.h"
#include "match/player/TableTennisPlayerBase.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "progression/PlayerDB.h"
#include "shell/GameScenes.h"
#include "shell/MatchReport.h"

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ReadCount(const char* name, int maximum, int& value) {
  const std::optional<std::string> text = engine::CommandLine::Option(name);
  if (!text) return true;
  const std::optional<int> number = WholeNumber(*text);
  if (!number || *number < 1 || *number > maximum) {
    engine::Log::Error("Invalid --" + std::string(name) + " value '" + *text + "': a whole number from 1 to " +
                       std::to_string(maximum));
    return false;
  }
  value = *number;
  return true;
}

// Ends the match through the controller's own end sequence (result, progress), as the menu's
// delegates do for the matches they start.
class HeadlessMatchEnd : public MatchEventsDelegate {
 public:
  void StartMatch(TableTennisMatchController& /*match*/) override {}
  void MatchComplete(TableTennisMatchController& match) override {
    auto* classic = dynamic_cast<TableTennisClassic*>(match.gameType.get());
    const engine::Ref<TableTennisPlayerBase> winner =
        classic != nullptr ? classic->playerThatWon() : engine::Ref<TableTennisPlayerBase>();
    match.OnGameWon(winner && winner->teamTag == 0);
  }
};

}  // namespace

bool HeadlessMatch::Requested() { return engine::CommandLine::Flag("match"); }

std::optional<HeadlessMatch::Options> HeadlessMatch::ReadOptions() {
  Options options;
  if (const std::optional<std::string> match = engine::CommandLine::Option("match"); match && !match->empty()) {
    engine::Log::Error("--match takes no value (given '" + *match + "')");
    return std::nullopt;
  }
  if (!ReadCount("points", 99, options.points) || !ReadCount("games", 9, options.games)) return std::nullopt;
  if (const std::optional<std::string> opponent = engine::CommandLine::Option("opponent")) {
    if (opponent->empty()) {
      engine::Log::Error("Invalid --opponent: give a ladder index or an opponent's name");
      return std::nullopt;
    }
    options.opponent = *opponent;
  }
  return options;
}

bool HeadlessMatch::Prepare() {
  if (!ReadOptions()) return false;
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--match plays its own scene: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(kScene));
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessMatch::Register() { engine::SceneManager::RegisterScene(kScene, &HeadlessMatch::BuildScene); }

std::optional<int> HeadlessMatch::FindOpponent(const std::string& opponent) {
  const std::shared_ptr<TTAiPlayerDefinitions> ladder = TTAiPlayerDefinitions::instance();
  const int count = ladder ? static_cast<int>(ladder->players.size()) : 0;
  if (const std::optional<int> index = WholeNumber(opponent)) {
    if (*index >= 0 && *index < count) return index;
  } else if (ladder) {
    if (const int index = ladder->IndexOf(opponent); index >= 0) return index;
  }
  std::string names;
  for (int i = 0; i < count; ++i) {
    names += (i == 0 ? "" : ", ") + std::to_string(i) + " " + ladder->players[static_cast<size_t>(i)].name;
  }
  engine::Log::Error("No opponent '" + opponent + "' in the ladder (" + (names.empty() ? "empty" : names) + ")");
  return std::nullopt;
}

std::shared_ptr<MatchParameters::MatchParams> HeadlessMatch::MakeParams(const Options& options, int opponentIndex) {
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = options.points;
  params->gamesToWinMatch = options.games;
  // A ladder opponent without a career's gear: its definition alone sets how it plays.
  auto opponent = std::make_shared<PlayerDB::TournamentPlayer>();
  opponent->aiPlalyerDefinition.index = opponentIndex;
  opponent->shoeId.clear();
  opponent->racketId.clear();
  if (const std::shared_ptr<TTAiPlayerDefinitions> ladder = TTAiPlayerDefinitions::instance()) {
    if (const TTAiPlayerDefinition* definition = ladder->GetDefinition(opponentIndex)) {
      opponent->playerName = definition->name;
    }
  }
  params->player2Name = opponent->playerName.empty() ? params->player2Name : opponent->playerName;
  params->opponentDefinition = opponent;
  params->eventsDelegate = std::make_shared<HeadlessMatchEnd>();
  return params;
}

void HeadlessMatch::BuildScene() {
  const std::optional<Options> options = ReadOptions();
  const std::optional<int> opponent = options ? FindOpponent(options->opponent) : std::nullopt;
  if (!opponent) {
    engine::Application::Quit(2);
    return;
  }
  MatchParameters::InitParameters(MakeParams(*options, *opponent));
  engine::Log::Info("Headless match: " + std::to_string(options->points) + " points, " +
                    std::to_string(options->games) + (options->games == 1 ? " game" : " games") + " to win, " +
                    MatchParameters::InitParameters()->player1Name + " against " +
                    MatchParameters::InitParameters()->player2Name);
  GameScenes::BuildMatchScene();
  engine::GameObject::Create("MatchReport")->AddComponent<MatchReport>();
}
