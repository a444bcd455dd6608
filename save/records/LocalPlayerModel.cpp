#include "save/records/LocalPlayerModel.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<LocalPlayerModel>& LocalPlayerModel::Descriptor() {
  static const RecordDescriptor<LocalPlayerModel> d("ProtoModels.LocalPlayerModel",
                                                    {
                                                        Field(1, "localIc", &LocalPlayerModel::localIc),
                                                        Field(2, "localIc2", &LocalPlayerModel::localIc2),
                                                    });
  return d;
}
