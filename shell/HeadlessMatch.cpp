/*
 * Plays a single match or drill straight from the command line, without the menu. Prepare checks
 * the options and selects the scene, Register ties that scene to BuildScene, and BuildScene reads
 * the options again, since nothing is carried over between the two. It resolves the opponent or
 * drill into match parameters, stores them and only then builds the match scene. A shared
 * HeadlessMatchEnd links the match to its MatchReport: the parameters hold it as their delegate,
 * and it learns of the report once the scene exists. Another generation bypasses all of this and
 * builds its own scene.
 */
#include "shell/HeadlessMatch.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/TTAiPlayerDefinitions.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/HitTargetsDefinition.h"
#include "match/setup/MatchEventsDelegate.h"
#include "progression/challenges/HitTargetsDrills.h"
#include "progression/seasons/PlayerDB.h"
#include "shell/GameScenes.h"
#include "shell/MatchReport.h"

namespace {

// Accepts a number only if it fills the whole text: "12" gives 12, while "12a", an empty text and
// a value beyond int give nothing. "-3" gives -3, so callers check the range themselves.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An absent option counts as success and leaves the caller's default in value. On an error value
// is untouched as well, and the message names the accepted range.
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

// Ends a match through the controller's own end sequence (result, progress), as the menu's
// delegates do for the matches they start, and tells the report.
class HeadlessMatchEnd : public MatchEventsDelegate {
 public:
  // Empty until BuildScene has made the report, hence the test before it is used.
  engine::Ref<MatchReport> report;

  void StartMatch(MatchControllerInterface& /*match*/) override {}
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override {
    const MatchOutcome outcome = match.Outcome();
    // The controller is told whether the team with tag 0 won. An outcome of another kind skips
    // this step and just marks the report as complete.
    if (outcome.kind == MatchOutcome::Kind::Classic) match.OnGameWon(outcome.winnerTeamTag == 0);
    if (report) report->matchComplete = true;
    return std::nullopt;
  }
};

// "0 Rookie, 1 Club, ..." of a list of names.
template <class List>
std::string Numbered(const List& entries) {
  // Used for both kinds of opponent list, so it asks no more of them than size, indexing and a
  // name on each entry. The numbers shown are the indexes that --opponent accepts.
  std::string names;
  for (size_t i = 0; i < entries.size(); ++i) names += (i == 0 ? "" : ", ") + std::to_string(i) + " " + entries[i].name;
  return names.empty() ? "empty" : names;
}

}  // namespace

bool HeadlessMatch::Requested() { return engine::CommandLine::Flag("match"); }

// Checks the form of the options and which ones go together. Whether an opponent, drill or
// generation exists is decided in BuildScene, where the lists are looked up. Each failure logs one
// message and gives no value.
std::optional<HeadlessMatch::Options> HeadlessMatch::ReadOptions() {
  Options options;
  for (const char* flag : {"match", "racket"}) {
    if (const std::optional<std::string> value = engine::CommandLine::Option(flag); value && !value->empty()) {
      engine::Log::Error("--" + std::string(flag) + " takes no value (given '" + *value + "')");
      return std::nullopt;
    }
  }
  if (!ReadCount("points", 99, options.points) || !ReadCount("games", 9, options.games)) return std::nullopt;
  if (const std::optional<std::string> opponent = engine::CommandLine::Option("opponent")) {
    if (opponent->empty()) {
      engine::Log::Error("Invalid --opponent: give a ladder index or an opponent's name");
      return std::nullopt;
    }
    options.opponent = *opponent;
  }
  options.racket = engine::CommandLine::Flag("racket");
  if (const std::optional<std::string> drill = engine::CommandLine::Option("drill")) {
    if (drill->empty()) {
      engine::Log::Error("Invalid --drill: give a drill's name");
      return std::nullopt;
    }
    for (const char* other : {"racket", "opponent", "points", "games"}) {
      // What counts is that the option was given, not its value, so --points is refused beside a
      // drill even if it repeats the default.
      if (engine::CommandLine::Flag(other)) {
        engine::Log::Error("--drill plays a drill alone: leave out --" + std::string(other));
        return std::nullopt;
      }
    }
    options.drill = *drill;
  }
  if (const std::optional<std::string> generation = engine::CommandLine::Option("generation")) {
    if (generation->empty()) {
      engine::Log::Error("Invalid --generation: give current or another generation's name");
      return std::nullopt;
    }
    // Naming the current generation is the same as leaving the option out, so it may stand beside
    // --racket or --drill.
    if (*generation != kCurrentGeneration) {
      for (const char* other : {"racket", "drill"}) {
        if (engine::CommandLine::Flag(other)) {
          engine::Log::Error("--" + std::string(other) + " is an option of the current generation: leave out --" +
                             std::string(other) + " or --generation");
          return std::nullopt;
        }
      }
    }
    options.generation = *generation;
  }
  return options;
}

bool HeadlessMatch::Prepare() {
  // The parsed options are dropped; this call is for the check, so that a bad option is refused
  // before the scene starts.
  if (!ReadOptions()) return false;
  // Has to run before the scene is set below, or the program's own value would be taken for the
  // user's.
  if (engine::CommandLine::Option("scene")) {
    engine::Log::Error("--match plays its own scene: leave out --scene");
    return false;
  }
  engine::CommandLine::Set("scene", std::string(kScene));
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
  // Headless the local player plays on the autopilot; in the window it is the mouse's (unless
  // --autopilot is given).
  if (!engine::MainLoop::WindowRequested()) engine::CommandLine::Set("autopilot", std::string("1"));
  return true;
}

void HeadlessMatch::Register() { engine::SceneManager::RegisterScene(kScene, &HeadlessMatch::BuildScene); }

// Takes an index or an exact name. A text that is a number is never tried as a name: with 3
// entries "2" finds the last one, and "3" is an error that lists the entries.
std::optional<int> HeadlessMatch::FindOpponent(const std::string& opponent, bool racket) {
  const std::optional<int> number = WholeNumber(opponent);
  if (racket) {
    const std::shared_ptr<AiPlayerDefinitions> rackets = AiPlayerDefinitions::instance();
    const int count = rackets ? static_cast<int>(rackets->players.size()) : 0;
    if (number && *number >= 0 && *number < count) return number;
    // The test of number in the loop condition skips the name search for a numeric text. Of
    // several equal names the first one wins.
    for (int i = 0; !number && i < count; ++i) {
      if (rackets->players[static_cast<size_t>(i)].name == opponent) return i;
    }
    engine::Log::Error("No opponent '" + opponent + "' among the racket opponents (" +
                       (rackets ? Numbered(rackets->players) : std::string("empty")) + ")");
    return std::nullopt;
  }
  const std::shared_ptr<TTAiPlayerDefinitions> ladder = TTAiPlayerDefinitions::instance();
  const int count = ladder ? static_cast<int>(ladder->players.size()) : 0;
  if (number) {
    if (*number >= 0 && *number < count) return number;
  } else if (ladder) {
    if (const int index = ladder->IndexOf(opponent); index >= 0) return index;
  }
  engine::Log::Error("No opponent '" + opponent + "' in the ladder (" +
                     (ladder ? Numbered(ladder->players) : std::string("empty")) + ")");
  return std::nullopt;
}

// Expects an index from FindOpponent. Starts from the default parameters, so a definition that is
// not found leaves the default name of the second player in place.
std::shared_ptr<MatchParameters::MatchParams> HeadlessMatch::MakeParams(const Options& options, int opponentIndex) {
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = options.points;
  params->gamesToWinMatch = options.games;
  if (options.racket) {
    params->p1Type = PlayerType::racket;
    params->p2Type = PlayerType::racket;
    if (const std::shared_ptr<AiPlayerDefinitions> rackets = AiPlayerDefinitions::instance()) {
      if (const AiPlayerDefinition* definition = rackets->GetDefinition(opponentIndex)) {
        // The match gets its own copy, so a change made to it there does not reach the shared list
        // of opponents.
        params->aiDefinition = std::make_shared<AiPlayerDefinition>(*definition);
        if (!definition->name.empty()) params->player2Name = definition->name;
      }
    }
    params->eventsDelegate = std::make_shared<HeadlessMatchEnd>();
    return params;
  }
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
  // An unnamed or missing ladder entry keeps the default name rather than showing an empty one.
  params->player2Name = opponent->playerName.empty() ? params->player2Name : opponent->playerName;
  params->opponentDefinition = opponent;
  params->eventsDelegate = std::make_shared<HeadlessMatchEnd>();
  return params;
}

// Gives null for an unknown drill, after logging the names that can be used; BuildScene turns that
// into exit code 2.
std::shared_ptr<MatchParameters::MatchParams> HeadlessMatch::MakeDrillParams(const std::string& drill) {
  const std::shared_ptr<HitTargetsDrills> drills =
      engine::Resources::Load<HitTargetsDrills>(HitTargetsDrills::kTypeName);
  const HitTargetsDrills::Drill* found = drills ? drills->Find(drill) : nullptr;
  if (found == nullptr) {
    std::string names;
    // Without the resource the loop runs over an empty temporary list, so the message ends in
    // "none" instead of reading through a null pointer.
    for (const HitTargetsDrills::Drill& d : drills ? drills->drills : std::vector<HitTargetsDrills::Drill>{}) {
      names += (names.empty() ? "" : ", ") + d.name;
    }
    engine::Log::Error("No drill '" + drill + "' (" + (names.empty() ? "none" : names) + ")");
    return nullptr;
  }
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->matchType = MatchType::HitTargets;
  // The drill's definition is cloned, which keeps the loaded resource apart from whatever the
  // match does with its own.
  params->hitTargetsDefinition = std::make_shared<HitTargetsDefinition>(found->definition->Clone());
  params->gameParams = found->gameParams;
  params->player2Name = found->name;
  params->eventsDelegate = std::make_shared<HeadlessMatchEnd>();
  return params;
}

void HeadlessMatch::BuildScene() {
  const std::optional<Options> options = ReadOptions();
  // This branch comes first because another generation's builder makes the whole scene itself; no
  // parameters, delegate or report are set up for it here.
  if (options && options->generation != kCurrentGeneration) {
    static const Generations kNone;
    const Generations* registered = Seam<Generations>::Find();
    // A build that registers no other generations falls back to the empty list, so the lookup
    // fails with a message that offers just the current one.
    const Generations& generations = registered ? *registered : kNone;
    const auto found = generations.builders.find(options->generation);
    if (found == generations.builders.end()) {
      std::string names = kCurrentGeneration;
      for (const auto& [name, builder] : generations.builders) names += ", " + name;
      engine::Log::Error("No match generation '" + options->generation + "' (" + names + ")");
      engine::Application::Quit(2);
      return;
    }
    found->second();
    return;
  }
  std::shared_ptr<MatchParameters::MatchParams> params;
  if (options && !options->drill.empty()) {
    params = MakeDrillParams(options->drill);
  } else if (options) {
    if (const std::optional<int> opponent = FindOpponent(options->opponent, options->racket)) {
      params = MakeParams(*options, *opponent);
    }
  }
  // Unusable options, an unknown opponent and an unknown drill all end up here with their message
  // already logged. Past this point options is known to hold a value, which the code below relies
  // on.
  if (!params) {
    engine::Application::Quit(2);
    return;
  }
  // The match's end tells the report.
  const auto end = std::make_shared<HeadlessMatchEnd>();
  // Replaces the delegate that MakeParams or MakeDrillParams put in, because this one is kept at
  // hand to receive the report at the end.
  params->eventsDelegate = end;
  // BuildMatchScene takes no arguments, so the parameters have to be in MatchParameters before it
  // is called.
  MatchParameters::InitParameters(params);
  if (!options->drill.empty()) {
    engine::Log::Report("Headless drill: " + options->drill + ", " +
                        std::to_string(params->hitTargetsDefinition->ballsAvailable) + " balls, " +
                        params->player1Name);
  } else {
    // With 5 points and 1 game the line reads "Headless match: 5 points, 1 game to win, " and then
    // the two names.
    engine::Log::Report(std::string(options->racket ? "Headless racket match: " : "Headless match: ") +
                        std::to_string(options->points) + " points, " + std::to_string(options->games) +
                        (options->games == 1 ? " game" : " games") + " to win, " + params->player1Name + " against " +
                        params->player2Name);
  }
  GameScenes::BuildMatchScene();
  engine::Ref<MatchReport> report = engine::GameObject::Create("MatchReport")->AddComponent<MatchReport>();
  // Empty for an ordinary match, since the drill option was not given.
  report->drillName = options->drill;
  // A screenshot of a later frame (the end of the match's screens) keeps the run going to it.
  if (engine::CommandLine::Option("screenshot") && engine::CommandLine::Option("frames")) report->quitWhenDone = false;
  // Closes the link between match and report; without it MatchComplete would find no report and
  // its matchComplete flag would stay unset.
  end->report = report;
}
