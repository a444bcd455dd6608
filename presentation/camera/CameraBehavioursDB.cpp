/*
 * Joins the typed behaviour lists into one list of base pointers and answers lookups from it. The
 * order of joining is the order of preference, because GetCameraBehaviour returns the first match
 * it meets. JSON reading fills the typed lists and has to come before the first lookup, which
 * fixes the joined list.
 */
#include "presentation/camera/CameraBehavioursDB.h"

#include <array>

#include "engine/Json.h"

namespace {

// Stores the addresses of the vector's own elements; growing that vector later could move them and
// leave these pointers dangling.
template <class T>
void Append(std::vector<TTCameraBehaviour*>& out, std::vector<T>& list) {
  for (T& behaviour : list) out.push_back(&behaviour);
}

}  // namespace

const std::vector<TTCameraBehaviour*>& CameraBehavioursDB::GetAllBehaviours() {
  // A null pointer means "not built yet", so a joined list that came out empty still counts as
  // built.
  if (allBehaviours_) return *allBehaviours_;
  allBehaviours_ = std::make_unique<std::vector<TTCameraBehaviour*>>();
  std::vector<TTCameraBehaviour*>& all = *allBehaviours_;
  Append(all, staticCameras);
  Append(all, prepareBehaviours);
  Append(all, observeBehaviours);
  Append(all, followBehaviours);
  Append(all, flyAroundObjectBehaviours);
  Append(all, playCameras);
  Append(all, serveCameras);
  Append(all, lookAtCameras);
  Append(all, zoomCameras);
  Append(all, racketCameras);
  return all;
}

std::vector<CameraGroupType> CameraBehavioursDB::UsedCameraGroupTypes() {
  std::array<CameraGroupStatus, kCameraGroupTypeCount> statuses;
  // Slot i holds group i, so a group's value is its index and the final scan comes out ascending.
  for (int i = 0; i < kCameraGroupTypeCount; ++i) statuses[i].type = static_cast<CameraGroupType>(i);
  for (const TTCameraBehaviour* behaviour : GetAllBehaviours()) {
    for (CameraGroupType group : behaviour->supportedGroups) {
      const int index = static_cast<int>(group);
      // Values outside the enum are skipped. A group listed twice in one behaviour counts twice,
      // which changes nothing, as only "above zero" is tested.
      if (index >= 0 && index < kCameraGroupTypeCount) ++statuses[index].usedTimes;
    }
  }
  std::vector<CameraGroupType> used;
  for (const CameraGroupStatus& status : statuses) {
    if (status.usedTimes > 0) used.push_back(status.type);
  }
  return used;
}

TTCameraBehaviour* CameraBehavioursDB::GetCameraBehaviour(CameraGroupType groupType,
                                                          GameplayIntervalType gameIntervalType) {
  const std::vector<TTCameraBehaviour*>& all = GetAllBehaviours();
  for (TTCameraBehaviour* behaviour : all) {
    if (behaviour->IsGameIntervalSupported(gameIntervalType) && behaviour->IsGroupSupported(groupType)) {
      return behaviour;
    }
  }
  // Runs only after the whole list has failed on the group, so a late group match beats an earlier
  // behaviour that fits the situation alone.
  for (TTCameraBehaviour* behaviour : all) {
    if (behaviour->IsGameIntervalSupported(gameIntervalType)) return behaviour;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, CameraBehavioursDB& db) {
  using DB = CameraBehavioursDB;
  // The table is built once, on the first read. A new behaviour list needs an entry here and an
  // Append in GetAllBehaviours, or it is not read or not found.
  static const engine::json::Fields<DB> fields = engine::json::Fields<DB>()
                                                     .Add("prepareBehaviours", &DB::prepareBehaviours)
                                                     .Add("observeBehaviours", &DB::observeBehaviours)
                                                     .Add("followBehaviours", &DB::followBehaviours)
                                                     .Add("flyAroundObjectBehaviours", &DB::flyAroundObjectBehaviours)
                                                     .Add("playCameras", &DB::playCameras)
                                                     .Add("serveCameras", &DB::serveCameras)
                                                     .Add("lookAtCameras", &DB::lookAtCameras)
                                                     .Add("zoomCameras", &DB::zoomCameras)
                                                     .Add("racketCameras", &DB::racketCameras)
                                                     .Add("staticCameras", &DB::staticCameras);
  fields.Read(j, db);
}
