#include "match/kinetic/KineticAnimationInfoDB.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

namespace {
template <class Record>
Record* FindIn(std::deque<Record>& list, std::string_view name) {
  for (Record& r : list) {
    if (r.animatorStateName == name) return &r;
  }
  return nullptr;
}
template <class Record>
const Record* FindIn(const std::deque<Record>& list, std::string_view name) {
  for (const Record& r : list) {
    if (r.animatorStateName == name) return &r;
  }
  return nullptr;
}
template <class Record>
Record* GetOrCreate(std::deque<Record>& list, std::string_view name) {
  if (Record* found = FindIn(list, name)) return found;
  Record& made = list.emplace_back();
  made.animatorStateName = std::string(name);
  return &made;
}
template <class Record>
void ReadList(const nlohmann::json& j, std::deque<Record>& list) {
  std::vector<Record> read;
  engine::json::ReadValue(j, read);
  list.assign(read.begin(), read.end());
}
}  // namespace

const MoveAnimationInfo* KineticAnimationInfoDB::GetMoveAnimationByEnum(MoveAnimationsStateEnum value) const {
  return FindIn(moveAnimations, kinetic_names::NameOf(value));
}
MoveAnimationInfo* KineticAnimationInfoDB::GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum value) {
  return GetOrCreate(moveAnimations, kinetic_names::NameOf(value));
}
HitAnimationInfo* KineticAnimationInfoDB::GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum value) {
  return GetOrCreate(hitAnimations, kinetic_names::NameOf(value));
}
MoveAnimationInfo* KineticAnimationInfoDB::GetOrCreateServeMoveAnimationByEnum(ServeMoveAnimationsStateEnum value) {
  return GetOrCreate(serveMoveAnimations, kinetic_names::NameOf(value));
}
HitAnimationInfo* KineticAnimationInfoDB::GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum value) {
  return GetOrCreate(serveHitAnimations, kinetic_names::NameOf(value));
}

MoveAnimationInfo* KineticAnimationInfoDB::GetOrCreateAnimationByEnum(KineticAnimationsStateEnum value) {
  const std::string_view name = kinetic_names::NameOf(value);
  if (const auto move = kinetic_names::MoveByName(name)) return GetOrCreateMoveAnimationByEnum(*move);
  if (const auto hit = kinetic_names::HitByName(name)) return GetOrCreateHitAnimationByEnum(*hit);
  if (const auto serveMove = kinetic_names::ServeMoveByName(name))
    return GetOrCreateServeMoveAnimationByEnum(*serveMove);
  if (const auto serveHit = kinetic_names::ServeHitByName(name)) return GetOrCreateServeHitAnimationByEnum(*serveHit);
  return nullptr;
}

const MoveAnimationInfo* KineticAnimationInfoDB::GetAnimation(std::string_view name) const {
  if (const MoveAnimationInfo* r = FindIn(moveAnimations, name)) return r;
  if (const HitAnimationInfo* r = FindIn(hitAnimations, name)) return r;
  if (const MoveAnimationInfo* r = FindIn(serveMoveAnimations, name)) return r;
  return FindIn(serveHitAnimations, name);
}

KineticAnimationsStateEnum KineticAnimationInfoDB::GetEnumForAnimation(const KineticAnimationInfo& record) {
  return kinetic_names::KineticByName(record.animatorStateName).value_or(KineticAnimationsStateEnum::HopLeftShort);
}

void from_json(const nlohmann::json& j, KineticAnimationInfoDB& db) {
  using DB = KineticAnimationInfoDB;
  static const engine::json::Fields<DB> fields =
      engine::json::Fields<DB>()
          .Add("globalPosInfluenceWithIKWeight", &DB::globalPosInfluenceWithIKWeight)
          .Custom("moveAnimations", [](const nlohmann::json& v, DB& d) { ReadList(v, d.moveAnimations); })
          .Custom("hitAnimations", [](const nlohmann::json& v, DB& d) { ReadList(v, d.hitAnimations); })
          .Custom("serveMoveAnimations", [](const nlohmann::json& v, DB& d) { ReadList(v, d.serveMoveAnimations); })
          .Custom("serveHitAnimations", [](const nlohmann::json& v, DB& d) { ReadList(v, d.serveHitAnimations); });
  fields.Read(j, db);
}

void to_json(nlohmann::json& j, const KineticAnimationInfoDB& db) {
  j = nlohmann::json::object();
  j["globalPosInfluenceWithIKWeight"] = db.globalPosInfluenceWithIKWeight;
  j["moveAnimations"] =
      nlohmann::json(std::vector<MoveAnimationInfo>(db.moveAnimations.begin(), db.moveAnimations.end()));
  j["hitAnimations"] = nlohmann::json(std::vector<HitAnimationInfo>(db.hitAnimations.begin(), db.hitAnimations.end()));
  j["serveMoveAnimations"] =
      nlohmann::json(std::vector<MoveAnimationInfo>(db.serveMoveAnimations.begin(), db.serveMoveAnimations.end()));
  j["serveHitAnimations"] =
      nlohmann::json(std::vector<HitAnimationInfo>(db.serveHitAnimations.begin(), db.serveHitAnimations.end()));
}
