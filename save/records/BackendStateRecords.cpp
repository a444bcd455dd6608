#include "save/records/BackendStateRecords.h"

#include "save/records/RecordDescriptor.h"

using Request = RequestCache::Request;

const RecordDescriptor<Request>& Request::Descriptor() {
  static const RecordDescriptor<Request> d("ProtoModels.RequestCache.Request",
                                           {
                                               Field(1, "key", &Request::key),
                                               Field(2, "bytesString", &Request::bytesString),
                                               Field(3, "ticksToExpire", &Request::ticksToExpire),
                                           });
  return d;
}

const RecordDescriptor<RequestCache>& RequestCache::Descriptor() {
  static const RecordDescriptor<RequestCache> d("ProtoModels.RequestCache",
                                                {
                                                    Field(1, "requests", &RequestCache::requests),
                                                });
  return d;
}

const RecordDescriptor<RequestsBackendStorage>& RequestsBackendStorage::Descriptor() {
  static const RecordDescriptor<RequestsBackendStorage> d(
      "ProtoModels.RequestsBackendStorage", {
                                                Field(1, "lastKnownPid", &RequestsBackendStorage::lastKnownPid),
                                            });
  return d;
}
