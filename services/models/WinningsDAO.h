#pragma once

// The prizes of a finished competition, until they are paid out.

#include <cstdint>

#include "save/records/ProtoRecord.h"

struct Lead;
struct CombinationLeads;

// Prizes of a finished competition: at most one of the two replies is set.
struct WinningsDAO {
  Nested<Lead> winningsLead;
  bool ackReceived = false;
  Nested<CombinationLeads> combWinningsLead;

  bool operator==(const WinningsDAO&) const = default;
  static const RecordDescriptor<WinningsDAO>& Descriptor();
};
