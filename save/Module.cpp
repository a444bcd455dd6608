#include "save/Module.h"

#include "save/records/SaveRecordTypes.h"
#include "save/records/ZbUserLogin.h"
#include "save/store/ZbFileIOMotor.h"

void RegisterSaveModule() {
  ProtoSerializer::AddTypes(&AddSaveRecordTypes);
  // The login's tokens are the owner's alone.
  ZbFileIOMotor::SetOwnerOnly(ZbUserLogin::filename);
}
