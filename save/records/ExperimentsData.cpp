#include "save/records/ExperimentsData.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<ExperimentsData::ExperimentData>& ExperimentsData::ExperimentData::Descriptor() {
  static const RecordDescriptor<ExperimentsData::ExperimentData> d(
      "ProtoModels.ExperimentsData.ExperimentData",
      {
          Field(1, "guid", &ExperimentsData::ExperimentData::guid),
          Field(2, "isNewUserOnExperiment", &ExperimentsData::ExperimentData::isNewUserOnExperiment),
          Field(3, "isBucketSet", &ExperimentsData::ExperimentData::isBucketSet),
          Field(4, "userBucket", &ExperimentsData::ExperimentData::userBucket),
      });
  return d;
}

const RecordDescriptor<ExperimentsData>& ExperimentsData::Descriptor() {
  static const RecordDescriptor<ExperimentsData> d("ProtoModels.ExperimentsData",
                                                   {
                                                       Field(1, "userBucket", &ExperimentsData::userBucket),
                                                       Field(2, "experiments", &ExperimentsData::experiments),
                                                       Field(3, "isUserBucketSet", &ExperimentsData::isUserBucketSet),
                                                   });
  return d;
}
