#include "services/models/WinningsDAO.h"

#include "save/records/RecordDescriptor.h"
#include "services/models/LeadRecords.h"

const RecordDescriptor<WinningsDAO>& WinningsDAO::Descriptor() {
  static const RecordDescriptor<WinningsDAO> d("ProtoModels.WinningsDAO",
                                               {
                                                   Field(1, "winningsLead", &WinningsDAO::winningsLead),
                                                   Field(2, "ackReceived", &WinningsDAO::ackReceived),
                                                   Field(3, "combWinningsLead", &WinningsDAO::combWinningsLead),
                                               });
  return d;
}
