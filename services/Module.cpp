#include "services/Module.h"

#include "save/records/ProtoSerializer.h"
#include "services/models/LeadRecords.h"
#include "services/models/WinningsDAO.h"

namespace {

// Alphabetical, like every list of record types.
void AddServicesRecordTypes(ProtoSerializer::Registrar& r) {
  r.Add<CombinationLeads>();
  r.Add<Lead>();
  r.Add<Lead::Leaderboard>();
  r.Add<Lead::Leaderboard::Prize>();
  r.Add<Lead::Leaderboard::Ranking>();
  r.Add<Lead::SegmentedLeaderboard>();
  r.Add<Lead::SegmentedLeaderboard::RankRange>();
  r.Add<Lead::SegmentedLeaderboard::RankRange::Prizes>();
  r.Add<WinningsDAO>();
}

}  // namespace

void RegisterServicesModule() { ProtoSerializer::AddTypes(&AddServicesRecordTypes); }
