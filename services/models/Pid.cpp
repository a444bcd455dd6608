#include "services/models/Pid.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<Pid>& Pid::Descriptor() {
  static const RecordDescriptor<Pid> d("ProtoModels.Pid", {Field(1, "pid", &Pid::pid)}, &Pid::extensions);
  return d;
}
