/*
 * Joins the authored career of groups and opponents to the player's saved stars and unlocks. The
 * two sides are matched by position: ReloadModel sizes the record to the asset and sets the
 * indexes and back pointers through which opponents and groups find their rows, so it must run
 * before progress is read or changed. A finished match comes back through the listener that
 * ToMatchParameters attaches, is reduced to a score margin, and ends in UpdateCareerWithGame,
 * which raises the stars, opens groups and saves.
 */
#include "progression/career/CareerSettings.h"

#include <algorithm>
#include <utility>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "match/player/AiPlayerDefinitions.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

namespace {

// An opponent of the loaded asset as its match's game-done listener.
class OpponentGameDoneListener final : public GameDoneListener {
 public:
  OpponentGameDoneListener(std::shared_ptr<CareerSettings> settings, const CareerSettings::CareerOpponent& opponent)
      : settings_(std::move(settings)), opponent_(opponent) {}
  void OnGameDone(const GameDoneMatch& match) override { opponent_.OnGameDone(match); }

 private:
  std::shared_ptr<CareerSettings> settings_;  // holds opponent_
  const CareerSettings::CareerOpponent& opponent_;
};

}  // namespace

// Looks the row up by index at each call instead of keeping a pointer, since reloading replaces
// the record and can move its rows. Null when the group has no record or the record has no row for
// this opponent; readers then see 0 stars and writes are dropped.
CareerGroupStageDAO* CareerSettings::CareerOpponent::model() const {
  CareerGroupDAO* record = group != nullptr ? group->model() : nullptr;
  return record != nullptr && index < static_cast<int>(record->stages.size())
             ? &record->stages[static_cast<size_t>(index)]
             : nullptr;
}

const CareerSettings::CareerOpponent* CareerSettings::CareerOpponent::previous() const {
  return group != nullptr && index > 0 ? &group->opponents[static_cast<size_t>(index - 1)] : nullptr;
}

int CareerSettings::CareerOpponent::starCount() const { return model() != nullptr ? model()->stars : 0; }

void CareerSettings::CareerOpponent::SetStarCount(int stars) const {
  if (CareerGroupStageDAO* record = model()) record->stars = stars;
}

// Opponents open one after another within a group: the first is always open, the others need at
// least one star on the one before. The group's own lock is not looked at here.
bool CareerSettings::CareerOpponent::isActive() const {
  const CareerOpponent* before = previous();
  return before == nullptr || before->starCount() > 0;
}

// With thresholds of 5 and 10, a margin of -1 gives 0 stars, 0 to 4 gives 1, 5 to 9 gives 2, and
// 10 or more gives 3. The three-star test comes first, so equal thresholds give 3 stars.
int CareerSettings::CareerOpponent::StarCountForScoreDiff(int scoreDiff) const {
  if (scoreDiff < 0) return 0;
  if (scoreDiff >= scoreDiffFor3Stars) return 3;
  if (scoreDiff < scoreDiffFor2Stars) return 1;
  return 2;
}

std::shared_ptr<MatchParameters::MatchParams> CareerSettings::CareerOpponent::ToMatchParameters() const {
  auto params = MatchParameters::MatchParams::CreateDefault();
  params->matchType = MatchType::SinglePlayer;
  params->player2Name = name;
  params->player2Flag = static_cast<int>(flag);
  if (const auto definitions = AiPlayerDefinitions::instance()) {
    if (const AiPlayerDefinition* definition = definitions->GetDefinition(aiDefinitionIndex)) {
      // The match gets its own copy, so changes made to it there do not reach the shared
      // definitions.
      params->aiDefinition = std::make_shared<AiPlayerDefinition>(*definition);
    }
  }
  params->pointsToWinGame = pointsToWinGame;
  params->gamesToWinMatch = gamesToWinMatch;
  params->roomLook = roomLook;
  // The listener refers to this opponent by reference and keeps the settings alive through the
  // shared pointer. That only works if the registered settings are the ones that own this
  // opponent; otherwise no listener is attached and the result is not recorded.
  if (std::shared_ptr<CareerSettings> loaded = engine::Services::Find<CareerSettings>();
      loaded && loaded.get() == settings) {
    params->gameDoneListener = std::make_shared<OpponentGameDoneListener>(std::move(loaded), *this);
  }
  return params;
}

// Encodes a loss as -1, which earns no star. A win is raised to at least 0, because a match can be
// won with fewer points in total: a difference of -5 on a win becomes 0 and still counts as a win.
void CareerSettings::CareerOpponent::OnGameDone(bool opponentWon, int totalPointsDifference) const {
  const int margin = opponentWon ? -1 : std::max(totalPointsDifference, 0);
  engine::Log::Info("Game Done Listener Notified!!! " + std::to_string(margin));
  if (settings != nullptr) settings->UpdateCareerWithGame(*this, margin);
}

void CareerSettings::CareerOpponent::OnGameDone(const GameDoneMatch& match) const {
  OnGameDone(match.WinnerTeamTag() != 0, match.GetTotalPointsDifference());
}

CareerGroupDAO* CareerSettings::CareerGroup::model() const {
  return settings != nullptr && settings->model && index < static_cast<int>(settings->model->groups.size())
             ? &settings->model->groups[static_cast<size_t>(index)]
             : nullptr;
}

int CareerSettings::CareerGroup::collectedStarCount() const {
  int sum = 0;
  for (const CareerOpponent& opponent : opponents) sum += opponent.starCount();
  return sum;
}

bool CareerSettings::CareerGroup::isActive() const { return model() != nullptr && model()->isActive; }

void CareerSettings::CareerGroup::SetActive(bool active) const {
  if (CareerGroupDAO* record = model()) record->isActive = active;
}

// Passed means at least one star on each opponent. A group without opponents counts as passed, so
// it does not block the group after it.
bool CareerSettings::CareerGroup::isPassed() const {
  return std::all_of(opponents.begin(), opponents.end(), [](const CareerOpponent& o) { return o.starCount() != 0; });
}

void CareerSettings::ReloadModel() {
  ZbFileIO& store = ZbFileIO::instance();
  // Read through the local store (the cloud-sync layer reads the same file): a file that exists
  // but does not decode is kept aside (logged) by the load before the new record is written.
  if (!ProtoIO::LoadFromFile(kFileName, store, model)) model = CareerDAO{};
  // Adds rows where the asset has more groups or opponents than the record, and leaves surplus
  // rows alone. Because rows are matched by position, reordering the asset would hand saved stars
  // to other opponents.
  for (size_t i = 0; i < groups.size(); ++i) {
    if (model->groups.size() <= i) model->groups.emplace_back();
    CareerGroup& group = groups[i];
    group.index = static_cast<int>(i);
    group.settings = this;
    // Taken only after the groups vector has grown, since growing it could move the records and
    // leave this reference dangling.
    CareerGroupDAO& record = model->groups[i];
    for (size_t j = 0; j < group.opponents.size(); ++j) {
      if (record.stages.size() <= j) record.stages.emplace_back();
      CareerOpponent& opponent = group.opponents[j];
      opponent.group = &group;
      opponent.index = static_cast<int>(j);
      opponent.settings = this;
    }
  }
  // The first group has no predecessor to open it, so it is opened here. The check that follows
  // reads stars through the indexes and pointers set above and must stay after the loop.
  if (!model->groups.empty()) model->groups.front().isActive = true;
  CheckPassedGroupsAndActivateNewOnes();
  ProtoIO::SaveToFile(kFileName, store, *model);
}

void CareerSettings::Save() const {
  if (model) ProtoIO::SaveToFileCloudSync(kFileName, *model);
}

// Opens a group when the one before it is passed. It never closes one, so a group once opened
// stays open in the record.
void CareerSettings::CheckPassedGroupsAndActivateNewOnes() {
  for (size_t i = 1; i < groups.size(); ++i) {
    if (groups[i - 1].isPassed()) groups[i].SetActive(true);
  }
}

void CareerSettings::UpdateCareerWithGame(const CareerOpponent& opponent, int scoreDiff) {
  // The better result is kept: an opponent at 3 stars stays at 3 after a one-star win or a loss.
  opponent.SetStarCount(std::max(opponent.starCount(), opponent.StarCountForScoreDiff(scoreDiff)));
  CheckPassedGroupsAndActivateNewOnes();
  Save();
}

// Reads only the authored fields; group, index and settings are filled in by ReloadModel. The
// static field table is built on the first call and reused.
void from_json(const nlohmann::json& j, CareerSettings::CareerOpponent& opponent) {
  using O = CareerSettings::CareerOpponent;
  static const auto fields = engine::json::Fields<O>()
                                 .Add("flag", &O::flag)
                                 .Add("name", &O::name)
                                 .Add("scoreDiffFor2Stars", &O::scoreDiffFor2Stars)
                                 .Add("scoreDiffFor3Stars", &O::scoreDiffFor3Stars)
                                 .Add("roomLook", &O::roomLook)
                                 .Add("aiDefinitionIndex", &O::aiDefinitionIndex)
                                 .Add("pointsToWinGame", &O::pointsToWinGame)
                                 .Add("gamesToWinMatch", &O::gamesToWinMatch);
  fields.Read(j, opponent);
}

void from_json(const nlohmann::json& j, CareerSettings::CareerGroup& group) {
  using G = CareerSettings::CareerGroup;
  static const auto fields = engine::json::Fields<G>().Add("groupName", &G::groupName).Add("opponents", &G::opponents);
  fields.Read(j, group);
}

void from_json(const nlohmann::json& j, CareerSettings& settings) {
  static const auto fields = engine::json::Fields<CareerSettings>().Add("groups", &CareerSettings::groups);
  fields.Read(j, settings);
}
