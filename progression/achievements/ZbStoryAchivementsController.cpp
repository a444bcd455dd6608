/*
 * Loads the achievements asset, ties its achievements to saved progress and passes game events to
 * them. Loading fills eight typed lists; Init then derives the lookup maps from those lists and
 * binds each referenced achievement to a progress entry found by name. The maps hold plain
 * pointers into the lists, and the achievements are bound to entries inside the loaded record, so
 * both must be rebuilt when their storage changes. Updates run inside a save batch, which joins
 * the saves they ask for into one write. The field tables at the end define the asset's JSON keys.
 */
#include "progression/achievements/ZbStoryAchivementsController.h"

#include <set>
#include <utility>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

namespace {

// On a failed load the model becomes a default record that is written at once, so the caller can
// dereference the optional afterwards and the file exists for the next start.
template <class T>
void LoadOrStart(const char* filename, std::optional<T>& model) {
  // Read through the local store (the cloud-sync layer reads the same files): a file that exists
  // but does not decode is then kept aside (and logged) by the load, so the empty record written
  // here never replaces progress unseen.
  ZbFileIO& store = ZbFileIO::instance();
  if (ProtoIO::LoadFromFile(filename, store, model)) return;
  model = T{};
  ProtoIO::SaveToFile(filename, store, *model);
}

// Stores the addresses of the list's own elements, so the loop must bind by reference. Adding to
// or removing from the list later can move the elements and leave these pointers dangling until
// MarkDirty collects them again.
template <class Kind>
void Collect(std::vector<Kind>& list, std::vector<GameplayAchievement*>& out) {
  for (Kind& achievement : list) out.push_back(&achievement);
}

}  // namespace

// Init runs before the object is handed out, so a caller never sees an asset with unbuilt maps or
// unbound achievements. A missing asset is logged and gives null, which users of the instance have
// to handle.
std::shared_ptr<ZbStoryAchivementsController> ZbStoryAchivementsController::LoadInstance() {
  auto loaded = engine::Resources::Load<ZbStoryAchivementsController>(kAssetName);
  if (!loaded) {
    engine::Log::Error("The achievements asset StoryAchivements is missing");
    return nullptr;
  }
  loaded->Init();
  return loaded;
}

// Gives null both when the services hold no controller and when the one they hold is no longer
// alive, so callers need a single test.
std::shared_ptr<ZbStoryAchivementsController> ZbStoryAchivementsController::keptInstance() {
  std::shared_ptr<ZbStoryAchivementsController> kept = engine::Services::Find<ZbStoryAchivementsController>();
  return engine::IsAlive(kept) ? kept : nullptr;
}

// The order matters: ReloadModel looks up achievements by id with at(), which throws for an id
// that MarkDirty has not yet put in the map. Replacing the event first drops the listeners
// registered before.
void ZbStoryAchivementsController::Init() {
  onAchievementAccomplished_ = {};
  MarkDirty();
  ReloadModel();
}

// Indexing the map creates an entry even for an empty list, so a kind without achievements is
// found later with an empty vector, not reported as missing. A new kind needs its own line here,
// or updates and lookups by type will not reach it.
void ZbStoryAchivementsController::BuildKindMap() {
  kindMap_.clear();
  Collect(skillAchievements, kindMap_[AchievementType::SkillAchievement]);
  Collect(matchAchievements, kindMap_[AchievementType::MatchAchievement]);
  Collect(itemAchievements, kindMap_[AchievementType::ItemAchievement]);
  Collect(collectorAchievements, kindMap_[AchievementType::CollectorAchievement]);
  Collect(successInARowAchievements, kindMap_[AchievementType::SuccessInARowAchievement]);
  Collect(levelAchievements, kindMap_[AchievementType::LevelAchievement]);
  Collect(levelNameAchievements, kindMap_[AchievementType::LevelNameAchievement]);
  Collect(facebookFriendAchievements, kindMap_[AchievementType::FacebookFriendsAchievement]);
  kindMapBuilt_ = true;
}

// Builds the map on first use and after MarkDirty has cleared the flag. The returned reference is
// to the member itself, so a later rebuild changes what the holder sees.
const std::map<GameplayAchievement::AchievementType, std::vector<GameplayAchievement*>>&
ZbStoryAchivementsController::gameplayAchievements() {
  if (!kindMapBuilt_) BuildKindMap();
  return kindMap_;
}

// Null means that the type has no entry in the map at all; a known type with no achievements gives
// a pointer to an empty vector.
const std::vector<GameplayAchievement*>* ZbStoryAchivementsController::GetAchievementsForType(AchievementType type) {
  const auto& kinds = gameplayAchievements();
  const auto found = kinds.find(type);
  return found != kinds.end() ? &found->second : nullptr;
}

// Resolves the type and index on each call and keeps no pointer between calls. The index is a
// position within that kind's list, so reordering the list in the asset changes which achievement
// is meant. With three entries, 0 to 2 are valid, while -1 and 3 give null. The result points into
// the controller's lists and does not keep them alive.
GameplayAchievement* AchievementResource::achievement() const {
  const std::shared_ptr<ZbStoryAchivementsController> controller = ZbStoryAchivementsController::instance();
  const std::vector<GameplayAchievement*>* list =
      controller ? controller->GetAchievementsForType(achievementType) : nullptr;
  if (list == nullptr || achievementIndex < 0 || static_cast<size_t>(achievementIndex) >= list->size()) return nullptr;
  return (*list)[static_cast<size_t>(achievementIndex)];
}

// Rebuilds what is derived from the typed lists and must be called after those lists change.
// Clearing the flag first makes the loop below collect fresh addresses instead of walking old
// pointers. The walk follows the order of the type enum, then the order within each list, and
// achievementsInOrder keeps that order for updates.
void ZbStoryAchivementsController::MarkDirty() {
  kindMapBuilt_ = false;
  achievementsMap.clear();
  achievementsInOrder.clear();
  for (const auto& [type, list] : gameplayAchievements()) {
    for (GameplayAchievement* achievement : list) {
      // Of two achievements with the same id, the first met keeps it and the second gets a new
      // one, since the map can hold one pointer per id. A reference is appended only together with
      // a new id; for an id that is kept, the entry comes from the asset's own achievements list.
      if (!achievement->hasValidId() || achievementsMap.contains(achievement->id)) {
        achievement->CreateId();
        achievements.push_back(achievement->GetReference());
      }
      achievementsMap[achievement->id] = achievement;
      achievementsInOrder.push_back(achievement);
    }
  }
  // References to achievements that are gone are dropped before the names are copied, because at()
  // in the next loop would throw on their ids. Removal shifts later references down, so positions
  // are final only from here on.
  std::erase_if(achievements,
                [this](const ReferencableObject& reference) { return !achievementsMap.contains(reference.id); });
  for (ReferencableObject& reference : achievements) reference.referenceName = achievementsMap.at(reference.id)->name;
}

// Matches by exact name and skips entries without one. Two achievements of the same name share one
// entry, and renaming an achievement starts a new entry. The returned reference lasts only until
// the next entry is added, as push_back may move the whole vector.
GameplayAchievementDAO& ZbStoryAchivementsController::GetOrCreateGameplayAchievementForName(
    GameplayAchievementsDAO& record, const std::string& name) {
  for (GameplayAchievementDAO& entry : record.achievements) {
    if (entry.name && *entry.name == name) return entry;
  }
  GameplayAchievementDAO created;
  created.name = name;
  record.achievements.push_back(std::move(created));
  return record.achievements.back();
}

// Entries added here for new names stay in memory until the next Save. Anything that replaces
// gameplayModel or adds entries to it later must bind the achievements again.
void ZbStoryAchivementsController::ReloadModel() {
  LoadOrStart(storyAchievementFilename, storyModel);
  LoadOrStart(gameplayAchievementFilename, gameplayModel);
  // Every name gets its entry first, so binding never moves an entry already bound.
  for (const ReferencableObject& reference : achievements) {
    GetOrCreateGameplayAchievementForName(*gameplayModel, achievementsMap.at(reference.id)->name);
  }
  // The names are all present by now, so the lookup adds nothing and the addresses passed to Init
  // stay put. The position passed along is the one AchievementAt accepts.
  for (size_t i = 0; i < achievements.size(); ++i) {
    GameplayAchievement* achievement = achievementsMap.at(achievements[i].id);
    achievement->Init(this, &GetOrCreateGameplayAchievementForName(*gameplayModel, achievement->name),
                      static_cast<int>(i));
  }
}

// Holds are counted, not flagged, so batches can nest: ReportMatchResult holds one and
// UpdateAchievements adds a second inside it. The batch keeps a reference, so the controller has
// to outlive it.
ZbStoryAchivementsController::SaveBatch::SaveBatch(ZbStoryAchivementsController& controller) : controller_(controller) {
  ++controller_.savesHeld_;
}

ZbStoryAchivementsController::SaveBatch::~SaveBatch() {
  // The count drops before Save is called, since Save would otherwise see a hold and merely mark
  // itself pending again. In a nested pair the inner end goes from 2 to 1 and writes nothing; the
  // outer end reaches 0 and writes once, and only if a save was asked for.
  if (--controller_.savesHeld_ == 0 && controller_.savePending_) controller_.Save();
}

// Writes both records, whichever of them changed. Under a batch it only notes the request, so
// progress reaches the files when the outermost batch ends. A record that was never loaded is
// written as an empty one.
void ZbStoryAchivementsController::Save() {
  if (savesHeld_ > 0) {
    savePending_ = true;
    return;
  }
  savePending_ = false;
  if (!storyModel) storyModel = AchivementsDAO{};
  ProtoIO::SaveToFileCloudSync(storyAchievementFilename, *storyModel);
  if (!gameplayModel) gameplayModel = GameplayAchievementsDAO{};
  ProtoIO::SaveToFileCloudSync(gameplayAchievementFilename, *gameplayModel);
}

void ZbStoryAchivementsController::UpdateAchievements(const UpdateAchievementParams& params) {
  // The batch needs a name: an unnamed temporary would end with this statement and hold nothing
  // during the loop.
  const SaveBatch batch(*this);
  for (GameplayAchievement* achievement : achievementsInOrder) achievement->UpdateAchievement(&params);
}

void ZbStoryAchivementsController::AchievementAccomplishedNotify(GameplayAchievement& achievement) {
  if (!onAchievementAccomplished_.empty()) onAchievementAccomplished_.Raise(achievement);
}

// Takes a position in the achievements list, not in a typed list as AchievementResource does.
// Positions past the end give null.
GameplayAchievement* ZbStoryAchivementsController::AchievementAt(size_t position) const {
  if (position >= achievements.size()) return nullptr;
  const auto found = achievementsMap.find(achievements[position].id);
  return found != achievementsMap.end() ? found->second : nullptr;
}

// Sends a finished match as up to two updates: the result, for wins and losses alike, and then the
// coins if there were any. A match with 0 coins sends just the first. Without a controller the
// result is dropped. Both updates carry a pointer to the caller's match parameters, which need be
// valid only for this call.
void ZbStoryAchivementsController::ReportMatchResult(const MatchParameters::MatchParams& params, bool isPlayerWinner,
                                                     int32_t scoreDifference, int32_t coinsWon) {
  const std::shared_ptr<ZbStoryAchivementsController> controller = instance();
  if (!controller) return;
  // Declared after the shared pointer, so it is destroyed before it: the final save runs while the
  // controller is still held. It spans both updates, which therefore share one write.
  const SaveBatch batch(*controller);
  UpdateAchievementOnMatchResultParams result;
  result.matchParams = &params;
  result.isPlayerWinner = isPlayerWinner;
  result.scoreDifference = scoreDifference;
  result.winTypes = {WinType::games};
  controller->UpdateAchievements(result);
  if (coinsWon > 0) {
    UpdateAchievementResourceCollected collected;
    collected.matchParams = &params;
    collected.scoreEarned = coinsWon;
    collected.collectionType = CollectionType::Coins;
    controller->UpdateAchievements(collected);
  }
}

// ---- The asset's fields

namespace {

// A member of a base, as a member of the derived type the field table reads.
template <class Derived, class Base, class M>
M Derived::*Member(M Base::*member) {
  // The cast is needed because the address of an inherited member has the base's member type, even
  // when written through the derived class, and template deduction does not convert it.
  return static_cast<M Derived::*>(member);
}

// Holds the keys common to the eight achievement kinds, so a key added here is read for all of
// them. The table is built on the first call and then shared.
const engine::json::Fields<GameplayAchievement>& BaseFields() {
  static const engine::json::Fields<GameplayAchievement> fields =
      engine::json::Fields<GameplayAchievement>()
          .Add("id", Member<GameplayAchievement>(&ReferencableObject::id))
          .Add("name", &GameplayAchievement::name)
          .Add("description", &GameplayAchievement::description)
          .Add("androidId", &GameplayAchievement::androidId)
          .Add("iosId", &GameplayAchievement::iosId);
  return fields;
}

}  // namespace

// The JSON library finds these overloads by argument-dependent lookup, so each must stay in the
// namespace of the type it reads. The tables are static, built once on first use.
void from_json(const nlohmann::json& j, AchievementStage& stage) {
  static const engine::json::Fields<AchievementStage> fields = engine::json::Fields<AchievementStage>()
                                                                   .Add("stageValue", &AchievementStage::stageValue)
                                                                   .Add("reward", &AchievementStage::reward);
  fields.Read(j, stage);
}

void from_json(const nlohmann::json& j, SkillAchievement& a) {
  static const auto fields = engine::json::Fields<SkillAchievement>()
                                 .Include(BaseFields())
                                 .Add("skillType", &SkillAchievement::skillType)
                                 .Add("stages", Member<SkillAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, MatchAchievement& a) {
  static const auto fields = engine::json::Fields<MatchAchievement>()
                                 .Include(BaseFields())
                                 .Add("shouldWin", &MatchAchievement::shouldWin)
                                 .Add("minimumScoreDifference", &MatchAchievement::minimumScoreDifference)
                                 .Add("careerMatchesOnly", &MatchAchievement::careerMatchesOnly)
                                 .Add("multiplayerMatchesOnly", &MatchAchievement::multiplayerMatchesOnly)
                                 .Add("canUseAnyMultiplayerRoom", &MatchAchievement::canUseAnyMultiplayerRoom)
                                 .Add("multiplayerRoomsEligible", &MatchAchievement::multiplayerRoomsEligible)
                                 .Add("stages", Member<MatchAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

// A stage here names an item instead of a threshold value, hence its own reader beside the one for
// AchievementStage.
void from_json(const nlohmann::json& j, OwnedItemsAchievement::Stage& stage) {
  static const auto fields = engine::json::Fields<OwnedItemsAchievement::Stage>()
                                 .Add("itemId", &OwnedItemsAchievement::Stage::itemId)
                                 .Add("reward", &OwnedItemsAchievement::Stage::reward);
  fields.Read(j, stage);
}

void from_json(const nlohmann::json& j, OwnedItemsAchievement& a) {
  static const auto fields = engine::json::Fields<OwnedItemsAchievement>()
                                 .Include(BaseFields())
                                 .Add("eligibleItems", &OwnedItemsAchievement::eligibleItems);
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, CollectorAchievement& a) {
  static const auto fields = engine::json::Fields<CollectorAchievement>()
                                 .Include(BaseFields())
                                 .Add("collectionType", &CollectorAchievement::collectionType)
                                 .Add("ignoreMatchType", &CollectorAchievement::ignoreMatchType)
                                 .Add("eligibleMatchTypes", &CollectorAchievement::eligibleMatchTypes)
                                 .Add("stages", Member<CollectorAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, SuccessInARowAchievement& a) {
  static const auto fields = engine::json::Fields<SuccessInARowAchievement>()
                                 .Include(BaseFields())
                                 .Add("winType", &SuccessInARowAchievement::winType)
                                 .Add("stages", Member<SuccessInARowAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, LevelAchievement& a) {
  static const auto fields = engine::json::Fields<LevelAchievement>()
                                 .Include(BaseFields())
                                 .Add("stages", Member<LevelAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, LevelNameAchievement::Stage& stage) {
  static const auto fields = engine::json::Fields<LevelNameAchievement::Stage>()
                                 .Add("levelName", &LevelNameAchievement::Stage::levelName)
                                 .Add("reward", &LevelNameAchievement::Stage::reward);
  fields.Read(j, stage);
}

// These stages are declared in the class itself and hold level names, so the key needs no Member
// cast, unlike the kinds whose stages come from ThresholdAchievement.
void from_json(const nlohmann::json& j, LevelNameAchievement& a) {
  static const auto fields =
      engine::json::Fields<LevelNameAchievement>().Include(BaseFields()).Add("stages", &LevelNameAchievement::stages);
  fields.Read(j, a);
}

void from_json(const nlohmann::json& j, FacebookFriendsAchievement& a) {
  static const auto fields = engine::json::Fields<FacebookFriendsAchievement>()
                                 .Include(BaseFields())
                                 .Add("stages", Member<FacebookFriendsAchievement>(&ThresholdAchievement::stages));
  fields.Read(j, a);
}

// The id is what links a reference to its achievement; the name read here is overwritten by
// MarkDirty with the achievement's current one.
void from_json(const nlohmann::json& j, ReferencableObject& reference) {
  static const auto fields = engine::json::Fields<ReferencableObject>()
                                 .Add("id", &ReferencableObject::id)
                                 .Add("referenceName", &ReferencableObject::referenceName);
  fields.Read(j, reference);
}

void from_json(const nlohmann::json& j, AchievementResource& resource) {
  static const auto fields = engine::json::Fields<AchievementResource>()
                                 .Add("name", &AchievementResource::name)
                                 .Add("achievementType", &AchievementResource::achievementType)
                                 .Add("achievementIndex", &AchievementResource::achievementIndex);
  fields.Read(j, resource);
}

// Reads the stored lists only. The maps, the order list and the bindings to saved progress are not
// in the asset, so Init has to run after this before the controller is used; LoadInstance does
// that.
void from_json(const nlohmann::json& j, ZbStoryAchivementsController& c) {
  using C = ZbStoryAchivementsController;
  static const auto fields = engine::json::Fields<C>()
                                 .Add("skillAchievements", &C::skillAchievements)
                                 .Add("matchAchievements", &C::matchAchievements)
                                 .Add("itemAchievements", &C::itemAchievements)
                                 .Add("collectorAchievements", &C::collectorAchievements)
                                 .Add("successInARowAchievements", &C::successInARowAchievements)
                                 .Add("levelAchievements", &C::levelAchievements)
                                 .Add("levelNameAchievements", &C::levelNameAchievements)
                                 .Add("facebookFriendAchievements", &C::facebookFriendAchievements)
                                 .Add("achievementResources", &C::achievementResources)
                                 .Add("achievements", &C::achievements);
  fields.Read(j, c);
}
